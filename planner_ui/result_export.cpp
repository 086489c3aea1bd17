// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/result_export.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <algorithm>
#include <sstream>

#include "planner_ui/result_model.h"
#include "report/planner_columns.h"
#include "report/report.h"

namespace weft {

QString TabSeparatedText(const QAbstractItemModel& model) {
  QString text;
  QStringList cells;
  for (int c = 0; c < model.columnCount(); ++c) {
    cells << model.headerData(c, Qt::Horizontal).toString();
  }
  text += cells.join(u'\t') + u'\n';
  for (int r = 0; r < model.rowCount(); ++r) {
    cells.clear();
    for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
    text += cells.join(u'\t') + u'\n';
  }
  return text;
}

std::string ResultsCsv(const ResultModel& model, const std::vector<int>& rows) {
  const std::vector<ResultModel::Column>& shown = model.Columns();
  const auto has = [&shown](ResultModel::Column column) {
    return std::find(shown.begin(), shown.end(), column) != shown.end();
  };
  const bool relaxed = has(ResultModel::Column::RelaxedPerCentimetre);
  const bool changes = has(ResultModel::Column::Changes);
  // CSV writes the keys alone, so the unit of the error's label does not matter.
  Report report("results", FindColumns(DensityUnit::PerCentimetre, relaxed, changes));
  // The window shows one decimal, weftplan's default.
  constexpr int kDecimals = 1;
  // Not `emit`: Qt defines that away.
  report.SetRows([&](const Report::RowSink& sink) {
    RowCells row;
    for (const int index : rows) {
      row.Clear();
      AddFindCells(row, static_cast<std::size_t>(index) + 1,
                   model.Results()[static_cast<std::size_t>(index)], kDecimals, relaxed, changes);
      sink(row.cells());
    }
  });
  std::ostringstream out;
  report.Write(out, OutputFormat::Csv);
  return out.str();
}

}  // namespace weft
