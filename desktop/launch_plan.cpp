// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "desktop/launch_plan.h"

#include <array>
#include <optional>

#include "desktop/command_line.h"

namespace weft {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Only addresses a browser or mail program shows are handed to the desktop's opener;
// file: and custom schemes could start anything.
bool IsOpenableAddress(std::string_view address) {
  constexpr std::array<std::string_view, 3> schemes = {"http://", "https://", "mailto:"};
  for (std::string_view scheme : schemes) {
    if (StartsWithNoCase(address, scheme)) return true;
  }
  return false;
}

LaunchPlan Refuse(std::string reason) {
  LaunchPlan plan;
  plan.refusal = std::move(reason);
  return plan;
}

}  // namespace

LaunchPlan LaunchPlan::ForLinux(std::string_view commandLine) {
  const std::optional<CommandLine> parsed = CommandLine::Parse(commandLine);
  if (!parsed) return Refuse("not a program with at most one quoted argument");

  if (parsed->program == "explorer.exe") {
    if (!parsed->argument) return Refuse("explorer.exe needs an address");
    if (!IsOpenableAddress(*parsed->argument)) return Refuse("only web and mail addresses open");
    return LaunchPlan{{"xdg-open"}, {*parsed->argument}, {}};
  }
  if (parsed->program == "calc.exe") {
    if (parsed->argument) return Refuse("calc.exe takes no argument");
    return LaunchPlan{{"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-qt",
                       "qalculate-gtk", "xcalc"},
                      {},
                      {}};
  }
  return Refuse("unknown program");
}

}  // namespace weft
