// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace weft {

QStringList QtTranslationFolders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString InstallQtChinese(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  for (const QString& folder : QtTranslationFolders()) {
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return translator->filePath();
    }
  }
  delete translator;
  return {};
}

}  // namespace weft
