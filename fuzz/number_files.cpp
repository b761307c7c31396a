// The small number files: the tip center's pools and bankers, the generator's sets.
#include <cstdlib>
#include <filesystem>

#include "FuzzInput.h"
#include "generator/GeneratorFiles.h"
#include "tipcenter/PoolFile.h"

namespace {

// Once per run: a folder where the file should be is refused, not read (it once crashed the pool).
bool FolderIsRefused() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const kw::PoolFileResult pool = kw::ReadPoolFile(folder);
  if (pool.loaded || pool.message.empty() || kw::ReadSetFile(folder, 0)) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool folderRefused = FolderIsRefused();
  (void)folderRefused;
  const kw::Bytes bytes = kwfuzz::AsBytes(data, size);
  kw::DecodePoolFile(bytes, "Tipppool.kwp");
  kw::ParseSetFile(bytes, 0);
  kw::ParseSetFile(bytes, kw::NumberSet{0b1010} << 20);
  // Skipped lines are named by their 1-based number, never past the lines the file has.
  const kw::SetFileContent content = kw::ParseSetFileLines(bytes, 0);
  if (content.set != kw::ParseSetFile(bytes, 0)) std::abort();
  for (int line : content.skipped)
    if (line < 1 || static_cast<std::size_t>(line) > size + 1) std::abort();
  kw::SkippedSetLinesText("Killer.genz", content.skipped);
  return 0;
}
