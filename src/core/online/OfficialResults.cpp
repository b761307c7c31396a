#include "online/OfficialResults.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "common/Cp1252.h"
#include "common/Format.h"
#include "data/QuotaFiles.h"
#include "online/OnlineUpdate.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFieldCount = 32;
constexpr std::size_t kFirstNumber = 2, kZusatz1 = 8, kZusatz2 = 9, kSuperzahl = 10, kSpiel77 = 11, kSuper6 = 12;
constexpr std::size_t kFirstClass = 14;  // winners of class 1; its quota follows

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto pos = line.find(';', start);
    out.push_back(Trim(line.substr(start, pos == std::string::npos ? std::string::npos : pos - start)));
    if (pos == std::string::npos) return out;
    start = pos + 1;
  }
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long long> Whole(const std::string& s) {
  if (!AllDigits(s) || s.size() > 15) return std::nullopt;
  long long v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

std::optional<int> Number(const std::string& s, int lo, int hi) {
  const auto v = Whole(s);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}

std::string WithoutGroupDots(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
  return s;
}

// "1.351.671,00" -> 13516710000 (ten-thousandths of a euro).
std::optional<std::int64_t> Amount(const std::string& text) {
  const std::string s = WithoutGroupDots(text);
  const auto comma = s.find(',');
  const auto whole = Whole(s.substr(0, comma));
  std::string frac = comma == std::string::npos ? "" : s.substr(comma + 1);
  if (!whole || frac.size() > 4 || (!frac.empty() && !AllDigits(frac))) return std::nullopt;
  frac.resize(4, '0');
  return *whole * 10000 + *Whole(frac);
}

bool NobodyWon(const std::string& winners) { return winners == "Jackpot" || winners == "--"; }

// The fault of a draw line as a sentence, empty when it was read into draw and quota.
std::string ReadLine(const std::vector<std::string>& f, DateValue date, TGewZahlen& draw, TGQuoten& quota) {
  if (f.size() < kFieldCount) return "hat nur " + std::to_string(f.size()) + " statt " + std::to_string(kFieldCount) + " Felder.";
  draw.datum = date;
  for (std::size_t i = 0; i < 6; ++i) {
    const auto n = Number(f[kFirstNumber + i], 1, 49);
    if (!n) return "enthält keine gültigen Gewinnzahlen.";
    draw.GZ[i] = static_cast<std::uint8_t>(*n);
  }
  std::sort(draw.GZ.begin(), draw.GZ.end());
  for (std::size_t z : {kZusatz1, kZusatz2}) {
    if (f[z] == "--" || f[z].empty()) continue;
    const auto zz = Number(f[z], 1, 49);
    if (!zz) return "enthält keine gültige Zusatzzahl.";
    draw.ZZ = static_cast<std::uint8_t>(*zz);
  }
  const auto sz = Number(f[kSuperzahl], 0, 9);
  if (!sz) return "enthält keine gültige Superzahl.";
  draw.SZ = static_cast<std::uint8_t>(*sz);
  if (!AllDigits(f[kSpiel77]) || f[kSpiel77].size() != 7) return "enthält keine gültige SPIEL-77-Zahl.";
  if (!AllDigits(f[kSuper6]) || f[kSuper6].size() != 6) return "enthält keine gültige SUPER-6-Zahl.";
  draw.spiel77 = f[kSpiel77];
  draw.super6 = f[kSuper6];

  quota.datum = date;
  quota.GAnz = {0, 0};
  for (std::size_t k = 0; k < 8; ++k) {
    const std::string& winners = f[kFirstClass + 2 * k];
    if (NobodyWon(winners)) continue;  // W stays 0
    const auto count = Whole(WithoutGroupDots(winners));
    const auto amount = Amount(f[kFirstClass + 2 * k + 1]);
    if (!count || !amount) return "enthält keine gültige Quote der Gewinnklasse " + std::to_string(k + 1) + ".";
    quota.W[k] = *amount;
    if (k < 2) quota.GAnz[k] = static_cast<std::int32_t>(std::min<long long>(*count, 2'000'000'000));
  }
  return {};
}

// Weekday of a date: 30.12.1899 was a Saturday.
int WeekdayOffset(DateValue d) {
  const long long day = static_cast<long long>(std::floor(d));
  return static_cast<int>(((day % 7) + 7) % 7);
}

std::string Refused(const std::string& fileName, const std::string& reason) {
  return "Die Datei " + fileName + " enthält keine gültigen Gewinnzahlen. " + reason +
         "\n\nIch übernehme nichts und breche ab.";
}

template <typename Record>
void SortByDate(std::vector<Record>& v) {
  std::stable_sort(v.begin(), v.end(), [](const Record& a, const Record& b) { return a.datum < b.datum; });
}

}  // namespace

OfficialResults ParseOfficialResults(const Bytes& bytes, const std::string& fileName) {
  OfficialResults r;
  const std::string text = Cp1252ToUtf8(std::string(bytes.begin(), bytes.end()));
  std::size_t start = 0, lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string> f = Fields(line);
    const auto date = ParseDateText(f[0]);
    if (!date) continue;  // headings, notes, empty lines
    const std::string where = "Zeile " + std::to_string(lineNumber) + " vom " + DateText(*date) + " ";
    TGewZahlen draw;
    TGQuoten quota;
    if (const std::string fault = ReadLine(f, *date, draw, quota); !fault.empty()) {
      r.error = Refused(fileName, where + fault);
      return r;
    }
    const int weekday = WeekdayOffset(*date);
    if (weekday != 0 && weekday != 4) {
      r.error = Refused(fileName, where + "liegt weder auf einem Samstag noch auf einem Mittwoch.");
      return r;
    }
    (weekday == 0 ? r.saturdayDraws : r.wednesdayDraws).push_back(draw);
    (weekday == 0 ? r.saturdayQuotas : r.wednesdayQuotas).push_back(quota);
  }
  if (r.saturdayDraws.empty() && r.wednesdayDraws.empty()) {
    r.error = Refused(fileName, "Keine Zeile beginnt mit dem Datum einer Ausspielung.");
    return r;
  }
  for (DrawTable* t : {&r.saturdayDraws, &r.wednesdayDraws}) SortByDate(*t);
  for (QuotaTable* t : {&r.saturdayQuotas, &r.wednesdayQuotas}) SortByDate(*t);
  for (const DrawTable* t : {&r.saturdayDraws, &r.wednesdayDraws})
    for (std::size_t i = 1; i < t->size(); ++i)
      if (std::floor((*t)[i].datum) == std::floor((*t)[i - 1].datum)) {
        r.error = Refused(fileName, "Die Ausspielung vom " + DateText((*t)[i].datum) + " steht zweimal darin.");
        return r;
      }
  return r;
}

namespace {

DateValue LastDate(const DrawTable& t) { return t.empty() ? 0 : t.back().datum; }
DateValue LastDate(const QuotaTable& t) { return t.empty() ? 0 : t.back().datum; }

// Appends the draws after the table's last through MergeDownloadedDraws; returns how many.
int MergeDraws(const DrawTable& incoming, DrawTable& table, int baseCount, bool saturday, const fs::path& dataDir,
               const fs::path& tempDir, std::string& error) {
  DrawTable added;
  const DateValue last = LastDate(table);
  for (const TGewZahlen& d : incoming)
    if (std::floor(d.datum) > std::floor(last)) added.push_back(d);
  if (added.empty()) return 0;
  // The whole day file as the server would send it: what is stored after the base, then the new.
  const std::size_t from = saturday ? static_cast<std::size_t>(std::clamp(baseCount, 0, static_cast<int>(table.size()))) : 0;
  DrawTable file(table.begin() + static_cast<std::ptrdiff_t>(from), table.end());
  for (TGewZahlen d : added) {
    d.Nr = static_cast<std::int32_t>(from + file.size() + 1);
    file.push_back(d);
  }
  const fs::path staged = tempDir / (saturday ? kSaturdayNewFile : kWednesdayFile);
  if (auto e = WriteFileAtomically(staged, EncodeDraws(file)); !e.empty()) {
    error = e;
    return 0;
  }
  const MergeOutcome outcome = MergeDownloadedDraws(table, baseCount, static_cast<int>(table.size()) - 1, staged,
                                                    saturday, dataDir, nullptr);
  std::error_code ignored;
  fs::remove(staged, ignored);
  if (!outcome.error.empty()) error = outcome.error;
  return outcome.merged ? static_cast<int>(added.size()) : 0;
}

int MergeQuotas(const QuotaTable& incoming, QuotaTable& table, bool saturday, const fs::path& dataDir,
                const fs::path& tempDir, std::string& error) {
  QuotaTable file = table;
  const DateValue last = LastDate(table);
  int added = 0;
  for (const TGQuoten& q : incoming)
    if (std::floor(q.datum) > std::floor(last)) {
      file.push_back(q);
      ++added;
    }
  if (added == 0) return 0;
  const fs::path staged = tempDir / (saturday ? kSaturdayQuotaDownloadName : kWednesdayQuotaDownloadName);
  if (auto e = WriteFileAtomically(staged, EncodeQuotas(file)); !e.empty()) {
    error = e;
    return 0;
  }
  const MergeOutcome outcome =
      MergeDownloadedQuotas(table, static_cast<int>(table.size()) - 1, staged, saturday, dataDir, nullptr);
  std::error_code ignored;
  fs::remove(staged, ignored);
  if (!outcome.error.empty()) error = outcome.error;
  return outcome.merged ? added : 0;
}

}  // namespace

OfficialMerge MergeOfficialResults(const OfficialResults& results, HistoryTables tables, const fs::path& dataDir,
                                   const fs::path& tempDir) {
  OfficialMerge m;
  if (!results.error.empty()) {
    m.error = results.error;
    return m;
  }
  m.saturdayDraws = MergeDraws(results.saturdayDraws, *tables.saturdayDraws, tables.saturdayBaseCount, true, dataDir,
                               tempDir, m.error);
  if (m.error.empty())
    m.wednesdayDraws = MergeDraws(results.wednesdayDraws, *tables.wednesdayDraws, 0, false, dataDir, tempDir, m.error);
  if (m.error.empty())
    m.saturdayQuotas = MergeQuotas(results.saturdayQuotas, *tables.saturdayQuotas, true, dataDir, tempDir, m.error);
  if (m.error.empty())
    m.wednesdayQuotas =
        MergeQuotas(results.wednesdayQuotas, *tables.wednesdayQuotas, false, dataDir, tempDir, m.error);
  return m;
}

std::string OfficialMergeText(const OfficialMerge& merge, const HistoryTables& tables) {
  if (merge.Added() == 0) return "Die Datei enthält keine neueren Ausspielungen oder Quoten als die gespeicherten.";
  std::string text;
  const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
  if (merge.saturdayDraws) add(DrawsMergedText(true, merge.saturdayDraws, LastDate(*tables.saturdayDraws)));
  if (merge.wednesdayDraws) add(DrawsMergedText(false, merge.wednesdayDraws, LastDate(*tables.wednesdayDraws)));
  if (merge.saturdayQuotas) add(QuotasMergedText(true, merge.saturdayQuotas, LastDate(*tables.saturdayQuotas)));
  if (merge.wednesdayQuotas)
    add(QuotasMergedText(false, merge.wednesdayQuotas, LastDate(*tables.wednesdayQuotas)));
  return text;
}

}  // namespace kw
