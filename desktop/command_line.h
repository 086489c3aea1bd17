// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace weft {

// A command line of the only form the program ever builds: a program name, optionally
// followed by one blank and one argument in double quotes.
struct CommandLine {
  std::string program;
  std::optional<std::string> argument;

  // Anything else (blanks around it, a second argument, stray or nested quotes) is
  // refused rather than guessed at.
  static std::optional<CommandLine> Parse(std::string_view text);
};

}  // namespace weft
