/*
 * Converts tickets to and from fixed 228-byte records and reads ticket files. ReadTicketFile
 * checks that the file exists and is not too large, then reads it. DecodeTicketFile checks every
 * whole record with CheckTicketRecord and decodes only when all of them pass. A trailing partial
 * record is reported as a notice rather than an error. The normal and system box areas share the
 * same bytes, and the system flag decides which one is used.
 */
#include "data/TicketRecord.h"

#include <cstring>
#include <system_error>

#include "common/Cp1252.h"
#include "common/Format.h"
#include "common/LittleEndian.h"
#include "common/NumberSet.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

// Offsets of the 228-byte record.
constexpr std::size_t kNr = 0;
// The name is a length byte plus 20 characters (4..24). The SPIEL 77 number is a length byte plus
// 7 (26..33).
constexpr std::size_t kName = 4;
constexpr std::size_t kVTag = 25;
constexpr std::size_t kSpiel77 = 26;
constexpr std::size_t kJ77 = 34;
constexpr std::size_t kJ6 = 35;
constexpr std::size_t kTgnr = 36;
constexpr std::size_t kKastDef = 40;
constexpr std::size_t kSystem = 44;
constexpr std::size_t kNz = 45;
// Normal numbers and system data start at the same offset; byte 44 decides which layout the bytes
// follow.
constexpr std::size_t kSysNr = 45;
constexpr std::size_t kSysz = 51;
constexpr std::size_t kSysAngebot = 207;

// The normal boxes end at 129, inside the system area that runs up to kSysAngebot.
static_assert(kNz + kMaxNormalBoxes * 6 == 129);
static_assert(kSysz + kMaxSystemBoxes * kMaxSystemNumbers == kSysAngebot);
// The last 3 bytes after the offers fill the record to its size and stay zero.
static_assert(kSysAngebot + kSystemOfferCount + 3 == kTicketRecordSize);

}  // namespace

void EncodeTicket(const TGetippt& t, std::uint8_t* out) {
  // Zeroing first leaves the area of the other ticket kind at zero.
  std::memset(out, 0, kTicketRecordSize);
  PutI32(out + kNr, t.Nr);
  WriteShortString(out + kName, 20, t.name);
  out[kVTag] = t.VTag;
  WriteShortString(out + kSpiel77, 7, t.spiel77);
  out[kJ77] = t.j77;
  out[kJ6] = t.j6;
  PutI32(out + kTgnr, t.TGNR);
  PutI32(out + kKastDef, t.KastDef);
  out[kSystem] = t.system ? 1 : 0;
  if (t.system) {
    std::memcpy(out + kSysNr, t.sysNr.data(), kMaxSystemBoxes);
    for (std::size_t b = 0; b < kMaxSystemBoxes; ++b)
      std::memcpy(out + kSysz + b * kMaxSystemNumbers, t.sysz[b].data(), kMaxSystemNumbers);
    std::memcpy(out + kSysAngebot, t.sysAngebot.data(), kSystemOfferCount);
  } else {
    for (std::size_t b = 0; b < kMaxNormalBoxes; ++b) std::memcpy(out + kNz + b * 6, t.nz[b].data(), 6);
  }
}

TGetippt DecodeTicket(const std::uint8_t* in) {
  TGetippt t;
  t.Nr = GetI32(in + kNr);
  t.name = ReadShortString(in + kName, 20);
  t.VTag = in[kVTag];
  t.spiel77 = ReadShortString(in + kSpiel77, 7);
  t.j77 = in[kJ77];
  t.j6 = in[kJ6];
  t.TGNR = GetI32(in + kTgnr);
  t.KastDef = GetI32(in + kKastDef);
  // Any nonzero byte decodes as a system ticket; CheckTicketRecord refuses values above 1 before
  // files are decoded.
  t.system = in[kSystem] != 0;
  if (t.system) {
    std::memcpy(t.sysNr.data(), in + kSysNr, kMaxSystemBoxes);
    for (std::size_t b = 0; b < kMaxSystemBoxes; ++b)
      std::memcpy(t.sysz[b].data(), in + kSysz + b * kMaxSystemNumbers, kMaxSystemNumbers);
    std::memcpy(t.sysAngebot.data(), in + kSysAngebot, kSystemOfferCount);
  } else {
    for (std::size_t b = 0; b < kMaxNormalBoxes; ++b) std::memcpy(t.nz[b].data(), in + kNz + b * 6, 6);
  }
  return t;
}

std::vector<TGetippt> DecodeTickets(const Bytes& bytes) {
  std::vector<TGetippt> out;
  out.reserve(bytes.size() / kTicketRecordSize);
  // A trailing partial record is not decoded.
  for (std::size_t pos = 0; pos + kTicketRecordSize <= bytes.size(); pos += kTicketRecordSize)
    out.push_back(DecodeTicket(bytes.data() + pos));
  return out;
}

Bytes EncodeTickets(const std::vector<TGetippt>& tickets) {
  Bytes out(tickets.size() * kTicketRecordSize);
  for (std::size_t i = 0; i < tickets.size(); ++i) EncodeTicket(tickets[i], out.data() + i * kTicketRecordSize);
  return out;
}

namespace {

constexpr int kOffersPerRow = 9;

std::string BoxFault(int box, const std::string& fault) { return "hat im Kasten " + std::to_string(box) + " " + fault; }

// Numbers of one box: count of those given (nonzero), or the fault.
std::string CheckNumbers(const std::uint8_t* numbers, int size, int box, int& given) {
  // Zeros are empty places. The NumberSet catches a repeated number, and given counts the nonzero
  // numbers.
  NumberSet seen = 0;
  given = 0;
  for (int i = 0; i < size; ++i) {
    const int n = numbers[i];
    if (n == 0) continue;
    if (n > 49) return BoxFault(box, "die ungültige Zahl " + std::to_string(n) + ".");
    if (Contains(seen, n)) return BoxFault(box, "die Zahl " + std::to_string(n) + " doppelt.");
    seen = With(seen, n);
    ++given;
  }
  return {};
}

}  // namespace

std::string CheckTicketRecord(const std::uint8_t* in) {
  // The byte at kName is the string's length byte.
  if (in[kName] > 20) return "hat einen zu langen Namen (" + std::to_string(in[kName]) + " Zeichen, höchstens 20).";
  if (in[kVTag] > 3) return "hat den ungültigen Ziehungstag " + std::to_string(in[kVTag]) + ".";
  const std::uint8_t* number = in + kSpiel77;
  if (number[0] > 7) return "hat eine zu lange Losnummer (" + std::to_string(number[0]) + " Stellen, höchstens 7).";
  // Only the characters within the stated length are checked; the bytes after it are ignored.
  for (int i = 1; i <= number[0]; ++i)
    if (number[i] < '0' || number[i] > '9') return "hat eine Losnummer, die nicht nur aus Ziffern besteht.";
  if (in[kJ77] > 1 || in[kJ6] > 1) return "hat ungültige Angaben zu SPIEL 77 oder SUPER 6.";
  if (in[kSystem] > 1) return "ist weder Normal- noch Systemschein.";
  const bool system = in[kSystem] == 1;
  const std::int32_t boxes = GetI32(in + kKastDef);
  const int maxBoxes = system ? kMaxSystemBoxes : kMaxNormalBoxes;
  // The box count is checked against the maximum for the ticket's kind.
  if (boxes < 0 || boxes > maxBoxes)
    return "hat die ungültige Anzahl von " + std::to_string(boxes) + " Kästen (höchstens " + std::to_string(maxBoxes) + ").";
  int given = 0;
  // All normal boxes are checked, including those beyond KastDef; the count of numbers given is
  // not used here.
  if (!system) {
    for (int b = 0; b < kMaxNormalBoxes; ++b)
      if (auto fault = CheckNumbers(in + kNz + b * 6, 6, b + 1, given); !fault.empty()) return fault;
    return {};
  }
  for (int b = 0; b < kMaxSystemBoxes; ++b) {
    const int s = in[kSysNr + static_cast<std::size_t>(b)];
    if (s == 0) continue;  // an unused box: its numbers are never read
    if (!IsSlipSystem(s)) return BoxFault(b + 1, "das ungültige System " + std::to_string(s) + ".");
    if (auto fault = CheckNumbers(in + kSysz + static_cast<std::size_t>(b) * kMaxSystemNumbers, kMaxSystemNumbers,
                                  b + 1, given);
        !fault.empty())
      return fault;
    const int z = ScheinSysteme()[static_cast<std::size_t>(s)].z;
    // The count must match the system exactly: a system with z 7 and six nonzero numbers gives "6
    // statt 7 Zahlen".
    if (given != z)
      return BoxFault(b + 1, std::to_string(given) + " statt " + std::to_string(z) + " Zahlen für das System " +
                                 ScheinSysteme()[static_cast<std::size_t>(s)].name + ".");
  }
  for (int p = 0; p < kSystemOfferCount; ++p) {
    // Row 1 offers the reduced systems 1..11, row 2 the full ones as 1..10.
    const int limit = p < kOffersPerRow ? kReducedSlipSystemCount : kFullSlipSystemCount;
    if (in[kSysAngebot + static_cast<std::size_t>(p)] > limit)
      return "hat das ungültige Systemangebot " + std::to_string(in[kSysAngebot + static_cast<std::size_t>(p)]) +
             " an Stelle " + std::to_string(p + 1) + ".";
  }
  return {};
}

TicketFileResult ReadTicketFile(const fs::path& file) {
  TicketFileResult result;
  const std::string name = file.filename().string();
  std::error_code ec;
  // If the existence check itself fails, the error is reported as "not found".
  if (!fs::exists(file, ec)) {
    result.error = "Die Datei " + name + " wurde nicht gefunden.\n\nIch breche ab.";
    return result;
  }
  const bool regular = fs::is_regular_file(file, ec);
  // A file that is not regular gets size 0 and no read, which leads to the read-failed message.
  const auto size = regular ? fs::file_size(file, ec) : 0;
  // If file_size fails, ec is set, the size limit is skipped and the read is still tried.
  if (regular && !ec && size > kMaxTicketFileRecords * kTicketRecordSize) {
    result.error = "Die Datei " + name + " ist mit " + FormatGrouped(std::to_string(size)) +
                   " Bytes zu groß für eine Spielschein-Datei (höchstens " +
                   FormatGrouped(std::to_string(kMaxTicketFileRecords)) + " Spielscheine).\n\nIch breche ab.";
    return result;
  }
  const auto bytes = regular ? ReadWholeFile(file) : std::nullopt;
  if (!bytes) {
    result.error = ReadFailedMessage(file);
    return result;
  }
  return DecodeTicketFile(*bytes, name);
}

TicketFileResult DecodeTicketFile(const Bytes& bytes, const std::string& name) {
  TicketFileResult result;
  const std::size_t count = bytes.size() / kTicketRecordSize;
  // Fewer than 228 bytes means not one whole ticket.
  if (count == 0) {
    result.error = "Die Datei " + name + " enthält keinen Spielschein.\n\nIch breche ab.";
    return result;
  }
  // Every record is checked before any is decoded, so one bad record refuses the whole file.
  for (std::size_t i = 0; i < count; ++i) {
    if (auto fault = CheckTicketRecord(bytes.data() + i * kTicketRecordSize); !fault.empty()) {
      result.error = "Die Datei " + name + " ist keine gültige Spielschein-Datei: Datensatz " + std::to_string(i + 1) +
                     " " + fault + "\n\nIch breche ab.";
      return result;
    }
  }
  result.tickets = DecodeTickets(bytes);
  // 500 bytes give 2 tickets and a notice for the remaining 44 of 228 bytes.
  if (const std::size_t rest = bytes.size() % kTicketRecordSize; rest != 0)
    result.notice = "Die Datei " + name + " endet mit einem unvollständigen Spielschein (" + std::to_string(rest) +
                    " von " + std::to_string(kTicketRecordSize) + " Bytes).\n\nIch lese nur " +
                    (count == 1 ? std::string("den vollständigen Spielschein") :
                                  "die " + std::to_string(count) + " vollständigen Spielscheine") +
                    " davor ein.";
  return result;
}

}  // namespace kw
