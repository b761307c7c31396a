#include "systems/HitPicture.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "common/Combinations.h"
#include "common/NumberText.h"

namespace kw {

namespace {

constexpr int kPool = 49;

}  // namespace

SubsetCoverage CoverageOf(const std::vector<RowMask>& rows, int z, int t) {
  SubsetCoverage out;
  if (z < 0 || z > 63 || t < 1 || t > 7 || t > z) return out;
  out.total = kBinomial.c[z][t];
  std::vector<bool> seen(out.total, false);
  for (RowMask row : rows)
    ForEachSubsetOf(row, t, [&](std::uint64_t r, RowMask) {
      if (r < out.total && !seen[r]) {
        seen[r] = true;
        ++out.covered;
      }
    });
  return out;
}

std::array<std::uint64_t, 7> BestHitCounts49(const std::vector<RowMask>& rows) {
  const auto& c = kBinomial.c;
  // level[t][rank of a t-subset] = best hits of that subset in one row (level[0] is 0).
  std::vector<std::uint8_t> level[6];
  level[0].assign(1, 0);
  std::vector<std::uint64_t> rowRanks;
  for (int t = 1; t <= 5; ++t) level[t].assign(c[kPool][t], 0);
  for (RowMask row : rows) {
    row &= (RowMask{1} << kPool) - 1;
    for (int t = 1; t <= 5; ++t) ForEachSubsetOf(row, t, [&](std::uint64_t r, RowMask) { level[t][r] = static_cast<std::uint8_t>(t); });
    if (std::popcount(row) == 6) rowRanks.push_back(ColexRank(row));
  }
  std::sort(rowRanks.begin(), rowRanks.end());
  rowRanks.erase(std::unique(rowRanks.begin(), rowRanks.end()), rowRanks.end());

  std::array<std::uint64_t, 7> counts{};
  // Colex order: the rank of the current subset is its running number. Its (t-1)-subsets
  // without member j have rank pre[j] + suf[j] (the members above j move down one place).
  for (int t = 1; t <= 6; ++t) {
    int m[6];
    for (int i = 0; i < t; ++i) m[i] = i;
    std::uint64_t rank = 0;
    std::size_t nextRow = 0;
    std::vector<std::uint8_t>& below = level[t - 1];
    while (true) {
      std::uint8_t best;
      const bool inRow = t == 6 ? (nextRow < rowRanks.size() && rowRanks[nextRow] == rank)
                                : level[t][rank] == t;
      if (inRow) {
        best = static_cast<std::uint8_t>(t);
        if (t == 6) ++nextRow;
      } else {
        std::uint64_t suf[6];
        std::uint64_t s = 0;
        for (int j = t - 1; j >= 0; --j) {
          suf[j] = s;
          s += c[m[j]][j];
        }
        best = 0;
        std::uint64_t pre = 0;
        for (int j = 0; j < t; ++j) {
          best = std::max(best, below[pre + suf[j]]);
          pre += c[m[j]][j + 1];
        }
      }
      if (t == 6)
        ++counts[best];
      else
        level[t][rank] = best;
      ++rank;
      int i = 0;
      while (i < t - 1 && m[i] + 1 == m[i + 1]) ++i;
      if (i == t - 1 && m[i] + 1 == kPool) break;
      ++m[i];
      for (int j = 0; j < i; ++j) m[j] = j;
    }
  }
  return counts;
}

std::array<std::uint64_t, 7> BestHitCounts49Naive(const std::vector<RowMask>& rows) {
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
              for (RowMask row : rows) best = std::max(best, std::popcount(row & draw));
              ++counts[static_cast<std::size_t>(best)];
            }
  return counts;
}

std::string HitPercentText(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return "0.0000";
  if (part >= whole) return "100.0000";
  const std::string text = FixedDecimal(100.0 * static_cast<double>(part) / static_cast<double>(whole), 4);
  if (text == "100.0000") return "99.9999";
  return text;
}

}  // namespace kw
