#include <QApplication>

#include "application_look.h"
#include "form1.h"
#include "qt_desktop_services.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  weft::ApplyApplicationLook(app);

  weft::QtDesktopServices services;
  weft::Form1 form(services);
  form.ShowCentred();
  return app.exec();
}
