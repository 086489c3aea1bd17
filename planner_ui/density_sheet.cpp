// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/density_sheet.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "planner_ui/planner_texts.h"

namespace weft {

namespace {

bool Relaxes(const GearPlanner::Options& options) { return options.allowancePercent > 0; }

}  // namespace

DensitySheet::DensitySheet(GearPlanner::Options options) : options_(std::move(options)) {
  const bool relaxed = Relaxes(options_);
  const GearPlanner planner(options_);
  const ChartRows chart = planner.StreamChart(ChartOrder::Density);
  rows_.reserve(chart.size());
  chart.ForEach([&](const ChartRow& row) {
    const PlannedDensity& d = row.density;
    QStringList cells = {QString::number(static_cast<int>(d.setting.mode)),
                         QString::number(d.setting.a), QString::number(d.setting.b),
                         FixedText(d.perCentimetre, 1), FixedText(d.perInch, 1)};
    if (relaxed) {
      cells << FixedText(d.relaxedPerCentimetre, 1) << FixedText(d.relaxedPerInch, 1);
    }
    cells << (row.stepPercent ? FixedText(*row.stepPercent, 2) : QString());
    rows_.push_back(cells);
  });
}

std::size_t DensitySheet::SettingCount(const GearPlanner::Options& options) {
  // By gears the chart holds nothing until it is visited.
  return GearPlanner(options).StreamChart(ChartOrder::Gears).size();
}

QStringList DensitySheet::HeadLines() const {
  const auto gears = [](const std::vector<int>& teeth) {
    return QStringLiteral("%1（共 %2 个）").arg(GearSetText(teeth)).arg(teeth.size());
  };
  std::vector<int> a = options_.gearsA, b = options_.gearsB;
  for (std::vector<int>* teeth : {&a, &b}) {
    std::sort(teeth->begin(), teeth->end());
    teeth->erase(std::unique(teeth->begin(), teeth->end()), teeth->end());
  }
  return {
      QStringLiteral("A齿轮：") + gears(a),
      QStringLiteral("B齿轮：") + gears(b),
      QStringLiteral("惰轮方式：") + ModesText(options_.modes),
      QStringLiteral("松弛率：%1 %；修正系数：%2")
          .arg(ExactText(options_.allowancePercent), ExactText(options_.correction)),
      QStringLiteral("共 %1 个设置，按纬密从低到高排列；级差为到下一个更密设置的百分比。")
          .arg(rows_.size()),
  };
}

QStringList DensitySheet::ColumnTitles() const {
  QStringList titles = {QStringLiteral("方式"), QStringLiteral("A"), QStringLiteral("B"),
                        UnitText(DensityUnit::PerCentimetre), UnitText(DensityUnit::PerInch)};
  if (Relaxes(options_)) {
    titles << QStringLiteral("松弛后") + UnitText(DensityUnit::PerCentimetre)
           << QStringLiteral("松弛后") + UnitText(DensityUnit::PerInch);
  }
  titles << QStringLiteral("级差 %");
  return titles;
}

bool DensitySheet::Print(QPagedPaintDevice& printer) const {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) return false;

  const QRectF area(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size());
  // A PDF maps each glyph back to one character, the lowest that uses it. Noto CJK draws
  // 齿 and the radical ⻮ with one glyph, so its text would read back as radicals;
  // WenQuanYi Micro Hei has no radicals and reads back as written.
  QFont bodyFont;
  bodyFont.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
  bodyFont.setPointSizeF(7.5);
  QFont titleFont = bodyFont;
  titleFont.setPointSizeF(14);
  titleFont.setBold(true);
  QFont boldFont = bodyFont;
  boldFont.setBold(true);
  const QFontMetricsF title(titleFont, &printer), body(bodyFont, &printer),
      bold(boldFont, &printer);
  const double line = body.height() * 1.1;
  const double padding = body.horizontalAdvance(QStringLiteral("0")) * 1.6;

  // Each column as wide as its widest text; as many blocks of columns side by side as fit.
  const QStringList titles = ColumnTitles();
  std::vector<double> widths;
  for (const QString& t : titles) widths.push_back(bold.horizontalAdvance(t));
  for (const QStringList& row : rows_) {
    for (qsizetype c = 0; c < row.size(); ++c) {
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], body.horizontalAdvance(row[c]));
    }
  }
  double blockWidth = 0;
  for (double& w : widths) blockWidth += (w += padding);
  const double blockGap = padding * 3;
  const int blocks =
      std::max(1, static_cast<int>((area.width() + blockGap) / (blockWidth + blockGap)));

  const QStringList head = HeadLines();
  const double headHeight = title.height() * 1.4 + head.size() * line + line;
  const double tableTop = headHeight;
  const int rowsPerBlock =
      std::max(1, static_cast<int>((area.height() - tableTop - 2 * line) / line) - 1);
  const int rowsPerPage = rowsPerBlock * blocks;
  const int pages = std::max(1, static_cast<int>((rows_.size() + rowsPerPage - 1) / rowsPerPage));

  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, 0, area.width(), title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     kPlannerTitle + QStringLiteral(" 纬密表"));
    painter.setFont(bodyFont);
    double y = title.height() * 1.4;
    for (const QString& text : head) {
      painter.drawText(QRectF(0, y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
      y += line;
    }
    for (int block = 0; block < blocks; ++block) {
      const std::size_t first = static_cast<std::size_t>(page * rowsPerPage + block * rowsPerBlock);
      if (first >= rows_.size()) break;
      const double left = block * (blockWidth + blockGap);
      const auto cellsAt = [&](double top, const QStringList& cells) {
        double x = left;
        for (qsizetype c = 0; c < cells.size(); ++c) {
          const double w = widths[static_cast<std::size_t>(c)];
          painter.drawText(QRectF(x, top, w, line), Qt::AlignRight | Qt::AlignVCenter, cells[c]);
          x += w;
        }
      };
      painter.setFont(boldFont);
      cellsAt(tableTop, titles);
      painter.drawLine(QPointF(left, tableTop + line), QPointF(left + blockWidth, tableTop + line));
      painter.setFont(bodyFont);
      const std::size_t last =
          std::min(rows_.size(), first + static_cast<std::size_t>(rowsPerBlock));
      for (std::size_t r = first; r < last; ++r) {
        cellsAt(tableTop + line * static_cast<double>(r - first + 1) + line * 0.1, rows_[r]);
      }
    }
    painter.drawText(QRectF(0, area.height() - line, area.width(), line),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("第 %1 页，共 %2 页").arg(page + 1).arg(pages));
  }
  return painter.end();
}

}  // namespace weft
