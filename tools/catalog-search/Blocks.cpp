#include "Blocks.h"

#include <algorithm>
#include <array>
#include <set>

namespace kwcat {

namespace {

struct BinomialTable {
  std::array<std::array<std::uint64_t, kMaxPoints + 1>, kMaxPoints + 1> c{};
  BinomialTable() {
    for (int n = 0; n <= kMaxPoints; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
  }
};

const BinomialTable& Binomials() {
  static const BinomialTable table;
  return table;
}

std::vector<int> Members(Block b) {
  std::vector<int> out;
  for (Block rest = b; rest != 0; rest &= rest - 1) out.push_back(std::countr_zero(rest));
  return out;
}

}  // namespace

std::uint64_t Choose(int n, int k) {
  if (n < 0 || k < 0 || k > n || n > kMaxPoints) return 0;
  return Binomials().c[n][k];
}

std::uint64_t ColexRank(Block subset) {
  const auto& c = Binomials().c;
  std::uint64_t rank = 0;
  int i = 1;
  for (Block rest = subset; rest != 0; rest &= rest - 1, ++i) rank += c[std::countr_zero(rest)][i];
  return rank;
}

std::vector<std::uint32_t> CoverCounts(const Design& design, int z, int t) {
  std::vector<std::uint32_t> counts(Choose(z, t), 0);
  for (Block b : design) ForEachSubsetOf(b, t, [&](Block sub) { ++counts[ColexRank(sub)]; });
  return counts;
}

LevelStats Stats(const Design& design, int z, int t) {
  LevelStats s;
  s.t = t;
  const auto counts = CoverCounts(design, z, t);
  s.total = counts.size();
  if (counts.empty()) return s;
  s.minCount = *std::min_element(counts.begin(), counts.end());
  s.maxCount = *std::max_element(counts.begin(), counts.end());
  s.covered = static_cast<std::uint64_t>(std::count_if(counts.begin(), counts.end(), [](auto n) { return n > 0; }));
  return s;
}

std::string RowText(Block b) {
  std::string text;
  for (int p : Members(b)) {
    if (!text.empty()) text += ' ';
    text += std::to_string(p + 1);
  }
  return text;
}

void SortLexicographically(Design& design) {
  std::sort(design.begin(), design.end(), [](Block a, Block b) { return Members(a) < Members(b); });
}

Block Compress(Block b, Block keep) {
  Block out = 0;
  int next = 0;
  for (Block rest = keep; rest != 0; rest &= rest - 1, ++next) {
    if (b & (rest & -rest)) out |= PointBit(next);
  }
  return out;
}

std::string CheckRowInvariants(const Design& design, int z, int k) {
  std::set<Block> seen;
  Block used = 0;
  for (Block b : design) {
    if (SizeOf(b) != k) return "row " + RowText(b) + " does not have " + std::to_string(k) + " positions";
    if ((b & ~AllPoints(z)) != 0) return "row " + RowText(b) + " leaves 1.." + std::to_string(z);
    if (!seen.insert(b).second) return "row " + RowText(b) + " occurs twice";
    used |= b;
  }
  if (used != AllPoints(z)) return "not every position 1.." + std::to_string(z) + " occurs";
  return {};
}

}  // namespace kwcat
