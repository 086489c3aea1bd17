// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace weft {

// The folders Qt's own translations are looked for in, first first: `translations` beside
// the program (where the Windows build ships them), then Qt's own folder.
QStringList QtTranslationFolders();

// Installs Qt's own texts (file and print dialogs, standard buttons) in Simplified Chinese,
// from qtbase_zh_CN.qm, so that a Chinese window asks in Chinese. Returns the file loaded;
// empty when none was found, and Qt's texts stay English.
QString InstallQtChinese(QCoreApplication& app);

}  // namespace weft
