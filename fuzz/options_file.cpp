// The options record ("optionen.dat"): decoded, and what the program writes back reads back the same.
#include <cstdlib>

#include "FuzzInput.h"
#include "settings/OptionsRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = kw::DecodeOptions(kwfuzz::AsBytes(data, size));
  if (!record) return 0;
  // A damaged name may lose characters Windows-1252 lacks once, never on later saves.
  const kw::Bytes written = kw::EncodeOptions(*record);
  const auto reread = kw::DecodeOptions(written);
  if (!reread || kw::EncodeOptions(*reread) != written) std::abort();
  return 0;
}
