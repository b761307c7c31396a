// The row-set analysis over a full pool of 49: the layered best-row computation against the naive
// comparison of every case with every row, and the coverage by rank bits against list searches.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>

#include "../tests/core/analysis/NaiveRowAnalysis.h"
#include "analysis/RowAnalysis.h"
#include "systems/Expansion.h"

namespace {

// Recount runs only after the rows are moved in, so everything it derives, which R() and P()
// report, matches this row set.
kw::AnalysisInput InputOf(std::vector<kw::NumberSet> rows) {
  kw::AnalysisInput in;
  in.rows = std::move(rows);
  kw::Recount(in);
  return in;
}

// Catalogue system 196: 163 rows over all 49 numbers.
const kw::AnalysisInput& System196() {
  // The static lambda runs on the first call only, so the 163 rows are expanded once and every
  // later benchmark reuses them.
  static const kw::AnalysisInput input = [] {
    std::vector<int> all;
    for (int x = 1; x <= 49; ++x) all.push_back(x);
    std::vector<kw::NumberSet> rows;
    // Each row of six from the expansion over all 49 numbers with an empty second list becomes a
    // NumberSet.
    for (const kw::Row6& r : kw::ExpandCenterSystem(196, all, {}))
      rows.push_back(kw::SetOf(std::vector<int>(r.begin(), r.end())));
    return InputOf(rows);
  }();
  return input;
}

// n rows over all 49 numbers: eight disjoint blocks and 44..49 first, then random rows.
kw::AnalysisInput RandomRows(int n) {
  std::vector<kw::NumberSet> rows;
  // s runs 1, 7, …, 43, giving eight disjoint rows 1–6 up to 43–48; the row 44–49 then reaches 49,
  // so these nine fixed rows cover the whole pool. For n = 10 only one random row follows.
  for (int s = 1; s <= 43; s += 6) rows.push_back(kw::SetOf({s, s + 1, s + 2, s + 3, s + 4, s + 5}));
  rows.push_back(kw::SetOf({44, 45, 46, 47, 48, 49}));
  // The fixed seed yields the same random rows on every run, so the naive and layered benchmarks
  // time identical inputs.
  std::mt19937 rng(49);
  std::vector<int> all;
  for (int x = 1; x <= 49; ++x) all.push_back(x);
  while (int(rows.size()) < n) {
    std::shuffle(all.begin(), all.end(), rng);
    // The first six of a fresh shuffle are six distinct numbers; repeated rows are not filtered
    // out.
    rows.push_back(kw::SetOf(std::vector<int>(all.begin(), all.begin() + 6)));
  }
  // Trims the nine fixed rows when n is below nine; for larger n it changes nothing.
  rows.resize(std::size_t(n));
  return InputOf(rows);
}

const kw::AnalysisInput& Rows(int n) {
  // Both random sets are built on the first call, even when 163 is asked for; any n other than 163
  // or 10 gets the 9880-row set.
  static const kw::AnalysisInput r10 = RandomRows(10), r9880 = RandomRows(9880);
  return n == 163 ? System196() : n == 10 ? r10 : r9880;
}

void PeakMemory(benchmark::State& state) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes; it is the process
  // peak so far, earlier benchmarks included.
  state.counters["peak_MB"] = double(u.ru_maxrss) / 1024.0;
}

void BM_NaiveHitAnalysis(benchmark::State& state) {
  const kw::AnalysisInput& in = Rows(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(kw::naive::AnalyseRows(in, {false, true}));
  state.counters["rows"] = in.R();
  state.counters["pool"] = in.P();
}
// One iteration only, and no 9880 case, because the naive comparison is slow.
BENCHMARK(BM_NaiveHitAnalysis)->Arg(10)->Arg(163)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HitAnalysis(benchmark::State& state) {
  const kw::AnalysisInput& in = Rows(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(kw::AnalyseRows(in, {false, true}));
  state.counters["rows"] = in.R();
  state.counters["pool"] = in.P();
  PeakMemory(state);
}
BENCHMARK(BM_HitAnalysis)->Arg(10)->Arg(163)->Arg(9880)->Unit(benchmark::kMillisecond);

void BM_NaiveCoverage(benchmark::State& state) {
  const kw::AnalysisInput& in = Rows(9880);
  // The same options as BM_Coverage, so both time the same work.
  for (auto _ : state) benchmark::DoNotOptimize(kw::naive::AnalyseRows(in, {false, false}));
  state.counters["rows"] = in.R();
}
BENCHMARK(BM_NaiveCoverage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Coverage(benchmark::State& state) {
  const kw::AnalysisInput& in = Rows(9880);
  for (auto _ : state) benchmark::DoNotOptimize(kw::AnalyseRows(in, {false, false}));
  state.counters["rows"] = in.R();
}
BENCHMARK(BM_Coverage)->Unit(benchmark::kMillisecond);

}  // namespace
