#pragma once
// Points taken away from a covering and the rows that held them filled up again, chosen so that
// the untouched rows become redundant: C(V,K,T) from a covering of V + M points.
#include <cstdint>

#include "Blocks.h"

namespace kwcat {

struct ExtendGoal {
  int v = 0, k = 0, t = 0;
  int deleted = 1;                   // the last M points of the base go
  Design base;                       // K-sets over v + deleted points covering every T-subset
  std::uint64_t seed = 1;            // splitmix64
  std::uint64_t moves = 3'000'000;
};

struct ExtendResult {
  Design blocks;   // a covering of every T-subset of the v points
  int dropped = 0; // untouched base rows left out
};

ExtendResult ExtendCovering(const ExtendGoal& goal, bool progress);

// kw_catalog_search extend V K T BASE M [SEED [MOVES]]
int ExtendCommand(int argc, char** argv);

}  // namespace kwcat
