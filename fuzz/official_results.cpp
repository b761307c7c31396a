// The lottery companies' results export (CSV, Windows-1252).
#include "FuzzInput.h"
#include "online/OfficialResults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kw::ParseOfficialResults(kwfuzz::AsBytes(data, size), "LOTTO_ab_2018.csv", kw::DateFromYmd(2026, 12, 14));
  return 0;
}
