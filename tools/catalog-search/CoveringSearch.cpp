#include "CoveringSearch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "Rng.h"

namespace kwcat {

namespace {

// Cover counts of one level plus the list of its uncovered subsets (for targeted moves).
struct Level {
  int t = 0;
  std::vector<std::uint32_t> count;
  std::vector<Block> uncovered;
  std::vector<std::uint32_t> slot;  // rank -> index in uncovered, if uncovered

  void Init(int z, int level) {
    t = level;
    count.assign(Choose(z, t), 0);
    slot.assign(count.size(), 0);
    uncovered.clear();
    ForEachSubsetOf(AllPoints(z), t, [&](Block s) {
      slot[ColexRank(s)] = static_cast<std::uint32_t>(uncovered.size());
      uncovered.push_back(s);
    });
  }
  void Add(Block s) {
    const auto rank = ColexRank(s);
    if (count[rank]++ == 0) {
      const std::uint32_t i = slot[rank];
      const Block last = uncovered.back();
      uncovered[i] = last;
      slot[ColexRank(last)] = i;
      uncovered.pop_back();
    }
  }
  void Remove(Block s) {
    const auto rank = ColexRank(s);
    if (--count[rank] == 0) {
      slot[rank] = static_cast<std::uint32_t>(uncovered.size());
      uncovered.push_back(s);
    }
  }
  // Change in uncovered subsets if block b lost point x and gained point y.
  std::int64_t Delta(Block b, int x, int y) const {
    std::int64_t d = 0;
    const Block bx = b & ~PointBit(x);
    ForEachSubsetOf(bx, t - 1, [&](Block s) {
      if (count[ColexRank(s | PointBit(x))] == 1) ++d;
      if (count[ColexRank(s | PointBit(y))] == 0) --d;
    });
    return d;
  }
};

class Annealer {
 public:
  Annealer(const SearchGoal& goal, std::uint64_t seed) : goal_(goal), rng_(seed) {
    for (int t : goal.levels) {
      if (t < 1 || t >= goal.k) throw std::invalid_argument("level outside 1..k-1");
      levels_.emplace_back();
      levels_.back().Init(goal.z, t);
    }
  }

  void Start(const Design& rows) {
    for (Block b : rows)
      if (static_cast<int>(blocks_.size()) < goal_.r && !present_.contains(b)) Insert(b);
  }

  void GreedyStart() {
    // Candidates: every k-subset if there are few, else a fresh random sample per step.
    const bool enumerate = Choose(goal_.z, goal_.k) <= 20000;
    std::vector<Block> all;
    if (enumerate) ForEachSubsetOf(AllPoints(goal_.z), goal_.k, [&](Block b) { all.push_back(b); });
    Level& first = levels_.front();
    while (static_cast<int>(blocks_.size()) < goal_.r) {
      std::vector<Block> candidates = enumerate ? all : RandomBlocks(2000);
      Block best = 0;
      long bestGain = -1;
      const auto offset = rng_.Below(candidates.size());
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Block c = candidates[(i + offset) % candidates.size()];
        if (present_.contains(c)) continue;
        long gain = 0;
        ForEachSubsetOf(c, first.t, [&](Block s) { gain += first.count[ColexRank(s)] == 0; });
        if (gain > bestGain) {
          bestGain = gain;
          best = c;
        }
      }
      if (bestGain < 0) throw std::runtime_error("not enough distinct blocks");
      Insert(best);
    }
  }

  // Anneals for level p, never letting a level of higher priority lose coverage.
  void Phase(std::size_t p) {
    Level& level = levels_[p];
    std::vector<Block> best = blocks_;
    std::size_t bestUncovered = level.uncovered.size();
    const double cooling =
        std::pow(goal_.endTemperature / goal_.startTemperature, 1.0 / static_cast<double>(goal_.movesPerPhase));
    double temperature = goal_.startTemperature;
    for (std::uint64_t move = 0; move < goal_.movesPerPhase && !level.uncovered.empty();
         ++move, temperature *= cooling) {
      std::size_t bi = 0;
      int x = 0, y = 0;
      Propose(level, bi, x, y);
      const Block b = blocks_[bi];
      const Block changed = (b & ~PointBit(x)) | PointBit(y);
      if (present_.contains(changed)) continue;
      bool allowed = true;
      for (std::size_t q = 0; q < p && allowed; ++q) allowed = levels_[q].Delta(b, x, y) <= 0;
      if (!allowed) continue;
      const std::int64_t delta = level.Delta(b, x, y);
      if (delta > 0 && rng_.Unit() >= std::exp(-static_cast<double>(delta) / temperature)) continue;
      Replace(bi, changed);
      if (level.uncovered.size() < bestUncovered) {
        bestUncovered = level.uncovered.size();
        best = blocks_;
      }
    }
    Reset(best);
  }

  std::vector<std::uint64_t> Uncovered() const {
    std::vector<std::uint64_t> u;
    for (const Level& l : levels_) u.push_back(l.uncovered.size());
    return u;
  }
  const Design& Blocks() const { return blocks_; }

 private:
  // Mostly: pull the missing point of an uncovered t-subset T into a block that holds the
  // other t-1 points of T. Otherwise a random exchange.
  void Propose(const Level& level, std::size_t& bi, int& x, int& y) {
    const Block all = AllPoints(goal_.z);
    if (!level.uncovered.empty() && rng_.Below(10) < 8) {
      const Block target = level.uncovered[rng_.Below(level.uncovered.size())];
      int bestMeet = -1;
      std::size_t ties = 0;
      for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const int meet = SizeOf(blocks_[i] & target);
        if (meet > bestMeet) {
          bestMeet = meet;
          ties = 0;
        }
        if (meet == bestMeet && rng_.Below(++ties) == 0) bi = i;  // uniform among the best
      }
      const Block b = blocks_[bi];
      x = rng_.PointOf(b & ~target);
      y = rng_.PointOf(target & ~b);
      return;
    }
    bi = rng_.Below(blocks_.size());
    x = rng_.PointOf(blocks_[bi]);
    y = rng_.PointOf(all & ~blocks_[bi]);
  }

  std::vector<Block> RandomBlocks(std::size_t n) {
    std::vector<Block> out;
    while (out.size() < n) {
      Block b = 0;
      while (SizeOf(b) < goal_.k) b |= PointBit(static_cast<int>(rng_.Below(goal_.z)));
      out.push_back(b);
    }
    return out;
  }

  void Insert(Block b) {
    blocks_.push_back(b);
    present_.insert(b);
    for (Level& l : levels_) ForEachSubsetOf(b, l.t, [&](Block s) { l.Add(s); });
  }
  void Replace(std::size_t i, Block b) {
    const Block old = blocks_[i];
    for (Level& l : levels_) {
      ForEachSubsetOf(b, l.t, [&](Block s) { l.Add(s); });
      ForEachSubsetOf(old, l.t, [&](Block s) { l.Remove(s); });
    }
    present_.erase(old);
    present_.insert(b);
    blocks_[i] = b;
  }
  void Reset(const std::vector<Block>& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (blocks_[i] != blocks[i]) {
        present_.erase(blocks_[i]);
        for (Level& l : levels_) ForEachSubsetOf(blocks_[i], l.t, [&](Block s) { l.Remove(s); });
        blocks_[i] = 0;
      }
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (blocks_[i] == 0) {
        blocks_[i] = blocks[i];
        present_.insert(blocks[i]);
        for (Level& l : levels_) ForEachSubsetOf(blocks[i], l.t, [&](Block s) { l.Add(s); });
      }
  }

  const SearchGoal& goal_;
  Rng rng_;
  std::vector<Level> levels_;
  Design blocks_;
  std::unordered_set<Block> present_;
};

}  // namespace

SearchResult SearchCovering(const SearchGoal& goal, const Design& start) {
  if (goal.levels.empty() || goal.z > kMaxPoints || goal.k > goal.z || goal.r <= 0 ||
      static_cast<std::uint64_t>(goal.r) > Choose(goal.z, goal.k))
    throw std::invalid_argument("impossible search goal");
  Rng seeds(goal.seed);
  SearchResult best;
  for (int run = 0; run < goal.restarts; ++run) {
    Annealer a(goal, seeds.Next());
    a.Start(start);
    a.GreedyStart();
    for (std::size_t p = 0; p < goal.levels.size(); ++p) a.Phase(p);
    const auto uncovered = a.Uncovered();
    if (best.blocks.empty() || uncovered < best.uncovered) {
      best.blocks = a.Blocks();
      best.uncovered = uncovered;
      best.run = run;
    }
    if (std::all_of(uncovered.begin(), uncovered.end(), [](auto u) { return u == 0; })) break;
  }
  return best;
}

}  // namespace kwcat
