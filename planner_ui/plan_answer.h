// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "planner/gear_planner.h"
#include "planner/setting_groups.h"
#include "planner_ui/coverage.h"
#include "planner_ui/plan_check.h"

namespace weft {

// Everything the window shows for one request.
struct PlanAnswer {
  PlanRequest request;
  // One per group of equivalent settings, its shown member; empty without a target.
  std::vector<FindResult> results;
  // Each row's group, its shown member first.
  std::vector<std::vector<GearSetting>> equivalents;
  // False when no setting meets the aim: the results are then the closest.
  bool withinTolerance = true;
  // Sought only when a target is set and no setting meets it.
  std::optional<ExtraGear> extraGear;
  bool ExtraGearSought() const { return request.hasTarget && !withinTolerance; }
  std::shared_ptr<const Coverage> coverage;
  std::vector<CoverageGap> gaps;  // only with a tolerance
};

// Runs the planner for a request. A coverage of the same gear set, unit and tape is reused
// rather than computed again: for a large gear set it is the costly part.
PlanAnswer ComputeAnswer(const PlanRequest& request, std::shared_ptr<const Coverage> previous);

}  // namespace weft
