// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weft {

// What a Windows command line of this program becomes on a desktop without
// "explorer.exe" and "calc.exe": the first of the candidate programs found on PATH,
// started with the arguments as an argument list (never through a shell).
struct LaunchPlan {
  std::vector<std::string> candidates;
  std::vector<std::string> arguments;
  std::string refusal;  // why nothing may be started; empty when the plan stands

  bool Refused() const { return !refusal.empty(); }

  static LaunchPlan ForLinux(std::string_view commandLine);
};

}  // namespace weft
