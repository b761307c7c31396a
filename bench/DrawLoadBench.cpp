// Reading the whole draw history at start, every record checked, with its messages built only
// for a fault: one pass over a pre-sized table against
// a naive reader that grows the table record by record from a stream.
#include <benchmark/benchmark.h>

#include <fstream>

#include "data/DrawHistory.h"

namespace {

const std::filesystem::path kShipped = KW_BENCH_SHIPPED_DIR;

kw::DrawTable NaiveRead(const std::filesystem::path& file) {
  kw::DrawTable table;
  std::ifstream in(file, std::ios::binary);
  std::uint8_t record[kw::kDrawRecordSize];
  while (in.read(reinterpret_cast<char*>(record), sizeof record)) table.push_back(kw::DecodeDraw(record));
  return table;
}

void BM_NaiveSaturdayLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto a = NaiveRead(kShipped / kw::kSaturdayBaseFile);
    auto b = NaiveRead(kShipped / kw::kSaturdayNewFile);
    a.insert(a.end(), b.begin(), b.end());
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_NaiveSaturdayLoad);

void BM_SaturdayLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto table = kw::LoadSaturdayDraws(kShipped, nullptr);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_SaturdayLoad);

}  // namespace
