/*
 * Checks the helpers that prepare a TextGrid for an Excel file. CellName names cells, ClassifyCell
 * turns each shown text into a number with a display format, a text or an empty cell, and
 * SpreadsheetCells applies it to a whole grid. CheckSpreadsheetLimits refuses grids beyond the
 * format's cell, row and column limits. Further tests cover column widths, which depend on a
 * layout number, and sheet and file names made acceptable to the format.
 */
#include <gtest/gtest.h>

#include <set>

#include "grid/RowGrids.h"
#include "grid/Spreadsheet.h"
#include "systems/RowFile.h"

namespace {

TEST(CellName, ColumnsRunThroughOneAndTwoLetters) {
  struct {
    int row, column;
    const char* name;
  } cases[] = {{1, 1, "A1"},     {13, 7, "G13"},   {2, 26, "Z2"},      {1, 27, "AA1"},
               {3, 52, "AZ3"},   {1, 53, "BA1"},   {9, 702, "ZZ9"},    {1, 703, "AAA1"}};
  // Columns count in letters without a zero: 26 is Z and 27 starts over at AA, while 702 is ZZ and
  // 703 = 26·26 + 26 + 1 is AAA.
  for (const auto& c : cases) EXPECT_EQ(kw::CellName(c.row, c.column), c.name);
}

TEST(Spreadsheet, NumbersAsTheWindowsShowThemBecomeNumbers) {
  using Kind = kw::SpreadsheetCell::Kind;
  // The euro money format; table entries without a format expect this one.
  const std::string money = "#,##0.00 \"\xE2\x82\xAC\"";
  struct Case {
    const char* text;
    Kind kind;
    double value;
    const char* format;
  } cases[] = {
      {"1.234,50\xC2\xA0\xE2\x82\xAC", Kind::Number, 1234.5, nullptr},      // money with a no-break space
      {"46.948.080,00 \xE2\x82\xAC", Kind::Number, 46948080.0, nullptr},
      {"0,00\xC2\xA0\xE2\x82\xAC", Kind::Number, 0.0, nullptr},
      {"-5,20\xC2\xA0\xE2\x82\xAC", Kind::Number, -5.2, nullptr},
      {"12", Kind::Number, 12.0, "0"},
      {"    3", Kind::Number, 3.0, "0"},
      {"46.948.080", Kind::Number, 46948080.0, "#,##0"},
      {"1,8", Kind::Number, 1.8, "#,##0.0"},
      {"09.10.2024", Kind::Number, 45574.0, "DD.MM.YYYY"},
      {"0482910", Kind::Text, 0, nullptr},   // a SPIEL 77 number keeps its zeros
      {"0", Kind::Number, 0.0, "0"},
      {"1.23", Kind::Text, 0, nullptr},      // not a German number
      {"1234.567", Kind::Text, 0, nullptr},
      {"31.02.2024", Kind::Text, 0, nullptr},
      {"\xE2\x89\x88\xC2\xA0" "1.234,50\xC2\xA0\xE2\x82\xAC", Kind::Number, 1234.5,
       "\"\xE2\x89\x88 \"#,##0.00 \"\xE2\x82\xAC\""},  // an estimate is summed, and stays marked
      {"\xE2\x89\x88 Zahl", Kind::Text, 0, nullptr},
      {"Zahl 1", Kind::Text, 0, nullptr},
      {" Nr.", Kind::Text, 0, nullptr},
      {"1234567890123456", Kind::Text, 0, nullptr},  // more digits than a double keeps
      {"", Kind::Empty, 0, nullptr},
      {" \xC2\xA0", Kind::Empty, 0, nullptr},
  };
  // Texts read as numbers only with German grouping and decimal marks. A leading zero (apart from
  // "0" itself), a dot followed by other than three digits, an impossible date or more digits than
  // a double holds keep the cell as text. A date becomes a number formatted as DD.MM.YYYY.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const kw::SpreadsheetCell cell = kw::ClassifyCell(c.text);
    EXPECT_EQ(cell.kind, c.kind);
    if (c.kind == Kind::Number) {
      EXPECT_DOUBLE_EQ(cell.value, c.value);
      EXPECT_EQ(cell.format, c.format ? std::string(c.format) : money);
    }
  }
  // Text cells lose their surrounding blanks, but digit strings kept as text keep their leading
  // zero.
  EXPECT_EQ(kw::ClassifyCell(" Nr.").text, "Nr.");
  EXPECT_EQ(kw::ClassifyCell("0482910").text, "0482910");

  // Two rows of six numbers give a heading row plus two data rows, each with the "Reihe" column in
  // front, so seven columns; the last cell of the last row is the number 12.
  const kw::TextGrid grid = kw::MakeRowGrid({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  const auto cells = kw::SpreadsheetCells(grid);
  ASSERT_EQ(cells.size(), 3u);
  ASSERT_EQ(cells[0].size(), 7u);
  EXPECT_EQ(cells[0][0].text, "Reihe");
  EXPECT_EQ(cells[2][6].kind, Kind::Number);
  EXPECT_EQ(cells[2][6].value, 12.0);
}

TEST(Spreadsheet, LimitsOfTheFileFormatHaveTheirOwnMessages) {
  // TextGrid takes columns first, so this is three columns by two rows, and At(1, 2) is row 1,
  // column 2, which the message names C2.
  kw::TextGrid fits(3, 2);
  // A cell of exactly kSpreadsheetMaxCellBytes passes; one character more is refused.
  fits.At(1, 2) = std::string(kw::kSpreadsheetMaxCellBytes, 'x');
  EXPECT_EQ(kw::CheckSpreadsheetLimits(fits), "");
  kw::TextGrid tooLong = fits;
  tooLong.At(1, 2) += "x";
  EXPECT_EQ(kw::CheckSpreadsheetLimits(tooLong),
            "Die Zelle C2 enthält mehr als 32.767 Zeichen; so viel fasst eine Zelle einer Excel-Tabelle nicht.\n\n"
            "Ich breche ab.");
  // One row past kSpreadsheetMaxRows is reported with both counts in German number format.
  EXPECT_EQ(kw::CheckSpreadsheetLimits(kw::TextGrid(1, kw::kSpreadsheetMaxRows + 1)),
            "Die Tabelle hat 1.048.577 Zeilen; eine Excel-Tabelle fasst höchstens 1.048.576 Zeilen.\n\nIch breche ab.");
  EXPECT_EQ(kw::CheckSpreadsheetLimits(kw::TextGrid(kw::kSpreadsheetMaxColumns + 1, 1)),
            "Die Tabelle hat 16.385 Spalten; eine Excel-Tabelle fasst höchstens 16.384 Spalten.\n\nIch breche ab.");
  EXPECT_EQ(kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::BadSheetName, "a'"),
            "Der Blattname \"a'\" ist in einer Excel-Tabelle nicht erlaubt (höchstens 31 Zeichen, keines der Zeichen "
            "[ ] : * ? / \\ und kein Apostroph am Anfang oder Ende).\n\nIch breche ab.");
  // The not-written problem gives the same text as SpreadsheetWriteFailedMessage for that path.
  EXPECT_EQ(kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::NotWritten, "/x/T.xlsx"),
            kw::SpreadsheetWriteFailedMessage("/x/T.xlsx"));
}

TEST(Spreadsheet, FittedColumnsDependOnTheLayout) {
  kw::TextGrid grid(15, 2);
  // Column c holds c + 1 characters, so widths can be told apart by column.
  for (int c = 0; c < 15; ++c) grid.At(1, c) = std::string(std::size_t(c + 1), 'x');
  grid.At(0, 0) = "Zähler";  // six characters, seven bytes
  // Layout 5 fits columns 0 to 12 only. "Zähler" is counted as six characters, not seven bytes,
  // and column 12 with its 13 characters gets 15.
  const auto five = kw::SpreadsheetColumnWidths(grid, 5);
  ASSERT_EQ(five.size(), 15u);
  EXPECT_EQ(five[0], 8.0);   // blank + 6 characters + room
  EXPECT_EQ(five[12], 15.0);  // column M
  EXPECT_FALSE(five[13].has_value());
  // Layout 3 fits only up to column 1, and layout 4 fits no column at all.
  const auto three = kw::SpreadsheetColumnWidths(grid, 3);
  EXPECT_TRUE(three[1].has_value());
  EXPECT_FALSE(three[2].has_value());
  for (const auto& w : kw::SpreadsheetColumnWidths(grid, 4)) EXPECT_FALSE(w.has_value());
}

TEST(Spreadsheet, NamesTheFormatAccepts) {
  EXPECT_EQ(kw::SpreadsheetSheetName("3 Nachbarn"), "3 Nachbarn");
  // Characters the format forbids in sheet names become underscores.
  EXPECT_EQ(kw::SpreadsheetSheetName("a/b:c"), "a_b_c");
  EXPECT_EQ(kw::SpreadsheetSheetName(std::string(40, 'x')).size(), 31u);
  EXPECT_EQ(kw::SpreadsheetSheetName(""), "Tabelle1");
  // Apostrophes at the start or end are not allowed, so both become underscores.
  EXPECT_EQ(kw::SpreadsheetSheetName("'Quoten'"), "_Quoten_");

  std::set<std::string> existing = {"Tippreihen.xlsx", "Tippreihen (2).xlsx"};
  auto taken = [&](const std::string& n) { return existing.count(n) > 0; };
  // Both the plain name and "(2)" are taken, so the count goes on to "(3)"; a free name gets no
  // number.
  EXPECT_EQ(kw::SpreadsheetFileName("Tippreihen", taken), "Tippreihen (3).xlsx");
  EXPECT_EQ(kw::SpreadsheetFileName("Zufallsreihen", taken), "Zufallsreihen.xlsx");
  // The slash becomes an underscore, so the name cannot reach into another folder.
  EXPECT_EQ(kw::SpreadsheetFileName("../x", taken), ".._x.xlsx");
}

}  // namespace
