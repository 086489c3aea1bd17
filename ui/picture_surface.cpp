// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/picture_surface.h"

#include <QPainter>

namespace weft {

PictureSurface::PictureSurface(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  picture_.setDevicePixelRatio(1.0);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

void PictureSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), picture_);
}

}  // namespace weft
