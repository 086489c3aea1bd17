// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "desktop/file_kind.h"

namespace weft {

namespace {

// Windows keeps these device names in every folder, with any extension.
bool IsDeviceName(const QString& path) {
  static const QRegularExpression device(
      QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  return device.match(QFileInfo(path).fileName()).hasMatch();
}

}  // namespace

FileKind KindOf(const QString& path) {
  if (IsDeviceName(path)) return FileKind::Special;
  const QFileInfo info(path);
  if (!info.exists()) return FileKind::Missing;
  if (info.isDir()) return FileKind::Folder;
  return info.isFile() ? FileKind::Regular : FileKind::Special;
}

bool OpenRegularFile(const QString& path, QFile& file, QString* reason) {
  if (const FileKind kind = KindOf(path); kind != FileKind::Regular && kind != FileKind::Missing) {
    *reason = NotRegularText(kind);
    return false;
  }
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *reason = file.errorString();
    return false;
  }
  return true;
}

}  // namespace weft
