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
    answer.results = planner.Find(query);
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
