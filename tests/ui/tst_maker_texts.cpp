// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <string>

#include "ui/maker_settings.h"
#include "ui/maker_texts.h"

using namespace weft;

class TestMakerTexts : public QObject {
  Q_OBJECT

 private slots:
  void composedTexts();
  void pageAddressesShareTheSite_data();
  void pageAddressesShareTheSite();
  void settingsHaveTheirForm();
};

void TestMakerTexts::composedTexts() {
  const std::string title(ProductTitle), site(MakerSiteAddress), name(MakerFullName),
      im(MakerImNumber), postal(MakerPostalAddress);
  QCOMPARE(MakerTexts::WindowCaption(), title + " - " + site);
  QCOMPARE(MakerTexts::CreditsLine(), "开发：" + name + "    QQ:" + im + "    地址：" + postal);
  QCOMPARE(MakerTexts::ImEntryCaption(), "腾讯QQ：" + im);
  QCOMPARE(MakerTexts::VersionCaption(), std::string("版本：2013.12.1"));
}

void TestMakerTexts::pageAddressesShareTheSite_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("path");
  QTest::newRow("home") << QString::fromUtf8(MakerHomePage.data(), MakerHomePage.size())
                        << "/index34.html";
  QTest::newRow("training") << QString::fromUtf8(MakerTrainingPage.data(), MakerTrainingPage.size())
                            << "/peixun.html";
  QTest::newRow("software") << QString::fromUtf8(MakerSoftwarePage.data(), MakerSoftwarePage.size())
                            << "/velmora.html";
}

void TestMakerTexts::pageAddressesShareTheSite() {
  QFETCH(QString, page);
  QFETCH(QString, path);
  const QString site = QString::fromUtf8(MakerSiteAddress.data(), MakerSiteAddress.size());
  QCOMPARE(page, site + path);
}

void TestMakerTexts::settingsHaveTheirForm() {
  const QString site = QString::fromUtf8(MakerSiteAddress.data(), MakerSiteAddress.size());
  QVERIFY(site.startsWith("http://"));
  QVERIFY(!site.endsWith('/'));
  QCOMPARE(site.count('/'), 2);
  const QString mail = QString::fromUtf8(MakerMailAddress.data(), MakerMailAddress.size());
  QCOMPARE(mail.count('@'), 1);
  QVERIFY(!mail.contains(':') && !mail.contains(' '));
  const QString im = QString::fromUtf8(MakerImNumber.data(), MakerImNumber.size());
  QVERIFY(QRegularExpression("^[0-9]+$").match(im).hasMatch());
}

QTEST_APPLESS_MAIN(TestMakerTexts)
#include "tst_maker_texts.moc"
