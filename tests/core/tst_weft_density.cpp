// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/calculation_panel.h"
#include "core/weft_density.h"

using weft::ComputeWeftDensity;
using weft::FormatDensity;
using weft::IdlerMode;
using weft::ParseToothCount;

Q_DECLARE_METATYPE(IdlerMode)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The formulas one rounded step at a time, in the order the loom makers give them.
double StepwisePerCentimetre(double k, double f1, double f2, double a, double b) {
  volatile double numerator = a * k;
  volatile double d = b * f1;
  d = d * f2;
  d = d * 3.1415926;
  return numerator / d;
}

double StepwisePerInch(double k, double f1, double f2, double a, double b) {
  volatile double numerator = 2.54 * k;
  numerator = numerator * a;
  volatile double d = b * f1;
  d = d * f2;
  d = d * 3.1415926;
  return numerator / d;
}

}  // namespace

class TestWeftDensity : public QObject {
  Q_OBJECT

 private slots:
  void workedValues_data();
  void workedValues();
  void equalGearsGiveTheSameTexts_data();
  void equalGearsGiveTheSameTexts();
  void failingMembers_data();
  void failingMembers();
  void formatDensity_data();
  void formatDensity();
  void formatFixed_data();
  void formatFixed();
  void writeFixedKeepsToItsRoom();
  void fixedAgreesWithTheLibrary();
  void stockToothCountsAreTheListsCounts();
  void parseAcceptsPlainDecimals_data();
  void parseAcceptsPlainDecimals();
  void parseRejects_data();
  void parseRejects();
};

void TestWeftDensity::workedValues_data() {
  QTest::addColumn<IdlerMode>("mode");
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<double>("perCm");
  QTest::addColumn<QString>("perCmText");
  QTest::addColumn<double>("perInch");
  QTest::addColumn<QString>("perInchText");

  const auto row = [](const char* name, IdlerMode m, double a, double b, double cm,
                      const char* cmText, double in, const char* inText) {
    QTest::newRow(name) << m << a << b << cm << QString(cmText) << in << QString(inText);
  };
  row("1: 24/44", IdlerMode::Mode1, 24, 44, 3.4892468, "3.5", 8.8626868, "8.9");
  row("1: 29/41", IdlerMode::Mode1, 29, 41, 4.5246737, "4.5", 11.4926711, "11.5");
  row("1: 24/24", IdlerMode::Mode1, 24, 24, 6.3969524, "6.4", 16.2482591, "16.2");
  row("1: 44/24", IdlerMode::Mode1, 44, 24, 11.7277461, "11.7", 29.7884751, "29.8");
  row("2: 24/44", IdlerMode::Mode2, 24, 44, 10.9219618, "10.9", 27.7417829, "27.7");
  row("2: 29/41", IdlerMode::Mode2, 29, 41, 14.1630317, "14.2", 35.9741006, "36.0");
  row("2: 24/24", IdlerMode::Mode2, 24, 24, 20.0235966, "20.0", 50.8599354, "50.9");
  row("2: 44/24", IdlerMode::Mode2, 44, 24, 36.7099271, "36.7", 93.2432148, "93.2");
  // The half-way point closest to any list pair: must round down.
  row("1: 37/24", IdlerMode::Mode1, 37, 24, 9.8619683, "9.9", 25.0494, "25.0");
}

void TestWeftDensity::workedValues() {
  QFETCH(IdlerMode, mode);
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(double, perCm);
  QFETCH(QString, perCmText);
  QFETCH(double, perInch);
  QFETCH(QString, perInchText);

  const double k = mode == IdlerMode::Mode1 ? 4160 : 7360;
  const double f1 = mode == IdlerMode::Mode1 ? 23 : 13;
  const weft::WeftDensity d = ComputeWeftDensity(mode, a, b);
  QVERIFY(d.perCentimetre && d.perInch);

  // Bit for bit the stepwise formula, and near the published seven decimals.
  QCOMPARE(*d.perCentimetre, StepwisePerCentimetre(k, f1, 9, a, b));
  QCOMPARE(*d.perInch, StepwisePerInch(k, f1, 9, a, b));
  QVERIFY2(std::abs(*d.perCentimetre - perCm) < 5e-7,
           qPrintable(QString::number(*d.perCentimetre, 'f', 9)));
  QVERIFY2(std::abs(*d.perInch - perInch) < 5e-5, qPrintable(QString::number(*d.perInch, 'f', 9)));
  QCOMPARE(QString::fromStdString(FormatDensity(*d.perCentimetre)), perCmText);
  QCOMPARE(QString::fromStdString(FormatDensity(*d.perInch)), perInchText);
}

void TestWeftDensity::equalGearsGiveTheSameTexts_data() {
  QTest::addColumn<IdlerMode>("mode");
  QTest::addColumn<QString>("perCmText");
  QTest::addColumn<QString>("perInchText");
  QTest::newRow("mode 1") << IdlerMode::Mode1 << "6.4"
                          << "16.2";
  QTest::newRow("mode 2") << IdlerMode::Mode2 << "20.0"
                          << "50.9";
}

void TestWeftDensity::equalGearsGiveTheSameTexts() {
  QFETCH(IdlerMode, mode);
  QFETCH(QString, perCmText);
  QFETCH(QString, perInchText);
  for (std::string_view count : weft::ToothCountList) {
    const double teeth = *ParseToothCount(count);
    const weft::WeftDensity d = ComputeWeftDensity(mode, teeth, teeth);
    QCOMPARE(QString::fromStdString(FormatDensity(*d.perCentimetre)), perCmText);
    QCOMPARE(QString::fromStdString(FormatDensity(*d.perInch)), perInchText);
  }
}

void TestWeftDensity::failingMembers_data() {
  QTest::addColumn<IdlerMode>("mode");
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<bool>("hasPerCm");
  QTest::addColumn<bool>("hasPerInch");

  QTest::newRow("B = 0 divides by zero") << IdlerMode::Mode1 << 24.0 << 0.0 << false << false;
  QTest::newRow("A = B = 0 is 0/0") << IdlerMode::Mode2 << 0.0 << 0.0 << false << false;
  QTest::newRow("A = 0 is a value") << IdlerMode::Mode1 << 0.0 << 44.0 << true << true;
  // A x 4160 fits, 10566.4 x A does not: only the per-inch numerator overflows.
  QTest::newRow("per-inch numerator overflows")
      << IdlerMode::Mode1 << DBL_MAX / 5000 << 1.0 << true << false;
  QTest::newRow("both numerators overflow")
      << IdlerMode::Mode2 << DBL_MAX / 100 << 1.0 << false << false;
  QTest::newRow("denominator overflows")
      << IdlerMode::Mode1 << 24.0 << DBL_MAX / 10 << false << false;
  QTest::newRow("quotient overflows") << IdlerMode::Mode1 << 1e300 << 1e-300 << false << false;
  QTest::newRow("quotient underflows to a value")
      << IdlerMode::Mode1 << 1e-300 << 1e300 << true << true;
  QTest::newRow("subnormal A is a value") << IdlerMode::Mode2 << 5e-324 << 24.0 << true << true;
  QTest::newRow("inf/inf is invalid") << IdlerMode::Mode1 << kInf << kInf << false << false;
  QTest::newRow("infinite A") << IdlerMode::Mode1 << kInf << 24.0 << false << false;
  // No IEEE exception on the way: 24 x 4160 / inf is an exact zero.
  QTest::newRow("infinite B") << IdlerMode::Mode1 << 24.0 << kInf << true << true;
  QTest::newRow("NaN B") << IdlerMode::Mode2 << 24.0 << kNaN << false << false;
}

void TestWeftDensity::failingMembers() {
  QFETCH(IdlerMode, mode);
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(bool, hasPerCm);
  QFETCH(bool, hasPerInch);

  const weft::WeftDensity d = ComputeWeftDensity(mode, a, b);
  QCOMPARE(d.perCentimetre.has_value(), hasPerCm);
  QCOMPARE(d.perInch.has_value(), hasPerInch);
  // A value that is there is finite and shows as a number.
  for (const auto& member : {d.perCentimetre, d.perInch}) {
    if (!member) continue;
    QVERIFY(std::isfinite(*member));
    QVERIFY(!FormatDensity(*member).empty());
  }
  if (a == 0.0 && d.perCentimetre) {
    QCOMPARE(FormatDensity(*d.perCentimetre), std::string("0.0"));
    QCOMPARE(FormatDensity(*d.perInch), std::string("0.0"));
  }
}

void TestWeftDensity::formatDensity_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");

  QTest::newRow("leading zero") << 0.4 << "0.4";
  QTest::newRow("whole keeps its decimal") << 20.0 << "20.0";
  QTest::newRow("rounds to zero") << 0.04 << "0.0";
  QTest::newRow("negative zero") << -0.0 << "0.0";
  QTest::newRow("tiny negative") << -1e-300 << "0.0";
  QTest::newRow("small negative") << -0.04 << "0.0";
  QTest::newRow("negative") << -2.5 << "-2.5";
  QTest::newRow("carry across digits") << 99.96 << "100.0";
  // 9.95 is stored as 9.9499999999999992894...: rounded from the exact value.
  QTest::newRow("exact binary value decides") << 9.95 << "9.9";
  QTest::newRow("no grouping") << 1234567.0 << "1234567.0";
  QTest::newRow("large") << 1e21 << "1000000000000000000000.0";
  QTest::newRow("infinity has no text") << kInf << "";
  QTest::newRow("NaN has no text") << kNaN << "";
}

void TestWeftDensity::formatDensity() {
  QFETCH(double, value);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(FormatDensity(value)), text);
}

void TestWeftDensity::formatFixed_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("decimals");  // -1: the shortest round trip
  QTest::addColumn<QString>("text");

  QTest::newRow("no decimals rounds half to even") << 2.5 << 0 << "2";
  QTest::newRow("no decimals, negative zero") << -0.4 << 0 << "0";
  QTest::newRow("two decimals") << 33.333333 << 2 << "33.33";
  QTest::newRow("two decimals, rounds to zero") << -0.004 << 2 << "0.00";
  QTest::newRow("two decimals, just not zero") << -0.006 << 2 << "-0.01";
  QTest::newRow("three decimals, negative") << -14.1626 << 3 << "-14.163";
  QTest::newRow("ten decimals") << 1.0 / 3 << 10 << "0.3333333333";
  QTest::newRow("shortest") << 1.0308527345020615 << -1 << "1.0308527345020615";
  QTest::newRow("shortest whole") << 100000.0 << -1 << "100000";
  QTest::newRow("shortest never an exponent") << 1e21 << -1 << "1000000000000000000000";
  QTest::newRow("shortest small") << 0.0001 << -1 << "0.0001";
  QTest::newRow("shortest negative zero") << -0.0 << -1 << "0";
  QTest::newRow("infinity has no text") << kInf << 2 << "";
  QTest::newRow("NaN has no text") << kNaN << -1 << "";
}

void TestWeftDensity::formatFixed() {
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(QString, text);
  const std::optional<int> count = decimals < 0 ? std::nullopt : std::optional<int>(decimals);
  QCOMPARE(QString::fromStdString(weft::FormatFixed(value, count)), text);
  // The window's text is the one-decimal case.
  QCOMPARE(weft::FormatFixed(value, 1), FormatDensity(value));
}

void TestWeftDensity::writeFixedKeepsToItsRoom() {
  // The largest double in full, and the smallest one's shortest round trip.
  const std::string largest = weft::FormatFixed(DBL_MAX, 10);
  QCOMPARE(largest.size(), std::size_t{309 + 1 + 10});
  QCOMPARE(largest.substr(0, 6), std::string("179769"));
  QVERIFY(largest.size() <= weft::FixedRoom(10));
  const std::string smallest = weft::FormatFixed(5e-324, std::nullopt);
  QCOMPARE(smallest.size(), std::size_t{2 + 323 + 1});
  QCOMPARE(smallest.back(), '5');
  QCOMPARE(weft::FormatFixed(0.1, 60).size(), std::size_t{62});

  // Too little room writes nothing rather than a cut number.
  char buffer[4];
  // As offsets: QCOMPARE reads two char pointers as C strings, and this buffer holds none.
  QCOMPARE(weft::WriteFixed(buffer, buffer + sizeof buffer, 12345.0, 1) - buffer, 0);
  QCOMPARE(weft::WriteFixed(buffer, buffer + sizeof buffer, -0.01, 1) - buffer, 3);
  QCOMPARE(std::string(buffer, 3), std::string("0.0"));
}

void TestWeftDensity::fixedAgreesWithTheLibrary() {
  // The library's correctly rounded text, without a sign on a value that rounds to zero.
  const auto reference = [](double value, int decimals) {
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    std::string text(buffer, end);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
  };
  std::mt19937_64 random(20131201);
  std::vector<std::pair<double, int>> cases;
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(random() % 13);
    // Any mantissa at magnitudes from 1e-8 to 1e17, either sign.
    const double magnitude = std::ldexp(static_cast<double>(random() >> 11), -53) *
                             std::pow(10.0, static_cast<int>(random() % 26) - 8);
    cases.emplace_back(random() % 2 ? magnitude : -magnitude, decimals);
    // Exact and near half-way points at the decimals shown.
    const double half = (static_cast<double>(random() % 100000) + 0.5) / std::pow(10.0, decimals);
    cases.emplace_back(half, decimals);
    cases.emplace_back(std::nextafter(half, 0.0), decimals);
    cases.emplace_back(std::nextafter(half, 1e300), decimals);
  }
  for (double tie : {0.125, 0.375, 2.5, 1.5, 0.5, -0.5, -2.5, 1e15 + 0.5, 0x1p50 + 1}) {
    for (int decimals = 0; decimals <= 3; ++decimals) cases.emplace_back(tie, decimals);
  }
  for (const auto& [value, decimals] : cases) {
    const std::string text = weft::FormatFixed(value, decimals);
    if (text != reference(value, decimals)) {
      QFAIL(qPrintable(QString("%1 with %2 decimals: %3, not %4")
                           .arg(value, 0, 'g', 17)
                           .arg(decimals)
                           .arg(QString::fromStdString(text),
                                QString::fromStdString(reference(value, decimals)))));
    }
  }
}

void TestWeftDensity::stockToothCountsAreTheListsCounts() {
  QCOMPARE(weft::StockToothCounts.size(), weft::ToothCountList.size());
  for (std::size_t i = 0; i < weft::ToothCountList.size(); ++i) {
    QCOMPARE(ParseToothCount(weft::ToothCountList[i]),
             std::optional<double>(weft::StockToothCounts[i]));
  }
}

void TestWeftDensity::parseAcceptsPlainDecimals_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("value");
  for (std::string_view count : weft::ToothCountList) {
    const std::string text(count);
    QTest::newRow(text.c_str()) << QString::fromStdString(text) << std::stod(text);
  }
  QTest::newRow("zero") << "0" << 0.0;
  QTest::newRow("leading zeros") << "007" << 7.0;
  QTest::newRow("decimal part") << "24.5" << 24.5;
  QTest::newRow("too small to tell from zero") << "0." + QString(400, '0') + "1" << 0.0;
  QTest::newRow("many digits, finite") << "1" + QString(300, '0') << 1e300;
}

void TestWeftDensity::parseAcceptsPlainDecimals() {
  QFETCH(QString, text);
  QFETCH(double, value);
  const std::optional<double> parsed = ParseToothCount(text.toStdString());
  QVERIFY(parsed.has_value());
  QCOMPARE(*parsed, value);
}

void TestWeftDensity::parseRejects_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << "";
  QTest::newRow("leading blank") << " 24";
  QTest::newRow("trailing blank") << "24 ";
  QTest::newRow("plus") << "+24";
  QTest::newRow("minus") << "-24";
  QTest::newRow("exponent") << "1e3";
  QTest::newRow("hex") << "0x18";
  QTest::newRow("comma") << "2,4";
  QTest::newRow("full-width digits") << "２４";
  QTest::newRow("inf") << "inf";
  QTest::newRow("nan") << "nan";
  QTest::newRow("beyond the double range") << "1e999";
  QTest::newRow("10,000 digits") << QString(10000, '9');
  QTest::newRow("no digit before the point") << ".5";
  QTest::newRow("no digit after the point") << "24.";
  QTest::newRow("two points") << "2.4.1";
  QTest::newRow("newline") << "24\n";
  QTest::newRow("placeholder") << "请选择...";
}

void TestWeftDensity::parseRejects() {
  QFETCH(QString, text);
  QVERIFY(!ParseToothCount(text.toStdString()).has_value());
}

QTEST_APPLESS_MAIN(TestWeftDensity)
#include "tst_weft_density.moc"
