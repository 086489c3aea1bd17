// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <string>
#include <vector>

class QAbstractItemModel;

namespace weft {

class ResultModel;

// The table as shown, header first, one line per row, cells apart by tabs: what a
// spreadsheet takes from the clipboard.
QString TabSeparatedText(const QAbstractItemModel& model);

// The results as weftplan's find writes them in CSV: its columns, its plain numbers.
// `rows` are the model's rows in the order to write them.
std::string ResultsCsv(const ResultModel& model, const std::vector<int>& rows);

}  // namespace weft
