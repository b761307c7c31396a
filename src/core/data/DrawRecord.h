#pragma once
// One draw (TGewZahlen, 40 bytes on disk) and the draw files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Dates.h"

namespace kw {

constexpr std::size_t kDrawRecordSize = 40;
constexpr std::uint8_t kNotGiven = 50;

struct TGewZahlen {
  std::int32_t Nr = 0;
  std::string spiel77;  // at most 7 digits, empty when not given
  std::string super6;   // at most 6 digits
  std::array<std::uint8_t, 5> padding{};
  DateValue datum = 0;
  std::array<std::uint8_t, 6> GZ{kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven, kNotGiven};
  std::uint8_t ZZ = kNotGiven;
  std::uint8_t SZ = kNotGiven;

  bool operator==(const TGewZahlen&) const = default;
};

void EncodeDraw(const TGewZahlen& draw, std::uint8_t* out);  // writes 40 bytes
TGewZahlen DecodeDraw(const std::uint8_t* in);               // reads 40 bytes

// Whole records only; a partial trailing record is ignored.
std::vector<TGewZahlen> DecodeDraws(const Bytes& bytes);
Bytes EncodeDraws(const std::vector<TGewZahlen>& draws, std::size_t from = 0);

// Missing file -> empty.
std::vector<TGewZahlen> ReadDrawFile(const std::filesystem::path& file);

constexpr const char* kSaturdayBaseFile = "LoSaBasis.tpp";
constexpr const char* kSaturdayNewFile = "LoSaNeu.tpp";
constexpr const char* kWednesdayFile = "LoMiZahlen.tpp";
// The file a day's new draws go to (and are downloaded as).
constexpr const char* NewDrawFileName(bool saturday) { return saturday ? kSaturdayNewFile : kWednesdayFile; }

}  // namespace kw
