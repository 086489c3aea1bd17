// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "planner/gear_planner.h"

namespace weft {

// The results at `rows` as weftplan's find writes them in CSV, each ranked by its index
// + 1, with the relaxed densities and the number of changes where asked for. Its own file,
// away from the window's headers: weftplan's and the window's both declare a ModeChoice.
std::string FindCsv(const std::vector<FindResult>& results, const std::vector<int>& rows,
                    bool relaxed, bool changes);

}  // namespace weft
