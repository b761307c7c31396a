#pragma once
// One paper slip (TGetippt, 228 bytes on disk) and the ticket files ("*.kgl").
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFile.h"

namespace kw {

constexpr std::size_t kTicketRecordSize = 228;
constexpr int kMaxNormalBoxes = 14;
constexpr int kMaxSystemBoxes = 6;
constexpr int kMaxSystemNumbers = 26;
constexpr int kSystemOfferCount = 18;

struct TGetippt {
  std::int32_t Nr = 0;
  std::string name;        // at most 20 characters
  std::uint8_t VTag = 0;   // 1 Saturday, 2 Wednesday, 3 both, 0 none given
  std::string spiel77;     // the slip's seven digits; last six = SUPER 6, last one = Superzahl
  std::uint8_t j77 = 1;    // 0 = SPIEL 77 played
  std::uint8_t j6 = 1;     // 0 = SUPER 6 played
  std::int32_t TGNR = 0;   // syndicate, <= 0 none
  std::int32_t KastDef = 0;
  bool system = false;
  // normal slip: per box six numbers ascending, an unused box all zero
  std::array<std::array<std::uint8_t, 6>, kMaxNormalBoxes> nz{};
  // system slip: per box its slip system (0 = unused) and its numbers ascending, zero-filled
  std::array<std::uint8_t, kMaxSystemBoxes> sysNr{};
  std::array<std::array<std::uint8_t, kMaxSystemNumbers>, kMaxSystemBoxes> sysz{};
  std::array<std::uint8_t, kSystemOfferCount> sysAngebot{};

  bool operator==(const TGetippt&) const = default;
};

// Field by field; the variant after offset 45 follows `system`, the other variant stays zero.
void EncodeTicket(const TGetippt& ticket, std::uint8_t* out);  // writes 228 bytes
TGetippt DecodeTicket(const std::uint8_t* in);                 // reads 228 bytes

// Whole records only; a partial trailing record is ignored.
std::vector<TGetippt> DecodeTickets(const Bytes& bytes);
Bytes EncodeTickets(const std::vector<TGetippt>& tickets);

// A ticket file holds at most this many tickets; a larger file is no ticket file.
constexpr std::size_t kMaxTicketFileRecords = 10000;

// Why 228 bytes are no ticket, as German words to follow "Datensatz 3 " ("hat den ungültigen
// Ziehungstag 7."); empty when they are one. Checked: name length, day code, SPIEL 77 digits,
// the yes/no bytes, box count, normal boxes (numbers 1..49, distinct, 0 = empty) or system boxes
// (system 0..21, exactly its count of distinct numbers 1..49) and the system offers.
std::string CheckTicketRecord(const std::uint8_t* in);

struct TicketFileResult {
  std::vector<TGetippt> tickets;
  std::string error;   // German message; empty when the file was read
  std::string notice;  // German message when a partial last record was left out
};
// Missing file: "Die Datei <name> wurde nicht gefunden.\n\nIch breche ab." Every record is
// checked; a single bad one refuses the whole file with a message naming it.
TicketFileResult ReadTicketFile(const std::filesystem::path& file);
// The same checks on bytes already read; name is the file name for the messages.
TicketFileResult DecodeTicketFile(const Bytes& bytes, const std::string& name);

}  // namespace kw
