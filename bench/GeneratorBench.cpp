// 9,999 distinct random rows of 6 numbers: duplicates found through a hash set of the row masks
// against every attempt compared with the list of all rows accepted before.
#include <benchmark/benchmark.h>

#include <random>

#include "generator/Generator.h"

namespace {

kw::GeneratorState Request(int rows) {
  kw::GeneratorState s;
  s.numbers = 6;
  s.rows = rows;
  return s;
}

void Hashed(benchmark::State& state) {
  const kw::GeneratorState request = Request(static_cast<int>(state.range(0)));
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(kw::DrawRows(request, seed++));
}

// The same picks from the drum; a new row is looked for in the whole list.
std::vector<kw::NumberSet> DrawRowsNaive(const kw::GeneratorState& request, std::uint64_t seed) {
  const std::vector<int> drum = kw::BuildDrum(request.bank, request.killer, request.favourite);
  std::mt19937_64 engine(seed);
  std::uniform_int_distribution<std::size_t> pick(0, drum.size() - 1);
  std::vector<kw::NumberSet> rows;
  while (static_cast<int>(rows.size()) < request.rows) {
    kw::NumberSet row = request.bank;
    while (kw::CountOf(row) < request.numbers) row = kw::With(row, drum[pick(engine)]);
    bool known = false;
    for (kw::NumberSet accepted : rows)
      if (accepted == row) {
        known = true;
        break;
      }
    if (!known) rows.push_back(row);
  }
  return rows;
}

void Naive(benchmark::State& state) {
  const kw::GeneratorState request = Request(static_cast<int>(state.range(0)));
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(DrawRowsNaive(request, seed++));
}

}  // namespace

BENCHMARK(Hashed)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(Naive)->Arg(9999)->Unit(benchmark::kMillisecond);
