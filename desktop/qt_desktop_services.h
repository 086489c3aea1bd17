// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "desktop/desktop_services.h"

namespace weft {

// Message boxes as modal QMessageBox windows; launches as detached processes.
class QtDesktopServices final : public DesktopServices {
 public:
  int ShowMessage(std::string_view prompt, MessageStyle style, std::string_view title) override;
  void LaunchProgram(std::string_view commandLine, ShowStyle style) override;
};

}  // namespace weft
