// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/weft_density.h"

namespace weft {

// The steps of one idler mode's formulas, each one rounded double operation in the
// stated order. ComputeWeftDensity divides a numerator by the denominator; a caller that
// evaluates many settings may form each numerator and denominator once and divide, and
// gets the same doubles.
class DensityFormula {
 public:
  explicit constexpr DensityFormula(IdlerMode mode)
      : k_(mode == IdlerMode::Mode2 ? 7360.0 : 4160.0),
        f1_(mode == IdlerMode::Mode2 ? 13.0 : 23.0) {}

  constexpr double PerCentimetreNumerator(double a) const { return a * k_; }
  // 2.54 x K is formed first, then multiplied by A.
  constexpr double PerInchNumerator(double a) const { return (kCentimetresPerInch * k_) * a; }
  constexpr double Denominator(double b) const { return ((b * f1_) * kF2) * kCircle; }

  constexpr double k() const { return k_; }
  constexpr double f1() const { return f1_; }

  static constexpr double kF2 = 9.0;
  static constexpr double kCircle = 3.1415926;  // the loom makers' value, not full pi
  static constexpr double kCentimetresPerInch = 2.54;

 private:
  double k_;
  double f1_;
};

}  // namespace weft
