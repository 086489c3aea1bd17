// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "desktop/qt_desktop_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QProcess>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "desktop/launch_plan.h"
#include "desktop/launch_warning.h"
#include "desktop/qt_text.h"

namespace weft {

namespace {

// What a title bar's icon or buttons take on either side of a title centred between them.
constexpr int kTitleBarSideRoom = 84;

// Widens the box until its title fits whole where the title bar centres it between the
// window icon and three buttons, as Qt draws it under Wayland; QMessageBox allows for
// the title in its text size and little more.
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont titleFont = box.font();
  titleFont.setPixelSize(qMax(titleFont.pixelSize(), 14));
  titleFont.setBold(true);
  const int width =
      QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 2 * kTitleBarSideRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int QtDesktopServices::ShowMessage(std::string_view prompt, MessageStyle style,
                                   std::string_view title) {
  const bool yesNo = style == MessageStyle::YesNoInformation;
  const QMessageBox::Icon icon =
      style == MessageStyle::OkExclamation ? QMessageBox::Warning : QMessageBox::Information;

  QMessageBox box(icon, ToQString(title), ToQString(prompt),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  // The buttons speak the program's language whether or not Qt's translations are there.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("确定"));
  if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("是(&Y)"));
  if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("否(&N)"));
  if (yesNo) {
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the title bar's close button answer No, as on Windows.
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  MakeRoomForTitle(box);
  box.exec();
  if (!yesNo) return IdOk;
  return box.clickedButton() == box.button(QMessageBox::Yes) ? IdYes : IdNo;
}

void QtDesktopServices::LaunchProgram(std::string_view commandLine, ShowStyle style) {
  // Another program's window state can't be imposed from here.
  static_cast<void>(style);
  const LaunchPlan plan = LaunchPlan::ForLinux(commandLine);
  if (plan.Refused()) return WarnNotStarted(commandLine, ToQString(plan.refusal));

  QString program;
  for (const std::string& candidate : plan.candidates) {
    program = QStandardPaths::findExecutable(ToQString(candidate));
    if (!program.isEmpty()) break;
  }
  if (program.isEmpty()) {
    QStringList names;
    for (const std::string& candidate : plan.candidates) names << ToQString(candidate);
    return WarnNotStarted(
        commandLine, QStringLiteral("none of %1 on PATH").arg(names.join(QStringLiteral(", "))));
  }
  QStringList arguments;
  for (const std::string& argument : plan.arguments) arguments << ToQString(argument);
  if (!QProcess::startDetached(program, arguments)) {
    WarnNotStarted(commandLine, QStringLiteral("%1 failed to start").arg(program));
  }
}

}  // namespace weft
