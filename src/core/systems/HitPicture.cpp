#include "systems/HitPicture.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "common/NumberText.h"

namespace kw {

namespace {

constexpr int kPool = 49;

// C(n, k) for n < 64, k <= 6, as a table.
struct Binomials {
  std::uint64_t c[65][8]{};
  Binomials() {
    for (int n = 0; n <= 64; ++n) {
      c[n][0] = 1;
      for (int k = 1; k < 8; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
  }
};
const Binomials& B() {
  static const Binomials b;
  return b;
}

std::uint64_t Rank(RowMask s) {
  std::uint64_t r = 0;
  int i = 1;
  for (; s != 0; s &= s - 1, ++i) r += B().c[std::countr_zero(s)][i];
  return r;
}

// Visits every t-subset of the set bits of m.
template <typename Visit>
void ForEachSubset(RowMask m, int t, Visit&& visit) {
  int p[64];
  int k = 0;
  for (; m != 0; m &= m - 1) p[k++] = std::countr_zero(m);
  if (t > k || t < 1) return;
  int idx[64];
  for (int i = 0; i < t; ++i) idx[i] = i;
  while (true) {
    RowMask s = 0;
    for (int i = 0; i < t; ++i) s |= RowMask{1} << p[idx[i]];
    visit(s);
    int i = t - 1;
    while (i >= 0 && idx[i] == k - t + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < t; ++j) idx[j] = idx[j - 1] + 1;
  }
}

}  // namespace

SubsetCoverage CoverageOf(const std::vector<RowMask>& rows, int z, int t) {
  SubsetCoverage out;
  if (z < 0 || z > 63 || t < 1 || t > 7 || t > z) return out;
  out.total = B().c[z][t];
  std::vector<bool> seen(out.total, false);
  for (RowMask row : rows)
    ForEachSubset(row, t, [&](RowMask s) {
      const std::uint64_t r = Rank(s);
      if (r < out.total && !seen[r]) {
        seen[r] = true;
        ++out.covered;
      }
    });
  return out;
}

std::array<std::uint64_t, 7> BestHitCounts49(const std::vector<RowMask>& rows) {
  const auto& c = B().c;
  // level[t][rank of a t-subset] = best hits of that subset in one row (level[0] is 0).
  std::vector<std::uint8_t> level[6];
  level[0].assign(1, 0);
  std::vector<std::uint64_t> rowRanks;
  for (int t = 1; t <= 5; ++t) level[t].assign(c[kPool][t], 0);
  for (RowMask row : rows) {
    row &= (RowMask{1} << kPool) - 1;
    for (int t = 1; t <= 5; ++t) ForEachSubset(row, t, [&](RowMask s) { level[t][Rank(s)] = static_cast<std::uint8_t>(t); });
    if (std::popcount(row) == 6) rowRanks.push_back(Rank(row));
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
