#include "SwapTabu.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "Rng.h"

namespace kwcat {

namespace {

class SwapTabu {
 public:
  explicit SwapTabu(const SwapTabuGoal& g) : g_(g), rng_(g.seed) {
    const std::uint64_t columns = Choose(g.v, g.k);
    if (g.v > kMaxPoints || g.t < 1 || g.t > g.k || g.k > g.v || columns > 4'000'000 || g.rows < 2 ||
        static_cast<std::uint64_t>(g.rows) > columns || g.tenure < 1)
      throw std::invalid_argument("stabu: goal out of range");
    perRow_ = Choose(g.k, g.t);
    perSubset_ = Choose(g.v - g.t, g.k - g.t);
    block_.resize(columns);
    subsetsOf_.resize(columns * perRow_);
    rowsThrough_.resize(Choose(g.v, g.t) * perSubset_);
    std::vector<std::uint32_t> filled(Choose(g.v, g.t), 0);
    ForEachSubsetOf(AllPoints(g.v), g.k, [&](Block b) {
      const auto c = static_cast<std::uint32_t>(ColexRank(b));
      block_[c] = b;
      std::size_t j = 0;
      ForEachSubsetOf(b, g.t, [&](Block s) {
        const auto e = static_cast<std::uint32_t>(ColexRank(s));
        subsetsOf_[c * perRow_ + j++] = e;
        rowsThrough_[e * perSubset_ + filled[e]++] = c;
      });
    });
    cover_.assign(filled.size(), 0);
    holderXor_.assign(filled.size(), 0);
    slot_.assign(filled.size(), 0);
    for (std::uint32_t e = 0; e < filled.size(); ++e) {
      slot_[e] = static_cast<std::uint32_t>(uncovered_.size());
      uncovered_.push_back(e);
    }
    score_.assign(columns, static_cast<std::int64_t>(perRow_));
    chosen_.assign(columns, 0);
    slotOfRow_.assign(columns, 0);
    for (Block b : g.start) {
      if (SizeOf(b) != g.k || (b & ~AllPoints(g.v)) != 0) throw std::invalid_argument("stabu: a start row does not fit");
      const auto c = static_cast<std::uint32_t>(ColexRank(b));
      if (!chosen_[c] && rows_.size() < static_cast<std::size_t>(g.rows)) Add(c);
    }
    while (rows_.size() < static_cast<std::size_t>(g.rows)) {
      const auto c = static_cast<std::uint32_t>(rng_.Below(columns));
      if (!chosen_[c]) Add(c);
    }
  }

  // The gain of a pair (d in, c out) is score(d) + score(c) plus the t-subsets of d that only c
  // covers, which stay covered. So the drop side is the best row overall, except for the rows
  // that alone cover a t-subset of d, which are credited separately; a move costs
  // C(v-t,k-t) * C(k,t) steps besides one pass over the rows.
  std::uint64_t Run(bool progress) {
    KeepBest();
    const auto tenure = static_cast<std::uint64_t>(g_.tenure);
    std::vector<std::uint64_t> addableFrom(block_.size(), 0), droppableFrom(block_.size(), 0);
    std::vector<std::uint32_t> bestDrops, credited;
    std::vector<std::int64_t> credit(block_.size(), 0);
    struct Pair {
      std::uint32_t in, out;
    };
    std::vector<Pair> ties;
    std::uint64_t move = 1;
    for (; move <= g_.moves && !uncovered_.empty(); ++move) {
      if (progress && move % 10'000'000 == 0)
        std::cerr << "stabu move " << move << " uncovered " << uncovered_.size() << " best " << bestUncovered_ << std::endl;
      const auto now = static_cast<std::int64_t>(uncovered_.size());
      const auto record = static_cast<std::int64_t>(bestUncovered_);
      std::int64_t bestDrop = std::numeric_limits<std::int64_t>::min(), bestDropAny = bestDrop;
      bestDrops.clear();
      for (std::uint32_t c : rows_) {
        bestDropAny = std::max(bestDropAny, score_[c]);
        if (droppableFrom[c] > move) continue;
        if (score_[c] > bestDrop) {
          bestDrop = score_[c];
          bestDrops.clear();
        }
        if (score_[c] == bestDrop) bestDrops.push_back(c);
      }
      const std::uint32_t e = uncovered_[rng_.Below(uncovered_.size())];
      std::int64_t best = std::numeric_limits<std::int64_t>::min();
      ties.clear();
      // A tabu pair still goes through when it leaves fewer uncovered than ever.
      auto consider = [&](std::uint32_t in, std::uint32_t out, bool allowed) {
        const std::int64_t gain = score_[in] + score_[out] + credit[out];
        if (!allowed && now - gain >= record) return;
        if (gain > best) {
          best = gain;
          ties.clear();
        }
        if (gain == best) ties.push_back({in, out});
      };
      for (std::size_t j = 0; j < perSubset_; ++j) {
        const std::uint32_t d = rowsThrough_[e * perSubset_ + j];
        const bool addable = addableFrom[d] <= move;
        credited.clear();
        for (std::size_t i = 0; i < perRow_; ++i) {
          const std::uint32_t f = subsetsOf_[d * perRow_ + i];
          if (cover_[f] != 1) continue;
          const std::uint32_t h = holderXor_[f];
          if (credit[h] == 0) credited.push_back(h);
          ++credit[h];
        }
        for (std::uint32_t c : bestDrops) consider(d, c, addable);
        if (now - (score_[d] + bestDropAny) < record)  // some tabu drop might aspire
          for (std::uint32_t c : rows_)
            if (droppableFrom[c] > move) consider(d, c, false);
        for (std::uint32_t h : credited) {
          consider(d, h, addable && droppableFrom[h] <= move);
          credit[h] = 0;
        }
      }
      if (ties.empty()) continue;
      const Pair p = ties[rng_.Below(ties.size())];
      Remove(p.out);
      Add(p.in);
      addableFrom[p.out] = move + 1 + tenure;
      droppableFrom[p.in] = move + 1 + tenure;
      if (uncovered_.size() < bestUncovered_) KeepBest();
    }
    return move - 1;
  }

  SwapTabuResult Result(std::uint64_t moves) const { return {best_, bestUncovered_, moves}; }

 private:
  // score: in the rows, minus the t-subsets only this row covers; outside, the uncovered
  // t-subsets it would cover. holderXor of a t-subset covered once is its only row.
  void Add(std::uint32_t c) {
    chosen_[c] = 1;
    slotOfRow_[c] = static_cast<std::uint32_t>(rows_.size());
    rows_.push_back(c);
    std::int64_t loss = 0;
    for (std::size_t i = 0; i < perRow_; ++i) {
      const std::uint32_t e = subsetsOf_[c * perRow_ + i];
      const std::uint32_t before = cover_[e]++;
      if (before == 0) {
        Covered(e);
        for (std::size_t j = 0; j < perSubset_; ++j) {
          const std::uint32_t d = rowsThrough_[e * perSubset_ + j];
          if (d != c) --score_[d];
        }
      } else if (before == 1) {
        ++score_[holderXor_[e]];
      }
      holderXor_[e] ^= c;
      if (cover_[e] == 1) ++loss;
    }
    score_[c] = -loss;
  }

  void Remove(std::uint32_t c) {
    chosen_[c] = 0;
    const std::uint32_t last = rows_.back();
    rows_[slotOfRow_[c]] = last;
    slotOfRow_[last] = slotOfRow_[c];
    rows_.pop_back();
    std::int64_t gain = 0;
    for (std::size_t i = 0; i < perRow_; ++i) {
      const std::uint32_t e = subsetsOf_[c * perRow_ + i];
      const std::uint32_t after = --cover_[e];
      holderXor_[e] ^= c;
      if (after == 0) {
        Uncovered(e);
        ++gain;
        for (std::size_t j = 0; j < perSubset_; ++j) {
          const std::uint32_t d = rowsThrough_[e * perSubset_ + j];
          if (d != c) ++score_[d];
        }
      } else if (after == 1) {
        --score_[holderXor_[e]];
      }
    }
    score_[c] = gain;
  }

  void Covered(std::uint32_t e) {
    const std::uint32_t last = uncovered_.back();
    uncovered_[slot_[e]] = last;
    slot_[last] = slot_[e];
    uncovered_.pop_back();
  }
  void Uncovered(std::uint32_t e) {
    slot_[e] = static_cast<std::uint32_t>(uncovered_.size());
    uncovered_.push_back(e);
  }
  void KeepBest() {
    bestUncovered_ = uncovered_.size();
    best_.clear();
    for (std::uint32_t c : rows_) best_.push_back(block_[c]);
  }

  const SwapTabuGoal& g_;
  Rng rng_;
  std::size_t perRow_ = 0, perSubset_ = 0;
  std::vector<Block> block_;                // k-subset by colex rank
  std::vector<std::uint32_t> subsetsOf_;    // its t-subsets (ranks)
  std::vector<std::uint32_t> rowsThrough_;  // the k-subsets through each t-subset
  std::vector<std::uint32_t> cover_, holderXor_, slot_, uncovered_;
  std::vector<std::int64_t> score_;
  std::vector<std::uint8_t> chosen_;
  std::vector<std::uint32_t> rows_, slotOfRow_;
  Design best_;
  std::uint64_t bestUncovered_ = 0;
};

}  // namespace

SwapTabuResult SwapTabuCovering(const SwapTabuGoal& goal, bool progress) {
  SwapTabu search(goal);
  const std::uint64_t moves = search.Run(progress);
  return search.Result(moves);
}

}  // namespace kwcat
