// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "tests/support/recording_desktop_services.h"

namespace weft::test {

RecordedCall RecordedCall::Message(std::string prompt, MessageStyle style, std::string title) {
  return {Kind::Message, std::move(prompt), static_cast<int>(style), std::move(title)};
}

RecordedCall RecordedCall::Launch(std::string commandLine, ShowStyle style) {
  return {Kind::Launch, std::move(commandLine), static_cast<int>(style), {}};
}

int RecordingDesktopServices::ShowMessage(std::string_view prompt, MessageStyle style,
                                          std::string_view title) {
  calls.push_back(RecordedCall::Message(std::string(prompt), style, std::string(title)));
  if (!replies.empty()) {
    const int reply = replies.front();
    replies.pop_front();
    return reply;
  }
  return style == MessageStyle::YesNoInformation ? IdYes : IdOk;
}

void RecordingDesktopServices::LaunchProgram(std::string_view commandLine, ShowStyle style) {
  calls.push_back(RecordedCall::Launch(std::string(commandLine), style));
}

}  // namespace weft::test
