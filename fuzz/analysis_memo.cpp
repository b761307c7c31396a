// Rows pasted or loaded into the analysis memo.
#include "FuzzInput.h"
#include "analysis/AnalysisInput.h"
#include "popularity/PopularityText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kw::TransferMemo(kwfuzz::AsText(data, size));
  kw::ParsePopularityRows(kwfuzz::AsText(data, size), "fuzz");  // row files of the quota forecast
  return 0;
}
