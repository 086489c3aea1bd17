// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// The planner's searches over a large gear set, and the forward formula alone.

#include <benchmark/benchmark.h>

#include <numeric>

#include "planner/gear_planner.h"

namespace {

weft::GearPlanner LargePlanner(int teeth) {
  weft::GearPlanner::Options options;
  options.gearsA.resize(teeth);
  std::iota(options.gearsA.begin(), options.gearsA.end(), 1);
  options.gearsB = options.gearsA;
  return weft::GearPlanner(options);
}

// 200 tooth counts on both gears in both modes: 80,000 settings ranked, the best ten kept.
void FindTopTen(benchmark::State& state) {
  const weft::GearPlanner planner = LargePlanner(static_cast<int>(state.range(0)));
  weft::FindQuery query;
  query.target = 9.0;
  query.top = 10;
  for (auto _ : state) benchmark::DoNotOptimize(planner.Find(query));
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * state.range(0));
}
BENCHMARK(FindTopTen)->Arg(8)->Arg(200)->Unit(benchmark::kMicrosecond);

void FindWithinToleranceFromSetup(benchmark::State& state) {
  const weft::GearPlanner planner = LargePlanner(200);
  weft::FindQuery query;
  query.target = 9.0;
  query.tolerancePercent = 1;
  query.side = weft::TargetSide::Above;
  query.from = weft::GearSetting{weft::IdlerMode::Mode1, 24, 44};
  for (auto _ : state) benchmark::DoNotOptimize(planner.Find(query));
  state.SetItemsProcessed(state.iterations() * 80000);
}
BENCHMARK(FindWithinToleranceFromSetup)->Unit(benchmark::kMicrosecond);

void ComputeOneSetting(benchmark::State& state) {
  double a = 24, b = 44;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(weft::ComputeWeftDensity(weft::IdlerMode::Mode1, a, b));
  }
}
BENCHMARK(ComputeOneSetting);

}  // namespace

BENCHMARK_MAIN();
