// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <functional>

class QWidget;

namespace weft {

// Marks a top-level window, before it is first shown, as one that X11 taskbars and
// pagers leave out. Does nothing on other platforms.
void KeepOffTaskbar(QWidget& window);

// Asks the X11 window manager for the border and title bar it will put around a window
// not yet shown (_NET_REQUEST_FRAME_EXTENTS), without waiting: `known` is called once,
// from the event loop, when the window manager first tells the frame, in answer or when
// it frames the window. Returns whether it was asked, that is whether an answer is to be
// expected before the window is shown; false on other platforms, where `known` is never
// called.
bool AskFrameMargins(QWidget& window, std::function<void(QMargins)> known);

}  // namespace weft
