// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

class QWidget;

namespace weft {

// Marks a top-level window, before it is first shown, as one that X11 taskbars and
// pagers leave out. Does nothing on other platforms.
void KeepOffTaskbar(QWidget& window);

// The border and title bar the window manager will put around a window not yet shown,
// where it can tell (_NET_REQUEST_FRAME_EXTENTS); empty margins elsewhere.
QMargins ExpectedFrameMargins(QWidget& window);

}  // namespace weft
