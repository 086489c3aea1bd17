#include "gear_planner.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace weft {

namespace {

// Orders by the ranking key, then by the setting, so equal keys come out the same way
// whatever the enumeration order.
// Kept small: a large gear set has tens of thousands of candidates.
struct Ranked {
  int changes;
  double absoluteError;
  GearSetting setting;

  bool operator<(const Ranked& other) const {
    if (changes != other.changes) return changes < other.changes;
    if (absoluteError != other.absoluteError) return absoluteError < other.absoluteError;
    return setting < other.setting;
  }
};

int ChangesFrom(const GearSetting& from, const GearSetting& to) {
  return (from.mode != to.mode) + (from.a != to.a) + (from.b != to.b);
}

}  // namespace

bool GearSetting::operator<(const GearSetting& other) const {
  return std::tuple(static_cast<int>(mode), a, b) <
         std::tuple(static_cast<int>(other.mode), other.a, other.b);
}

GearPlanner::GearPlanner(Options options) : options_(std::move(options)) {
  std::sort(options_.modes.begin(), options_.modes.end());
  options_.modes.erase(std::unique(options_.modes.begin(), options_.modes.end()),
                       options_.modes.end());
}

PlannedDensity GearPlanner::Evaluate(GearSetting setting) const {
  // Tooth counts of at least one keep every member finite.
  const WeftDensity raw = ComputeWeftDensity(setting.mode, setting.a, setting.b);
  PlannedDensity d{setting, *raw.perCentimetre * options_.correction,
                   *raw.perInch * options_.correction, 0, 0};
  // The tape shrinks by p % as it relaxes, so the same picks lie on (1 - p) of the length:
  // divide, never add p %.
  const double remaining = 1.0 - options_.allowancePercent / 100.0;
  d.relaxedPerCentimetre = d.perCentimetre / remaining;
  d.relaxedPerInch = d.perInch / remaining;
  return d;
}

template <typename Visit>
void GearPlanner::ForEachSetting(const std::vector<int>& gearsA, const std::vector<int>& gearsB,
                                 Visit&& visit) const {
  for (IdlerMode mode : options_.modes) {
    for (int a : gearsA) {
      for (int b : gearsB) visit(GearSetting{mode, a, b});
    }
  }
}

std::vector<ChartRow> GearPlanner::Chart(ChartOrder order) const {
  std::vector<ChartRow> rows;
  rows.reserve(options_.modes.size() * options_.gearsA.size() * options_.gearsB.size());
  ForEachSetting(options_.gearsA, options_.gearsB, [&](GearSetting s) {
    rows.push_back({Evaluate(s), std::nullopt});
  });
  if (order == ChartOrder::Density) {
    std::stable_sort(rows.begin(), rows.end(), [](const ChartRow& x, const ChartRow& y) {
      return x.density.perCentimetre < y.density.perCentimetre;
    });
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const double here = rows[i].density.perCentimetre;
      const double next = rows[i + 1].density.perCentimetre;
      rows[i].stepPercent = (next - here) / here * 100.0;
    }
  }
  return rows;
}

std::optional<FindResult> GearPlanner::Judge(GearSetting setting, const FindQuery& query) const {
  const PlannedDensity d = Evaluate(setting);
  const double value = d.Relaxed(query.unit);
  const double error = value - query.target;
  if (query.side == TargetSide::Above && error < 0) return std::nullopt;
  if (query.side == TargetSide::Below && error > 0) return std::nullopt;
  const double errorPercent = error / query.target * 100.0;
  if (query.tolerancePercent && std::abs(errorPercent) > *query.tolerancePercent) {
    return std::nullopt;
  }
  const int changes = query.from ? ChangesFrom(*query.from, setting) : 0;
  return FindResult{d, error, errorPercent, changes};
}

std::vector<FindResult> GearPlanner::Find(const FindQuery& query) const {
  std::vector<Ranked> candidates;
  candidates.reserve(options_.modes.size() * options_.gearsA.size() * options_.gearsB.size());
  ForEachSetting(options_.gearsA, options_.gearsB, [&](GearSetting s) {
    if (auto judged = Judge(s, query)) {
      candidates.push_back({judged->changes, std::abs(judged->error), s});
    }
  });
  const std::size_t keep = std::min(query.top, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + keep, candidates.end());
  std::vector<FindResult> results;
  results.reserve(keep);
  for (std::size_t i = 0; i < keep; ++i) results.push_back(*Judge(candidates[i].setting, query));
  return results;
}

std::optional<ExtraGear> GearPlanner::BestExtraGear(const FindQuery& query, int maxTeeth) const {
  // Only closeness counts here: the extra gear is a purchase, not a change of setup.
  FindQuery closest = query;
  closest.from.reset();
  closest.top = 1;
  const std::vector<FindResult> without = Find(closest);
  std::optional<double> bestError;
  if (!without.empty()) bestError = std::abs(without.front().error);

  std::optional<ExtraGear> best;
  for (int teeth = 10; teeth <= maxTeeth; ++teeth) {
    const bool inA = std::binary_search(options_.gearsA.begin(), options_.gearsA.end(), teeth);
    const bool inB = std::binary_search(options_.gearsB.begin(), options_.gearsB.end(), teeth);
    if (inA && inB) continue;
    const std::vector<int> extra(1, teeth);
    std::vector<int> newA = options_.gearsA, newB = options_.gearsB;
    if (!inA) newA.insert(std::lower_bound(newA.begin(), newA.end(), teeth), teeth);
    if (!inB) newB.insert(std::lower_bound(newB.begin(), newB.end(), teeth), teeth);
    // Only the settings that use the new gear are new.
    const auto consider = [&](GearSetting s) {
      auto judged = Judge(s, closest);
      if (!judged) return;
      const double e = std::abs(judged->error);
      const bool better = !bestError || e < *bestError ||
                          (best && e == *bestError && s < best->best.density.setting);
      if (better) {
        bestError = e;
        best = ExtraGear{teeth, *judged};
      }
    };
    if (!inA) ForEachSetting(extra, newB, consider);
    if (!inB) {
      ForEachSetting(newA, extra, [&](GearSetting s) {
        if (s.a != teeth || inA) consider(s);  // A = B = teeth was seen above
      });
    }
  }
  return best;
}

double GearPlanner::CalibrationFactor(double counted, double computed) {
  return counted / computed;
}

}  // namespace weft
