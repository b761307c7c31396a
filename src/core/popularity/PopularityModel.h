#pragma once
// How much a row would pay if it won, learned from the quota history: the log quota of a draw
// of the new prize plan is predicted from its numbers by ridge regression, per class.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "common/NumberSet.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"

namespace kw {

// The three classes the model predicts, in this order: "3 Richtige", "4 Richtige", "5 Richtige"
// (quota classes 8, 6 and 4 of the new plan; the Superzahl classes are left out).
constexpr int kPopularityClasses = 3;
constexpr std::array<int, kPopularityClasses> kPopularityQuotaClass{8, 6, 4};
// Fewer draws with all three quotas than this give no model.
constexpr int kPopularityMinimumDraws = 200;

// One draw of the fit.
struct PopularitySample {
  DateValue date = 0;
  NumberSet numbers = 0;  // the six winning numbers
  bool wednesday = false;
  std::array<double, kPopularityClasses> logQuota{};  // natural log of the quota in euros
};

// The draws from kPlanChangeDate on whose quotas of all three classes are above 0 (0 = no
// winner or unknown), joined by date; a draw without quotas or with a number missing is left out.
std::vector<PopularitySample> PopularitySamples(const DrawTable& draws, const QuotaTable& quotas, bool wednesday);

// Features of a draw or row: 49 number indicators, then three pattern groups, then two context
// columns that shift the level of every draw alike and so cancel in a row's factor.
enum PopularityFeature : int {
  kFeatureBirthday = 49,     // how many numbers are 31 or less
  kFeatureConsecutive = 50,  // pairs n, n+1 in the row
  kFeatureGridLine = 51,     // most numbers on one row, column or diagonal of the 7x7 slip, minus 2 (>= 0)
  kFeatureShares2020 = 52,   // 1 from 23.09.2020 (new class shares), not penalised
  kFeatureWednesday = 53,    // 1 for a Wednesday draw, not penalised
  kPopularityFeatures = 54
};
using PopularityVector = std::array<double, kPopularityFeatures>;
PopularityVector PopularityFeatures(NumberSet numbers, DateValue date, bool wednesday);

// The fitted model of one class.
struct PopularityClassModel {
  unsigned patterns = 0;  // bit g set: pattern group g (birthday, consecutive, grid line) is used
  double lambda = 0;      // ridge penalty, chosen on the older part of the training draws
  double r2 = 0;          // out-of-sample R² of the check fit on the newest 30 % of the draws
  double intercept = 0;   // of the final fit over all draws
  PopularityVector beta{};  // of the final fit; 0 for features not used
  double meanScale = 1;   // mean over the draws of exp(number and pattern part)
};

struct PopularityModel {
  std::string error;  // German, when there are too few draws; nothing else is set then
  int draws = 0;      // samples fitted
  int trainDraws = 0;  // the older 70 % of the check
  std::array<PopularityClassModel, kPopularityClasses> classes{};
};

// Samples in date order. Choice of pattern groups and λ: fitted on the oldest 70 % of the training
// part (itself the oldest 70 %), judged on the rest of it; the check fit on the training part
// gives r2 on the newest 30 %; the final fit uses every draw. One pass over the draws builds the
// cross-product sums of the three nested prefixes; every fit and every score is taken from them.
PopularityModel FitPopularity(const std::vector<PopularitySample>& samples);
// Saturday, Wednesday or both days (then a Wednesday column absorbs the level of the day).
PopularityModel FitPopularity(const DrawTable* saturdayDraws, const QuotaTable* saturdayQuotas,
                              const DrawTable* wednesdayDraws, const QuotaTable* wednesdayQuotas);

// "Für die Quotenprognose brauche ich mindestens 200 Ziehungen ... Ich breche ab."
std::string TooFewPopularityDrawsMessage(int found);

// f_k for classes 3, 4, 5 Richtige: exp(predicted log quota of the row) / the mean predicted quota
// of the fitted draws, so the fitted draws average 1. A row of 7 to 16 numbers gets the mean over
// its 6-rows. nullopt for another count of numbers (or numbers outside 1..49) or a model with error.
std::optional<std::array<double, kPopularityClasses>> PopularityFactors(const PopularityModel& model, NumberSet row);

// f_k of one class k (0..2) alone, the same value as PopularityFactors gives: a third of the work.
std::optional<double> PopularityFactor(const PopularityModel& model, int k, NumberSet row);

// The log-quota effect of number n (1..49) in class k (0..2): its own coefficient plus the
// birthday coefficient when n <= 31, shifted so the 49 effects average 0.
double NumberEffect(const PopularityModel& model, int k, int n);

}  // namespace kw
