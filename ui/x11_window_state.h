// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace weft {

// Marks a top-level window, before it is first shown, as one that X11 taskbars and
// pagers leave out. Does nothing on other platforms.
void KeepOffTaskbar(QWidget& window);

// Asks the X11 window manager for the border and title bar it will put around a window
// not yet shown (_NET_REQUEST_FRAME_EXTENTS), without waiting for the answer: returns the
// frame if it is known already, and nothing otherwise or on other platforms.
std::optional<QMargins> ExpectedFrameMargins(QWidget& window);

// Calls `known` once, from the event loop, when the X11 window manager first tells the
// window's frame, whether it answers a request or frames the window. Never called on
// other platforms.
void WhenFrameMarginsKnown(QWidget& window, std::function<void(QMargins)> known);

}  // namespace weft
