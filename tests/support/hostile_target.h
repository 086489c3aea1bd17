// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace weft::test {

// A file name to save to, made hostile in one of these ways (`name`):
//   new file, existing file, missing folder, folder, fifo, device, link to device, windows
//   device name (NUL.csv: the null device in every folder there, a plain name elsewhere),
//   link to file (the link's target: "real-" + fileName), dangling link (to "later-" +
//   fileName), size limit (files cannot grow past half of `newSize`), full disk (a small
//   tmpfs with no room left), read-only disk (a small tmpfs mounted read-only).
// Where a good file stands, `kept` names it and `keptContents` holds what it must still
// hold after a failed save.
struct HostileTarget {
  QString path;
  QString kept;
  QByteArray keptContents;
  QString skip;                 // why this system cannot make the case; empty when made
  std::shared_ptr<void> alive;  // the size limit or the mounted disk, while it lasts

  // What the good file holds now; keptContents when it is as it was.
  QByteArray KeptNow() const;
};

HostileTarget MakeHostileTarget(const QString& name, const QString& folder, const QString& fileName,
                                qint64 newSize);

}  // namespace weft::test
