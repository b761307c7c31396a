// Text pasted from a results page into the quota window.
#include "FuzzInput.h"
#include "data/QuotaFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = kwfuzz::AsText(data, size);
  for (int column = 1; column <= 6; ++column) {
    for (const auto& cell : kw::TransferQuotaColumn(text, column))
      if (cell) kw::MoneyEditLeaveText(*cell);
  }
  kw::TransferWinnerCounts(text);
  return 0;
}
