// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/picture_surface.h"

#include <QPainter>

namespace weft {

PictureSurface::PictureSurface(const QPixmap& picture, const QPixmap& finePicture, QWidget* parent)
    : QWidget(parent), picture_(picture), finePicture_(finePicture) {
  picture_.setDevicePixelRatio(1.0);
  finePicture_.setDevicePixelRatio(1.0);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

void PictureSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (devicePixelRatioF() > 1.0 && !finePicture_.isNull()) {
    // Into the plain picture's logical rectangle: at scale 2 one image pixel per device
    // pixel; at other scales the finer picture shrinks more cleanly than the plain one grows.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), picture_.size()), finePicture_);
  } else {
    painter.drawPixmap(QPoint(0, 0), picture_);
  }
}

}  // namespace weft
