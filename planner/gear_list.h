// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weft {

// A set of tooth counts written as "24,26,29", "20-60" or a mix ("20-30,44").
struct GearList {
  static constexpr int kFewestTeeth = 1;
  static constexpr int kMostTeeth = 1000;

  std::vector<int> teeth;  // ascending, each once
  std::string error;       // why the text is no gear list; empty when it is

  bool Valid() const { return error.empty(); }

  static GearList Parse(std::string_view text);
  // The loom's eight stock gears.
  static GearList Stock();
};

}  // namespace weft
