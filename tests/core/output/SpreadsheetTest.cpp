/*
 * Checks the spreadsheet export helpers. Row and column numbers become cell names, and a row grid
 * becomes sheet cells with its heading. Column widths are fitted only for some layout values, and
 * sheet and file names are made acceptable and unique. File names are checked against a
 * caller-supplied predicate, so a set stands in for existing files.
 */
#include <gtest/gtest.h>

#include <set>

#include "output/RowGrids.h"
#include "output/Spreadsheet.h"
#include "systems/RowFile.h"

namespace {

// Columns count from 1 in base 26 with no zero digit: 26 is Z, 27 AA, 52 AZ, 702 ZZ and 703 the
// first three-letter name.
TEST(CellName, ColumnsRunThroughOneAndTwoLetters) {
  struct {
    int row, column;
    const char* name;
  } cases[] = {{1, 1, "A1"},     {13, 7, "G13"},   {2, 26, "Z2"},      {1, 27, "AA1"},
               {3, 52, "AZ3"},   {1, 53, "BA1"},   {9, 702, "ZZ9"},    {1, 703, "AAA1"}};
  for (const auto& c : cases) EXPECT_EQ(kw::CellName(c.row, c.column), c.name);
}

// Two rows of six give a heading row plus two data rows, each seven cells wide (row label plus six
// numbers). Every cell text starts with a blank, and the last cell is G3.
TEST(Spreadsheet, CellsKeepTheHeadingAndGetALeadingBlank) {
  const kw::TextGrid grid = kw::MakeRowGrid({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  const auto cells = kw::SpreadsheetCells(grid);
  ASSERT_EQ(cells.size(), 3u);
  ASSERT_EQ(cells[0].size(), 7u);
  EXPECT_EQ(cells[0][0], " Reihe");
  EXPECT_EQ(cells[0][6], " Zahl 6");
  EXPECT_EQ(cells[2][6], " 12");
  EXPECT_EQ(kw::CellName(int(cells.size()), int(cells[0].size())), "G3");
}

// Layout 5 fits the first 13 columns (A to M) and leaves the rest unset, layout 3 only the first
// two, and layout 4 none. Widths count characters, not bytes: "Zähler" gives 1 + 6 + 1 = 8. Column
// M holds 13 x's, which gives 15.
TEST(Spreadsheet, FittedColumnsDependOnTheLayout) {
  kw::TextGrid grid(15, 2);
  for (int c = 0; c < 15; ++c) grid.At(1, c) = std::string(std::size_t(c + 1), 'x');
  grid.At(0, 0) = "Zähler";  // six characters, seven bytes
  const auto five = kw::SpreadsheetColumnWidths(grid, 5);
  ASSERT_EQ(five.size(), 15u);
  EXPECT_EQ(five[0], 8.0);   // blank + 6 characters + room
  EXPECT_EQ(five[12], 15.0);  // column M
  EXPECT_FALSE(five[13].has_value());
  const auto three = kw::SpreadsheetColumnWidths(grid, 3);
  EXPECT_TRUE(three[1].has_value());
  EXPECT_FALSE(three[2].has_value());
  for (const auto& w : kw::SpreadsheetColumnWidths(grid, 4)) EXPECT_FALSE(w.has_value());
}

// Slashes and colons become underscores, long names are cut to 31 characters, and an empty name
// falls back to Tabelle1. File names get ".xlsx" and count up past taken names: with the plain
// name and "(2)" taken, "(3)" is returned.
TEST(Spreadsheet, NamesTheFormatAccepts) {
  EXPECT_EQ(kw::SpreadsheetSheetName("3 Nachbarn"), "3 Nachbarn");
  EXPECT_EQ(kw::SpreadsheetSheetName("a/b:c"), "a_b_c");
  EXPECT_EQ(kw::SpreadsheetSheetName(std::string(40, 'x')).size(), 31u);
  EXPECT_EQ(kw::SpreadsheetSheetName(""), "Tabelle1");

  std::set<std::string> existing = {"Tippreihen.xlsx", "Tippreihen (2).xlsx"};
  auto taken = [&](const std::string& n) { return existing.count(n) > 0; };
  EXPECT_EQ(kw::SpreadsheetFileName("Tippreihen", taken), "Tippreihen (3).xlsx");
  EXPECT_EQ(kw::SpreadsheetFileName("Zufallsreihen", taken), "Zufallsreihen.xlsx");
  EXPECT_EQ(kw::SpreadsheetFileName("../x", taken), ".._x.xlsx");
}

}  // namespace
