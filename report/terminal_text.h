// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace weft {

// Columns a UTF-8 text takes on a terminal: two for each wide (CJK) character, one for
// each other character.
std::size_t DisplayWidth(std::string_view text);

// A value from the command line in single quotes for a message, with every control
// character, every byte that is not UTF-8 and the backslash escaped C-style ("\n",
// "\x1b", "\\"), so that echoing it can neither break the line nor drive the terminal.
// A longer value shows its first kMostQuotedCharacters characters and "...".
std::string Quoted(std::string_view text);
inline constexpr std::size_t kMostQuotedCharacters = 40;

}  // namespace weft
