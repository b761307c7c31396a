#pragma once
// "Poolzahlen.kwpo": every chosen number, one decimal number per line, ascending, CR LF, ASCII
// only; a bank number's line reads "13 Bank". Files of the old form hold plain numbers only.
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
  NumberSet numbers = 0;   // members 1..49, the bank numbers among them
  NumberSet bank = 0;      // the bank numbers, at most kMaxBankNumbers
  std::string message;     // German; a refusal when !loaded, else a notice of skipped lines
};

// pool: the numbers that are no bank numbers; bank: the bank numbers.
Bytes EncodePoolFile(NumberSet pool, NumberSet bank = 0);
// Lines with anything but a number 1..49 (or "n Bank"), and repeats, are skipped and named in
// the message; a bank number past kMaxBankNumbers stays a chosen number and is named too. A file
// with no valid number in it, or a huge one, is refused.
PoolFileResult DecodePoolFile(const Bytes& bytes, const std::filesystem::path& file);
PoolFileResult ReadPoolFile(const std::filesystem::path& file);
// "" on success, otherwise the German message; an existing file is replaced without asking.
std::string WritePoolFile(const std::filesystem::path& file, NumberSet pool, NumberSet bank = 0);

}  // namespace kw
