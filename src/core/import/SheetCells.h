#pragma once
// The cells the sheet readers collect, and the reasons they give; shared by the readers only.
#include <string>
#include <tuple>
#include <vector>

#include "import/SheetReaders.h"

namespace kw {

inline constexpr const char* kSheetTooLarge = "ihr erstes Tabellenblatt ist zu groß (höchstens 100.000 Zeilen, 256 Spalten und 1.000.000 Zellen)";
inline constexpr const char* kMemberTooLarge = "sie ist zu groß (ein Teil von ihr ist entpackt größer als 64 MB)";
inline constexpr const char* kNotSpreadsheet = "sie ist keine Excel- oder OpenDocument-Tabelle";

// Cells with a value, in any order; the used range runs from A1 to the last row and column of them.
class SheetCells {
 public:
  // False when the cell lies beyond the sheet limits; empty texts are not kept.
  bool Add(int row, int column, std::string text) {
    if (row < 1 || column < 1 || row > kMaxSheetRows || column > kMaxSheetColumns) return false;
    if (text.empty()) return true;
    if (cells_.size() >= kMaxSheetCells) return false;
    if (row > rows_) rows_ = row;
    if (column > columns_) columns_ = column;
    cells_.emplace_back(row, column, std::move(text));
    return true;
  }
  // rows + 1 by columns + 1; a later cell at the same place wins. False when the range is too large.
  bool ToGrid(TextGrid& grid) {
    if (std::size_t(rows_ + 1) * std::size_t(columns_ + 1) > kMaxSheetCells) return false;
    grid = TextGrid(columns_ + 1, rows_ + 1);
    for (auto& [row, column, text] : cells_) grid.At(row, column) = std::move(text);
    cells_.clear();
    return true;
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::tuple<int, int, std::string>> cells_;
};

}  // namespace kw
