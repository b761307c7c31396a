#pragma once
// Simulated annealing for one covering goal only: r k-sets over v points covering every
// t-subset. Leaner than CoveringSearch (one level, duplicates allowed while searching, cost
// deltas from cover counts alone), so it affords the hundreds of millions of moves the tight
// cases need.
#include <cstdint>

#include "Blocks.h"

namespace kwcat {

struct AnnealGoal {
  int v = 0, k = 0, t = 0, rows = 0;
  std::uint64_t seed = 1;
  std::uint64_t moves = 100'000'000;  // per run
  int runs = 1;
  double startTemperature = 0.6;
  double endTemperature = 0.15;
  // Find the row to change by scanning every row instead of the index of (t-1)-subsets: the
  // same choice of rows but a different random stream; slower, kept so that coverings found
  // with it stay reproducible.
  bool scan = false;
  // Rows every run starts from (k-sets over the v points, e.g. a covering of fewer points); the
  // rest of the rows are random as usual.
  Design start;
  // Tabu search instead of annealing when > 0: each move takes the best exchange (fewest
  // uncovered afterwards) among all that cover a random uncovered t-subset, and a point taken
  // out of a row may not return to it for this many moves unless that gives a new best.
  int tabuTenure = 0;
  // With tabu search: the cost is a weighted count of the uncovered t-subsets, and after each
  // move every uncovered t-subset gains one unit of weight, so that the search leaves a local
  // minimum instead of circling in it.
  bool weighted = false;
};

struct AnnealResult {
  Design blocks;            // distinct; fewer than rows if the search ended with duplicates
  std::uint64_t uncovered;  // t-subsets left uncovered by the best state seen
  int run = 0;              // the run that produced it, 0-based
  std::uint64_t moves = 0;  // moves spent in that run
};

// Deterministic for a given goal; stops at the first run that covers everything. Runs
// anneal, or search with tabus if goal.tabuTenure > 0.
AnnealResult AnnealCovering(const AnnealGoal& goal, bool progress = false);

}  // namespace kwcat
