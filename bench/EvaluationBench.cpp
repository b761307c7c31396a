// A total period run over every shipped Saturday draw for one ticket of six "016" boxes
// (48,048 rows): rows built once, each full-system box counted by formula per draw, against
// a naive run that expands the boxes again for every draw and looks every number up.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "data/DrawHistory.h"
#include "evaluation/Evaluation.h"
#include "systems/Expansion.h"

namespace {

const std::filesystem::path kShipped = KW_BENCH_SHIPPED_DIR;

kw::TGetippt SixBoxesOf016() {
  kw::TGetippt t;
  t.system = true;
  t.spiel77 = "1234567";
  t.j77 = 0;
  t.j6 = 0;
  for (std::size_t b = 0; b < kw::kMaxSystemBoxes; ++b) {
    t.sysNr[b] = 21;
    for (std::size_t i = 0; i < 16; ++i) t.sysz[b][i] = static_cast<std::uint8_t>((b * 7 + 3 * i) % 49 + 1);
    std::sort(t.sysz[b].begin(), t.sysz[b].begin() + 16);
  }
  return t;
}

struct Fixture {
  kw::DrawTable draws = kw::LoadSaturdayDraws(kShipped, nullptr);
  std::vector<kw::TGetippt> tickets{SixBoxesOf016()};
};

const Fixture& Data() {
  static const Fixture f;
  return f;
}

// Old-plan counters of the whole period, the way a straightforward program would get them.
kw::HitCounters NaivePeriod(const Fixture& f) {
  kw::HitCounters total{};
  const kw::TGetippt& t = f.tickets[0];
  for (const kw::TGewZahlen& draw : f.draws) {
    bool drawn[256] = {};
    for (auto n : draw.GZ)
      if (n >= 1 && n <= 49) drawn[n] = true;
    const int zz = draw.ZZ >= 1 && draw.ZZ <= 49 ? draw.ZZ : -1;
    const bool superzahl = draw.SZ <= 9 && t.spiel77.back() == '0' + draw.SZ;
    for (std::size_t b = 0; b < kw::kMaxSystemBoxes; ++b) {
      const std::vector<int> numbers(t.sysz[b].begin(), t.sysz[b].begin() + 16);
      for (const kw::Row6& row : kw::ExpandSlipSystem(t.sysNr[b], numbers)) {
        int hits = 0;
        bool withZz = false;
        for (int n : row) {
          hits += drawn[n];
          withZz = withZz || n == zz;
        }
        if (hits == 0) continue;
        ++total[static_cast<std::size_t>(kw::CounterOf(kw::PrizePlan::Old, hits, withZz, superzahl))];
      }
    }
  }
  return total;
}

kw::PeriodResult FastPeriod(const Fixture& f) {
  const auto rows = kw::BuildAllTicketRows(f.tickets);
  return kw::EvaluatePeriodTotal(rows, f.tickets, f.draws, 0, static_cast<int>(f.draws.size()) - 1, {}, false, 10);
}

void BM_NaivePeriodTotal(benchmark::State& state) {
  const Fixture& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(NaivePeriod(f));
  state.counters["draws"] = static_cast<double>(f.draws.size());
}
BENCHMARK(BM_NaivePeriodTotal)->Unit(benchmark::kMillisecond);

void BM_PeriodTotal(benchmark::State& state) {
  const Fixture& f = Data();
  if (FastPeriod(f).counters != NaivePeriod(f)) {
    state.SkipWithError("the two runs disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(FastPeriod(f).counters);
  state.counters["draws"] = static_cast<double>(f.draws.size());
}
BENCHMARK(BM_PeriodTotal)->Unit(benchmark::kMillisecond);

// The same run comparing every row of the full systems, as before they were counted by formula.
void BM_PeriodTotalRowByRow(benchmark::State& state) {
  const Fixture& f = Data();
  for (auto _ : state) {
    auto rows = kw::BuildAllTicketRows(f.tickets);
    rows.fullBlocks.clear();
    benchmark::DoNotOptimize(
        kw::EvaluatePeriodTotal(rows, f.tickets, f.draws, 0, static_cast<int>(f.draws.size()) - 1, {}, false, 10)
            .counters);
  }
}
BENCHMARK(BM_PeriodTotalRowByRow)->Unit(benchmark::kMillisecond);

// The part of the run above that expands the boxes into rows.
void BM_BuildRows(benchmark::State& state) {
  const Fixture& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(kw::BuildAllTicketRows(f.tickets).rows.data());
}
BENCHMARK(BM_BuildRows)->Unit(benchmark::kMillisecond);

}  // namespace
