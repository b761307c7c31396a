#pragma once
// Grids of text cells and the row file (Rasterdatei) in which row windows keep them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "systems/Expansion.h"

namespace kw {

struct TextGrid {
  int columns = 0;
  int rows = 0;  // including the heading row
  std::string tag;
  std::vector<std::string> cells;  // row-major, rows * columns

  TextGrid() = default;
  TextGrid(int columnCount, int rowCount) : columns(columnCount), rows(rowCount), cells(std::size_t(columnCount) * std::size_t(rowCount)) {}
  std::string& At(int row, int column) { return cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)]; }
  const std::string& At(int row, int column) const {
    return cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
  }
};

// Heading "Reihe", "Zahl 1".."Zahl 6"; column 0 numbers the rows 1..r.
TextGrid MakeRowGrid(const std::vector<Row6>& rows);
// An empty row grid with the heading and the given count of empty rows.
TextGrid EmptyRowGrid(int emptyRows);

// Lines: columns, rows, tag, then every cell column by column; CR LF, Windows-1252.
Bytes EncodeRowFile(const TextGrid& grid);

// What the row windows can hold: the number column and six numbers, 10,000 rows below the heading.
constexpr int kRowFileColumns = 7;
constexpr int kMaxRowFileRows = 10'000;
// Far more than 7 x 10,001 short lines; a bigger file is refused before it is read.
constexpr std::uintmax_t kMaxRowFileBytes = 4'000'000;

struct RowFileResult {
  TextGrid grid;      // the complete rows read (heading included); columns 0 when nothing was
  std::string error;  // German message, empty when the file was whole
};
// The column counts a window takes: the number column and its numbers.
struct RowFileColumns {
  int least = kRowFileColumns;
  int most = kRowFileColumns;
};
// Only a whole file gives its tag line; a cut file gives the rows that are complete and no tag.
RowFileResult DecodeRowFile(const Bytes& bytes, RowFileColumns allowed = {});
// The file's size is checked before it is read; an unreadable file gives the read message.
RowFileResult ReadRowFile(const std::filesystem::path& file, RowFileColumns allowed = {});

// How often each number 1..49 occurs in columns 1..6 of rows 1.. of a row grid; other cells are skipped.
std::array<int, 50> CountNumbersInRows(const TextGrid& grid);
// The text of a frequency cell: the count, or " -" for none.
std::string FrequencyText(int count);

}  // namespace kw
