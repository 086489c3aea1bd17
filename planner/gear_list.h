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

  // Why a text is no gear list.
  enum class Fault {
    None,
    Empty,          // the whole text is empty
    EmptyItem,      // "24,,26": the culprit is the whole text
    EmptyRange,     // "20-"
    ReversedRange,  // "30-20"
    NotTeeth,       // "2x", "-24", "1e3"
    NotWhole,       // "24.5"
    OutOfRange,     // "0", "1001"
  };

  std::vector<int> teeth;  // ascending, each once
  Fault fault = Fault::None;
  std::string culprit;  // the text, item or count at fault
  std::string error;    // the fault in English; empty when the text is a gear list

  bool Valid() const { return fault == Fault::None; }

  // Ranges and single counts are merged before they are expanded, so repeats and
  // overlaps cost nothing.
  static GearList Parse(std::string_view text);
  // The loom's eight stock gears.
  static GearList Stock();
};

}  // namespace weft
