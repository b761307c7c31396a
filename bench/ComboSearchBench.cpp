// Best combinations of five over every shipped Saturday draw: each draw's own subsets counted
// by rank, against the naive visit of all C(49,5) combinations, each tested against every draw.
#include <benchmark/benchmark.h>

#include "../tests/core/statistics/NaiveComboSearch.h"
#include "data/DrawHistory.h"
#include "statistics/DrawStatistics.h"

namespace {

const kw::DrawSets& Sets() {
  static const kw::DrawSets sets = [] {
    kw::DrawSets s;
    s.Refresh(kw::LoadSaturdayDraws(KW_BENCH_SHIPPED_DIR, nullptr));
    return s;
  }();
  return sets;
}

void BM_NaiveBestCombinations(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kw::naive::BestCombinations(Sets(), -1, k));
  state.counters["draws"] = Sets().Size();
}
BENCHMARK(BM_NaiveBestCombinations)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BestCombinations(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kw::BestCombinations(Sets(), -1, k));
  state.counters["draws"] = Sets().Size();
}
BENCHMARK(BM_BestCombinations)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

}  // namespace
