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

// Every cell with one blank in front, fixed rows and columns included; [row][column].
std::vector<std::vector<std::string>> SpreadsheetCells(const TextGrid& grid);

// Layout 5 fits columns A..M to their content, layout 3 columns A and B; others fit none.
// Widths in characters; nullopt leaves the column at the default width.
std::vector<std::optional<double>> SpreadsheetColumnWidths(const TextGrid& grid, int layout);

// A sheet name the file format accepts: at most 31 characters, none of []:*?/\ .
std::string SpreadsheetSheetName(const std::string& name);

// "<sheet name>.xlsx" in folder, or "<sheet name> (2).xlsx" and so on when taken, so an export that
// is still open in the spreadsheet application is never overwritten.
std::string SpreadsheetFileName(const std::string& sheetName, const std::function<bool(const std::string&)>& taken);

// The desktop has no application for .xlsx files: where the exported table can be found.
std::string SpreadsheetNotOpenedMessage(const std::string& path);
std::string SpreadsheetWriteFailedMessage(const std::string& path);

}  // namespace kw
