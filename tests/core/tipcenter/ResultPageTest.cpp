/*
 * Tests result pages. BuildResultPage expands a catalogue system over the sorted pool numbers P
 * and bank numbers B into six-number rows and a description. ReassignRows redraws those rows under
 * a random permutation of the page's own pool numbers. SortResultRows orders a text grid of rows
 * by numeric value and renumbers it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tipcenter/ResultPage.h"

namespace kw {
namespace {

TEST(ResultPage, HoldsTheCatalogueExpansionOverThePoolAndBankNumbers) {
  struct Case {
    int system;
    std::vector<int> pool, banks;
    std::size_t rows;
    std::string first, last;  // first and last description line
  };
  // System 2 needs ten numbers; with only nine it yields no rows, but the description is still
  // built.
  const std::vector<Case> cases = {
      {31, {40, 3, 7, 11, 18, 22, 25, 29, 33, 36}, {}, 20, "Das System verarbeitet 10 Zahlen in 20 Reihen.", ""},
      {135, {3, 8, 15, 22, 30, 41, 47, 49}, {44, 5}, 14, "Das System verarbeitet 10 Zahlen in 14 Reihen.",
       "Die Zahlen 5 und 44 wurden als Bankzahlen bestimmt."},
      {241, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, 8008,
       "Das System verarbeitet 16 Zahlen in 8008 Reihen.", ""},
      {2, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 0, "Das System verarbeitet 10 Zahlen in 15 Reihen.", ""},  // one short
  };
  for (const Case& c : cases) {
    // Arguments 3 and 1 become the run and page in the caption "Sucherg. 3.1".
    const ResultPage page = BuildResultPage(3, 1, c.system, SetOf(c.pool), SetOf(c.banks));
    EXPECT_EQ(page.system, c.system);
    EXPECT_EQ(page.caption, "Sucherg. 3.1");
    std::vector<int> P = c.pool, B = c.banks;
    std::sort(P.begin(), P.end());
    std::sort(B.begin(), B.end());
    EXPECT_EQ(page.P, P);
    EXPECT_EQ(page.B, B);
    ASSERT_EQ(page.rows.size(), c.rows) << c.system;
    EXPECT_EQ(page.rows, ExpandCenterSystem(c.system, P, B)) << c.system;
    // Every row must contain every bank number.
    for (const Row6& row : page.rows)
      for (int b : B) EXPECT_NE(std::find(row.begin(), row.end(), b), row.end()) << c.system;
    ASSERT_FALSE(page.description.empty());
    EXPECT_EQ(page.description.front(), c.first);
    if (!c.last.empty()) {
      EXPECT_NE(page.description.back().find(c.last), std::string::npos) << page.description.back();
    }
  }
}

// A random source that answers from a list, for a known order of P.
RandomSource Answers(std::vector<int> answers) {
  // The lambda's call operator is const, so the position lives behind a shared pointer. Copies of
  // the returned source also share it. Answers repeat cyclically and are reduced modulo n.
  auto next = std::make_shared<std::size_t>(0);
  return [answers, next](int n) { return answers[(*next)++ % answers.size()] % n; };
}

TEST(ResultPage, ReassignMapsTheSchemeThroughAPermutationOfThePagesOwnNumbers) {
  const ResultPage system1 = BuildResultPage(1, 1, 1, SetOf({2, 4, 6, 8, 10, 12, 14, 16, 18}), 0);
  ASSERT_EQ(system1.rows.size(), 12u);
  // Repeats are skipped: 8, 8, 7, ... 0 draws the positions from the back.
  const std::vector<Row6> reversed = ReassignRows(system1, Answers({8, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // The draws 8, 8 (repeat skipped), 7 .. 0 pick the nine positions from the back. The result
  // equals expanding system 1 over the reversed pool.
  EXPECT_EQ(reversed, ExpandCenterSystem(1, {18, 16, 14, 12, 10, 8, 6, 4, 2}, {}));
  EXPECT_NE(reversed, system1.rows);

  // Bank systems keep the bank numbers in every row and sort each row.
  const ResultPage system135 = BuildResultPage(1, 1, 135, SetOf({3, 8, 15, 22, 30, 41, 47, 49}), SetOf({5, 44}));
  const std::vector<Row6> banked = ReassignRows(system135, SeededRandomSource(7));
  ASSERT_EQ(banked.size(), 14u);
  for (const Row6& row : banked) {
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
    EXPECT_NE(std::find(row.begin(), row.end(), 5), row.end());
    EXPECT_NE(std::find(row.begin(), row.end(), 44), row.end());
  }

  // A full system gives the same rows under every assignment: nothing to redo.
  const ResultPage full = BuildResultPage(1, 1, 241, SetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 0);
  ASSERT_EQ(full.rows.size(), 8008u);
  EXPECT_TRUE(ReassignRows(full, SeededRandomSource(3)).empty());
}

TEST(ResultPage, SortComparesNumbersNotTextAndRenumbers) {
  // The grid has seven columns, a row number and six numbers, with row 0 as the header.
  TextGrid grid = MakeRowGrid({{40, 3, 5, 1, 2, 4}, {1, 2, 3, 4, 5, 7}, {9, 8, 7, 6, 5, 4}});
  grid.rows += 1;  // an empty row, as an opened file may hold
  grid.cells.resize(std::size_t(grid.rows) * 7);
  // Cells compare as numbers, so 7 sorts before 40, and each row's numbers are ordered too. The
  // blank row goes last, and the first column is renumbered, right-aligned to width four.
  SortResultRows(grid);
  const std::vector<std::vector<std::string>> expected = {
      {"   1", "1", "2", "3", "4", "5", "7"},
      {"   2", "1", "2", "3", "4", "5", "40"},
      {"   3", "4", "5", "6", "7", "8", "9"},
      {"   4", "", "", "", "", "", ""},
  };
  for (int r = 1; r < grid.rows; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid.At(r, c), expected[std::size_t(r - 1)][std::size_t(c)]) << r << "," << c;
  EXPECT_EQ(grid.At(0, 1), "Zahl 1");
}

}  // namespace
}  // namespace kw
