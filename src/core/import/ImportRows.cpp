/*
 * Reads rows of six numbers into a TextGrid from delimited text files, from sheets read by
 * ReadExcelSheet and from the fixed-size records of ImportReiFile, then checks, cleans, sorts and
 * hands them on. Each import ends in SetImportHeadings, so row 0 holds the headings, column 0 the
 * running number, columns 1..6 the numbers and kSlipNumberColumn a slip number. ValidImportRow is
 * the rule for a good row, six different whole numbers 1..49, and InvalidImportRows,
 * RemoveInvalidImportRows, ImportCountText, ImportRowsForHandOff and SortImportRows all go through
 * it.
 */
#include "import/ImportRows.h"

#include <algorithm>
#include <system_error>

#include "common/Cp1252.h"
#include "grid/GridSort.h"
#include "grid/RowGrids.h"
#include "import/SheetReaders.h"

namespace kw {
namespace {

// Separators inside double quotes become this byte before a line is cut and are turned back in
// each cell, so a quoted separator stays part of its field.
constexpr char kQuotedSeparator = '\x01';

bool IsValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0xC0 and 0xC1 leads, stray continuation bytes and
    // sequences cut off by the end all make the text fail.
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || (length == 2 && c < 0xC2) || i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains from is not
  // replaced again.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::size_t CharacterCount(const std::string& utf8) {
  // Counts lead bytes, one per code point; the imports use it to spot seven-character texts.
  return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::optional<int> WholeNumber(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  auto last = text.find_last_not_of(" \t");
  // Longer than two characters: leading zeros go, keeping at least one digit, so "007" reads as 7
  // and "000" as 0, while "100" and "7 8" fail.
  if (last - first + 1 > 2) {
    // Leading zeros are still a whole number ("07"), anything longer is out of range anyway.
    while (first < last && text[first] == '0') ++first;
    if (last - first + 1 > 2) return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = first; i <= last; ++i) {
    // At most two digits remain, so the value stays below 100.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "7,0", "12,00": a whole number written with a decimal comma and nothing but zeros after it.
bool IsWholeWithDecimalZeros(const std::string& text) {
  auto comma = text.find(',');
  // "12,00" passes, while "12,50", ",0" and "7," do not; the next checks refuse blanks alone on
  // either side of the comma.
  if (comma == std::string::npos || comma == 0 || comma + 1 == text.size()) return false;
  auto first = text.find_first_not_of(" \t");
  auto last = text.find_last_not_of(" \t");
  if (first >= comma || last <= comma) return false;
  for (std::size_t i = first; i < comma; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  for (std::size_t i = comma + 1; i <= last; ++i)
    if (text[i] != '0') return false;
  return true;
}

std::string WithoutDecimalZeros(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  // Called only after IsWholeWithDecimalZeros, so a first non-blank exists before the comma: "
  // 12,00" gives "12".
  return text.substr(first, text.find(',') - first);
}

// Whether the line's first six fields, cut at separator outside double quotes, are whole numbers
// 1..49; with a semicolon "7,0" counts as 7.
bool SplitsIntoRow(const std::string& line, char separator) {
  int field = 0;
  std::string cell;
  bool quoted = false;
  auto cellIsNumber = [&] {
    // The quote signs were kept in cell while toggling quoted and are dropped only for this test.
    std::erase(cell, '"');
    if (separator == ';' && IsWholeWithDecimalZeros(cell)) cell = WithoutDecimalZeros(cell);
    auto number = WholeNumber(cell);
    return number && *number >= 1 && *number <= 49;
  };
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) {
      if (!cellIsNumber()) return false;
      // The sixth separator means six numeric fields were seen and the rest is not looked at:
      // "1;2;3;4;5;6;x" counts.
      if (++field == 6) return true;
      cell.clear();
    } else {
      cell += c;
    }
  }
  // A line ending after exactly six fields also counts, its last field tested here: "1;2;3;4;5;6"
  // has five separators; fewer fields give false.
  return field == 5 && cellIsNumber();
}

TextGrid Widened(TextGrid grid, int columns) {
  // grid is taken by value so its cells can be moved; a grid already wide enough comes back
  // unchanged.
  if (grid.columns >= columns) return grid;
  TextGrid wide(columns, grid.rows);
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) wide.At(row, column) = std::move(grid.At(row, column));
  wide.tag = grid.tag;
  return wide;
}

// Moves every row one down, so the heading row 0 is empty and nothing of the file is lost.
void InsertHeadingRow(TextGrid& grid) {
  // Inserting one row's worth of empty strings at the front shifts every row because cells runs
  // row after row.
  grid.cells.insert(grid.cells.begin(), std::size_t(grid.columns), std::string());
  ++grid.rows;
}

bool IsRowGridHeading(const TextGrid& grid) {
  // Recognises the heading of the program's own export: "Reihe" at row 1, column 1, then "Zahl
  // 1".."Zahl 6" beside it; eight columns are needed so the numbers fit.
  if (grid.rows < 2 || grid.columns < 8 || grid.At(1, 1) != "Reihe") return false;
  for (int k = 1; k <= 6; ++k)
    if (grid.At(1, k + 1) != "Zahl " + std::to_string(k)) return false;
  return true;
}

}  // namespace

std::string DecodeImportText(const Bytes& bytes) {
  std::string text(bytes.begin(), bytes.end());
  // A leading three-byte mark is dropped and the rest is taken as UTF-8 without further checking.
  if (text.starts_with("\xEF\xBB\xBF")) return text.substr(3);
  if (IsValidUtf8(text)) return text;
  // Text that is not valid UTF-8 is read as code page 1252; pure ASCII already counts as UTF-8.
  return Cp1252ToUtf8(text);
}

std::vector<std::string> SplitImportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF ends one line, a lone CR or LF also ends one: "a\r\n\nb" gives "a", "", "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without terminator is kept; a terminator at the very end adds no empty line, and
  // empty text gives no lines.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TextGrid ParseDelimitedLines(std::vector<std::string> lines) {
  std::size_t semicolons = 0, commas = 0;
  for (auto& line : lines) {
    // Each of the two escaped characters becomes two double quotes, which toggle quoted twice and
    // are later erased from the cell, so they never open a quoted section.
    ReplaceAll(line, "\u201E", "\"\"");
    ReplaceAll(line, "\u201C", "\"\"");
    semicolons += std::size_t(std::count(line.begin(), line.end(), ';'));
    commas += std::size_t(std::count(line.begin(), line.end(), ','));
  }
  // A German spreadsheet writes "1,0;7,0;…": more commas than semicolons, yet the semicolon is the
  // separator when it gives more lines that are rows; otherwise the more frequent sign is.
  std::size_t semicolonRows = 0, commaRows = 0;
  for (const auto& line : lines) {
    semicolonRows += SplitsIntoRow(line, ';');
    commaRows += SplitsIntoRow(line, ',');
  }
  // For "1,0;7,0;12,0;20,0;33,0;41,0" the semicolon split reads 1, 7, 12, 20, 33, 41 while the
  // comma split meets "0;7", so semicolonRows wins although commas outnumber semicolons; with
  // equal counts and no winner the separator is ';'.
  const char separator = semicolonRows > commaRows ? ';' : commas > semicolons ? ',' : ';';

  // The first line alone sets the field count; later lines with more fields keep the rest,
  // separators included, in their last cell, and shorter lines leave cells empty.
  int fields = 1;
  if (!lines.empty()) {
    bool quoted = false;
    for (char c : lines.front()) {
      if (c == '"') quoted = !quoted;
      else if (c == separator && !quoted) ++fields;
    }
  }
  for (auto& line : lines) {
    bool quoted = false;
    for (char& c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == separator && quoted) c = kQuotedSeparator;
    }
  }

  // A grid beyond the import's limits is not even allocated.
  if (std::size_t(fields + 1) * lines.size() > kMaxSheetCells) return TextGrid();
  TextGrid grid(fields + 1, int(lines.size()));
  for (int row = 0; row < grid.rows; ++row) {
    const std::string& line = lines[std::size_t(row)];
    std::size_t start = 0;
    // start <= size lets a line ending in a separator get an empty last field.
    for (int field = 1; field <= fields && start <= line.size(); ++field) {
      std::size_t end = field == fields ? std::string::npos : line.find(separator, start);
      std::string cell = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
      std::replace(cell.begin(), cell.end(), kQuotedSeparator, separator);
      std::erase(cell, '"');
      // As in SplitsIntoRow, only semicolon files turn "7,0" into "7".
      if (separator == ';' && IsWholeWithDecimalZeros(cell)) cell = WithoutDecimalZeros(cell);
      grid.At(row, field) = std::move(cell);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return grid;
}

ImportResult ParseDelimitedFile(const std::filesystem::path& file) {
  std::error_code error;
  // The checks run from cheapest to dearest: a regular file, its size against
  // kMaxSpreadsheetFileBytes before reading, the line count with one heading line allowed over
  // kMaxSheetRows, then the cell count.
  if (!std::filesystem::is_regular_file(file, error)) return {{}, NoFileMessage(file)};
  auto size = std::filesystem::file_size(file, error);
  if (error) return {{}, kImportReadError};
  if (size > kMaxSpreadsheetFileBytes) return {{}, ImportFileTooLargeMessage(file)};
  auto bytes = ReadWholeFile(file);
  if (!bytes) return {{}, kImportReadError};
  auto lines = SplitImportLines(DecodeImportText(*bytes));
  if (lines.size() > std::size_t(kMaxSheetRows) + 1) return {{}, ImportTooManyRowsMessage(file)};
  TextGrid grid = ParseDelimitedLines(std::move(lines));
  if (grid.columns == 0) return {{}, ImportTooManyRowsMessage(file)};
  return {std::move(grid), {}};
}

std::string ImportNoRowsMessage(const std::filesystem::path& file) {
  return "Die Datei " + file.filename().string() + " enth\xC3\xA4lt keine Reihen.";
}

// Weaker than ValidImportRow, as repeated numbers pass; it only tells whether the first line is
// data rather than a heading.
bool LineIsRow(const TextGrid& parsed, int row) {
  if (row >= parsed.rows || parsed.columns < 7) return false;
  for (int column = 1; column <= 6; ++column) {
    auto number = WholeNumber(parsed.At(row, column));
    if (!number || *number < 1 || *number > 49) return false;
  }
  return true;
}

ImportResult ImportDelimitedFile(const std::filesystem::path& file) {
  ImportResult result = ParseDelimitedFile(file);
  if (!result.error.empty()) return result;
  TextGrid& grid = result.grid;
  // A first line that is already a row, or a file without lines, gets an empty heading row above
  // it, so SetImportHeadings writes over nothing from the file.
  if (grid.rows == 0 || LineIsRow(grid, 0)) InsertHeadingRow(grid);
  // Fewer than two rows now means no line stands under the heading.
  if (grid.rows < 2) return {{}, ImportNoRowsMessage(file)};
  // Five fields (six columns with column 0), or a seven-character text in row 1, column 6, move
  // every column one to the right.
  if (grid.columns == 6 || (grid.columns > 6 && grid.rows > 1 && CharacterCount(grid.At(1, 6)) == 7)) {
    // One column more first, so the shift loses no field of the file.
    const int columns = grid.columns + 1;
    grid = Widened(std::move(grid), columns);
    ShiftColumnsRight(grid);
  }
  SetImportHeadings(grid, true);
  return result;
}

SheetImport ImportSpreadsheetFile(const std::filesystem::path& file) {
  SheetReadResult sheet = ReadExcelSheet(file);
  SheetImport import;
  if (!sheet.error.empty()) {
    import.result.error = sheet.error;
    return import;
  }
  TextGrid grid = std::move(sheet.grid);
  if (IsRowGridHeading(grid)) {
    // The program's own export: heading in row 1, row numbers in column A.
    TextGrid inner(grid.columns - 1, grid.rows - 1);
    for (int row = 2; row < grid.rows; ++row)
      for (int column = 2; column < grid.columns; ++column) inner.At(row - 1, column - 1) = grid.At(row, column);
    grid = std::move(inner);
  }
  if (grid.rows < 2) {
    import.result.error = ImportNoRowsMessage(file);
    return import;
  }
  int lastColumn = grid.columns - 1;
  import.slipNumbers = grid.rows > 1 && lastColumn >= 1 && CharacterCount(grid.At(1, lastColumn)) == 7;
  SetImportHeadings(grid, true);
  import.result.grid = std::move(grid);
  return import;
}

ImportResult DecodeReiFile(const Bytes& bytes) {
  // Bytes after the last whole record are ignored; record k becomes row k + 1, its byte j in
  // column j + 1 as decimal text.
  std::size_t records = bytes.size() / kReiRecordBytes;
  TextGrid grid(kImportColumns, int(records) + 1);
  for (std::size_t k = 0; k < records; ++k)
    for (std::size_t j = 0; j < kReiRecordBytes; ++j)
      grid.At(int(k) + 1, int(j) + 1) = std::to_string(bytes[k * kReiRecordBytes + j]);
  SetImportHeadings(grid, true);
  return {std::move(grid), {}};
}

ImportResult ImportReiFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {{}, NoFileMessage(file)};
  auto size = std::filesystem::file_size(file, error);
  if (error) return {{}, kImportReadError};
  // The row limit is checked from the file size before any byte is read.
  if (size / kReiRecordBytes > std::uintmax_t(kMaxSheetRows)) return {{}, ImportTooManyRowsMessage(file)};
  auto bytes = ReadWholeFile(file);
  if (!bytes) return {{}, kImportReadError};
  // A file shorter than one record has no rows.
  if (bytes->size() < kReiRecordBytes) return {{}, ImportNoRowsMessage(file)};
  return DecodeReiFile(*bytes);
}

void ShiftColumnsRight(TextGrid& grid) {
  for (int row = 1; row < grid.rows; ++row) {
    // Right to left, so each cell is copied before it is overwritten; row 0 stays, and column 0
    // gets the plain row number, which SetImportHeadings with afterImport replaces by
    // RowNumberText.
    for (int column = grid.columns - 1; column >= 1; --column) grid.At(row, column) = grid.At(row, column - 1);
    grid.At(row, 0) = std::to_string(row);
  }
}

void SetImportHeadings(TextGrid& grid, bool afterImport) {
  // An empty grid becomes a single heading row; Widened only adds columns, so wider grids keep
  // theirs.
  if (grid.rows < 1) grid = TextGrid(kImportColumns, 1);
  grid = Widened(std::move(grid), kImportColumns);
  grid.At(0, 0) = "Reihe";
  for (int k = 1; k <= 6; ++k) grid.At(0, k) = "Zahl " + std::to_string(k);
  grid.At(0, kSlipNumberColumn) = "Schein-Nr.";
  if (afterImport)
    for (int row = 1; row < grid.rows; ++row) grid.At(row, 0) = RowNumberText(row);
}

std::optional<Row6> ValidImportRow(const TextGrid& grid, int row) {
  // Row 0, the heading, and rows outside the grid are never valid.
  if (row < 1 || row >= grid.rows || grid.columns < 7) return std::nullopt;
  Row6 numbers{};
  // Bit n records number n, and 49 bits fit in 64. Example: 3, 17, 17 fails at the second 17,
  // whose bit is already set.
  std::uint64_t seen = 0;
  for (int k = 0; k < 6; ++k) {
    auto number = WholeNumber(grid.At(row, k + 1));
    if (!number || *number < 1 || *number > 49 || (seen >> *number & 1)) return std::nullopt;
    seen |= std::uint64_t(1) << *number;
    numbers[std::size_t(k)] = *number;
  }
  return numbers;
}

std::vector<int> InvalidImportRows(const TextGrid& grid) {
  std::vector<int> invalid;
  // Rows are collected in ascending order, which the binary_search in RemoveInvalidImportRows
  // needs.
  for (int row = 1; row < grid.rows; ++row)
    if (!ValidImportRow(grid, row)) invalid.push_back(row);
  return invalid;
}

int RemoveInvalidImportRows(TextGrid& grid) {
  auto invalid = InvalidImportRows(grid);
  if (invalid.empty()) return 0;
  TextGrid kept(grid.columns, grid.rows - int(invalid.size()));
  kept.tag = grid.tag;
  int target = 0;
  for (int row = 0; row < grid.rows; ++row) {
    // Row 0 is always kept. Example: rows 1..5 with 2 and 4 invalid leave rows 1, 3 and 5 as new
    // rows 1, 2 and 3, each renumbered.
    if (row > 0 && std::binary_search(invalid.begin(), invalid.end(), row)) continue;
    for (int column = 0; column < grid.columns; ++column) kept.At(target, column) = std::move(grid.At(row, column));
    if (target > 0) kept.At(target, 0) = RowNumberText(target);
    ++target;
  }
  grid = std::move(kept);
  return int(invalid.size());
}

std::string ImportCountText(const TextGrid& grid) {
  // Row 0 is the heading, so 11 rows with 2 invalid ones report 10 read and 8 valid.
  int rows = std::max(0, grid.rows - 1);
  int invalid = int(InvalidImportRows(grid).size());
  std::string text = "Es wurden " + std::to_string(rows) + " Reihen eingelesen: " + std::to_string(rows - invalid) + " gültig";
  if (invalid > 0) text += ", " + std::to_string(invalid) + " ungültig (rot markiert)";
  return text + ".";
}

std::string InvalidImportRowsMessage(int firstRow, int count) {
  std::string text = "Reihe " + std::to_string(firstRow) +
                     " besteht nicht aus sechs verschiedenen ganzen Zahlen von 1 bis 49.";
  text += count == 1 ? " Sie ist die einzige ungültige Reihe und rot markiert."
                     : " Insgesamt sind " + std::to_string(count) + " Reihen ungültig und rot markiert.";
  text += count == 1 ? "\n\nBerichtigen Sie die Reihe" : "\n\nBerichtigen Sie die Reihen";
  return text + " oder entfernen Sie sie mit \u201EUngültige Reihen entfernen\u201C. Ich breche ab.";
}

ImportHandOff ImportRowsForHandOff(const TextGrid& grid, bool slipNumbers, const std::string& emptyMessage) {
  ImportHandOff handOff;
  // An empty grid gives emptyMessage and any invalid row gives the message naming the first one;
  // in both cases no rows are handed on.
  if (RowGridIsEmpty(grid)) {
    handOff.error = emptyMessage;
    return handOff;
  }
  auto invalid = InvalidImportRows(grid);
  if (!invalid.empty()) {
    handOff.error = InvalidImportRowsMessage(invalid.front(), int(invalid.size()));
    return handOff;
  }
  // ValidImportRow has a value for every row here, as InvalidImportRows found none.
  for (int row = 1; row < grid.rows; ++row) handOff.rows.push_back(*ValidImportRow(grid, row));
  // One slip number per kRowsPerOnlineSlip rows, taken from the first row of each slip: row 1, row
  // 1 + kRowsPerOnlineSlip and so on.
  if (slipNumbers && grid.columns > kSlipNumberColumn)
    for (int row = 1; row < grid.rows; row += kRowsPerOnlineSlip)
      handOff.slipNumbers.push_back(grid.At(row, kSlipNumberColumn));
  return handOff;
}

std::vector<std::string> AnalysisLines(const std::vector<Row6>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const Row6& row : rows) {
    std::string line;
    for (int k = 0; k < 6; ++k) {
      // Numbers joined by commas without blanks, as in "3,17,22,30,41,49".
      if (k > 0) line += ',';
      line += std::to_string(row[std::size_t(k)]);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string SortImportRows(TextGrid& grid) {
  if (RowGridIsEmpty(grid)) return {};
  for (int row = 1; row < grid.rows; ++row) {
    auto numbers = ValidImportRow(grid, row);
    // Invalid rows stay as they are; if one holds a cell that is not a number, SortGrid below
    // returns its message.
    if (!numbers) continue;
    std::sort(numbers->begin(), numbers->end());
    // Numbers go back as plain digits, so "07" becomes "7".
    for (int k = 0; k < 6; ++k) grid.At(row, k + 1) = std::to_string((*numbers)[std::size_t(k)]);
  }
  // These options restate the defaults of SortGridOptions.
  SortGridOptions options;
  options.emptyLast = false;
  options.emptyNumbersExtreme = true;
  options.clampColumns = false;
  options.fixedColumnsSortable = false;
  // fixedColumns 1 keeps column 0 out of the keys and out of every swap, and rows 1..rows-1 are
  // sorted below the heading; RowGridIsEmpty above ensures at least two rows, so lastRow is not
  // below firstRow.
  std::string error = SortGrid(grid, 1, {1, 2, 3, 4, 5, 6}, {kSortNumber, kSortNumber, kSortNumber, kSortNumber,
                                                             kSortNumber, kSortNumber},
                               1, grid.rows - 1, options);
  // Column 0 is renumbered whatever SortGrid returned, even after an error.
  for (int row = 1; row < grid.rows; ++row) grid.At(row, 0) = RowNumberText(row);
  return error;
}

}  // namespace kw
