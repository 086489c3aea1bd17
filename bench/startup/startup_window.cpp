// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// The program's own start-up, as app/main.cpp does it, up to the first painted frame;
// then the window is closed and the exit question answered Yes without a message box.

#include <QApplication>
#include <cstdio>

#include "bench/startup/close_at_first_paint.h"
#include "ui/application_look.h"
#include "ui/form1.h"

namespace {

class AnswerYes final : public weft::DesktopServices {
 public:
  int ShowMessage(std::string_view, weft::MessageStyle, std::string_view) override {
    ++questions;
    return weft::IdYes;
  }
  void LaunchProgram(std::string_view, weft::ShowStyle) override {}

  int questions = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  weft::ApplyApplicationLook(app);

  AnswerYes services;
  weft::Form1 form(services);
  weft::bench::CloseAtFirstPaint(form, weft::bench::GrabPathArgument());
  form.ShowCentred();
  const int status = app.exec();
  // Ending any other way than through the exit question would measure something else.
  if (services.questions != 1) {
    std::fprintf(stderr, "weft_startup_window: the exit question was asked %d times\n",
                 services.questions);
    return 1;
  }
  return status;
}
