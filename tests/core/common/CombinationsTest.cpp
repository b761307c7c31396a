#include "common/Combinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kw {
namespace {

std::vector<int> Elements(std::uint64_t s) {
  std::vector<int> out;
  for (; s != 0; s &= s - 1) out.push_back(std::countr_zero(s));
  return out;
}

TEST(Combinations, TableAgreesWithTheExactBinomial) {
  for (int n = 0; n <= 64; ++n)
    for (int k = 0; k <= 7; ++k) ASSERT_EQ(kBinomial.c[n][k], Binomial(n, k)) << n << " " << k;
}

// The walk visits every k-subset once in lexicographic order; the ranks number them
// 0..C(n, k) - 1 and unrank back to the same subset.
TEST(Combinations, WalkRankAndUnrankAgree) {
  for (int n : {1, 7, 12}) {
    for (int k = 1; k <= 7; ++k) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(k));
      std::set<std::uint64_t> ranks;
      std::vector<int> last;
      std::uint64_t visits = 0;
      ForEachSubsetOf(FirstElements(n), k, [&](std::uint64_t rank, std::uint64_t subset) {
        ++visits;
        EXPECT_EQ(std::popcount(subset), k);
        EXPECT_EQ(rank, ColexRank(subset));
        EXPECT_EQ(ColexUnrank(rank, k), subset);
        const auto now = Elements(subset);
        EXPECT_TRUE(last.empty() || std::lexicographical_compare(last.begin(), last.end(), now.begin(), now.end()));
        last = now;
        ranks.insert(rank);
      });
      EXPECT_EQ(visits, Binomial(n, k));
      EXPECT_EQ(ranks.size(), Binomial(n, k));
      if (!ranks.empty()) EXPECT_EQ(*ranks.rbegin(), Binomial(n, k) - 1);
    }
  }
}

TEST(Combinations, SparseSetsEdgesAndStops) {
  const std::uint64_t set = (std::uint64_t{1} << 0) | (std::uint64_t{1} << 5) | (std::uint64_t{1} << 48) |
                            (std::uint64_t{1} << 63);
  std::vector<std::uint64_t> pairs;
  EXPECT_TRUE(ForEachSubsetOf(set, 2, [&](std::uint64_t rank, std::uint64_t s) {
    EXPECT_EQ(rank, ColexRank(s));
    pairs.push_back(s);
  }));
  ASSERT_EQ(pairs.size(), 6u);
  EXPECT_EQ(pairs.front(), (std::uint64_t{1} << 0) | (std::uint64_t{1} << 5));
  EXPECT_EQ(pairs.back(), (std::uint64_t{1} << 48) | (std::uint64_t{1} << 63));
  // The highest 7-subset of 0..63 has the last rank, and one past it has none.
  const std::uint64_t top7 = FirstElements(64) & ~FirstElements(57);
  EXPECT_EQ(ColexRank(top7), Binomial(64, 7) - 1);
  EXPECT_EQ(ColexUnrank(Binomial(64, 7) - 1, 7), top7);
  EXPECT_EQ(ColexUnrank(Binomial(64, 7), 7), 0u);
  EXPECT_EQ(ColexUnrank(0, 8), 0u);
  // A visit returning false stops the walk.
  int seen = 0;
  EXPECT_FALSE(ForEachSubsetOf(FirstElements(10), 3, [&](std::uint64_t, std::uint64_t) { return ++seen < 4; }));
  EXPECT_EQ(seen, 4);
  // Nothing for k outside 1..7 or beyond the set's size.
  for (int k : {0, 5, 8}) ForEachSubsetOf(set, k, [&](std::uint64_t, std::uint64_t) { ADD_FAILURE() << k; });
}

}  // namespace
}  // namespace kw
