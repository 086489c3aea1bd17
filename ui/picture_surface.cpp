// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/picture_surface.h"

#include <QPainter>

namespace weft {

PictureSurface::PictureSurface(const QPixmap& picture, const QString& finePictureFile,
                               QWidget* parent)
    : QWidget(parent), picture_(picture), finePictureFile_(finePictureFile) {
  picture_.setDevicePixelRatio(1.0);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

const QPixmap& PictureSurface::finePicture() const {
  // Decoding it costs as much again as the plain one, and most screens never show it.
  if (finePicture_.isNull() && !finePictureFile_.isEmpty()) {
    finePicture_ = QPixmap(finePictureFile_);
    finePicture_.setDevicePixelRatio(1.0);
  }
  return finePicture_;
}

void PictureSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (devicePixelRatioF() > 1.0 && !finePicture().isNull()) {
    // Into the plain picture's logical rectangle: at scale 2 one image pixel per device
    // pixel; at other scales the finer picture shrinks more cleanly than the plain one grows.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), picture_.size()), finePicture());
  } else {
    painter.drawPixmap(QPoint(0, 0), picture_);
  }
}

}  // namespace weft
