#pragma once
// "Poolzahlen.kwpo": the chosen numbers without the bank numbers, one decimal number per line,
// ascending, CR LF, ASCII digits only.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/AtomicFile.h"
#include "common/NumberSet.h"

namespace kw {

inline constexpr const char* kPoolFileName = "Poolzahlen.kwpo";
// 49 lines of at most "49\r\n" are 196 bytes; far more is some other file.
constexpr std::uintmax_t kMaxPoolFileBytes = 4096;

struct PoolFileResult {
  bool exists = false;     // a missing file is no error: nothing happens
  bool loaded = false;     // numbers holds what to take over
  NumberSet numbers = 0;   // members 1..49
  std::string message;     // German; a refusal when !loaded, else a notice of skipped lines
};

Bytes EncodePoolFile(NumberSet numbers);
// Lines with anything but a number 1..49, and repeats, are skipped and named in the message;
// a file with no valid number in it, or a huge one, is refused.
PoolFileResult DecodePoolFile(const Bytes& bytes, const std::filesystem::path& file);
PoolFileResult ReadPoolFile(const std::filesystem::path& file);
// "" on success, otherwise the German message; an existing file is replaced without asking.
std::string WritePoolFile(const std::filesystem::path& file, NumberSet numbers);

}  // namespace kw
