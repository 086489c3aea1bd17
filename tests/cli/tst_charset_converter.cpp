// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include "cli/charset_converter.h"

using weft::CharsetConverter;

namespace {

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

}  // namespace

class TestCharsetConverter : public QObject {
  Q_OBJECT

 private slots:
  void piecesConvertAsTheWhole_data();
  void piecesConvertAsTheWhole();
  void charsetOfTheLocale_data();
  void charsetOfTheLocale();
};

void TestCharsetConverter::piecesConvertAsTheWhole_data() {
  QTest::addColumn<QString>("charset");
  QTest::addColumn<QByteArray>("utf8");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("GB18030") << "GB18030" << QByteArray("纬密 9.0")
                           << QByteArray("\xce\xb3\xc3\xdc 9.0");
  QTest::newRow("GBK") << "GBK" << QByteArray("纬密") << QByteArray("\xce\xb3\xc3\xdc");
  // GBK has no emoji: one '?' for the whole character.
  QTest::newRow("a character the set lacks")
      << "GBK" << QByteArray("纬😀密") << QByteArray("\xce\xb3?\xc3\xdc");
  QTest::newRow("a byte that is no UTF-8")
      << "GB18030" << QByteArray("a\xffz") << QByteArray("a?z");
}

void TestCharsetConverter::piecesConvertAsTheWhole() {
  QFETCH(QString, charset);
  QFETCH(QByteArray, utf8);
  QFETCH(QByteArray, expected);
  if (!CharsetConverter(charset.toStdString()).Shows("纬")) QSKIP("no converter for this set");
  // Cut anywhere, a character in the middle of it among the places.
  for (qsizetype cut = 0; cut <= utf8.size(); ++cut) {
    CharsetConverter converter(charset.toStdString());
    QByteArray out = Bytes(converter.Convert(utf8.left(cut).toStdString()));
    out += Bytes(converter.Convert(utf8.mid(cut).toStdString()));
    out += Bytes(converter.Finish());
    QCOMPARE(out, expected);
  }
  // A character cut short at the very end is no character.
  CharsetConverter converter(charset.toStdString());
  QByteArray cutShort = Bytes(converter.Convert("9\xe7\xba"));
  cutShort += Bytes(converter.Finish());
  QCOMPARE(cutShort, QByteArray("9?"));
}

void TestCharsetConverter::charsetOfTheLocale_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<QString>("charset");
  QTest::addColumn<bool>("utf8");
  QTest::newRow("named in LANG") << QStringList{"LANG=zh_CN.GB18030"} << "GB18030" << false;
  QTest::newRow("LC_ALL first") << QStringList{"LC_ALL=zh_CN.GBK", "LANG=zh_CN.UTF-8"} << "GBK"
                                << false;
  QTest::newRow("LC_CTYPE before LANG")
      << QStringList{"LC_CTYPE=zh_TW.BIG5", "LANG=zh_CN.UTF-8"} << "BIG5" << false;
  QTest::newRow("a modifier after the set")
      << QStringList{"LANG=zh_CN.GB18030@x"} << "GB18030" << false;
  QTest::newRow("utf8 spelt short") << QStringList{"LANG=zh_CN.utf8"} << "utf8" << true;
  QTest::newRow("nothing set") << QStringList{} << "UTF-8" << true;
}

void TestCharsetConverter::charsetOfTheLocale() {
  QFETCH(QStringList, environment);
  QFETCH(QString, charset);
  QFETCH(bool, utf8);
  std::map<std::string, std::string> variables;
  for (const QString& setting : environment) {
    variables[setting.section('=', 0, 0).toStdString()] = setting.section('=', 1).toStdString();
  }
  const std::string found = weft::LocaleCharset([&variables](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  });
  QCOMPARE(QString::fromStdString(found), charset);
  QCOMPARE(weft::IsUtf8(found), utf8);
}

QTEST_APPLESS_MAIN(TestCharsetConverter)
#include "tst_charset_converter.moc"
