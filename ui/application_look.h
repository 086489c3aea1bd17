// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

class QApplication;
typedef struct _FcConfig FcConfig;

namespace weft {

// The window's boxes were sized for 12-pixel text; a desktop with larger default text
// would clip the captions, so the style and text size are fixed for the whole program.
// So are the colours: the picture is light, and a dark theme would make text on it unreadable.
// The font is the installed family for Simplified Chinese, where there is one.
void ApplyApplicationLook(QApplication& app);

// The family fontconfig would match for Simplified Chinese sans-serif text, among the
// installed fonts that cover the language; empty where none does or fontconfig is missing. Null
// config: the desktop's own. On Windows, which has no fontconfig, Windows' own choice among the
// installed families (PreferredWindowsChineseFamily).
QString ChineseUiFamily(FcConfig* config = nullptr);

// Windows' interface font for Simplified Chinese, Microsoft YaHei UI, else SimSun, else the
// first of `chineseFamilies` (the installed families that cover Simplified Chinese); empty
// when there is none.
QString PreferredWindowsChineseFamily(const QStringList& chineseFamilies);

}  // namespace weft
