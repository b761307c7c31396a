#pragma once
// Grids of text cells and the row file (Rasterdatei) in which row windows keep them.
#include <array>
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

struct RowFileResult {
  TextGrid grid;      // what was read, even when the file stopped early
  std::string error;  // German message, empty when the file was whole
};
RowFileResult DecodeRowFile(const Bytes& bytes);

// How often each number 1..49 occurs in columns 1..6 of rows 1.. of a row grid; other cells are skipped.
std::array<int, 50> CountNumbersInRows(const TextGrid& grid);
// The text of a frequency cell: the count, or " -" for none.
std::string FrequencyText(int count);

}  // namespace kw
