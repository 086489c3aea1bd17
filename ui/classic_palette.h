// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPalette>

class QStyle;

namespace weft {

// The light colours the picture and the window's own colours were made for, taken from
// `fusion`, the Fusion style or a proxy of it. Every role of every group is set, so a dark
// desktop theme has nothing left to fill in.
QPalette ClassicPalette(const QStyle& fusion);

}  // namespace weft
