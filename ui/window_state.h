// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <functional>

class QWidget;

namespace weft {

// The window's platform state, set before it is first shown: x11_window_state.cpp on X11
// (nothing elsewhere off Windows), win32_window_state.cpp on Windows.

// Marks a top-level window, before it is first shown, as one that taskbars and pagers
// leave out. On Windows also its fixed dialog frame, and the program ends when it closes.
void KeepOffTaskbar(QWidget& window);

// Asks the X11 window manager for the border and title bar it will put around a window
// not yet shown (_NET_REQUEST_FRAME_EXTENTS), without waiting: `known` is called once,
// from the event loop, when the window manager first tells the frame, in answer or when
// it frames the window. Returns whether it was asked, that is whether an answer is to be
// expected before the window is shown; false where no frame will be told, and `known` is
// never called. On Windows the frame follows from the window's styles alone: `known` is
// called at once, and false returned.
bool AskFrameMargins(QWidget& window, std::function<void(QMargins)> known);

}  // namespace weft
