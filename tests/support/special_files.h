// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace weft::test {

// Hostile files for the tests of checked writes and reads, made in the test's own folder.
// Each returns false where the system (or its permissions) has no such thing: skip then.

bool MakeFifo(const QString& path);
// A character device like /dev/zero (reads give zeros, writes vanish).
bool MakeZeroDevice(const QString& path);

// While alive, files this process writes cannot grow past `bytes`: a write beyond fails as
// it fails on a full disk, without a real disk being full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Active() const { return active_; }

 private:
  bool active_ = false;
  long long previous_ = 0;
};

// A tmpfs of `bytes` mounted on `folder` while alive (needs root).
class SmallDisk {
 public:
  SmallDisk(const QString& folder, long long bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  // Mounted again read-only, what it holds kept.
  bool MakeReadOnly();

 private:
  QString folder_;
  bool mounted_ = false;
};

}  // namespace weft::test
