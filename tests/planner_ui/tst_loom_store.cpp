// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include "planner_ui/loom_store.h"
#include "tests/support/special_files.h"

using weft::Loom;
using weft::LoomCalibration;
using weft::LoomStore;
using weft::PlanInputs;

namespace {

PlanInputs Gears(const QString& a, const QString& b) {
  PlanInputs inputs = PlanInputs::Defaults();
  inputs.gearsA = a;
  inputs.gearsB = b;
  return inputs;
}

QStringList Names(const LoomStore& store) {
  QStringList names;
  for (const Loom& loom : store.Looms()) names << loom.name;
  return names;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestLoomStore : public QObject {
  Q_OBJECT

 private slots:
  void firstStartKeepsTheRememberedInputs();
  void createSwitchRenameDeleteRestart();
  void unreadableFileIsKeptAside_data();
  void unreadableFileIsKeptAside();
  void twoPlannersKeepEachOthersChanges();
  void exportAndImport();
  void saveFailureIsTold();
};

void TestLoomStore::firstStartKeepsTheRememberedInputs() {
  QTemporaryDir dir;
  const QString path = dir.filePath("data/looms.json");
  const PlanInputs remembered = Gears("20-60", "24,26");
  LoomStore store(path);
  store.Open(remembered, "织机 1");
  QVERIFY(store.Problem().isEmpty());
  QCOMPARE(Names(store), QStringList{"织机 1"});
  QCOMPARE(store.Looms().front().inputs, remembered);
  // Written at once, in a folder made for it.
  LoomStore again(path);
  again.Open(PlanInputs::Defaults(), "other");
  QCOMPARE(again.Looms(), store.Looms());
}

void TestLoomStore::createSwitchRenameDeleteRestart() {
  QTemporaryDir dir;
  const QString path = dir.filePath("looms.json");
  LoomStore store(path);
  store.Open(PlanInputs::Defaults(), "织机 1");
  const QString first = store.CurrentId();
  const QString second = store.Create("2号机", Gears("30-40", "30-40"));
  QCOMPARE(store.CurrentId(), second);
  const QString copy = store.Duplicate(second, "2号机");  // a name taken gets a number
  QCOMPARE(store.Find(copy)->name, QString("2号机 (2)"));
  QCOMPARE(store.Find(copy)->inputs, store.Find(second)->inputs);
  store.Rename(copy, "3号机");
  store.AddCalibration(second, {"2026-12-24",
                                {weft::IdlerMode::Mode2, 29, 41},
                                weft::DensityUnit::PerCentimetre,
                                14.6,
                                1.0308527345020615});
  store.SetCurrent(first);
  PlanInputs changed = PlanInputs::Defaults();
  changed.target = "9";
  changed.fromEnabled = true;
  changed.fromMode = weft::IdlerMode::Mode2;
  changed.fromA = "41";
  changed.fromB = "29";
  changed.unit = weft::DensityUnit::PerInch;
  store.SetInputs(first, changed);
  QVERIFY(store.Save().ok);

  LoomStore restarted(path);
  restarted.Open(PlanInputs::Defaults(), "unused");
  QCOMPARE(Names(restarted), (QStringList{"织机 1", "2号机", "3号机"}));
  QCOMPARE(restarted.Looms(), store.Looms());
  QCOMPARE(restarted.CurrentId(), first);
  QCOMPARE(restarted.Find(first)->inputs, changed);
  QCOMPARE(restarted.Find(second)->calibrations.size(), std::size_t{1});
  QCOMPARE(restarted.Find(second)->calibrations.front().factor, 1.0308527345020615);

  restarted.Remove(second);
  QVERIFY(restarted.Save().ok);
  LoomStore third(path);
  third.Open(PlanInputs::Defaults(), "unused");
  QCOMPARE(Names(third), (QStringList{"织机 1", "3号机"}));
}

void TestLoomStore::unreadableFileIsKeptAside_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<bool>("fifo");
  QTest::newRow("cut short") << QByteArray(R"({"format": "weftplanner looms", "looms": [)")
                             << false;
  QTest::newRow("not a loom file") << QByteArray("[1, 2, 3]") << false;
  QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3) << false;
  QTest::newRow("a newer version")
      << QByteArray(R"({"format": "weftplanner looms", "version": 99, "looms": []})") << false;
  // A FIFO in place of the file never blocks the start.
  QTest::newRow("a FIFO") << QByteArray() << true;
}

void TestLoomStore::unreadableFileIsKeptAside() {
  QFETCH(QByteArray, contents);
  QFETCH(bool, fifo);
  QTemporaryDir dir;
  const QString path = dir.filePath("looms.json");
  if (fifo) {
    if (!weft::test::MakeFifo(path)) QSKIP("no FIFOs here");
  } else {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
  }
  LoomStore store(path);
  store.Open(Gears("24", "44"), "织机 1");
  // One line that names the file and where it went.
  const QString problem = store.Problem();
  QVERIFY2(problem.contains(path + ".bak") && !problem.contains('\n'), qPrintable(problem));
  if (!fifo) QCOMPARE(Contents(path + ".bak"), contents);
  QCOMPARE(Names(store), QStringList{"织机 1"});
  LoomStore again(path);
  again.Open(PlanInputs::Defaults(), "other");
  QVERIFY(again.Problem().isEmpty());
  QCOMPARE(again.Looms(), store.Looms());
}

void TestLoomStore::twoPlannersKeepEachOthersChanges() {
  QTemporaryDir dir;
  const QString path = dir.filePath("looms.json");
  LoomStore one(path);
  one.Open(PlanInputs::Defaults(), "织机 1");
  const QString shared = one.CurrentId();
  const QString gone = one.Create("旧机", PlanInputs::Defaults());
  QVERIFY(one.Save().ok);
  LoomStore two(path);
  two.Open(PlanInputs::Defaults(), "unused");
  QCOMPARE(two.Looms(), one.Looms());

  // Both change something, each without seeing the other's change, then save in turn.
  one.SetInputs(shared, Gears("20-30", "20-30"));
  const QString fromOne = one.Create("一号的新机", PlanInputs::Defaults());
  const QString fromTwo = two.Create("二号的新机", Gears("44", "24"));
  two.Remove(gone);
  QVERIFY(two.Save().ok);
  QVERIFY(one.Save().ok);
  // One's save read two's in; two's next save reads one's.
  QVERIFY(two.Save().ok);
  for (const LoomStore* store : {&one, &two}) {
    QCOMPARE(Names(*store), (QStringList{"织机 1", "二号的新机", "一号的新机"}));
    QCOMPARE(store->Find(shared)->inputs.gearsA, QString("20-30"));
    QCOMPARE(store->Find(fromTwo)->inputs.gearsA, QString("44"));
    QVERIFY(store->Find(fromOne));
    QVERIFY(!store->Find(gone));
  }
  // The same loom changed by both: the later save wins, whole.
  one.Rename(shared, "一号起的名");
  two.Rename(shared, "二号起的名");
  QVERIFY(one.Save().ok);
  QVERIFY(two.Save().ok);
  LoomStore three(path);
  three.Open(PlanInputs::Defaults(), "unused");
  QCOMPARE(three.Find(shared)->name, QString("二号起的名"));
  QCOMPARE(three.Looms().size(), std::size_t{3});
}

void TestLoomStore::exportAndImport() {
  QTemporaryDir dir;
  LoomStore mill(dir.filePath("mill.json"));
  mill.Open(Gears("24,26", "41"), "织机 1");
  const QString second = mill.Create("2号机", Gears("30", "40"));
  mill.AddCalibration(
      second,
      {"2026-12-20", {weft::IdlerMode::Mode1, 30, 40}, weft::DensityUnit::PerInch, 20.5, 0.98});
  QVERIFY(mill.Save().ok);
  const QString exported = dir.filePath("export/looms-for-the-office.json");
  QDir().mkpath(dir.filePath("export"));
  QVERIFY(mill.Export(exported).ok);

  LoomStore office(dir.filePath("office.json"));
  office.Open(PlanInputs::Defaults(), "织机 1");
  const QString before = office.CurrentId();
  int added = 0;
  QVERIFY(office.Import(exported, &added).ok);
  QCOMPARE(added, 2);
  QCOMPARE(Names(office), (QStringList{"织机 1", "织机 1（导入）", "2号机"}));
  QCOMPARE(office.CurrentId(), before);
  QCOMPARE(office.Looms()[1].inputs, mill.Looms()[0].inputs);
  QCOMPARE(office.Looms()[2].calibrations, mill.Looms()[1].calibrations);
  // New looms, not the mill's own: both lists can be merged again later.
  QVERIFY(office.Looms()[2].id != mill.Looms()[1].id);
  QVERIFY(office.Save().ok);

  // A file that is no loom list adds nothing and says why.
  QFile bad(dir.filePath("bad.json"));
  QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("{}") == 2);
  bad.close();
  const weft::FileOutcome refused = office.Import(bad.fileName(), &added);
  QVERIFY(!refused.ok);
  QCOMPARE(refused.reason, QString("不是织机文件"));
  QCOMPARE(added, 0);
  QCOMPARE(office.Looms().size(), std::size_t{3});
}

void TestLoomStore::saveFailureIsTold() {
  QTemporaryDir dir;
  const QString path = dir.filePath("looms.json");
  LoomStore store(path);
  store.Open(PlanInputs::Defaults(), "织机 1");
  const QByteArray saved = Contents(path);
  // The file's place taken by a folder: the save fails, with the reason, and the change
  // stays to be written by the next save.
  QVERIFY(QFile::remove(path));
  QVERIFY(QDir().mkdir(path));
  store.Rename(store.CurrentId(), "改名");
  const weft::FileOutcome failed = store.Save();
  QVERIFY(!failed.ok);
  QVERIFY(!failed.reason.isEmpty());
  QVERIFY(QDir().rmdir(path));
  QVERIFY(store.Save().ok);
  LoomStore again(path);
  again.Open(PlanInputs::Defaults(), "unused");
  QCOMPARE(Names(again), QStringList{"改名"});
  QVERIFY(Contents(path) != saved);
}

QTEST_GUILESS_MAIN(TestLoomStore)
#include "tst_loom_store.moc"
