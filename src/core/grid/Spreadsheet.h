#pragma once
// What a grid becomes in a spreadsheet: cell names, cell texts, column widths, the file's name.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "systems/RowFile.h"

namespace kw {

// "A1", "Z7", "AA1", "AZ3", "BA13": column 1..26 is A..Z, then two letters and so on.
std::string CellName(int row, int column);
std::string ColumnLetters(int column);

// What a cell of a grid becomes in the sheet. Amounts, counts and dates as the windows show them
// (German: "1.234,50 €", "46.948.080", "09.10.2024") become numbers with a number format that shows
// them the same way, so the sheet can compute with them; everything else stays text. Numbers with a
// leading zero ("0482910", a SPIEL 77 number) stay text; an estimate marked with "≈" is a number
// whose format shows the mark.
struct SpreadsheetCell {
  enum class Kind { Empty, Text, Number };
  Kind kind = Kind::Empty;
  std::string text;    // Text: the cell's text without surrounding blanks
  double value = 0;    // Number: the value; a date counts days since 30.12.1899
  std::string format;  // Number: the sheet's number format code, e.g. "#,##0.00 \"€\"" or "DD.MM.YYYY"
};
SpreadsheetCell ClassifyCell(const std::string& text);

// Every cell of the grid, fixed rows and columns included; [row][column].
std::vector<std::vector<SpreadsheetCell>> SpreadsheetCells(const TextGrid& grid);

// Why a grid cannot become a sheet. Each has its own message; detail names the cell, the sheet
// name or the file.
enum class SpreadsheetProblem { CellTooLong, BadSheetName, TooManyRows, TooManyColumns, NotWritten };
std::string SpreadsheetProblemMessage(SpreadsheetProblem problem, const std::string& detail);
inline constexpr int kSpreadsheetMaxRows = 1048576;
inline constexpr int kSpreadsheetMaxColumns = 16384;
inline constexpr std::size_t kSpreadsheetMaxCellBytes = 32767;
// The message for the first limit of the file format the grid exceeds, empty when it fits.
std::string CheckSpreadsheetLimits(const TextGrid& grid);

// Layout 5 fits columns A..M to their content, layout 3 columns A and B; others fit none.
// Widths in characters; nullopt leaves the column at the default width.
std::vector<std::optional<double>> SpreadsheetColumnWidths(const TextGrid& grid, int layout);

// A sheet name the file format accepts: at most 31 characters, none of []:*?/\ , no apostrophe at
// either end.
std::string SpreadsheetSheetName(const std::string& name);

// "<sheet name>.xlsx" in folder, or "<sheet name> (2).xlsx" and so on when taken, so an export that
// is still open in the spreadsheet application is never overwritten.
std::string SpreadsheetFileName(const std::string& sheetName, const std::function<bool(const std::string&)>& taken);

// The desktop has no application for .xlsx files: where the exported table can be found.
std::string SpreadsheetNotOpenedMessage(const std::string& path);
std::string SpreadsheetWriteFailedMessage(const std::string& path);
// A name typed without ".xlsx" met an existing file: replace it?
std::string SpreadsheetReplaceQuestion(const std::string& path);

}  // namespace kw
