// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "desktop/desktop_services.h"

namespace weft {

enum class MenuCommand {
  None,
  About,
  Help,
  OpenHomePage,
  OpenTrainingPage,
  OpenSoftwarePage,
  WriteMail,
  StartCalculator,
};

// What the menu entries do: one message box or one launch each, with constant texts.
class MenuCommands {
 public:
  explicit MenuCommands(DesktopServices& services);

  void Run(MenuCommand command) const;

  // The command line a launching command hands to the desktop; empty for the others.
  static const std::string& CommandLine(MenuCommand command);

 private:
  DesktopServices& services_;
};

}  // namespace weft
