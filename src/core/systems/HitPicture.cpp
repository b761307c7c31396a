/*
 * Measures how well row masks cover position subsets, counts how the draws from 49 numbers spread
 * over best-row hit counts, and formats shares as percent text. CoverageOf marks every t-subset of
 * every row in a seen table, so each subset is counted once.
 */
#include "systems/HitPicture.h"

#include "analysis/BestHits.h"
#include "common/Combinations.h"
#include "common/NumberText.h"

namespace kw {

namespace {

constexpr int kPool = 49;

}  // namespace

SubsetCoverage CoverageOf(const std::vector<RowMask>& rows, int z, int t) {
  SubsetCoverage out;
  // t > z has no subsets, and the bounds keep the lookup in kBinomial in range.
  if (z < 0 || z > 63 || t < 1 || t > 7 || t > z) return out;
  out.total = kBinomial.c[z][t];
  std::vector<bool> seen(out.total, false);
  for (RowMask row : rows)
    ForEachSubsetOf(row, t, [&](std::uint64_t r, RowMask) {
      // seen keeps a subset shared by several rows from being counted twice; an index at or above
      // total is skipped.
      if (r < out.total && !seen[r]) {
        seen[r] = true;
        ++out.covered;
      }
    });
  return out;
}

std::array<std::uint64_t, 7> BestHitCounts49(const std::vector<RowMask>& rows) {
  // Every number 1..49 is a pool position, held by a row or not: the draws are all 6-subsets.
  std::array<HitColumn, 7> hit{};
  std::array<bool, 7> columns{};
  // Only column 6 is switched on, and its hit counts are the result.
  columns[6] = true;
  CountBestHits(kPool, CoveredBy(rows, kPool), 0, columns, hit);
  return hit[6].hits;
}

std::string HitPercentText(std::uint64_t part, std::uint64_t whole) {
  // A zero whole gives "0.0000" instead of dividing by zero.
  if (whole == 0) return "0.0000";
  if (part >= whole) return "100.0000";
  const std::string text = FixedDecimal(100.0 * static_cast<double>(part) / static_cast<double>(whole), 4);
  // Example: 9,999,999 of 10,000,000 is 99.99999 %, which rounds to "100.0000" and is shown as
  // "99.9999".
  if (text == "100.0000") return "99.9999";
  return text;
}

}  // namespace kw
