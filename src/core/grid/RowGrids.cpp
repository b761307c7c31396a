#include "grid/RowGrids.h"

#include "systems/RowFile.h"

namespace kw {

// A grid too small to have row 1, column 1 counts as empty.
bool RowGridIsEmpty(const TextGrid& grid) { return grid.rows < 2 || grid.columns < 2 || grid.At(1, 1).empty(); }

}  // namespace kw
