// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>

#include <vector>

namespace weft {

// An icon drawn separately at several sizes, one file each. A file is read only when its
// size is first asked for: Qt's own engine decodes every file as it is added, which at
// start-up costs more than the rest of the window.
class SizedIconEngine : public QIconEngine {
 public:
  struct File {
    int size;
    QString path;
  };
  explicit SizedIconEngine(std::vector<File> files);

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;

 private:
  struct Entry {
    File file;
    QPixmap pixmap;  // null until first asked for
  };
  // The smallest drawing at least as large as SIZE, or else the largest.
  Entry& BestFor(const QSize& size);

  std::vector<Entry> entries_;
};

}  // namespace weft
