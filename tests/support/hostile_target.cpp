// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "tests/support/hostile_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/special_files.h"

namespace weft::test {

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

QByteArray HostileTarget::KeptNow() const {
  QFile file(kept);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

HostileTarget MakeHostileTarget(const QString& name, const QString& folder, const QString& fileName,
                                qint64 newSize) {
  HostileTarget t;
  t.path = folder + '/' + fileName;
  const auto keep = [&t](const QString& path) {
    t.kept = path;
    t.keptContents = "old good contents\n";
    if (!Write(path, t.keptContents)) t.skip = "cannot write " + path;
  };
  if (name == "existing file") keep(t.path);
  if (name == "missing folder") t.path = folder + "/no such folder/" + fileName;
  if (name == "folder") QDir(folder).mkdir(fileName);
  if (name == "fifo" && !MakeFifo(t.path)) t.skip = "no FIFOs here";
  if (name == "device" || name == "link to device") {
    if (!MakeZeroDevice(folder + "/zero")) t.skip = "no device node to be made here (not root?)";
    if (name == "device") t.path = folder + "/zero";
    if (name == "link to device") QFile::link(folder + "/zero", t.path);
  }
  if (name == "windows device name") t.path = folder + "/NUL.csv";
  if (name == "link to file") {
    if (!Write(folder + "/real-" + fileName, "old\n")) t.skip = "cannot write the link's target";
    QFile::link(folder + "/real-" + fileName, t.path);
  }
  if (name == "dangling link") QFile::link(folder + "/later-" + fileName, t.path);
  if (name == "size limit") {
    keep(t.path);
    auto limit = std::make_shared<FileSizeLimit>(newSize / 2);
    if (!limit->Active()) t.skip = "no file size limit here";
    t.alive = limit;
  }
  if (name == "full disk" || name == "read-only disk") {
    const QString disk = folder + "/disk";
    QDir(folder).mkdir("disk");
    auto mounted = std::make_shared<SmallDisk>(disk, 64 * 1024);
    if (!mounted->Mounted()) return t.skip = "no small disk to be mounted here (not root?)", t;
    t.alive = mounted;
    t.path = disk + '/' + fileName;
    keep(t.path);
    if (name == "read-only disk") {
      if (!mounted->MakeReadOnly()) t.skip = "cannot mount the disk read-only";
      return t;
    }
    // The rest filled, so that even a small save finds no room.
    QFile filler(disk + "/filler");
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  // Windows makes shortcut files of QFile::link, which are no links to save through.
  if (name.contains("link") && t.skip.isEmpty() && !QFileInfo(t.path).isSymbolicLink()) {
    t.skip = "no symbolic links here";
  }
  return t;
}

}  // namespace weft::test
