// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <csignal>

#include "tests/support/special_files.h"

namespace weft::test {

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path), 0644) == 0; }

bool MakeZeroDevice(const QString& path) {
  return ::mknod(QFile::encodeName(path), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

FileSizeLimit::FileSizeLimit(long long bytes) {
  rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previous_ = static_cast<long long>(limit.rlim_cur);
  // Past the limit the system sends SIGXFSZ, which would end the test; ignored, the write
  // fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  if (!active_) return;
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previous_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_DFL);
}

SmallDisk::SmallDisk(const QString& folder, long long bytes) : folder_(folder) {
  const QByteArray options = "size=" + QByteArray::number(bytes);
  mounted_ = ::mount("tmpfs", QFile::encodeName(folder), "tmpfs", 0, options.constData()) == 0;
}

bool SmallDisk::MakeReadOnly() {
  return mounted_ && ::mount("tmpfs", QFile::encodeName(folder_), "tmpfs", MS_REMOUNT | MS_RDONLY,
                             nullptr) == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount2(QFile::encodeName(folder_), MNT_DETACH);
}

}  // namespace weft::test
