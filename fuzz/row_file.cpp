// Row files ("Rasterdatei": generator rows, slip printing rows) with every column range a window takes.
#include "FuzzInput.h"
#include "systems/RowFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kw::Bytes bytes = kwfuzz::AsBytes(data, size);
  kw::DecodeRowFile(bytes);
  kw::DecodeRowFile(bytes, {1, 40});
  return 0;
}
