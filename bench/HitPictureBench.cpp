// The hit picture of a 49-number system: how many of the 13,983,816 draws have their best row
// with exactly 0..6 correct numbers, by the analysis' layered engine, against every draw compared
// with every row; and the analysis of the same rows, whose hit column 6 is the same count.
// Counters (fastest thread CPU time of each, in the same run): naive_x = times faster than the
// naive count, analysis_x = times faster than the analysis of the same rows (at least 1 is the goal).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <limits>
#include <map>

#include "../tests/core/systems/NaiveHitPicture.h"
#include "analysis/RowAnalysis.h"
#include "systems/CenterCatalog.h"
#include "systems/Expansion.h"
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

// The rows of system n over the numbers 1..49, as the analysis reads them.
kw::AnalysisInput AnalysisInputOf(int n) {
  std::vector<int> all;
  for (int x = 1; x <= 49; ++x) all.push_back(x);
  kw::AnalysisInput in;
  for (const kw::Row6& r : kw::ExpandCenterSystem(n, all, {}))
    in.rows.push_back(kw::SetOf(std::vector<int>(r.begin(), r.end())));
  kw::Recount(in);
  return in;
}

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The fastest of a few runs: the machine may be busy with other work.
template <typename F>
double BestMs(int runs, F&& f) {
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < runs; ++i) {
    const double start = CpuMs();
    f();
    best = std::min(best, CpuMs() - start);
  }
  return best;
}

// Timed once per system and kept: the naive count of system 196 takes seconds.
double NaiveMs(int n) {
  static std::map<int, double> ms;
  if (!ms.contains(n)) {
    const auto rows = RowsOf(n);
    ms[n] = BestMs(1, [&] { benchmark::DoNotOptimize(kw::naive::BestHitCounts49(rows)); });
  }
  return ms[n];
}

double AnalysisMs(int n) {
  static std::map<int, double> ms;
  if (!ms.contains(n)) {
    const auto in = AnalysisInputOf(n);
    ms[n] = BestMs(5, [&] { benchmark::DoNotOptimize(kw::AnalyseRows(in, {false, true})); });
  }
  return ms[n];
}

// Runs f in the timing loop and returns the CPU milliseconds of its fastest iteration, which
// compares with BestMs.
template <typename F>
double TimedLoop(benchmark::State& state, F&& f) {
  double best = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const double start = CpuMs();
    f();
    best = std::min(best, CpuMs() - start);
  }
  return best;
}

void HitPicture(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto rows = RowsOf(n);
  const double naive = NaiveMs(n), analysis = AnalysisMs(n);
  const double ms = TimedLoop(state, [&] { benchmark::DoNotOptimize(kw::BestHitCounts49(rows)); });
  state.counters["naive_x"] = naive / ms;
  state.counters["analysis_x"] = analysis / ms;
  state.SetLabel(std::to_string(rows.size()) + " rows");
}

void AnalysisOfTheRows(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto in = AnalysisInputOf(n);
  const double naive = NaiveMs(n);
  const double ms = TimedLoop(state, [&] { benchmark::DoNotOptimize(kw::AnalyseRows(in, {false, true})); });
  state.counters["naive_x"] = naive / ms;
  state.SetLabel(std::to_string(in.R()) + " rows");
}

}  // namespace

// Systems 176 (10 rows), 186 (96 rows) and 196 (163 rows).
BENCHMARK(HitPicture)->Arg(176)->Arg(186)->Arg(196)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalysisOfTheRows)->Arg(196)->Unit(benchmark::kMillisecond);
