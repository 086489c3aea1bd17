// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <deque>
#include <string>
#include <vector>

#include "desktop/desktop_services.h"

namespace weft::test {

struct RecordedCall {
  enum class Kind { Message, Launch };
  Kind kind;
  std::string text;  // prompt or command line
  int style;         // MessageStyle or ShowStyle value
  std::string title;

  bool operator==(const RecordedCall&) const = default;

  static RecordedCall Message(std::string prompt, MessageStyle style, std::string title);
  static RecordedCall Launch(std::string commandLine, ShowStyle style);
};

// Records every call; message boxes answer from a queue of replies, IdOk or IdYes by
// default as a user pressing Enter would.
class RecordingDesktopServices final : public DesktopServices {
 public:
  int ShowMessage(std::string_view prompt, MessageStyle style, std::string_view title) override;
  void LaunchProgram(std::string_view commandLine, ShowStyle style) override;

  std::vector<RecordedCall> calls;
  std::deque<int> replies;
};

}  // namespace weft::test
