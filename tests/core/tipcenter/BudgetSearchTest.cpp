/*
 * Exercises the budget search. BudgetBand turns a budget in Euro into a row count and a band of
 * acceptable rows. TippSuchen first validates the number count, bank count and budget. It then
 * refuses, stops because the full system is affordable, lists every fitting catalogue system, or
 * builds alternative lists. The runs and alternatives counters, passed by reference, are page
 * counters shared across calls. Result pages advance runs, alternative pages advance alternatives,
 * and refusals or full-system stops leave both untouched.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tipcenter/BudgetSearch.h"

namespace kw {
namespace {

// Exact halves go to the even neighbour, negatives included (-1.5 -> -2, -0.5 -> 0). Values a hair
// off the half round to the nearer integer.
TEST(BudgetSearch, RoundsHalvesToEven) {
  const std::vector<std::pair<long double, std::int64_t>> cases = {
      {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {2.4999L, 2}, {2.5001L, 3}, {-0.5L, 0}, {-1.5L, -2}, {7.0L, 7}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << static_cast<double>(value);
}

// The cases match rows = budget / 1.20 Euro per row, with the band running from 0.8 to 1.2 times
// rows, each rounded. For 100 Euro: 83.3 -> 83 rows, 66.4 -> 66, 99.6 -> 100.
TEST(BudgetSearch, RowsAndBandFollowTheSinglePrecisionPrice) {
  struct Case {
    int budget, rows, lower, upper;
  };
  // 9 and 21 Euro: the decimal quotients 7.5 and 17.5 would round to 8 and 18; the float price
  // puts them just below the half.
  const std::vector<Case> cases = {{8, 7, 6, 8},     {9, 7, 6, 8},       {20, 17, 14, 20}, {21, 17, 14, 20},
                                   {40, 33, 26, 40}, {50, 42, 34, 50},   {60, 50, 40, 60}, {100, 83, 66, 100},
                                   {9999, 8332, 6666, 9998}};
  for (const Case& c : cases) {
    const RowBand b = BudgetBand(c.budget);
    EXPECT_EQ(b.rows, c.rows) << c.budget;
    EXPECT_EQ(b.lower, c.lower) << c.budget;
    EXPECT_EQ(b.upper, c.upper) << c.budget;
  }
}

// Every system whose rows fall in the band is returned, in catalogue order rather than by rows.
// Each search that yields systems counts one run: runs goes from 3 to 4 and the result carries run
// 4.
TEST(BudgetSearch, FindsEveryFittingSystemInCatalogueOrder) {
  struct Case {
    int numbers, banks, budget;
    std::optional<int> preselected;
    std::vector<int> systems;
  };
  // A preselected value acts as an exact row count. With 10 numbers, 30 selects system 4 (10
  // numbers in 30 rows), even though 20 Euro only buys 17 rows.
  const std::vector<Case> cases = {
      {10, 0, 20, {}, {2, 31}},                        // 15 and 20 rows: the upper bound counts
      {10, 2, 20, {}, {135}},                          // 8 + 2 numbers in 14 rows: the lower bound counts
      {49, 0, 100, {}, {183, 184, 185, 186, 187, 231}},  // 231 (82 rows) after 187 (100 rows)
      {12, 0, 21, {}, {12}},                           // not system 3 (22 rows): 21 Euro buy 17 rows, not 18
      {10, 0, 20, 30, {4}},                            // a preselection replaces the band
      {10, 0, 100, 15, {2}},
  };
  for (const Case& c : cases) {
    // Non-zero starting counters show that the search increments runs instead of resetting it, and
    // leaves alternatives alone.
    int runs = 3, alternatives = 2;
    const auto r = TippSuchen({c.numbers, c.banks, c.budget, c.preselected}, runs, alternatives);
    EXPECT_EQ(r.outcome, BudgetOutcome::Systems) << c.numbers << "/" << c.banks << "/" << c.budget;
    EXPECT_EQ(r.systems, c.systems) << c.numbers << "/" << c.banks << "/" << c.budget;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(r.run, 4);
    EXPECT_EQ(alternatives, 2);
  }
  // The caption joins the run number and the page number.
  EXPECT_EQ(ResultPageCaption(1, 2), "Sucherg. 1.2");
}

// The search stops when the band reaches C(numbers, 6) rows. It then reports the price of playing
// all numbers as a full system.
TEST(BudgetSearch, StopsWhenTheBudgetPaysTheFullSystem) {
  struct Case {
    int numbers, banks, budget;
    const char* price;
  };
  // 8 numbers give C(8, 6) = 28 rows, which cost 33,60 Euro at 1,20 each. 7 numbers give 7 rows
  // for 8,40, so even 8 Euro (band up to 8) stops. Bank numbers do not prevent the stop.
  const std::vector<Case> cases = {{8, 0, 40, "33,60"}, {7, 0, 8, "8,40"}, {7, 0, 9, "8,40"}, {7, 2, 9999, "8,40"}};
  for (const Case& c : cases) {
    int runs = 0, alternatives = 0;
    const auto r = TippSuchen({c.numbers, c.banks, c.budget, {}}, runs, alternatives);
    EXPECT_EQ(r.outcome, BudgetOutcome::FullSystem) << c.numbers << "/" << c.budget;
    EXPECT_EQ(r.message, "Mit Ihrem Budget können " + std::to_string(c.numbers) +
                             " Zahlen als Vollsystem gespielt werden. Dafür sind " + c.price +
                             " Euro nötig.\n\nIch breche die Systemsuche ab.");
    EXPECT_TRUE(r.systems.empty());
    EXPECT_EQ(runs, 0);  // no page was built: the next page's caption must not skip a number
    EXPECT_EQ(alternatives, 0);
  }
  NumberLocale english;
  english.decimalSeparator = ".";
  // FullSystemMessage writes the price with the locale's decimal separator.
  EXPECT_NE(FullSystemMessage(8, english).find("Dafür sind 33.60 Euro nötig."), std::string::npos);
  // C(9, 6) = 84 rows: 84 Euro (70 rows, up to 84) still search, 85 Euro (71 rows, up to 85) stop.
  int runs = 0, alternatives = 0;
  EXPECT_NE(TippSuchen({9, 0, 84, {}}, runs, alternatives).outcome, BudgetOutcome::FullSystem);
  EXPECT_EQ(TippSuchen({9, 0, 85, {}}, runs, alternatives).outcome, BudgetOutcome::FullSystem);
}

// Refusals leave both counters at their starting values, 5 and 6. The cases fix part of the check
// order. The 8 Euro minimum comes before the number count: 3 numbers at -5 Euro get the budget
// message. More bank numbers than numbers wins over both the seven-number minimum and the
// four-bank limit: 5 numbers with 6 banks get that message. Only the four-bank message lacks the
// closing sentence.
TEST(BudgetSearch, RefusesWithTheProgramsWordsAndCountsNothing) {
  struct Case {
    int numbers, banks, budget;
    const char* message;
  };
  const std::vector<Case> cases = {
      {20, 0, 7,
       "Ohne Moos nix los!\n\nBitte gönnen Sie sich mindestens ein Budget von 8 Euro.\n\nIch breche erst einmal ab."},
      {3, 0, -5,
       "Ohne Moos nix los!\n\nBitte gönnen Sie sich mindestens ein Budget von 8 Euro.\n\nIch breche erst einmal ab."},
      {6, 0, 8, "Sie müssen mindestens sieben Poolzahlen wählen.\n\nIch breche erst einmal ab."},
      {0, 0, 20, "Sie müssen mindestens sieben Poolzahlen wählen.\n\nIch breche erst einmal ab."},
      {12, 5, 20, "Bitte wählen Sie nicht mehr als vier Bankzahlen."},
      {5, 6, 20,
       "Die Bankzahlen gehören zu den Tippzahlen, es kann also nicht mehr Bankzahlen als Tippzahlen geben.\n\n"
       "Ich breche erst einmal ab."},
      {12, -1, 20,
       "Die Bankzahlen gehören zu den Tippzahlen, es kann also nicht mehr Bankzahlen als Tippzahlen geben.\n\n"
       "Ich breche erst einmal ab."},
      {50, 0, 20, "Sie können höchstens 49 Tippzahlen wählen.\n\nIch breche erst einmal ab."},
      {12, 0, 10000, "Das Budget darf höchstens 9.999 Euro betragen.\n\nIch breche erst einmal ab."},
  };
  for (const Case& c : cases) {
    int runs = 5, alternatives = 6;
    const auto r = TippSuchen({c.numbers, c.banks, c.budget, {}}, runs, alternatives);
    EXPECT_EQ(r.outcome, BudgetOutcome::Refused) << c.numbers << "/" << c.banks << "/" << c.budget;
    EXPECT_EQ(r.message, c.message) << c.numbers << "/" << c.banks << "/" << c.budget;
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(alternatives, 6);
  }
  // The boundary inputs pass with an empty message: 7 numbers with 4 bank numbers at 8 Euro, and
  // 49 numbers at 9999 Euro.
  EXPECT_EQ(CheckBudgetSearch(7, 4, 8), "");
  EXPECT_EQ(CheckBudgetSearch(49, 0, 9999), "");
}

// 12 numbers with one bank number at 50 Euro fit no system in the 34..50 band. The search
// therefore opens alternative page 1 and counts no run.
TEST(BudgetSearch, BuildsTheAlternativesWhenNothingFits) {
  int runs = 0, alternatives = 0;
  const auto r = TippSuchen({12, 1, 50, {}}, runs, alternatives);
  ASSERT_EQ(r.outcome, BudgetOutcome::Alternatives);
  EXPECT_EQ(r.band.rows, 42);
  EXPECT_EQ(r.band.lower, 34);
  EXPECT_EQ(r.band.upper, 50);
  EXPECT_EQ(runs, 0);  // only result pages count runs
  EXPECT_EQ(alternatives, 1);
  EXPECT_EQ(r.alternativePage, 1);
  const AlternativeLists& a = r.alternatives;
  EXPECT_EQ(a.numbersPosition, 4);  // "12 Zahlen"
  EXPECT_EQ(a.banksPosition, 1);
  EXPECT_EQ(a.rowsBand, 4);  // 42 / 10 -> 4: 32..48 rows
  EXPECT_EQ(a.byNumbers, (std::vector<int>{3, 9, 12, 33, 51, 101, 112, 137, 237, 246, 256, 271}));
  ASSERT_EQ(a.byBanks.size(), 95u);  // 51..133 and the full systems 242..253
  EXPECT_EQ(a.byBanks.front(), 51);
  EXPECT_EQ(a.byBanks[82], 133);
  EXPECT_EQ(a.byBanks[83], 242);
  EXPECT_EQ(a.byBanks.back(), 253);
  // byRows holds the systems whose rows lie between 8 and 12 times rowsBand, here 32..48.
  EXPECT_EQ(a.byRows, (std::vector<int>{16, 17, 18, 32, 33, 54, 55, 73, 74, 75, 114, 115, 138, 157, 158, 159, 160,
                                        178, 179, 180, 214, 215, 216, 217, 218}));

  // A second page counts on.
  EXPECT_EQ(TippSuchen({12, 1, 50, {}}, runs, alternatives).alternativePage, 2);
}

// Values without a list entry get position -1 and an empty list behind it. The row band is still
// rows / 10 rounded half-even, even past the last entry.
TEST(BudgetSearch, AlternativeListsWithoutAnEntryStayEmpty) {
  struct Case {
    int rows, numbers, banks;
    int numbersPosition, banksPosition, rowsBand;
  };
  const std::vector<Case> cases = {
      {25, 20, 4, 12, -1, 2},     // no "4 BZ" entry; 2.5 -> 2
      {35, 49, 3, 41, 3, 4},      // 3.5 -> 4
      {1194, 8, 0, 0, 0, 119},    // the last entry, "1200 Reihen"
      {1195, 8, 0, 0, 0, 120},    // 119.5 -> 120: beyond the entries, the band still holds
  };
  for (const Case& c : cases) {
    const AlternativeLists a = BuildAlternativeLists(c.rows, c.numbers, c.banks);
    EXPECT_EQ(a.numbersPosition, c.numbersPosition) << c.rows;
    EXPECT_EQ(a.banksPosition, c.banksPosition) << c.rows;
    EXPECT_EQ(a.rowsBand, c.rowsBand) << c.rows;
    EXPECT_EQ(a.byBanks.empty(), c.banksPosition < 0) << c.rows;
    // Each system in byRows must stay within 8..12 times the band. For example, band 2 allows
    // 16..24 rows.
    for (int n : a.byRows) EXPECT_TRUE(CenterSystem(n)->r >= 8 * c.rowsBand && CenterSystem(n)->r <= 12 * c.rowsBand);
  }
  // Four bank numbers never fit a system, so they always end on the alternatives.
  int runs = 0, alternatives = 0;
  // With four bank numbers, byBanks stays empty while byNumbers is still filled.
  const auto r = TippSuchen({20, 4, 20, {}}, runs, alternatives);
  EXPECT_EQ(r.outcome, BudgetOutcome::Alternatives);
  EXPECT_TRUE(r.alternatives.byBanks.empty());
  EXPECT_FALSE(r.alternatives.byNumbers.empty());
}

}  // namespace
}  // namespace kw
