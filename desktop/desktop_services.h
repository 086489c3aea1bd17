// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace weft {

// Windows message-box flags: one buttons value plus one icon value.
enum class MessageStyle { OkInformation = 0x40, OkExclamation = 0x30, YesNoInformation = 0x44 };

// Windows show-window states for a started program.
enum class ShowStyle { Minimized = 2, Maximized = 3 };

// Windows button identifiers.
inline constexpr int IdOk = 1, IdYes = 6, IdNo = 7;

// The two things the program takes from the desktop. Texts are UTF-8.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Blocks until the user answers; returns IdOk, IdYes or IdNo.
  virtual int ShowMessage(std::string_view prompt, MessageStyle style, std::string_view title) = 0;
  // Starts a program name optionally followed by one quoted argument; returns at once.
  virtual void LaunchProgram(std::string_view commandLine, ShowStyle style) = 0;
};

}  // namespace weft
