// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "desktop/platform_desktop_services.h"
#include "desktop/qt_text.h"
#include "packaging/release.h"
#include "ui/application_look.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The Wayland app ID: the compositor finds the desktop entry, and with it the icon.
  QGuiApplication::setDesktopFileName(weft::ToQString(weft::CalculatorAppId));
  weft::ApplyApplicationLook(app);

  weft::PlatformDesktopServices services;
  weft::Form1 form(services);
  form.ShowCentred();
  return app.exec();
}
