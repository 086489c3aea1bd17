// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/setting_card.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "planner_ui/planner_texts.h"

namespace weft {

SettingCard::SettingCard(QString loom, PlannedDensity density, bool relaxes, QString date)
    : loom_(std::move(loom)), density_(density), relaxes_(relaxes), date_(std::move(date)) {}

QStringList SettingCard::Lines() const {
  const GearSetting& s = density_.setting;
  QStringList lines = {
      QStringLiteral("织机：%1").arg(loom_),
      ModeText(s.mode),
      QStringLiteral("A %1").arg(s.a),
      QStringLiteral("B %1").arg(s.b),
      QStringLiteral("%1 %2").arg(FixedText(density_.perCentimetre, 1),
                                  UnitText(DensityUnit::PerCentimetre)),
      QStringLiteral("%1 %2").arg(FixedText(density_.perInch, 1), UnitText(DensityUnit::PerInch)),
  };
  if (relaxes_) {
    lines << QStringLiteral("松弛后 %1 %2")
                 .arg(FixedText(density_.relaxedPerCentimetre, 1),
                      UnitText(DensityUnit::PerCentimetre));
  }
  lines << QStringLiteral("日期：%1").arg(date_);
  return lines;
}

bool SettingCard::Print(QPagedPaintDevice& device) const {
  device.setPageSize(QPageSize(QPageSize::A6));
  device.setPageOrientation(QPageLayout::Portrait);
  device.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF area(QPointF(0, 0),
                    device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
  // The sheet's font, for the same reason: its text reads back as written.
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
  font.setBold(true);
  // The gears largest: what is read from across the machine.
  const QStringList lines = Lines();
  double y = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const bool gear = i == 2 || i == 3;
    const bool edge = i == 0 || i == lines.size() - 1;
    font.setPointSizeF(gear ? 44 : edge ? 16 : 24);
    painter.setFont(font);
    const double height = QFontMetricsF(font, &device).height();
    painter.drawText(QRectF(0, y, area.width(), height), Qt::AlignHCenter | Qt::AlignVCenter,
                     lines[i]);
    y += height * (i == 0 ? 1.4 : 1.05);
  }
  return painter.end();
}

}  // namespace weft
