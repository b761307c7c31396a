// The small number files: the tip center's pools and bankers, the generator's sets.
#include "FuzzInput.h"
#include "generator/GeneratorFiles.h"
#include "tipcenter/PoolFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kw::Bytes bytes = kwfuzz::AsBytes(data, size);
  kw::DecodePoolFile(bytes, "Tipppool.kwp");
  kw::ParseSetFile(bytes, 0);
  kw::ParseSetFile(bytes, kw::NumberSet{0b1010} << 20);
  return 0;
}
