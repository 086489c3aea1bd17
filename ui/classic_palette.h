// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPalette>

namespace weft {

// The light colours the picture and the window's own colours were made for. Every role
// of every group is set, so a dark desktop theme has nothing left to fill in.
QPalette ClassicPalette();

}  // namespace weft
