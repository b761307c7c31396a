#pragma once
// k-subsets as 64-bit masks (bit p = element p, k <= 7): the colexicographic rank, which numbers
// the k-subsets of 0..n-1 as 0..C(n, k) - 1 for every n, its inverse, and the walk over the
// k-subsets of a set. Ranks index flat tables ("how often", "is it new", "best row").
#include <bit>
#include <cstdint>
#include <type_traits>

#include "common/Binomial.h"

namespace kw {

// Sum of C(p_i, i + 1) over the members p_0 < p_1 < ...; 0 for the empty set. At most 7 members.
constexpr std::uint64_t ColexRank(std::uint64_t subset) {
  std::uint64_t rank = 0;
  for (int i = 1; subset != 0; subset &= subset - 1, ++i) rank += kBinomial.c[std::countr_zero(subset)][i];
  return rank;
}

// The k-subset of the given colex rank (1 <= k <= 7, rank < C(64, k)); 0 outside those bounds.
constexpr std::uint64_t ColexUnrank(std::uint64_t rank, int k) {
  if (k < 1 || k > 7 || rank >= kBinomial.c[64][k]) return 0;
  std::uint64_t subset = 0;
  int p = 63;
  // The largest member p is the largest with C(p, k) <= rank; the rest is a (k-1)-subset below it.
  for (; k >= 1; --k) {
    while (kBinomial.c[p][k] > rank) --p;
    rank -= kBinomial.c[p][k];
    subset |= std::uint64_t{1} << p;
    --p;
  }
  return subset;
}

// Calls visit(rank, subset) for every k-subset of the set bits of `set` (1 <= k <= 7; nothing
// otherwise), in lexicographic order (smallest member outermost). rank is the colex rank of the
// subset itself, not of its place within `set`. A visit that returns bool stops the walk with
// false, and the walk then returns false.
template <typename Visit>
bool ForEachSubsetOf(std::uint64_t set, int k, Visit&& visit) {
  int a[64];
  int n = 0;
  for (; set != 0; set &= set - 1) a[n++] = std::countr_zero(set);
  if (k < 1 || k > 7 || k > n) return true;
  // p: the members' places in a; rank and subset of the first i members at [i], so that a step
  // recomputes only from the member that moved.
  int p[7];
  std::uint64_t rank[8], subset[8];
  rank[0] = subset[0] = 0;
  int from = 0;
  for (int i = 0; i < k; ++i) p[i] = i;
  while (true) {
    for (int i = from; i < k; ++i) {
      rank[i + 1] = rank[i] + kBinomial.c[a[p[i]]][i + 1];
      subset[i + 1] = subset[i] | std::uint64_t{1} << a[p[i]];
    }
    if constexpr (std::is_same_v<decltype(visit(rank[k], subset[k])), bool>) {
      if (!visit(rank[k], subset[k])) return false;
    } else {
      visit(rank[k], subset[k]);
    }
    // Advance the rightmost member that can still move; the ones after it follow on.
    int i = k - 1;
    while (i >= 0 && p[i] == n - k + i) --i;
    if (i < 0) return true;
    ++p[i];
    for (int j = i + 1; j < k; ++j) p[j] = p[j - 1] + 1;
    from = i;
  }
}

// The elements 0..n-1 (0 <= n <= 64) as a set.
constexpr std::uint64_t FirstElements(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

}  // namespace kw
