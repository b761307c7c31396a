#include "data/TicketRecord.h"

#include <cstring>
#include <system_error>

#include "common/Cp1252.h"
#include "common/LittleEndian.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

// Offsets of the 228-byte record.
constexpr std::size_t kNr = 0;
constexpr std::size_t kName = 4;
constexpr std::size_t kVTag = 25;
constexpr std::size_t kSpiel77 = 26;
constexpr std::size_t kJ77 = 34;
constexpr std::size_t kJ6 = 35;
constexpr std::size_t kTgnr = 36;
constexpr std::size_t kKastDef = 40;
constexpr std::size_t kSystem = 44;
constexpr std::size_t kNz = 45;
constexpr std::size_t kSysNr = 45;
constexpr std::size_t kSysz = 51;
constexpr std::size_t kSysAngebot = 207;

static_assert(kNz + kMaxNormalBoxes * 6 == 129);
static_assert(kSysz + kMaxSystemBoxes * kMaxSystemNumbers == kSysAngebot);
static_assert(kSysAngebot + kSystemOfferCount + 3 == kTicketRecordSize);

}  // namespace

void EncodeTicket(const TGetippt& t, std::uint8_t* out) {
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
  for (std::size_t pos = 0; pos + kTicketRecordSize <= bytes.size(); pos += kTicketRecordSize)
    out.push_back(DecodeTicket(bytes.data() + pos));
  return out;
}

Bytes EncodeTickets(const std::vector<TGetippt>& tickets) {
  Bytes out(tickets.size() * kTicketRecordSize);
  for (std::size_t i = 0; i < tickets.size(); ++i) EncodeTicket(tickets[i], out.data() + i * kTicketRecordSize);
  return out;
}

TicketFileResult ReadTicketFile(const fs::path& file) {
  TicketFileResult result;
  const std::string name = file.filename().string();
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    result.error = "Die Datei " + name + " wurde nicht gefunden.\n\nIch breche ab.";
    return result;
  }
  const auto bytes = fs::is_regular_file(file, ec) ? ReadWholeFile(file) : std::nullopt;
  if (!bytes) {
    result.error = ReadFailedMessage(file);
    return result;
  }
  result.tickets = DecodeTickets(*bytes);
  if (result.tickets.empty()) result.error = "Die Datei " + name + " enthält keinen Spielschein.\n\nIch breche ab.";
  return result;
}

}  // namespace kw
