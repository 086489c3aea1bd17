// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/plan_check.h"

#include <QCoreApplication>

#include <QRegularExpression>
#include <cmath>
#include <utility>
#include <vector>

#include "planner/gear_list.h"
#include "planner/gear_planner.h"
#include "planner/number_text.h"
#include "planner_ui/planner_texts.h"

namespace weft {

namespace {

// The bounds within which every density, error and factor the planner gives is finite.
bool Picks(double value) {
  return value >= GearPlanner::kFewestPicks && value <= GearPlanner::kMostPicks;
}
bool Factor(double value) {
  return value >= GearPlanner::kSmallestCorrection && value <= GearPlanner::kLargestCorrection;
}

// Every typed field with its text.
const std::pair<Field, QString PlanInputs::*> kTexts[] = {
    {Field::Target, &PlanInputs::target},
    {Field::Tolerance, &PlanInputs::tolerance},
    {Field::GearsA, &PlanInputs::gearsA},
    {Field::GearsB, &PlanInputs::gearsB},
    {Field::Allowance, &PlanInputs::allowance},
    {Field::Correction, &PlanInputs::correction},
    {Field::FromA, &PlanInputs::fromA},
    {Field::FromB, &PlanInputs::fromB},
    {Field::CalibrationA, &PlanInputs::calibrationA},
    {Field::CalibrationB, &PlanInputs::calibrationB},
    {Field::Counted, &PlanInputs::counted},
};

// A function, not a constant: the translation is installed after static initialisation.
QString GearListExample() {
  return QCoreApplication::translate("PlanCheck", "如 24,26,29 或 20-60");
}

// Why a text is no number at all, as against a number out of range: a decimal comma, the
// most common slip, is named.
QString NotANumber(const QString& normal, const QString& example) {
  if (normal.contains(u',')) {
    return QCoreApplication::translate("PlanCheck", "“%1”不是数字：小数点请用“.”，%2")
        .arg(normal, example);
  }
  if (normal.endsWith(u'%')) {
    return QCoreApplication::translate("PlanCheck", "“%1”不是数字：只填数字，不带 %，%2")
        .arg(normal, example);
  }
  return QCoreApplication::translate("PlanCheck", "“%1”不是数字，%2").arg(normal, example);
}

// The gear list's reason, from the parser's fault and the text at fault.
QString GearListReason(const GearList& list) {
  const QString item = QStringLiteral("“%1”").arg(QString::fromStdString(list.culprit));
  using Fault = GearList::Fault;
  switch (list.fault) {
    case Fault::None:
      break;
    case Fault::Empty:
      return QCoreApplication::translate("PlanCheck", "请输入齿数，") + GearListExample();
    case Fault::EmptyItem:
      return QCoreApplication::translate("PlanCheck", "逗号之间缺少齿数，") + GearListExample();
    case Fault::EmptyRange:
      return item + QCoreApplication::translate("PlanCheck", "缺少范围的终点，") +
             GearListExample();
    case Fault::ReversedRange:
      return item + QCoreApplication::translate("PlanCheck", "的范围须从小到大");
    case Fault::NotTeeth:
      return item + QCoreApplication::translate("PlanCheck", "不是齿数，") + GearListExample();
    case Fault::NotWhole:
      return item + QCoreApplication::translate("PlanCheck", "不是整齿数");
    case Fault::OutOfRange:
      return item + QCoreApplication::translate("PlanCheck", "超出 %1 至 %2 齿")
                        .arg(GearList::kFewestTeeth)
                        .arg(GearList::kMostTeeth);
  }
  return QCoreApplication::translate("PlanCheck", "齿轮组写法有误，") + GearListExample();
}

}  // namespace

QString PlanCheck::Normalised(const QString& text) {
  static const QRegularExpression blank(QStringLiteral("\\s"));
  // NFKC turns the full-width forms into ASCII, '－' and '～' among them.
  QString normal = text.normalized(QString::NormalizationForm_KC);
  normal.replace(u'、', u',');
  for (const char16_t dash : {u'–', u'—', u'~'}) normal.replace(dash, u'-');
  normal.remove(blank);
  return normal;
}

std::optional<double> PlanCheck::Number(const QString& normal) {
  return ParseNumber(normal.toStdString());
}

PlanCheck::PlanCheck(const PlanInputs& given) {
  // A text longer than any value is not read: it stands as a text that is no value, and
  // its field then says why.
  PlanInputs inputs = given;
  std::vector<Field> tooLong;
  for (const auto& [field, member] : kTexts) {
    if ((inputs.*member).size() > PlanInputs::kMostCharacters) {
      tooLong.push_back(field);
      inputs.*member = QStringLiteral("-");
    }
  }
  const auto explain = [this, &tooLong] {
    for (const Field field : tooLong) {
      if (reasons_.contains(field)) {
        reasons_[field] = QCoreApplication::translate("PlanCheck", "输入过长：最多 %1 个字符")
                              .arg(PlanInputs::kMostCharacters);
      }
    }
  };
  CheckAim(inputs);
  CheckGears(inputs);
  CheckTape(inputs);
  CheckFrom(inputs);
  explain();
  // Only the search's fields are checked so far: the calibration's come after.
  if (reasons_.empty()) request_ = draft_;
  CheckCalibration(inputs);
  explain();
}

PlanInputs PlanCheck::Keep(const PlanInputs& typed, const PlanInputs& kept) const {
  PlanInputs inputs = typed;
  for (const auto& [field, member] : kTexts) {
    if (reasons_.contains(field)) inputs.*member = kept.*member;
  }
  return inputs;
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
  const QString target = Normalised(inputs.target);
  if (target.isEmpty()) {
    hints_[Field::Target] = QCoreApplication::translate("PlanCheck", "请输入目标纬密，如 9");
  } else if (const auto value = Number(target); value && Picks(*value)) {
    query.target = *value;
    draft_.hasTarget = true;
  } else if (!value) {
    reasons_[Field::Target] =
        NotANumber(target, QCoreApplication::translate("PlanCheck", "如 9 或 22.5"));
  } else {
    reasons_[Field::Target] =
        QCoreApplication::translate("PlanCheck", "目标纬密须在 %1 至 %2 之间，如 9 或 22.5")
            .arg(GearPlanner::kFewestPicks)
            .arg(GearPlanner::kMostPicks);
  }
  if (const QString tolerance = Normalised(inputs.tolerance); !tolerance.isEmpty()) {
    if (const auto value = Number(tolerance); value && *value >= 0) {
      query.tolerancePercent = *value;
    } else if (!value) {
      reasons_[Field::Tolerance] = NotANumber(
          tolerance, QCoreApplication::translate("PlanCheck", "如 1 或 0.5；留空为不限"));
    } else {
      reasons_[Field::Tolerance] =
          QCoreApplication::translate("PlanCheck", "公差须为不小于 0 的百分数；留空为不限");
    }
  }
  draft_.extraGearMax =
      qBound(PlanInputs::kFewestExtraTeeth, inputs.extraGearMax, GearList::kMostTeeth);
}

void PlanCheck::CheckGears(const PlanInputs& inputs) {
  const auto gears = [this](Field field, const QString& text, std::vector<int>& teeth) {
    const GearList list = GearList::Parse(Normalised(text).toStdString());
    if (!list.Valid()) {
      reasons_[field] = GearListReason(list);
      return;
    }
    teeth = list.teeth;
    gearCounts_[field] = static_cast<int>(teeth.size());
  };
  gears(Field::GearsA, inputs.gearsA, draft_.options.gearsA);
  gears(Field::GearsB, inputs.gearsB, draft_.options.gearsB);
  draft_.options.modes = Modes(inputs.modes);
}

void PlanCheck::CheckTape(const PlanInputs& inputs) {
  // An empty field is the neutral value: no shrinkage, no correction.
  if (const QString allowance = Normalised(inputs.allowance); !allowance.isEmpty()) {
    const auto value = Number(allowance);
    if (value && *value >= 0 && *value < 100) {
      draft_.options.allowancePercent = *value;
    } else if (!value) {
      reasons_[Field::Allowance] =
          NotANumber(allowance, QCoreApplication::translate("PlanCheck", "如 0 或 3.5"));
    } else {
      reasons_[Field::Allowance] =
          QCoreApplication::translate("PlanCheck", "松弛率须不小于 0 且小于 100（%）");
    }
  }
  if (const QString correction = Normalised(inputs.correction); !correction.isEmpty()) {
    if (const auto value = Number(correction); value && Factor(*value)) {
      draft_.options.correction = *value;
    } else if (!value) {
      reasons_[Field::Correction] =
          NotANumber(correction, QCoreApplication::translate("PlanCheck", "如 1 或 1.03"));
    } else {
      reasons_[Field::Correction] =
          QCoreApplication::translate("PlanCheck", "修正系数须在 %1 至 %2 之间，如 1 或 1.03")
              .arg(GearPlanner::kSmallestCorrection)
              .arg(GearPlanner::kLargestCorrection);
    }
  }
}

std::optional<int> PlanCheck::Teeth(Field field, const QString& text, const QString& missing) {
  const QString normal = Normalised(text);
  if (normal.isEmpty()) {
    reasons_[field] = missing;
    return std::nullopt;
  }
  const auto value = Number(normal);
  if (!value) {
    reasons_[field] =
        NotANumber(normal, QCoreApplication::translate("PlanCheck", "齿数须为 1 至 1000 的整数"));
    return std::nullopt;
  }
  if (*value != std::floor(*value) || *value < GearList::kFewestTeeth ||
      *value > GearList::kMostTeeth) {
    reasons_[field] = QCoreApplication::translate("PlanCheck", "齿数须为 1 至 1000 的整数");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

void PlanCheck::CheckFrom(const PlanInputs& inputs) {
  if (!inputs.fromEnabled) return;
  const auto a = Teeth(Field::FromA, inputs.fromA,
                       QCoreApplication::translate("PlanCheck", "请输入现装的A齿轮齿数"));
  const auto b = Teeth(Field::FromB, inputs.fromB,
                       QCoreApplication::translate("PlanCheck", "请输入现装的B齿轮齿数"));
  if (a && b) draft_.query.from = GearSetting{inputs.fromMode, *a, *b};
}

void PlanCheck::CheckCalibration(const PlanInputs& inputs) {
  const QString countedText = Normalised(inputs.counted);
  const bool untouched = Normalised(inputs.calibrationA).isEmpty() &&
                         Normalised(inputs.calibrationB).isEmpty() && countedText.isEmpty();
  if (untouched) {
    hints_[Field::Counted] =
        QCoreApplication::translate("PlanCheck", "输入机上的设置和用布镜数出的纬密，即得修正系数");
    return;
  }
  const auto a = Teeth(Field::CalibrationA, inputs.calibrationA,
                       QCoreApplication::translate("PlanCheck", "请输入A齿轮齿数"));
  const auto b = Teeth(Field::CalibrationB, inputs.calibrationB,
                       QCoreApplication::translate("PlanCheck", "请输入B齿轮齿数"));
  const std::optional<double> number = Number(countedText);
  const bool counted = number && Picks(*number);
  if (countedText.isEmpty()) {
    reasons_[Field::Counted] = QCoreApplication::translate("PlanCheck", "请输入用布镜数出的纬密");
  } else if (!number) {
    reasons_[Field::Counted] =
        NotANumber(countedText, QCoreApplication::translate("PlanCheck", "如 14.6"));
  } else if (!counted) {
    reasons_[Field::Counted] =
        QCoreApplication::translate("PlanCheck", "实测纬密须在 %1 至 %2 之间")
            .arg(GearPlanner::kFewestPicks)
            .arg(GearPlanner::kMostPicks);
  }
  if (!a || !b || !counted) return;
  if (Bad(Field::Allowance)) {
    hints_[Field::Counted] =
        QCoreApplication::translate("PlanCheck", "松弛率有误，改正后即得修正系数");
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
  const double factor = GearPlanner::CalibrationFactor(*number, computed);
  // Never a factor that the correction field would refuse.
  if (!Factor(factor)) {
    reasons_[Field::Counted] =
        QCoreApplication::translate("PlanCheck", "与计算值 %1 相差过大：修正系数须在 %2 至 %3 之间")
            .arg(FixedText(computed, 1))
            .arg(GearPlanner::kSmallestCorrection)
            .arg(GearPlanner::kLargestCorrection);
    return;
  }
  calibration_ = Calibration{setting, inputs.countedUnit, *number, computed, factor};
}

}  // namespace weft
