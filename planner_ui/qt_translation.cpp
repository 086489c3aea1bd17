// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "report/translation.h"

namespace weft {

namespace {

QString Install(QCoreApplication& app, const QLocale& locale, const QString& name,
                const QStringList& folders) {
  auto* translator = new QTranslator(&app);
  for (const QString& folder : folders) {
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return translator->filePath();
    }
  }
  delete translator;
  return {};
}

}  // namespace

QStringList QtTranslationFolders() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("translations")),
          QDir::cleanPath(program.filePath(QStringLiteral(WEFT_TRANSLATIONS_FROM_PROGRAM))),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString InstallQtChinese(QCoreApplication& app, const QStringList& folders) {
  return Install(app, QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), folders);
}

QString InstallPlannerLanguage(QCoreApplication& app, const QStringList& folders) {
  if (SystemLanguage() == Language::Chinese) return InstallQtChinese(app, folders);
  return Install(app, QLocale(QLocale::English), QStringLiteral("weftplanner"), folders);
}

}  // namespace weft
