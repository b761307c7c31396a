#pragma once
// Simulated annealing for schemes of r distinct k-point blocks over z points with a
// lexicographic goal: cover as many t-subsets as possible for the first level, then, without
// losing any of that, for the second level, and so on.
#include <cstdint>
#include <vector>

#include "Blocks.h"

namespace kwcat {

struct SearchGoal {
  int z = 0;
  int k = 6;  // 6 - bank numbers
  int r = 0;
  std::vector<int> levels;  // t values, highest priority first, each 1 <= t < k
  std::uint64_t seed = 1;
  int restarts = 10;                        // independent runs; the best one wins
  std::uint64_t movesPerPhase = 4'000'000;  // per run and level
  double startTemperature = 1.0;
  double endTemperature = 0.05;
};

struct SearchResult {
  Design blocks;
  std::vector<std::uint64_t> uncovered;  // per level of the goal
  int run = 0;                           // the winning run, 0-based
};

// Deterministic for a given goal. A run stops early once every level is fully covered.
// Every run starts from the rows of start (topped up greedily to r).
SearchResult SearchCovering(const SearchGoal& goal, const Design& start = {});

}  // namespace kwcat
