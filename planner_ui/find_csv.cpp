// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/find_csv.h"

#include <sstream>

#include "cli/report.h"
#include "cli/subcommand.h"

namespace weft {

std::string FindCsv(const std::vector<FindResult>& results, const std::vector<int>& rows,
                    bool relaxed, bool changes) {
  // The labels are the table's alone; CSV writes the keys.
  std::vector<Column> columns = {{"rank", "rank"}};
  for (Column& column : SettingColumns(false)) columns.push_back(std::move(column));
  columns.push_back({"error", "error", true});
  columns.push_back({"error_percent", "error_percent", true});
  if (relaxed) {
    for (Column& column : RelaxedColumns()) columns.push_back(std::move(column));
  }
  if (changes) columns.push_back({"changes", "changes"});
  Report report("results", std::move(columns));
  // The window shows one decimal, weftplan's default.
  constexpr int kDecimals = 1;
  report.SetRows([&](const Report::RowSink& emit) {
    RowCells row;
    for (const int index : rows) {
      const FindResult& r = results[static_cast<std::size_t>(index)];
      row.Clear();
      row.Add(Cell::Whole(index + 1));
      AddSettingCells(row, r.density, kDecimals);
      row.Add(Cell::Number(r.error, 2));
      row.Add(Cell::Number(r.errorPercent, 2));
      if (relaxed) AddRelaxedCells(row, r.density, kDecimals);
      if (changes) row.Add(Cell::Whole(r.changes));
      emit(row.cells());
    }
  });
  std::ostringstream out;
  report.Write(out, OutputFormat::Csv);
  return out.str();
}

}  // namespace weft
