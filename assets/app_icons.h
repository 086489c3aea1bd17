// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace weft {

// The programs' window icons at every size drawn, so that a title bar, a task switcher
// and a launcher each get a sharp picture rather than a scaled one.
QIcon CalculatorIcon();
QIcon PlannerIcon();

}  // namespace weft
