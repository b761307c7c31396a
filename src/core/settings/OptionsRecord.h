#pragma once
// The options record: the single 432-byte record of "optionen.lop".
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/AtomicFile.h"

namespace kw {

constexpr std::size_t kOptionsRecordSize = 432;
constexpr const char* kOptionsFileName = "optionen.lop";

struct OptionsRecord {
  std::int32_t federalState = 13;  // 1..16, 0 = none chosen
  std::int32_t colourScheme = 0;   // 0..6
  std::int32_t normalBoxIndex = 1; // 0 = 10, 1 = 12, 2 = 14 boxes
  std::int32_t systemBoxIndex = 1; // 0 = 4, 1 = 6 boxes
  std::array<std::uint8_t, 8> reserved16{};
  std::int32_t runTimeIndex = 1;   // 0..9
  std::int32_t printCorrectionH = 0;  // tenths of a millimetre
  std::int32_t printCorrectionV = 0;
  std::array<std::uint8_t, 4> reserved36{};
  std::int32_t generatorNumbersChoice = 0;
  std::int32_t generatorRowCount = 0;
  std::array<std::uint8_t, 40> reserved48{};
  std::string startTicketFile;  // UTF-8 in memory, at most 255 Windows-1252 characters on disk
  bool spiel77 = true;
  bool super6 = true;
  bool wednesday = true;
  bool saturday = true;
  bool gluecksspirale = false;
  bool loadNews = false;
  bool detailMi = false;
  bool detailSa = false;
  bool syncDay = true;
  bool syncDraw = true;
  bool autoCheckMi = false;
  bool autoCheckSa = false;
  bool analysisStart1 = false;
  bool analysisStart2 = false;
  bool sofort = false;
  std::uint8_t reserved359 = 0;
  // 9 offers of the row "VEW-Systeme" (0..11), then 9 of "Voll-Systeme" (0..10); 0 = "Kein System"
  std::array<std::int32_t, 18> systemOffers{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};

  bool operator==(const OptionsRecord&) const = default;
};

Bytes EncodeOptions(const OptionsRecord& record);
// Needs at least 432 bytes; nullopt otherwise.
std::optional<OptionsRecord> DecodeOptions(const Bytes& bytes);

// nullopt when the file is missing or shorter than one record.
std::optional<OptionsRecord> ReadOptionsFile(const std::filesystem::path& file);
// The start ticket path is stored as at most 255 Windows-1252 characters: empty when it fits, else
// the German refusal naming the characters that do not, or the path's length.
std::string StartTicketFileProblem(const std::string& utf8);

// Empty on success, else a German message.
std::string WriteOptionsFile(const std::filesystem::path& file, const OptionsRecord& record);

}  // namespace kw
