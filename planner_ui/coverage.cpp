// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/coverage.h"

#include <algorithm>
#include <limits>

namespace weft {

Coverage::Coverage(GearPlanner::Options options, DensityUnit unit)
    : options_(options), planner_(std::move(options)), unit_(unit) {
  for (IdlerMode mode : options_.modes) {
    std::vector<CoveragePoint>& points = mode == IdlerMode::Mode2 ? mode2_ : mode1_;
    points.reserve(options_.gearsA.size() * options_.gearsB.size());
    for (int a : options_.gearsA) {
      for (int b : options_.gearsB) {
        const double density = planner_.Evaluate({mode, a, b}).Relaxed(unit);
        points.push_back({density, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)});
      }
    }
    std::sort(points.begin(), points.end(),
              [](const CoveragePoint& x, const CoveragePoint& y) { return x.density < y.density; });
  }
}

bool Coverage::Same(const GearPlanner::Options& options, DensityUnit unit) const {
  return unit == unit_ && options == options_;
}

std::optional<std::pair<double, double>> Coverage::Range() const {
  if (mode1_.empty() && mode2_.empty()) return std::nullopt;
  const double infinity = std::numeric_limits<double>::infinity();
  const double low = std::min(mode1_.empty() ? infinity : mode1_.front().density,
                              mode2_.empty() ? infinity : mode2_.front().density);
  const double high = std::max(mode1_.empty() ? -infinity : mode1_.back().density,
                               mode2_.empty() ? -infinity : mode2_.back().density);
  return std::pair(low, high);
}

std::vector<CoverageGap> Coverage::Gaps(double tolerancePercent, TargetSide side) const {
  // A setting d meets the targets x with |d - x| <= t x on its allowed side: the interval
  // from d / (1 + t) to d / (1 - t), cut at d itself for one side. Both ends grow with d,
  // so walking the settings by density walks the intervals in order.
  const double t = tolerancePercent / 100.0;
  const double infinity = std::numeric_limits<double>::infinity();
  const auto low = [&](double d) { return side == TargetSide::Below ? d : d / (1.0 + t); };
  const auto high = [&](double d) {
    if (side == TargetSide::Above) return d;
    return t < 1.0 ? d / (1.0 - t) : infinity;
  };
  std::vector<CoverageGap> gaps;
  std::size_t i = 0, j = 0;
  double reach = -infinity;
  while (i < mode1_.size() || j < mode2_.size()) {
    const bool first =
        j == mode2_.size() || (i < mode1_.size() && mode1_[i].density <= mode2_[j].density);
    const double d = first ? mode1_[i++].density : mode2_[j++].density;
    if (reach != -infinity && low(d) > reach) gaps.push_back({reach, low(d)});
    reach = std::max(reach, high(d));
  }
  return gaps;
}

std::vector<char> UncoveredStretches(const std::vector<CoverageGap>& gaps,
                                     const std::vector<double>& edges) {
  std::vector<char> uncovered(edges.empty() ? 0 : edges.size() - 1, 0);
  auto gap = gaps.begin();
  for (std::size_t c = 0; c < uncovered.size(); ++c) {
    // The gaps are ordered and apart, and so are the stretches: the only gap that can hold
    // a stretch is the first that ends at or after its upper edge.
    while (gap != gaps.end() && gap->to < edges[c + 1]) ++gap;
    if (gap == gaps.end()) break;
    uncovered[c] = gap->from <= edges[c];
  }
  return uncovered;
}

}  // namespace weft
