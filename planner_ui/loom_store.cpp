// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/loom_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

namespace weft {

namespace {

constexpr int kVersion = 1;

// The typed texts of the inputs, by key.
struct TextKey {
  const char* key;
  QString PlanInputs::*member;
};
const TextKey kTexts[] = {
    {"target", &PlanInputs::target},
    {"tolerance", &PlanInputs::tolerance},
    {"gears_a", &PlanInputs::gearsA},
    {"gears_b", &PlanInputs::gearsB},
    {"allowance", &PlanInputs::allowance},
    {"correction", &PlanInputs::correction},
    {"current_a", &PlanInputs::fromA},
    {"current_b", &PlanInputs::fromB},
    {"calibration_a", &PlanInputs::calibrationA},
    {"calibration_b", &PlanInputs::calibrationB},
    {"counted", &PlanInputs::counted},
};

QString UnitWord(DensityUnit unit) {
  return unit == DensityUnit::PerInch ? QStringLiteral("inch") : QStringLiteral("cm");
}
DensityUnit UnitOf(const QJsonValue& value, DensityUnit fallback) {
  if (value == QStringLiteral("inch")) return DensityUnit::PerInch;
  if (value == QStringLiteral("cm")) return DensityUnit::PerCentimetre;
  return fallback;
}
IdlerMode ModeOf(const QJsonValue& value, IdlerMode fallback) {
  const int mode = value.toInt(0);
  return mode == 1 ? IdlerMode::Mode1 : mode == 2 ? IdlerMode::Mode2 : fallback;
}
int WholeOf(const QJsonValue& value, int low, int high, int fallback) {
  const double number = value.toDouble(fallback);
  return number >= low && number <= high && number == static_cast<int>(number)
             ? static_cast<int>(number)
             : fallback;
}

QJsonObject InputsJson(const PlanInputs& inputs) {
  QJsonObject o;
  for (const TextKey& text : kTexts) o[QLatin1String(text.key)] = inputs.*text.member;
  o["unit"] = UnitWord(inputs.unit);
  o["side"] = static_cast<int>(inputs.side);
  o["top"] = inputs.top;
  o["modes"] = static_cast<int>(inputs.modes);
  o["extra_max"] = inputs.extraGearMax;
  o["current_enabled"] = inputs.fromEnabled;
  o["current_mode"] = static_cast<int>(inputs.fromMode);
  o["calibration_mode"] = static_cast<int>(inputs.calibrationMode);
  o["counted_unit"] = UnitWord(inputs.countedUnit);
  return o;
}

// Each value read on its own: one that is missing or of the wrong kind keeps its default.
PlanInputs InputsOf(const QJsonObject& o) {
  PlanInputs inputs = PlanInputs::Defaults();
  for (const TextKey& text : kTexts) {
    const QJsonValue value = o[QLatin1String(text.key)];
    if (value.isString()) inputs.*text.member = value.toString();
  }
  inputs.unit = UnitOf(o["unit"], inputs.unit);
  inputs.side = static_cast<TargetSide>(WholeOf(o["side"], 0, 2, static_cast<int>(inputs.side)));
  inputs.top = WholeOf(o["top"], 1, PlanInputs::kMostRows, inputs.top);
  inputs.modes = static_cast<ModeChoice>(WholeOf(o["modes"], 0, 2, static_cast<int>(inputs.modes)));
  inputs.extraGearMax =
      WholeOf(o["extra_max"], PlanInputs::kFewestExtraTeeth, 1000, inputs.extraGearMax);
  inputs.fromEnabled = o["current_enabled"].toBool(inputs.fromEnabled);
  inputs.fromMode = ModeOf(o["current_mode"], inputs.fromMode);
  inputs.calibrationMode = ModeOf(o["calibration_mode"], inputs.calibrationMode);
  inputs.countedUnit = UnitOf(o["counted_unit"], inputs.countedUnit);
  return inputs;
}

QJsonObject LoomJson(const Loom& loom) {
  QJsonArray calibrations;
  for (const LoomCalibration& c : loom.calibrations) {
    calibrations.append(QJsonObject{{"date", c.date},
                                    {"mode", static_cast<int>(c.setting.mode)},
                                    {"a", c.setting.a},
                                    {"b", c.setting.b},
                                    {"unit", UnitWord(c.unit)},
                                    {"counted", c.counted},
                                    {"factor", c.factor}});
  }
  return {{"id", loom.id},
          {"name", loom.name},
          {"inputs", InputsJson(loom.inputs)},
          {"calibrations", calibrations}};
}

std::optional<Loom> LoomOf(const QJsonValue& value) {
  const QJsonObject o = value.toObject();
  if (!o["id"].isString() || !o["name"].isString() || o["name"].toString().isEmpty()) {
    return std::nullopt;
  }
  Loom loom{o["id"].toString(), o["name"].toString(), InputsOf(o["inputs"].toObject()), {}};
  for (const QJsonValue& entry : o["calibrations"].toArray()) {
    const QJsonObject c = entry.toObject();
    const int a = WholeOf(c["a"], 1, 1000, 0), b = WholeOf(c["b"], 1, 1000, 0);
    if (!c["date"].isString() || a == 0 || b == 0 || !c["counted"].isDouble() ||
        !c["factor"].isDouble()) {
      continue;  // not a calibration: left out, the others kept
    }
    loom.calibrations.push_back({c["date"].toString(),
                                 {ModeOf(c["mode"], IdlerMode::Mode1), a, b},
                                 UnitOf(c["unit"], DensityUnit::PerCentimetre),
                                 c["counted"].toDouble(),
                                 c["factor"].toDouble()});
  }
  return loom;
}

// What the file holds now: its looms, none when there is no file yet. `reason` says why a
// file that is there does not read; `opened` whether it could be read at all.
std::optional<std::vector<Loom>> ReadFile(const QString& path, QString* current, QString* reason,
                                          bool* opened) {
  *opened = true;
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return std::vector<Loom>{};
  QByteArray bytes;
  const FileOutcome read = ReadRegularFile(path, LoomStore::kMostBytes, &bytes);
  if (!read.ok) {
    *opened = false;
    *reason = read.reason;
    return std::nullopt;
  }
  return LoomStore::FromJson(bytes, current, reason);
}

}  // namespace

LoomStore::LoomStore(QString path) : path_(std::move(path)) {}

QString LoomStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/looms.json");
}

QByteArray LoomStore::ToJson(const std::vector<Loom>& looms, const QString& current) {
  QJsonArray list;
  for (const Loom& loom : looms) list.append(LoomJson(loom));
  QJsonObject root{{"format", "weftplanner looms"}, {"version", kVersion}, {"looms", list}};
  if (!current.isEmpty()) root["current"] = current;
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<std::vector<Loom>> LoomStore::FromJson(const QByteArray& json, QString* current,
                                                     QString* reason) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    *reason = QStringLiteral("第 %1 字节处：%2").arg(error.offset).arg(error.errorString());
    return std::nullopt;
  }
  const QJsonObject root = document.object();
  if (root["format"] != QStringLiteral("weftplanner looms") || !root["looms"].isArray()) {
    *reason = QStringLiteral("不是织机文件");
    return std::nullopt;
  }
  if (root["version"].toInt(0) > kVersion) {
    *reason = QStringLiteral("由更新版本的程序写成");
    return std::nullopt;
  }
  std::vector<Loom> looms;
  for (const QJsonValue& value : root["looms"].toArray()) {
    std::optional<Loom> loom = LoomOf(value);
    const bool taken = loom && std::any_of(looms.begin(), looms.end(),
                                           [&](const Loom& other) { return other.id == loom->id; });
    if (loom && !taken) looms.push_back(std::move(*loom));
  }
  if (current) *current = root["current"].toString();
  return looms;
}

void LoomStore::Open(const PlanInputs& first, const QString& firstName) {
  problem_.clear();
  QString reason;
  bool opened = true;
  std::optional<std::vector<Loom>> read = ReadFile(path_, &current_, &reason, &opened);
  if (!read) {
    // Kept aside, never overwritten: the user may want it back.
    const QString aside = path_ + QStringLiteral(".bak");
    QFile::remove(aside);
    const bool kept = QFile::rename(path_, aside);
    problem_ =
        kept
            ? QStringLiteral("织机文件 %1 读不出（%2），已另存为 %3，重新开始。")
                  .arg(path_, reason, aside)
            : QStringLiteral("织机文件 %1 读不出（%2），也无法另存，重新开始。").arg(path_, reason);
    read = std::vector<Loom>{};
  }
  looms_ = std::move(*read);
  if (looms_.empty()) {
    Create(firstName, first);
    Save();
  }
}

const Loom* LoomStore::Find(const QString& id) const {
  const auto found =
      std::find_if(looms_.begin(), looms_.end(), [&id](const Loom& l) { return l.id == id; });
  return found == looms_.end() ? nullptr : &*found;
}

Loom* LoomStore::Mutable(const QString& id) { return const_cast<Loom*>(Find(id)); }

QString LoomStore::CurrentId() const {
  if (Find(current_)) return current_;
  return looms_.empty() ? QString() : looms_.front().id;
}

void LoomStore::SetCurrent(const QString& id) {
  if (Find(id)) current_ = id;
}

QString LoomStore::UniqueName(const QString& name) const {
  const auto taken = [this](const QString& n) {
    return std::any_of(looms_.begin(), looms_.end(), [&n](const Loom& l) { return l.name == n; });
  };
  if (!taken(name)) return name;
  for (int i = 2;; ++i) {
    const QString numbered = QStringLiteral("%1 (%2)").arg(name).arg(i);
    if (!taken(numbered)) return numbered;
  }
}

QString LoomStore::Create(const QString& name, const PlanInputs& inputs) {
  Loom loom{QUuid::createUuid().toString(QUuid::WithoutBraces), UniqueName(name), inputs, {}};
  changed_.insert(loom.id);
  looms_.push_back(std::move(loom));
  current_ = looms_.back().id;
  return current_;
}

QString LoomStore::Duplicate(const QString& id, const QString& name) {
  const Loom* original = Find(id);
  if (!original) return {};
  const std::vector<LoomCalibration> calibrations = original->calibrations;
  const QString copy = Create(name, original->inputs);
  Mutable(copy)->calibrations = calibrations;
  return copy;
}

void LoomStore::Rename(const QString& id, const QString& name) {
  Loom* loom = Mutable(id);
  if (!loom || name.isEmpty() || loom->name == name) return;
  loom->name = UniqueName(name);
  changed_.insert(id);
}

void LoomStore::Remove(const QString& id) {
  looms_.erase(
      std::remove_if(looms_.begin(), looms_.end(), [&id](const Loom& l) { return l.id == id; }),
      looms_.end());
  changed_.erase(id);
  removed_.insert(id);
}

void LoomStore::SetInputs(const QString& id, const PlanInputs& inputs) {
  Loom* loom = Mutable(id);
  if (!loom || loom->inputs == inputs) return;
  loom->inputs = inputs;
  changed_.insert(id);
}

void LoomStore::AddCalibration(const QString& id, const LoomCalibration& calibration) {
  Loom* loom = Mutable(id);
  if (!loom) return;
  loom->calibrations.push_back(calibration);
  changed_.insert(id);
}

FileOutcome LoomStore::Save() {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // The lock keeps another planner from writing between our reading and our writing.
  QLockFile lock(path_ + QStringLiteral(".lock"));
  if (!lock.tryLock(5000)) {
    return {false, QStringLiteral("另一个规划器正在写这个文件")};
  }
  QString fileCurrent, reason;
  bool opened = true;
  std::optional<std::vector<Loom>> onDisk = ReadFile(path_, &fileCurrent, &reason, &opened);
  // A place that cannot be read (a folder, no permission) is not ours to move: say why.
  if (!onDisk && !opened) return {false, reason};
  if (!onDisk) {
    // Written over since we read it with something that does not read: keep it aside.
    const QString aside = path_ + QStringLiteral(".bak");
    QFile::remove(aside);
    QFile::rename(path_, aside);
    onDisk = std::vector<Loom>{};
  }
  std::vector<Loom> merged;
  for (Loom& theirs : *onDisk) {
    if (removed_.contains(theirs.id)) continue;
    const Loom* ours = changed_.contains(theirs.id) ? Find(theirs.id) : nullptr;
    merged.push_back(ours ? *ours : std::move(theirs));
  }
  // Ours that the file does not hold: new here, or removed there while changed here.
  for (const Loom& ours : looms_) {
    const bool there = std::any_of(merged.begin(), merged.end(),
                                   [&ours](const Loom& l) { return l.id == ours.id; });
    if (!there && changed_.contains(ours.id)) merged.push_back(ours);
  }
  const QByteArray json = ToJson(merged, CurrentId());
  const FileOutcome saved = SaveFileAtomically(
      path_, [&json](QIODevice& device) { return device.write(json) == json.size(); });
  if (!saved.ok) return saved;
  looms_ = std::move(merged);
  changed_.clear();
  removed_.clear();
  return saved;
}

FileOutcome LoomStore::Export(const QString& path) const {
  const QByteArray json = ToJson(looms_, {});
  return SaveFileAtomically(
      path, [&json](QIODevice& device) { return device.write(json) == json.size(); });
}

FileOutcome LoomStore::Import(const QString& path, int* added) {
  *added = 0;
  QByteArray bytes;
  const FileOutcome read = ReadRegularFile(path, kMostBytes, &bytes);
  if (!read.ok) return read;
  QString reason;
  const std::optional<std::vector<Loom>> looms = FromJson(bytes, nullptr, &reason);
  if (!looms) return {false, reason};
  const QString current = current_;
  for (const Loom& loom : *looms) {
    const bool taken = std::any_of(looms_.begin(), looms_.end(),
                                   [&loom](const Loom& l) { return l.name == loom.name; });
    const QString id =
        Create(taken ? loom.name + QStringLiteral("（导入）") : loom.name, loom.inputs);
    Mutable(id)->calibrations = loom.calibrations;
    ++*added;
  }
  current_ = current;
  return {true, {}};
}

}  // namespace weft
