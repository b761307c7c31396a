/*
 * Tests the "Quote ×" factor column. A popularity model turns a row or a system into a mean
 * factor, which is formatted and given a tone. Row grids, ticket listings and slip tables gain the
 * column and can be sorted by it, and fits are cached and summarised for the statistics page. Most
 * tests use HandModel, where a row's factor is the product of its numbers' factors, so expected
 * values can be worked out by hand. The cache, popular-number and page tests fit a model to a
 * synthetic history instead.
 */
#include "popularity/PopularityColumn.h"

#include <gtest/gtest.h>

#include "HandModel.h"
#include "SyntheticHistory.h"
#include "data/TicketListing.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {
namespace {

// Builds a NumberSet from numbers listed in any order.
NumberSet Row(std::initializer_list<int> numbers) { return SetOf(std::vector<int>(numbers)); }

TEST(FactorColumn, TextAndToneFollowTheValueShown) {
  struct Case {
    double f1;  // the factor of number 1, so of the row 1..6
    const char* text;
    FactorTone tone;
  };
  const Case cases[] = {
      {0.844, "0,84", FactorTone::Low},   {0.849, "0,85", FactorTone::Plain},
      {1.0, "1,00", FactorTone::Plain},   {1.154, "1,15", FactorTone::Plain},
      {1.156, "1,16", FactorTone::High},  {2.5, "2,50", FactorTone::High},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PopularityModel m = HandModel({{1, c.f1}});
    const FactorCell cell = FactorCellOf(&m, Row({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.tone, c.tone);
  }
  // The decimal separator defaults to a comma; a locale with "." changes only the text.
  NumberLocale point;
  point.decimalSeparator = ".";
  const PopularityModel m = HandModel({{1, 0.5}});
  EXPECT_EQ(FactorCellOf(&m, Row({1, 2, 3, 4, 5, 6}), point).text, "0.50");
  // A system of 7 numbers: the mean over its seven rows, six of which hold the 1.
  EXPECT_EQ(FactorCellOf(&m, Row({1, 2, 3, 4, 5, 6, 7})).text, FormatNumber((6 * 0.5 + 1) / 7, 2));
}

// The expected value is recomputed the long way over every 6-subset of the row. Each subset's
// features are weighted by class 1's betas below kFeatureShares2020, exponentiated and divided by
// meanScale, then averaged. The eight-number row has 28 subsets.
TEST(FactorColumn, OneClassFactorIsTheModelsFactor) {
  // Every pattern in use, so the short way through the row's numbers must match the features.
  PopularityModel m = HandModel({{1, 0.5}, {8, 0.7}, {40, 1.3}});
  // Nonzero pattern betas and a meanScale other than 1 make the feature terms and the scaling show
  // in the result.
  m.classes[1].beta[kFeatureBirthday] = -0.05;
  m.classes[1].beta[kFeatureConsecutive] = 0.1;
  m.classes[1].beta[kFeatureGridLine] = 0.2;
  m.classes[1].meanScale = 1.7;
  // The rows cover equal steps of 7 and 6, a run of consecutive numbers and an eight-number
  // system.
  for (const NumberSet row : {Row({1, 8, 15, 22, 29, 36}), Row({1, 2, 3, 40, 41, 49}), Row({5, 11, 17, 23, 29, 35}),
                              Row({1, 2, 8, 9, 40, 41, 42, 48})}) {
    SCOPED_TRACE(NumberText(row));
    double expected = 0;
    int sixes = 0;
    const std::vector<int> n = SortedNumbers(row);
    ForEachSubset(static_cast<int>(n.size()), 6, [&](const std::array<int, 6>& p) {
      NumberSet six = 0;
      // ForEachSubset hands out 1-based positions, hence i - 1.
      for (int i : p) six = With(six, n[static_cast<std::size_t>(i - 1)]);
      const PopularityVector x = PopularityFeatures(six, 0, false);
      double score = 0;
      for (int f = 0; f < kFeatureShares2020; ++f) score += m.classes[1].beta[std::size_t(f)] * x[std::size_t(f)];
      expected += std::exp(score) / 1.7;
      ++sixes;
      return true;
    });
    EXPECT_NEAR(*PopularityFactor(m, 1, row), expected / sixes, 1e-12);
    // PopularityFactors gives every class at once and must agree with the single-class call.
    EXPECT_DOUBLE_EQ(*PopularityFactor(m, 1, row), (*PopularityFactors(m, row))[1]);
  }
}

// A dash appears without a model, for a model that carries an error, and for a row of fewer than
// six numbers. Seventeen numbers give no value. The legend of a refused model quotes the stored
// draw count but not the sentence "Ich breche ab.".
TEST(FactorColumn, NoModelOrNoFittingRowGivesADash) {
  PopularityModel refused;
  refused.error = TooFewPopularityDrawsMessage(3);
  const PopularityModel m = HandModel({});
  EXPECT_EQ(FactorCellOf(nullptr, Row({1, 2, 3, 4, 5, 6})).text, "–");
  EXPECT_EQ(FactorCellOf(&refused, Row({1, 2, 3, 4, 5, 6})).text, "–");
  EXPECT_EQ(FactorCellOf(&m, Row({1, 2, 3, 4, 5})).text, "–");
  EXPECT_FALSE(FactorCellOf(&m, SetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})).value);
  EXPECT_NE(FactorLegend(&refused, false).find("gespeichert sind 3."), std::string::npos);
  EXPECT_EQ(FactorLegend(&refused, false).find("Ich breche ab."), std::string::npos);
}

// With 7 at 0.5 and 40 at 2.0, the rows get 1.0, 0.5, none and 2.0. Sorting is descending, cells
// move with their row, and the row without a factor goes last. Column 0 is filled with each row's
// new position, padded to four characters.
TEST(FactorColumn, SortsRowGridsByFactorAndKeepsTheRowsWhole) {
  const PopularityModel m = HandModel({{7, 0.5}, {40, 2.0}});
  TextGrid g(7, 5);
  const std::vector<std::vector<std::string>> rows{
      {"1", "2", "3", "4", "5", "6"}, {"7", "8", "9", "10", "11", "12"}, {"", "", "", "", "", ""},
      {"40", "41", "42", "43", "44", "45"}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 6; ++c) g.At(r, c) = rows[std::size_t(r - 1)][std::size_t(c - 1)];
  SortGridByFactor(g, &m);
  EXPECT_EQ(g.At(1, 1), "40");
  EXPECT_EQ(g.At(2, 1), "1");
  EXPECT_EQ(g.At(3, 1), "7");
  EXPECT_EQ(g.At(3, 6), "12");
  EXPECT_EQ(g.At(4, 1), "");  // no factor: last
  EXPECT_EQ(g.At(4, 0), "   4");

  // Plain number sets are sorted into the same order.
  std::vector<NumberSet> sets{Row({1, 2, 3, 4, 5, 6}), Row({7, 8, 9, 10, 11, 12}), Row({40, 41, 42, 43, 44, 45})};
  SortRowsByFactor(sets, &m);
  EXPECT_EQ(sets, (std::vector<NumberSet>{Row({40, 41, 42, 43, 44, 45}), Row({1, 2, 3, 4, 5, 6}), Row({7, 8, 9, 10, 11, 12})}));

  // The shown column is only added: the row grid stays as it was.
  const std::vector<FactorCell> column = FactorColumn(g, 1, 6, {&m, nullptr});
  // The copy gains an eighth column headed "Quote ×". After sorting, the 40 row shows 2,00 with
  // tone High, the 7 row 0,50, and the empty row an empty cell.
  const TextGrid shown = WithFactorColumn(g, column);
  ASSERT_EQ(shown.columns, 8);
  EXPECT_EQ(shown.At(0, 7), "Quote ×");
  EXPECT_EQ(shown.At(1, 7), "2,00");
  EXPECT_EQ(column[1].tone, FactorTone::High);
  EXPECT_EQ(shown.At(3, 7), "0,50");
  EXPECT_EQ(shown.At(4, 7), "");
}

// The day picks the model: VTag 2 uses mi, VTag 3 uses sa. Each box of the normal ticket is its
// own listing row: 1..6 gives 2,00 under mi and 7..12 gives 1,00.
TEST(FactorColumn, TicketListingGetsAColumnPerBoxAfterTheTicketsDay) {
  const PopularityModel sa = HandModel({{1, 0.3}, {2, 0.3}, {3, 0.3}, {8, 3.0}});
  const PopularityModel mi = HandModel({{1, 2.0}});
  TGetippt normal;
  normal.Nr = 1;
  normal.VTag = 2;  // Wednesday only
  normal.nz[0] = {1, 2, 3, 4, 5, 6};
  normal.nz[1] = {7, 8, 9, 10, 11, 12};
  TGetippt system;
  system.Nr = 2;
  system.VTag = 3;  // both days: the Saturday model
  system.system = true;
  system.sysNr[0] = 1;  // the first slip system, a reduced one
  // z is the number of numbers in slip system 1; the ticket marks 1 to z.
  const int z = ScheinSysteme()[1].z;
  for (int i = 0; i < z; ++i) system.sysz[0][std::size_t(i)] = std::uint8_t(i + 1);

  const PopularityModels models{&sa, &mi};
  const TicketListing l = ListTickets({normal, system}, {}, &models);
  ASSERT_EQ(l.grid.columns, kListingColumns + 1);
  EXPECT_EQ(l.grid.At(0, kListingColumns), "Quote ×");
  EXPECT_EQ(l.grid.At(1, kListingColumns), "2,00");
  EXPECT_EQ(l.factorTones[1], FactorTone::High);
  EXPECT_EQ(l.grid.At(2, kListingColumns), "1,00");
  EXPECT_EQ(l.grid.At(0, 0), "Nr.");
  // The reduced system: the mean over the rows it plays, not over every 6-subset.
  std::vector<NumberSet> rows;
  std::vector<int> marked;
  for (int i = 1; i <= z; ++i) marked.push_back(i);
  // Expands the reduced system into the rows it actually plays.
  for (const Row6& r : ExpandSlipSystem(1, marked)) rows.push_back(SetOf(std::vector<int>(r.begin(), r.end())));
  EXPECT_EQ(l.grid.At(3, kListingColumns), FactorCellOfRows(&sa, rows).text);
  // Averaging every 6-subset of the marked numbers would give a different value, so the listing
  // must use the expanded rows.
  EXPECT_GT(std::fabs(*FactorCellOfRows(&sa, rows).value - *FactorCellOf(&sa, SetOf(marked)).value), 1e-3);
  // Without models the listing stays as it was.
  EXPECT_EQ(ListTickets({normal}).grid.columns, kListingColumns);
}

// Slip name sits in column 1, numbers in 2 to 7, days in 11. A row with an empty slip name
// continues the slip above and takes its days, so it uses mi and shows 2,00. "Sa. + Mi." uses sa
// and shows 0,50, and the heading row gets "Quote ×".
TEST(FactorColumn, SlipTablesTakeTheDaysOfTheSlipsFirstRow) {
  const PopularityModel sa = HandModel({{1, 0.5}});
  const PopularityModel mi = HandModel({{1, 2.0}});
  auto normalRow = [](const char* slip, std::vector<std::string> numbers, const char* days) {
    std::vector<std::string> row(13);
    row[1] = slip;
    for (std::size_t i = 0; i < numbers.size(); ++i) row[2 + i] = numbers[i];
    row[11] = days;
    return row;
  };
  const std::vector<std::vector<std::string>> table{
      {"Nr."}, normalRow("Schein 1", {"1", "2", "3", "4", "5", "6"}, "Mi."),
      normalRow("", {"1", "7", "8", "9", "10", "11"}, ""), normalRow("Schein 2", {"1", "2", "3", "4", "5", "6"}, "Sa. + Mi.")};
  const auto cells = SlipTableFactors(table, false, {&sa, &mi});
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].text, "Quote ×");
  EXPECT_EQ(cells[1].text, "2,00");
  EXPECT_EQ(cells[2].text, "2,00");
  EXPECT_EQ(cells[3].text, "0,50");
}

// Fits counts refits. A repeat call with unchanged draws and quotas does not refit, while
// appending a draw or editing a quota each refits once.
TEST(FactorColumn, CacheFitsOnceAndAgainAfterTheHistoryChanged) {
  History h = Synthetic(260, kPlanChangeDate, -0.4);
  PopularityCache cache;
  EXPECT_EQ(cache.Model(h.draws, h.quotas, false).draws, 260);
  EXPECT_EQ(cache.Model(h.draws, h.quotas, false).draws, 260);
  EXPECT_EQ(cache.Fits(), 1);
  // A draw entered with its quotas.
  const History more = Synthetic(261, kPlanChangeDate, -0.4);
  h.draws.push_back(more.draws.back());
  h.quotas.push_back(more.quotas.back());
  EXPECT_EQ(cache.Model(h.draws, h.quotas, false).draws, 261);
  EXPECT_EQ(cache.Fits(), 2);
  // A quota edited.
  const double before = cache.Model(h.draws, h.quotas, false).classes[1].intercept;
  // Triples one quota value of the class-1 quota class, which must move the fitted intercept.
  h.quotas[5].W[kPopularityQuotaClass[1] - 1] *= 3;
  EXPECT_NE(cache.Model(h.draws, h.quotas, false).classes[1].intercept, before);
  EXPECT_EQ(cache.Fits(), 3);
  // The other day has its own model; too few quotas is the model's refusal.
  EXPECT_EQ(cache.Model(h.draws, {}, true).error, TooFewPopularityDrawsMessage(0));
}

// MostPopularNumbers takes a count and a set to leave out. Asking for 60 with 7 left out yields
// only the other 48 numbers.
TEST(FactorColumn, MostPopularNumbersAndUnpopularRows) {
  const History h = Synthetic(400, kPlanChangeDate, -0.4);
  const PopularityModel fitted = FitPopularity(&h.draws, &h.quotas, nullptr, nullptr);
  EXPECT_EQ(MostPopularNumbers(fitted, 1, 0), Row({7}));
  EXPECT_FALSE(Contains(MostPopularNumbers(fitted, 5, Row({7})), 7));
  EXPECT_EQ(CountOf(MostPopularNumbers(fitted, 5, Row({7}))), 5);
  EXPECT_EQ(CountOf(MostPopularNumbers(fitted, 60, Row({7}))), 48);

  const PopularityModel m = HandModel({{1, 0.5}, {2, 0.6}, {40, 1.5}});
  const NumberSet a = Row({1, 10, 11, 12, 13, 14}), b = Row({40, 20, 21, 22, 23, 24}),
                  c = Row({2, 30, 31, 32, 33, 34}), d = Row({15, 16, 17, 18, 19, 25});
  // The two highest, in the order drawn.
  EXPECT_EQ(KeepUnpopularRows({a, b, c, d}, 2, m), (std::vector<NumberSet>{b, d}));
  EXPECT_EQ(KeepUnpopularRows({d, c, b, a}, 3, m), (std::vector<NumberSet>{d, c, b}));
  EXPECT_EQ(KeepUnpopularRows({a, b}, 5, m), (std::vector<NumberSet>{a, b}));
}

// On the fitted page, the summary names the draw count and the effect of 7 is near -33 percent. A
// refused Wednesday model gives only the error text, ending with the stored count, and an empty
// summary.
TEST(FactorColumn, StatisticsPageFigures) {
  const History h = Synthetic(400, kPlanChangeDate, -0.4);
  const PopularityModel m = FitPopularity(&h.draws, &h.quotas, nullptr, nullptr);
  const PopularityPageFigures p = PopularityPage(m, false);
  EXPECT_EQ(p.error, "");
  EXPECT_NE(p.summary.find("400 Ziehungen"), std::string::npos);
  EXPECT_NE(p.summary.find("280"), std::string::npos);
  EXPECT_EQ(p.classNames[1], "4 Richtige");
  EXPECT_EQ(p.r2[0], FormatNumber(m.classes[0].r2, 2));
  EXPECT_NEAR(p.effectPercent[7], -33, 6);  // e^-0.4 - 1, less the small share of 7 in the mean

  PopularityModel refused;
  refused.error = TooFewPopularityDrawsMessage(12);
  const PopularityPageFigures none = PopularityPage(refused, true);
  EXPECT_EQ(none.error,
            "Für die Mittwochsziehungen gibt es keine Quotenprognose.\n\nFür die Quotenprognose brauche ich mindestens "
            "200 Ziehungen ab dem 04.05.2013 mit Quoten für \"3 Richtige\", \"4 Richtige\" und \"5 Richtige\"; "
            "gespeichert sind 12.");
  EXPECT_EQ(none.summary, "");
}

}  // namespace
}  // namespace kw
