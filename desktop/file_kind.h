// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QFile;

namespace weft {

// The platform's part of checked files: what a name is, and opening only regular files.
// One implementation for POSIX systems, one for Windows.

enum class FileKind { Missing, Regular, Folder, Special };

// What `path` names once links are followed; a dangling link is Missing. A name the system
// cannot look at (no permission on its folder) is Missing too: opening it then says why.
FileKind KindOf(const QString& path);

// Opens `path` read-only when it is a regular file, checked on the opened file so that it
// cannot be swapped in between; never waits on a FIFO or a device. `reason` says why not.
bool OpenRegularFile(const QString& path, QFile& file, QString* reason);

// The reason a name of this kind cannot be written or read as a file.
QString NotRegularText(FileKind kind);

}  // namespace weft
