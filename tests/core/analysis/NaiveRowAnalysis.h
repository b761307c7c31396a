#pragma once
// Reference for the row-set analysis, the slow way: every new subset is searched in the list of
// all earlier ones, and every case of t numbers in the pool is compared with every row.
#include <algorithm>
#include <vector>

#include "analysis/RowAnalysis.h"
#include "common/Binomial.h"

namespace kw::naive {

// Calls visit for every t-subset of the sorted numbers, in lexicographic order.
template <typename Visit>
void ForEachSubsetOf(const std::vector<int>& numbers, int t, Visit&& visit) {
  const int n = static_cast<int>(numbers.size());
  if (t > n) return;
  std::vector<int> p(static_cast<std::size_t>(t));
  for (int i = 0; i < t; ++i) p[std::size_t(i)] = i;
  while (true) {
    NumberSet s = 0;
    for (int i : p) s = With(s, numbers[std::size_t(i)]);
    visit(s);
    int i = t - 1;
    while (i >= 0 && p[std::size_t(i)] == n - t + i) --i;
    if (i < 0) return;
    ++p[std::size_t(i)];
    for (int j = i + 1; j < t; ++j) p[std::size_t(j)] = p[std::size_t(j - 1)] + 1;
  }
}

inline AnalysisResult AnalyseRows(const AnalysisInput& in, const AnalysisOptions& o) {
  AnalysisResult res;
  const int P = in.P(), R = in.R();
  if (P == 0 && R == 0) {
    res.message = kNothingToAnalyseMessage;
    return res;
  }
  const NumberSet B = in.bankers;
  const int b = in.BankerCount();
  // Without cbBZ every subset counts against C(P, t); with it those holding the bankers, against
  // C(P - b, t - b).
  const auto counts = [&](NumberSet s) { return !o.bankersHit || (s & B) == B; };
  for (int t = 6; t >= 3; --t) {
    CoverageColumn& c = res.coverage[std::size_t(t)];
    c.total = o.bankersHit ? (t < b ? 0 : Binomial(P - b, t - b)) : Binomial(P, t);
    c.notApplicable = o.bankersHit && t < b;
    std::vector<NumberSet> seen;
    const auto visit = [&](NumberSet s) {
      const bool fresh = std::find(seen.begin(), seen.end(), s) == seen.end();
      if (fresh) seen.push_back(s);
      if (!counts(s)) return;
      ++(fresh ? c.played : c.repeats);
    };
    for (NumberSet r : in.rows) {
      if (t == 6) visit(r);  // a row is its own 6-subset
      else ForEachSubsetOf(SortedNumbers(r), t, visit);
    }
  }
  if (!o.complete) return res;
  for (int t = 6; t >= 3; --t) {
    if (!HitColumnRuns(t, in, o)) continue;
    HitColumn& h = res.hit[std::size_t(t)];
    ForEachSubsetOf(in.pool, t, [&](NumberSet s) {
      if (o.bankersHit && (s & B) != B) {
        ++h.excluded;
        return;
      }
      int best = 0;
      for (NumberSet r : in.rows) best = std::max(best, CommonCount(r, s));
      ++h.cases;
      ++h.hits[std::size_t(best)];
    });
    h.state = h.cases == 0 ? HitState::NotApplicable : HitState::Computed;
    res.guarantee[std::size_t(t)] = h.cases > 0 && h.hits[std::size_t(t)] == h.cases;
  }
  if (!HitColumnRuns(3, in, o)) res.guarantee[3] = o.bankersHit && in.BankerCount() == 3;
  return res;
}

}  // namespace kw::naive
