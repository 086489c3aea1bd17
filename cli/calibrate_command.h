// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/subcommand.h"

namespace weft {

// weftplan calibrate: the correction factor between a counted density and the computed one.
class CalibrateCommand : public Subcommand {
 public:
  explicit CalibrateCommand(CLI::App& parent);
  int Run(std::ostream& out, std::ostream& err) const override;

 private:
  struct Options {
    GearSetting setting{IdlerMode::Mode1, 0, 0};
    double counted = 0;
    DensityUnit unit = DensityUnit::PerCentimetre;
    LoomOptions loom;
    OutputOptions output{OutputFormat::Table, 3};  // a calibration compares finer than the window
  } options_;
};

}  // namespace weft
