// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QPrinter>
#include <QProcess>
#include <numeric>
#include <tuple>

#include "planner/gear_list.h"
#include "planner_ui/density_sheet.h"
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
};

void TestDensitySheet::pdfReadsBack_data() {
  QTest::addColumn<GearPlanner::Options>("options");
  QTest::addColumn<bool>("onePage");
  QTest::addColumn<QStringList>("head");
  QTest::addColumn<QStringList>("chart");
  const std::vector<weft::IdlerMode> both = {weft::IdlerMode::Mode1, weft::IdlerMode::Mode2};
  const QString stock = "24,26,29,33,37,41,43,44";
  QTest::newRow("stock gears: one sheet")
      << Options(stock, stock, both, 0, 1) << true
      << QStringList{"A齿轮：24,26,29,33,37,41,43,44（共 8 个）", "惰轮方式：方式1和方式2",
                     "松弛率：0 %；修正系数：1", "共 128 个设置"}
      << QStringList{};
  QTest::newRow("allowance and correction")
      << Options(stock, "24,33,44", {weft::IdlerMode::Mode2}, 8, 1.0308527345020615) << true
      << QStringList{"B齿轮：24,33,44（共 3 个）", "惰轮方式：方式2",
                     "松弛率：8 %；修正系数：1.0308527345020615"}
      << QStringList{"--mode",      "2", "--gears-b",    "24,33,44",
                     "--allowance", "8", "--correction", "1.0308527345020615"};
  QTest::newRow("20-60 on mode 1: more pages")
      << Options("20-60", "20-60", {weft::IdlerMode::Mode1}, 0, 1) << false
      << QStringList{"A齿轮：20-60（共 41 个）", "共 1681 个设置"}
      << QStringList{"--mode", "1", "--gears", "20-60"};
}

void TestDensitySheet::pdfReadsBack() {
  QFETCH(GearPlanner::Options, options);
  QFETCH(bool, onePage);
  QFETCH(QStringList, head);
  QFETCH(QStringList, chart);
  QTemporaryDir dir;
  const QString path = qEnvironmentVariable("SHEET_PDF", dir.filePath("sheet.pdf"));
  const DensitySheet sheet(options);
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
  QVERIFY(HasRun(lines, sheet.ColumnTitles().join(u' ').split(u' ')));
  // The rows are weftplan's chart sorted by density, and each reads back from the paper.
  const bool grouped = sheet.ColumnTitles().back() == "等效设置";
  QList<QStringList> rows;
  for (QStringList cells : sheet.Rows()) {
    QVERIFY2(HasRun(lines, cells.join(' ').split(' ', Qt::SkipEmptyParts)),
             qPrintable(cells.join(' ')));
    if (grouped) {
      const QString equivalents = cells.takeLast();
      if (!equivalents.isEmpty()) {
        QVERIFY2(equivalents.startsWith(cells[1] + "/" + cells[2] + " = "),
                 qPrintable(equivalents));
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
}

QTEST_MAIN(TestDensitySheet)
#include "tst_density_sheet.moc"
