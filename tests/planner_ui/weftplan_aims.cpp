// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "tests/planner_ui/weftplan_aims.h"

namespace weft::test {

Run Weftplan(const QStringList& arguments) {
  // In English whatever the machine's locale, so that its notes can be read here.
  return RunWeftplan(arguments, {QStringLiteral("LC_ALL=C.UTF-8")});
}

PlanInputs InputsFor(const QStringList& findArguments) {
  PlanInputs inputs = PlanInputs::Defaults();
  inputs.tolerance.clear();  // weftplan has none unless told
  inputs.target = findArguments.value(0);
  for (qsizetype i = 1; i + 1 < findArguments.size(); i += 2) {
    const QString& option = findArguments[i];
    const QString& value = findArguments[i + 1];
    if (option == "--tolerance") {
      inputs.tolerance = value;
    } else if (option == "--side") {
      inputs.side = value == "above"   ? TargetSide::Above
                    : value == "below" ? TargetSide::Below
                                       : TargetSide::Any;
    } else if (option == "--unit") {
      inputs.unit = value == "inch" ? DensityUnit::PerInch : DensityUnit::PerCentimetre;
    } else if (option == "--top") {
      inputs.top = value.toInt();
    } else if (option == "--gears") {
      inputs.gearsA = inputs.gearsB = value;
    } else if (option == "--gears-a") {
      inputs.gearsA = value;
    } else if (option == "--gears-b") {
      inputs.gearsB = value;
    } else if (option == "--mode") {
      inputs.modes = value == "1"   ? ModeChoice::Mode1
                     : value == "2" ? ModeChoice::Mode2
                                    : ModeChoice::Both;
    } else if (option == "--allowance") {
      inputs.allowance = value;
    } else if (option == "--correction") {
      inputs.correction = value;
    } else if (option == "--extra-gear") {
      inputs.extraGearMax = value.toInt();
    } else if (option == "--from") {
      const QStringList parts = value.split(u':');
      inputs.fromEnabled = true;
      inputs.fromMode = parts.value(0) == "2" ? IdlerMode::Mode2 : IdlerMode::Mode1;
      inputs.fromA = parts.value(1);
      inputs.fromB = parts.value(2);
    } else {
      qFatal("InputsFor: no window input for %s", qPrintable(option));
    }
  }
  return inputs;
}

}  // namespace weft::test
