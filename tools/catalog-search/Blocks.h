#pragma once
// Blocks (rows of a scheme) as bit masks over the points 0..z-1, and coverage counting.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace kwcat {

using Block = std::uint64_t;  // bit p set = point p (0-based) is in the block; z <= 64
using Design = std::vector<Block>;

constexpr int kMaxPoints = 64;

constexpr Block PointBit(int p) { return Block{1} << p; }
constexpr Block AllPoints(int z) { return z >= 64 ? ~Block{0} : PointBit(z) - 1; }
constexpr int SizeOf(Block b) { return std::popcount(b); }

std::uint64_t Choose(int n, int k);

// Colexicographic rank among the subsets of the same size: sum of C(p_i, i+1) over the
// members p_0 < p_1 < ... It numbers the t-subsets of 0..z-1 as 0..C(z,t)-1 for every z.
std::uint64_t ColexRank(Block subset);

// Calls visit(sub) for every t-subset of b.
template <typename Visit>
void ForEachSubsetOf(Block b, int t, Visit&& visit) {
  int points[kMaxPoints];
  int k = 0;
  for (Block rest = b; rest != 0; rest &= rest - 1) points[k++] = std::countr_zero(rest);
  if (t < 0 || t > k) return;
  if (t == 0) {
    visit(Block{0});
    return;
  }
  int idx[kMaxPoints];
  for (int i = 0; i < t; ++i) idx[i] = i;
  while (true) {
    Block sub = 0;
    for (int i = 0; i < t; ++i) sub |= PointBit(points[idx[i]]);
    visit(sub);
    int i = t - 1;
    while (i >= 0 && idx[i] == k - t + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < t; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// How many blocks contain each t-subset of 0..z-1, indexed by colex rank.
std::vector<std::uint32_t> CoverCounts(const Design& design, int z, int t);

struct LevelStats {
  int t = 0;
  std::uint64_t total = 0;    // C(z, t)
  std::uint64_t covered = 0;  // t-subsets lying in at least one block
  std::uint32_t minCount = 0;
  std::uint32_t maxCount = 0;
  double Percent() const {
    return total == 0 ? 0.0 : 100.0 * static_cast<double>(covered) / static_cast<double>(total);
  }
};
LevelStats Stats(const Design& design, int z, int t);

// Members ascending, 1-based, separated by single blanks.
std::string RowText(Block b);

// Rows in lexicographic order of their ascending position lists.
void SortLexicographically(Design& design);

// Renumbers the points in keep (ascending) to 0, 1, ...; points outside keep must not occur.
Block Compress(Block b, Block keep);

// Every block has k points, no two blocks are equal, every point 0..z-1 occurs; empty text if so.
std::string CheckRowInvariants(const Design& design, int z, int k);

}  // namespace kwcat
