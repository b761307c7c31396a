#include "Extend.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundCoverings.h"
#include "Rng.h"

namespace kwcat {

// Deleting M points leaves the rows that held them short. Each short row is filled up with
// points of its own choosing, and a row that held none of the deleted points may go once every
// T-subset of it lies in a filled-up row. Annealing on the fill-up points maximises how many
// may go; the score of a row is 1 when all its T-subsets are covered that way, else a small
// share rising steeply with the covered part, so the search gathers coverage on few rows.
ExtendResult ExtendCovering(const ExtendGoal& g, bool progress) {
  if (g.v + g.deleted > kMaxPoints || g.t < 2 || g.k <= g.t || g.deleted < 1)
    throw std::invalid_argument("bad extend goal");
  const Block kept = AllPoints(g.v);
  Design full, shortRows;
  for (Block b : g.base) {
    if (SizeOf(b) != g.k || (b & ~AllPoints(g.v + g.deleted))) throw std::invalid_argument("a base row is no K-set");
    if (b & ~kept) {
      if (SizeOf(b & kept) >= g.t) shortRows.push_back(b & kept);
    } else {
      full.push_back(b);
    }
  }
  // For each T-subset of a full row, the full rows that hold it.
  std::vector<std::vector<std::uint32_t>> holders(Choose(g.v, g.t));
  for (std::size_t j = 0; j < full.size(); ++j)
    ForEachSubsetOf(full[j], g.t, [&](Block s) { holders[ColexRank(s)].push_back(static_cast<std::uint32_t>(j)); });
  const auto need = static_cast<int>(Choose(g.k, g.t));
  std::vector<std::uint32_t> hits(holders.size(), 0);
  std::vector<int> rowHits(full.size(), 0);
  auto score = [&](int h) { return h >= need ? 1.0 : 0.5 * std::pow(static_cast<double>(h) / need, 4); };
  double total = 0;
  auto apply = [&](Block row, int sign) {
    ForEachSubsetOf(row, g.t, [&](Block s) {
      const auto r = ColexRank(s);
      if (holders[r].empty()) return;
      const bool change = sign > 0 ? hits[r]++ == 0 : --hits[r] == 0;
      if (!change) return;
      for (std::uint32_t j : holders[r]) {
        total -= score(rowHits[j]);
        rowHits[j] += sign;
        total += score(rowHits[j]);
      }
    });
  };
  Rng rng(g.seed);
  auto randomPointOutside = [&](Block row) {
    int p;
    do p = static_cast<int>(rng.Below(static_cast<std::uint64_t>(g.v)));
    while (row & PointBit(p));
    return p;
  };
  Design rows = shortRows;
  for (Block& row : rows) {
    while (SizeOf(row) < g.k) row |= PointBit(randomPointOutside(row));
    apply(row, +1);
  }
  // The fill-up above already summed the scores, so this counts them twice. Only differences
  // of total matter; the line stays because the committed files depend on its rounding.
  for (int h : rowHits) total += score(h);
  auto droppable = [&] { return static_cast<int>(std::count(rowHits.begin(), rowHits.end(), need)); };
  int best = droppable();
  Design bestRows = rows;
  const double t0 = 0.3, t1 = 0.01;
  for (std::uint64_t move = 0; move < g.moves && !rows.empty(); ++move) {
    const double temperature = t0 * std::pow(t1 / t0, static_cast<double>(move) / static_cast<double>(g.moves));
    const std::size_t i = rng.Below(rows.size());
    const Block old = rows[i];
    const Block own = shortRows[i];
    if (old == own) continue;  // nothing to choose
    const int out = rng.PointOf(old & ~own);
    const int in = randomPointOutside(old);
    const double before = total;
    apply(old, -1);
    rows[i] = (old & ~PointBit(out)) | PointBit(in);
    apply(rows[i], +1);
    const double delta = total - before;
    if (delta < 0 && rng.Unit() >= std::exp(delta / temperature)) {
      apply(rows[i], -1);
      rows[i] = old;
      apply(old, +1);
      continue;
    }
    if (delta > 0) {
      // Counted after improving moves only, which is where nearly every new redundant row shows up.
      const int now = droppable();
      if (now > best) {
        best = now;
        bestRows = rows;
        if (progress) std::cerr << "move " << move << ": " << best << " rows may go" << std::endl;
      }
    }
  }
  // Rebuild the best state and leave out the rows it covers.
  std::fill(hits.begin(), hits.end(), 0);
  std::fill(rowHits.begin(), rowHits.end(), 0);
  for (Block row : bestRows) apply(row, +1);
  ExtendResult result;
  for (std::size_t j = 0; j < full.size(); ++j) {
    if (rowHits[j] == need)
      ++result.dropped;
    else
      result.blocks.push_back(full[j]);
  }
  for (Block row : bestRows)
    if (std::find(result.blocks.begin(), result.blocks.end(), row) == result.blocks.end()) result.blocks.push_back(row);
  return result;
}

int ExtendCommand(int argc, char** argv) {
  if (argc < 7 || argc > 9) throw std::invalid_argument("extend needs V K T BASE M [SEED [MOVES]]");
  ExtendGoal goal;
  goal.v = std::stoi(argv[2]);
  goal.k = std::stoi(argv[3]);
  goal.t = std::stoi(argv[4]);
  goal.base = ReadFoundRows(argv[5]);
  goal.deleted = std::stoi(argv[6]);
  if (argc > 7) goal.seed = std::stoull(argv[7]);
  if (argc > 8) goal.moves = std::stoull(argv[8]);
  const ExtendResult result = ExtendCovering(goal, true);
  std::cout << "C(" << goal.v << ',' << goal.k << ',' << goal.t << "): " << result.dropped << " rows left out, "
            << result.blocks.size() << " rows\n";
  const std::string how = "the rows of " + std::string(argv[5]) + " less their last " + std::to_string(goal.deleted) +
                          " points; the rows that held them filled up by annealing (extend, seed " +
                          std::to_string(goal.seed) + ") so that " + std::to_string(result.dropped) +
                          " other rows are covered by them and left out";
  const std::string file =
      SaveFoundCovering(goal.v, goal.k, goal.t, "extend", result.blocks, CommandLine(argc, argv), how);
  std::cout << (file.empty() ? "kept the existing file, it has no more rows" : "wrote " + file) << '\n';
  return 0;
}

}  // namespace kwcat
