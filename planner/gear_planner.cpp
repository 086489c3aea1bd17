// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner/gear_planner.h"

#include "core/density_formula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace weft {

namespace {

// A setting the search kept: what its loop computed, ordered by the ranking key and then by
// the setting, so equal keys come out the same way whatever the enumeration order.
struct Ranked {
  double error;  // signed, in the target's unit
  GearSetting setting;
  int changes;

  bool operator<(const Ranked& other) const {
    if (changes != other.changes) return changes < other.changes;
    const double distance = std::abs(error), otherDistance = std::abs(other.error);
    if (distance != otherDistance) return distance < otherDistance;
    return setting < other.setting;
  }
};

// Whether a setting `error` off the target may be offered at all. Copies of the query's
// limits, so a search loop keeps them in registers.
class Admission {
 public:
  explicit Admission(const FindQuery& query)
      : target_(query.target),
        above_(query.side == TargetSide::Above),
        below_(query.side == TargetSide::Below),
        limited_(query.tolerancePercent.has_value()),
        tolerance_(query.tolerancePercent.value_or(0)) {}

  bool operator()(double error) const {
    if ((above_ && error < 0) || (below_ && error > 0)) return false;
    return !limited_ || std::abs(error / target_ * 100.0) <= tolerance_;
  }

 private:
  double target_;
  bool above_, below_, limited_;
  double tolerance_;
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
  // Ascending and each once: the order of ties, and what the extra-gear search looks up.
  const auto normalise = [](auto& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
  };
  normalise(options_.gearsA);
  normalise(options_.gearsB);
  normalise(options_.modes);
}

PlannedDensity GearPlanner::Evaluate(GearSetting setting) const {
  // Tooth counts of at least one keep every member finite.
  const WeftDensity raw = ComputeWeftDensity(setting.mode, setting.a, setting.b);
  PlannedDensity d{setting, *raw.perCentimetre * options_.correction,
                   *raw.perInch * options_.correction, 0, 0};
  // The tape shrinks by p % as it relaxes, so the same picks lie on (1 - p) of the length:
  // divide, never add p %. With p = 0 the division by 1 changes nothing.
  const double remaining = 1.0 - options_.allowancePercent / 100.0;
  d.relaxedPerCentimetre = d.perCentimetre / remaining;
  d.relaxedPerInch = d.perInch / remaining;
  return d;
}

std::vector<ChartRow> GearPlanner::Chart(ChartOrder order) const {
  std::vector<ChartRow> rows;
  rows.reserve(options_.modes.size() * options_.gearsA.size() * options_.gearsB.size());
  for (IdlerMode mode : options_.modes) {
    for (int a : options_.gearsA) {
      for (int b : options_.gearsB) rows.push_back({Evaluate({mode, a, b}), std::nullopt});
    }
  }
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
  const double error = d.Relaxed(query.unit) - query.target;
  if (!Admission(query)(error)) return std::nullopt;
  const int changes = query.from ? ChangesFrom(*query.from, setting) : 0;
  return FindResult{d, error, error / query.target * 100.0, changes};
}

std::vector<FindResult> GearPlanner::Find(const FindQuery& query) const {
  // The hot loop keeps only what ranking needs; the few kept are evaluated in full. Each
  // numerator and denominator is formed once, so a setting costs one division, and the
  // density is the very double ComputeWeftDensity gives (same steps, same order).
  const bool perInch = query.unit == DensityUnit::PerInch;
  const bool relaxes = options_.allowancePercent != 0;
  const double remaining = 1.0 - options_.allowancePercent / 100.0;
  std::vector<double> numerators(options_.gearsA.size()), denominators(options_.gearsB.size());
  std::vector<double> values(denominators.size());
  // A partial sort as the settings go by: a heap of the best `top` so far, its worst on
  // top, so tens of thousands of settings are never stored.
  const std::size_t total = options_.modes.size() * numerators.size() * denominators.size();
  const std::size_t keep = std::min(query.top, total);
  std::vector<Ranked> best;
  best.reserve(keep);
  const auto offer = [&best, keep](const Ranked& candidate) {
    if (best.size() < keep) {
      best.push_back(candidate);
      std::push_heap(best.begin(), best.end());
      return true;
    }
    if (keep == 0 || !(candidate < best.front())) return false;
    std::pop_heap(best.begin(), best.end());
    best.back() = candidate;
    std::push_heap(best.begin(), best.end());
    return true;
  };
  const bool ranksChanges = query.from.has_value();
  double worstDistance = std::numeric_limits<double>::infinity();
  const double target = query.target, correction = options_.correction;
  const Admission admits(query);
  for (IdlerMode mode : options_.modes) {
    const DensityFormula formula(mode);
    for (std::size_t i = 0; i < numerators.size(); ++i) {
      const double a = options_.gearsA[i];
      numerators[i] = perInch ? formula.PerInchNumerator(a) : formula.PerCentimetreNumerator(a);
    }
    for (std::size_t j = 0; j < denominators.size(); ++j) {
      denominators[j] = formula.Denominator(options_.gearsB[j]);
    }
    for (std::size_t i = 0; i < numerators.size(); ++i) {
      // A row of divisions first: the compiler turns this loop into packed divisions.
      const double numerator = numerators[i];
      for (std::size_t j = 0; j < denominators.size(); ++j) {
        values[j] = (numerator / denominators[j]) * correction;
      }
      if (relaxes) {
        for (double& value : values) value /= remaining;
      }
      for (std::size_t j = 0; j < denominators.size(); ++j) {
        const double error = values[j] - target;
        if (!admits(error)) continue;
        const double distance = std::abs(error);
        // Most settings lose to the worst one kept on closeness alone (ties go on).
        if (!ranksChanges && distance > worstDistance) continue;
        const GearSetting s{mode, options_.gearsA[i], options_.gearsB[j]};
        const int changes = ranksChanges ? ChangesFrom(*query.from, s) : 0;
        if (offer({error, s, changes}) && best.size() == keep) {
          worstDistance = std::abs(best.front().error);
        }
      }
    }
  }
  std::sort_heap(best.begin(), best.end());
  std::vector<FindResult> results;
  results.reserve(best.size());
  for (const Ranked& r : best) {
    results.push_back({Evaluate(r.setting), r.error, r.error / query.target * 100.0, r.changes});
  }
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
  for (int teeth = kSmallestExtraGear; teeth <= maxTeeth; ++teeth) {
    const bool inA = std::binary_search(options_.gearsA.begin(), options_.gearsA.end(), teeth);
    const bool inB = std::binary_search(options_.gearsB.begin(), options_.gearsB.end(), teeth);
    if (inA && inB) continue;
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
    for (IdlerMode mode : options_.modes) {
      if (!inA) {
        for (int b : options_.gearsB) consider({mode, teeth, b});
      }
      if (!inB) {
        for (int a : options_.gearsA) consider({mode, a, teeth});
      }
      if (!inA && !inB) consider({mode, teeth, teeth});
    }
  }
  return best;
}

double GearPlanner::CalibrationFactor(double counted, double computed) {
  return counted / computed;
}

}  // namespace weft
