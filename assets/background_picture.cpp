// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "assets/background_picture.h"

#include <QResource>

#include <cctype>

namespace weft {
namespace {

constexpr int kMaxSide = 1 << 14;

// The next header field: after blanks and comments, a run of non-blanks.
QByteArrayView NextField(QByteArrayView& rest) {
  for (;;) {
    while (!rest.isEmpty() && std::isspace(static_cast<unsigned char>(rest.front()))) {
      rest = rest.sliced(1);
    }
    if (rest.isEmpty() || rest.front() != '#') break;
    const qsizetype end = rest.indexOf('\n');
    rest = end < 0 ? QByteArrayView() : rest.sliced(end);
  }
  qsizetype length = 0;
  while (length < rest.size() && !std::isspace(static_cast<unsigned char>(rest[length]))) {
    ++length;
  }
  const QByteArrayView field = rest.first(length);
  rest = rest.sliced(length);
  return field;
}

int Number(QByteArrayView field) {
  bool ok = false;
  const int value = field.size() <= 5 ? field.toInt(&ok) : 0;
  return ok && value > 0 && value <= kMaxSide ? value : 0;
}

}  // namespace

QImage ImageOverPpm(QByteArrayView ppm) {
  QByteArrayView rest = ppm;
  if (NextField(rest) != "P6") return {};
  const int width = Number(NextField(rest));
  const int height = Number(NextField(rest));
  if (width == 0 || height == 0 || NextField(rest) != "255") return {};
  // One blank ends the header; the samples follow.
  if (rest.isEmpty() || !std::isspace(static_cast<unsigned char>(rest.front()))) return {};
  rest = rest.sliced(1);
  const qsizetype bytesPerLine = qsizetype(width) * 3;
  if (rest.size() != bytesPerLine * height) return {};
  return QImage(reinterpret_cast<const uchar*>(rest.data()), width, height, bytesPerLine,
                QImage::Format_RGB888);
}

QPixmap BackgroundPicture() {
  const QString file = QStringLiteral(":/assets/background.ppm");
  // Stored uncompressed, its pixels are shown from where they lie in the program: nothing
  // is decoded before the first frame.
  const QResource resource(file);
  if (resource.compressionAlgorithm() == QResource::NoCompression) {
    const QImage image = ImageOverPpm(QByteArrayView(resource.data(), resource.size()));
    if (!image.isNull()) return QPixmap::fromImage(image);
  }
  return QPixmap(file, "PPM");
}

}  // namespace weft
