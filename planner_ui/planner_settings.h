// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include "planner_ui/plan_inputs.h"

namespace weft {

class PlanCheck;

// The window's inputs between runs, in an INI file. What the file holds is read field by
// field: a value that is missing, of the wrong kind or out of range gives that field its
// default and leaves the others as stored. Only values that read well are written, so the
// file keeps the last good one of each field.
class PlannerSettings {
 public:
  explicit PlannerSettings(const QString& fileName);

  // weftdensity/weftplanner.ini in the user's configuration folder.
  static QString DefaultFileName();

  PlanInputs Load() const;
  void Save(const PlanInputs& inputs);
  // The same, with PlanCheck(inputs) already made, which spares checking them again.
  void Save(const PlanInputs& inputs, const PlanCheck& check);

  QByteArray WindowGeometry() const;
  void SaveWindowGeometry(const QByteArray& geometry);

  // Writes what is pending to the file now.
  void Sync() { settings_.sync(); }
  QString FileName() const { return settings_.fileName(); }

 private:
  QSettings settings_;
};

}  // namespace weft
