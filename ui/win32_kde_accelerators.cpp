// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/kde_accelerators.h"

namespace weft {

// Windows has no KDE platform integration to give captions access keys.
void KeepCaptionsWithoutAccessKeys(QWidget&) {}

}  // namespace weft
