#include <gtest/gtest.h>

#include <algorithm>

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
  const std::vector<Case> cases = {
      {31, {40, 3, 7, 11, 18, 22, 25, 29, 33, 36}, {}, 20, "Das System verarbeitet 10 Zahlen in 20 Reihen.", ""},
      {135, {3, 8, 15, 22, 30, 41, 47, 49}, {44, 5}, 14, "Das System verarbeitet 10 Zahlen in 14 Reihen.",
       "Die Zahlen 5 und 44 wurden als Bankzahlen bestimmt."},
      {241, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, 8008,
       "Das System verarbeitet 16 Zahlen in 8008 Reihen.", ""},
      {2, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 0, "Das System verarbeitet 10 Zahlen in 15 Reihen.", ""},  // one short
  };
  for (const Case& c : cases) {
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
    for (const Row6& row : page.rows)
      for (int b : B) EXPECT_NE(std::find(row.begin(), row.end(), b), row.end()) << c.system;
    ASSERT_FALSE(page.description.empty());
    EXPECT_EQ(page.description.front(), c.first);
    if (!c.last.empty()) EXPECT_NE(page.description.back().find(c.last), std::string::npos) << page.description.back();
  }
}

}  // namespace
}  // namespace kw
