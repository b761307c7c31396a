/*
 * Tests the system browser and the alternative lists built on the centre-system catalogue.
 * BuildBrowserLists filters all systems by numbers, bank numbers, guaranteed hits and rows. It
 * returns the result twice, ordered by numbers and by rows, each record with a display text and
 * price. BuildAlternativesPage builds similar lists around a row count, number count and bank
 * count and preselects the matching entries. Helpers for prices, cost texts, empty-list notes,
 * request texts and half-even rounding of a fraction are checked alongside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tipcenter/SystemLists.h"

namespace kw {
namespace {

// Collects the system numbers in list order.
std::vector<int> Numbers(const SystemList& list) {
  std::vector<int> out;
  for (const auto& s : list.records) out.push_back(s.nr);
  return out;
}

// texts runs parallel to records, so the text is taken at the record's index. "(fehlt)" makes an
// absent system fail the comparison visibly.
std::string TextOf(const SystemList& list, int nr) {
  for (std::size_t i = 0; i < list.records.size(); ++i)
    if (list.records[i].nr == nr) return list.texts[i];
  return "(fehlt)";
}

// With no filter, all 302 systems appear in both orders. The rows order is non-decreasing in r and
// starts with system 232 at 7 rows.
TEST(SystemBrowser, WithoutFiltersListsAllSystemsTwiceInTheirOrders) {
  const BrowserLists lists = BuildBrowserLists({});
  ASSERT_EQ(lists.byNumbers.records.size(), 302u);
  ASSERT_EQ(lists.byRows.records.size(), 302u);
  ASSERT_EQ(lists.byNumbers.texts.size(), 302u);
  EXPECT_EQ(lists.countText, "302 Systeme gesamt");
  const std::vector<int> l1 = Numbers(lists.byNumbers);
  const std::vector<int> head(l1.begin(), l1.begin() + 4);
  EXPECT_EQ(head, (std::vector<int>{232, 42, 233, 242}));
  EXPECT_EQ(lists.byRows.records.front().nr, 232);
  EXPECT_EQ(lists.byRows.records.front().r, 7);
  EXPECT_TRUE(std::is_sorted(lists.byRows.records.begin(), lists.byRows.records.end(),
                             [](const auto& a, const auto& b) { return a.r < b.r; }));

  // The two orders word the same system differently, number-first or row-first. Prices are rows at
  // 1,20 each, so 15 rows cost 18,00.
  EXPECT_EQ(TextOf(lists.byNumbers, 2), "10 Zahlen ohne BZ in 15 Reihen für 18,00 €");
  EXPECT_EQ(TextOf(lists.byRows, 51), "10 Reihen mit 12 Zahlen, davon eine BZ für 12,00 €");
  EXPECT_EQ(TextOf(lists.byNumbers, 135), "10 Zahlen, davon zwei BZ in 14 Reihen für 16,80 €");
  EXPECT_EQ(TextOf(lists.byRows, 135), "14 Reihen mit 10 Zahlen, davon zwei BZ für 16,80 €");
}

TEST(SystemBrowser, TwoBankNumbersAndFiveRightGiveTheThirtySixGuaranteedSystems) {
  BrowserFilter f;
  // Filter fields hold item indexes into the combo lists, not counts: index 3 reads "2 BZ" and "5
  // Richtige".
  f.banks = 3;  // "2 BZ"
  f.hits = 3;   // "5 Richtige"
  ASSERT_EQ(BrowserBankItems()[3], "2 BZ");
  ASSERT_EQ(BrowserHitItems()[3], "5 Richtige");
  const BrowserLists lists = BuildBrowserLists(f);
  std::vector<int> expected;
  // Systems 134..153 and 254..269 make the 36 expected systems (20 + 16).
  for (int n = 134; n <= 153; ++n) expected.push_back(n);
  for (int n = 254; n <= 269; ++n) expected.push_back(n);
  std::vector<int> got = Numbers(lists.byRows);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(lists.byNumbers.records.size(), 36u);
  EXPECT_EQ(lists.countText, "36 ausgewählte Systeme");

  f = {};
  f.numbers = 1;  // "7 Zahlen": system 232 alone
  EXPECT_EQ(BuildBrowserLists(f).countText, "1 ausgewähltes System");
  f.numbers = 0;
  // An index past the bank entries matches nothing. The count text switches between singular and
  // plural forms.
  f.banks = 5;  // no such entry: nothing passes
  EXPECT_EQ(BuildBrowserLists(f).countText, "0 ausgewählte Systeme");
}

TEST(SystemBrowser, RowFilterBandsRoundHalvesToEven) {
  struct Case {
    int position, lower, upper;
  };
  // Position p stands for 10p rows, widened by 15% of that rounded half-even. For p = 3: 4.5 -> 4
  // gives 26..34. For p = 1: 1.5 -> 2 gives 8..12.
  for (const Case c : {Case{1, 8, 12}, Case{3, 26, 34}, Case{5, 42, 58}, Case{10, 85, 115}, Case{960, 8160, 11040}}) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(BrowserRowItems()[std::size_t(c.position)], std::to_string(10 * c.position) + " Reihen");
    BrowserFilter f;
    f.rows = c.position;
    TCenterSystem s;
    // Each bound is checked exactly and one step outside.
    for (int r : {c.lower - 1, c.lower, c.upper, c.upper + 1}) {
      s.r = r;
      EXPECT_EQ(PassesBrowserFilter(s, f), r >= c.lower && r <= c.upper) << r;
    }
  }
  // Entry 0 precedes the 960 row positions, hence 961 items.
  EXPECT_EQ(BrowserRowItems().size(), 961u);
  EXPECT_EQ(BrowserNumberItems().front(), "alle");
  EXPECT_EQ(BrowserNumberItems().back(), "49 Zahlen");
}

TEST(SystemBrowser, PricesUseSingleRowPriceAndTheUsersDecimalSeparator) {
  // The price is rows times 1,20, grouped by thousands: 8008 rows give 9.609,60.
  EXPECT_EQ(SystemPrice(7), "8,40 €");
  EXPECT_EQ(SystemPrice(8008), "9.609,60 €");  // thousands grouped
  EXPECT_EQ(SystemPrice(4845), "5.814,00 €");
  NumberLocale english;
  english.decimalSeparator = ".";
  // Only the decimal mark follows the locale.
  EXPECT_EQ(SystemPrice(15, english), "18.00 €");
}

TEST(SystemPrices, PageCostSaysWhenThePageCostsMoreThanTheBudget) {
  struct Case {
    int rows, budget;
    const char* text;
  };
  // The over-budget sentence appears once the price exceeds the budget: 20 rows cost 24,00 against
  // 20 Euro. Budget 0 means no budget, and one row reads "Reihe".
  const std::vector<Case> cases = {
      {15, 20, "15 Reihen für 18,00 €."},
      {20, 20,
       "20 Reihen für 24,00 €. Das ist mehr als Ihr Budget von 20 Euro: die Suche nimmt auch Systeme bis 20 % über "
       "dem Budget auf."},
      {9880, 9999,
       "9880 Reihen für 11.856,00 €. Das ist mehr als Ihr Budget von 9.999 Euro: die Suche nimmt auch Systeme bis "
       "20 % über dem Budget auf."},
      {1, 0, "1 Reihe für 1,20 €."},  // no budget (a page picked from a list)
  };
  for (const Case& c : cases) EXPECT_EQ(PageCostText(c.rows, c.budget), c.text) << c.rows;
}

TEST(SystemAlternatives, EmptyListsAndFourBankNumbersAreExplained) {
  // The first argument picks the list (0 numbers, 1 bank numbers, 2 rows). A row value is shown
  // times ten, so 200 reads "etwa 2.000 Reihen".
  EXPECT_EQ(EmptyAlternativesNote(1, 4),
            "Kein System im Katalog hat vier Bankzahlen; es gibt Systeme mit höchstens drei. Wählen Sie oben eine "
            "andere Anzahl.");
  EXPECT_EQ(EmptyAlternativesNote(0, 7), "Kein System im Katalog hat 7 Zahlen; die Auswahl beginnt bei 8 Zahlen.");
  EXPECT_EQ(EmptyAlternativesNote(2, 200),
            "Kein System im Katalog hat etwa 2.000 Reihen. Wählen Sie oben eine andere Anzahl.");
  // The note is empty up to three bank numbers and explains only four.
  EXPECT_EQ(BankCountNote(3), "");
  EXPECT_NE(BankCountNote(4).find("Kein System im Katalog hat vier Bankzahlen"), std::string::npos);
}

TEST(SystemAlternatives, PageForTwelveNumbersOneBankNumberAndFortyTwoRows) {
  const AlternativesPage page = BuildAlternativesPage(42, 12, 1);
  EXPECT_EQ(AlternativeNumberItems()[std::size_t(page.numbersIndex)], "12 Zahlen");
  EXPECT_EQ(AlternativeBankItems()[std::size_t(page.banksIndex)], "1 BZ");
  // The selected row entry names the centre of the band it lists.
  EXPECT_EQ(AlternativeRowItems()[std::size_t(page.rowsIndex)], "40 Reihen");
  ASSERT_FALSE(page.byRows.records.empty());
  for (const auto& s : page.byRows.records) {
    EXPECT_GE(s.r, 32);
    EXPECT_LE(s.r, 48);
  }
  // In this list z excludes the bank numbers, so z plus bz makes the twelve numbers.
  for (const auto& s : page.byNumbers.records) EXPECT_EQ(s.z + s.bz, 12);
  for (const auto& s : page.byBanks.records) EXPECT_EQ(s.bz, 1);
  EXPECT_TRUE(std::is_sorted(page.byBanks.records.begin(), page.byBanks.records.end(),
                             [](const auto& a, const auto& b) { return a.nr < b.nr; }));
  EXPECT_EQ(TextOf(page.byNumbers, 51), "12 Zahlen, eine BZ in 10 Reihen für 12,00 €");
  // The standalone list builders use comma wording that differs from the browser texts.
  EXPECT_EQ(TextOf(AlternativesByNumbers(10), 2), "10 Zahlen, ohne BZ in 15 Reihen für 18,00 €");
  EXPECT_EQ(TextOf(AlternativesByRows(1), 51), "10 Reihen aus 11 Zahlen, eine BZ für 12,00 €");
  EXPECT_EQ(TextOf(AlternativesByBanks(2), 135), "10 Zahlen, zwei BZ in 14 Reihen für 16,80 €");
}

TEST(SystemAlternatives, ValuesWithoutAnEntrySelectNothingButTheListsStillFollowThem) {
  struct Case {
    int rows, numbers, banks;
    int numbersIndex, banksIndex, rowsIndex;
  };
  // The number index is numbers minus 8 and the bank index is the bank count, with four giving -1.
  // The row index is rows / 10 rounded half-even, minus one, because entry 0 reads 10 rows. So 25
  // -> 2 -> 1, 35 -> 4 -> 3, and 8333 -> 833 lies past entry 119, giving -1.
  for (const Case c : {Case{7, 8, 0, 0, 0, 0}, Case{15, 49, 3, 41, 3, 1}, Case{25, 20, 0, 12, 0, 1},
                       Case{35, 20, 0, 12, 0, 3}, Case{1205, 20, 4, 12, -1, 119}, Case{8333, 49, 0, 41, 0, -1}}) {
    SCOPED_TRACE(c.rows);
    const AlternativesPage page = BuildAlternativesPage(c.rows, c.numbers, c.banks);
    EXPECT_EQ(page.numbersIndex, c.numbersIndex);
    EXPECT_EQ(page.banksIndex, c.banksIndex);
    EXPECT_EQ(page.rowsIndex, c.rowsIndex);
  }
  // Beyond the last entry the list still shows what the budget affords: 6664..9996 rows.
  for (const auto& s : BuildAlternativesPage(8333, 49, 0).byRows.records) {
    // 6664 and 9996 are 8 and 12 times the band value 833.
    EXPECT_GE(s.r, 6664);
    EXPECT_LE(s.r, 9996);
  }
  EXPECT_EQ(AlternativeRowItems().size(), 120u);
  EXPECT_EQ(AlternativeRowItems().back(), "1200 Reihen");
}

TEST(SystemRequest, NamesTheCountAndTheBankNumbers) {
  struct Case {
    int nr;
    const char* text;
  };
  for (const Case c : {
           // The total counts bank numbers, and the bank phrase changes with their number.
           Case{2, "Bitte wählen Sie 10 Zahlen für Ihren Tipp."},
           Case{51, "Bitte wählen Sie 12 Zahlen für Ihren Tipp einschließlich einer Bankzahl, die Sie dann über den "
                    "Button \"Bankzahlenwahl\" bestimmen."},
           Case{135, "Bitte wählen Sie 10 Zahlen für Ihren Tipp einschließlich der beiden Bankzahlen, die Sie dann "
                     "über den Button \"Bankzahlenwahl\" bestimmen."},
       }) {
    EXPECT_EQ(RequestText(GeleseneSystem(c.nr)), c.text);
  }
  TGeleseneSysteme three{0, 8, 10, 3};
  EXPECT_EQ(RequestText(three),
            "Bitte wählen Sie 11 Zahlen für Ihren Tipp einschließlich der drei Bankzahlen, die Sie dann über den "
            "Button \"Bankzahlenwahl\" bestimmen.");
}

// Exact halves of num/den go to the even neighbour: 17/2 = 8.5 -> 8, 69/2 = 34.5 -> 34, -25/10 ->
// -2.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    long long num, den;
    int result;
  };
  for (const Case c : {Case{25, 10, 2}, Case{35, 10, 4}, Case{42, 10, 4}, Case{47, 10, 5}, Case{5, 10, 0},
                       Case{15, 10, 2}, Case{-25, 10, -2}, Case{17, 2, 8}, Case{69, 2, 34}}) {
    EXPECT_EQ(RoundHalfEven(c.num, c.den), c.result) << c.num << "/" << c.den;
  }
}

}  // namespace
}  // namespace kw
