// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/density_sheet.h"

#include <QCoreApplication>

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

DensitySheet::DensitySheet(GearPlanner::Options options)
    : DensitySheet(std::move(options), Context{}) {}

DensitySheet::DensitySheet(GearPlanner::Options options, Context context)
    : options_(std::move(options)), context_(std::move(context)) {
  const bool relaxed = Relaxes(options_);
  const GearPlanner planner(options_);
  const ChartRows chart = planner.StreamChart(ChartOrder::Density);
  // Equivalent settings share one density, so by density each group's members come one
  // after another: one row for the group, its step the one to the next group.
  struct Group {
    PlannedDensity density;
    std::vector<GearSetting> members;
  };
  std::vector<Group> groups;
  const auto sameGroup = [](const GearSetting& x, const GearSetting& y) {
    return x.mode == y.mode &&
           static_cast<long long>(x.a) * y.b == static_cast<long long>(y.a) * x.b;
  };
  chart.ForEach([&](const ChartRow& row) {
    const GearSetting& s = row.density.setting;
    if (!groups.empty() && sameGroup(groups.back().members.front(), s)) {
      groups.back().members.push_back(s);
    } else {
      groups.push_back({row.density, {s}});
    }
  });
  rows_.reserve(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const PlannedDensity& d = groups[i].density;
    QStringList cells = {QString::number(static_cast<int>(d.setting.mode)),
                         QString::number(d.setting.a), QString::number(d.setting.b),
                         FixedText(d.perCentimetre, 1), FixedText(d.perInch, 1)};
    if (relaxed) {
      cells << FixedText(d.relaxedPerCentimetre, 1) << FixedText(d.relaxedPerInch, 1);
    }
    if (i + 1 < groups.size()) {
      const double next = groups[i + 1].density.perCentimetre;
      cells << FixedText((next - d.perCentimetre) / d.perCentimetre * 100.0, 2);
    } else {
      cells << QString();
    }
    grouped_ |= groups[i].members.size() > 1;
    settingsListed_ += groups[i].members.size();
    if (context_.current && std::find(groups[i].members.begin(), groups[i].members.end(),
                                      *context_.current) != groups[i].members.end()) {
      currentRow_ = i;
    }
    rows_.push_back(cells);
  }
  // The members of a group go into a note beneath the table: a column of them would be
  // too wide for two blocks of rows on a page.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    QString mark;
    if (groups[i].members.size() > 1) {
      notes_ << QCoreApplication::translate("DensitySheet", "(%1) %2：%3")
                    .arg(notes_.size() + 1)
                    .arg(ModeText(groups[i].members.front().mode),
                         EquivalentsText(groups[i].members, 3));
      mark = QStringLiteral("(%1)").arg(notes_.size());
    }
    if (grouped_) rows_[i] << mark;
  }
}

std::size_t DensitySheet::SettingCount(const GearPlanner::Options& options) {
  // By gears the chart holds nothing until it is visited.
  return GearPlanner(options).StreamChart(ChartOrder::Gears).size();
}

QStringList DensitySheet::HeadLines() const {
  const auto gears = [](const std::vector<int>& teeth) {
    return QCoreApplication::translate("DensitySheet", "%1（共 %2 个）")
        .arg(GearSetText(teeth))
        .arg(teeth.size());
  };
  std::vector<int> a = options_.gearsA, b = options_.gearsB;
  for (std::vector<int>* teeth : {&a, &b}) {
    std::sort(teeth->begin(), teeth->end());
    teeth->erase(std::unique(teeth->begin(), teeth->end()), teeth->end());
  }
  QStringList lines;
  if (!context_.loom.isEmpty() || !context_.date.isEmpty()) {
    lines << QCoreApplication::translate("DensitySheet", "织机：%1，日期：%2")
                 .arg(context_.loom, context_.date);
  }
  if (context_.target) {
    QString aim = QCoreApplication::translate("DensitySheet", "目标：%1 %2")
                      .arg(ExactText(*context_.target), UnitText(context_.unit));
    if (context_.tolerancePercent) {
      aim += QCoreApplication::translate("DensitySheet", "，公差 ±%1 %")
                 .arg(ExactText(*context_.tolerancePercent));
    }
    lines << aim;
  }
  if (context_.current) {
    lines << QCoreApplication::translate("DensitySheet", "现装：%1%2")
                 .arg(SettingText(*context_.current),
                      currentRow_
                          ? QCoreApplication::translate("DensitySheet", "（表中标有 ◀）")
                          : QCoreApplication::translate("DensitySheet", "（不在此齿轮组中）"));
  }
  return lines +
         QStringList{
             QCoreApplication::translate("DensitySheet", "A齿轮：") + gears(a) +
                 QCoreApplication::translate("DensitySheet", "；B齿轮：") + gears(b),
             QCoreApplication::translate("DensitySheet", "惰轮方式：") + ModesText(options_.modes) +
                 QCoreApplication::translate("DensitySheet", "；松弛率：%1 %；修正系数：%2")
                     .arg(ExactText(options_.allowancePercent), ExactText(options_.correction)),
             grouped_
                 ? QCoreApplication::translate(
                       "DensitySheet",
                       "共 %1 个设置；纬密相同的等效设置合为一行，共 %2 行，其成员见表下注。")
                       .arg(settingsListed_)
                       .arg(rows_.size())
                 : QCoreApplication::translate("DensitySheet", "共 %1 个设置。").arg(rows_.size()),
             grouped_ ? QCoreApplication::translate("DensitySheet",
                                                    "按纬密从低到高排列；级差为到下一行的百分比。")
                      : QCoreApplication::translate(
                            "DensitySheet", "按纬密从低到高排列；级差为到下一个更密设置的百分比。"),
         };
}

QStringList DensitySheet::ColumnTitles() const {
  QStringList titles = {QCoreApplication::translate("DensitySheet", "方式"), QStringLiteral("A"),
                        QStringLiteral("B"), UnitText(DensityUnit::PerCentimetre),
                        UnitText(DensityUnit::PerInch)};
  if (Relaxes(options_)) {
    titles << QCoreApplication::translate("DensitySheet", "松弛后") +
                  UnitText(DensityUnit::PerCentimetre)
           << QCoreApplication::translate("DensitySheet", "松弛后") +
                  UnitText(DensityUnit::PerInch);
  }
  titles << QCoreApplication::translate("DensitySheet", "级差 %");
  if (grouped_) titles << QCoreApplication::translate("DensitySheet", "等效");
  return titles;
}

bool DensitySheet::Print(QPagedPaintDevice& printer) const {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) return false;

  const QRectF area(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size());
  // A PDF maps each glyph back to one character, the lowest that uses it. Noto CJK draws
  // 齿 and the radical ⻮ with one glyph, so its text would read back as radicals;
  // WenQuanYi Micro Hei has no radicals and reads back as written.
  QFont bodyFont;
  bodyFont.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
  // Digits read at arm's length by the loom: 10 pt.
  bodyFont.setPointSizeF(10);
  QFont titleFont = bodyFont;
  titleFont.setPointSizeF(14);
  titleFont.setBold(true);
  QFont boldFont = bodyFont;
  boldFont.setBold(true);
  const QFontMetricsF title(titleFont, &printer), body(bodyFont, &printer),
      bold(boldFont, &printer);
  // Rows of digits need less than the font's full height, which makes room for CJK.
  const double line = body.height() * 0.92;
  const double padding = body.horizontalAdvance(QStringLiteral("0")) * 0.9;

  // Titles on up to three lines (松弛后 / 纬/ / 厘米), so that a column is no wider than
  // its numbers need and two blocks of rows fit side by side.
  std::vector<QStringList> titleLines;
  for (const QString& t : ColumnTitles()) {
    QStringList lines;
    const qsizetype unit = t.indexOf(QStringLiteral("纬/"));
    if (unit > 0) lines << t.left(unit);
    if (unit >= 0) {
      lines << QStringLiteral("纬/") << t.mid(unit + 2);
    } else if (t.endsWith(QStringLiteral(" %"))) {
      lines << t.chopped(2) << QStringLiteral("%");
    } else {
      // English titles break at their spaces and before a unit's slash: relaxed / picks / /cm.
      for (const QString& word : t.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype slash = word.indexOf(u'/');
        if (slash > 0 && slash + 1 < word.size()) {
          lines << word.left(slash) << word.mid(slash);
        } else {
          lines << word;
        }
      }
    }
    titleLines.push_back(lines);
  }
  // Each column as wide as its widest text; as many blocks of columns side by side as fit.
  std::vector<double> widths;
  for (const QStringList& lines : titleLines) {
    double w = 0;
    for (const QString& l : lines) w = std::max(w, bold.horizontalAdvance(l));
    widths.push_back(w);
  }
  for (const QStringList& row : rows_) {
    for (qsizetype c = 0; c < row.size(); ++c) {
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], bold.horizontalAdvance(row[c]));
    }
  }
  double blockWidth = 0;
  for (double& w : widths) blockWidth += (w += padding);
  const QString currentMark = QCoreApplication::translate("DensitySheet", "◀");
  const double blockGap = std::max(padding * 3, bold.horizontalAdvance(currentMark) + padding * 2);
  const int blocks =
      std::max(1, static_cast<int>((area.width() + blockGap) / (blockWidth + blockGap)));

  const QStringList head = HeadLines();
  const double tableTop = title.height() * 1.2 + head.size() * line + line * 0.5;
  const double rowsTop = tableTop + 3 * line + line * 0.2;
  const double bottom = area.height() - line * 1.2;  // above the page number
  const int rowsPerBlock = std::max(1, static_cast<int>((bottom - rowsTop) / line));
  const int rowsPerPage = rowsPerBlock * blocks;
  const int tablePages =
      std::max(1, static_cast<int>((rows_.size() + rowsPerPage - 1) / rowsPerPage));
  // The notes follow the last rows, full width, onto pages of their own if need be.
  // The notes follow the rows of the last block when they fit its width, else the rows
  // of every block at full width; onto pages of their own if need be.
  const std::size_t onLastPage =
      rows_.size() - static_cast<std::size_t>((tablePages - 1) * rowsPerPage);
  const std::size_t lastBlocks = (onLastPage + static_cast<std::size_t>(rowsPerBlock) - 1) /
                                 static_cast<std::size_t>(rowsPerBlock);
  double widestNote = 0;
  for (const QString& n : notes_) widestNote = std::max(widestNote, body.horizontalAdvance(n));
  const bool notesInBlock = widestNote <= blockWidth + blockGap;
  // Notes at full width go beneath every block: the last page's rows then spread evenly.
  const std::size_t lastPerBlock =
      notesInBlock
          ? static_cast<std::size_t>(rowsPerBlock)
          : (onLastPage + static_cast<std::size_t>(blocks) - 1) / static_cast<std::size_t>(blocks);
  const std::size_t rowsAbove =
      notesInBlock ? onLastPage - (lastBlocks - 1) * static_cast<std::size_t>(rowsPerBlock)
                   : lastPerBlock;
  const double notesLeft =
      notesInBlock ? static_cast<double>(lastBlocks - 1) * (blockWidth + blockGap) : 0;
  const double notesTop = rowsTop + line * (static_cast<double>(rowsAbove) + 0.4);
  const int notesOnLast = std::max(0, static_cast<int>((bottom - notesTop) / line));
  const int notesPerPage = std::max(1, static_cast<int>((bottom - tableTop) / line));
  const int restNotes = std::max(0, static_cast<int>(notes_.size()) - notesOnLast);
  const int pages = tablePages + (restNotes + notesPerPage - 1) / notesPerPage;

  qsizetype note = 0;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, 0, area.width(), title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     PlannerTitle() + QCoreApplication::translate("DensitySheet", " 纬密表"));
    painter.setFont(bodyFont);
    double y = title.height() * 1.2;
    for (const QString& text : head) {
      painter.drawText(QRectF(0, y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
      y += line;
    }
    for (int block = 0; page < tablePages && block < blocks; ++block) {
      const std::size_t perBlock =
          page == tablePages - 1 ? lastPerBlock : static_cast<std::size_t>(rowsPerBlock);
      const std::size_t first = static_cast<std::size_t>(page * rowsPerPage) + block * perBlock;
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
      double x = left;
      for (std::size_t c = 0; c < titleLines.size(); ++c) {
        const QStringList& lines = titleLines[c];
        for (qsizetype l = 0; l < lines.size(); ++l) {
          // One-line titles sit on the lower line, beside the units.
          const double top = tableTop + line * static_cast<double>(l + 3 - lines.size());
          painter.drawText(QRectF(x, top, widths[c], line), Qt::AlignRight | Qt::AlignVCenter,
                           lines[l]);
        }
        x += widths[c];
      }
      painter.drawLine(QPointF(left, tableTop + 3 * line + line * 0.1),
                       QPointF(left + blockWidth, tableTop + 3 * line + line * 0.1));
      const std::size_t last = std::min(rows_.size(), first + perBlock);
      for (std::size_t r = first; r < last; ++r) {
        const double top = rowsTop + line * static_cast<double>(r - first);
        const bool current = currentRow_ == r;
        painter.setFont(current ? boldFont : bodyFont);
        cellsAt(top, rows_[r]);
        if (current) {
          painter.drawText(QRectF(left + blockWidth + padding * 0.5, top, blockGap, line),
                           Qt::AlignLeft | Qt::AlignVCenter, currentMark);
        }
      }
      painter.setFont(bodyFont);
    }
    if (page >= tablePages - 1) {
      const bool here = page == tablePages - 1;
      double noteY = here ? notesTop : tableTop;
      const double x = here ? notesLeft : 0;
      for (; note < notes_.size() && noteY + line <= bottom; ++note, noteY += line) {
        painter.drawText(QRectF(x, noteY, area.width() - x, line), Qt::AlignLeft | Qt::AlignVCenter,
                         notes_[note]);
      }
    }
    painter.drawText(
        QRectF(0, area.height() - line, area.width(), line), Qt::AlignRight | Qt::AlignVCenter,
        QCoreApplication::translate("DensitySheet", "第 %1 页，共 %2 页").arg(page + 1).arg(pages));
  }
  return painter.end();
}

}  // namespace weft
