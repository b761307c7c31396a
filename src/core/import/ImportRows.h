#pragma once
// The import window's grid: reading rows from CSV/text, spreadsheet and ".rei" files, its headings
// and count line, and the check that stands before every hand-off of its rows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Refusals.h"
#include "systems/Expansion.h"
#include "systems/RowFile.h"

namespace kw {

// Grid layout: column 0 "Reihe", 1..6 the numbers, 7 "Schein-Nr." (the slip number for online play).
inline constexpr int kImportColumns = 8;
inline constexpr int kSlipNumberColumn = 7;
inline constexpr int kRowsPerOnlineSlip = 12;
// A ".rei" record: the six numbers as bytes.
inline constexpr std::size_t kReiRecordBytes = 6;

inline constexpr const char* kImportIntroText =
    "Hier können Tipp-Zahlen aus verschiedenen Datei-Formaten importiert werden.";
inline constexpr const char* kImportReadError = "Es gab leider einen Fehler beim Einlesen - ich hab´ keine Schuld!";

struct ImportResult {
  TextGrid grid;      // what was read, also up to an error
  std::string error;  // German message, empty when all went well
};

// Text of a CSV or text file: UTF-8 with or without byte-order mark, otherwise Windows-1252.
std::string DecodeImportText(const Bytes& bytes);
// Lines split at CR LF, LF or CR; a line break at the very end ends the last line.
std::vector<std::string> SplitImportLines(const std::string& text);

// The delimited lines as a grid: the separator is the semicolon when cutting at it gives more lines
// whose first six fields are numbers 1..49 than cutting at the comma ("7,0" counting as 7); else the
// comma when there are more commas than semicolons in all lines, else the semicolon. In a semicolon
// file a cell like "7,0" or "12,00" becomes the whole number ("7", "12"). The first line's
// separators outside double quotes give the field count F; typographic quotes „ “ count as two
// double quotes each. Grid of F + 1 columns and one row per line, line k in row k, field j in
// column j; the last field takes the rest of its line, quoted separators do not split, and all
// double quotes are removed. More than kMaxSheetCells cells give an empty grid (0 columns).
TextGrid ParseDelimitedLines(std::vector<std::string> lines);
// The file read and parsed; a missing file gives "Ich habe die Datei … nicht gefunden." and an
// empty grid.
ImportResult ParseDelimitedFile(const std::filesystem::path& file);

// Told when a file holds no rows at all (empty, or only a heading line); the import then keeps the
// grid it had.
std::string ImportNoRowsMessage(const std::filesystem::path& file);

// Whether a line of the file is a row rather than a heading: its first six fields are numbers 1..49.
bool LineIsRow(const TextGrid& parsed, int row);

// The CSV import: the file parsed; the first line is the heading row unless it is a row itself (then
// it becomes row 1, so a file without heading loses nothing); ShiftColumnsRight when the grid has
// exactly 6 columns or the cell in column 6 of row 1 has exactly 7 characters; the headings set.
// A file without rows gives ImportNoRowsMessage and an empty grid, as the other imports do.
ImportResult ImportDelimitedFile(const std::filesystem::path& file);

// The spreadsheet import: the first sheet's used range from A1 in rows 1.. and columns 1..; slip
// numbers are taken when the last column of row 1 holds exactly 7 characters. A sheet that starts
// with the row grid's heading ("Reihe", "Zahl 1".."Zahl 6", as the program's own export writes it)
// keeps its numbers in their columns instead of taking the heading and the row numbers as rows.
struct SheetImport {
  ImportResult result;
  bool slipNumbers = false;
};
SheetImport ImportSpreadsheetFile(const std::filesystem::path& file);

// ".rei" files: 6-byte records without header, record k in row k; a trailing partial record is
// ignored. Files of more than kMaxSheetRows records are refused.
ImportResult ImportReiFile(const std::filesystem::path& file);
ImportResult DecodeReiFile(const Bytes& bytes);

// Every data cell one column to the right (the last column's content is lost, column 1 takes
// column 0's); column 0 gets the row number.
void ShiftColumnsRight(TextGrid& grid);
// Heading row "Reihe", "Zahl 1".."Zahl 6", "Schein-Nr." (the grid is widened to 8 columns at least);
// with afterImport every data row is numbered "   k".
void SetImportHeadings(TextGrid& grid, bool afterImport);

// The six numbers of a data row when they are six distinct whole numbers 1..49 (blanks around a
// number allowed); nullopt for anything else, a heading, "7,0" or an empty cell among them.
std::optional<Row6> ValidImportRow(const TextGrid& grid, int row);
// The data rows (from 1) that are not valid.
std::vector<int> InvalidImportRows(const TextGrid& grid);
// Removes the invalid rows and renumbers the rest; returns how many went.
int RemoveInvalidImportRows(TextGrid& grid);

// "Es wurden N Reihen eingelesen: V gültig, M ungültig (rot markiert)."; without invalid rows only "V gültig."
std::string ImportCountText(const TextGrid& grid);

// The refusal naming the first invalid row and how many there are.
std::string InvalidImportRowsMessage(int firstRow, int count);

// What a hand-off (slip printing, analysis, online play, saving as tickets) receives: every data
// row, checked. error is emptyMessage when cell (1, 1) is empty, the invalid-rows message when any
// row is invalid; then rows is empty. With slipNumbers, the text in column 7 of rows 1, 13, 25, …
// (the first row of each online slip of twelve rows), one per slip.
struct ImportHandOff {
  std::vector<Row6> rows;
  std::vector<std::string> slipNumbers;
  std::string error;
};
ImportHandOff ImportRowsForHandOff(const TextGrid& grid, bool slipNumbers, const std::string& emptyMessage);

// The rows as the row-set analysis takes them: the six numbers joined by ",", one line per row.
inline constexpr const char* kImportAnalysisSource = "Import-Reihen";
std::vector<std::string> AnalysisLines(const std::vector<Row6>& rows);

// The sort command: the six numbers of every valid row ascending, then the rows by their numbers
// (empty cells first), renumbered. Returns the sorting's German error, empty on success.
std::string SortImportRows(TextGrid& grid);

}  // namespace kw
