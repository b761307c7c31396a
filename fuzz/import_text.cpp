// CSV and text files of the import: decoded, split and parsed into the row grid, then checked row by row.
#include "FuzzInput.h"
#include "import/ImportRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = kw::DecodeImportText(kwfuzz::AsBytes(data, size));
  kw::TextGrid grid = kw::ParseDelimitedLines(kw::SplitImportLines(text));
  for (int r = 1; r < grid.rows; ++r) kw::ValidImportRow(grid, r);
  if (grid.columns > 0) kw::SetImportHeadings(grid, true);
  return 0;
}
