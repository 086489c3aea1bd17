// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "desktop/checked_file.h"
#include "planner_ui/plan_inputs.h"

namespace weft {

// One calibration of a loom: the setting on it, the density counted on the relaxed tape off
// the loom with a pick glass, and the factor it gave.
struct LoomCalibration {
  QString date;  // ISO 8601, the day it was taken
  GearSetting setting;
  DensityUnit unit = DensityUnit::PerCentimetre;
  double counted = 0;
  double factor = 1;

  bool operator==(const LoomCalibration&) const = default;
};

// A loom of the mill: its name, its inputs (gear sets, modes, the setting on it now,
// allowance, correction, and the aim last worked on), and its calibrations, oldest first.
struct Loom {
  QString id;  // never changes: what two planners' changes are merged by
  QString name;
  PlanInputs inputs;
  std::vector<LoomCalibration> calibrations;

  bool operator==(const Loom&) const = default;
};

// The looms in one JSON file. Each change is kept in memory and written by Save, which
// reads the file again first, under a lock, and writes the merge: a loom changed here
// replaces the file's, a loom removed here goes, and every other loom is as the file has
// it. So two planners open at once never lose each other's changes to different looms;
// to the same loom, the last save wins.
class LoomStore {
 public:
  explicit LoomStore(QString path);

  // looms.json in the user's data folder.
  static QString DefaultPath();

  // Reads the file. Without one, a first loom named `firstName` holds `first`, the inputs
  // the window remembered before it had looms, and is written at once. A file that does
  // not read is moved aside to PATH.bak and the store starts afresh; Problem() says so.
  void Open(const PlanInputs& first, const QString& firstName);

  const std::vector<Loom>& Looms() const { return looms_; }
  const Loom* Find(const QString& id) const;
  // The loom chosen last, or the first; empty with no loom at all.
  QString CurrentId() const;
  void SetCurrent(const QString& id);

  // Each returns the new loom's id.
  QString Create(const QString& name, const PlanInputs& inputs);
  QString Duplicate(const QString& id, const QString& name);
  void Rename(const QString& id, const QString& name);
  void Remove(const QString& id);
  void SetInputs(const QString& id, const PlanInputs& inputs);
  void AddCalibration(const QString& id, const LoomCalibration& calibration);

  // Writes what changed here since the last save, merged with the file as it is now, and
  // reads in the looms other planners saved meanwhile.
  FileOutcome Save();

  // The loom list as a file of its own, to take to another PC.
  FileOutcome Export(const QString& path) const;
  // Adds the looms of an exported file, each as a new loom; a name already taken gets
  // "（导入）" added. `added` tells how many.
  FileOutcome Import(const QString& path, int* added);

  // One line about a file that did not read, for the window; empty when it read well.
  QString Problem() const { return problem_; }
  QString Path() const { return path_; }

  // The file's text for these looms, and the looms a text holds; none when it does not
  // read as a loom file.
  static QByteArray ToJson(const std::vector<Loom>& looms, const QString& current);
  static std::optional<std::vector<Loom>> FromJson(const QByteArray& json, QString* current,
                                                   QString* reason);

  static constexpr qint64 kMostBytes = 16 * 1024 * 1024;

 private:
  Loom* Mutable(const QString& id);
  QString UniqueName(const QString& name) const;

  QString path_;
  std::vector<Loom> looms_;
  QString current_;
  std::set<QString> changed_;
  std::set<QString> removed_;
  QString problem_;
};

}  // namespace weft
