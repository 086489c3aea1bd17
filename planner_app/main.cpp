// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "planner_ui/planner_settings.h"
#include "planner_ui/planner_window.h"
#include "ui/application_look.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  weft::ApplyApplicationLook(app);

  weft::PlannerSettings settings(weft::PlannerSettings::DefaultFileName());
  weft::PlannerWindow window(settings);
  window.show();
  return app.exec();
}
