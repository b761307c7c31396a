// Spreadsheets of the import: every reader gets every input, as a renamed file would reach it.
#include "FuzzInput.h"
#include "import/ImportRows.h"
#include "import/SheetReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kw::Bytes bytes = kwfuzz::AsBytes(data, size);
  for (const kw::SheetContent& sheet : {kw::ReadXlsxContent(bytes), kw::ReadOdsContent(bytes), kw::ReadXlsContent(bytes)})
    for (int r = 1; r < sheet.grid.rows; ++r) kw::ValidImportRow(sheet.grid, r);
  return 0;
}
