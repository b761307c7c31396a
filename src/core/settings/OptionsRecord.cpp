#include "settings/OptionsRecord.h"

#include <algorithm>
#include <cstring>

#include "common/Cp1252.h"
#include "common/LittleEndian.h"

namespace kw {
namespace {

constexpr std::size_t kStartFileOffset = 88;
constexpr std::size_t kStartFileMaxLen = 255;
constexpr std::size_t kFirstBoolOffset = 344;
constexpr std::size_t kOffersOffset = 360;

void PutInt(Bytes& out, std::size_t at, std::int32_t value) { PutI32(out.data() + at, value); }
std::int32_t GetInt(const Bytes& in, std::size_t at) { return GetI32(in.data() + at); }

template <std::size_t N>
void PutRaw(Bytes& out, std::size_t at, const std::array<std::uint8_t, N>& raw) {
  std::copy(raw.begin(), raw.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

template <std::size_t N>
void GetRaw(const Bytes& in, std::size_t at, std::array<std::uint8_t, N>& raw) {
  std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(at), N, raw.begin());
}

// The Boolean bytes 344..358 in file order.
constexpr bool OptionsRecord::* kBools[] = {
    &OptionsRecord::spiel77,      &OptionsRecord::super6,         &OptionsRecord::wednesday,
    &OptionsRecord::saturday,     &OptionsRecord::gluecksspirale, &OptionsRecord::loadNews,
    &OptionsRecord::detailMi,     &OptionsRecord::detailSa,       &OptionsRecord::syncDay,
    &OptionsRecord::syncDraw,     &OptionsRecord::autoCheckMi,    &OptionsRecord::autoCheckSa,
    &OptionsRecord::analysisStart1, &OptionsRecord::analysisStart2, &OptionsRecord::sofort,
};
static_assert(kFirstBoolOffset + std::size(kBools) == 359);

}  // namespace

Bytes EncodeOptions(const OptionsRecord& r) {
  Bytes out(kOptionsRecordSize, 0);
  PutInt(out, 0, r.federalState);
  PutInt(out, 4, r.colourScheme);
  PutInt(out, 8, r.normalBoxIndex);
  PutInt(out, 12, r.systemBoxIndex);
  PutRaw(out, 16, r.reserved16);
  PutInt(out, 24, r.runTimeIndex);
  PutInt(out, 28, r.printCorrectionH);
  PutInt(out, 32, r.printCorrectionV);
  PutRaw(out, 36, r.reserved36);
  PutInt(out, 40, r.generatorNumbersChoice);
  PutInt(out, 44, r.generatorRowCount);
  PutRaw(out, 48, r.reserved48);
  WriteShortString(out.data() + kStartFileOffset, kStartFileMaxLen, r.startTicketFile);
  for (std::size_t i = 0; i < std::size(kBools); ++i) out[kFirstBoolOffset + i] = (r.*kBools[i]) ? 1 : 0;
  out[359] = r.reserved359;
  for (std::size_t i = 0; i < r.systemOffers.size(); ++i) PutInt(out, kOffersOffset + 4 * i, r.systemOffers[i]);
  return out;
}

std::optional<OptionsRecord> DecodeOptions(const Bytes& in) {
  if (in.size() < kOptionsRecordSize) return std::nullopt;
  OptionsRecord r;
  r.federalState = GetInt(in, 0);
  r.colourScheme = GetInt(in, 4);
  r.normalBoxIndex = GetInt(in, 8);
  r.systemBoxIndex = GetInt(in, 12);
  GetRaw(in, 16, r.reserved16);
  r.runTimeIndex = GetInt(in, 24);
  r.printCorrectionH = GetInt(in, 28);
  r.printCorrectionV = GetInt(in, 32);
  GetRaw(in, 36, r.reserved36);
  r.generatorNumbersChoice = GetInt(in, 40);
  r.generatorRowCount = GetInt(in, 44);
  GetRaw(in, 48, r.reserved48);
  r.startTicketFile = ReadShortString(in.data() + kStartFileOffset, kStartFileMaxLen);
  for (std::size_t i = 0; i < std::size(kBools); ++i) r.*kBools[i] = in[kFirstBoolOffset + i] != 0;
  r.reserved359 = in[359];
  for (std::size_t i = 0; i < r.systemOffers.size(); ++i) r.systemOffers[i] = GetInt(in, kOffersOffset + 4 * i);
  return r;
}

std::optional<OptionsRecord> ReadOptionsFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  auto bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return DecodeOptions(*bytes);
}

std::string WriteOptionsFile(const std::filesystem::path& file, const OptionsRecord& record) {
  return WriteFileAtomically(file, EncodeOptions(record));
}

std::string StartTicketFileProblem(const std::string& utf8) {
  std::string unfit;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string character = utf8.substr(i, length);
    i += length;
    if (Cp1252ToUtf8(Utf8ToCp1252(character)) != character && unfit.find(character) == std::string::npos)
      unfit += character;
  }
  if (unfit.empty()) {
    // A longer path would be cut on disk and the cut path would never open.
    const std::size_t length = Utf8ToCp1252(utf8).size();
    if (length <= kStartFileMaxLen) return {};
    return "Der Pfad der Spielschein-Datei ist " + std::to_string(length) +
           " Zeichen lang; die Einstellungsdatei kann höchstens " + std::to_string(kStartFileMaxLen) +
           " Zeichen speichern.\n\nBitte wählen Sie eine Datei mit einem kürzeren Pfad. Die Einstellungen wurden "
           "nicht gespeichert.";
  }
  return "Der Pfad der Spielschein-Datei enthält Zeichen, die die Einstellungsdatei nicht speichern kann: „" +
         unfit +
         "“.\n\nBitte wählen Sie eine Datei, deren Pfad ohne diese Zeichen auskommt. Die Einstellungen wurden "
         "nicht gespeichert.";
}

}  // namespace kw
