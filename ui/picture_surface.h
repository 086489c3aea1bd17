// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QWidget>

namespace weft {

// The window's client area: face colour with a picture at the top-left, one image pixel
// per device-independent pixel, never stretched or tiled.
class PictureSurface : public QWidget {
  Q_OBJECT

 public:
  explicit PictureSurface(const QPixmap& picture, QWidget* parent = nullptr);

  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace weft
