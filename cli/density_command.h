// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/subcommand.h"

namespace weft {

// weftplan density: both densities of one setting.
class DensityCommand : public Subcommand {
 public:
  explicit DensityCommand(CLI::App& parent);
  int Run(std::ostream& out, std::ostream& err) const override;

 private:
  struct Options {
    GearSetting setting{IdlerMode::Mode1, 0, 0};
    LoomOptions loom;
    OutputOptions output;
  } options_;
};

}  // namespace weft
