#include "statistics/DrawStatistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "NaiveComboSearch.h"

namespace kw {
namespace {

TGewZahlen Draw(std::array<int, 6> numbers) {
  TGewZahlen d;
  for (int i = 0; i < 6; ++i) d.GZ[i] = static_cast<std::uint8_t>(numbers[i]);
  return d;
}

DrawSets SetsOf(const DrawTable& table) {
  DrawSets s;
  s.Refresh(table);
  return s;
}

// Reproducible draws of six distinct numbers, stored unsorted.
DrawTable RandomDraws(int count, std::uint32_t seed) {
  DrawTable table;
  for (int d = 0; d < count; ++d) {
    std::array<int, 6> nums{};
    NumberSet used = 0;
    for (int i = 0; i < 6;) {
      seed = seed * 1664525u + 1013904223u;
      const int x = 1 + static_cast<int>((seed >> 8) % 49);
      if (Contains(used, x)) continue;
      used = With(used, x);
      nums[i++] = x;
    }
    table.push_back(Draw(nums));
  }
  return table;
}

TEST(SingleNumbers, ThresholdsAfterRoundingAndAdjustments) {
  struct Case { int period, T1, T2, T3, L1, L2, L3; };
  for (const Case c : {Case{4, 1, 2, 3, 0, 0, 0}, Case{52, 9, 11, 14, 4, 1, 0}}) {
    const auto st = ComputeSingleNumbers(SetsOf(RandomDraws(c.period + 3, 7)), c.period);
    SCOPED_TRACE(c.period);
    EXPECT_EQ(st.period, c.period);
    EXPECT_EQ((std::array{st.T1, st.T2, st.T3, st.L1, st.L2, st.L3}),
              (std::array{c.T1, c.T2, c.T3, c.L1, c.L2, c.L3}));
    // The spread of a binomial count with p = 6/49, not the thresholds' wider approximation.
    EXPECT_DOUBLE_EQ(st.binomialSigma * st.binomialSigma, c.period * 258.0 / 2401.0);
    EXPECT_GT(st.sigma, st.binomialSigma);
  }
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

TEST(SingleNumbers, PeriodFourLabelsClassesAndTexts) {
  // 1 drawn four times, 2 three times, 3 twice, 4 once, 49 never.
  const DrawTable table{Draw({1, 2, 3, 4, 5, 6}), Draw({1, 2, 3, 7, 8, 9}), Draw({1, 2, 10, 11, 12, 13}),
                        Draw({1, 14, 15, 16, 17, 18})};
  const auto st = ComputeSingleNumbers(SetsOf(table), 4);
  const std::array<std::string, 8> labels{"", "> 3", "2 bis 3", "1 bis 1", "0 bis 0", "0 bis -1",
                                          "irrelevant", "irrelevant"};
  EXPECT_EQ(st.bandLabel, labels);
  struct Case { int number, count, cls; };
  for (const Case c : {Case{49, 0, 4}, Case{4, 1, 3}, Case{3, 2, 2}, Case{2, 3, 2}, Case{1, 4, 1}}) {
    EXPECT_EQ(st.count[c.number], c.count) << c.number;
    EXPECT_EQ(st.cls[c.number], c.cls) << c.number;
  }
  const auto sorted = NumbersByCount(st);  // ascending count, ties by number
  EXPECT_EQ(std::vector<int>(sorted.begin(), sorted.begin() + 2), (std::vector<int>{19, 20}));
  EXPECT_EQ(std::vector<int>(sorted.end() - 4, sorted.end()), (std::vector<int>{18, 3, 2, 1}));
  EXPECT_EQ(ExpectationText(4), "0,5");
  EXPECT_EQ(ExpectationText(3600), "440,8");
  EXPECT_EQ(SingleNumbersHeader(4), "Auswertung für 4 Ziehungen (24 Zahlen)");
  EXPECT_EQ(SingleNumbersLegendHeader(4), "24 Zahlen");
}

TEST(SingleNumbers, PeriodLongerThanTableAndInvalidDraws) {
  TGewZahlen invalid = Draw({50, 1, 2, 3, 4, 5});  // first number not given: an empty draw
  const DrawTable table{Draw({1, 2, 3, 4, 5, 6}), invalid, Draw({1, 7, 8, 9, 10, 50})};
  const auto st = ComputeSingleNumbers(SetsOf(table), 2000);
  EXPECT_EQ(st.period, 3);
  EXPECT_EQ(st.count[1], 2);
  EXPECT_EQ(st.count[2], 1);
  EXPECT_EQ(ComputeSingleNumbers(SetsOf({}), -1).period, 0);
}

TEST(Gaps, CountDrawsSinceLastSeenAndOrder) {
  const DrawTable table{Draw({1, 2, 3, 4, 5, 6}), Draw({7, 8, 9, 10, 11, 12}), Draw({13, 14, 15, 16, 17, 18}),
                        Draw({19, 20, 21, 22, 23, 24})};
  const auto g = ComputeGaps(SetsOf(table));
  EXPECT_EQ(g.gap[19], 0);
  EXPECT_EQ(g.gap[8], 2);   // third newest draw
  EXPECT_EQ(g.gap[49], 4);  // never drawn: the table's size
  ASSERT_EQ(g.order.size(), 49u);
  EXPECT_EQ(g.order[0], 19);
  EXPECT_EQ(g.order[6], 13);
  EXPECT_EQ(g.order.back(), 49);
  EXPECT_EQ(GapClass(0), 4);
  EXPECT_EQ(GapClass(9), 3);
  EXPECT_EQ(GapClass(10), 5);
  EXPECT_EQ(GapClass(37), 6);
  EXPECT_EQ(GapClass(38), 7);
}

TEST(Gaps, GrownTableIsRebuilt) {
  DrawTable table{Draw({1, 2, 3, 4, 5, 6})};
  DrawSets sets;
  sets.Refresh(table);
  table.push_back(Draw({7, 8, 9, 10, 11, 12}));
  sets.Refresh(table);
  EXPECT_EQ(sets.Size(), 2);
  EXPECT_EQ(ComputeGaps(sets).gap[1], 1);
}

TEST(Neighbours, RunsOfSortedNumbers) {
  const DrawTable table{Draw({41, 9, 3, 10, 8, 30})};
  const auto sets = SetsOf(table);
  const auto r2 = ComputeNeighbours(sets, -1, 2);
  const auto r3 = ComputeNeighbours(sets, -1, 3);
  ASSERT_EQ(r2.size(), 49u);  // slots 1..48
  ASSERT_EQ(ComputeNeighbours(sets, -1, 6).size(), 45u);  // slots 1..44
  for (int s = 1; s <= 48; ++s) EXPECT_EQ(r2[s], (s == 8 || s == 9) ? 1 : 0) << s;
  for (int s = 1; s <= 47; ++s) EXPECT_EQ(r3[s], s == 8 ? 1 : 0) << s;
  const auto order = RunsByCount(r3);
  EXPECT_EQ(order.size(), 47u);
  EXPECT_EQ(order.front(), 1);
  EXPECT_EQ(order.back(), 8);
  EXPECT_EQ(NeighbourLabel(8, 3), "8 - 10");
  EXPECT_EQ(NeighboursHeader(4), "Auswertung für 4 Ziehungen (max. 20 Nachbarn)");
}

TEST(FreeSearch, DrawsOfThePeriodHoldingEveryChosenNumber) {
  const DrawTable table{Draw({1, 2, 3, 4, 5, 6}), Draw({1, 2, 7, 8, 9, 10}), Draw({3, 2, 1, 20, 21, 22})};
  const auto sets = SetsOf(table);
  EXPECT_EQ(FindDrawsWith(sets, -1, SetOf({1, 2, 3})), (std::vector<int>{0, 2}));
  EXPECT_EQ(FindDrawsWith(sets, 2, SetOf({1, 2, 3})), (std::vector<int>{2}));
  EXPECT_TRUE(FindDrawsWith(sets, -1, 0).empty());
  EXPECT_EQ(FreeSearchColumn(7, SetOf({3, 1, 2}), 3, 2), (std::array<std::string, 5>{"7", "3", "1 2 3", "3", "2"}));
}

TEST(BestCombinations, PeriodFourFiveNumbers) {
  const DrawTable table{Draw({1, 2, 3, 4, 5, 6}), Draw({7, 8, 9, 10, 11, 12}), Draw({13, 14, 15, 16, 17, 18}),
                        Draw({19, 20, 21, 22, 23, 24}), Draw({1, 2, 3, 4, 5, 6})};
  const auto lists = BestCombinations(SetsOf(table), 4, 5);
  ASSERT_EQ(lists.top.size(), 24u);
  EXPECT_EQ(lists.top.front(), (ComboEntry{SetOf({1, 2, 3, 4, 5}), 1}));
  ASSERT_EQ(lists.flop.size(), 500u);
  EXPECT_EQ(lists.flop[0], (ComboEntry{SetOf({45, 46, 47, 48, 49}), 0}));
  EXPECT_EQ(lists.flop[1], (ComboEntry{SetOf({44, 46, 47, 48, 49}), 0}));
  EXPECT_EQ(lists.flop[2], (ComboEntry{SetOf({44, 45, 47, 48, 49}), 0}));
}

TEST(BestCombinations, EqualToTheVisitAndInsertProcedure) {
  struct Case { int draws, period, k; };
  for (const Case c : {Case{300, -1, 2}, Case{40, 25, 2}, Case{200, -1, 3}, Case{60, 52, 4}, Case{30, -1, 5},
                       Case{6, 4, 5}}) {
    const auto sets = SetsOf(RandomDraws(c.draws, 12345u + static_cast<std::uint32_t>(c.k)));
    SCOPED_TRACE(testing::Message() << "k=" << c.k << " draws=" << c.draws << " period=" << c.period);
    const auto fast = BestCombinations(sets, c.period, c.k);
    const auto naive = naive::BestCombinations(sets, c.period, c.k);
    EXPECT_EQ(fast.top, naive.top);
    EXPECT_EQ(fast.flop, naive.flop);
  }
}

TEST(BestCombinations, PairsInTopNeverInFlop) {
  // Pairs that entered TOP early and were pushed out later still belong to FLOP: the list is full
  // and holds the rarest pairs outside TOP, rarest first.
  const auto lists = BestCombinations(SetsOf(RandomDraws(3000, 99)), -1, 2);
  ASSERT_EQ(lists.top.size(), 500u);
  ASSERT_EQ(lists.flop.size(), 500u);
  std::set<NumberSet> top;
  for (std::size_t i = 0; i < lists.top.size(); ++i) {
    top.insert(lists.top[i].combo);
    if (i > 0) {
      EXPECT_GE(lists.top[i - 1].count, lists.top[i].count);
    }
  }
  for (std::size_t i = 0; i < lists.flop.size(); ++i) {
    EXPECT_EQ(top.count(lists.flop[i].combo), 0u);
    EXPECT_LE(lists.flop[i].count, lists.top.back().count);
    if (i > 0) {
      EXPECT_LE(lists.flop[i - 1].count, lists.flop[i].count);
    }
  }
  EXPECT_TRUE(BestCombinations(SetsOf({}), -1, 6).top.empty());
}

TEST(BestCombinations, RarestPairOfAllSaturdaysLeadsFlop) {
  DrawTable saturday = LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr);
  ASSERT_GT(saturday.size(), 3000u);
  const DrawSets sets = SetsOf(saturday);
  std::int32_t rarest = 1 << 30;
  NumberSet rarestPair = 0;
  for (int x = 1; x <= 49; ++x)
    for (int y = x + 1; y <= 49; ++y) {
      const NumberSet pair = SetOf({x, y});
      const auto n = static_cast<std::int32_t>(FindDrawsWith(sets, -1, pair).size());
      if (n <= rarest) rarest = n, rarestPair = pair;  // the last visited among equal counts
    }
  const auto lists = BestCombinations(sets, -1, 2);
  ASSERT_EQ(lists.flop.size(), 500u);
  EXPECT_EQ(lists.flop.front(), (ComboEntry{rarestPair, rarest}));
  EXPECT_EQ(lists.flop, naive::BestCombinations(sets, -1, 2).flop);
}

TEST(BestCombinations, Texts) {
  EXPECT_EQ(ComboExpectationText(3600, 2), "Erwartungswert: 45,92");
  EXPECT_EQ(ComboChecksText(3600, 2), "Prüfroutinen: 4.233.600");
  EXPECT_EQ(DurationText(0), "Dauer: 0:00:00,0");
  EXPECT_EQ(DurationText(3723456), "Dauer: 1:02:03,4");
}

}  // namespace
TEST(ComboExport, OneRowPerEntryWithItsNumbersAscending) {
  const std::vector<ComboEntry> list = {{(NumberSet(1) << 39) | (NumberSet(1) << 2), 71},
                                        {(NumberSet(1) << 47) | (NumberSet(1) << 27), 70}};
  const TextGrid grid = ComboExportGrid(list, 2);
  ASSERT_EQ(grid.rows, 3);
  ASSERT_EQ(grid.columns, 4);
  const std::vector<std::string> heading = {grid.At(0, 0), grid.At(0, 1), grid.At(0, 2), grid.At(0, 3)};
  EXPECT_EQ(heading, (std::vector<std::string>{"Position", "K1", "K2", "Häufigkeit"}));
  const std::vector<std::string> second = {grid.At(2, 0), grid.At(2, 1), grid.At(2, 2), grid.At(2, 3)};
  EXPECT_EQ(second, (std::vector<std::string>{"2", "27", "47", "70"}));
  EXPECT_EQ(ComboExportGrid({}, 5).rows, 1);
}

// The export sheets hold the boards' figures: numbers in number order, runs in the board's order.
TEST(StatisticsExport, SheetsHoldTheBoardsFigures) {
  const auto sets = SetsOf({Draw({1, 2, 3, 4, 5, 6}), Draw({9, 8, 7, 4, 3, 2})});
  const auto row = [](const TextGrid& g, int r) { return std::vector<std::string>{g.At(r, 0), g.At(r, 1)}; };
  using Row = std::vector<std::string>;

  const TextGrid single = SingleNumbersExportGrid(ComputeSingleNumbers(sets, -1));
  ASSERT_EQ(single.columns, 2);
  ASSERT_EQ(single.rows, 50);
  EXPECT_EQ(row(single, 0), (Row{"Zahl", "Häufigkeit"}));
  EXPECT_EQ(row(single, 2), (Row{"2", "2"}));
  EXPECT_EQ(row(single, 49), (Row{"49", "0"}));

  const TextGrid gaps = GapsExportGrid(ComputeGaps(sets));
  ASSERT_EQ(gaps.rows, 50);
  EXPECT_EQ(row(gaps, 0), (Row{"Zahl", "Seit Ziehungen..."}));
  EXPECT_EQ(row(gaps, 1), (Row{"1", "1"}));
  EXPECT_EQ(row(gaps, 7), (Row{"7", "0"}));
  EXPECT_EQ(row(gaps, 49), (Row{"49", "2"}));

  const auto runs = ComputeNeighbours(sets, -1, 3);
  const TextGrid sorted = NeighboursExportGrid(runs, RunsByCount(runs), 3);
  ASSERT_EQ(sorted.rows, 48);  // runs from 1..47
  EXPECT_EQ(row(sorted, 0), (Row{"Nachbarn", "Häufigkeit"}));
  EXPECT_EQ(row(sorted, 1), (Row{"5 - 7", "0"}));  // the first run never drawn
  EXPECT_EQ(row(sorted, 47), (Row{"2 - 4", "2"}));
  const TextGrid picked = NeighboursExportGrid(runs, {7, 48, 0, 2}, 3);
  ASSERT_EQ(picked.rows, 3);
  EXPECT_EQ(row(picked, 1), (Row{"7 - 9", "1"}));
  EXPECT_EQ(row(picked, 2), (Row{"2 - 4", "2"}));
}

TEST(StatisticsTexts, ListCaptionsAndGapScopeNameWhatWasCounted) {
  EXPECT_EQ(ComboListCaption(true, 0, 0), "Die 500 TOP-Kombinationen\n(noch nicht berechnet)");
  EXPECT_EQ(ComboListCaption(false, 3, 4567), "Die 500 FLOP-Kombinationen\naus 3 Zahlen in 4.567 Ziehungen");
  EXPECT_EQ(GapsScopeText(1234), "Gezählt über alle 1.234 Ziehungen, unabhängig vom gewählten Zeitraum.");
}

}  // namespace kw
