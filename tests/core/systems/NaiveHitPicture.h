/*
 * Counts, for a set of rows held as 49-bit masks, how many of all C(49,6) = 13,983,816 draws reach
 * each best hit count from 0 to 6. It does this by comparing every draw with every row, which
 * makes it a slow reference for the hit-picture code.
 */
#pragma once
// Reference for the hit picture, the slow way: every draw compared with every row.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "systems/HitPicture.h"

namespace kw::naive {

inline std::array<std::uint64_t, 7> BestHitCounts49(const std::vector<RowMask>& rows) {
  constexpr int kPool = 49;
  std::array<std::uint64_t, 7> counts{};
  for (int a = 0; a < kPool; ++a)
    for (int b = a + 1; b < kPool; ++b)
      for (int d = b + 1; d < kPool; ++d)
        for (int e = d + 1; e < kPool; ++e)
          for (int f = e + 1; f < kPool; ++f)
            for (int g = f + 1; g < kPool; ++g) {
              const RowMask draw = (RowMask{1} << a) | (RowMask{1} << b) | (RowMask{1} << d) | (RowMask{1} << e) |
                                   (RowMask{1} << f) | (RowMask{1} << g);
              int best = 0;
              // The shared bits are the hits; the row with the most hits decides which count the
              // draw adds to.
              for (RowMask row : rows) best = std::max(best, std::popcount(row & draw));
              ++counts[static_cast<std::size_t>(best)];
            }
  return counts;
}

}  // namespace kw::naive
