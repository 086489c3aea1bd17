// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/application_look.h"

#include "assets/app_icons.h"
#include "ui/classic_palette.h"
#include "ui/compact_combo_style.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QtDebug>

#ifdef WEFT_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace weft {
namespace {

// Without a Chinese font every caption is a box, and nothing in the window can say why.
void TellWhenNoFontCoversChinese() {
#ifdef WEFT_HAVE_FONTCONFIG
  qWarning().noquote() << QCoreApplication::applicationName() +
                              QStringLiteral(
                                  ": no installed font covers Simplified Chinese, so "
                                  "every caption shows as a box; install the "
                                  "package fonts-noto-cjk");
#endif
}

}  // namespace

void ApplyApplicationLook(QApplication& app) {
  // One style on every desktop, so the fixed boxes look and measure the same everywhere.
  app.setStyle(new CompactComboStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  app.setPalette(ClassicPalette(*app.style()));
  QFont font = app.font();
  // Every caption is Chinese: with a family that has no Chinese, the first caption would
  // set off a search through every installed font for one that does.
  if (const QString family = ChineseUiFamily(); !family.isEmpty()) {
    font.setFamily(family);
  } else {
    TellWhenNoFontCoversChinese();
  }
  font.setPixelSize(12);
  app.setFont(font);
  app.setWindowIcon(CalculatorIcon());
}

QString ChineseUiFamily([[maybe_unused]] FcConfig* config) {
  QString family;
#ifdef WEFT_HAVE_FONTCONFIG
  const auto* language = reinterpret_cast<const FcChar8*>("zh-cn");
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern, FC_LANG, language);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig always names some font; only one that covers the language will do.
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, language) == FcLangEqual &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
      family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
#elif defined(Q_OS_WIN)
  family = PreferredWindowsChineseFamily(QFontDatabase::families(QFontDatabase::SimplifiedChinese));
#endif
  return family;
}

QString PreferredWindowsChineseFamily(const QStringList& chineseFamilies) {
  for (const QString& wanted : {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("SimSun")}) {
    if (chineseFamilies.contains(wanted, Qt::CaseInsensitive)) return wanted;
  }
  return chineseFamilies.value(0);
}

}  // namespace weft
