// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include "planner_ui/planner_settings.h"

using weft::PlanInputs;
using weft::PlannerSettings;

namespace {

// Every input away from its default.
PlanInputs Changed() {
  PlanInputs inputs;
  inputs.target = "22.5";
  inputs.unit = weft::DensityUnit::PerInch;
  inputs.tolerance = "";
  inputs.side = weft::TargetSide::Below;
  inputs.top = 250;
  inputs.gearsA = "20-60";
  inputs.gearsB = "24, 26，29";
  inputs.modes = weft::ModeChoice::Mode2;
  inputs.extraGearMax = 120;
  inputs.allowance = "7.5";
  inputs.correction = "1.0308527345020615";
  inputs.fromEnabled = true;
  inputs.fromMode = weft::IdlerMode::Mode2;
  inputs.fromA = "29";
  inputs.fromB = "41";
  inputs.calibrationMode = weft::IdlerMode::Mode2;
  inputs.calibrationA = "33";
  inputs.calibrationB = "44";
  inputs.counted = "9.25";
  inputs.countedUnit = weft::DensityUnit::PerInch;
  return inputs;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

namespace QTest {
template <>
char* toString(const PlanInputs& i) {
  const QStringList parts = {i.target,
                             QString::number(static_cast<int>(i.unit)),
                             i.tolerance,
                             QString::number(static_cast<int>(i.side)),
                             QString::number(i.top),
                             i.gearsA,
                             i.gearsB,
                             QString::number(static_cast<int>(i.modes)),
                             QString::number(i.extraGearMax),
                             i.allowance,
                             i.correction,
                             QString::number(i.fromEnabled),
                             QString::number(static_cast<int>(i.fromMode)),
                             i.fromA,
                             i.fromB,
                             QString::number(static_cast<int>(i.calibrationMode)),
                             i.calibrationA,
                             i.calibrationB,
                             i.counted,
                             QString::number(static_cast<int>(i.countedUnit))};
  return qstrdup(qPrintable(parts.join(u'|')));
}
}  // namespace QTest

class TestPlannerSettings : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip();
  void badValuesAreIgnoredFieldByField_data();
  void badValuesAreIgnoredFieldByField();
  void unreadableFileGivesTheDefaults_data();
  void unreadableFileGivesTheDefaults();
  void onlyGoodValuesAreWritten();
};

void TestPlannerSettings::roundTrip() {
  QTemporaryDir dir;
  const QString path = dir.filePath("weftplanner.ini");
  QVERIFY(Changed() != PlanInputs::Defaults());
  {
    PlannerSettings settings(path);
    QCOMPARE(settings.Load(), PlanInputs::Defaults());  // no file yet
    settings.Save(Changed());
    settings.SaveWindowGeometry("geometry");
  }
  const PlannerSettings again(path);
  QCOMPARE(again.Load(), Changed());
  QCOMPARE(again.WindowGeometry(), QByteArray("geometry"));
}

void TestPlannerSettings::badValuesAreIgnoredFieldByField_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<PlanInputs>("expected");
  const PlanInputs defaults = PlanInputs::Defaults();

  PlanInputs some = defaults;
  some.tolerance = "2";
  some.gearsA = "20-60";
  some.fromMode = weft::IdlerMode::Mode2;
  QTest::newRow("wrong values beside good ones")
      << QByteArray(
             "[aim]\ntarget=abc\ntolerance=2\nunit=furlong\nside=\ntop=99999\n"
             "[gears]\na=20-60\nb=60-20\nmodes=3\nextra_max=5\n"
             "[tape]\nallowance=100\ncorrection=-1\n"
             "[current]\nenabled=maybe\nmode=2\na=0\n"
             "[calibration]\nmode=1.5\nunit=inches\ncounted=-3\n")
      << some;
  // Values of other kinds than the file's own: a list, a number typed as a variant.
  PlanInputs kinds = defaults;
  kinds.top = 40;
  QTest::newRow("other kinds")
      << QByteArray(
             "[aim]\ntarget=9, 10\ntop=40\n[gears]\na=@Variant(\\0\\0\\0\\x7f)\n"
             "b=@ByteArray(24)\n[window]\ngeometry=12\n")
      << kinds;
  QTest::newRow("garbage") << QByteArray("\x00\xff\xfe[[[\n=\n\x01\x02==\n[aim\ntarget\n", 27)
                           << defaults;
  QTest::newRow("empty") << QByteArray() << defaults;
}

void TestPlannerSettings::badValuesAreIgnoredFieldByField() {
  QFETCH(QByteArray, file);
  QFETCH(PlanInputs, expected);
  QTemporaryDir dir;
  const QString path = dir.filePath("weftplanner.ini");
  Write(path, file);
  const PlannerSettings settings(path);
  QCOMPARE(settings.Load(), expected);
  QVERIFY(settings.WindowGeometry().isEmpty());
}

void TestPlannerSettings::unreadableFileGivesTheDefaults_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("a folder in its place") << "folder";
  QTest::newRow("inside a file, not a folder") << "file";
}

void TestPlannerSettings::unreadableFileGivesTheDefaults() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  QString path = dir.filePath("weftplanner.ini");
  if (kind == "folder") {
    QVERIFY(QDir(dir.path()).mkdir("weftplanner.ini"));
  } else {
    Write(dir.filePath("plain"), "x");
    path = dir.filePath("plain/weftplanner.ini");
  }
  PlannerSettings settings(path);
  QCOMPARE(settings.Load(), PlanInputs::Defaults());
  settings.Save(Changed());  // nowhere to write: no crash, no file
  settings.Sync();
  QVERIFY(!QFileInfo(path).isFile());
}

void TestPlannerSettings::onlyGoodValuesAreWritten() {
  QTemporaryDir dir;
  const QString path = dir.filePath("weftplanner.ini");
  PlannerSettings settings(path);
  settings.Save(Changed());
  PlanInputs typing = Changed();
  typing.target = "22.";  // half typed: no number yet, the last good target stays
  typing.gearsA = "20-";  // half typed: the last good list stays
  typing.correction = "0";
  settings.Save(typing);
  settings.Sync();
  const PlanInputs expected = Changed();
  QCOMPARE(PlannerSettings(path).Load(), expected);
}

QTEST_GUILESS_MAIN(TestPlannerSettings)
#include "tst_planner_settings.moc"
