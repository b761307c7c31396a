/*
 * Learns from past quotas how heavily each combination of numbers is played. Each draw since
 * kPlanChangeDate with three positive class quotas becomes a sample of its numbers and log quotas.
 * PopularityFeatures expands a sample into one indicator per number, three pattern counts and two
 * context flags. FitPopularity builds the cross-product Sums in one chronological pass, picks
 * pattern groups and a ridge λ per class on a validation block, measures R² on the newest draws,
 * and refits on all draws. A row's factor is the mean, over its rows of six, of exp(Score) /
 * meanScale.
 */
#include "popularity/PopularityModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "systems/Expansion.h"

namespace kw {

namespace {

// Augmented vectors hold a constant 1 at index 0, so feature f sits at f + 1, and sums over the
// constant column count the draws and total each feature.
constexpr int kDim = kPopularityFeatures + 1;  // column 0 is the constant
constexpr int kPatternGroups = 3;
// Bit g of a patterns mask switches on feature kPatternFeature[g]; masks 0..7 cover every
// combination.
constexpr std::array<int, kPatternGroups> kPatternFeature{kFeatureBirthday, kFeatureConsecutive, kFeatureGridLine};

using Aug = std::array<double, kDim>;

// Cross-product sums of the augmented features and the three log quotas over some draws.
struct Sums {
  // Row-major kDim × kDim matrix of Σ x_a x_b. At(0, 0) is the draw count and At(0, a) is Σ x_a,
  // because x_0 is 1. xy[k][a] holds Σ x_a y_k and yy[k] holds Σ y_k².
  std::vector<double> xx = std::vector<double>(kDim * kDim, 0.0);
  std::array<Aug, kPopularityClasses> xy{};
  std::array<double, kPopularityClasses> yy{};
  double& At(int a, int b) { return xx[static_cast<std::size_t>(a * kDim + b)]; }
  double At(int a, int b) const { return xx[static_cast<std::size_t>(a * kDim + b)]; }
  double Count() const { return At(0, 0); }

  void Add(const Aug& x, const std::array<double, kPopularityClasses>& y) {
    for (int a = 0; a < kDim; ++a) {
      const double xa = x[static_cast<std::size_t>(a)];
      if (xa == 0) continue;  // most number columns are 0
      for (int b = 0; b < kDim; ++b) At(a, b) += xa * x[static_cast<std::size_t>(b)];
      for (int k = 0; k < kPopularityClasses; ++k) xy[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)] += xa * y[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k < kPopularityClasses; ++k) yy[static_cast<std::size_t>(k)] += y[static_cast<std::size_t>(k)] * y[static_cast<std::size_t>(k)];
  }
  // The sums of a later block equal a longer prefix's sums minus a shorter one's:
  // train.Minus(choose) covers exactly the draws between the two cut points.
  Sums Minus(const Sums& older) const {
    Sums d = *this;
    for (std::size_t i = 0; i < d.xx.size(); ++i) d.xx[i] -= older.xx[i];
    for (std::size_t k = 0; k < kPopularityClasses; ++k) {
      for (std::size_t a = 0; a < kDim; ++a) d.xy[k][a] -= older.xy[k][a];
      d.yy[k] -= older.yy[k];
    }
    return d;
  }
};

// Shifts the features one place to the right, behind the constant 1.
Aug Augmented(const PopularitySample& s) {
  Aug x{};
  x[0] = 1;
  const PopularityVector f = PopularityFeatures(s.numbers, s.date, s.wednesday);
  std::copy(f.begin(), f.end(), x.begin() + 1);
  return x;
}

std::array<double, kPopularityClasses> Targets(const PopularitySample& s) { return s.logQuota; }

// Number indicators and pattern features are shrunk by λ; kFeatureShares2020 and the features
// after it are not.
bool Penalised(int feature) { return feature < kFeatureShares2020; }

// Columns (augmented index) of the numbers, the chosen pattern groups and the context.
std::vector<int> Columns(unsigned patterns) {
  std::vector<int> cols;
  for (int f = 0; f < kPopularityFeatures; ++f) {
    // Number columns and the features from kFeatureShares2020 on are always used. Each pattern
    // feature is used only when its bit is set in patterns, and any other feature in between is
    // left out.
    bool use = f < 49 || f >= kFeatureShares2020;
    for (int g = 0; g < kPatternGroups; ++g)
      if (f == kPatternFeature[static_cast<std::size_t>(g)]) use = (patterns >> g) & 1u;
    if (use) cols.push_back(f + 1);
  }
  return cols;
}

// In-place Cholesky of the q x q matrix a; false when it is not positive definite.
bool Cholesky(std::vector<double>& a, int q) {
  // Works on the lower triangle only: L overwrites the entries on and below the diagonal, the
  // upper part is neither read nor cleared, and CholeskySolve reads only the lower part.
  for (int j = 0; j < q; ++j) {
    double d = a[static_cast<std::size_t>(j * q + j)];
    for (int k = 0; k < j; ++k) d -= a[static_cast<std::size_t>(j * q + k)] * a[static_cast<std::size_t>(j * q + k)];
    // The negated test also rejects NaN; a pivot of 1e-12 or less stops the factorisation.
    if (!(d > 1e-12)) return false;
    const double l = std::sqrt(d);
    a[static_cast<std::size_t>(j * q + j)] = l;
    for (int i = j + 1; i < q; ++i) {
      double s = a[static_cast<std::size_t>(i * q + j)];
      for (int k = 0; k < j; ++k) s -= a[static_cast<std::size_t>(i * q + k)] * a[static_cast<std::size_t>(j * q + k)];
      a[static_cast<std::size_t>(i * q + j)] = s / l;
    }
  }
  return true;
}

// Solves L·Lᵀ·x = b in place: a forward pass with L, then a backward pass with Lᵀ, read as l[k*q +
// i].
void CholeskySolve(const std::vector<double>& l, int q, std::vector<double>& b) {
  for (int i = 0; i < q; ++i) {
    double s = b[static_cast<std::size_t>(i)];
    for (int k = 0; k < i; ++k) s -= l[static_cast<std::size_t>(i * q + k)] * b[static_cast<std::size_t>(k)];
    b[static_cast<std::size_t>(i)] = s / l[static_cast<std::size_t>(i * q + i)];
  }
  for (int i = q - 1; i >= 0; --i) {
    double s = b[static_cast<std::size_t>(i)];
    for (int k = i + 1; k < q; ++k) s -= l[static_cast<std::size_t>(k * q + i)] * b[static_cast<std::size_t>(k)];
    b[static_cast<std::size_t>(i)] = s / l[static_cast<std::size_t>(i * q + i)];
  }
}

// Ridge fit of all three classes on the draws of sums: centred normal equations over the
// columns, λ on the penalised ones, intercept unpenalised. A column that does not vary in these
// draws (the 2020 shares in an early prefix, the day column of one day) keeps weight 0.
std::array<Aug, kPopularityClasses> Fit(const Sums& s, unsigned patterns, double lambda) {
  // Centring uses Σ(x_a - m_a)(x_b - m_b) = S_ab - n·m_a·m_b, so the intercept never enters the
  // matrix and needs no penalty.
  const double n = s.Count();
  Aug mean{};
  for (int a = 0; a < kDim; ++a) mean[static_cast<std::size_t>(a)] = s.At(0, a) / n;
  auto centred = [&](int a, int b) { return s.At(a, b) - n * mean[static_cast<std::size_t>(a)] * mean[static_cast<std::size_t>(b)]; };
  std::vector<int> cols;
  for (int c : Columns(patterns))
    if (centred(c, c) > 1e-9 * n) cols.push_back(c);
  const int q = static_cast<int>(cols.size());
  std::vector<double> m(static_cast<std::size_t>(q * q));
  for (int i = 0; i < q; ++i)
    for (int j = 0; j < q; ++j)
      m[static_cast<std::size_t>(i * q + j)] = centred(cols[static_cast<std::size_t>(i)], cols[static_cast<std::size_t>(j)]) +
                                              (i == j && Penalised(cols[static_cast<std::size_t>(i)] - 1) ? lambda : 0.0);
  std::array<Aug, kPopularityClasses> w{};
  if (!Cholesky(m, q)) return w;  // cannot happen with λ > 0 and varying columns; weights 0 then
  for (std::size_t k = 0; k < kPopularityClasses; ++k) {
    const double yMean = s.xy[k][0] / n;
    std::vector<double> rhs(static_cast<std::size_t>(q));
    for (int i = 0; i < q; ++i) {
      const int c = cols[static_cast<std::size_t>(i)];
      // The right-hand side is Σ(x_c - m_c)(y - ȳ), again computed from the raw sums.
      rhs[static_cast<std::size_t>(i)] = s.xy[k][static_cast<std::size_t>(c)] - n * mean[static_cast<std::size_t>(c)] * yMean;
    }
    CholeskySolve(m, q, rhs);
    // With centred columns the intercept is ȳ minus Σ w_c·m_c, so the fit passes through the
    // means.
    double intercept = yMean;
    for (int i = 0; i < q; ++i) {
      const int c = cols[static_cast<std::size_t>(i)];
      w[k][static_cast<std::size_t>(c)] = rhs[static_cast<std::size_t>(i)];
      intercept -= rhs[static_cast<std::size_t>(i)] * mean[static_cast<std::size_t>(c)];
    }
    w[k][0] = intercept;
  }
  return w;
}

// Σ (y - w·x)² over the draws of block, from its sums alone.
double SquaredError(const Sums& block, std::size_t k, const Aug& w) {
  // Expands to Σy² - 2·Σ_a w_a·Σ x_a y + Σ_ab w_a·w_b·Σ x_a x_b. Zero weights are skipped, since
  // their terms vanish.
  double e = block.yy[k];
  for (int a = 0; a < kDim; ++a) {
    const double wa = w[static_cast<std::size_t>(a)];
    if (wa == 0) continue;
    e -= 2 * wa * block.xy[k][static_cast<std::size_t>(a)];
    for (int b = 0; b < kDim; ++b) e += wa * block.At(a, b) * w[static_cast<std::size_t>(b)];
  }
  return e;
}

// The spread of the residuals about their own mean: a level that only the block shares (the 2020
// shares, unseen in the older draws) is no fault of the number effects, and cancels in a factor.
double ResidualSpread(const Sums& block, std::size_t k, const Aug& w) {
  // The mean residual is (Σy - Σ_a w_a·Σ x_a) / n, and subtracting n·mean² leaves the residuals'
  // sum of squares about that mean. Residuals 1, 1, 1 give a squared error of 3 but a spread of 0.
  double mean = block.xy[k][0];
  for (int a = 0; a < kDim; ++a) mean -= w[static_cast<std::size_t>(a)] * block.At(0, a);
  mean /= block.Count();
  return SquaredError(block, k, w) - block.Count() * mean * mean;
}

// The total sum of squares of y about its own mean in the block, used as R²'s denominator.
double Spread(const Sums& block, std::size_t k) {
  const double n = block.Count();
  return block.yy[k] - block.xy[k][0] * block.xy[k][0] / n;
}

// 0.1 · 2^i, i = 0..15.
std::vector<double> LambdaGrid() {
  std::vector<double> grid;
  // Runs from 0.1 up to 0.1 · 2^15 = 3276.8.
  for (int i = 0; i < 16; ++i) grid.push_back(0.1 * std::ldexp(1.0, i));
  return grid;
}

// The number and pattern part of the prediction: PopularityFeatures · beta without the context
// columns, walking only the row's own numbers (a system's factor takes thousands of these).
double Score(const PopularityClassModel& m, NumberSet row) {
  // The intercept is left out too: it would scale every term and meanScale alike, which is also
  // built from Score, and so cancel in the factor.
  double s = 0;
  int birthday = 0, consecutive = 0;
  std::array<int, 7> lineRow{}, lineColumn{};
  std::array<int, 13> diagonal{}, antiDiagonal{};
  // rest &= rest - 1 clears the lowest set bit, so the loop runs once per number. Bit n stands for
  // number n, and bits 0 and above 49 are skipped.
  for (NumberSet rest = row; rest != 0; rest &= rest - 1) {
    const int n = std::countr_zero(rest);
    if (n < 1 || n > 49) continue;
    s += m.beta[static_cast<std::size_t>(n - 1)];
    if (n <= 31) ++birthday;
    if (n < 49 && Contains(row, n + 1)) ++consecutive;
    // The numbers lie on a grid seven wide: n sits in row (n-1)/7 and column (n-1)%7. Diagonals
    // are indexed r - c + 6 and anti-diagonals r + c, both 0..12, matching PopularityFeatures,
    // whose layout beta follows.
    const int r = (n - 1) / 7, c = (n - 1) % 7;
    ++lineRow[static_cast<std::size_t>(r)];
    ++lineColumn[static_cast<std::size_t>(c)];
    ++diagonal[static_cast<std::size_t>(r - c + 6)];
    ++antiDiagonal[static_cast<std::size_t>(r + c)];
  }
  int line = 0;
  for (int v : lineRow) line = std::max(line, v);
  for (int v : lineColumn) line = std::max(line, v);
  for (int v : diagonal) line = std::max(line, v);
  for (int v : antiDiagonal) line = std::max(line, v);
  // Pattern groups that Fit did not choose have weight 0 and add nothing. The line term is the
  // longest line minus two: 1, 8 and 15 share column 0, giving 3 - 2 = 1.
  return s + m.beta[kFeatureBirthday] * birthday + m.beta[kFeatureConsecutive] * consecutive +
         m.beta[kFeatureGridLine] * std::max(0, line - 2);
}

}  // namespace

std::vector<PopularitySample> PopularitySamples(const DrawTable& draws, const QuotaTable& quotas, bool wednesday) {
  // Quotas are keyed by date; emplace keeps the first entry when a date appears twice.
  std::map<DateValue, const TGQuoten*> byDate;
  for (const TGQuoten& q : quotas) byDate.emplace(q.datum, &q);
  std::vector<PopularitySample> out;
  for (const TGewZahlen& d : draws) {
    // A draw is skipped when it is older than kPlanChangeDate, has no quota for its date, or does
    // not hold six distinct numbers in 1..49.
    if (d.datum < kPlanChangeDate) continue;
    const auto q = byDate.find(d.datum);
    if (q == byDate.end()) continue;
    PopularitySample s;
    s.date = d.datum;
    s.wednesday = wednesday;
    for (std::uint8_t n : d.GZ)
      if (n >= 1 && n <= 49) s.numbers = With(s.numbers, n);
    if (CountOf(s.numbers) != 6) continue;
    bool complete = true;
    for (std::size_t k = 0; k < kPopularityClasses; ++k) {
      const double quota = q->second->Quota(kPopularityQuotaClass[k]);
      // Every class quota must be positive, and NaN fails this test too. One bad quota drops the
      // draw; the targets stored are natural logs.
      if (!(quota > 0)) complete = false;
      else s.logQuota[k] = std::log(quota);
    }
    if (complete) out.push_back(s);
  }
  return out;
}

// Number n's indicator sits at n - 1, followed by the pattern counts and flags; Score reads beta
// in this same layout.
PopularityVector PopularityFeatures(NumberSet numbers, DateValue date, bool wednesday) {
  PopularityVector x{};
  std::array<int, 7> row{}, column{};
  std::array<int, 13> diagonal{}, antiDiagonal{};
  for (int n = 1; n <= 49; ++n) {
    if (!Contains(numbers, n)) continue;
    x[static_cast<std::size_t>(n - 1)] = 1;
    if (n <= 31) x[kFeatureBirthday] += 1;
    if (Contains(numbers, n + 1) && n < 49) x[kFeatureConsecutive] += 1;
    const int r = (n - 1) / 7, c = (n - 1) % 7;
    ++row[static_cast<std::size_t>(r)];
    ++column[static_cast<std::size_t>(c)];
    ++diagonal[static_cast<std::size_t>(r - c + 6)];
    ++antiDiagonal[static_cast<std::size_t>(r + c)];
  }
  int line = 0;
  for (int v : row) line = std::max(line, v);
  for (int v : column) line = std::max(line, v);
  for (int v : diagonal) line = std::max(line, v);
  for (int v : antiDiagonal) line = std::max(line, v);
  // The longest line on the seven-wide grid minus 2, floored at 0.
  x[kFeatureGridLine] = std::max(0, line - 2);
  x[kFeatureShares2020] = date >= kPlanChange2020Date ? 1 : 0;
  x[kFeatureWednesday] = wednesday ? 1 : 0;
  return x;
}

// Ends with the closing phrase that WithoutRefusalEnd strips before the windows and the statistics
// page show the text.
std::string TooFewPopularityDrawsMessage(int found) {
  return "Für die Quotenprognose brauche ich mindestens " + std::to_string(kPopularityMinimumDraws) +
         " Ziehungen ab dem 04.05.2013 mit Quoten für \"3 Richtige\", \"4 Richtige\" und \"5 Richtige\"; "
         "gespeichert sind " + std::to_string(found) + ".\n\nIch breche ab.";
}

PopularityModel FitPopularity(const std::vector<PopularitySample>& samples) {
  PopularityModel model;
  const int n = static_cast<int>(samples.size());
  // With too few samples the model carries only error and draws stays 0, so every factor query
  // returns nullopt.
  if (n < kPopularityMinimumDraws) {
    model.error = TooFewPopularityDrawsMessage(n);
    return model;
  }
  // The split is by position, so the samples must be in date order: for n = 100, nTrain = 70 and
  // nChoose = 49, so draws 0..48 fit, 49..69 validate and 70..99 test.
  const int nTrain = n * 7 / 10, nChoose = nTrain * 7 / 10;
  model.draws = n;
  model.trainDraws = nTrain;

  // One pass; the sums of the three nested prefixes are kept as the pass goes by them.
  Sums running, choose, train;
  for (int i = 0; i < n; ++i) {
    // Each prefix is captured before sample i is added, so choose holds samples 0..nChoose-1 and
    // train holds 0..nTrain-1.
    if (i == nChoose) choose = running;
    if (i == nTrain) train = running;
    running.Add(Augmented(samples[static_cast<std::size_t>(i)]), Targets(samples[static_cast<std::size_t>(i)]));
  }
  const Sums& all = running;
  const Sums validation = train.Minus(choose), test = all.Minus(train);

  // Pattern groups and λ per class, by the validation block only.
  std::array<double, kPopularityClasses> best;
  best.fill(HUGE_VAL);
  // Eight pattern masks times sixteen λ values give 128 fits on the choose block; the strict <
  // keeps the first of equal errors in loop order.
  for (unsigned patterns = 0; patterns < (1u << kPatternGroups); ++patterns)
    for (double lambda : LambdaGrid()) {
      const auto w = Fit(choose, patterns, lambda);
      for (std::size_t k = 0; k < kPopularityClasses; ++k) {
        // Judged by ResidualSpread, so a level shift shared by the whole validation block does not
        // count against a choice.
        const double e = ResidualSpread(validation, k, w[k]);
        if (e < best[k]) {
          best[k] = e;
          model.classes[k].patterns = patterns;
          model.classes[k].lambda = lambda;
        }
      }
    }

  for (std::size_t k = 0; k < kPopularityClasses; ++k) {
    PopularityClassModel& c = model.classes[k];
    const auto check = Fit(train, c.patterns, c.lambda);
    // R² on the test block comes from a fit on the older draws only. It uses the full squared
    // error, so a shared offset lowers it, and it can turn negative.
    c.r2 = 1 - SquaredError(test, k, check[k]) / Spread(test, k);
    const auto final = Fit(all, c.patterns, c.lambda);
    c.intercept = final[k][0];
    std::copy(final[k].begin() + 1, final[k].end(), c.beta.begin());
    double sum = 0;
    // meanScale is the mean of exp(Score) over the drawn rows, so the factor of a drawn six
    // averages 1 across the history.
    for (const PopularitySample& s : samples) sum += std::exp(Score(c, s.numbers));
    c.meanScale = sum / n;
  }
  return model;
}

PopularityModel FitPopularity(const DrawTable* saturdayDraws, const QuotaTable* saturdayQuotas,
                              const DrawTable* wednesdayDraws, const QuotaTable* wednesdayQuotas) {
  std::vector<PopularitySample> samples;
  // Either day may be absent. Wednesday samples are merged in by date with a stable sort;
  // Saturday-only input keeps its table order.
  if (saturdayDraws && saturdayQuotas) samples = PopularitySamples(*saturdayDraws, *saturdayQuotas, false);
  if (wednesdayDraws && wednesdayQuotas) {
    const auto more = PopularitySamples(*wednesdayDraws, *wednesdayQuotas, true);
    samples.insert(samples.end(), more.begin(), more.end());
    std::stable_sort(samples.begin(), samples.end(),
                     [](const PopularitySample& a, const PopularitySample& b) { return a.date < b.date; });
  }
  return FitPopularity(samples);
}

std::optional<std::array<double, kPopularityClasses>> PopularityFactors(const PopularityModel& model, NumberSet row) {
  const int z = CountOf(row);
  // Accepts 6 to 16 numbers and no bit outside 1..49; the mask ((1 << 49) - 1) << 1 covers exactly
  // bits 1..49.
  if (!model.error.empty() || model.draws == 0 || z < 6 || z > 16 || (row & ~(((NumberSet{1} << 49) - 1) << 1)) != 0)
    return std::nullopt;
  const std::vector<int> numbers = SortedNumbers(row);
  std::array<double, kPopularityClasses> sum{};
  int rows = 0;
  // Weighs every six-number subset, using positions that count from 1 into the sorted numbers; a
  // row of 8 numbers gives C(8, 6) = 28 subsets.
  ForEachSubset(z, 6, [&](const std::array<int, 6>& positions) {
    NumberSet six = 0;
    for (int p : positions) six = With(six, numbers[static_cast<std::size_t>(p - 1)]);
    for (std::size_t k = 0; k < kPopularityClasses; ++k)
      sum[k] += std::exp(Score(model.classes[k], six)) / model.classes[k].meanScale;
    ++rows;
    return true;
  });
  for (double& s : sum) s /= rows;
  return sum;
}

// This is PopularityFactors for a single class k, with k checked against the class range.
std::optional<double> PopularityFactor(const PopularityModel& model, int k, NumberSet row) {
  const int z = CountOf(row);
  if (k < 0 || k >= kPopularityClasses || !model.error.empty() || model.draws == 0 || z < 6 || z > 16 ||
      (row & ~(((NumberSet{1} << 49) - 1) << 1)) != 0)
    return std::nullopt;
  const PopularityClassModel& c = model.classes[static_cast<std::size_t>(k)];
  const std::vector<int> numbers = SortedNumbers(row);
  double sum = 0;
  int rows = 0;
  ForEachSubset(z, 6, [&](const std::array<int, 6>& positions) {
    NumberSet six = 0;
    for (int p : positions) six = With(six, numbers[static_cast<std::size_t>(p - 1)]);
    sum += std::exp(Score(c, six)) / c.meanScale;
    ++rows;
    return true;
  });
  return sum / rows;
}

double NumberEffect(const PopularityModel& model, int k, int n) {
  // An out-of-range k or n gives 0, the neutral effect.
  if (k < 0 || k >= kPopularityClasses || n < 1 || n > 49) return 0;
  const PopularityClassModel& c = model.classes[static_cast<std::size_t>(k)];
  auto raw = [&c](int x) {
    // A number's log effect is its own weight plus the birthday weight for 1..31, since drawing it
    // adds one to that count.
    return c.beta[static_cast<std::size_t>(x - 1)] + (x <= 31 ? c.beta[kFeatureBirthday] : 0.0);
  };
  double mean = 0;
  for (int x = 1; x <= 49; ++x) mean += raw(x);
  // Centred over 1..49, so the effects sum to zero and 0 marks an average number.
  return raw(n) - mean / 49;
}

}  // namespace kw
