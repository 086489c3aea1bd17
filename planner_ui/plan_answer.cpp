// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/plan_answer.h"

namespace weft {

PlanAnswer ComputeAnswer(const PlanRequest& request, std::shared_ptr<const Coverage> previous) {
  PlanAnswer answer;
  answer.request = request;
  const FindQuery& query = request.query;
  if (previous && previous->Same(request.options, query.unit)) {
    answer.coverage = std::move(previous);
  } else {
    answer.coverage = std::make_shared<const Coverage>(request.options, query.unit);
  }
  const GearPlanner& planner = answer.coverage->Planner();
  if (request.hasTarget) {
    GroupedAnswer grouped = FindOrClosest(planner, query);
    answer.withinTolerance = grouped.withinTolerance;
    for (SettingGroup& group : grouped.groups) {
      answer.results.push_back(group.shown);
      answer.equivalents.push_back(std::move(group.settings));
    }
    if (answer.ExtraGearSought()) {
      answer.extraGear = planner.BestExtraGear(query, request.extraGearMax);
    }
  }
  if (query.tolerancePercent) {
    answer.gaps = answer.coverage->Gaps(*query.tolerancePercent, query.side);
  }
  return answer;
}

}  // namespace weft
