/*
 * Checks how the generator prefers rows that few players pick. Given a popularity model, it draws
 * kUnpopularCandidatesPerRow times as many candidate rows and keeps the requested number with the
 * highest popularity factor, in their drawn order. It then explains this in header2. Without a
 * usable model, or for rows longer than kUnpopularMaxNumbers, it draws exactly as the plain
 * generator does and adds the reason to header2. SuggestKillers is tested as well: it puts the
 * most played free numbers into the killer set, capped by KillerLimit, and leaves the set alone
 * when the model carries an error.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "../popularity/HandModel.h"
#include "generator/Generator.h"
#include "popularity/PopularityColumn.h"

namespace kw {
namespace {

// Numbers 1..12 are played by many, 38..49 by few.
PopularityModel Model() {
  // Numbers 1 to 12 get a factor below 1 and numbers 38 to 49 one above 1, so rows built from high
  // numbers should score a higher factor than rows from low ones.
  std::map<int, double> f;
  for (int n = 1; n <= 12; ++n) f[n] = 0.8;
  for (int n = 38; n <= 49; ++n) f[n] = 1.25;
  return HandModel(f);
}

// Averages the factor over all rows, dereferencing each result, so the model must yield a factor
// for every row passed in.
double MeanFactor(const std::vector<NumberSet>& rows, const PopularityModel& m) {
  double sum = 0;
  for (NumberSet r : rows) sum += *PopularityFactor(m, kShownFactorClass, r);
  return sum / static_cast<double>(rows.size());
}

TEST(UnpopularRows, PreferringThemRaisesTheFactorAndSaysSo) {
  const PopularityModel m = Model();
  GeneratorState plain;
  plain.numbers = 6;
  plain.rows = 200;
  ASSERT_EQ(Generate(plain, 5, {}, &m), "");
  // The copy keeps numbers and rows, and both calls use seed 5, so only preferUnpopular differs
  // between the two drawings.
  GeneratorState prefer = plain;
  prefer.preferUnpopular = true;
  ASSERT_EQ(Generate(prefer, 5, {}, &m), "");
  ASSERT_EQ(prefer.result.size(), 200u);
  // The 0.1 margin asks for a clear shift towards the 1.25 numbers, not just a random wobble
  // between two seeded drawings.
  EXPECT_GT(MeanFactor(prefer.result, m), MeanFactor(plain.result, m) + 0.1);
  // The kept rows are among the candidates, in the order they were drawn.
  GeneratorState wide = plain;
  // Drawing the full candidate count with the same seed reproduces the candidates the preferring
  // drawing saw, so KeepUnpopularRows can rebuild its result independently.
  wide.rows = 200 * kUnpopularCandidatesPerRow;
  const std::vector<NumberSet> candidates = DrawRows(wide, 5).rows;
  EXPECT_EQ(prefer.result, KeepUnpopularRows(candidates, 200, m));
  EXPECT_EQ(plain.header2, "Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen:");
  EXPECT_EQ(prefer.header2,
            "Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen (unbeliebte Reihen bevorzugt: Von 4-mal so "
            "vielen Zufallsreihen blieben die mit dem höchsten Quotenfaktor; untereinander sind die Reihen zufällig):");
}

TEST(UnpopularRows, WithoutAModelOrForLongRowsTheDrawingIsPlainAndSaysWhy) {
  PopularityModel refused;
  refused.error = TooFewPopularityDrawsMessage(0);
  const PopularityModel m = Model();
  struct Case {
    const PopularityModel* model;
    int numbers;
    const char* note;
  };
  // A null model and one whose error is set give the same note, while the third case has a working
  // model but rows one number longer than kUnpopularMaxNumbers allows.
  const Case cases[] = {
      {nullptr, 6, "(unbeliebte Reihen konnten nicht bevorzugt werden: Es gibt zu wenige Quoten für die Quotenprognose)"},
      {&refused, 6, "(unbeliebte Reihen konnten nicht bevorzugt werden: Es gibt zu wenige Quoten für die Quotenprognose)"},
      {&m, kUnpopularMaxNumbers + 1, "(unbeliebte Reihen werden nur bei Reihen bis 8 Zahlen bevorzugt)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    GeneratorState s;
    s.numbers = c.numbers;
    s.rows = 10;
    s.preferUnpopular = true;
    ASSERT_EQ(Generate(s, 9, {}, c.model), "");
    GeneratorState plain = s;
    plain.preferUnpopular = false;
    // Called with seed 9 and no model, so this is the baseline drawing that the fallback must
    // reproduce row for row.
    Generate(plain, 9);
    // Equal results show that the fallback draws the same random rows as the plain generator with
    // the same seed.
    EXPECT_EQ(s.result, plain.result);
    EXPECT_NE(s.header2.find(c.note), std::string::npos) << s.header2;
  }
}

TEST(UnpopularRows, FewerPossibleRowsThanCandidatesStillGiveTheWantedCount) {
  const PopularityModel m = Model();
  GeneratorState s;
  s.numbers = 6;
  s.rows = 10;
  s.bank = SetOf({1, 2, 3, 4});
  // With 1 to 4 banked, each row still needs two numbers from 5 to 13, so fewer distinct
  // candidates exist than the generator would draw; the result must still reach the full 10 rows.
  for (int n = 14; n <= 49; ++n) s.killer = With(s.killer, n);  // leaves 5..13: C(9, 2) = 36 rows, not 40
  s.preferUnpopular = true;
  ASSERT_EQ(Generate(s, 3, {}, &m), "");
  EXPECT_EQ(s.result.size(), 10u);
}

TEST(UnpopularRows, SuggestedKillersAreTheMostPopularFreeNumbers) {
  // In order of popularity the numbers are 7, 9, 3, 11 and 19, but 9 is banked and 3 is a
  // favourite, so the three free picks become 7, 11 and 19.
  const PopularityModel m = HandModel({{7, 0.5}, {9, 0.6}, {3, 0.7}, {11, 0.75}, {19, 0.8}});
  GeneratorState s;
  s.numbers = 6;
  s.rows = 12;
  s.bank = SetOf({9});
  s.favourite = SetOf({3});
  EXPECT_EQ(SuggestKillers(s, m, 3),
            "Als Quotenkiller habe ich die 3 Zahlen gesetzt, die laut Quotenprognose am häufigsten gespielt werden: "
            "7 11 19.");
  EXPECT_EQ(s.killer, SetOf({7, 11, 19}));
  // Asking for one killer switches the message to the singular and picks only 7.
  EXPECT_EQ(SuggestKillers(s, m, 1),
            "Als Quotenkiller habe ich die Zahl gesetzt, die laut Quotenprognose am häufigsten gespielt wird: 7.");
  // No more than the request allows.
  s.rows = 9999;
  // With 9999 rows the limit falls below the 40 requested, and the message names that limit.
  const int limit = KillerLimit(s.numbers, s.rows, 1);
  const std::string capped = SuggestKillers(s, m, 40);
  EXPECT_EQ(CountOf(s.killer), limit);
  EXPECT_NE(capped.find("Mehr als " + std::to_string(limit) + " Quotenkiller"), std::string::npos);
  // Without a model the set stays.
  PopularityModel refused;
  // A model carrying an error yields that error text unchanged, and the killer set keeps its
  // previous numbers.
  refused.error = TooFewPopularityDrawsMessage(4);
  const NumberSet before = s.killer;
  EXPECT_EQ(SuggestKillers(s, refused, 3), refused.error);
  EXPECT_EQ(s.killer, before);
}

}  // namespace
}  // namespace kw
