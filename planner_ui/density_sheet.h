// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "planner/gear_planner.h"

class QPagedPaintDevice;

namespace weft {

// The sheet to pin up at the loom: the gear sets, modes and tape figures, and every
// setting of the gear set sorted by density with the step to the next. One A4 page holds
// the stock gears; a larger gear set continues on more pages.
class DensitySheet {
 public:
  explicit DensitySheet(GearPlanner::Options options);

  // How many settings a sheet for these options would list, without listing them.
  static std::size_t SettingCount(const GearPlanner::Options& options);
  // More than this many settings are no longer a sheet to print.
  static constexpr std::size_t kMostSettings = 5000;

  // The lines above the table and the table's rows, as printed.
  QStringList HeadLines() const;
  QStringList ColumnTitles() const;
  const std::vector<QStringList>& Rows() const { return rows_; }

  // Paints the sheet on A4 pages of a printer or a PDF; false when it cannot be painted on.
  bool Print(QPagedPaintDevice& printer) const;

 private:
  GearPlanner::Options options_;
  std::vector<QStringList> rows_;
};

}  // namespace weft
