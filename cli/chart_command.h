// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/subcommand.h"

namespace weft {

// weftplan chart: every setting of a gear set, by gears or by density with the steps.
class ChartCommand : public Subcommand {
 public:
  explicit ChartCommand(CLI::App& parent);
  int Run(std::ostream& out, std::ostream& err) const override;

 private:
  struct Options {
    ModeChoice modes = ModeChoice::Both;
    ChartOrder order = ChartOrder::Gears;
    GearSetOptions gears;
    LoomOptions loom;
    OutputOptions output;
  } options_;
};

}  // namespace weft
