// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/plan_inputs.h"

#include <QStringList>

#include "core/calculation_panel.h"

namespace weft {

PlanInputs PlanInputs::Defaults() {
  QStringList stock;
  for (std::string_view teeth : ToothCountList) {
    stock << QString::fromUtf8(teeth.data(), static_cast<qsizetype>(teeth.size()));
  }
  PlanInputs inputs;
  inputs.gearsA = inputs.gearsB = stock.join(u',');
  return inputs;
}

}  // namespace weft
