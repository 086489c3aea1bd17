// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QApplication;
typedef struct _FcConfig FcConfig;

namespace weft {

// The window's boxes were sized for 12-pixel text; a desktop with larger default text
// would clip the captions, so the style and text size are fixed for the whole program.
// So are the colours: the picture is light, and a dark theme would make text on it unreadable.
// The font is the installed family for Simplified Chinese, where there is one.
void ApplyApplicationLook(QApplication& app);

// The family fontconfig prefers for Simplified Chinese sans-serif text, if it covers the
// language; empty where no installed font does or fontconfig is missing. Null config: the
// desktop's own.
QString ChineseUiFamily(FcConfig* config = nullptr);

}  // namespace weft
