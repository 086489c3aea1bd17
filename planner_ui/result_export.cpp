// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/result_export.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <sstream>

#include "cli/report.h"
#include "planner_ui/result_model.h"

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
  using Column = ResultModel::Column;
  const std::pair<Column, const char*> keys[] = {
      {Column::Rank, "rank"},
      {Column::Mode, "mode"},
      {Column::A, "a"},
      {Column::B, "b"},
      {Column::PerCentimetre, "per_cm"},
      {Column::PerInch, "per_inch"},
      {Column::Error, "error"},
      {Column::ErrorPercent, "error_percent"},
      {Column::RelaxedPerCentimetre, "relaxed_per_cm"},
      {Column::RelaxedPerInch, "relaxed_per_inch"},
      {Column::Changes, "changes"},
  };
  const std::vector<Column>& columns = model.Columns();
  std::vector<weft::Column> reportColumns;
  for (const Column column : columns) {
    for (const auto& [known, key] : keys) {
      if (known == column) reportColumns.push_back({key, key});
    }
  }
  Report report("results", std::move(reportColumns));
  for (const int row : rows) {
    std::vector<Cell> cells;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const double value =
          model.index(row, static_cast<int>(c)).data(ResultModel::kSortRole).toDouble();
      switch (columns[c]) {
        case Column::Rank:
        case Column::Mode:
        case Column::A:
        case Column::B:
        case Column::Changes:
          cells.push_back(Cell::Whole(static_cast<long long>(value)));
          break;
        case Column::Error:
        case Column::ErrorPercent:
          cells.push_back(Cell::Number(value, 2));
          break;
        default:
          cells.push_back(Cell::Number(value, 1));
      }
    }
    report.AddRow(std::move(cells));
  }
  std::ostringstream out;
  report.Write(out, OutputFormat::Csv);
  return out.str();
}

}  // namespace weft
