// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "assets/sized_icon_engine.h"

#include <QPainter>

#include <algorithm>

namespace weft {

SizedIconEngine::SizedIconEngine(std::vector<File> files) {
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return a.size < b.size; });
  for (File& file : files) entries_.push_back({std::move(file), {}});
}

SizedIconEngine::Entry& SizedIconEngine::BestFor(const QSize& size) {
  const int wanted = std::max(size.width(), size.height());
  auto entry = std::find_if(entries_.begin(), entries_.end(),
                            [wanted](const Entry& e) { return e.file.size >= wanted; });
  return entry == entries_.end() ? entries_.back() : *entry;
}

QSize SizedIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  if (entries_.empty()) return {};
  const int drawn = BestFor(size).file.size;
  return QSize(drawn, drawn).boundedTo(size);
}

QPixmap SizedIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
  if (entries_.empty() || size.isEmpty()) return {};
  Entry& entry = BestFor(size);
  if (entry.pixmap.isNull()) entry.pixmap = QPixmap(entry.file.path);
  const QSize shown = entry.pixmap.size().boundedTo(size);
  if (entry.pixmap.isNull() || entry.pixmap.size() == shown) return entry.pixmap;
  // Only a size between the drawn ones gets a scaled picture, and only ever a smaller one.
  return entry.pixmap.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void SizedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
  const qreal ratio = painter->device()->devicePixelRatio();
  QPixmap shown = pixmap(rect.size() * ratio, mode, state);
  shown.setDevicePixelRatio(ratio);
  QRect target(QPoint(), shown.deviceIndependentSize().toSize());
  target.moveCenter(rect.center());
  painter->drawPixmap(target, shown);
}

QList<QSize> SizedIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
  QList<QSize> sizes;
  for (const Entry& entry : entries_) sizes << QSize(entry.file.size, entry.file.size);
  return sizes;
}

QIconEngine* SizedIconEngine::clone() const { return new SizedIconEngine(*this); }

QString SizedIconEngine::key() const { return QStringLiteral("weft.sized"); }

}  // namespace weft
