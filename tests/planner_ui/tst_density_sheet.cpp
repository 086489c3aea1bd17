// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <numeric>
#include <tuple>

#include "planner/gear_list.h"
#include "planner_ui/density_sheet.h"
#include "planner_ui/setting_card.h"
#include "tests/planner_ui/weftplan_aims.h"
#include "ui/application_look.h"

using weft::DensitySheet;
using weft::GearPlanner;

namespace {

QString Poppler(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

GearPlanner::Options Options(const QString& a, const QString& b, std::vector<weft::IdlerMode> modes,
                             double allowance, double correction) {
  GearPlanner::Options options;
  options.gearsA = weft::GearList::Parse(a.toStdString()).teeth;
  options.gearsB = weft::GearList::Parse(b.toStdString()).teeth;
  options.modes = std::move(modes);
  options.allowancePercent = allowance;
  options.correction = correction;
  return options;
}

// Whether `cells` stand one after another somewhere in the text, blanks apart.
bool HasRun(const QList<QStringList>& lines, const QStringList& cells) {
  for (const QStringList& line : lines) {
    for (qsizetype i = 0; i + cells.size() <= line.size(); ++i) {
      if (line.mid(i, cells.size()) == cells) return true;
    }
  }
  return false;
}

}  // namespace

class TestDensitySheet : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { weft::ApplyApplicationLook(*qApp); }
  void pdfReadsBack_data();
  void pdfReadsBack();
  void cardReadsBack_data();
  void cardReadsBack();
};

void TestDensitySheet::pdfReadsBack_data() {
  QTest::addColumn<GearPlanner::Options>("options");
  QTest::addColumn<bool>("onePage");
  QTest::addColumn<QStringList>("head");
  QTest::addColumn<QStringList>("chart");
  QTest::addColumn<bool>("forALoom");  // the loom, the day, the aim and the current setting
  const std::vector<weft::IdlerMode> both = {weft::IdlerMode::Mode1, weft::IdlerMode::Mode2};
  const QString stock = "24,26,29,33,37,41,43,44";
  QTest::newRow("stock gears: one sheet")
      << Options(stock, stock, both, 0, 1) << true
      << QStringList{"A齿轮：24,26,29,33,37,41,43,44（共 8 个）", "惰轮方式：方式1和方式2",
                     "松弛率：0 %；修正系数：1", "共 128 个设置"}
      << QStringList{} << false;
  // The stock gears with an allowance, for a loom: still one page.
  QTest::newRow("stock gears, allowance, for a loom: one sheet")
      << Options(stock, stock, both, 8, 1) << true
      << QStringList{"织机：3号机，日期：2026-12-24", "目标：9 纬/厘米，公差 ±1 %",
                     "现装：方式1，A 41，B 29（表中标有 ◀）", "松弛率：8 %；修正系数：1"}
      << QStringList{"--allowance", "8"} << true;
  QTest::newRow("allowance and correction")
      << Options(stock, "24,33,44", {weft::IdlerMode::Mode2}, 8, 1.0308527345020615) << true
      << QStringList{"B齿轮：24,33,44（共 3 个）", "惰轮方式：方式2",
                     "松弛率：8 %；修正系数：1.0308527345020615"}
      << QStringList{"--mode",      "2", "--gears-b",    "24,33,44",
                     "--allowance", "8", "--correction", "1.0308527345020615"}
      << false;
  QTest::newRow("20-60 on mode 1: more pages")
      << Options("20-60", "20-60", {weft::IdlerMode::Mode1}, 0, 1) << false
      << QStringList{"A齿轮：20-60（共 41 个）", "共 1681 个设置"}
      << QStringList{"--mode", "1", "--gears", "20-60"} << false;
}

void TestDensitySheet::pdfReadsBack() {
  QFETCH(GearPlanner::Options, options);
  QFETCH(bool, onePage);
  QFETCH(QStringList, head);
  QFETCH(QStringList, chart);
  QFETCH(bool, forALoom);
  QTemporaryDir dir;
  const QString path = qEnvironmentVariable("SHEET_PDF", dir.filePath("sheet.pdf"));
  DensitySheet::Context context;
  if (forALoom) {
    context = {"3号机", "2026-12-24",
               9.0,     weft::DensityUnit::PerCentimetre,
               1.0,     weft::GearSetting{weft::IdlerMode::Mode1, 41, 29}};
  }
  const DensitySheet sheet(options, context);
  QCOMPARE(DensitySheet::SettingCount(options), sheet.SettingsListed());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  QVERIFY(sheet.Print(printer));

  const QString info = Poppler("pdfinfo", {path});
  const QRegularExpressionMatch pageCount = QRegularExpression("Pages:\\s+(\\d+)\n").match(info);
  QVERIFY2(pageCount.hasMatch(), qPrintable(info));
  const int pages = pageCount.captured(1).toInt();
  QCOMPARE(pages == 1, onePage);
  QVERIFY2(info.contains(
               QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
           qPrintable(info));

  // Real text: every line of the head and every row of the chart read back.
  // The layout keeps blanks as wide as on paper: any run of them reads as one.
  const QString text = Poppler("pdftotext", {"-layout", path, "-"})
                           .replace(QRegularExpression("[ \\x{3000}]+"), " ");
  QVERIFY(text.contains("织带齿轮规划 纬密表"));
  for (const QString& line : sheet.HeadLines()) QVERIFY2(text.contains(line), qPrintable(line));
  for (const QString& line : head) QVERIFY2(text.contains(line), qPrintable(line));
  QList<QStringList> lines;
  for (const QString& line : text.split('\n')) lines << line.split(' ', Qt::SkipEmptyParts);
  // Titles stand on up to three lines: 松弛后 / 纬/ / 厘米.
  for (const QString& title : sheet.ColumnTitles()) {
    QString parted = title;
    parted.replace("纬/", " 纬/ ").replace(" %", " % ");
    for (const QString& part : parted.split(' ', Qt::SkipEmptyParts)) {
      QVERIFY2(text.contains(part), qPrintable(part));
    }
  }
  // Each group's note names its members, the row's own gears first.
  for (const QString& note : sheet.Notes()) QVERIFY2(text.contains(note), qPrintable(note));
  // The rows are weftplan's chart sorted by density, and each reads back from the paper.
  const bool grouped = sheet.ColumnTitles().back() == "等效";
  QList<QStringList> rows;
  for (QStringList cells : sheet.Rows()) {
    QVERIFY2(HasRun(lines, cells.join(' ').split(' ', Qt::SkipEmptyParts)),
             qPrintable(cells.join(' ')));
    if (grouped) {
      const QString mark = cells.takeLast();
      if (!mark.isEmpty()) {
        const qsizetype n = mark.mid(1, mark.size() - 2).toInt();
        QVERIFY(n >= 1 && n <= sheet.Notes().size());
        QVERIFY2(sheet.Notes()[n - 1].startsWith(
                     QString("%1 方式%2：%3/%4 = ").arg(mark, cells[0], cells[1], cells[2])),
                 qPrintable(sheet.Notes()[n - 1]));
      }
    }
    if (cells.back().isEmpty()) cells.removeLast();  // the densest has no step
    rows << cells;
  }
  // The rows are weftplan's chart sorted by density, each run of settings of one mode and
  // ratio as one row: the first's gears, the last's step to the next.
  const weft::test::Run weftplan =
      weft::test::Weftplan(QStringList{"chart", "--sort", "density"} + chart);
  QCOMPARE(weftplan.status, 0);
  QList<QStringList> expected;
  std::tuple<int, int, int> last{};
  for (const QStringList& cells : weft::test::TableRows(weftplan.Out())) {
    const int a = cells[1].toInt(), b = cells[2].toInt(), g = std::gcd(a, b);
    const std::tuple<int, int, int> key{cells[0].toInt(), a / g, b / g};
    if (!expected.isEmpty() && key == last) {
      expected.back().removeLast();
      if (cells.size() == expected.back().size() + 1) expected.back() << cells.back();
    } else {
      expected << cells;
    }
    last = key;
  }
  QCOMPARE(rows, expected);
  QCOMPARE(grouped, expected.size() < static_cast<qsizetype>(sheet.SettingsListed()));
  QVERIFY(text.contains(QString("第 %1 页，共 %1 页").arg(pages)));
  // The current setting's row carries the mark, and no other.
  QCOMPARE(text.count("◀"), forALoom ? 2 : 0);  // the head names it too
  if (forALoom) {
    QVERIFY(sheet.CurrentRow());
    const QStringList& current = sheet.Rows()[*sheet.CurrentRow()];
    QCOMPARE(current.mid(0, 3), (QStringList{"1", "41", "29"}));
    bool marked = false;
    for (const QStringList& line : lines) {
      const qsizetype at = line.indexOf("◀");
      QStringList cells = current;
      cells.removeAll(QString());
      marked |= at >= cells.size() && line.mid(at - cells.size(), cells.size()) == cells;
    }
    QVERIFY(marked);
  }
}

void TestDensitySheet::cardReadsBack_data() {
  QTest::addColumn<double>("allowance");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("on the loom")
      << 0.0 << QStringList{"织机：3号机",  "方式1",           "A 41", "B 29", "9.0 纬/厘米",
                            "23.0 纬/英寸", "日期：2026-12-24"};
  QTest::newRow("with an allowance")
      << 8.0
      << QStringList{
             "织机：3号机",        "方式1",           "A 41", "B 29", "9.0 纬/厘米", "23.0 纬/英寸",
             "松弛后 9.8 纬/厘米", "日期：2026-12-24"};
}

void TestDensitySheet::cardReadsBack() {
  QFETCH(double, allowance);
  QFETCH(QStringList, lines);
  GearPlanner::Options options = Options("41", "29", {weft::IdlerMode::Mode1}, allowance, 1);
  const weft::PlannedDensity density =
      GearPlanner(options).Evaluate({weft::IdlerMode::Mode1, 41, 29});
  const weft::SettingCard card("3号机", density, allowance > 0, "2026-12-24");
  QCOMPARE(card.Lines(), lines);
  QTemporaryDir dir;
  QFile file(dir.filePath("card.pdf"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  {
    QPdfWriter pdf(&file);
    QVERIFY(card.Print(pdf));
  }
  file.close();
  const QString info = Poppler("pdfinfo", {file.fileName()});
  QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\n")), qPrintable(info));
  QVERIFY2(
      info.contains(QRegularExpression("Page size:\\s+29[78](\\.\\d+)? x 42[01](\\.\\d+)? pts")),
      qPrintable(info));
  // Real text, line by line, in order.
  const QStringList read = Poppler("pdftotext", {"-layout", file.fileName(), "-"})
                               .replace(QRegularExpression("[ \\x{3000}]+"), " ")
                               .split('\n', Qt::SkipEmptyParts);
  QStringList trimmed;
  for (const QString& line : read) {
    if (!line.trimmed().isEmpty()) trimmed << line.trimmed();
  }
  QCOMPARE(trimmed, lines);
}

QTEST_MAIN(TestDensitySheet)
#include "tst_density_sheet.moc"
