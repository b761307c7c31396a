#pragma once
// Reading the first sheet of a spreadsheet file: .xlsx and .ods (zip through libzip, XML through
// expat) and .xls (Excel 97-2003, our own BIFF8 reader). Cells come as the sheet shows them;
// whole numbers without decimals.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/AtomicFile.h"
#include "systems/RowFile.h"

namespace kw {

// A sheet larger than this is refused rather than read (the import grid would not hold it anyway).
inline constexpr int kMaxSheetRows = 100'000;
inline constexpr int kMaxSheetColumns = 256;
inline constexpr std::size_t kMaxSheetCells = 1'000'000;
inline constexpr std::uintmax_t kMaxSpreadsheetFileBytes = 64u << 20;

// The used range A1..last cell with a value of the first sheet: grid of rows + 1 and columns + 1,
// sheet row r, column c (both from 1) in grid row r, column c; row 0 and column 0 stay empty.
struct SheetReadResult {
  TextGrid grid;      // empty (0 x 0) on an error
  std::string error;  // German message, empty on success
};

// The reason when the content cannot be read, for SheetUnreadableMessage; empty on success.
struct SheetContent {
  TextGrid grid;
  std::string reason;
};
SheetContent ReadXlsxContent(const Bytes& bytes);
SheetContent ReadOdsContent(const Bytes& bytes);
SheetContent ReadXlsContent(const Bytes& bytes);

// Picks the reader by the file's content (zip with a workbook, zip with an OpenDocument
// spreadsheet, or an Excel 97-2003 compound file), whatever the file is named.
SheetReadResult ReadExcelSheet(const std::filesystem::path& file);

// A number as a German sheet shows it in the standard format: "7", "-3", "7,5", "0,001".
std::string SheetNumberText(double value);

std::string FileNotFoundMessage(const std::filesystem::path& file);
// For a name that holds no regular file: FileNotFoundMessage when nothing lies there, else why a
// folder or a device cannot be read (ReadFailedMessage).
std::string NoFileMessage(const std::filesystem::path& file);
std::string SheetUnreadableMessage(const std::filesystem::path& file, const std::string& reason);
std::string ImportFileTooLargeMessage(const std::filesystem::path& file);
std::string ImportTooManyRowsMessage(const std::filesystem::path& file);

}  // namespace kw
