// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "desktop/command_line.h"

namespace weft {

std::optional<CommandLine> CommandLine::Parse(std::string_view text) {
  const std::size_t blank = text.find(' ');
  const std::string_view program = text.substr(0, blank);
  if (program.empty() || program.find_first_of("\"\t\r\n") != std::string_view::npos) {
    return std::nullopt;
  }
  if (blank == std::string_view::npos) return CommandLine{std::string(program), std::nullopt};

  const std::string_view quoted = text.substr(blank + 1);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  const std::string_view argument = quoted.substr(1, quoted.size() - 2);
  if (argument.find('"') != std::string_view::npos) return std::nullopt;
  return CommandLine{std::string(program), std::string(argument)};
}

}  // namespace weft
