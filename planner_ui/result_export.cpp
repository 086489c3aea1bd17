// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/result_export.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <algorithm>

#include "planner_ui/find_csv.h"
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
  const std::vector<ResultModel::Column>& shown = model.Columns();
  const auto has = [&shown](ResultModel::Column column) {
    return std::find(shown.begin(), shown.end(), column) != shown.end();
  };
  return FindCsv(model.Results(), rows, has(ResultModel::Column::RelaxedPerCentimetre),
                 has(ResultModel::Column::Changes));
}

}  // namespace weft
