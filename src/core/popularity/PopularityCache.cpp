/*
 * Hands out each day's model from its own slot and refits only when that slot was never fitted or
 * its freshly built samples differ. The returned reference stays valid until that same day's next
 * refit.
 */
#include "popularity/PopularityCache.h"

#include <algorithm>

namespace kw {

namespace {

// The four-iterator std::equal also compares lengths; dates and log quotas must match exactly, so
// any changed quota triggers a refit.
bool SameSamples(const std::vector<PopularitySample>& a, const std::vector<PopularitySample>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PopularitySample& x, const PopularitySample& y) {
    return x.date == y.date && x.numbers == y.numbers && x.wednesday == y.wednesday && x.logQuota == y.logQuota;
  });
}

}  // namespace

const PopularityModel& PopularityCache::Model(const DrawTable& draws, const QuotaTable& quotas, bool wednesday) {
  Entry& e = days_[wednesday ? 1 : 0];
  std::vector<PopularitySample> samples = PopularitySamples(draws, quotas, wednesday);
  if (e.fitted && SameSamples(samples, e.samples)) return e.model;
  e.model = FitPopularity(samples);
  e.samples = std::move(samples);
  e.fitted = true;
  ++fits_;
  return e.model;
}

}  // namespace kw
