#pragma once
// The row grid every row window shows, prints and keeps in a row file (see systems/RowFile.h).
#include <string>
#include <vector>

namespace kw {

struct TextGrid;

// Screen widths of the row grid's columns: "Reihe" 45 pixels, the six numbers 50 each.
inline std::vector<int> RowGridColumnWidths() { return {45, 50, 50, 50, 50, 50, 50}; }

// The running number as the row windows renumber their rows: three blanks, then the number.
inline std::string RowNumberText(int row) { return "   " + std::to_string(row); }

// Whether a row grid holds nothing to save, print or export: its first number cell is empty.
bool RowGridIsEmpty(const TextGrid& grid);

}  // namespace kw
