// Refitting the quota forecast over the whole history (both days): one pass that keeps the
// cross-product sums of the nested prefixes and scores every candidate from them, against a
// naive refit that builds the normal equations from the design matrix for every candidate and
// class anew, solves them by elimination and scores by predicting every held-out draw.
#include <benchmark/benchmark.h>

#include <cmath>

#include "data/QuotaFiles.h"
#include "popularity/PopularityModel.h"
#include "systems/Expansion.h"

namespace {

const std::filesystem::path kShipped = KW_BENCH_SHIPPED_DIR;

// The shipped draws and stored quotas of both days, read once and shared by every benchmark here.
struct History {
  kw::DrawTable saturday, wednesday;
  kw::QuotaTable saturdayQuotas, wednesdayQuotas;
};

// Built on first use; the error text is never inspected, so a failed quota read only leaves that
// table as the reader returns it.
const History& Shipped() {
  static const History h = [] {
    History x;
    std::string error;
    x.saturday = kw::LoadSaturdayDraws(kShipped, nullptr);
    x.wednesday = kw::LoadWednesdayDraws(kShipped, nullptr);
    x.saturdayQuotas = kw::ReadStoredQuotas(kShipped, true, error);
    x.wednesdayQuotas = kw::ReadStoredQuotas(kShipped, false, error);
    return x;
  }();
  return h;
}

// Both days are merged and stably sorted by date; on equal dates Saturday samples stay first
// because they were appended first. The time order makes every prefix the earliest draws.
std::vector<kw::PopularitySample> AllSamples(const History& h) {
  auto s = kw::PopularitySamples(h.saturday, h.saturdayQuotas, false);
  const auto w = kw::PopularitySamples(h.wednesday, h.wednesdayQuotas, true);
  s.insert(s.end(), w.begin(), w.end());
  std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
  return s;
}

// --- the naive reference -------------------------------------------------------------------

using Row = std::vector<double>;

// Bits 0, 1 and 2 of patterns switch the three pattern features; every other feature is always
// used. Example: patterns = 5 keeps birthday and grid line and drops consecutive.
bool Used(int f, unsigned patterns) {
  if (f == kw::kFeatureBirthday) return patterns & 1u;
  if (f == kw::kFeatureConsecutive) return patterns & 2u;
  if (f == kw::kFeatureGridLine) return patterns & 4u;
  return true;
}

// Weights (intercept first, then one per feature) of a ridge fit on draws [0, end).
Row NaiveFit(const std::vector<Row>& x, const std::vector<double>& y, int end, unsigned patterns, double lambda) {
  // Centres features and target on the first end draws, drops unused and near-constant columns,
  // and solves the centred ridge normal equations as an augmented q × (q+1) matrix.
  const int p = kw::kPopularityFeatures;
  std::vector<int> cols;
  Row mean(static_cast<std::size_t>(p), 0.0);
  double yMean = 0;
  for (int i = 0; i < end; ++i) {
    yMean += y[static_cast<std::size_t>(i)] / end;
    for (int f = 0; f < p; ++f) mean[static_cast<std::size_t>(f)] += x[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)] / end;
  }
  for (int f = 0; f < p; ++f) {
    if (!Used(f, patterns)) continue;
    double v = 0;
    for (int i = 0; i < end; ++i) v += std::pow(x[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)] - mean[static_cast<std::size_t>(f)], 2);
    // v is a sum of squares over end draws, so a feature is kept only when its mean squared
    // deviation exceeds 1e-9.
    if (v > 1e-9 * end) cols.push_back(f);
  }
  const std::size_t q = cols.size();
  std::vector<Row> a(q, Row(q + 1, 0.0));
  for (std::size_t r = 0; r < q; ++r) {
    for (std::size_t c = 0; c < q; ++c)
      for (int i = 0; i < end; ++i)
        a[r][c] += (x[static_cast<std::size_t>(i)][static_cast<std::size_t>(cols[r])] - mean[static_cast<std::size_t>(cols[r])]) *
                   (x[static_cast<std::size_t>(i)][static_cast<std::size_t>(cols[c])] - mean[static_cast<std::size_t>(cols[c])]);
    for (int i = 0; i < end; ++i)
      a[r][q] += (x[static_cast<std::size_t>(i)][static_cast<std::size_t>(cols[r])] - mean[static_cast<std::size_t>(cols[r])]) *
                 (y[static_cast<std::size_t>(i)] - yMean);
    // Only features below kFeatureShares2020 get the ridge penalty; the later ones are fitted
    // unpenalised.
    if (cols[r] < kw::kFeatureShares2020) a[r][r] += lambda;
  }
  // After this loop every column but the diagonal is zero, so each weight is a[r][q] / a[r][r];
  // swapping whole rows moves the right-hand side along.
  for (std::size_t c = 0; c < q; ++c) {  // Gauss-Jordan with partial pivoting
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < q; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    for (std::size_t r = 0; r < q; ++r) {
      if (r == c) continue;
      const double m = a[r][c] / a[c][c];
      // k starts at c because the pivot row is already zero left of column c.
      for (std::size_t k = c; k <= q; ++k) a[r][k] -= m * a[c][k];
    }
  }
  Row w(static_cast<std::size_t>(p + 1), 0.0);
  // The intercept undoes the centring: w0 = yMean − Σ w_f·mean_f. Dropped features keep weight 0
  // and add nothing to later predictions.
  w[0] = yMean;
  for (std::size_t r = 0; r < q; ++r) {
    w[static_cast<std::size_t>(cols[r] + 1)] = a[r][q] / a[r][r];
    w[0] -= w[static_cast<std::size_t>(cols[r] + 1)] * mean[static_cast<std::size_t>(cols[r])];
  }
  return w;
}

// Prediction errors of draws [from, to) under weights w, whose first entry is the intercept and
// the rest one per feature column.
std::vector<double> Residuals(const std::vector<Row>& x, const std::vector<double>& y, int from, int to, const Row& w) {
  std::vector<double> r;
  for (int i = from; i < to; ++i) {
    double pred = w[0];
    for (std::size_t f = 0; f < x[static_cast<std::size_t>(i)].size(); ++f) pred += w[f + 1] * x[static_cast<std::size_t>(i)][f];
    r.push_back(y[static_cast<std::size_t>(i)] - pred);
  }
  return r;
}

// λ of each class and its out-of-sample R², found the naive way.
std::array<std::pair<double, double>, 3> NaiveRefit(const History& h) {
  const auto samples = AllSamples(h);
  // Splits the time-ordered samples. Example: n = 1000 gives nTrain = 700 and nChoose = 490, so
  // fits use draws 0–489, the choice scores 490–699, and R² is measured on 700–999.
  const int n = static_cast<int>(samples.size()), nTrain = n * 7 / 10, nChoose = nTrain * 7 / 10;
  std::vector<Row> x;
  for (const auto& s : samples) {
    const auto f = kw::PopularityFeatures(s.numbers, s.date, s.wednesday);
    x.emplace_back(f.begin(), f.end());
  }
  std::array<std::pair<double, double>, 3> out{};
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<double> y;
    for (const auto& s : samples) y.push_back(s.logQuota[k]);
    double best = HUGE_VAL, bestLambda = 0;
    unsigned bestPatterns = 0;
    // Eight pattern masks times sixteen λ values, 0.1·2^i from 0.1 to 3276.8, make 128 fits per
    // class.
    for (unsigned patterns = 0; patterns < 8; ++patterns)
      for (int i = 0; i < 16; ++i) {
        const double lambda = 0.1 * std::ldexp(1.0, i);
        const auto r = Residuals(x, y, nChoose, nTrain, NaiveFit(x, y, nChoose, patterns, lambda));
        // The score is the spread of residuals about their own mean, so a constant offset costs
        // nothing; the strict comparison keeps the first of equal scores.
        double mean = 0, e = 0;
        for (double v : r) mean += v / static_cast<double>(r.size());
        for (double v : r) e += (v - mean) * (v - mean);
        if (e < best) best = e, bestLambda = lambda, bestPatterns = patterns;
      }
    // Refits on all training draws with the chosen settings and scores the held-out draws: R² = 1
    // − sse/sst, with sse from the raw residuals.
    const auto r = Residuals(x, y, nTrain, n, NaiveFit(x, y, nTrain, bestPatterns, bestLambda));
    double yMean = 0, sse = 0, sst = 0;
    for (int i = nTrain; i < n; ++i) yMean += y[static_cast<std::size_t>(i)] / (n - nTrain);
    for (int i = nTrain; i < n; ++i) sst += std::pow(y[static_cast<std::size_t>(i)] - yMean, 2);
    for (double v : r) sse += v * v;
    // The result is discarded; it keeps the fit over the whole history inside the timed work.
    NaiveFit(x, y, n, bestPatterns, bestLambda);  // the final fit
    out[k] = {bestLambda, 1 - sse / sst};
  }
  return out;
}

void BM_NaivePopularityRefit(benchmark::State& state) {
  const History& h = Shipped();
  std::array<std::pair<double, double>, 3> r{};
  for (auto _ : state) {
    r = NaiveRefit(h);
    benchmark::DoNotOptimize(r.data());
  }
  // The same choice as the fast fit, or the comparison means nothing.
  const auto fast = kw::FitPopularity(&h.saturday, &h.saturdayQuotas, &h.wednesday, &h.wednesdayQuotas);
  // λ is compared exactly because both pick from the same grid; R² may differ by at most 1e-9.
  for (std::size_t k = 0; k < 3; ++k)
    if (r[k].first != fast.classes[k].lambda || std::fabs(r[k].second - fast.classes[k].r2) > 1e-9)
      state.SkipWithError("the naive refit chose differently");
  // Reports the R² of class 0 from the last naive run.
  state.counters["r2_3"] = r[0].second;
}
BENCHMARK(BM_NaivePopularityRefit)->Unit(benchmark::kMillisecond);

void BM_PopularityRefit(benchmark::State& state) {
  const History& h = Shipped();
  kw::PopularityModel m;
  for (auto _ : state) {
    m = kw::FitPopularity(&h.saturday, &h.saturdayQuotas, &h.wednesday, &h.wednesdayQuotas);
    benchmark::DoNotOptimize(m.classes.data());
  }
  // Taken from the model of the last iteration.
  state.counters["draws"] = m.draws;
  state.counters["r2_3"] = m.classes[0].r2;
}
BENCHMARK(BM_PopularityRefit)->Unit(benchmark::kMillisecond);

// "Quote ×" of a full system of 16 numbers: the mean over its 8008 rows of six, each scored
// from its own six numbers, against building every row's feature vector and multiplying it out.
const kw::NumberSet kSystem16 = kw::SetOf({1, 3, 7, 9, 11, 17, 19, 22, 25, 30, 33, 36, 40, 41, 44, 48});

void BM_NaiveSystemFactor(benchmark::State& state) {
  const History& h = Shipped();
  // A Saturday-only fit; class 1 is the one scored here and by BM_SystemFactor.
  const kw::PopularityModel m = kw::FitPopularity(&h.saturday, &h.saturdayQuotas, nullptr, nullptr);
  const kw::PopularityClassModel& c = m.classes[1];
  const std::vector<int> numbers = kw::SortedNumbers(kSystem16);
  double f = 0;
  for (auto _ : state) {
    double sum = 0;
    int rows = 0;
    // C(16,6) = 8008 position sets; positions are 1-based, hence i − 1 when indexing the sorted
    // numbers.
    kw::ForEachSubset(16, 6, [&](const std::array<int, 6>& p) {
      kw::NumberSet six = 0;
      for (int i : p) six = kw::With(six, numbers[static_cast<std::size_t>(i - 1)]);
      const kw::PopularityVector x = kw::PopularityFeatures(six, 0, false);
      double score = 0;
      // Only features below kFeatureShares2020 enter the score; each row contributes exp(score) /
      // meanScale to the mean.
      for (int k = 0; k < kw::kFeatureShares2020; ++k) score += c.beta[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(k)];
      sum += std::exp(score) / c.meanScale;
      ++rows;
      return true;
    });
    f = sum / rows;
    benchmark::DoNotOptimize(f);
  }
  // Checks the hand-built mean against the library factor to within 1e-12 before its timing
  // counts.
  if (std::fabs(f - *kw::PopularityFactor(m, 1, kSystem16)) > 1e-12) state.SkipWithError("the factors differ");
  state.counters["f4"] = f;
}
BENCHMARK(BM_NaiveSystemFactor)->Unit(benchmark::kMillisecond);

void BM_SystemFactor(benchmark::State& state) {
  const History& h = Shipped();
  const kw::PopularityModel m = kw::FitPopularity(&h.saturday, &h.saturdayQuotas, nullptr, nullptr);
  double f = 0;
  for (auto _ : state) {
    f = *kw::PopularityFactor(m, 1, kSystem16);
    benchmark::DoNotOptimize(f);
  }
  state.counters["f4"] = f;
}
BENCHMARK(BM_SystemFactor)->Unit(benchmark::kMillisecond);

}  // namespace
