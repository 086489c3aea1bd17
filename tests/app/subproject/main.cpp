// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "core/weft_density.h"
#include "planner/gear_list.h"

int main() {
  const auto d = weft::ComputeWeftDensity(weft::IdlerMode::Mode1, 24, 44);
  return weft::FormatDensity(*d.perCentimetre) == "3.5" && weft::GearList::Stock().Valid() ? 0 : 1;
}
