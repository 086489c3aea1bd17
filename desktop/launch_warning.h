// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <string_view>

namespace weft {

// A launch that could not be made: the user clicked a menu and nothing opened, so the
// reason goes to the program's log, on every platform in the same words.
void WarnNotStarted(std::string_view commandLine, const QString& why);

}  // namespace weft
