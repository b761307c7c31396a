/*
 * Turns the cells of a TextGrid into what a spreadsheet file needs, and builds the German texts
 * around such an export. ClassifyCell trims a cell and tries, in this order, an amount ending in
 * the euro text, a DD.MM.YYYY date and a German number, through ParseGermanNumber or
 * ParseDateText, keeping the text when none reads; SpreadsheetCells applies it to every cell.
 * CheckSpreadsheetLimits, SpreadsheetColumnWidths, SpreadsheetSheetName and SpreadsheetFileName
 * each work on their own input alone, and the message functions only put a detail or path into a
 * fixed text.
 */
#include "grid/Spreadsheet.h"

#include <algorithm>
#include <cmath>

#include "common/Dates.h"
#include "common/Format.h"

namespace kw {

namespace {

// Code points, not bytes: "Zahl ü" is six characters wide.
std::size_t CharacterCount(const std::string& s) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which is one per code
  // point of well-formed text.
  return std::size_t(std::count_if(s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

constexpr std::size_t kMaxSheetName = 31;
constexpr double kFitPadding = 1.0;  // room the spreadsheet's own fitting leaves around the text

}  // namespace

std::string ColumnLetters(int column) {
  std::string letters;
  // Bijective base 26, as no letter stands for zero: column 27 gives (27-1)%26 = 0, an 'A', then c
  // = 26/26 = 1, another 'A', so "AA"; column 0 or below gives an empty string.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters;
}

// row and column are 1-based here; CheckSpreadsheetLimits adds 1 to the grid's 0-based indices.
std::string CellName(int row, int column) { return ColumnLetters(column) + std::to_string(row); }

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Blanks the windows put around a cell's text: space, no-break space, narrow no-break space.
std::string Trimmed(const std::string& s) {
  static const char* const kBlanks[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"};
  std::size_t from = 0, to = s.size();
  // Repeats until neither end loses a blank, so any mix of the three is removed from both ends.
  for (bool again = true; again;) {
    again = false;
    for (const char* b : kBlanks) {
      const std::string blank(b);
      // The length check stops a match from reaching past the other end, and an all-blank text
      // ends up empty.
      if (to - from >= blank.size() && s.compare(from, blank.size(), blank) == 0) from += blank.size(), again = true;
      if (to - from >= blank.size() && s.compare(to - blank.size(), blank.size(), blank) == 0) to -= blank.size(), again = true;
    }
  }
  return s.substr(from, to - from);
}

struct ParsedNumber {
  double value = 0;
  int decimals = 0;
  bool grouped = false;
};

// German number text: digits in groups of three separated by ".", optionally "," and decimals.
// Explicit digits, so the C library's locale plays no part.
std::optional<ParsedNumber> ParseGermanNumber(const std::string& s) {
  ParsedNumber n;
  std::size_t i = 0;
  // Only a leading minus is read; a plus or a second minus makes the text not a number.
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) i = 1;
  std::string digits;
  int groupLength = -1;  // digits since the last ".", -1 before the first one
  std::size_t leading = 0;
  for (; i < s.size() && s[i] != ','; ++i) {
    if (IsDigit(s[i])) {
      digits += s[i];
      if (groupLength >= 0) ++groupLength;
      else ++leading;
    } else if (s[i] == '.') {
      // The first "." needs one to three digits before it, every later one exactly three since the
      // last: "46.948.080" passes, "1234.567" and "1.23" do not.
      if ((groupLength < 0 && (leading == 0 || leading > 3)) || (groupLength >= 0 && groupLength != 3)) return std::nullopt;
      groupLength = 0;
      n.grouped = true;
    } else {
      return std::nullopt;
    }
  }
  // A last group shorter or longer than three, as in "1.2345", is refused here.
  if (digits.empty() || (groupLength >= 0 && groupLength != 3)) return std::nullopt;
  // "0482910" is a number of a lottery, not a quantity.
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  std::string fraction;
  if (i < s.size()) {
    for (++i; i < s.size(); ++i) {
      if (!IsDigit(s[i])) return std::nullopt;
      fraction += s[i];
    }
    // A comma must be followed by digits: "12," is refused.
    if (fraction.empty()) return std::nullopt;
  }
  if (digits.size() + fraction.size() > 15) return std::nullopt;  // beyond a double's exact digits
  double value = 0;
  // All digits form one integer that is scaled once: "1.234,50" gives 123450 / 10^2 = 1234.5 with
  // decimals 2.
  for (char ch : digits + fraction) value = value * 10 + (ch - '0');
  n.decimals = int(fraction.size());
  n.value = (negative ? -value : value) / std::pow(10.0, n.decimals);
  return n;
}

std::string NumberFormat(const ParsedNumber& n) {
  // Grouped or decimal numbers get a grouping format with as many zeros as decimals were written:
  // "1.234,50" gives "#,##0.00", while a plain "46948080" gets "0".
  std::string format = n.grouped || n.decimals > 0 ? "#,##0" : "0";
  if (n.decimals > 0) format += "." + std::string(std::size_t(n.decimals), '0');
  return format;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SpreadsheetCell ClassifyCell(const std::string& text) {
  SpreadsheetCell cell;
  const std::string t = Trimmed(text);
  // A blank-only cell stays Kind::Empty with no text.
  if (t.empty()) return cell;
  cell.kind = SpreadsheetCell::Kind::Text;
  // text is set before any reading, so a cell that becomes a number still carries its trimmed
  // text.
  cell.text = t;

  const std::string euro = "\xE2\x82\xAC";
  // Every text ending in euro leaves in this branch; an amount that does not read stays Text and
  // is not tried as a date or plain number.
  if (EndsWith(t, euro)) {
    // An estimate stays a number that can be summed; its format keeps the mark.
    const std::string estimate = "\xE2\x89\x88";
    // rfind starting at position 0 can only match at the very start.
    const bool estimated = t.rfind(estimate, 0) == 0;
    const std::string amount = estimated ? Trimmed(t.substr(estimate.size())) : t;
    const auto n = ParseGermanNumber(Trimmed(amount.substr(0, amount.size() - euro.size())));
    if (n) {
      cell.kind = SpreadsheetCell::Kind::Number;
      cell.value = n->value;
      // The format always has two decimal places, whatever the cell wrote, so "12 €" shows as
      // twelve with two zero decimals.
      cell.format = (estimated ? "\"" + estimate + " \"" : std::string()) + "#,##0.00 \"" + euro + "\"";
    }
    return cell;
  }
  // Ten characters with dots at 2 and 5: "09.10.2024" fits, while "12.345.678" has a digit at 5
  // and goes on to the number reading.
  const bool dateShape = t.size() == 10 && t[2] == '.' && t[5] == '.' &&
                         std::all_of(t.begin(), t.end(), [](char ch) { return IsDigit(ch) || ch == '.'; });
  if (dateShape) {
    // A date-shaped text that ParseDateText rejects stays text and is not tried as a number.
    if (const auto date = ParseDateText(t)) {
      cell.kind = SpreadsheetCell::Kind::Number;
      cell.value = *date;
      cell.format = "DD.MM.YYYY";
    }
    return cell;
  }
  if (const auto n = ParseGermanNumber(t)) {
    cell.kind = SpreadsheetCell::Kind::Number;
    cell.value = n->value;
    cell.format = NumberFormat(*n);
  }
  return cell;
}

std::vector<std::vector<SpreadsheetCell>> SpreadsheetCells(const TextGrid& grid) {
  // A negative row count gives an empty vector instead of a huge size_t.
  std::vector<std::vector<SpreadsheetCell>> cells(std::size_t(std::max(0, grid.rows)));
  for (int r = 0; r < grid.rows; ++r) {
    auto& row = cells[std::size_t(r)];
    row.reserve(std::size_t(grid.columns));
    for (int c = 0; c < grid.columns; ++c) row.push_back(ClassifyCell(grid.At(r, c)));
  }
  return cells;
}

std::string SpreadsheetProblemMessage(SpreadsheetProblem problem, const std::string& detail) {
  switch (problem) {
    case SpreadsheetProblem::CellTooLong:
      return "Die Zelle " + detail + " enthält mehr als 32.767 Zeichen; so viel fasst eine Zelle einer Excel-Tabelle nicht.\n\n"
             "Ich breche ab.";
    case SpreadsheetProblem::BadSheetName:
      return "Der Blattname \"" + detail + "\" ist in einer Excel-Tabelle nicht erlaubt (höchstens 31 Zeichen, "
             "keines der Zeichen [ ] : * ? / \\ und kein Apostroph am Anfang oder Ende).\n\nIch breche ab.";
    case SpreadsheetProblem::TooManyRows:
      return "Die Tabelle hat " + detail + " Zeilen; eine Excel-Tabelle fasst höchstens 1.048.576 Zeilen.\n\n"
             "Ich breche ab.";
    case SpreadsheetProblem::TooManyColumns:
      return "Die Tabelle hat " + detail + " Spalten; eine Excel-Tabelle fasst höchstens 16.384 Spalten.\n\n"
             "Ich breche ab.";
    case SpreadsheetProblem::NotWritten:
      break;
  }
  // NotWritten gets the write-failed message, with detail as the path.
  return SpreadsheetWriteFailedMessage(detail);
}

std::string CheckSpreadsheetLimits(const TextGrid& grid) {
  // Rows are checked before columns and both before any cell, so only the first limit found is
  // reported; the cell scan goes row by row and names the first cell over kSpreadsheetMaxCellBytes
  // bytes.
  if (grid.rows > kSpreadsheetMaxRows)
    return SpreadsheetProblemMessage(SpreadsheetProblem::TooManyRows, FormatGrouped(std::to_string(grid.rows)));
  if (grid.columns > kSpreadsheetMaxColumns)
    return SpreadsheetProblemMessage(SpreadsheetProblem::TooManyColumns, FormatGrouped(std::to_string(grid.columns)));
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c)
      if (grid.At(r, c).size() > kSpreadsheetMaxCellBytes)
        return SpreadsheetProblemMessage(SpreadsheetProblem::CellTooLong, CellName(r + 1, c + 1));
  return {};
}

std::vector<std::optional<double>> SpreadsheetColumnWidths(const TextGrid& grid, int layout) {
  std::vector<std::optional<double>> widths(std::size_t(std::max(0, grid.columns)));
  // Layout 5 fits the first 13 columns, layout 3 the first 2, fewer when the grid is narrower;
  // every other column stays nullopt.
  const int fitted = layout == 5 ? 13 : layout == 3 ? 2 : 0;
  for (int c = 0; c < fitted && c < grid.columns; ++c) {
    std::size_t longest = 0;
    // Width is the longest cell in characters with one blank in front, plus kFitPadding: a longest
    // cell "1.234,50" gives 8 + 1 + 1 = 10.
    for (int r = 0; r < grid.rows; ++r) longest = std::max(longest, CharacterCount(" " + grid.At(r, c)));
    widths[std::size_t(c)] = double(longest) + kFitPadding;
  }
  return widths;
}

std::string SpreadsheetSheetName(const std::string& name) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    const bool starts = (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    // Stops before a 32nd character begins, so a multibyte character is never cut; only lead bytes
    // are counted, so the limit is in characters, not bytes.
    if (starts && characters == kMaxSheetName) break;
    if (starts) ++characters;
    // The refused signs are all ASCII, so replacing byte by byte never touches part of a multibyte
    // character.
    out += std::string("[]:*?/\\").find(ch) == std::string::npos ? ch : '_';
  }
  // The format also refuses an apostrophe at either end.
  if (!out.empty() && out.front() == '\'') out.front() = '_';
  if (!out.empty() && out.back() == '\'') out.back() = '_';
  if (out.empty()) out = "Tabelle1";
  return out;
}

std::string SpreadsheetFileName(const std::string& sheetName, const std::function<bool(const std::string&)>& taken) {
  std::string base;
  // Each listed ASCII sign becomes '_'.
  for (char ch : sheetName) base += std::string("/\\:*?\"<>|").find(ch) == std::string::npos ? ch : '_';
  // An empty base, "." and ".." fall back to "Tabelle", giving "Tabelle.xlsx".
  if (base.empty() || base == "." || base == "..") base = "Tabelle";
  std::string name = base + ".xlsx";
  // Tries " (2)", " (3)" and so on until taken refuses the name; without a taken function the loop
  // never runs and "<base>.xlsx" is returned. Example: with "Tipps.xlsx" and "Tipps (2).xlsx"
  // taken the result is "Tipps (3).xlsx".
  for (int n = 2; taken && taken(name); ++n) name = base + " (" + std::to_string(n) + ").xlsx";
  return name;
}

std::string SpreadsheetNotOpenedMessage(const std::string& path) {
  return "Auf Ihrem Rechner ist kein Programm eingerichtet, das Excel-Tabellen (.xlsx) öffnet.\n\n"
         "Ich habe die Tabelle gespeichert unter:\n" +
         path;
}

std::string SpreadsheetReplaceQuestion(const std::string& path) {
  return "Die Datei \"" + path + "\" gibt es schon.\n\nMöchten Sie sie ersetzen?";
}

std::string SpreadsheetWriteFailedMessage(const std::string& path) {
  return "Ich konnte die Tabelle nicht in die Datei \"" + path + "\" schreiben.\n\nIch breche ab.";
}

}  // namespace kw
