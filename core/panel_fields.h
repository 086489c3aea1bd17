// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace weft {

// The six texts the calculation works on. The window binds each to its control; tests
// and headless callers keep them in memory.
enum class PanelField {
  ChoiceA,              // text part of gear A's list
  ChoiceB,              // text part of gear B's list
  HolderA,              // gear A's tooth count as last chosen
  HolderB,              // gear B's tooth count as last chosen
  ResultPerCentimetre,  // picks per centimetre
  ResultPerInch,        // picks per inch
};

class PanelFields {
 public:
  virtual ~PanelFields() = default;
  virtual std::string Read(PanelField field) const = 0;
  // Replaces the whole text of the field.
  virtual void Write(PanelField field, std::string_view text) = 0;
};

}  // namespace weft
