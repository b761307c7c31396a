#pragma once
// Sorting grid rows by several key columns, each read as number, date/time or text.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "systems/RowFile.h"

namespace kw {

inline constexpr const char* kBadRowsError = "Falsche Zeilenangabe";
inline constexpr const char* kBadTypeCountError = "Falsche Anzahl bei Sortiertyp";
inline constexpr const char* kBadColumnError = "Falsche Spaltenangabe";
inline constexpr const char* kNotNumberError = "Werte entsprechen nicht dem Typ Zahl";
inline constexpr const char* kNotDateError = "Werte entsprechen nicht dem Typ Datum/Zeit";

// Key types: 0 number, 1 date/time, any other value text.
inline constexpr std::uint8_t kSortNumber = 0;
inline constexpr std::uint8_t kSortDate = 1;
inline constexpr std::uint8_t kSortText = 2;

class GridSortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SortGridOptions {
  bool ascending = true;
  bool fixedColumnsSortable = false;  // may the fixed columns (a running number) be keys and move?
  bool clampColumns = false;          // move keys outside the sortable columns to the nearest one
  bool emptyLast = false;             // empty cells at the end, in either direction
  bool emptyNumbersExtreme = true;    // empty numbers count as the extreme values, else as 0
  std::string decimalSeparator = ",";
};

// What an empty cell counts as.
struct EmptyCellValues {
  double number = 0;
  double date = 0;
  std::string text;
};
EmptyCellValues EmptyValuesFor(const SortGridOptions& options);

// -1, 0 or 1. Throws GridSortError with kNotNumberError / kNotDateError for unreadable cells.
int CompareGridCells(const TextGrid& grid, int column, std::uint8_t type, int rowA, int rowB,
                     const EmptyCellValues& empty, const std::string& decimalSeparator = ",");

// Sorts rows firstRow..lastRow; columns below fixedColumns stay unless fixedColumnsSortable.
// Returns the German error text, empty on success. On an error found while comparing, the rows keep
// the order they had reached.
std::string SortGrid(TextGrid& grid, int fixedColumns, std::vector<int> keys, const std::vector<std::uint8_t>& types,
                     int firstRow, int lastRow, const SortGridOptions& options);

// Readers shared with the comparison; nullopt when the text is not of the type.
std::optional<double> ReadGridNumber(const std::string& text, const std::string& decimalSeparator = ",");
std::optional<double> ReadGridDateTime(const std::string& text);

}  // namespace kw
