// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/find_command.h"

#include <cmath>

#include "cli/option_rules.h"
#include "planner/number_text.h"
#include "report/translation.h"

namespace weft {

namespace {

// "mode 1, A 41, B 29: 9.0 picks/cm, error +0.04 (+0.49 %)"
std::string Outcome(const FindResult& r, DensityUnit unit, int decimals) {
  return Format(Tr("%s: %s %s, error %s (%s %%)"), Describe(r.density.setting).c_str(),
                FormatFixed(r.density.Relaxed(unit), decimals).c_str(), UnitLabel(unit),
                FormatSigned(r.error, 2).c_str(), FormatSigned(r.errorPercent, 2).c_str());
}

std::string ExtraGearLine(const ExtraGear& extra, DensityUnit unit, int decimals) {
  return Format(Tr("Adding a %d-tooth gear gives %s."), extra.teeth,
                Outcome(extra.best, unit, decimals).c_str());
}

Cell ExtraGearCell(const ExtraGear& extra) {
  const FindResult& r = extra.best;
  const GearSetting& s = r.density.setting;
  return Cell::Object({{"teeth", Cell::Whole(extra.teeth)},
                       {"mode", Cell::Whole(static_cast<int>(s.mode))},
                       {"a", Cell::Whole(s.a)},
                       {"b", Cell::Whole(s.b)},
                       {"error", Cell::Exact(r.error)},
                       {"error_percent", Cell::Exact(r.errorPercent)}});
}

}  // namespace

FindCommand::FindCommand(CLI::App& parent)
    : Subcommand(parent, "find", Tr("Settings closest to a wanted density")) {
  Options& o = options_;
  app_->add_option<double, NumberText>("TARGET", o.target, Tr("Wanted density in picks per unit"))
      ->required()
      ->transform(Picks());
  AddUnitOption(app_, o.unit, Tr("Unit of TARGET: cm or inch"));
  AddModesOption(app_, o.modes);
  app_->add_option("--top", o.top, Tr("How many settings to show"))
      ->type_name("N")
      ->default_str("10")
      ->transform(WholeNumber(1, 1000000));
  app_->add_option<std::optional<double>, NumberText>(
          "--tolerance", o.tolerancePercent,
          // xgettext:no-c-format
          Tr("Only settings within PCT % of the target; none within it: status 1"))
      ->type_name("PCT")
      ->transform(TolerancePercent());
  app_->add_option("--side", o.side, Tr("any, above (never below the target) or below"))
      ->type_name("SIDE")
      ->default_str("any")
      ->transform(Choice<TargetSide>(
          {{"any", TargetSide::Any}, {"above", TargetSide::Above}, {"below", TargetSide::Below}},
          Tr("must be any, above or below, not %s")));
  app_->add_option<std::optional<GearSetting>, SettingValue>(
          "--from", o.from, Tr("Current setup MODE:A:B: fewest changes first, then closeness"))
      ->type_name("MODE:A:B")
      ->transform(SettingText());
  app_->add_option("--extra-gear", o.extraGearTeeth,
                   Format(Tr("Also find the one gear of %d to MAX teeth that would close the gap "
                             "best"),
                          GearPlanner::kSmallestExtraGear))
      ->type_name("MAX")
      ->transform(WholeNumber(GearPlanner::kSmallestExtraGear, GearList::kMostTeeth));
  AddGearSetOptions(app_, o.gears);
  AddLoomOptions(app_, o.loom, true);
  AddOutputOptions(app_, o.output);
}

int FindCommand::Run(std::ostream& out, std::ostream& err) const {
  const Options& o = options_;
  FindQuery query;
  query.target = o.target;
  query.unit = o.unit;
  query.top = o.top;
  query.tolerancePercent = o.tolerancePercent;
  query.side = o.side;
  query.from = o.from;
  const bool relaxed = o.loom.allowancePercent > 0;
  const int decimals = o.output.decimals;
  const GearPlanner planner =
      MakePlanner(o.loom, Modes(o.modes), o.gears.GearsA(), o.gears.GearsB());
  const Ranking results = planner.Rank(query);
  std::optional<ExtraGear> extra;
  if (o.extraGearTeeth) extra = planner.BestExtraGear(query, *o.extraGearTeeth);

  // The closest setting on the side asked for, else on either side, whatever the tolerance
  // and the changes from the current setup; a gear list is never empty, so there is one.
  const auto closest = [&planner, query] {
    FindQuery nearest = query;
    nearest.tolerancePercent.reset();
    nearest.from.reset();
    nearest.top = 1;
    std::vector<FindResult> found = planner.Find(nearest);
    if (found.empty()) {
      nearest.side = TargetSide::Any;
      found = planner.Find(nearest);
    }
    return found.front();
  };

  if (results.empty()) {
    const char* pattern = relaxed
                              ? Tr("no setting meets the relaxed density wanted; the closest is %s")
                              : Tr("no setting meets the density wanted; the closest is %s");
    err << "weftplan: " << Format(pattern, Outcome(closest(), o.unit, decimals).c_str()) << '\n';
    if (o.extraGearTeeth) {
      err << "weftplan: "
          << (extra ? Format(Tr("adding a %d-tooth gear gives %s"), extra->teeth,
                             Outcome(extra->best, o.unit, decimals).c_str())
                    : Format(Tr("no single gear of %d to %d teeth meets it either"),
                             GearPlanner::kSmallestExtraGear, *o.extraGearTeeth))
          << '\n';
    }
    return 1;
  }
  if (!o.tolerancePercent) {
    // Without a current setup the ranking is closest()'s search keeping more: its first is it.
    const double off = std::abs((o.from ? closest() : results[0]).errorPercent);
    if (off > kFarOffPercent) {
      err << "weftplan: "
          << Format(
                 Tr("the closest setting is %s %% off the target: this gear set cannot reach it"),
                 FormatFixed(off, 2).c_str())
          << '\n';
    }
  }

  Report report("results", FindColumns(o.unit, relaxed, o.from.has_value()));
  // Each result is built from its compact record as it is written.
  report.SetRows([&](const Report::RowSink& emit) {
    RowCells row;
    for (std::size_t i = 0; i < results.size(); ++i) {
      row.Clear();
      AddFindCells(row, i + 1, results[i], decimals, relaxed, o.from.has_value());
      emit(row.cells());
    }
  });
  report.AddField("target", Cell::Exact(query.target));
  report.AddField("unit", Cell::Text(o.unit == DensityUnit::PerInch ? "inch" : "cm"));
  if (o.extraGearTeeth) {
    report.AddNote(extra ? ExtraGearLine(*extra, o.unit, decimals)
                         : Format(Tr("No single gear of %d to %d teeth comes closer than the best "
                                     "setting above."),
                                  GearPlanner::kSmallestExtraGear, *o.extraGearTeeth));
    report.AddField("extra_gear", extra ? ExtraGearCell(*extra) : Cell::None());
  }

  report.Write(out, o.output.format);
  return 0;
}

}  // namespace weft
