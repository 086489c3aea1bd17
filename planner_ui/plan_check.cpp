// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/plan_check.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

#include "planner/gear_list.h"

namespace weft {

namespace {

const QString kGearListExample = QStringLiteral("如 24,26,29 或 20-60");

// The gear list's reason in Chinese. The parser names the offending item between single
// quotes and says what is wrong with it in a fixed phrase.
QString GearListReason(const std::string& error) {
  const QString text = QString::fromStdString(error);
  const qsizetype open = text.indexOf(u'\'');
  const qsizetype close = open < 0 ? -1 : text.indexOf(u'\'', open + 1);
  const QString item =
      close < 0 ? QString() : QStringLiteral("“%1”").arg(text.mid(open + 1, close - open - 1));
  const struct {
    const char* phrase;
    QString reason;
  } reasons[] = {
      {"is not a tooth count", item + QStringLiteral("不是齿数，") + kGearListExample},
      {"is not a whole number of teeth", item + QStringLiteral("不是整齿数")},
      {"is outside 1-1000 teeth", item + QStringLiteral("超出 1 至 1000 齿")},
      {"has an empty item", QStringLiteral("逗号之间缺少齿数，") + kGearListExample},
      {"is an empty range", item + QStringLiteral("缺少范围的终点，") + kGearListExample},
      {"is a reversed range", item + QStringLiteral("的范围须从小到大")},
      {"the gear list is empty", QStringLiteral("请输入齿数，") + kGearListExample},
  };
  for (const auto& [phrase, reason] : reasons) {
    if (text.contains(QLatin1String(phrase))) return reason;
  }
  return QStringLiteral("齿轮组写法有误，") + kGearListExample;
}

}  // namespace

QString PlanCheck::Normalised(const QString& text) {
  QString normal = text.normalized(QString::NormalizationForm_KC);
  normal.replace(u'、', u',');
  for (const char16_t dash : {u'–', u'—', u'－', u'~', u'～'}) normal.replace(dash, u'-');
  normal.remove(QRegularExpression(QStringLiteral("\\s")));
  return normal;
}

std::optional<double> PlanCheck::Number(const QString& text) {
  const std::string utf8 = Normalised(text).toStdString();
  double value = 0;
  const char* end = utf8.data() + utf8.size();
  const auto [stop, ec] = std::from_chars(utf8.data(), end, value);
  if (utf8.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

PlanCheck::PlanCheck(const PlanInputs& inputs) {
  CheckAim(inputs);
  CheckGears(inputs);
  CheckTape(inputs);
  CheckFrom(inputs);
  const bool searchable = !Bad(Field::Target) && !Bad(Field::Tolerance) && !Bad(Field::GearsA) &&
                          !Bad(Field::GearsB) && !Bad(Field::Allowance) &&
                          !Bad(Field::Correction) && !Bad(Field::FromA) && !Bad(Field::FromB);
  if (searchable) request_ = draft_;
  CheckCalibration(inputs);
}

QString PlanCheck::Reason(Field field) const {
  const auto found = reasons_.find(field);
  return found == reasons_.end() ? QString() : found->second;
}

QString PlanCheck::Hint(Field field) const {
  const auto found = hints_.find(field);
  return found == hints_.end() ? QString() : found->second;
}

std::optional<int> PlanCheck::GearCount(Field gears) const {
  const auto found = gearCounts_.find(gears);
  if (found == gearCounts_.end()) return std::nullopt;
  return found->second;
}

void PlanCheck::CheckAim(const PlanInputs& inputs) {
  FindQuery& query = draft_.query;
  query.unit = inputs.unit;
  query.side = inputs.side;
  query.top = static_cast<std::size_t>(qBound(1, inputs.top, PlanInputs::kMostRows));
  if (Normalised(inputs.target).isEmpty()) {
    hints_[Field::Target] = QStringLiteral("请输入目标纬密，如 9");
  } else if (const auto target = Number(inputs.target); target && *target > 0) {
    query.target = *target;
    draft_.hasTarget = true;
  } else {
    reasons_[Field::Target] = QStringLiteral("目标纬密须为正数，如 9 或 22.5");
  }
  if (!Normalised(inputs.tolerance).isEmpty()) {
    if (const auto tolerance = Number(inputs.tolerance); tolerance && *tolerance >= 0) {
      query.tolerancePercent = *tolerance;
    } else {
      reasons_[Field::Tolerance] = QStringLiteral("公差须为不小于 0 的百分数；留空为不限");
    }
  }
  draft_.extraGearMax =
      qBound(PlanInputs::kFewestExtraTeeth, inputs.extraGearMax, GearList::kMostTeeth);
}

void PlanCheck::CheckGears(const PlanInputs& inputs) {
  const auto gears = [this](Field field, const QString& text, std::vector<int>& teeth) {
    const GearList list = GearList::Parse(Normalised(text).toStdString());
    if (!list.Valid()) {
      reasons_[field] = GearListReason(list.error);
      return;
    }
    teeth = list.teeth;
    gearCounts_[field] = static_cast<int>(teeth.size());
  };
  gears(Field::GearsA, inputs.gearsA, draft_.options.gearsA);
  gears(Field::GearsB, inputs.gearsB, draft_.options.gearsB);
  switch (inputs.modes) {
    case ModeChoice::Both:
      draft_.options.modes = {IdlerMode::Mode1, IdlerMode::Mode2};
      break;
    case ModeChoice::Mode1Only:
      draft_.options.modes = {IdlerMode::Mode1};
      break;
    case ModeChoice::Mode2Only:
      draft_.options.modes = {IdlerMode::Mode2};
      break;
  }
}

void PlanCheck::CheckTape(const PlanInputs& inputs) {
  // An empty field is the neutral value: no shrinkage, no correction.
  if (!Normalised(inputs.allowance).isEmpty()) {
    const auto allowance = Number(inputs.allowance);
    if (allowance && *allowance >= 0 && *allowance < 100) {
      draft_.options.allowancePercent = *allowance;
    } else {
      reasons_[Field::Allowance] = QStringLiteral("松弛率须不小于 0 且小于 100（%）");
    }
  }
  if (!Normalised(inputs.correction).isEmpty()) {
    if (const auto correction = Number(inputs.correction); correction && *correction > 0) {
      draft_.options.correction = *correction;
    } else {
      reasons_[Field::Correction] = QStringLiteral("修正系数须为正数，如 1 或 1.03");
    }
  }
}

std::optional<int> PlanCheck::Teeth(Field field, const QString& text, const QString& missing) {
  if (Normalised(text).isEmpty()) {
    reasons_[field] = missing;
    return std::nullopt;
  }
  const auto value = Number(text);
  if (!value || *value != std::floor(*value) || *value < GearList::kFewestTeeth ||
      *value > GearList::kMostTeeth) {
    reasons_[field] = QStringLiteral("齿数须为 1 至 1000 的整数");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

void PlanCheck::CheckFrom(const PlanInputs& inputs) {
  if (!inputs.fromEnabled) return;
  const auto a = Teeth(Field::FromA, inputs.fromA, QStringLiteral("请输入现装的A齿轮齿数"));
  const auto b = Teeth(Field::FromB, inputs.fromB, QStringLiteral("请输入现装的B齿轮齿数"));
  if (a && b) draft_.query.from = GearSetting{inputs.fromMode, *a, *b};
}

void PlanCheck::CheckCalibration(const PlanInputs& inputs) {
  const bool untouched = Normalised(inputs.calibrationA).isEmpty() &&
                         Normalised(inputs.calibrationB).isEmpty() &&
                         Normalised(inputs.counted).isEmpty();
  if (untouched) {
    hints_[Field::Counted] = QStringLiteral("输入机上的设置和用布镜数出的纬密，即得修正系数");
    return;
  }
  const auto a = Teeth(Field::CalibrationA, inputs.calibrationA, QStringLiteral("请输入A齿轮齿数"));
  const auto b = Teeth(Field::CalibrationB, inputs.calibrationB, QStringLiteral("请输入B齿轮齿数"));
  const std::optional<double> number = Number(inputs.counted);
  const bool counted = number && *number > 0;
  if (Normalised(inputs.counted).isEmpty()) {
    reasons_[Field::Counted] = QStringLiteral("请输入用布镜数出的纬密");
  } else if (!counted) {
    reasons_[Field::Counted] = QStringLiteral("实测纬密须为正数");
  }
  if (!a || !b || !counted) return;
  if (Bad(Field::Allowance)) {
    hints_[Field::Counted] = QStringLiteral("松弛率有误，改正后即得修正系数");
    return;
  }
  // As on the command line: the relaxed density of the setting, before any correction.
  GearPlanner::Options options;
  options.gearsA = {*a};
  options.gearsB = {*b};
  options.modes = {inputs.calibrationMode};
  options.allowancePercent = draft_.options.allowancePercent;
  const GearSetting setting{inputs.calibrationMode, *a, *b};
  const double computed = GearPlanner(options).Evaluate(setting).Relaxed(inputs.countedUnit);
  calibration_ = Calibration{setting, inputs.countedUnit, *number, computed,
                             GearPlanner::CalibrationFactor(*number, computed)};
}

}  // namespace weft
