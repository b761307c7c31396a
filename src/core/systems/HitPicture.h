#pragma once
// Hit pictures of tip-center schemes: subset coverage, and best-row counts over all draws.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kw {

// Rows as bit masks: bit p set = position p + 1 is in the row.
using RowMask = std::uint64_t;

// Share in percent of the t-subsets of 1..z that lie in at least one row; covered/total exactly.
struct SubsetCoverage {
  std::uint64_t covered = 0;
  std::uint64_t total = 0;
};
SubsetCoverage CoverageOf(const std::vector<RowMask>& rows, int z, int t);

// For rows over 1..49: how many of the C(49, 6) draws have their best row with exactly
// x correct numbers (index x = 0..6). The analysis' best-hit engine computes it layer by layer,
// so the cost does not depend on the number of rows.
std::array<std::uint64_t, 7> BestHitCounts49(const std::vector<RowMask>& rows);

// Percent with exactly four decimals and a dot. A share below 100 never prints as "100.0000",
// because 100 states a guarantee.
std::string HitPercentText(std::uint64_t part, std::uint64_t whole);

}  // namespace kw
