#pragma once
// Tabu search on whole-row swaps: every k-subset is a candidate row, and each move covers a
// random uncovered t-subset by adding the best row through it and dropping the best row to go.
// The point exchanges of FastAnneal.cpp reach only rows that differ from an old one in a single
// point; a swap may change a row completely.
#include <cstdint>
#include "Blocks.h"

namespace kwcat {

struct SwapTabuGoal {
  int v = 0, k = 0, t = 0, rows = 0;
  std::uint64_t seed = 1;
  std::uint64_t moves = 10'000'000;
  int tenure = 4;  // a dropped row may not return, an added row may not go, for this many moves
  Design start;    // first rows; the rest are random
};

struct SwapTabuResult {
  Design blocks;  // the best state seen
  std::uint64_t uncovered = 0;
  std::uint64_t moves = 0;
};

// Deterministic for a given goal; stops as soon as every t-subset is covered.
SwapTabuResult SwapTabuCovering(const SwapTabuGoal& goal, bool progress = false);

}  // namespace kwcat
