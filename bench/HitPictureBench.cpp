// The hit picture of a 49-number system: how many of the 13,983,816 draws have their best
// row with exactly 0..6 correct numbers. Layered over the subsets of the pool (cost
// independent of the row count) against every draw compared with every row.
#include <benchmark/benchmark.h>

#include "systems/CenterCatalog.h"
#include "systems/HitPicture.h"

namespace {

std::vector<kw::RowMask> RowsOf(int n) {
  std::vector<kw::RowMask> rows;
  for (const kw::SchemeRow& row : kw::CenterScheme(n)) {
    kw::RowMask m = 0;
    for (std::uint8_t p : row) m |= kw::RowMask{1} << (p - 1);
    rows.push_back(m);
  }
  return rows;
}

void Layered(benchmark::State& state) {
  const auto rows = RowsOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(kw::BestHitCounts49(rows));
  state.SetLabel(std::to_string(rows.size()) + " rows");
}

void Naive(benchmark::State& state) {
  const auto rows = RowsOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(kw::BestHitCounts49Naive(rows));
  state.SetLabel(std::to_string(rows.size()) + " rows");
}

}  // namespace

// Systems 176 (10 rows), 186 (96 rows) and 196 (163 rows).
BENCHMARK(Layered)->Arg(176)->Arg(186)->Arg(196)->Unit(benchmark::kMillisecond);
BENCHMARK(Naive)->Arg(176)->Arg(186)->Arg(196)->Unit(benchmark::kMillisecond)->Iterations(1);
