/*
 * Prepares a text grid for export to an .xlsx file: the cell texts, widths for the columns of
 * fitted layouts, a sheet name within the 31-character limit, a file name not already taken, and
 * column letters for cell names. Character counts use UTF-8 code points, so umlauts count once.
 */
#include "output/Spreadsheet.h"

#include <algorithm>

namespace kw {

namespace {

// Code points, not bytes: "Zahl ü" is six characters wide.
std::size_t CharacterCount(const std::string& s) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx).
  return std::size_t(std::count_if(s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

constexpr std::size_t kMaxSheetName = 31;
constexpr double kFitPadding = 1.0;  // room the spreadsheet's own fitting leaves around the text

}  // namespace

std::string ColumnLetters(int column) {
  std::string letters;
  // Bijective base 26: 1 gives A, 26 gives Z, 27 gives AA, 28 gives AB; 0 or less gives an empty
  // string.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters;
}

std::string CellName(int row, int column) { return ColumnLetters(column) + std::to_string(row); }

std::vector<std::vector<std::string>> SpreadsheetCells(const TextGrid& grid) {
  std::vector<std::vector<std::string>> cells(std::size_t(std::max(0, grid.rows)));
  for (int r = 0; r < grid.rows; ++r) {
    auto& row = cells[std::size_t(r)];
    row.reserve(std::size_t(grid.columns));
    // Every cell gets a leading blank, which the fitted widths below also count.
    for (int c = 0; c < grid.columns; ++c) row.push_back(" " + grid.At(r, c));
  }
  return cells;
}

std::vector<std::optional<double>> SpreadsheetColumnWidths(const TextGrid& grid, int layout) {
  std::vector<std::optional<double>> widths(std::size_t(std::max(0, grid.columns)));
  // Layout 5 fits the first 13 columns and layout 3 the first 2; all other columns stay nullopt.
  // The longest text plus 1 is used: " Zahl ü" has 7 characters, giving 8.0.
  const int fitted = layout == 5 ? 13 : layout == 3 ? 2 : 0;
  for (int c = 0; c < fitted && c < grid.columns; ++c) {
    std::size_t longest = 0;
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
    // Stops at the start of the 32nd character, so a multi-byte character is never cut; characters
    // a sheet name may not hold become '_'.
    if (starts && characters == kMaxSheetName) break;
    if (starts) ++characters;
    out += std::string("[]:*?/\\").find(ch) == std::string::npos ? ch : '_';
  }
  if (out.empty()) out = "Tabelle1";
  return out;
}

std::string SpreadsheetFileName(const std::string& sheetName, const std::function<bool(const std::string&)>& taken) {
  std::string base;
  for (char ch : sheetName) base += std::string("/\\:*?\"<>|").find(ch) == std::string::npos ? ch : '_';
  if (base.empty() || base == "." || base == "..") base = "Tabelle";
  std::string name = base + ".xlsx";
  // Tries "x.xlsx", then "x (2).xlsx", "x (3).xlsx", … until taken says free; without a callback
  // the first name is used.
  for (int n = 2; taken && taken(name); ++n) name = base + " (" + std::to_string(n) + ").xlsx";
  return name;
}

std::string SpreadsheetNotOpenedMessage(const std::string& path) {
  return "Auf Ihrem Rechner ist kein Programm eingerichtet, das Excel-Tabellen (.xlsx) öffnet.\n\n"
         "Ich habe die Tabelle gespeichert unter:\n" +
         path;
}

std::string SpreadsheetWriteFailedMessage(const std::string& path) {
  return "Ich konnte die Tabelle nicht in die Datei \"" + path + "\" schreiben.\n\nIch breche ab.";
}

}  // namespace kw
