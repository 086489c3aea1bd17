// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "core/weft_density.h"
#include "planner/gear_planner.h"

namespace weft {

// Every input of the planner window as the user left it: texts as typed, choices as
// chosen. What is remembered between runs.
struct PlanInputs {
  QString target;
  DensityUnit unit = DensityUnit::PerCentimetre;
  QString tolerance = QStringLiteral("1");
  TargetSide side = TargetSide::Any;
  int top = 10;

  QString gearsA;
  QString gearsB;
  ModeChoice modes = ModeChoice::Both;
  int extraGearMax = 60;

  QString allowance = QStringLiteral("0");
  QString correction = QStringLiteral("1");

  bool fromEnabled = false;
  IdlerMode fromMode = IdlerMode::Mode1;
  QString fromA;
  QString fromB;

  IdlerMode calibrationMode = IdlerMode::Mode1;
  QString calibrationA;
  QString calibrationB;
  QString counted;
  DensityUnit countedUnit = DensityUnit::PerCentimetre;

  // The defaults: the eight stock gears on both gears, both modes, 1 % either side.
  static PlanInputs Defaults();

  bool operator==(const PlanInputs&) const = default;

  static constexpr int kMostRows = 1000;
  static constexpr int kFewestExtraTeeth = 10;
  // No value is longer (every gear of 1 to 1000 listed one by one takes under 5,000): a
  // longer text is refused whole rather than cut into something else.
  static constexpr int kMostCharacters = 10000;
};

}  // namespace weft
