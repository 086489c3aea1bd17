// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace weft {

// The folders translations are looked for in, first first: `translations` beside the
// program (where the Windows build ships Qt's and the planner's), the planner's data folder
// relative to the program (in the build tree as once installed), then Qt's own folder.
QStringList QtTranslationFolders();

// Installs Qt's own texts (file and print dialogs, standard buttons) in Simplified Chinese,
// from qtbase_zh_CN.qm, so that a Chinese window asks in Chinese. Returns the file loaded;
// empty when none was found, and Qt's texts stay English.
QString InstallQtChinese(QCoreApplication& app,
                         const QStringList& folders = QtTranslationFolders());

// Speaks the language weftplan speaks (SystemLanguage: LANGUAGE, LC_ALL, LC_MESSAGES, LANG;
// on Windows without them the display language): Chinese, the window's own texts, with Qt's from
// InstallQtChinese; anything else English, from weftplanner_en.qm, with Qt's own English. Returns
// the file loaded; empty when none was (then the window stays Chinese).
QString InstallPlannerLanguage(QCoreApplication& app,
                               const QStringList& folders = QtTranslationFolders());

}  // namespace weft
