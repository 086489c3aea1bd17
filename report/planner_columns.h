// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <vector>

#include "planner/gear_planner.h"
#include "report/report.h"

namespace weft {

// The planner's answers as report columns and cells, for weftplan and for the window's
// CSV alike: the keys are for scripts, the labels for people (in the chosen language).

// mode, a, b, per_cm, per_inch and, with `relaxed`, relaxed_per_cm and relaxed_per_inch.
std::vector<Column> SettingColumns(bool relaxed);
std::vector<Column> RelaxedColumns();
void AddSettingCells(RowCells& row, const PlannedDensity& d, int decimals);
void AddRelaxedCells(RowCells& row, const PlannedDensity& d, int decimals);

// find's columns: rank, the setting, its error in `unit`, the relaxed densities with
// `relaxed` and the gear changes with `changes`; and one result's cells for them.
std::vector<Column> FindColumns(DensityUnit unit, bool relaxed, bool changes);
void AddFindCells(RowCells& row, std::size_t rank, const FindResult& r, int decimals, bool relaxed,
                  bool changes);

// "picks/cm" or "picks/inch", for people; the machine formats keep the English.
const char* UnitLabel(DensityUnit unit);

}  // namespace weft
