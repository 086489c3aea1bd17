// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "tests/support/recording_desktop_services.h"
#include "tests/ui/fake_kde/kacceleratormanager.h"
#include "ui/form1.h"

// Runs with a library of KDE's name and soname loaded, as under a KDE platform theme.
class TestKdeAccelerators : public QObject {
  Q_OBJECT

 private slots:
  void windowAndEveryMenuAreExempted() {
    weft::test::RecordingDesktopServices services;
    weft::Form1 form(services);
    const std::vector<QWidget*>& exempted = KAcceleratorManager::exempted();
    const auto has = [&exempted](QWidget* w) {
      return std::find(exempted.begin(), exempted.end(), w) != exempted.end();
    };
    QVERIFY(has(&form));
    const QList<QMenu*> menus = form.menuBar()->findChildren<QMenu*>();
    QCOMPARE(menus.size(), 8);
    for (QMenu* menu : menus) QVERIFY2(has(menu), qPrintable(menu->title()));
  }
};

QTEST_MAIN(TestKdeAccelerators)
#include "tst_kde_accelerators.moc"
