/*
 * Fits the popularity model to synthetic histories whose answer is known by construction, and to
 * the shipped Saturday history. In the synthetic draws, each draw holding 7 pays e^effect times
 * the base quota in every class. A fit must therefore put 7 lowest among the number effects, and
 * rows with 7 lowest among the factors. Other tests check that Wednesday's level goes into its own
 * feature, that factors average one, that a system takes the mean of its six-number rows, which
 * draws become samples, and the slip-pattern features. Each test fits first, then reads
 * NumberEffect and PopularityFactors.
 */
#include "popularity/PopularityModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "data/QuotaFiles.h"
#include "SyntheticHistory.h"
#include "systems/Expansion.h"

namespace kw {
namespace {

// Row turns a list of numbers into a NumberSet.
NumberSet Row(std::initializer_list<int> numbers) { return SetOf(std::vector<int>(numbers)); }

TEST(Popularity, PopularNumberGetsTheLowestFactorAndEffect) {
  const History h = Synthetic(400, kPlanChangeDate, -0.4);
  const PopularityModel m = FitPopularity(&h.draws, &h.quotas, nullptr, nullptr);
  ASSERT_EQ(m.error, "");
  EXPECT_EQ(m.draws, 400);
  // The test expects 280 of the 400 draws, 70 percent, to go into training.
  EXPECT_EQ(m.trainDraws, 280);
  // Five fixed numbers; adding each n not already in base gives a six-number row, so the loop
  // compares 44 rows that differ only in n.
  const NumberSet base = Row({2, 15, 23, 36, 41});
  for (int k = 0; k < kPopularityClasses; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(m.classes[static_cast<std::size_t>(k)].r2, 0.8);
    double lowestFactor = HUGE_VAL, lowestEffect = HUGE_VAL;
    int lowestRow = 0, lowestNumber = 0;
    for (int n = 1; n <= 49; ++n) {
      // The comma expression keeps the lowest effect and the number that gave it together.
      if (NumberEffect(m, k, n) < lowestEffect) lowestEffect = NumberEffect(m, k, n), lowestNumber = n;
      if (Contains(base, n)) continue;
      const double f = (*PopularityFactors(m, With(base, n)))[static_cast<std::size_t>(k)];
      if (f < lowestFactor) lowestFactor = f, lowestRow = n;
    }
    EXPECT_EQ(lowestNumber, 7);
    EXPECT_EQ(lowestRow, 7);
    // Drawn with 7 a row pays about e^-0.4 = 0.67 of the others.
    EXPECT_NEAR(lowestFactor / (*PopularityFactors(m, With(base, 8)))[static_cast<std::size_t>(k)], 0.67, 0.08);
  }
}

TEST(Popularity, BothDaysTogetherLeaveTheLevelOfEachDayOutOfTheFactor) {
  const History sa = Synthetic(300, kPlanChangeDate, -0.4, 3);
  // Wednesday draws start four days after the Saturday ones and use another seed, so the two days
  // hold different rows.
  History mi = Synthetic(300, kPlanChangeDate + 4, -0.4, 8);
  for (TGQuoten& q : mi.quotas)
    for (auto& w : q.W) w = w / 2;  // Wednesday pays half as much, whatever is drawn
  const PopularityModel m = FitPopularity(&sa.draws, &sa.quotas, &mi.draws, &mi.quotas);
  ASSERT_EQ(m.error, "");
  // Both days are counted, 300 plus 300.
  EXPECT_EQ(m.draws, 600);
  for (int k = 0; k < kPopularityClasses; ++k) {
    EXPECT_GT(m.classes[static_cast<std::size_t>(k)].r2, 0.8);
    // Halving every Wednesday quota should appear only in the Wednesday coefficient, log 0.5 ≈
    // -0.693, and leave the effect of 7 intact below.
    EXPECT_NEAR(m.classes[static_cast<std::size_t>(k)].beta[kFeatureWednesday], std::log(0.5), 0.02);
    for (int n = 1; n <= 49; ++n) {
      if (n == 7) continue;
      EXPECT_LT(NumberEffect(m, k, 7), NumberEffect(m, k, n) - 0.2) << n;
    }
  }
}

TEST(Popularity, FactorsAverageOneOverTheDrawsAndSystemsTakeTheMeanOfTheirRows) {
  const History h = Synthetic(300, kPlanChangeDate, -0.3, 5);
  const PopularityModel m = FitPopularity(&h.draws, &h.quotas, nullptr, nullptr);
  ASSERT_EQ(m.error, "");
  std::array<double, 3> mean{};
  // Over all 300 draws, dividing each factor by 300 gives its mean, which must be one in every
  // class.
  for (const auto& s : PopularitySamples(h.draws, h.quotas, false))
    for (std::size_t k = 0; k < 3; ++k) mean[k] += (*PopularityFactors(m, s.numbers))[k] / 300;
  for (double v : mean) EXPECT_NEAR(v, 1.0, 1e-9);

  const std::vector<int> seven{3, 7, 12, 19, 31, 40, 47};
  std::array<double, 3> byHand{};
  // Positions p are 1-based, hence i - 1; the seven six-number subsets of a seven-number system
  // each weigh 1/7.
  ForEachSubset(7, 6, [&](const std::array<int, 6>& p) {
    NumberSet six = 0;
    for (int i : p) six = With(six, seven[static_cast<std::size_t>(i - 1)]);
    for (std::size_t k = 0; k < 3; ++k) byHand[k] += (*PopularityFactors(m, six))[k] / 7;
    return true;
  });
  const auto system = PopularityFactors(m, SetOf(seven));
  ASSERT_TRUE(system);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR((*system)[k], byHand[k], 1e-12);

  // Five numbers, 17 numbers, an extra lowest bit and the number 50 must all give no factors.
  for (NumberSet bad : {Row({1, 2, 3, 4, 5}), SetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
                        NumberSet{1} | Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 5, 50})})
    EXPECT_FALSE(PopularityFactors(m, bad)) << bad;
}

TEST(Popularity, OnlyNewPlanDrawsWithAllThreeQuotasCount) {
  // 150 draws of the old plan, then 250 of the new one; 60 of those miss a quota (0 = no winner).
  History h = Synthetic(400, kPlanChangeDate - 7.0 * 150, -0.4);
  // i runs 150, 154, ... 398, which is 63 draws of the new plan. Each loses one quota, and the
  // class rotates with i % 3.
  for (std::size_t i = 150; i < 400; i += 4) h.quotas[i].W[static_cast<std::size_t>(kPopularityQuotaClass[i % 3] - 1)] = 0;
  // 399 - 150 is not a multiple of 4, so this incomplete draw is a 64th draw to drop: 250 - 63 - 1
  // = 186.
  h.draws[399].GZ[5] = kNotGiven;  // incomplete draw
  const auto samples = PopularitySamples(h.draws, h.quotas, false);
  EXPECT_EQ(samples.size(), 250u - 63u - 1u);
  // 186 samples are below the 200 the model needs, so the fit returns only the error text.
  const PopularityModel few = FitPopularity(samples);
  EXPECT_EQ(few.error,
            "Für die Quotenprognose brauche ich mindestens 200 Ziehungen ab dem 04.05.2013 mit Quoten für "
            "\"3 Richtige\", \"4 Richtige\" und \"5 Richtige\"; gespeichert sind 186.\n\nIch breche ab.");
  EXPECT_FALSE(PopularityFactors(few, Row({1, 2, 3, 4, 5, 6})));
}

TEST(Popularity, PatternFeaturesOfTheSlip) {
  struct Case { std::initializer_list<int> row; double birthday, consecutive, line; };
  for (const Case& c : {Case{{1, 2, 3, 4, 5, 6}, 6, 5, 4},         // first slip row
                        Case{{1, 8, 15, 22, 29, 49}, 5, 0, 3},     // first column, five down
                        Case{{1, 9, 17, 25, 40, 44}, 4, 0, 2},     // diagonal of four
                        Case{{7, 13, 19, 32, 38, 45}, 3, 0, 1},    // anti-diagonal 7, 13, 19
                        Case{{2, 10, 24, 33, 41, 48}, 3, 0, 0}}) {
    // The expected values show that birthday counts numbers up to 31. Line is the longest straight
    // run on the 7-wide slip grid minus two, and zero below three: six across gives 4, five down
    // 3, four diagonally 2, three 1, while 2 and 10 alone give 0.
    const PopularityVector x = PopularityFeatures(SetOf(std::vector<int>(c.row)), kPlanChangeDate, false);
    SCOPED_TRACE(x[kFeatureBirthday]);
    EXPECT_EQ(x[kFeatureBirthday], c.birthday);
    EXPECT_EQ(x[kFeatureConsecutive], c.consecutive);
    EXPECT_EQ(x[kFeatureGridLine], c.line);
  }
}

TEST(Popularity, ShippedSaturdayHistoryPredictsThreeRichtigeOutOfSample) {
  const DrawTable draws = LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr);
  std::string error;
  const QuotaTable quotas = ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
  ASSERT_EQ(error, "");
  const PopularityModel m = FitPopularity(&draws, &quotas, nullptr, nullptr);
  ASSERT_EQ(m.error, "");
  EXPECT_GT(m.draws, 600);
  // Factor index 1 is compared, and the high numbers must win there.
  EXPECT_GE(m.classes[0].r2, 0.6);
  // Birthday numbers are played more: a row of six numbers above 31 pays more than one of six below.
  EXPECT_GT((*PopularityFactors(m, Row({33, 35, 38, 42, 44, 47})))[1],
            (*PopularityFactors(m, Row({3, 7, 9, 11, 17, 19})))[1]);
}

}  // namespace
}  // namespace kw
