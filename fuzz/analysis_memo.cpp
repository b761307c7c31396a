// Rows pasted or loaded into the analysis memo.
#include "FuzzInput.h"
#include "analysis/AnalysisInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kw::TransferMemo(kwfuzz::AsText(data, size));
  return 0;
}
