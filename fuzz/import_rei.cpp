// ".rei" files of the import.
#include "FuzzInput.h"
#include "import/ImportRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kw::ImportResult read = kw::DecodeReiFile(kwfuzz::AsBytes(data, size));
  // Row 0 is skipped; every later row of the decoded grid goes through the row check.
  for (int r = 1; r < read.grid.rows; ++r) kw::ValidImportRow(read.grid, r);
  return 0;
}
