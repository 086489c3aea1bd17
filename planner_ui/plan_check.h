// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <map>
#include <optional>

#include "planner/gear_planner.h"
#include "planner_ui/plan_inputs.h"

namespace weft {

// The typed inputs that can be wrong; choices from lists never are.
enum class Field {
  Target,
  Tolerance,
  GearsA,
  GearsB,
  Allowance,
  Correction,
  FromA,
  FromB,
  CalibrationA,
  CalibrationB,
  Counted,
};

// What the planner is asked, once every input it needs reads well.
struct PlanRequest {
  GearPlanner::Options options;
  FindQuery query;         // unit, side and tolerance even before a target is typed
  bool hasTarget = false;  // no search, only the coverage, until there is one
  int extraGearMax = 60;
};

// A calibration: the setting on the loom, the density counted on the tape, and what follows.
struct Calibration {
  GearSetting setting;
  DensityUnit unit;
  double counted;
  double computed;  // with the allowance, without any correction
  double factor;
};

// Reads every typed input of the window and says, field by field, why one is no value.
class PlanCheck {
 public:
  explicit PlanCheck(const PlanInputs& given);

  // Why the field's text is no value; empty when it is one. A field that is merely empty
  // where a value is still awaited (the target, the count) has a hint instead.
  QString Reason(Field field) const;
  QString Hint(Field field) const;
  bool Bad(Field field) const { return reasons_.contains(field); }

  // The request, when every field the search uses reads well.
  const std::optional<PlanRequest>& Request() const { return request_; }
  // How many gears a gear set has; none while its text is wrong.
  std::optional<int> GearCount(Field gears) const;
  const std::optional<Calibration>& CalibrationResult() const { return calibration_; }
  // What to keep of `typed`: each field this check found wrong takes its text from
  // `kept` instead, so that a store holds the last good value of every field.
  PlanInputs Keep(const PlanInputs& typed, const PlanInputs& kept) const;

  // The user's text as the parser reads it: full-width digits, commas and dashes of a
  // Chinese input method as their ASCII forms, blanks dropped.
  static QString Normalised(const QString& text);

 private:
  void CheckAim(const PlanInputs& inputs);
  void CheckGears(const PlanInputs& inputs);
  void CheckTape(const PlanInputs& inputs);
  void CheckFrom(const PlanInputs& inputs);
  void CheckCalibration(const PlanInputs& inputs);
  std::optional<int> Teeth(Field field, const QString& text, const QString& missing);
  // weftplan's number syntax, read from a text Normalised gave: a finite number, or none.
  static std::optional<double> Number(const QString& normal);

  std::map<Field, QString> reasons_;  // never an empty one
  std::map<Field, QString> hints_;
  std::map<Field, int> gearCounts_;
  PlanRequest draft_;
  std::optional<PlanRequest> request_;
  std::optional<Calibration> calibration_;
};

}  // namespace weft
