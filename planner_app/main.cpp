// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "assets/app_icons.h"
#include "desktop/qt_text.h"
#include "packaging/release.h"
#include "planner_ui/planner_settings.h"
#include "planner_ui/planner_window.h"
#include "ui/application_look.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The Wayland app ID: the compositor finds the desktop entry, and with it the icon.
  QGuiApplication::setDesktopFileName(weft::ToQString(weft::PlannerAppId));
  weft::ApplyApplicationLook(app);
  app.setWindowIcon(weft::PlannerIcon());

  weft::PlannerSettings settings(weft::PlannerSettings::DefaultFileName());
  weft::PlannerWindow window(settings);
  window.show();
  return app.exec();
}
