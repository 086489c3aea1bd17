// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QWidget>

namespace weft {

// The window's client area: face colour with a picture at the top-left, one image pixel
// per device-independent pixel, never stretched or tiled. On a scaled screen the fine
// picture, drawn at twice the size, covers the same place with its own pixels.
class PictureSurface : public QWidget {
  Q_OBJECT

 public:
  // The fine picture is read from FINEPICTUREFILE when a scaled screen first needs it.
  PictureSurface(const QPixmap& picture, const QString& finePictureFile, QWidget* parent = nullptr);

  const QPixmap& picture() const { return picture_; }
  const QPixmap& finePicture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  QString finePictureFile_;
  mutable QPixmap finePicture_;
};

}  // namespace weft
