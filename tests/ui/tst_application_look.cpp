// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <fontconfig/fontconfig.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>

#include "tests/support/recording_desktop_services.h"
#include "ui/application_look.h"
#include "ui/form1.h"

namespace {

const auto* kChinese = reinterpret_cast<const FcChar8*>("zh-cn");

// A font configuration holding only the given font files, none of the desktop's.
FcConfig* ConfigWith(const QStringList& files) {
  FcConfig* config = FcConfigCreate();
  for (const QString& file : files) {
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(qPrintable(file)));
  }
  return config;
}

bool CoversChinese(FcPattern* font) {
  FcLangSet* languages = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
         FcLangSetHasLang(languages, kChinese) == FcLangEqual;
}

// The file of the first installed font that does, or does not, cover Chinese.
QString InstalledFontFile(bool chinese) {
  FcPattern* any = FcPatternCreate();
  FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_LANG, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, any, wanted);
  QString found;
  for (int i = 0; fonts && i < fonts->nfont && found.isEmpty(); ++i) {
    FcChar8* file = nullptr;
    if (CoversChinese(fonts->fonts[i]) == chinese &&
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
      found = QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(any);
  return found;
}

// The family of the font fontconfig itself matches for Simplified Chinese sans-serif text.
QString MatchedFamily() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  QString family;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* name = nullptr;
    if (CoversChinese(match) && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
      family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return family;
}

// Every text the window shows or can show: captions, list items, menus, title.
QString WindowTexts(const weft::Form1& form) {
  QString texts = form.windowTitle();
  for (const QLabel* label : form.findChildren<QLabel*>()) texts += label->text();
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    texts += button->text();
  }
  for (const QGroupBox* frame : form.findChildren<QGroupBox*>()) texts += frame->title();
  for (const QComboBox* combo : form.findChildren<QComboBox*>()) {
    texts += combo->currentText();
    for (int i = 0; i < combo->count(); ++i) texts += combo->itemText(i);
  }
  for (const QAction* action : form.findChildren<QAction*>()) texts += action->text();
  return texts;
}

}  // namespace

class TestApplicationLook : public QObject {
  Q_OBJECT

 private slots:
  void chineseFamilyDrawsTheWholeWindow();
  void familyOnlyFromAFontThatCoversChinese_data();
  void familyOnlyFromAFontThatCoversChinese();
  void withoutChineseFontsTheDefaultFamilyStays();
};

void TestApplicationLook::chineseFamilyDrawsTheWholeWindow() {
  const QString family = weft::ChineseUiFamily();
  QVERIFY2(!family.isEmpty(), "no installed font covers Simplified Chinese");
  QVERIFY(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family));
  // Found from the configuration's order of families, without fontconfig's own match.
  QCOMPARE(family, MatchedFamily());

  QTest::failOnWarning(QRegularExpression("fonts-noto-cjk"));
  weft::ApplyApplicationLook(*qApp);
  QCOMPARE(QApplication::font().family(), family);
  QCOMPARE(QApplication::font().pixelSize(), 12);

  weft::test::RecordingDesktopServices services;
  weft::Form1 form(services);
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    QCOMPARE(widget->font().family(), family);
  }
  // The family itself has every character, so no text sends Qt looking through the other
  // installed fonts.
  const QRawFont font = QRawFont::fromFont(QApplication::font());
  QCOMPARE(font.familyName(), family);
  const QString texts = WindowTexts(form);
  QVERIFY(texts.contains(QStringLiteral("纬/厘米")));
  for (const char32_t character : texts.toUcs4()) {
    QVERIFY2(font.supportsCharacter(character),
             qPrintable(QStringLiteral("%1 lacks U+%2 (%3)")
                            .arg(family)
                            .arg(quint32(character), 4, 16, QLatin1Char('0'))
                            .arg(QString::fromUcs4(&character, 1))));
  }
}

void TestApplicationLook::familyOnlyFromAFontThatCoversChinese_data() {
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<bool>("expectFamily");
  const QString chinese = InstalledFontFile(true);
  const QString latin = InstalledFontFile(false);
  if (chinese.isEmpty() || latin.isEmpty()) QSKIP("needs a Chinese and a non-Chinese font");
  QTest::newRow("no fonts at all") << QStringList() << false;
  QTest::newRow("a font without Chinese") << QStringList{latin} << false;
  QTest::newRow("a font with Chinese") << QStringList{chinese} << true;
  QTest::newRow("both") << QStringList{latin, chinese} << true;
}

void TestApplicationLook::familyOnlyFromAFontThatCoversChinese() {
  QFETCH(QStringList, files);
  QFETCH(bool, expectFamily);
  FcConfig* config = ConfigWith(files);
  const QString family = weft::ChineseUiFamily(config);
  QStringList chineseFamilies;  // a collection file may hold several
  if (FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* name = nullptr;
      if (CoversChinese(fonts->fonts[i]) &&
          FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) {
        chineseFamilies << QString::fromUtf8(reinterpret_cast<const char*>(name));
      }
    }
  }
  FcConfigDestroy(config);
  if (expectFamily) {
    QVERIFY2(chineseFamilies.contains(family), qPrintable(family));
  } else {
    QCOMPARE(family, QString());
  }
}

void TestApplicationLook::withoutChineseFontsTheDefaultFamilyStays() {
  const QString latin = InstalledFontFile(false);
  if (latin.isEmpty()) QSKIP("needs a font without Chinese");
  const QFont before = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
  const QStringList defaultFamilies = QApplication::font().families();

  // The desktop's configuration as it would be with no Chinese font installed.
  FcConfig* desktop = FcConfigReference(nullptr);
  FcConfig* latinOnly = ConfigWith({latin});
  FcConfigSetCurrent(latinOnly);
  // One line on standard error says why every caption is a box, and what to install.
  QTest::ignoreMessage(QtWarningMsg,
                       QRegularExpression("^tst_application_look: no installed font covers "
                                          "Simplified Chinese, .*install the package "
                                          "fonts-noto-cjk$"));
  weft::ApplyApplicationLook(*qApp);
  const QFont after = QApplication::font();
  FcConfigSetCurrent(desktop);
  FcConfigDestroy(latinOnly);
  FcConfigDestroy(desktop);
  QApplication::setFont(before);

  QCOMPARE(after.families(), defaultFamilies);
  QCOMPARE(after.pixelSize(), 12);
}

QTEST_MAIN(TestApplicationLook)
#include "tst_application_look.moc"
