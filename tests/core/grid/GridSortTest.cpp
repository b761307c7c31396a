/*
 * Checks SortGrid, which reorders the rows of a TextGrid between a first and a last row by one or
 * more key columns. Each key column has a type: number in German format, date/time or text. The
 * options control sort direction, where empty cells go, whether empty numbers count as zero,
 * clamping of column keys and sorting by the fixed first column. Bad arguments and unreadable
 * cells give a German message and leave the cells as they were. The helpers build grids with a
 * heading row and a row-number column 0, and sort rows 1 to the last with 1 as SortGrid's second
 * argument; with that argument, key 0 is refused unless clamped or made sortable.
 */
#include <gtest/gtest.h>

#include "grid/GridSort.h"
#include "grid/RowGrids.h"

namespace {

// Column 0 numbers the rows, the other columns come from the given texts.
kw::TextGrid Grid(const std::vector<std::vector<std::string>>& rows) {
  // The column count is taken from the first text row, plus one for the row-number column; an
  // empty list gives a grid with only that column.
  const int columns = 1 + int(rows.empty() ? 0 : rows[0].size());
  kw::TextGrid grid(columns, int(rows.size()) + 1);
  grid.At(0, 0) = "Reihe";
  for (int c = 1; c < columns; ++c) grid.At(0, c) = "K" + std::to_string(c);
  for (int r = 1; r <= int(rows.size()); ++r) {
    grid.At(r, 0) = kw::RowNumberText(r);
    // Every inner vector must be at least as long as the first one, because each row is read up to
    // that width.
    for (int c = 1; c < columns; ++c) grid.At(r, c) = rows[std::size_t(r - 1)][std::size_t(c - 1)];
  }
  return grid;
}

std::vector<std::string> Column(const kw::TextGrid& grid, int column) {
  std::vector<std::string> out;
  // Row 0 holds the headings, so the collected column starts at the first data row.
  for (int r = 1; r < grid.rows; ++r) out.push_back(grid.At(r, column));
  return out;
}

std::string Sort(kw::TextGrid& grid, std::vector<int> keys, std::vector<std::uint8_t> types, kw::SortGridOptions o = {}) {
  return kw::SortGrid(grid, 1, std::move(keys), types, 1, grid.rows - 1, o);
}

TEST(SortGrid, NumbersSortByValueNotByText) {
  // As text "10" would precede "9"; read as numbers, "1.234,5" is 1234.5, "2,5" is 2.5 and the
  // spaces around "7" are ignored, giving -3 < 2.5 < 7 < 9 < 10 < 100 < 1234.5.
  kw::TextGrid grid = Grid({{"10"}, {"9"}, {"100"}, {"-3"}, {"1.234,5"}, {"2,5"}, {"  7 "}});
  ASSERT_EQ(Sort(grid, {1}, {kw::kSortNumber}), "");
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"-3", "2,5", "  7 ", "9", "10", "100", "1.234,5"}));
  // The running number stays where it is.
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"   1", "   2", "   3", "   4", "   5", "   6", "   7"}));
}

TEST(SortGrid, EmptyCellsFirstOrLastInEitherDirection) {
  struct Case {
    bool ascending, emptyLast;
    std::vector<std::string> expected;
  } cases[] = {
      {true, false, {"", "", "3", "12", "40"}},
      {true, true, {"3", "12", "40", "", ""}},
      {false, false, {"", "", "40", "12", "3"}},
      {false, true, {"40", "12", "3", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ascending << c.emptyLast);
    // The blank " " is sorted as an empty cell, so each case expects two empties together at one
    // end.
    kw::TextGrid grid = Grid({{"12"}, {""}, {"40"}, {"3"}, {" "}});
    kw::SortGridOptions o;
    o.ascending = c.ascending;
    o.emptyLast = c.emptyLast;
    ASSERT_EQ(Sort(grid, {1}, {kw::kSortNumber}, o), "");
    std::vector<std::string> got = Column(grid, 1);
    // A blank and an empty cell may end up in either order, so both are turned into "" before
    // comparing.
    for (auto& s : got)
      if (s == " ") s.clear();
    EXPECT_EQ(got, c.expected);
  }
}

TEST(SortGrid, EmptyNumbersCountAsZeroWhenNotExtreme) {
  kw::TextGrid grid = Grid({{"5"}, {""}, {"-2"}});
  kw::SortGridOptions o;
  // With this option off, the empty cell reads as 0 and lands between -2 and 5 instead of at an
  // end.
  o.emptyNumbersExtreme = false;
  ASSERT_EQ(Sort(grid, {1}, {kw::kSortNumber}, o), "");
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"-2", "", "5"}));
}

TEST(SortGrid, SixNumberColumnsWithEmptyRowsFirst) {
  kw::TextGrid grid = Grid({{"3", "9", "10", "20", "30", "40"},
                            {"3", "9", "10", "20", "30", "39"},
                            {"", "", "", "", "", ""},
                            {"1", "2", "3", "4", "5", "6"},
                            {"3", "10", "11", "12", "13", "14"}});
  // The empty row comes first, as empties do by default. Rows tied on 3 and 9 are decided by
  // column 6, where 39 comes before 40, and the row with 10 in column 2 follows them.
  ASSERT_EQ(Sort(grid, {1, 2, 3, 4, 5, 6}, std::vector<std::uint8_t>(6, kw::kSortNumber)), "");
  EXPECT_EQ(Column(grid, 6), (std::vector<std::string>{"", "6", "39", "40", "14"}));
}

TEST(SortGrid, DatesByTimeAndTextsWithoutCase) {
  // Dates compare by their full time: on 15.01.2020, 09:30:15 comes before 10:00, and a date
  // without a time sorts by its day.
  kw::TextGrid dates = Grid({{"01.02.2020"}, {"15.01.2020 10:00"}, {"15.01.2020 09:30:15"}, {"31.12.1999"}});
  ASSERT_EQ(Sort(dates, {1}, {kw::kSortDate}), "");
  EXPECT_EQ(Column(dates, 1),
            (std::vector<std::string>{"31.12.1999", "15.01.2020 09:30:15", "15.01.2020 10:00", "01.02.2020"}));

  kw::TextGrid texts = Grid({{"birne"}, {"Zitrone"}, {"Äpfel"}, {"apfel"}, {"Banane"}});
  // Text ignores case, and "Äpfel" sorts right after "apfel" rather than after "Zitrone" as a
  // plain byte comparison would.
  ASSERT_EQ(Sort(texts, {1}, {kw::kSortText}), "");
  EXPECT_EQ(Column(texts, 1), (std::vector<std::string>{"apfel", "Äpfel", "Banane", "birne", "Zitrone"}));

  // Empty texts go last with emptyLast, as 255 letters Z.
  kw::TextGrid withEmpty = Grid({{""}, {"zz"}, {"a"}});
  kw::SortGridOptions o;
  o.emptyLast = true;
  ASSERT_EQ(Sort(withEmpty, {1}, {7}, o), "");
  EXPECT_EQ(Column(withEmpty, 1), (std::vector<std::string>{"a", "zz", ""}));
}

TEST(SortGrid, LaterKeysDecideTies) {
  kw::TextGrid grid = Grid({{"2", "b"}, {"1", "z"}, {"2", "a"}});
  kw::SortGridOptions o;
  o.ascending = false;
  // Descending, both 2s come before the 1, and between them the text key, also descending, puts
  // "b" before "a".
  ASSERT_EQ(Sort(grid, {1, 2}, {kw::kSortNumber, kw::kSortText}, o), "");
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"b", "a", "z"}));
}

TEST(SortGrid, RefusesBadArguments) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::vector<std::uint8_t> types;
    int first, last;
    bool clamp;
    std::string error;
  } cases[] = {
      {"last row past the grid", {1}, {0}, 1, 4, false, "Falsche Zeilenangabe"},
      {"last before first", {1}, {0}, 2, 1, false, "Falsche Zeilenangabe"},
      {"negative first", {1}, {0}, -1, 2, false, "Falsche Zeilenangabe"},
      {"types do not match keys", {1, 2}, {0}, 1, 3, false, "Falsche Anzahl bei Sortiertyp"},
      {"the fixed row-number column", {0}, {0}, 1, 3, false, "Falsche Spaltenangabe"},
      {"past the last column", {3}, {0}, 1, 3, false, "Falsche Spaltenangabe"},
      {"the row check comes first", {0}, {0, 0}, 3, 1, false, "Falsche Zeilenangabe"},
  };
  for (const auto& c : cases) {
    kw::TextGrid grid = Grid({{"3", "x"}, {"2", "y"}, {"1", "z"}});
    // The copy is the baseline for proving that a refused call wrote nothing into the cells.
    const kw::TextGrid before = grid;
    kw::SortGridOptions o;
    o.clampColumns = c.clamp;
    // The last case breaks both the row range and the type count, and the row message wins, which
    // fixes the order of the checks.
    EXPECT_EQ(kw::SortGrid(grid, 1, c.keys, c.types, c.first, c.last, o), c.error) << c.what;
    EXPECT_EQ(grid.cells, before.cells) << c.what;
  }
}

TEST(SortGrid, ClampedOrSortableFixedColumns) {
  kw::TextGrid grid = Grid({{"3"}, {"1"}, {"2"}});
  kw::SortGridOptions o;
  o.clampColumns = true;
  // Column 0 is moved to column 1, the lowest sortable one.
  ASSERT_EQ(Sort(grid, {0}, {kw::kSortNumber}, o), "");
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"1", "2", "3"}));

  kw::TextGrid numbered = Grid({{"a"}, {"b"}, {"c"}});
  kw::SortGridOptions sortable;
  // With fixed columns sortable, key 0 sorts by the row-number texts themselves; descending
  // reverses the rows, and column 1 moves with them.
  sortable.fixedColumnsSortable = true;
  sortable.ascending = false;
  ASSERT_EQ(Sort(numbered, {0}, {kw::kSortNumber}, sortable), "");
  EXPECT_EQ(Column(numbered, 0), (std::vector<std::string>{"   3", "   2", "   1"}));
  EXPECT_EQ(Column(numbered, 1), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(SortGrid, UnreadableCellsStopTheSort) {
  kw::TextGrid numbers = Grid({{"3"}, {"drei"}, {"1"}});
  // "drei" is not a number, so the sort reports the type instead of ordering the column.
  EXPECT_EQ(Sort(numbers, {1}, {kw::kSortNumber}), "Werte entsprechen nicht dem Typ Zahl");
  kw::TextGrid dates = Grid({{"01.01.2020"}, {"31.02.2020"}});
  // 31 February is not a real date, so the cell fails as Datum/Zeit even though it has the right
  // shape.
  EXPECT_EQ(Sort(dates, {1}, {kw::kSortDate}), "Werte entsprechen nicht dem Typ Datum/Zeit");
}

TEST(CompareGridCells, ReadsTheGermanNumberFormat) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"1.234,5", 1234.5}, {" 12 ", 12.0}, {"-0,25", -0.25}, {"1e3", 1000.0},
               {"zwölf", std::nullopt}, {"1,2,3", std::nullopt}, {"nan", std::nullopt}, {"-", std::nullopt}};
  // The comma is the decimal mark and the dot groups thousands, an exponent is accepted, and a
  // second comma, "nan" or a lone sign gives no value.
  for (const auto& c : cases) EXPECT_EQ(kw::ReadGridNumber(c.text), c.value) << c.text;

  kw::TextGrid grid = Grid({{"2"}, {"10"}, {""}});
  // An empty option list gives the empty-cell values of the default options.
  const auto empty = kw::EmptyValuesFor({});
  // Row 1 holds "2" and row 2 holds "10": as numbers 2 < 10 gives -1, while as text "2" > "10"
  // gives 1.
  EXPECT_EQ(kw::CompareGridCells(grid, 1, kw::kSortNumber, 1, 2, empty), -1);
  EXPECT_EQ(kw::CompareGridCells(grid, 1, kw::kSortText, 1, 2, empty), 1);
  // Under the defaults the empty row 3 compares below row 1, and a row compared with itself gives
  // 0.
  EXPECT_EQ(kw::CompareGridCells(grid, 1, kw::kSortNumber, 3, 1, empty), -1);
  EXPECT_EQ(kw::CompareGridCells(grid, 1, kw::kSortNumber, 2, 2, empty), 0);
}

}  // namespace
