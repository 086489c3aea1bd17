// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "report/planner_columns.h"

#include "report/translation.h"

namespace weft {

std::vector<Column> SettingColumns(bool relaxed) {
  std::vector<Column> columns = {{"mode", Tr("mode")},
                                 {"a", "A"},
                                 {"b", "B"},
                                 {"per_cm", Tr("picks/cm")},
                                 {"per_inch", Tr("picks/inch")}};
  if (relaxed) {
    for (Column& column : RelaxedColumns()) columns.push_back(std::move(column));
  }
  return columns;
}

std::vector<Column> RelaxedColumns() {
  return {{"relaxed_per_cm", Tr("relaxed/cm")}, {"relaxed_per_inch", Tr("relaxed/inch")}};
}

void AddSettingCells(RowCells& row, const PlannedDensity& d, int decimals) {
  row.Add(Cell::Whole(static_cast<int>(d.setting.mode)));
  row.Add(Cell::Whole(d.setting.a));
  row.Add(Cell::Whole(d.setting.b));
  row.Add(Cell::Number(d.perCentimetre, decimals));
  row.Add(Cell::Number(d.perInch, decimals));
}

void AddRelaxedCells(RowCells& row, const PlannedDensity& d, int decimals) {
  row.Add(Cell::Number(d.relaxedPerCentimetre, decimals));
  row.Add(Cell::Number(d.relaxedPerInch, decimals));
}

const char* UnitLabel(DensityUnit unit) {
  return unit == DensityUnit::PerInch ? Tr("picks/inch") : Tr("picks/cm");
}

std::vector<Column> FindColumns(DensityUnit unit, bool relaxed, bool changes) {
  std::vector<Column> columns = {{"rank", Tr("rank")}};
  for (Column& column : SettingColumns(false)) columns.push_back(std::move(column));
  const bool perInch = unit == DensityUnit::PerInch;
  columns.push_back({"error", perInch ? Tr("error/inch") : Tr("error/cm"), true});
  columns.push_back({"error_percent", Tr("error %"), true});
  if (relaxed) {
    for (Column& column : RelaxedColumns()) columns.push_back(std::move(column));
  }
  if (changes) columns.push_back({"changes", Tr("changes")});
  return columns;
}

void AddFindCells(RowCells& row, std::size_t rank, const FindResult& r, int decimals, bool relaxed,
                  bool changes) {
  row.Add(Cell::Whole(static_cast<long long>(rank)));
  AddSettingCells(row, r.density, decimals);
  row.Add(Cell::Number(r.error, 2));
  row.Add(Cell::Number(r.errorPercent, 2));
  if (relaxed) AddRelaxedCells(row, r.density, decimals);
  if (changes) row.Add(Cell::Whole(r.changes));
}

}  // namespace weft
