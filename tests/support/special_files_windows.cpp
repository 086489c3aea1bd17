// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "tests/support/special_files.h"

// Windows has no FIFOs or device nodes in its folders, no file size limit per process and
// no tmpfs: the tests that need them are skipped there.

namespace weft::test {

bool MakeFifo(const QString&) { return false; }
bool MakeZeroDevice(const QString&) { return false; }

FileSizeLimit::FileSizeLimit(long long) {}
FileSizeLimit::~FileSizeLimit() = default;

SmallDisk::SmallDisk(const QString& folder, long long) : folder_(folder) {}
SmallDisk::~SmallDisk() = default;
bool SmallDisk::MakeReadOnly() { return false; }

}  // namespace weft::test
