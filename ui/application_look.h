// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;

namespace weft {

// The window's boxes were sized for 12-pixel text; a desktop with larger default text
// would clip the captions, so the style and text size are fixed for the whole program.
// So are the colours: the picture is light, and a dark theme would make text on it unreadable.
void ApplyApplicationLook(QApplication& app);

}  // namespace weft
