// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/plan_runner.h"

#include <QtConcurrent/QtConcurrentRun>

namespace weft {

PlanRunner::PlanRunner(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(1);
  connect(&watcher_, &QFutureWatcher<PlanAnswerPointer>::finished, this, &PlanRunner::Finished);
}

void PlanRunner::Submit(PlanRequest request) {
  if (running_) {
    waiting_ = std::move(request);
    return;
  }
  Start(std::move(request));
}

void PlanRunner::Start(PlanRequest request) {
  running_ = true;
  watcher_.setFuture(QtConcurrent::run(
      &pool_, [request = std::move(request), previous = coverage_]() -> PlanAnswerPointer {
        return std::make_shared<const PlanAnswer>(ComputeAnswer(request, previous));
      }));
}

void PlanRunner::Finished() {
  running_ = false;
  const PlanAnswerPointer answer = watcher_.result();
  // Even an overtaken answer's coverage is good for the next request of the same gear set.
  coverage_ = answer->coverage;
  if (waiting_) {
    PlanRequest next = std::move(*waiting_);
    waiting_.reset();
    Start(std::move(next));
    return;
  }
  emit answered(answer);
}

}  // namespace weft
