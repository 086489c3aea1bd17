// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/weft_plan_command.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "cli/report.h"
#include "planner/gear_list.h"
#include "planner/gear_planner.h"
#include "planner/number_text.h"

namespace weft {

namespace {

constexpr const char* kVersion = "weftplan 2013.12.1";

// Bad input: the message names the option and the value.
struct InputError {
  std::string message;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double PositiveNumber(const std::string& option, const std::string& text) {
  const auto value = ParseNumber(text);
  if (!value || *value <= 0) {
    throw InputError{option + " must be a positive number, not " + Quoted(text)};
  }
  return *value;
}

int WholeNumber(const std::string& option, const std::string& text, int low, int high) {
  const auto value = ParseNumber(text);
  if (!value || *value != std::floor(*value) || *value < low || *value > high) {
    throw InputError{option + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not " + Quoted(text)};
  }
  return static_cast<int>(*value);
}

int ToothCount(const std::string& option, const std::string& text) {
  return WholeNumber(option, text, GearList::kFewestTeeth, GearList::kMostTeeth);
}

IdlerMode Mode(const std::string& option, const std::string& text) {
  if (text == "1") return IdlerMode::Mode1;
  if (text == "2") return IdlerMode::Mode2;
  throw InputError{option + " must be 1 or 2, not " + Quoted(text)};
}

std::vector<IdlerMode> Modes(const std::string& text) {
  if (text == "all") return {IdlerMode::Mode1, IdlerMode::Mode2};
  if (text == "1" || text == "2") return {Mode("--mode", text)};
  throw InputError{"--mode must be 1, 2 or all, not " + Quoted(text)};
}

DensityUnit Unit(const std::string& text) {
  if (text == "cm") return DensityUnit::PerCentimetre;
  if (text == "inch") return DensityUnit::PerInch;
  throw InputError{"--unit must be cm or inch, not " + Quoted(text)};
}

std::string UnitName(DensityUnit unit) {
  return unit == DensityUnit::PerInch ? "picks/inch" : "picks/cm";
}

// Options shared by the subcommands.
struct Common {
  std::optional<std::string> gears, gearsA, gearsB;
  std::string allowance = "0";
  std::string correction = "1";
  std::string format = "table";
  std::optional<std::string> decimals;
  int defaultDecimals = 1;

  OutputFormat Format() const {
    if (format == "table") return OutputFormat::Table;
    if (format == "csv") return OutputFormat::Csv;
    if (format == "json") return OutputFormat::Json;
    throw InputError{"--format must be table, csv or json, not " + Quoted(format)};
  }

  int Decimals() const {
    return decimals ? WholeNumber("--decimals", *decimals, 0, 10) : defaultDecimals;
  }

  double AllowancePercent() const {
    const auto value = ParseNumber(allowance);
    if (!value || *value < 0 || *value >= 100) {
      throw InputError{"--allowance must be at least 0 and below 100 (%), not " +
                       Quoted(allowance)};
    }
    return *value;
  }

  double Correction() const { return PositiveNumber("--correction", correction); }

  // A gear's own list, else the list for both, else the stock gears.
  std::vector<int> Gears(const std::string& option, const std::optional<std::string>& own) const {
    const std::optional<std::string>& text = own ? own : gears;
    if (!text) return GearList::Stock().teeth;
    const GearList list = GearList::Parse(*text);
    if (!list.Valid())
      throw InputError{(own ? option : std::string("--gears")) + ": " + list.error};
    return list.teeth;
  }
};

void AddOutputOptions(CLI::App* command, Common& common) {
  command->add_option("--format", common.format, "Output: table, csv or json")
      ->type_name("FORMAT")
      ->capture_default_str();
  command->add_option("--decimals", common.decimals, "Decimals of the densities shown")
      ->type_name("N")
      ->default_str(command->get_name() == "calibrate" ? "3" : "1");
}

void AddDensityOptions(CLI::App* command, Common& common, bool correction) {
  command
      ->add_option("--allowance", common.allowance,
                   "Relaxation shrinkage of the woven tape in %: the relaxed density is the "
                   "on-loom density / (1 - PCT/100)")
      ->type_name("PCT")
      ->capture_default_str();
  if (correction) {
    command
        ->add_option("--correction", common.correction,
                     "Factor applied to every density (from calibrate)")
        ->type_name("F")
        ->capture_default_str();
  }
  AddOutputOptions(command, common);
}

void AddGearOptions(CLI::App* command, Common& common) {
  command
      ->add_option("--gears", common.gears,
                   "Tooth counts for both gears: 24,26,29 or 20-60 (default: the eight stock "
                   "gears)")
      ->type_name("LIST");
  command->add_option("--gears-a", common.gearsA, "Tooth counts for gear A alone")
      ->type_name("LIST");
  command->add_option("--gears-b", common.gearsB, "Tooth counts for gear B alone")
      ->type_name("LIST");
}

GearPlanner MakePlanner(const Common& common, std::vector<IdlerMode> modes, std::vector<int> gearsA,
                        std::vector<int> gearsB) {
  GearPlanner::Options options;
  options.gearsA = std::move(gearsA);
  options.gearsB = std::move(gearsB);
  options.modes = std::move(modes);
  options.allowancePercent = common.AllowancePercent();
  options.correction = common.Correction();
  return GearPlanner(std::move(options));
}

// mode, a, b, per_cm, per_inch and, with an allowance, the relaxed pair.
std::vector<Column> SettingColumns(bool relaxed) {
  std::vector<Column> columns = {
      {"mode", "mode"}, {"a", "A"}, {"b", "B"}, {"per_cm", "picks/cm"}, {"per_inch", "picks/inch"}};
  if (relaxed) {
    columns.push_back({"relaxed_per_cm", "relaxed/cm"});
    columns.push_back({"relaxed_per_inch", "relaxed/inch"});
  }
  return columns;
}

std::vector<Cell> SettingCells(const PlannedDensity& d, bool relaxed, int decimals) {
  std::vector<Cell> cells = {Cell::Whole(static_cast<int>(d.setting.mode)),
                             Cell::Whole(d.setting.a), Cell::Whole(d.setting.b),
                             Cell::Number(d.perCentimetre, decimals),
                             Cell::Number(d.perInch, decimals)};
  if (relaxed) {
    cells.push_back(Cell::Number(d.relaxedPerCentimetre, decimals));
    cells.push_back(Cell::Number(d.relaxedPerInch, decimals));
  }
  return cells;
}

std::string Describe(const GearSetting& s) {
  return "mode " + std::to_string(static_cast<int>(s.mode)) + ", A " + std::to_string(s.a) +
         ", B " + std::to_string(s.b);
}

GearSetting ParseFrom(const std::string& text) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
    throw InputError{"--from must be MODE:A:B, such as 1:24:44, not " + Quoted(text)};
  }
  return {Mode("--from", text.substr(0, first)),
          ToothCount("--from", text.substr(first + 1, second - first - 1)),
          ToothCount("--from", text.substr(second + 1))};
}

// Everything the command line said, as typed; checked when a report is made.
struct Arguments {
  Common common;
  std::string mode, teethA, teethB, sort = "gears", target, unit = "cm", top = "10", tolerance,
                                    side = "any", from, extraGear, counted;
};

void AddOneSettingOptions(CLI::App* command, Arguments& args) {
  command->add_option("--mode", args.mode, "Idler mode: 1 or 2")->type_name("MODE")->required();
  command->add_option("-a", args.teethA, "Teeth of gear A")->type_name("TEETH")->required();
  command->add_option("-b", args.teethB, "Teeth of gear B")->type_name("TEETH")->required();
}

void AddModesOption(CLI::App* command, Arguments& args) {
  command->add_option("--mode", args.mode, "Idler mode: 1, 2 or all")
      ->type_name("MODE")
      ->default_str("all");
}

GearSetting OneSetting(const Arguments& args) {
  return {Mode("--mode", args.mode), ToothCount("-a", args.teethA), ToothCount("-b", args.teethB)};
}

GearPlanner GearSetPlanner(const Arguments& args) {
  const Common& c = args.common;
  return MakePlanner(c, Modes(args.mode.empty() ? "all" : args.mode),
                     c.Gears("--gears-a", c.gearsA), c.Gears("--gears-b", c.gearsB));
}

Report DensityReport(const Arguments& args) {
  const bool relaxed = args.common.AllowancePercent() > 0;
  const GearSetting setting = OneSetting(args);
  const GearPlanner planner = MakePlanner(args.common, {setting.mode}, {setting.a}, {setting.b});
  Report report("settings", SettingColumns(relaxed));
  report.AddRow(SettingCells(planner.Evaluate(setting), relaxed, args.common.Decimals()));
  return report;
}

Report ChartReport(const Arguments& args) {
  if (args.sort != "gears" && args.sort != "density") {
    throw InputError{"--sort must be gears or density, not " + Quoted(args.sort)};
  }
  const ChartOrder order = args.sort == "density" ? ChartOrder::Density : ChartOrder::Gears;
  const bool relaxed = args.common.AllowancePercent() > 0;
  const int decimals = args.common.Decimals();
  std::vector<Column> columns = SettingColumns(relaxed);
  if (order == ChartOrder::Density) columns.push_back({"step_percent", "step %"});
  Report report("settings", std::move(columns));
  for (const ChartRow& row : GearSetPlanner(args).Chart(order)) {
    std::vector<Cell> cells = SettingCells(row.density, relaxed, decimals);
    if (order == ChartOrder::Density) {
      cells.push_back(row.stepPercent ? Cell::Number(*row.stepPercent, 2) : Cell::None());
    }
    report.AddRow(std::move(cells));
  }
  return report;
}

FindQuery Query(const Arguments& args) {
  FindQuery query;
  query.target = ParseNumber(args.target).value_or(0);
  if (!(query.target > 0)) {
    throw InputError{"the target must be a positive number of picks, not " + Quoted(args.target)};
  }
  query.unit = Unit(args.unit);
  query.top = static_cast<std::size_t>(WholeNumber("--top", args.top, 1, 1000000));
  if (!args.tolerance.empty()) {
    const auto pct = ParseNumber(args.tolerance);
    if (!pct || *pct < 0) {
      throw InputError{"--tolerance must be a number of % from 0 up, not " +
                       Quoted(args.tolerance)};
    }
    query.tolerancePercent = *pct;
  }
  if (args.side == "above") {
    query.side = TargetSide::Above;
  } else if (args.side == "below") {
    query.side = TargetSide::Below;
  } else if (args.side != "any") {
    throw InputError{"--side must be any, above or below, not " + Quoted(args.side)};
  }
  if (!args.from.empty()) query.from = ParseFrom(args.from);
  return query;
}

void AddExtraGear(Report& report, const GearPlanner& planner, const FindQuery& query, int maxTeeth,
                  int decimals) {
  const std::optional<ExtraGear> extra = planner.BestExtraGear(query, maxTeeth);
  if (!extra) {
    report.AddNote("No single gear of 10 to " + std::to_string(maxTeeth) +
                   " teeth comes closer than the best setting above.");
    report.AddField("extra_gear", Cell::None());
    return;
  }
  const FindResult& r = extra->best;
  const GearSetting& s = r.density.setting;
  report.AddNote("Adding a " + std::to_string(extra->teeth) + "-tooth gear gives " + Describe(s) +
                 ": " + FormatFixed(r.density.Relaxed(query.unit), decimals) + " " +
                 UnitName(query.unit) + ", error " + FormatSigned(r.error, 2) + " (" +
                 FormatSigned(r.errorPercent, 2) + " %).");
  report.AddField("extra_gear", Cell::Object({{"teeth", Cell::Whole(extra->teeth)},
                                              {"mode", Cell::Whole(static_cast<int>(s.mode))},
                                              {"a", Cell::Whole(s.a)},
                                              {"b", Cell::Whole(s.b)},
                                              {"error", Cell::Exact(r.error)},
                                              {"error_percent", Cell::Exact(r.errorPercent)}}));
}

Report FindReport(const Arguments& args) {
  const FindQuery query = Query(args);
  const int extraMax = args.extraGear.empty()
                           ? 0
                           : WholeNumber("--extra-gear", args.extraGear, 10, GearList::kMostTeeth);
  const bool relaxed = args.common.AllowancePercent() > 0;
  const int decimals = args.common.Decimals();
  const GearPlanner planner = GearSetPlanner(args);
  const std::vector<FindResult> results = planner.Find(query);

  std::vector<Column> columns = {{"rank", "rank"}};
  for (Column& column : SettingColumns(false)) columns.push_back(std::move(column));
  const std::string unitLabel = query.unit == DensityUnit::PerInch ? "inch" : "cm";
  // The table signs its differences for the eye; CSV keeps plain numbers.
  columns.push_back({"error", "error/" + unitLabel, true});
  columns.push_back({"error_percent", "error %", true});
  if (relaxed) {
    columns.push_back({"relaxed_per_cm", "relaxed/cm"});
    columns.push_back({"relaxed_per_inch", "relaxed/inch"});
  }
  if (query.from) columns.push_back({"changes", "changes"});
  Report report("results", std::move(columns));
  for (std::size_t i = 0; i < results.size(); ++i) {
    const FindResult& r = results[i];
    std::vector<Cell> cells = {Cell::Whole(static_cast<long long>(i + 1))};
    for (Cell& cell : SettingCells(r.density, false, decimals)) cells.push_back(std::move(cell));
    cells.push_back(Cell::Number(r.error, 2));
    cells.push_back(Cell::Number(r.errorPercent, 2));
    if (relaxed) {
      cells.push_back(Cell::Number(r.density.relaxedPerCentimetre, decimals));
      cells.push_back(Cell::Number(r.density.relaxedPerInch, decimals));
    }
    if (query.from) cells.push_back(Cell::Whole(r.changes));
    report.AddRow(std::move(cells));
  }

  report.AddField("target", Cell::Exact(query.target));
  report.AddField("unit", Cell::Text(unitLabel));
  if (results.empty()) {
    report.AddNote(std::string("No setting meets the ") +
                   (relaxed ? "relaxed density" : "density") + " wanted.");
  }
  if (extraMax > 0) AddExtraGear(report, planner, query, extraMax, decimals);
  return report;
}

Report CalibrationReport(const Arguments& args) {
  const GearSetting setting = OneSetting(args);
  const DensityUnit unit = Unit(args.unit);
  const double counted = PositiveNumber("--counted", args.counted);
  const GearPlanner planner = MakePlanner(args.common, {setting.mode}, {setting.a}, {setting.b});
  const double computed = planner.Evaluate(setting).Relaxed(unit);
  const double factor = GearPlanner::CalibrationFactor(counted, computed);

  Report report("calibration", {{"mode", "mode"},
                                {"a", "A"},
                                {"b", "B"},
                                {"unit", "unit"},
                                {"computed", "computed"},
                                {"counted", "counted"},
                                {"correction", "correction"}});
  report.AddRow({Cell::Whole(static_cast<int>(setting.mode)), Cell::Whole(setting.a),
                 Cell::Whole(setting.b), Cell::Text(UnitName(unit)),
                 Cell::Number(computed, args.common.Decimals()), Cell::Exact(counted),
                 Cell::Exact(factor)});
  report.AddNote("Pass --correction " + FormatExact(factor) +
                 " to density, chart and find for this loom.");
  return report;
}

}  // namespace

int WeftPlanCommand::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Plans the change gears of a webbing loom for a weft density.", "weftplan"};
  app.set_version_flag("--version", kVersion);
  app.require_subcommand(1);

  Arguments args;
  Common& common = args.common;

  CLI::App* density = app.add_subcommand("density", "Densities of one gear setting");
  AddOneSettingOptions(density, args);
  AddDensityOptions(density, common, true);

  CLI::App* chart = app.add_subcommand("chart", "Every setting of a gear set");
  AddModesOption(chart, args);
  chart->add_option("--sort", args.sort, "Order: gears, or density with the step to the next")
      ->type_name("ORDER")
      ->capture_default_str();
  AddGearOptions(chart, common);
  AddDensityOptions(chart, common, true);

  CLI::App* find = app.add_subcommand("find", "Settings closest to a wanted density");
  find->add_option("TARGET", args.target, "Wanted density in picks per unit")
      ->type_name("TARGET")
      ->required();
  find->add_option("--unit", args.unit, "Unit of TARGET: cm or inch")
      ->type_name("UNIT")
      ->capture_default_str();
  AddModesOption(find, args);
  find->add_option("--top", args.top, "How many settings to show")
      ->type_name("N")
      ->capture_default_str();
  find->add_option("--tolerance", args.tolerance, "Only settings within PCT % of the target")
      ->type_name("PCT");
  find->add_option("--side", args.side, "any, above (never below the target) or below")
      ->type_name("SIDE")
      ->capture_default_str();
  find->add_option("--from", args.from,
                   "Current setup MODE:A:B: fewest changes first, then closeness")
      ->type_name("MODE:A:B");
  find->add_option("--extra-gear", args.extraGear,
                   "Also find the one gear of 10 to MAX teeth that would close the gap best")
      ->type_name("MAX");
  AddGearOptions(find, common);
  AddDensityOptions(find, common, true);

  CLI::App* calibrate =
      app.add_subcommand("calibrate", "Correction factor from a density counted on the tape");
  AddOneSettingOptions(calibrate, args);
  calibrate->add_option("--counted", args.counted, "Density counted with a pick glass")
      ->type_name("VALUE")
      ->required();
  calibrate->add_option("--unit", args.unit, "Unit of the count: cm or inch")
      ->type_name("UNIT")
      ->capture_default_str();
  AddDensityOptions(calibrate, common, false);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help, --version
    std::string message = e.what();
    std::replace(message.begin(), message.end(), '\n', ' ');
    err << "weftplan: " << message << '\n';
    return 2;
  }

  // A calibration compares finer than the window shows.
  common.defaultDecimals = calibrate->parsed() ? 3 : 1;
  // The whole report is made before anything is written, so bad input writes nothing.
  std::ostringstream text;
  try {
    const OutputFormat format = common.Format();
    const Report report = density->parsed() ? DensityReport(args)
                          : chart->parsed() ? ChartReport(args)
                          : find->parsed()  ? FindReport(args)
                                            : CalibrationReport(args);
    report.Write(text, format);
  } catch (const InputError& e) {
    err << "weftplan: " << e.message << '\n';
    return 2;
  }
  out << text.str();
  return 0;
}

}  // namespace weft
