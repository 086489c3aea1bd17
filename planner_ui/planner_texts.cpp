// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/planner_texts.h"

#include <QStringList>

#include "planner/number_text.h"

namespace weft {

QString UnitText(DensityUnit unit) {
  return unit == DensityUnit::PerInch ? QStringLiteral("纬/英寸") : QStringLiteral("纬/厘米");
}

QString ModeText(IdlerMode mode) { return QStringLiteral("方式%1").arg(static_cast<int>(mode)); }

QString ModesText(const std::vector<IdlerMode>& modes) {
  QStringList names;
  for (IdlerMode mode : modes) names << ModeText(mode);
  return names.join(QStringLiteral("和"));
}

QString SettingText(const GearSetting& setting) {
  return QStringLiteral("%1，A %2，B %3").arg(ModeText(setting.mode)).arg(setting.a).arg(setting.b);
}

QString GearSetText(const std::vector<int>& teeth) {
  QStringList parts;
  for (std::size_t i = 0; i < teeth.size();) {
    std::size_t end = i;
    while (end + 1 < teeth.size() && teeth[end + 1] == teeth[end] + 1) ++end;
    // Two neighbours read better as a list than as a range.
    if (end >= i + 2) {
      parts << QStringLiteral("%1-%2").arg(teeth[i]).arg(teeth[end]);
    } else {
      for (std::size_t k = i; k <= end; ++k) parts << QString::number(teeth[k]);
    }
    i = end + 1;
  }
  return parts.join(u',');
}

QString FixedText(double value, int decimals) {
  return QString::fromStdString(FormatFixed(value, decimals));
}

QString SignedText(double value, int decimals) {
  return QString::fromStdString(FormatSigned(value, decimals));
}

QString ExactText(double value) { return QString::fromStdString(FormatExact(value)); }

QString AnswerNote(const PlanAnswer& answer) {
  if (!answer.ExtraGearSought()) return {};
  const DensityUnit unit = answer.request.query.unit;
  const auto outcome = [unit](const FindResult& r) {
    return QStringLiteral("%1，%2 %3，误差 %4（%5 %）")
        .arg(SettingText(r.density.setting), FixedText(r.density.Relaxed(unit), 1), UnitText(unit),
             SignedText(r.error, 2), SignedText(r.errorPercent, 2));
  };
  QString note = QStringLiteral("没有设置满足要求。");
  if (!answer.results.empty()) {
    note += QStringLiteral("最接近的是 %1，表中列出的都在公差之外。")
                .arg(outcome(answer.results.front()));
  }
  const int most = answer.request.extraGearMax;
  if (!answer.extraGear) {
    return note + QStringLiteral("添购一个 10 至 %1 齿的齿轮也无济于事。").arg(most);
  }
  return note + QStringLiteral("添购一个 %1 齿的齿轮即可：%2。")
                    .arg(answer.extraGear->teeth)
                    .arg(outcome(answer.extraGear->best));
}

QString EquivalentsText(const std::vector<GearSetting>& settings, std::size_t named) {
  QStringList parts;
  for (std::size_t i = 0; i < settings.size() && i < named; ++i) {
    parts << QStringLiteral("%1/%2").arg(settings[i].a).arg(settings[i].b);
  }
  QString text = parts.join(QStringLiteral(" = "));
  if (settings.size() > named) {
    text += QStringLiteral(" 等 %1 种").arg(settings.size());
  }
  return text;
}

}  // namespace weft
