// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "core/weft_density.h"
#include "planner/gear_list.h"
#include "planner/number_text.h"

namespace {

struct Run {
  int status = -1;
  QByteArray out;
  QString err;

  QString Out() const { return QString::fromUtf8(out); }
};

// The program as a user runs it, in an environment that names no language unless `locale`
// does.
Run Weftplan(const QStringList& arguments, const QStringList& locale = {},
             const QString& program = WEFTPLAN) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) environment.remove(name);
  for (const QString& setting : locale) {
    environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.waitForFinished(120000);
  return {process.exitCode(), process.readAllStandardOutput(),
          QString::fromUtf8(process.readAllStandardError())};
}

QList<QStringList> TableRows(const QString& out) {
  QList<QStringList> rows;
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    const QStringList cells = line.split(' ', Qt::SkipEmptyParts);
    if (!cells.isEmpty() && cells.front()[0].isDigit()) rows << cells;  // skip header and notes
  }
  return rows;
}

QList<QStringList> CsvRows(const QString& out, QStringList* header) {
  QList<QStringList> rows;
  QStringList lines = out.split("\r\n");
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (const QString& line : lines) {
    if (line.contains('\n') || line.contains('"')) return {};  // not what this writer makes
    rows << line.split(',');
  }
  if (!rows.isEmpty()) *header = rows.takeFirst();
  return rows;
}

QString Text(std::string text) { return QString::fromStdString(text); }

const QStringList kFormats = {"table", "csv", "json"};

}  // namespace

class TestWeftplan : public QObject {
  Q_OBJECT

 private slots:
  void densityShowsTheWindowsTexts();
  void chartOfTheStockGears();
  void chartWithAllowanceAndSteps();
  void readmeExamplesAreUnchanged_data();
  void readmeExamplesAreUnchanged();
  void largeOutputsAreUnchanged_data();
  void largeOutputsAreUnchanged();
  void findFormatsAgree_data();
  void findFormatsAgree();
  void extraGearIsReported();
  void calibrateGivesAFactorThatRoundTrips();
  void helpAndVersion_data();
  void helpAndVersion();
  void badInput_data();
  void badInput();
};

void TestWeftplan::densityShowsTheWindowsTexts() {
  const Run run = Weftplan({"density", "--mode", "1", "-a", "24", "-b", "44"});
  QCOMPARE(run.status, 0);
  QVERIFY(run.err.isEmpty());
  QCOMPARE(TableRows(run.Out()), QList<QStringList>({{"1", "24", "44", "3.5", "8.9"}}));
  QCOMPARE(TableRows(Weftplan({"density", "--mode", "2", "-a", "29", "-b", "41"}).Out()),
           QList<QStringList>({{"2", "29", "41", "14.2", "36.0"}}));
}

void TestWeftplan::chartOfTheStockGears() {
  for (const QString& format : QStringList{"table", "csv"}) {
    const Run run = Weftplan({"chart", "--format", format});
    QCOMPARE(run.status, 0);
    QStringList header;
    const QList<QStringList> rows =
        format == "csv" ? CsvRows(run.Out(), &header) : TableRows(run.Out());
    if (format == "csv") QCOMPARE(header, QStringList({"mode", "a", "b", "per_cm", "per_inch"}));
    QCOMPARE(rows.size(), 128);
    int i = 0;
    for (int mode : {1, 2}) {
      for (int a : weft::GearList::Stock().teeth) {
        for (int b : weft::GearList::Stock().teeth) {
          const weft::WeftDensity d = weft::ComputeWeftDensity(weft::IdlerMode(mode), a, b);
          QCOMPARE(rows[i++],
                   QStringList({QString::number(mode), QString::number(a), QString::number(b),
                                Text(weft::FormatDensity(*d.perCentimetre)),
                                Text(weft::FormatDensity(*d.perInch))}));
        }
      }
    }
  }
}

void TestWeftplan::chartWithAllowanceAndSteps() {
  const Run run = Weftplan({"chart", "--mode", "2", "--gears", "24-26", "--sort", "density",
                            "--allowance", "20", "--format", "csv", "--decimals", "3"});
  QCOMPARE(run.status, 0);
  QStringList header;
  const QList<QStringList> rows = CsvRows(run.Out(), &header);
  QCOMPARE(header, QStringList({"mode", "a", "b", "per_cm", "per_inch", "relaxed_per_cm",
                                "relaxed_per_inch", "step_percent"}));
  QCOMPARE(rows.size(), 9);
  for (const QStringList& row : rows) {
    QCOMPARE(row[0], QString("2"));
    // 20 % shrinkage: relaxed = on-loom / 0.8, to the three decimals shown.
    QVERIFY(qAbs(row[5].toDouble() - row[3].toDouble() / 0.8) <= 0.0015);
  }
  QVERIFY(rows.back()[7].isEmpty());
  QCOMPARE(rows.front()[1] + "/" + rows.front()[2], QString("24/26"));  // least dense first
}

void TestWeftplan::readmeExamplesAreUnchanged_data() {
  // Recorded from the program before its report took typed cells.
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("expected");
  const QList<std::pair<const char*, QStringList>> examples = {
      {"readme-chart", {"chart", "--mode", "1", "--gears", "24,33,44", "--sort", "density"}},
      {"readme-find-above",
       {"find", "9", "--tolerance", "3", "--side", "above", "--allowance", "8"}},
      {"readme-find-from",
       {"find", "9", "--gears", "20-50", "--tolerance", "1", "--from", "1:24:44", "--top", "4"}},
      {"readme-calibrate",
       {"calibrate", "--mode", "2", "-a", "29", "-b", "41", "--counted", "14.6"}},
      {"readme-density",
       {"density", "--mode", "2", "-a", "29", "-b", "41", "--correction", "1.0308527345020615"}},
      {"readme-extra-gear", {"find", "9", "--extra-gear", "60", "--top", "3"}},
  };
  for (const auto& [name, arguments] : examples) {
    for (const QString& format : kFormats) {
      QTest::addRow("%s, %s", name, qPrintable(format))
          << arguments + QStringList{"--format", format}
          << QString("%1/%2.%3").arg(EXPECTED_DIR, name, format);
    }
  }
}

void TestWeftplan::readmeExamplesAreUnchanged() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, expected);
  QFile file(expected);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const Run run = Weftplan(arguments);
  QCOMPARE(run.status, 0);
  QCOMPARE(run.err, QString());
  QCOMPARE(run.out, file.readAll());
}

void TestWeftplan::largeOutputsAreUnchanged_data() {
  // SHA-256 of the outputs of the program that built every report in memory before writing
  // it; rerun that program (or compare with an older build) to see a difference.
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QByteArray>("digest");
  const QList<std::pair<QStringList, QList<QByteArray>>> cases = {
      {{"chart", "--gears", "20-150"},
       {"e1925e41d50684f3726a6fae93159286eefa5315ba9d82629d09ce09d778e126",
        "c90e26e639ee11cc767455caea6487a9e1ebf50e80b8f843645331b7bac10579",
        "e87cb134e6d546a452b06b73dc5889af006c9e29c47c82b0be6809006e60b232"}},
      {{"chart", "--gears", "20-150", "--sort", "density", "--allowance", "5", "--decimals", "2"},
       {"3e7ad241f10b1749f383485282a66d57628e24689e01aebd08fd826f79a93d11",
        "aeb286d374b269354b6b75f52df4e653bf03b0355582e0abca66b7507055b604",
        "c23adc8c3ee306d91c95e0aa23d8a8388f3c0c35e0dd0af83ea575de25d42641"}},
      {{"find", "9", "--gears", "1-150", "--top", "1000000", "--from", "1:24:44", "--allowance",
        "5"},
       {"170e355bdc857fee344f1439d90282f35efd084913462fdd4c7870146438c716",
        "edcfa6a836f74aa9b79b082d7d8b04f65c0dd9f73aa35028c4978e2087b3e454",
        "f6cd201f62532f8390dde1325107bf40d4894bef119fa8c1193079a7545faf3e"}},
      {{"find", "30", "--unit", "inch", "--gears-a", "1-40", "--gears-b", "900-1000", "--top",
        "5000", "--side", "below", "--correction", "1.03"},
       {"4677754cc3dac0934daff86755863e82c0fab11bbcf4a7ed8da5396271105cb5",
        "7d5ff8e8913f7c0365e7a2ea312f3d9d1281d2a480be2ba46e1fcbbb55e83623",
        "fcd30640ad4984fe672b850e582ef4a2a1e3ca73c6c4839728064530a1f9a732"}},
  };
  for (const auto& [arguments, digests] : cases) {
    for (int f = 0; f < 3; ++f) {
      QTest::addRow("%s, %s", qPrintable(arguments.join(' ')), qPrintable(kFormats[f]))
          << arguments + QStringList{"--format", kFormats[f]} << digests[f];
    }
  }
}

void TestWeftplan::largeOutputsAreUnchanged() {
  QFETCH(QStringList, arguments);
  QFETCH(QByteArray, digest);
  const Run run = Weftplan(arguments);
  QCOMPARE(run.status, 0);
  QVERIFY(run.out.size() > 100000);
  QCOMPARE(QCryptographicHash::hash(run.out, QCryptographicHash::Sha256).toHex(), digest);
}

void TestWeftplan::findFormatsAgree_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("plain") << QStringList{"find", "9"};
  QTest::newRow("tolerance, above")
      << QStringList{"find", "9", "--tolerance", "6", "--side", "above"};
  QTest::newRow("inch, mode 2, top 3") << QStringList{
      "find", "30", "--unit", "inch", "--mode", "2", "--top", "3", "--decimals", "2"};
  QTest::newRow("wide gear set") << QStringList{"find", "7.25", "--gears", "20-60", "--top", "25"};
}

void TestWeftplan::findFormatsAgree() {
  QFETCH(QStringList, arguments);
  const Run table = Weftplan(arguments);
  const Run csv = Weftplan(arguments + QStringList{"--format", "csv"});
  const Run json = Weftplan(arguments + QStringList{"--format", "json"});
  QCOMPARE(table.status, 0);
  QCOMPARE(csv.status, 0);
  QCOMPARE(json.status, 0);

  QStringList header;
  const QList<QStringList> csvRows = CsvRows(csv.Out(), &header);
  QCOMPARE(header,
           QStringList({"rank", "mode", "a", "b", "per_cm", "per_inch", "error", "error_percent"}));
  QList<QStringList> tableRows = TableRows(table.Out());
  for (QStringList& row : tableRows) {
    for (QString& cell : row) {
      if (cell.startsWith('+')) cell.remove(0, 1);  // the table signs its differences
    }
  }
  QVERIFY(!csvRows.isEmpty());
  QCOMPARE(csvRows, tableRows);

  const int decimals = arguments.contains("--decimals") ? 2 : 1;
  const QJsonArray results = QJsonDocument::fromJson(json.out)["results"].toArray();
  QCOMPARE(results.size(), csvRows.size());
  for (int i = 0; i < results.size(); ++i) {
    const QJsonObject r = results[i].toObject();
    const QStringList fromJson = {QString::number(r["rank"].toInt()),
                                  QString::number(r["mode"].toInt()),
                                  QString::number(r["a"].toInt()),
                                  QString::number(r["b"].toInt()),
                                  Text(weft::FormatFixed(r["per_cm"].toDouble(), decimals)),
                                  Text(weft::FormatFixed(r["per_inch"].toDouble(), decimals)),
                                  Text(weft::FormatFixed(r["error"].toDouble(), 2)),
                                  Text(weft::FormatFixed(r["error_percent"].toDouble(), 2))};
    QCOMPARE(fromJson, csvRows[i]);
    // Full precision: the density is the formula's own double.
    const weft::WeftDensity d = weft::ComputeWeftDensity(weft::IdlerMode(r["mode"].toInt()),
                                                         r["a"].toInt(), r["b"].toInt());
    QCOMPARE(r["per_cm"].toDouble(), *d.perCentimetre);
  }
  if (arguments.contains("above")) {
    for (const QStringList& row : csvRows)
      QVERIFY(row[6].toDouble() >= 0 && row[7].toDouble() <= 6);
  }
}

void TestWeftplan::extraGearIsReported() {
  const Run run = Weftplan({"find", "9", "--extra-gear", "60", "--format", "json"});
  QCOMPARE(run.status, 0);
  const QJsonObject doc = QJsonDocument::fromJson(run.out).object();
  const QJsonObject extra = doc["extra_gear"].toObject();
  QVERIFY(extra["teeth"].toInt() >= 10 && extra["teeth"].toInt() <= 60);
  QVERIFY(qAbs(extra["error"].toDouble()) <
          qAbs(doc["results"].toArray().first()["error"].toDouble()));
  const Run table = Weftplan({"find", "9", "--extra-gear", "60"});
  QVERIFY(table.Out().contains(QString("Adding a %1-tooth gear").arg(extra["teeth"].toInt())));
}

void TestWeftplan::calibrateGivesAFactorThatRoundTrips() {
  const Run run = Weftplan(
      {"calibrate", "--mode", "1", "-a", "24", "-b", "44", "--counted", "3.6", "--format", "json"});
  QCOMPARE(run.status, 0);
  const QJsonObject row =
      QJsonDocument::fromJson(run.out)["calibration"].toArray().first().toObject();
  const double factor = row["correction"].toDouble();
  QVERIFY(qFuzzyCompare(row["computed"].toDouble() * factor, 3.6));

  // Passing the factor back makes the computed density the counted one.
  const Run corrected = Weftplan({"density", "--mode", "1", "-a", "24", "-b", "44", "--correction",
                                  QString::number(factor, 'g', 17), "--format", "json"});
  const double perCm =
      QJsonDocument::fromJson(corrected.out)["settings"].toArray().first()["per_cm"].toDouble();
  QVERIFY(qFuzzyCompare(perCm, 3.6));
}

void TestWeftplan::helpAndVersion_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("shows");
  QTest::newRow("version") << QStringList{"--version"} << "weftplan 2013.12.1";
  QTest::newRow("help") << QStringList{"--help"} << "calibrate";
  for (const char* sub : {"density", "chart", "find", "calibrate"}) {
    QTest::newRow(sub) << QStringList{sub, "--help"} << QString("weftplan %1").arg(sub);
  }
}

void TestWeftplan::helpAndVersion() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, shows);
  const Run run = Weftplan(arguments);
  QCOMPARE(run.status, 0);
  QVERIFY2(run.Out().contains(shows), run.out.constData());
  QVERIFY(run.err.isEmpty());
}

void TestWeftplan::badInput_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");

  QTest::newRow("no subcommand") << QStringList{} << "subcommand";
  QTest::newRow("unknown option") << QStringList{"find", "9", "--fast"} << "--fast";
  QTest::newRow("target not a number") << QStringList{"find", "nine"} << "'nine'";
  QTest::newRow("target zero") << QStringList{"find", "0"} << "'0'";
  QTest::newRow("target negative") << QStringList{"find", "-9"} << "'-9'";
  QTest::newRow("target infinite") << QStringList{"find", "inf"} << "'inf'";
  QTest::newRow("target nan") << QStringList{"find", "nan"} << "'nan'";
  QTest::newRow("tooth count zero") << QStringList{"density", "--mode", "1", "-a", "0", "-b", "44"}
                                    << "-a must be a whole number from 1 to 1000, not '0'";
  QTest::newRow("tooth count too big") << QStringList{"chart", "--gears", "20-1200"} << "'1200'";
  QTest::newRow("tooth count not whole")
      << QStringList{"density", "--mode", "1", "-a", "24", "-b", "43.5"} << "'43.5'";
  QTest::newRow("empty gear list") << QStringList{"chart", "--gears", ""} << "empty";
  QTest::newRow("empty range") << QStringList{"chart", "--gears-a", "30-"} << "--gears-a: '30-'";
  QTest::newRow("reversed range") << QStringList{"find", "9", "--gears", "40-20"} << "'40-20'";
  QTest::newRow("allowance 100") << QStringList{"find", "9", "--allowance", "100"} << "'100'";
  QTest::newRow("allowance negative") << QStringList{"chart", "--allowance", "-1"} << "'-1'";
  QTest::newRow("correction zero") << QStringList{"chart", "--correction", "0"} << "--correction";
  QTest::newRow("correction word") << QStringList{"chart", "--correction", "x"} << "'x'";
  QTest::newRow("mode 3") << QStringList{"density", "--mode", "3", "-a", "24", "-b", "44"} << "'3'";
  QTest::newRow("unit") << QStringList{"find", "9", "--unit", "mm"} << "'mm'";
  QTest::newRow("side") << QStringList{"find", "9", "--side", "up"} << "'up'";
  QTest::newRow("from") << QStringList{"find", "9", "--from", "1:24"} << "'1:24'";
  QTest::newRow("top") << QStringList{"find", "9", "--top", "0"} << "'0'";
  QTest::newRow("format") << QStringList{"chart", "--format", "xml"} << "'xml'";
  QTest::newRow("counted") << QStringList{"calibrate", "--mode", "1",         "-a", "24",
                                          "-b",        "44",     "--counted", "-3"}
                           << "'-3'";
  QTest::newRow("extra gear") << QStringList{"find", "9", "--extra-gear", "5"} << "'5'";
}

void TestWeftplan::badInput() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, message);
  const Run run = Weftplan(arguments);
  QCOMPARE(run.status, 2);
  QVERIFY2(run.out.isEmpty(), run.out.constData());
  QVERIFY2(run.err.startsWith("weftplan: "), qPrintable(run.err));
  QVERIFY2(run.err.contains(message), qPrintable(run.err));
  QCOMPARE(run.err.count('\n'), 1);
  QVERIFY(run.err.endsWith('\n'));
}

QTEST_APPLESS_MAIN(TestWeftplan)
#include "tst_weftplan.moc"
