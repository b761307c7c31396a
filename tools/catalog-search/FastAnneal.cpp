#include "FastAnneal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "Rng.h"

namespace kwcat {

namespace {

class Annealer {
 public:
  Annealer(const AnnealGoal& g, std::uint64_t seed) : g_(g), rng_(seed) {
    for (int n = 0; n < 64; ++n)
      for (int i = 0; i <= 6; ++i) binom_[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)] = Choose(n, i);
    count_.assign(Choose(g.v, g.t), 0);
    if (g.weighted) weight_.assign(count_.size(), 1);
    slot_.assign(count_.size(), 0);
    ForEachSubsetOf(AllPoints(g.v), g.t, [&](Block s) {
      slot_[Rank(s)] = static_cast<std::uint32_t>(uncovered_.size());
      uncovered_.push_back(s);
    });
    // Index combinations of the (t-1)- and (t-2)-subsets of k-1 points.
    ForEachSubsetOf(AllPoints(g.k - 1), g.t - 1, [&](Block s) { combos_.push_back(s); });
    ForEachSubsetOf(AllPoints(g.k - 1), g.t - 2, [&](Block s) { shortCombos_.push_back(s); });
    holders_.assign(Choose(g.v, g.t - 1), {});
    for (int i = 0; i < g.rows; ++i) {
      Block b = static_cast<std::size_t>(i) < g.start.size() ? g.start[static_cast<std::size_t>(i)] : 0;
      while (SizeOf(b) < g.k) b |= PointBit(static_cast<int>(rng_.Below(static_cast<std::uint64_t>(g.v))));
      blocks_.push_back(b);
      ForEachSubsetOf(b, g.t, [&](Block s) { Inc(s); });
      ForEachSubsetOf(b, g.t - 1, [&](Block s) { holders_[Rank(s)].push_back(static_cast<std::uint32_t>(i)); });
    }
  }

  // Returns the moves spent; the best state seen is left in best().
  std::uint64_t Run(bool progress, int run) {
    best_ = blocks_;
    bestUncovered_ = uncovered_.size();
    const double cooling = std::pow(g_.endTemperature / g_.startTemperature, 1.0 / static_cast<double>(g_.moves));
    double temperature = g_.startTemperature;
    // exp(-d / T) for d = 1..8, refreshed as the temperature falls.
    std::array<double, 9> accept{};
    auto refresh = [&] {
      for (int d = 1; d <= 8; ++d) accept[static_cast<std::size_t>(d)] = std::exp(-d / temperature);
    };
    refresh();
    std::uint64_t move = 0;
    for (; move < g_.moves && !uncovered_.empty(); ++move) {
      if ((move & 4095) == 0) {
        temperature = g_.startTemperature * std::pow(cooling, static_cast<double>(move));
        refresh();
      }
      if (progress && move % 50'000'000 == 0)
        std::cerr << "run " << run << " move " << move << " T=" << temperature << " uncovered " << uncovered_.size()
                  << " best " << bestUncovered_ << std::endl;
      const Block target = uncovered_[rng_.Below(uncovered_.size())];
      // The rows holding exactly t-1 points of the target are the holders of its (t-1)-subsets
      // (no row holds two of them, or it would cover the target); one of them uniformly.
      std::size_t chosen = blocks_.size();
      std::array<const std::vector<std::uint32_t>*, 8> lists{};
      std::size_t total = 0;
      if (g_.scan) {
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < blocks_.size(); ++i)
          if (SizeOf(blocks_[i] & target) == g_.t - 1 && rng_.Below(++seen) == 0) chosen = i;
      } else {
        std::size_t j = 0;
        for (Block rest = target; rest; rest &= rest - 1, ++j) {
          lists[j] = &holders_[Rank(target & ~(rest & -rest))];
          total += lists[j]->size();
        }
        if (total > 0) {
          std::size_t u = rng_.Below(total);
          for (j = 0; u >= lists[j]->size(); ++j) u -= lists[j]->size();
          chosen = (*lists[j])[u];
        }
      }
      if (chosen == blocks_.size()) {
        // No row holds t-1 points of the target.
        RebuildAround(target);
        continue;
      }
      const Block b = blocks_[chosen];
      const int x = rng_.PointOf(b & ~target);
      const int y = std::countr_zero(target & ~b);
      const int delta = Delta(b, x, y);
      if (delta > 0 && (delta > 8 || rng_.Unit() >= accept[static_cast<std::size_t>(delta)])) continue;
      Exchange(chosen, x, y);
      KeepIfBest();
    }
    return move;
  }

  // Tabu search; the same bookkeeping as Run.
  std::uint64_t RunTabu(bool progress, int run) {
    best_ = blocks_;
    bestUncovered_ = uncovered_.size();
    const auto v = static_cast<std::size_t>(g_.v);
    std::vector<std::uint64_t> tabuUntil(blocks_.size() * v, 0);  // (row, point) may not enter before
    struct Candidate {
      std::uint32_t row;
      int x, y;
    };
    std::vector<Candidate> ties;
    std::uint64_t move = 0;
    for (; move < g_.moves && !uncovered_.empty(); ++move) {
      if (progress && move % 50'000'000 == 0)
        std::cerr << "run " << run << " move " << move << " uncovered " << uncovered_.size() << " best "
                  << bestUncovered_ << std::endl;
      const Block target = uncovered_[rng_.Below(uncovered_.size())];
      std::int64_t bestDelta = std::numeric_limits<std::int64_t>::max();
      ties.clear();
      for (Block rest = target; rest; rest &= rest - 1) {
        const Block missing = rest & -rest;
        const int y = std::countr_zero(missing);
        for (std::uint32_t i : holders_[Rank(target & ~missing)]) {
          const Block b = blocks_[i];
          for (Block out = b & ~target; out; out &= out - 1) {
            const int x = std::countr_zero(out);
            std::int64_t delta = 0;
            bool aspires = false;
            if (g_.weighted) {
              const auto [plain, weighted] = WeightedDelta(b, x, y);
              aspires = static_cast<std::int64_t>(uncovered_.size()) + plain < static_cast<std::int64_t>(bestUncovered_);
              delta = weighted;
            } else {
              delta = Delta(b, x, y);
              aspires = static_cast<std::int64_t>(uncovered_.size()) + delta < static_cast<std::int64_t>(bestUncovered_);
            }
            if (tabuUntil[i * v + static_cast<std::size_t>(y)] > move && !aspires) continue;
            if (delta < bestDelta) {
              bestDelta = delta;
              ties.clear();
            }
            if (delta == bestDelta) ties.push_back({i, x, y});
          }
        }
      }
      if (ties.empty()) {
        // Nothing allowed, or no row holds t-1 points of the target.
        RebuildAround(target);
        continue;
      }
      const Candidate c = ties[rng_.Below(ties.size())];
      Exchange(c.row, c.x, c.y);
      tabuUntil[c.row * v + static_cast<std::size_t>(c.x)] = move + 1 + static_cast<std::uint64_t>(g_.tabuTenure);
      KeepIfBest();
      if (g_.weighted)
        for (Block s : uncovered_) ++weight_[Rank(s)];
    }
    return move;
  }

  const Design& best() const { return best_; }
  std::uint64_t bestUncovered() const { return bestUncovered_; }

 private:
  // Replaces a random row by the target plus random points.
  void RebuildAround(Block target) {
    const std::size_t chosen = rng_.Below(blocks_.size());
    Block b = target;
    while (SizeOf(b) < g_.k) b |= PointBit(static_cast<int>(rng_.Below(static_cast<std::uint64_t>(g_.v))));
    Set(chosen, b);
  }
  void KeepIfBest() {
    if (uncovered_.size() < bestUncovered_) {
      bestUncovered_ = uncovered_.size();
      best_ = blocks_;
    }
  }
  std::uint64_t Rank(Block s) const {
    std::uint64_t r = 0;
    std::size_t i = 1;
    for (; s; s &= s - 1, ++i) r += binom_[static_cast<std::size_t>(std::countr_zero(s))][i];
    return r;
  }
  void Inc(Block s) {
    const auto r = Rank(s);
    if (count_[r]++ == 0) {
      const std::uint32_t i = slot_[r];
      const Block last = uncovered_.back();
      uncovered_[i] = last;
      slot_[Rank(last)] = i;
      uncovered_.pop_back();
    }
  }
  void Dec(Block s) {
    const auto r = Rank(s);
    if (--count_[r] == 0) {
      slot_[r] = static_cast<std::uint32_t>(uncovered_.size());
      uncovered_.push_back(s);
    }
  }
  // The (t-1)-subsets of b without x, as masks.
  template <typename Visit>
  void ForEachRest(Block b, int x, Visit&& visit) const {
    std::array<Block, 8> p{};
    int n = 0;
    for (Block rest = b & ~PointBit(x); rest; rest &= rest - 1) p[static_cast<std::size_t>(n++)] = rest & -rest;
    for (Block c : combos_) {
      Block s = 0;
      for (; c; c &= c - 1) s |= p[static_cast<std::size_t>(std::countr_zero(c))];
      visit(s);
    }
  }
  int Delta(Block b, int x, int y) const {
    int d = 0;
    ForEachRest(b, x, [&](Block s) {
      d += count_[Rank(s | PointBit(x))] == 1;
      d -= count_[Rank(s | PointBit(y))] == 0;
    });
    return d;
  }
  // The change in uncovered t-subsets, plain and weighted.
  std::pair<std::int64_t, std::int64_t> WeightedDelta(Block b, int x, int y) const {
    std::int64_t plain = 0, weighted = 0;
    ForEachRest(b, x, [&](Block s) {
      const auto lost = Rank(s | PointBit(x));
      if (count_[lost] == 1) {
        ++plain;
        weighted += weight_[lost];
      }
      const auto won = Rank(s | PointBit(y));
      if (count_[won] == 0) {
        --plain;
        weighted -= weight_[won];
      }
    });
    return {plain, weighted};
  }
  void Exchange(std::size_t i, int x, int y) {
    const Block b = blocks_[i];
    ForEachRest(b, x, [&](Block s) {
      Inc(s | PointBit(y));
      Dec(s | PointBit(x));
    });
    std::array<Block, 8> p{};
    int n = 0;
    for (Block rest = b & ~PointBit(x); rest; rest &= rest - 1) p[static_cast<std::size_t>(n++)] = rest & -rest;
    for (Block c : shortCombos_) {
      Block s = 0;
      for (; c; c &= c - 1) s |= p[static_cast<std::size_t>(std::countr_zero(c))];
      Unhold(s | PointBit(x), i);
      holders_[Rank(s | PointBit(y))].push_back(static_cast<std::uint32_t>(i));
    }
    blocks_[i] = (b & ~PointBit(x)) | PointBit(y);
  }
  void Set(std::size_t i, Block b) {
    ForEachSubsetOf(b, g_.t, [&](Block s) { Inc(s); });
    ForEachSubsetOf(blocks_[i], g_.t, [&](Block s) { Dec(s); });
    ForEachSubsetOf(blocks_[i], g_.t - 1, [&](Block s) { Unhold(s, i); });
    ForEachSubsetOf(b, g_.t - 1, [&](Block s) { holders_[Rank(s)].push_back(static_cast<std::uint32_t>(i)); });
    blocks_[i] = b;
  }
  void Unhold(Block s, std::size_t i) {
    auto& list = holders_[Rank(s)];
    auto it = std::find(list.begin(), list.end(), static_cast<std::uint32_t>(i));
    *it = list.back();
    list.pop_back();
  }

  const AnnealGoal& g_;
  Rng rng_;
  std::array<std::array<std::uint64_t, 7>, 64> binom_{};
  std::vector<std::uint16_t> count_;
  std::vector<std::uint32_t> weight_;  // weighted tabu search only
  std::vector<std::uint32_t> slot_;
  std::vector<Block> uncovered_;
  std::vector<Block> combos_, shortCombos_;
  std::vector<std::vector<std::uint32_t>> holders_;  // rows holding each (t-1)-subset, by rank
  Design blocks_, best_;
  std::uint64_t bestUncovered_ = 0;
};

}  // namespace

AnnealResult AnnealCovering(const AnnealGoal& goal, bool progress) {
  if (goal.v > 63 || goal.k < 2 || goal.k > 7 || goal.t < 2 || goal.t >= goal.k || goal.k > goal.v || goal.rows <= 0)
    throw std::invalid_argument("impossible annealing goal");
  for (Block b : goal.start)
    if (SizeOf(b) != goal.k || (b & ~AllPoints(goal.v)))
      throw std::invalid_argument("a start row is no " + std::to_string(goal.k) + "-set of the points");
  if (goal.start.size() > static_cast<std::size_t>(goal.rows)) throw std::invalid_argument("more start rows than rows");
  Rng seeds(goal.seed);
  AnnealResult result{{}, ~std::uint64_t{0}};
  for (int run = 0; run < goal.runs; ++run) {
    Annealer a(goal, seeds.Next());
    const std::uint64_t moves = goal.tabuTenure > 0 ? a.RunTabu(progress, run) : a.Run(progress, run);
    if (a.bestUncovered() < result.uncovered) {
      result = {a.best(), a.bestUncovered(), run, moves};
      if (progress) std::cerr << "run " << run << ": best " << result.uncovered << " uncovered" << std::endl;
    }
    if (result.uncovered == 0) break;
  }
  std::sort(result.blocks.begin(), result.blocks.end());
  result.blocks.erase(std::unique(result.blocks.begin(), result.blocks.end()), result.blocks.end());
  return result;
}

}  // namespace kwcat
