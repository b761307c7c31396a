// Quota files ("*.lotq"): loaded into the grid the quota window shows, then read back from it.
#include "FuzzInput.h"
#include "data/QuotaFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto load = kw::LoadQuotaFile(kwfuzz::AsBytes(data, size), kw::DateFromYmd(2026, 12, 14));
  if (load.error.empty() && load.result > 0) {
    kw::QuotaGridDates(load.grid);
    kw::QuotasFromGrid(load.grid, load.table);
  }
  return 0;
}
