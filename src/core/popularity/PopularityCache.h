#pragma once
// The popularity models the windows share, one per day, kept until the history changes.
#include <array>
#include <vector>

#include "popularity/PopularityModel.h"

namespace kw {

// One model per day, fitted when first asked for and again whenever the draws or quotas it was
// fitted from differ (an update, a results file, a draw entered by hand, quotas edited): the
// samples are taken afresh on every call and compared, which costs far less than a fit.
class PopularityCache {
 public:
  const PopularityModel& Model(const DrawTable& draws, const QuotaTable& quotas, bool wednesday);
  int Fits() const { return fits_; }  // how often a model was fitted (tests)

 private:
  struct Entry {
    bool fitted = false;
    std::vector<PopularitySample> samples;
    PopularityModel model;
  };
  std::array<Entry, 2> days_;
  int fits_ = 0;
};

}  // namespace kw
