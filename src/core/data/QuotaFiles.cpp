/*
 * Reads, checks, edits and merges the stored prize quotas of both draw days. File bytes pass
 * CheckQuotaBytes before DecodeQuotas turns them into a QuotaTable. LoadQuotaFile lays the table
 * out as a TextGrid: a heading row, one row per record, then further weekly dates up to now.
 * Edited grids come back through QuotasFromGrid and SaveQuotaGrid, hand entries through
 * CheckQuotaEntry and QuotaEntryCells, and text pasted from a results page through the transfer
 * helpers. A download is checked, merged by date against the stored table with QuotaDifference as
 * the agreement test, and written; only then does it replace the in-memory table.
 */
#include "data/QuotaFiles.h"

#include "common/Refusals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "data/QuotaGridCheck.h"
#include "evaluation/Evaluation.h"
#include "common/NumberText.h"

namespace kw {

namespace fs = std::filesystem;

const char* const kNoWednesdayQuotasInfo =
    "Ich habe keine Quoten für das Mittwochslotto einlesen können.\n\n"
    "Bitte laden Sie die aktuellen Quoten über das Aktualisierungs-Modul herunter.";
const char* const kNoSaturdayQuotasInfo =
    "Ich habe keine Quoten für das Samstagslotto einlesen können.\n\n"
    "Bitte laden Sie die aktuellen Quoten über das Aktualisierungs-Modul herunter.";
const char* const kInvalidAssignment = "- Zuweisung ungültig -";
const char* const kEmptyTransferError =
    "Das Textfeld ist leer. Es gibt nichts zu übertragen.\n\nIch breche erst einmal ab.";

namespace {

const char* const kEuroSign = "\xE2\x82\xAC";

// A byte of the form 10xxxxxx continues a UTF-8 character and never starts one.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character number index (or the end).
std::size_t OffsetOfCharacter(const std::string& s, std::size_t index) {
  // Steps over one lead byte and its continuation bytes per character. This lets a cut land only
  // between whole characters.
  std::size_t pos = 0;
  for (std::size_t n = 0; pos < s.size() && n < index; ++n) {
    ++pos;
    while (pos < s.size() && IsContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
  }
  return pos;
}

std::size_t CharacterCount(const std::string& s) {
  // Counts the bytes that start a character, so a multi-byte character counts once.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // An all-blank string gives an empty result instead of a substring with a wrong length.
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

void RemoveAll(std::string& s, const std::string& what) {
  if (what.empty()) return;
  // The search resumes at the erase position, so text after a removal is still searched.
  for (auto pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos)) s.erase(pos, what.size());
}

void RemoveAllIgnoringCase(std::string& s, const std::string& lowerWhat) {
  // Lowering only ASCII letters keeps byte lengths unchanged. Positions found in the lowered copy
  // are therefore valid in s.
  auto lower = [](std::string t) {
    for (auto& c : t)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
  };
  // The copy is lowered again on every pass because each erase shifts the text.
  for (auto pos = lower(s).find(lowerWhat); pos != std::string::npos; pos = lower(s).find(lowerWhat, pos))
    s.erase(pos, lowerWhat.size());
}

std::vector<std::string> Split(const std::string& s, char separator) {
  // Always gives at least one element: "" gives {""}, and "a\tb\t" gives {"a", "b", ""}.
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto pos = s.find(separator, start);
    out.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) return out;
    start = pos + 1;
  }
}

// Digits with at most one decimal separator and at least one digit; nullopt otherwise.
std::optional<double> StrictAmount(const std::string& s, const NumberLocale& loc) {
  std::string plain;
  bool digit = false, point = false;
  for (std::size_t i = 0; i < s.size();) {
    // The locale's separator may be longer than one byte, so it is compared as a string and
    // replaced by the '.' that ParseDecimal reads. With "," as separator, "1,5" gives 1.5 and
    // "1,5,0" gives nullopt.
    if (!loc.decimalSeparator.empty() && s.compare(i, loc.decimalSeparator.size(), loc.decimalSeparator) == 0) {
      if (point) return std::nullopt;
      point = true;
      plain += '.';
      i += loc.decimalSeparator.size();
    } else if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
      plain += s[i++];
    } else {
      return std::nullopt;
    }
  }
  // A lone separator or an empty string has no digit and is refused.
  if (!digit) return std::nullopt;
  return ParseDecimal(plain);
}

// A cell or edit as the grid and the pages write amounts: sign, group separators, "€" and spaces
// allowed; nullopt for anything else, so a typo is never read as 0.
std::optional<double> ReadableAmount(const std::string& text, const NumberLocale& loc) {
  std::string rest = Trim(text);
  RemoveAll(rest, " ");
  RemoveAll(rest, "\xC2\xA0");
  RemoveAll(rest, kEuroSign);
  // Group separators are dropped only when they differ from the decimal one; otherwise the decimal
  // point would vanish. With "." for groups and "," for decimals, "-1.234,50 €" becomes "-1234,50"
  // and gives -1234.5.
  if (!loc.groupSeparator.empty() && loc.groupSeparator != loc.decimalSeparator) RemoveAll(rest, loc.groupSeparator);
  bool negative = false;
  // Only one leading sign is taken off. A second sign reaches StrictAmount and is refused.
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    negative = rest[0] == '-';
    rest.erase(0, 1);
  }
  const auto amount = StrictAmount(rest, loc);
  if (!amount) return std::nullopt;
  return negative ? -*amount : *amount;
}

// A winner count: a whole number of at least 0, group separators allowed.
std::optional<std::int32_t> ReadableCount(const std::string& text, const NumberLocale& loc) {
  std::string rest = Trim(text);
  if (!loc.groupSeparator.empty()) RemoveAll(rest, loc.groupSeparator);
  // At most nine digits keep the value below 10^9, within int32 range. A sign or any other
  // character is refused.
  if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  std::int32_t n = 0;
  for (char c : rest) n = n * 10 + (c - '0');
  return n;
}

bool IsUnoccupied(const std::string& text) {
  std::string t = Trim(text);
  for (auto& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t == "unbesetzt";
}

// The "0.00" pattern: no group separators.
std::string PlainTwoDecimals(double amount, const NumberLocale& loc) {
  // FixedDecimal writes a '.' that is swapped for the locale's decimal separator. Grouping is
  // never added.
  std::string s = FixedDecimal(amount, 2);
  if (auto dot = s.find('.'); dot != std::string::npos) s.replace(dot, 1, loc.decimalSeparator);
  return s;
}

// Sane last date to continue from: anything else (NaN, year 30 000) would run away.
bool ContinuableDate(DateValue d) { return std::isfinite(d) && d >= DateFromYmd(1950, 1, 1) && d < DateFromYmd(2200, 1, 1); }

}  // namespace

// On disk an empty file is accepted as "no quotas", and a partial last record is ignored. A
// download must be non-empty, whole records only and strictly ascending by day. The first failing
// record's reason is returned; an empty string means the bytes pass.
std::string CheckQuotaBytes(const Bytes& bytes, bool download) {
  auto grouped = [](std::size_t n) { return FormatGrouped(std::to_string(n)); };
  if (bytes.empty()) return download ? "Sie ist leer." : "";
  if (bytes.size() > kMaxQuotaFileBytes) return "Sie ist mit " + grouped(bytes.size()) + " Bytes zu groß.";
  // Checked after the empty case, so a non-empty file must hold at least one whole record.
  if (bytes.size() < kQuotaRecordSize) return "Sie enthält keinen vollständigen Datensatz.";
  if (download && bytes.size() % kQuotaRecordSize != 0)
    return "Ihre Größe von " + grouped(bytes.size()) + " Bytes ist kein Vielfaches von " +
           std::to_string(kQuotaRecordSize) + " Bytes.";
  // Random bytes almost never give amounts this small; the grid lets a user store a negative one.
  constexpr std::int64_t kMaxQuota = 100'000'000'000LL * 10'000;  // 100 billion euros
  // The Notiz field's length byte must not exceed its 80 character bytes.
  constexpr std::size_t kNotizOffset = 80, kNotizLength = 80;
  DateValue previous = 0;
  // Only whole records are checked; a trailing fragment of a file on disk is skipped.
  for (std::size_t i = 0; (i + 1) * kQuotaRecordSize <= bytes.size(); ++i) {
    const std::uint8_t* raw = bytes.data() + i * kQuotaRecordSize;
    const TGQuoten q = DecodeQuota(raw);
    const std::string number = "Datensatz " + std::to_string(i + 1);
    if (!ContinuableDate(q.datum)) return number + " hat kein gültiges Datum.";
    const std::string record = number + " vom " + DateText(q.datum);
    for (std::size_t k = 0; k < q.W.size(); ++k)
      if (q.W[k] > kMaxQuota || q.W[k] < (download ? 0 : -kMaxQuota))
        return record + " enthält keine gültige Quote der Gewinnklasse " + std::to_string(k + 1) + ".";
    // -1 marks an unknown winner count, so only lower values are refused.
    for (auto g : q.GAnz)
      if (g < -1) return record + " enthält keine gültige Zahl der Gewinner.";
    if (raw[kNotizOffset] > kNotizLength) return record + " enthält keine gültige Bemerkung.";
    if (!std::isfinite(q.spiel77) || q.spiel77 < 0 || q.spiel77 > 1.0e11f)
      return record + " enthält keinen gültigen SPIEL-77-Betrag.";
    // Records out of order would give a draw another draw's quotas.
    if (download && previous > 0 && !(std::floor(q.datum) > std::floor(previous)))
      return record + " liegt nicht nach dem vom " + DateText(previous) + ".";
    // Each record is compared with the one just before it, not with the largest date so far.
    previous = q.datum;
  }
  return {};
}

std::string QuotaFileRefusedMessage(const std::string& fileName, const std::string& reason) {
  return (fileName.empty() ? std::string("Die Quotendatei") : "Die Datei " + fileName) +
         " enthält keine gültigen Gewinnquoten. " + reason + "\n\nIch lese sie nicht ein und lasse sie unverändert.";
}

std::string DownloadedQuotaFileRefusedMessage(const std::string& reason) {
  return "Die heruntergeladene Datei enthält keine gültigen Gewinnquoten. " + reason +
         "\n\nDie gespeicherten Quoten bleiben, wie sie sind. Ich breche ab.";
}

// A file counts as a quota download only when it passes the stricter download check.
bool IsQuotaDownload(const Bytes& bytes) { return CheckQuotaBytes(bytes, true).empty(); }

// --- the grid ---------------------------------------------------------------------

const std::array<std::string, kQuotaGridColumns>& QuotaGridHeadings() {
  static const std::array<std::string, kQuotaGridColumns> headings = {
      "Datum",      "6 Richtige + SZ", "  6 Richtige", " 5 Ri. + SZ", "5 Richtige", "    4 + SZ",        "   4 Ri.",
      "3 + SZ",     "  3 Ri.",         "Anz. I",       "Anz. II",     "Bemerkung",  "Spiel 77, Klasse I"};
  return headings;
}

const std::array<std::string, 8>& QuotaEntryLabels() {
  static const std::array<std::string, 8> labels = {"6 Richtige + SZ", "6 Richtige", "5 Richtige + ZZ", "5 Richtige",
                                                    "4 Ri. + ZZ",      "4 Ri.",      "3 Ri. + ZZ",      "3 Ri."};
  return labels;
}

const std::array<int, kQuotaGridColumns>& QuotaGridWidths() {
  // One pixel width per heading above, in the same column order.
  static const std::array<int, kQuotaGridColumns> widths = {65, 90, 75, 65, 65, 65, 45, 45, 45, 40, 40, 135, 105};
  return widths;
}

std::vector<std::string> QuotaGridCells(const TGQuoten& q, const NumberLocale& loc) {
  std::vector<std::string> cells;
  cells.reserve(kQuotaGridColumns);
  cells.push_back(DateText(q.datum));
  // W holds ten-thousandths of a euro: 123450000 shows as 12345.00 with two decimals in the
  // locale's format.
  for (auto w : q.W) cells.push_back(FormatNumber(static_cast<double>(w) / 10000.0, 2, loc));
  // An unknown count (-1) shows as an empty cell, which QuotasFromGrid reads back as -1.
  for (auto g : q.GAnz) cells.push_back(g == -1 ? std::string() : std::to_string(g));
  cells.push_back(q.Notiz);
  cells.push_back(FormatNumber(q.spiel77, 2, loc));
  return cells;
}

QuotaFileLoad LoadQuotaFile(const std::optional<Bytes>& content, DateValue now, const NumberLocale& loc,
                            const std::string& fileName) {
  QuotaFileLoad load;
  // No content gives an empty load with no error. A refused file gives an error and no table.
  if (!content) return load;
  if (auto reason = CheckQuotaBytes(*content, false); !reason.empty()) {
    load.error = QuotaFileRefusedMessage(fileName, reason);
    return load;
  }
  load.table = DecodeQuotas(*content);
  const int records = static_cast<int>(load.table.size());
  std::vector<DateValue> continued;
  // Adds the last date and then every seventh day up to now. The do-while always adds the last
  // record's own date. Example: three records, now 15 days after the last one, give dates D, D+7
  // and D+14.
  if (records > 0 && ContinuableDate(load.table.back().datum)) {
    DateValue d = load.table.back().datum;
    do {
      continued.push_back(d);
      d += 7;
    } while (d <= now);
  }
  // The first continued date is the last record's own, so it adds no row. The example gives 3 + 2
  // = 5 data rows below the heading row.
  const int rows = records + std::max(0, static_cast<int>(continued.size()) - 1);
  load.grid = TextGrid(kQuotaGridColumns, rows + 1);
  for (int c = 0; c < kQuotaGridColumns; ++c) load.grid.At(0, c) = QuotaGridHeadings()[static_cast<std::size_t>(c)];
  for (int r = 0; r < records; ++r) {
    const auto cells = QuotaGridCells(load.table[static_cast<std::size_t>(r)], loc);
    for (int c = 0; c < kQuotaGridColumns; ++c) load.grid.At(r + 1, c) = cells[static_cast<std::size_t>(c)];
  }
  // Writing from row `records` rewrites the last record's date with the same text. The later dates
  // fill the empty rows below it.
  for (std::size_t i = 0; i < continued.size(); ++i) load.grid.At(records + static_cast<int>(i), 0) = DateText(continued[i]);
  // records + 1 is the grid row just below the last stored record.
  load.result = records + 1;
  return load;
}

QuotaFileLoad LoadQuotaFile(const fs::path& file, DateValue now, const NumberLocale& loc) {
  std::error_code ec;
  // A missing file is no error and yields an empty load.
  if (!fs::exists(file, ec)) return LoadQuotaFile(std::optional<Bytes>{}, now, loc);
  const std::string name = file.filename().string();
  QuotaFileLoad load;
  if (!fs::is_regular_file(file, ec)) {
    load.error = QuotaFileRefusedMessage(name, "Sie ist keine gewöhnliche Datei.");
    return load;
  }
  // The size is checked before reading, so an oversized file is never loaded into memory.
  if (const auto size = fs::file_size(file, ec); !ec && size > kMaxQuotaFileBytes) {
    load.error = QuotaFileRefusedMessage(name, "Sie ist mit " + FormatGrouped(std::to_string(size)) + " Bytes zu groß.");
    return load;
  }
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    load.error = ReadFailedMessage(file);
    return load;
  }
  return LoadQuotaFile(bytes, now, loc, name);
}

// error is set to the refusal text, or cleared. A refused file yields an empty table.
QuotaTable ReadStoredQuotas(const fs::path& dataDir, bool isSaturday, std::string& error) {
  std::error_code ec;
  fs::path file = dataDir / QuotaFileName(isSaturday);
  // Saturday falls back to the base quota file when the day's file is missing.
  if (isSaturday && !fs::exists(file, ec)) file = dataDir / kSaturdayBaseQuotaFile;
  // Only the records count here, not the grid's dates to come.
  QuotaFileLoad load = LoadQuotaFile(file, 0);
  // now = 0 lets the weekly do-while add only the last record's own date, so no extra grid rows
  // are built.
  error = load.error;
  return load.error.empty() ? std::move(load.table) : QuotaTable{};
}

std::vector<std::string> QuotaGridDates(const TextGrid& grid) {
  std::vector<std::string> dates;
  // Row 0 is the heading row, so dates start at row 1. A grid without columns gives none.
  for (int r = 1; r < grid.rows && grid.columns > 0; ++r) dates.push_back(grid.At(r, 0));
  return dates;
}

// --- saving ------------------------------------------------------------------------

QuotaGridRecords QuotasFromGrid(const TextGrid& grid, const QuotaTable& previous, const NumberLocale& loc) {
  QuotaGridRecords out;
  // A grid with too few columns yields an empty table with no error.
  if (grid.columns < kQuotaGridColumns) return out;
  // Clears the table so that a refusal never hands back part of the rows. The message names the
  // 1-based grid row and, when given, the trimmed column heading.
  auto refuse = [&out](const std::string& what, int row, int column = -1) {
    out.table.clear();
    std::string where = " in Zeile " + std::to_string(row);
    if (column >= 0) where += ", Spalte \"" + Trim(QuotaGridHeadings()[static_cast<std::size_t>(column)]) + "\",";
    out.error = what + where + " ist ungültig.\n\nIch speichere nichts und breche ab.";
    return out;
  };
  for (int r = 1; r < grid.rows; ++r) {
    const std::string dateCell = Trim(grid.At(r, 0));
    // The first row with an empty date cell ends the table. Rows below it are ignored.
    if (dateCell.empty()) break;
    const auto date = ParseDateText(dateCell);
    if (!date) return refuse("Das Datum \"" + dateCell + "\"", r);
    const std::size_t index = static_cast<std::size_t>(r - 1);
    // Starts from the stored record at the same row index, so fields the grid does not show keep
    // their stored values.
    TGQuoten q = index < previous.size() ? previous[index] : TGQuoten{};
    q.datum = *date;
    for (int k = 1; k <= 8; ++k) {
      const std::string cell = Trim(grid.At(r, k));
      std::int64_t& w = q.W[static_cast<std::size_t>(k - 1)];
      // Nobody gave this quota: stored as 0, which the evaluation takes as unknown and
      // pays with a marked estimate, never as if it had been published.
      if (cell.empty()) {
        w = 0;
        continue;
      }
      const auto amount = ReadableAmount(cell, loc);
      // Amounts are stored in ten-thousandths of a euro: "12,50" with "," as decimal separator
      // becomes 125000.
      const double scaled = amount ? std::round(*amount * 10000.0) : 0.0;
      // Staying below 9.0e18 keeps the value inside int64. The negated comparison also catches
      // NaN.
      if (!amount || !(std::fabs(scaled) < 9.0e18)) return refuse("Der Betrag \"" + cell + "\"", r, k);
      w = static_cast<std::int64_t>(scaled);
    }
    for (int i = 0; i < 2; ++i) {
      const std::string cell = Trim(grid.At(r, 9 + i));
      // An empty count cell becomes -1, the unknown count.
      const auto count = cell.empty() ? std::optional<std::int32_t>(-1) : ReadableCount(cell, loc);
      if (!count) return refuse("Die Anzahl \"" + cell + "\"", r, 9 + i);
      q.GAnz[static_cast<std::size_t>(i)] = *count;
    }
    const std::string& note = grid.At(r, kQuotaNoteColumn);
    // Cuts the note after kQuotaNoteLength characters, never inside a multi-byte character.
    q.Notiz = note.substr(0, OffsetOfCharacter(note, kQuotaNoteLength));
    // An empty SPIEL 77 cell keeps the value taken over from the stored record, or the default for
    // a new row. A negative amount is refused.
    if (const std::string cell = Trim(grid.At(r, kQuotaSpiel77Column)); !cell.empty()) {
      const auto amount = ReadableAmount(cell, loc);
      if (!amount || *amount < 0) return refuse("Der Betrag \"" + cell + "\"", r, kQuotaSpiel77Column);
      q.spiel77 = static_cast<float>(*amount);
    }
    out.table.push_back(q);
  }
  return out;
}

std::string SaveQuotaGrid(QuotaTable& table, const TextGrid& grid, bool isSaturday, const fs::path& dataDir,
                          const NumberLocale& loc) {
  // Dates are checked before any cell is parsed.
  if (auto refusal = CheckQuotaGridDates(grid, isSaturday); !refusal.empty()) return refusal;
  auto built = QuotasFromGrid(grid, table, loc);
  if (!built.error.empty()) return built.error;
  // An empty file would only stand in for quotas that could not be read.
  if (built.table.empty()) return kNothingToSave;
  const fs::path file = dataDir / QuotaFileName(isSaturday);
  if (auto error = WriteFileAtomically(file, EncodeQuotas(built.table)); !error.empty()) return error;
  // The table is replaced only after the file was written, so a failed write leaves table and file
  // matching.
  table = std::move(built.table);
  return {};
}

// --- adding by hand ----------------------------------------------------------------

bool QuotaIsPlausible(int cls, double amount) {
  // Values beyond 1.0e15 or non-finite are refused before llround, whose result would otherwise
  // not fit.
  if (!std::isfinite(amount) || std::fabs(amount) > 1.0e15) return false;
  // Bounds are whole euros of the rounded amount. A class outside 1..8 is never plausible.
  const long long v = std::llround(amount);
  switch (cls) {
    case 1:
    case 2:
    case 3: return v > 1000 && v < 150'000'000;
    // Real five-hit quotas run from about 170 (1965) to about 25 000 euros (1955).
    case 4: return v > 100 && v < 100'000;
    case 5: return v > 50 && v < 500;
    case 6:
    case 7: return v >= 5 && v <= 150;
    case 8: return v > 0 && v <= 50;
    default: return false;
  }
}

// The euro sign, the other skipped bytes and spaces are removed before ParseAmount reads the text.
std::string PlausibleQuotaText(int cls, const std::string& typed, const NumberLocale& loc) {
  std::string text = typed;
  RemoveAll(text, kEuroSign);
  RemoveAll(text, "\xC2\xA0");
  RemoveAll(text, " ");
  const double amount = ParseAmount(text, loc);
  if (QuotaIsPlausible(cls, amount)) return FormatNumber(amount, 2, loc);
  // An implausible amount is replaced by the built-in quota of that class for the day before
  // kPlanChangeDate.
  return FormatNumber(BuiltInQuota(cls, kPlanChangeDate - 1), 2, loc);
}

// Checks each field the way saving will read it and names the first bad field's label. An empty
// field always passes.
std::string CheckQuotaEntry(const QuotaEntry& entry, const NumberLocale& loc) {
  auto refuse = [](const std::string& text, const std::string& field) {
    return "Die Eingabe \"" + text + "\" im Feld \"" + field +
           "\" ist keine gültige Zahl.\n\nBitte korrigieren Sie sie. Ich übernehme nichts.";
  };
  const auto& headings = QuotaGridHeadings();
  for (std::size_t k = 0; k < entry.quotas.size(); ++k) {
    const std::string& text = entry.quotas[k];
    // "unbesetzt" in any letter case passes as a quota. It later becomes an empty, unknown cell.
    if (!Trim(text).empty() && !IsUnoccupied(text) && !ReadableAmount(text, loc))
      return refuse(Trim(text), QuotaEntryLabels()[k]);
  }
  const std::string* counts[2] = {&entry.winners1, &entry.winners2};
  for (std::size_t i = 0; i < 2; ++i)
    if (!Trim(*counts[i]).empty() && !ReadableCount(*counts[i], loc)) return refuse(Trim(*counts[i]), Trim(headings[9 + i]));
  if (!Trim(entry.spiel77).empty()) {
    const auto amount = ReadableAmount(entry.spiel77, loc);
    // A SPIEL 77 amount must also be zero or more.
    if (!amount || *amount < 0) return refuse(Trim(entry.spiel77), "Spiel 77, Klasse I");
  }
  return {};
}

std::string QuotaSavedMessage(bool isSaturday, std::size_t records) {
  // Chooses the singular for exactly one record: "(1 Ausspielung)".
  return std::string(isSaturday ? "Die Samstags-Quoten" : "Die Mittwochs-Quoten") + " sind gespeichert (" +
         std::to_string(records) + (records == 1 ? " Ausspielung)." : " Ausspielungen).");
}

// Builds the row's cells after the date column: eight quotas, two winner counts, the remark and
// SPIEL 77.
std::vector<std::string> QuotaEntryCells(const QuotaEntry& entry, const NumberLocale& loc) {
  std::vector<std::string> cells;
  // An empty edit (or a page's "unbesetzt") leaves the cell empty: saving stores it as unknown.
  for (const std::string& typed : entry.quotas)
    cells.push_back(Trim(typed).empty() || IsUnoccupied(typed)
                        ? std::string()
                        : PlausibleQuotaText(static_cast<int>(cells.size()) + 1, typed, loc));
  // Counts, remark and SPIEL 77 are taken over as typed. Saving parses them later.
  cells.push_back(entry.winners1);
  cells.push_back(entry.winners2);
  cells.push_back(entry.remark);
  cells.push_back(entry.spiel77);
  return cells;
}

// --- the money edits -----------------------------------------------------------------

bool MoneyKeyAccepted(const std::string& text, int caret, char32_t key) {
  // Backspace, '.' and digits are always accepted.
  if (key == U'\b' || key == U'.' || (key >= U'0' && key <= U'9')) return true;
  // A space is refused at the start of the text.
  if (key == U' ') return caret > 0;
  if (key != U',') return false;
  const auto comma = text.find(',');
  if (comma == std::string::npos) return true;
  // A second comma is accepted only with the caret right at the existing comma. The caret counts
  // characters, so multi-byte characters before the comma count once. Example: in "12,5" a comma
  // is accepted only at caret 2.
  return caret >= 0 && static_cast<std::size_t>(caret) == CharacterCount(text.substr(0, comma));
}

std::string WithoutLeadingSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string DaySwitchQuestion(bool toSaturday) {
  return std::string("In den Eingabefeldern stehen Quoten, die noch nicht hinzugef\xC3\xBCgt sind. Beim Wechsel zu den ") +
         (toSaturday ? "Samstags" : "Mittwochs") + "-Quoten verwerfe ich sie.\n\nTrotzdem wechseln?";
}

// Returns the normalized text and whether it is the invalid marker. '.' is removed as a group mark
// before the amount is read. With "," as decimal separator, "1.234,5 €" becomes "1234,50".
MoneyLeave MoneyEditLeaveText(const std::string& text, const NumberLocale& loc) {
  std::string rest = text;
  RemoveAll(rest, " ");
  RemoveAll(rest, "\xC2\xA0");
  RemoveAll(rest, kEuroSign);
  RemoveAll(rest, ".");
  std::string sign;
  if (!rest.empty() && rest[0] == '-') {
    sign = "-";
    rest.erase(0, 1);
  }
  // Only a leading '-' is kept as the sign; every '+' is dropped wherever it stands.
  RemoveAll(rest, "+");
  // Text that leaves nothing after the removals is handed back unchanged and not flagged.
  if (rest.empty()) return {text, false};
  const auto amount = StrictAmount(rest, loc);
  // Anything else unreadable becomes the kInvalidAssignment text, flagged true.
  if (!amount) return {kInvalidAssignment, true};
  return {sign + PlainTwoDecimals(*amount, loc), false};
}

// --- text copied off a results page ---------------------------------------------------

std::string QuotaTransferExample() {
  return "1\t6 Richtige + SZ\t0 x\tunbesetzt\n"
         "2\t6 Richtige\t6 x\t274.750,30 \xE2\x82\xAC\n"
         "3\t5 Richtige + SZ\t27 x\t12.210,60 \xE2\x82\xAC\n"
         "4\t5 Richtige\t352 x\t3.150,00 \xE2\x82\xAC\n"
         "5\t4 Richtige + SZ\t1.794 x\t193,40 \xE2\x82\xAC\n"
         "6\t4 Richtige\t16.877 x\t46,20 \xE2\x82\xAC\n"
         "7\t3 Richtige + SZ\t35.215 x\t21,30 \xE2\x82\xAC\n"
         "8\t3 Richtige\t308.664 x\t10,80 \xE2\x82\xAC\n"
         "9\t2 Richtige + SZ\t254.731 x\t6,00 \xE2\x82\xAC";
}

// Reads the 1-based column of the first eight lines into the eight quota edits. Lines that do not
// exist stay nullopt. A line too short for the column gives an empty string.
std::array<std::optional<std::string>, 8> TransferQuotaColumn(const std::string& text, int column) {
  std::array<std::optional<std::string>, 8> out;
  auto lines = Split(text, '\n');
  // Without this pop, text ending in a line break would count one more, empty line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // a final line break ends the last line
  for (std::size_t i = 0; i < out.size() && i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto fields = Split(line, '\t');
    if (column < 1 || static_cast<std::size_t>(column) > fields.size()) {
      out[i] = std::string();
      continue;
    }
    std::string field = Trim(fields[static_cast<std::size_t>(column - 1)]);
    // "euro" is removed before "eur". Otherwise "Euro" would lose its first three letters and
    // leave an "o" behind.
    RemoveAllIgnoringCase(field, "euro");
    RemoveAllIgnoringCase(field, "eur");
    RemoveAll(field, kEuroSign);
    // '.' is dropped as a group mark: in the example, column 4 of the second line becomes
    // "274750,30".
    RemoveAll(field, ".");
    out[i] = Trim(field);
  }
  return out;
}

std::array<std::optional<std::string>, 2> TransferWinnerCounts(const std::string& text) {
  std::array<std::optional<std::string>, 2> out;
  auto lines = Split(text, '\n');
  for (std::size_t i = 0; i < out.size() && i < lines.size(); ++i) {
    for (std::string field : Split(lines[i], '\t')) {
      field = Trim(field);
      if (field.size() < 2 || (field.back() != 'x' && field.back() != 'X')) continue;
      std::string number = Trim(field.substr(0, field.size() - 1));
      RemoveAll(number, ".");
      // At most nine digits, as ReadableCount accepts later.
      if (!number.empty() && number.size() <= 9 && number.find_first_not_of("0123456789") == std::string::npos) {
        out[i] = number;
        break;
      }
    }
  }
  return out;
}

// --- merging a download -------------------------------------------------------------

std::string QuotaDifference(const TGQuoten& stored, const TGQuoten& incoming) {
  // Compares only values given on both sides: quotas above 0, counts of 0 or more, SPIEL 77 above
  // 0. An empty result means the records agree; otherwise it names the first difference.
  const NumberLocale& loc = NumberLocale::German();
  for (std::size_t k = 0; k < stored.W.size(); ++k)
    if (stored.W[k] > 0 && incoming.W[k] > 0 && stored.W[k] != incoming.W[k])
      return "Gewinnklasse " + std::to_string(k + 1) + ": gespeichert " + FormatNumber(stored.Quota(int(k) + 1), 2, loc) +
             " €, in der Datei " + FormatNumber(incoming.Quota(int(k) + 1), 2, loc) + " €";
  for (std::size_t i = 0; i < stored.GAnz.size(); ++i)
    if (stored.GAnz[i] >= 0 && incoming.GAnz[i] >= 0 && stored.GAnz[i] != incoming.GAnz[i])
      return std::string("Gewinner der Klasse ") + (i == 0 ? "I" : "II") + ": gespeichert " +
             std::to_string(stored.GAnz[i]) + ", in der Datei " + std::to_string(incoming.GAnz[i]);
  if (stored.spiel77 > 0 && incoming.spiel77 > 0 && stored.spiel77 != incoming.spiel77)
    return "SPIEL 77, Klasse I: gespeichert " + FormatNumber(stored.spiel77, 2, loc) + " €, in der Datei " +
           FormatNumber(incoming.spiel77, 2, loc) + " €";
  return {};
}

std::string QuotaDisagreementMessage(const std::string& fileWords, const TGQuoten& stored, const TGQuoten& incoming,
                                     const std::string& where) {
  return fileWords + " passt nicht zu den gespeicherten Quoten: Für den " + DateText(incoming.datum) + where +
         " sind andere Quoten gespeichert (" + QuotaDifference(stored, incoming) +
         ").\n\nIch übernehme nichts und breche ab.";
}

// Returns the first record's fault, prefixed with its 1-based number and date. Empty when every
// record passes DrawDayFault.
std::string QuotaDaysFault(const QuotaTable& quotas, bool isSaturday, DateValue now) {
  for (std::size_t i = 0; i < quotas.size(); ++i)
    if (auto fault = DrawDayFault(quotas[i].datum, isSaturday, now); !fault.empty())
      return "Datensatz " + std::to_string(i + 1) + " vom " + DateText(quotas[i].datum) + " " + fault;
  return {};
}

QuotaMergePlan PlanQuotaMerge(const QuotaTable& table, const QuotaTable& incoming, bool isSaturday,
                              const fs::path& dataDir) {
  QuotaMergePlan plan;
  // Records agree when QuotaDifference finds nothing. A value missing on one side never counts as
  // a conflict.
  DatedMerge<TGQuoten> m = MergeByDate(
      table, incoming, [](const TGQuoten& a, const TGQuoten& b) { return QuotaDifference(a, b).empty(); });
  // On a disagreement the plan keeps both indices but no table and no writes.
  if (m.differing) {
    plan.differing = m.differing;
    plan.storedIndex = m.storedIndex;
    return plan;
  }
  plan.appended = m.appended;
  plan.inserted = m.inserted;
  plan.table = std::move(m.table);
  // Nothing appended or inserted means nothing to write.
  if (plan.appended + plan.inserted == 0) return plan;
  const fs::path file = dataDir / QuotaFileName(isSaturday);
  // A file there that is no quota file keeps its content (the table then came from elsewhere).
  std::error_code ec;
  // A missing file is simply created. An existing one must be readable and valid, or the plan
  // fails with an error.
  if (fs::exists(file, ec)) {
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
      plan.error = ReadFailedMessage(file);
      return plan;
    }
    if (auto reason = CheckQuotaBytes(*bytes, false); !reason.empty()) {
      plan.error = "Die Datei " + file.filename().string() + " enthält keine gültigen Gewinnquoten. " + reason +
                   "\n\nIch überschreibe sie nicht und breche ab.";
      return plan;
    }
  }
  // The whole merged table is written, not only the new records.
  plan.writes.push_back({file, EncodeQuotas(plan.table)});
  return plan;
}

MergeOutcome MergeDownloadedQuotas(QuotaTable& table, const fs::path& downloaded, bool isSaturday,
                                   const fs::path& dataDir, DateValue now) {
  MergeOutcome outcome;
  std::error_code ec;
  // The size is checked before reading. A size error is reported as a missing file.
  const auto size = fs::file_size(downloaded, ec);
  std::optional<Bytes> bytes;
  if (!ec && size <= kMaxQuotaFileBytes) bytes = ReadWholeFile(downloaded);
  std::string reason = bytes ? CheckQuotaBytes(*bytes, true)
                             : (ec ? std::string("Sie fehlt.")
                                   : "Sie ist mit " + FormatGrouped(std::to_string(size)) + " Bytes zu groß.");
  QuotaTable incoming;
  if (reason.empty()) {
    incoming = DecodeQuotas(*bytes);
    // The day check runs only on bytes that passed the download check.
    reason = QuotaDaysFault(incoming, isSaturday, now);
  }
  if (!reason.empty()) {
    outcome.error = DownloadedQuotaFileRefusedMessage(reason);
    return outcome;
  }
  QuotaMergePlan plan = PlanQuotaMerge(table, incoming, isSaturday, dataDir);
  // The first disagreement refuses the whole file. It names the stored record and the incoming
  // one.
  if (plan.differing) {
    outcome.error = QuotaDisagreementMessage(
        std::string("Die heruntergeladene Datei ") + QuotaFileName(isSaturday),
        table[plan.storedIndex], incoming[*plan.differing]);
    return outcome;
  }
  if (!plan.error.empty()) {
    outcome.error = plan.error;
    return outcome;
  }
  // No writes means nothing new: merged stays false without an error.
  if (plan.writes.empty()) return outcome;  // nothing new
  if (auto error = WriteFilesTogether(plan.writes); !error.empty()) {
    outcome.error = error;
    return outcome;
  }
  // The in-memory table changes only after all planned files were written.
  table = std::move(plan.table);
  outcome.merged = true;
  outcome.appended = plan.appended;
  outcome.inserted = plan.inserted;
  return outcome;
}

// The unnamed count and confirm are not used. The merge runs with the current time as now.
MergeOutcome MergeDownloadedQuotas(QuotaTable& table, int, const fs::path& downloaded, bool isSaturday,
                                   const fs::path& dataDir, const std::function<bool(const std::string&)>&) {
  return MergeDownloadedQuotas(table, downloaded, isSaturday, dataDir, Now());
}

}  // namespace kw
