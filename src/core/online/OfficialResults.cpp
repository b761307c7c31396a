/*
 * Reads the semicolon-separated results export, decoded from Windows-1252 to UTF-8, into Saturday
 * and Wednesday draw and quota tables, and merges those into the stored history.
 * ParseOfficialResults checks every dated line and stops at the first fault with a German refusal
 * that names the file's line; ReadOfficialResults checks the file before handing its bytes over.
 * MergeOfficialResults plans the draw merges and then the quota merges of both days, writes all
 * their files in one WriteFilesTogether call, and changes the caller's tables only after that
 * succeeded. OfficialMergeText reads the merge counts and the updated tables.
 */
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

// Lines with fewer fields are refused before any field is indexed, so every f[...] that ReadLine
// reads is in range.
constexpr std::size_t kFieldCount = 32;
constexpr std::size_t kFirstNumber = 2, kZusatz1 = 8, kZusatz2 = 9, kSuperzahl = 10, kSpiel77 = 11, kSuper6 = 12;
constexpr std::size_t kFirstClass = 14;  // winners of class 1; its quota follows

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Every ';' splits, so empty fields keep their place and indices stay fixed; a line without ';'
// still gives one field, which lets the caller read f[0] on any line, even an empty one.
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
  // Only plain digits, no sign or spaces; at most 15 digits, so from_chars cannot overflow a long
  // long.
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
  // Without a comma substr(0, npos) takes the whole string and the fraction is "". For "12,5" the
  // fraction pads to "5000", giving 120000 + 5000 = 125000; more than four fraction digits or an
  // empty whole part (",50") is refused. *Whole(frac) is safe because frac now has exactly four
  // digits.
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
  // Returns at the first fault, so draw and quota may be half filled then and must not be used.
  if (f.size() < kFieldCount) return "hat nur " + std::to_string(f.size()) + " statt " + std::to_string(kFieldCount) + " Felder.";
  draw.datum = date;
  NumberSet seen = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const auto n = Number(f[kFirstNumber + i], 1, 49);
    if (!n) return "enthält keine gültigen Gewinnzahlen.";
    if (Contains(seen, *n)) return "enthält die Gewinnzahl " + std::to_string(*n) + " doppelt.";
    seen = With(seen, *n);
    draw.GZ[i] = static_cast<std::uint8_t>(*n);
  }
  // Sorting after the duplicate check turns the drawing order of the file into ascending order.
  std::sort(draw.GZ.begin(), draw.GZ.end());
  // Each Zusatzzahl column is checked against the six numbers; when both hold one, the second is
  // the one kept.
  for (std::size_t z : {kZusatz1, kZusatz2}) {
    if (f[z] == "--" || f[z].empty()) continue;
    const auto zz = Number(f[z], 1, 49);
    if (!zz) return "enthält keine gültige Zusatzzahl.";
    if (Contains(seen, *zz)) return "enthält die Zusatzzahl " + std::to_string(*zz) + " auch unter den Gewinnzahlen.";
    draw.ZZ = static_cast<std::uint8_t>(*zz);
  }
  const auto sz = Number(f[kSuperzahl], 0, 9);
  if (!sz) return "enthält keine gültige Superzahl.";
  draw.SZ = static_cast<std::uint8_t>(*sz);
  // SPIEL 77 and SUPER 6 are kept as text, so leading zeros survive.
  if (!AllDigits(f[kSpiel77]) || f[kSpiel77].size() != 7) return "enthält keine gültige SPIEL-77-Zahl.";
  if (!AllDigits(f[kSuper6]) || f[kSuper6].size() != 6) return "enthält keine gültige SUPER-6-Zahl.";
  draw.spiel77 = f[kSpiel77];
  draw.super6 = f[kSuper6];

  quota.datum = date;
  quota.GAnz = {0, 0};
  for (std::size_t k = 0; k < 8; ++k) {
    const std::string& winners = f[kFirstClass + 2 * k];
    if (NobodyWon(winners)) continue;  // W stays 0
    // The winners column may carry group dots, e.g. "1.234".
    const auto count = Whole(WithoutGroupDots(winners));
    const auto amount = Amount(f[kFirstClass + 2 * k + 1]);
    if (!count || !amount) return "enthält keine gültige Quote der Gewinnklasse " + std::to_string(k + 1) + ".";
    quota.W[k] = *amount;
    // Only classes 1 and 2 keep a winner count; it is capped at two billion so it fits the 32-bit
    // field.
    if (k < 2) quota.GAnz[k] = static_cast<std::int32_t>(std::min<long long>(*count, 2'000'000'000));
  }
  return {};
}

// Weekday of a date: 30.12.1899 was a Saturday.
int WeekdayOffset(DateValue d) {
  // floor drops a time of day; the double modulo keeps negative days in 0..6, and 0 is a Saturday,
  // 4 a Wednesday.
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

OfficialResults ParseOfficialResults(const Bytes& bytes, const std::string& fileName, DateValue now) {
  OfficialResults r;
  r.fileName = fileName;
  const std::string text = Cp1252ToUtf8(std::string(bytes.begin(), bytes.end()));
  // lineNumber counts every line, skipped ones too, so the numbers in messages match the file; a
  // '\r' before '\n' is removed by Trim on each field.
  std::size_t start = 0, lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string> f = Fields(line);
    const auto date = ParseDateText(f[0]);
    // ParseDateText decides whether a line is a draw line at all; everything else is passed over
    // silently.
    if (!date) continue;  // headings, notes, empty lines
    const std::string where = "Zeile " + std::to_string(lineNumber) + " vom " + DateText(*date) + " ";
    TGewZahlen draw;
    TGQuoten quota;
    // The checks run in this order: field contents, weekday, future date, day already seen; the
    // first failing one refuses the whole file, leaving r with what was read so far and error set.
    if (const std::string fault = ReadLine(f, *date, draw, quota); !fault.empty()) {
      r.error = Refused(fileName, where + fault);
      return r;
    }
    const int weekday = WeekdayOffset(*date);
    if (weekday != 0 && weekday != 4) {
      r.error = Refused(fileName, where + "liegt weder auf einem Samstag noch auf einem Mittwoch.");
      return r;
    }
    if (std::floor(*date) > std::floor(now)) {
      r.error = Refused(fileName, where + "liegt in der Zukunft.");
      return r;
    }
    const long long day = static_cast<long long>(std::floor(*date));
    // Keyed by whole day, so the same date on two lines is refused even when both lines agree; the
    // message names both lines.
    if (auto [it, fresh] = r.lineOfDay.emplace(day, lineNumber); !fresh) {
      r.error = Refused(fileName, "Zeile " + std::to_string(lineNumber) + " nennt die Ausspielung vom " +
                                      DateText(*date) + " wie Zeile " + std::to_string(it->second) + " noch einmal.");
      return r;
    }
    (weekday == 0 ? r.saturdayDraws : r.wednesdayDraws).push_back(draw);
    (weekday == 0 ? r.saturdayQuotas : r.wednesdayQuotas).push_back(quota);
  }
  // A file with no dated line at all, or only skipped ones, is refused rather than merged as
  // nothing.
  if (r.saturdayDraws.empty() && r.wednesdayDraws.empty()) {
    r.error = Refused(fileName, "Keine Zeile beginnt mit dem Datum einer Ausspielung.");
    return r;
  }
  // Stable sort by date, so lines may come in any year order.
  for (DrawTable* t : {&r.saturdayDraws, &r.wednesdayDraws}) SortByDate(*t);
  for (QuotaTable* t : {&r.saturdayQuotas, &r.wednesdayQuotas}) SortByDate(*t);
  return r;
}

OfficialResults ReadOfficialResults(const fs::path& path, DateValue now) {
  OfficialResults r;
  const std::string name = path.filename().string();
  std::error_code ec;
  // A path that does not exist, or whose status cannot be read, gets ReadFailedMessage; an
  // existing directory or special file gets the "keine gewöhnliche Datei" message.
  if (!fs::is_regular_file(path, ec)) {
    r.error = fs::exists(path, ec) ? "Die Datei " + name + " ist keine gewöhnliche Datei.\n\nIch übernehme nichts und breche ab."
                                   : ReadFailedMessage(path);
    return r;
  }
  // The size is checked only when file_size succeeded; otherwise ReadWholeFile decides.
  if (const auto size = fs::file_size(path, ec); !ec && size > kMaxOfficialResultsBytes) {
    r.error = Refused(name, "Sie ist mit " + FormatGrouped(std::to_string(size)) + " Bytes zu groß.");
    return r;
  }
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    r.error = ReadFailedMessage(path);
    return r;
  }
  return ParseOfficialResults(*bytes, name, now);
}

namespace {

DateValue LastDate(const DrawTable& t) { return t.empty() ? 0 : t.back().datum; }
DateValue LastDate(const QuotaTable& t) { return t.empty() ? 0 : t.back().datum; }

}  // namespace

// tables is taken by value, but its members are pointers, so the replacements at the end change
// the caller's tables.
OfficialMerge MergeOfficialResults(const OfficialResults& results, HistoryTables tables, const fs::path& dataDir) {
  OfficialMerge m;
  if (!results.error.empty()) {
    m.error = results.error;
    return m;
  }
  m.saturdayBaseCount = tables.saturdayBaseCount;
  const std::string fileWords = "Die Datei " + results.fileName;
  auto where = [&results](DateValue date) {
    // The date is floored to the same whole-day key that ParseOfficialResults stored; a date with
    // no line gives an empty suffix.
    const auto it = results.lineOfDay.find(static_cast<long long>(std::floor(date)));
    return it == results.lineOfDay.end() ? std::string() : " (Zeile " + std::to_string(it->second) + ")";
  };
  // Every merge is planned first; one that cannot be taken stops all of them.
  DrawMergePlan draws[2];
  // Both plans of each kind are kept until after writing, since their tables are moved in only
  // then.
  QuotaMergePlan quotas[2];
  std::vector<FileWrite> writes;
  for (int i = 0; i < 2; ++i) {
    const bool saturday = i == 0;
    const DrawTable& table = *(saturday ? tables.saturdayDraws : tables.wednesdayDraws);
    const DrawTable& incoming = saturday ? results.saturdayDraws : results.wednesdayDraws;
    // Only the Saturday table has leading base records; Wednesday is planned with a base count of
    // 0.
    draws[i] = PlanDrawMerge(table, saturday ? tables.saturdayBaseCount : 0, incoming, saturday, dataDir);
    if (draws[i].differing) {
      const TGewZahlen& d = incoming[*draws[i].differing];
      m.error = DrawDisagreementMessage(fileWords, table[draws[i].storedIndex], d, where(d.datum));
    } else if (!draws[i].error.empty()) {
      m.error = draws[i].error;
    }
    // The first disagreement or plan error returns before any write, so nothing on disk or in
    // memory changes.
    if (!m.error.empty()) return m;
    writes.insert(writes.end(), draws[i].writes.begin(), draws[i].writes.end());
  }
  for (int i = 0; i < 2; ++i) {
    const bool saturday = i == 0;
    const QuotaTable& table = *(saturday ? tables.saturdayQuotas : tables.wednesdayQuotas);
    const QuotaTable& incoming = saturday ? results.saturdayQuotas : results.wednesdayQuotas;
    quotas[i] = PlanQuotaMerge(table, incoming, saturday, dataDir);
    if (quotas[i].differing) {
      const TGQuoten& q = incoming[*quotas[i].differing];
      m.error = QuotaDisagreementMessage(fileWords, table[quotas[i].storedIndex], q, where(q.datum));
    } else if (!quotas[i].error.empty()) {
      m.error = quotas[i].error;
    }
    if (!m.error.empty()) return m;
    writes.insert(writes.end(), quotas[i].writes.begin(), quotas[i].writes.end());
  }
  // All planned files, draws and quotas of both days, are written in one call; on failure the
  // tables stay as they were.
  if (auto error = WriteFilesTogether(writes); !error.empty()) {
    m.error = error;
    return m;
  }
  for (int i = 0; i < 2; ++i) {
    const bool saturday = i == 0;
    // Only tables whose plan produced writes are replaced, leaving the others untouched.
    if (!draws[i].writes.empty()) *(saturday ? tables.saturdayDraws : tables.wednesdayDraws) = std::move(draws[i].table);
    if (!quotas[i].writes.empty())
      *(saturday ? tables.saturdayQuotas : tables.wednesdayQuotas) = std::move(quotas[i].table);
  }
  // The base count is taken from the plan only when Saturday draws were written; otherwise the
  // incoming value stays.
  if (!draws[0].writes.empty()) m.saturdayBaseCount = draws[0].baseCount;
  m.saturdayDraws = draws[0].appended;
  m.saturdayDrawGaps = draws[0].inserted;
  m.wednesdayDraws = draws[1].appended;
  m.wednesdayDrawGaps = draws[1].inserted;
  m.saturdayQuotas = quotas[0].appended;
  m.saturdayQuotaGaps = quotas[0].inserted;
  m.wednesdayQuotas = quotas[1].appended;
  m.wednesdayQuotaGaps = quotas[1].inserted;
  return m;
}

std::string OfficialMergeText(const OfficialMerge& merge, const HistoryTables& tables) {
  // Added sums appended records and filled gaps, so a file that only fills gaps still gets a
  // report.
  if (merge.Added() == 0) return "Die Datei enthält keine neueren Ausspielungen oder Quoten als die gespeicherten.";
  std::string text;
  const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
  if (merge.saturdayDraws || merge.saturdayDrawGaps)
    add(DrawsMergedText(true, merge.saturdayDraws, LastDate(*tables.saturdayDraws), merge.saturdayDrawGaps));
  if (merge.wednesdayDraws || merge.wednesdayDrawGaps)
    add(DrawsMergedText(false, merge.wednesdayDraws, LastDate(*tables.wednesdayDraws), merge.wednesdayDrawGaps));
  if (merge.saturdayQuotas || merge.saturdayQuotaGaps)
    add(QuotasMergedText(true, merge.saturdayQuotas, LastDate(*tables.saturdayQuotas), merge.saturdayQuotaGaps));
  if (merge.wednesdayQuotas || merge.wednesdayQuotaGaps)
    add(QuotasMergedText(false, merge.wednesdayQuotas, LastDate(*tables.wednesdayQuotas), merge.wednesdayQuotaGaps));
  return text;
}

}  // namespace kw
