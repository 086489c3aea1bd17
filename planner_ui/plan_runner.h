// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <memory>
#include <optional>

#include "planner_ui/plan_answer.h"

namespace weft {

using PlanAnswerPointer = std::shared_ptr<const PlanAnswer>;

// Answers requests on a thread of its own, so a large gear set never holds up the window.
// One request runs at a time; a newer one waits in its place, and an answer that a newer
// request has overtaken is dropped, so only the answer to the latest request is shown.
class PlanRunner : public QObject {
  Q_OBJECT

 public:
  explicit PlanRunner(QObject* parent = nullptr);

  void Submit(PlanRequest request);
  bool Busy() const { return running_; }

 signals:
  void answered(const weft::PlanAnswerPointer& answer);

 private:
  void Start(PlanRequest request);
  void Finished();

  // The job owns copies of all it reads; the pool, destroyed last, waits for it.
  QThreadPool pool_;
  QFutureWatcher<PlanAnswerPointer> watcher_;
  std::optional<PlanRequest> waiting_;
  bool running_ = false;
  std::shared_ptr<const Coverage> coverage_;
};

}  // namespace weft

Q_DECLARE_METATYPE(weft::PlanAnswerPointer)
