// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/menu_commands.h"

#include <string_view>

#include "core/calculation_panel.h"
#include "packaging/release.h"
#include "ui/maker_settings.h"

namespace weft {

namespace {

constexpr std::string_view kAboutTitle = "关于软件";
constexpr std::string_view kAboutText =
    "织带纬密计算器  版本 " WEFT_VERSION "\n由A、B变换齿轮的齿数和惰轮方式计算织带纬密！ ";
constexpr std::string_view kHelpText =
    "请选择相应的齿轮齿轮，按惰轮方式进行计算。A齿轮指装配位置靠左下方的齿轮，"
    "B齿轮指装配位置靠右上方的齿轮。";

std::string Open(std::string_view address) {
  return "explorer.exe \"" + std::string(address) + "\"";
}

struct CommandLines {
  std::string home = Open(MakerHomePage);
  std::string training = Open(MakerTrainingPage);
  std::string software = Open(MakerSoftwarePage);
  std::string mail = Open("mailto:" + std::string(MakerMailAddress));
  std::string calculator = "calc.exe";
  std::string none;
};

const CommandLines& Lines() {
  static const CommandLines lines;
  return lines;
}

}  // namespace

MenuCommands::MenuCommands(DesktopServices& services) : services_(services) {}

const std::string& MenuCommands::CommandLine(MenuCommand command) {
  const CommandLines& lines = Lines();
  switch (command) {
    case MenuCommand::OpenHomePage:
      return lines.home;
    case MenuCommand::OpenTrainingPage:
      return lines.training;
    case MenuCommand::OpenSoftwarePage:
      return lines.software;
    case MenuCommand::WriteMail:
      return lines.mail;
    case MenuCommand::StartCalculator:
      return lines.calculator;
    default:
      return lines.none;
  }
}

void MenuCommands::Run(MenuCommand command) const {
  switch (command) {
    case MenuCommand::None:
      return;
    case MenuCommand::About:
      services_.ShowMessage(kAboutText, MessageStyle::OkExclamation, kAboutTitle);
      return;
    case MenuCommand::Help:
      services_.ShowMessage(kHelpText, MessageStyle::OkExclamation, NoticeTitle);
      return;
    case MenuCommand::StartCalculator:
      services_.LaunchProgram(CommandLine(command), ShowStyle::Maximized);
      return;
    default:  // web pages and the mail message start minimized
      services_.LaunchProgram(CommandLine(command), ShowStyle::Minimized);
      return;
  }
}

}  // namespace weft
