#include "OrbitSearch.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundCoverings.h"
#include "Rng.h"

namespace kwcat {

namespace {

class Group {
 public:
  explicit Group(const OrbitShape& s) : s_(s), cycle_(AllPoints(s.m)) {}

  // The image of b under x -> x + g on every cycle.
  Block Rotate(Block b, int g) const {
    if (g == 0) return b;
    Block out = b & ~AllPoints(s_.c * s_.m);
    for (int i = 0; i < s_.c; ++i) {
      const Block seg = (b >> (i * s_.m)) & cycle_;
      out |= (((seg << g) | (seg >> (s_.m - g))) & cycle_) << (i * s_.m);
    }
    return out;
  }
  // Smallest mask of the orbit of b, and the orbit length (the least g > 0 fixing b).
  Block Canonical(Block b, int* length = nullptr) const {
    Block best = b;
    int len = 0;
    for (int g = 1; g < s_.m; ++g) {
      const Block r = Rotate(b, g);
      if (r == b && len == 0) len = g;
      best = std::min(best, r);
    }
    if (length) *length = len == 0 ? s_.m : len;
    return best;
  }

 private:
  OrbitShape s_;
  Block cycle_;
};

// The orbits and which t-subset orbits each block orbit meets, in flat arrays.
struct OrbitTable {
  std::vector<Block> blockRep;
  std::vector<int> cost;                     // rows in the block orbit
  std::vector<std::uint32_t> metStart, met;  // t-subset orbits met by block orbit b
  std::vector<std::uint32_t> optStart, opts; // block orbits meeting t-subset orbit o
  std::size_t subsetOrbits = 0;

  OrbitTable(const OrbitShape& s, const Group& g, int maxRows) {
    const Block all = AllPoints(s.v);
    std::vector<std::uint32_t> orbitOfRank(Choose(s.v, s.t), ~std::uint32_t{0});
    ForEachSubsetOf(all, s.t, [&](Block x) {
      if (g.Canonical(x) == x) orbitOfRank[ColexRank(x)] = static_cast<std::uint32_t>(subsetOrbits++);
    });
    ForEachSubsetOf(all, s.t, [&](Block x) { orbitOfRank[ColexRank(x)] = orbitOfRank[ColexRank(g.Canonical(x))]; });
    metStart.push_back(0);
    std::vector<std::uint32_t> here;
    ForEachSubsetOf(all, s.k, [&](Block b) {
      int len = 0;
      if (g.Canonical(b, &len) != b || len > maxRows) return;
      here.clear();
      ForEachSubsetOf(b, s.t, [&](Block x) { here.push_back(orbitOfRank[ColexRank(x)]); });
      std::sort(here.begin(), here.end());
      here.erase(std::unique(here.begin(), here.end()), here.end());
      blockRep.push_back(b);
      cost.push_back(len);
      met.insert(met.end(), here.begin(), here.end());
      metStart.push_back(static_cast<std::uint32_t>(met.size()));
    });
    std::vector<std::uint32_t> degree(subsetOrbits + 1, 0);
    for (std::uint32_t o : met) ++degree[o + 1];
    optStart.assign(subsetOrbits + 1, 0);
    for (std::size_t o = 0; o < subsetOrbits; ++o) optStart[o + 1] = optStart[o] + degree[o + 1];
    opts.resize(met.size());
    std::vector<std::uint32_t> fill(optStart.begin(), optStart.end() - 1);
    for (std::size_t b = 0; b + 1 < metStart.size(); ++b)
      for (std::uint32_t i = metStart[b]; i < metStart[b + 1]; ++i) opts[fill[met[i]]++] = static_cast<std::uint32_t>(b);
  }
  std::size_t BlockOrbits() const { return blockRep.size(); }
};

// Weighted local search (the weights of open t-subset orbits grow every move, so a state
// that keeps leaving the same orbits open gets pushed away from them): add the best block
// orbit through a random open t-subset orbit, then drop the chosen orbits that lose least
// until the rows fit again.
class OrbitLocalSearch {
 public:
  OrbitLocalSearch(const OrbitTable& table, int maxRows, std::uint64_t seed)
      : t_(table), maxRows_(maxRows), rng_(seed) {
    const std::size_t n = t_.subsetOrbits;
    count_.assign(n, 0);
    weight_.assign(n, 1);
    slot_.resize(n);
    for (std::size_t o = 0; o < n; ++o) {
      slot_[o] = static_cast<std::uint32_t>(open_.size());
      open_.push_back(static_cast<std::uint32_t>(o));
    }
    inSet_.assign(t_.BlockOrbits(), 0);
    tabuUntil_.assign(t_.BlockOrbits(), 0);
  }

  // Greedy start: the orbit with most newly covered t-subset orbits per row while rows last.
  void GreedyStart() {
    while (true) {
      int best = -1;
      double bestRatio = 0;
      std::uint64_t ties = 0;
      for (std::size_t b = 0; b < t_.BlockOrbits(); ++b) {
        if (inSet_[b] || rows_ + t_.cost[b] > maxRows_) continue;
        int fresh = 0;
        for (std::uint32_t i = t_.metStart[b]; i < t_.metStart[b + 1]; ++i) fresh += count_[t_.met[i]] == 0 ? 1 : 0;
        if (fresh == 0) continue;
        const double ratio = static_cast<double>(fresh) / t_.cost[b];
        if (ratio > bestRatio + 1e-12) {
          bestRatio = ratio;
          ties = 0;
        }
        if (ratio > bestRatio - 1e-12 && rng_.Below(++ties) == 0) best = static_cast<int>(b);
      }
      if (best < 0) return;
      Add(static_cast<std::uint32_t>(best));
    }
  }

  // One move; false if nothing is open any more.
  bool Move() {
    if (open_.empty()) return false;
    ++step_;
    const std::uint32_t u = open_[rng_.Below(open_.size())];
    const std::uint32_t* cands = t_.opts.data() + t_.optStart[u];
    const std::uint64_t n = t_.optStart[u + 1] - t_.optStart[u];
    // All candidates if few, else a random sample; tabu ones only if nothing else is left.
    const std::uint64_t tries = std::min<std::uint64_t>(n, kSample);
    std::int64_t best = -1;
    std::uint64_t bestScore = 0, ties = 0;
    for (std::uint64_t i = 0; i < tries; ++i) {
      const std::uint32_t b = tries == n ? cands[i] : cands[rng_.Below(n)];
      if (tabuUntil_[b] > step_ || t_.cost[b] > maxRows_) continue;
      std::uint64_t score = 0;
      for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j)
        if (count_[t_.met[j]] == 0) score += weight_[t_.met[j]];
      if (best < 0 || score > bestScore) {
        best = b;
        bestScore = score;
        ties = 0;
      }
      if (score == bestScore && rng_.Below(++ties) == 0) best = b;
    }
    if (best < 0) best = cands[rng_.Below(n)];
    const auto in = static_cast<std::uint32_t>(best);
    Add(in);
    while (rows_ > maxRows_) {
      std::int64_t out = -1;
      std::uint64_t outLoss = 0;
      ties = 0;
      for (std::uint32_t b : chosen_) {
        if (b == in) continue;
        std::uint64_t loss = 0;
        for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j)
          if (count_[t_.met[j]] == 1) loss += weight_[t_.met[j]];
        if (out < 0 || loss < outLoss) {
          out = b;
          outLoss = loss;
          ties = 0;
        }
        if (loss == outLoss && rng_.Below(++ties) == 0) out = b;
      }
      Drop(static_cast<std::uint32_t>(out));
      tabuUntil_[static_cast<std::size_t>(out)] = step_ + 1 + rng_.Below(kTenure);
    }
    for (std::uint32_t o : open_) ++weight_[o];
    return true;
  }

  std::size_t Open() const { return open_.size(); }
  int Rows() const { return rows_; }
  const std::vector<std::uint32_t>& Chosen() const { return chosen_; }

 private:
  static constexpr std::uint64_t kSample = 512;
  static constexpr std::uint64_t kTenure = 4;

  void Add(std::uint32_t b) {
    inSet_[b] = 1;
    chosen_.push_back(b);
    rows_ += t_.cost[b];
    for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j) {
      const std::uint32_t o = t_.met[j];
      if (count_[o]++ == 0) {
        const std::uint32_t last = open_.back();
        open_[slot_[o]] = last;
        slot_[last] = slot_[o];
        open_.pop_back();
      }
    }
  }
  void Drop(std::uint32_t b) {
    inSet_[b] = 0;
    chosen_.erase(std::find(chosen_.begin(), chosen_.end(), b));
    rows_ -= t_.cost[b];
    for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j) {
      const std::uint32_t o = t_.met[j];
      if (--count_[o] == 0) {
        slot_[o] = static_cast<std::uint32_t>(open_.size());
        open_.push_back(o);
      }
    }
  }

  const OrbitTable& t_;
  int maxRows_;
  Rng rng_;
  std::uint64_t step_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t> count_, slot_, open_, chosen_;
  std::vector<std::uint64_t> weight_, tabuUntil_;
  std::vector<char> inSet_;
};

}  // namespace

OrbitSearchResult SearchOrbitCovering(const OrbitShape& s, int maxRows, std::uint64_t seed, std::uint64_t moves,
                                      std::ostream* progress) {
  if (s.m < 2 || s.c < 1 || s.f < 0 || s.v != s.c * s.m + s.f || s.v > kMaxPoints || s.t < 1 || s.t >= s.k ||
      s.k > s.v || maxRows < 1)
    throw std::invalid_argument("impossible orbit shape (need v = c*m + f <= 64, m >= 2, c >= 1, 1 <= t < k <= v)");
  if (Choose(s.v, s.k) > 30'000'000 || Choose(s.v, s.t) > 30'000'000)
    throw std::invalid_argument("too many subsets to enumerate");
  const Group g(s);
  const OrbitTable table(s, g, maxRows);
  if (progress)
    *progress << "orbit: " << table.subsetOrbits << " orbits of " << s.t << "-subsets, " << table.BlockOrbits()
              << " block orbits of at most " << maxRows << " rows\n";
  OrbitSearchResult result;
  result.bestUncovered = table.subsetOrbits;
  // A t-subset orbit that no block orbit of at most maxRows rows meets can never be covered.
  for (std::size_t o = 0; o < table.subsetOrbits; ++o)
    if (table.optStart[o] == table.optStart[o + 1]) return result;
  OrbitLocalSearch search(table, maxRows, seed);
  search.GreedyStart();
  result.bestUncovered = search.Open();
  if (progress) *progress << "orbit: greedy start leaves " << search.Open() << " open at " << search.Rows() << " rows\n";
  for (; result.moves < moves && search.Open() > 0; ++result.moves) {
    search.Move();
    result.bestUncovered = std::min(result.bestUncovered, search.Open());
    if (progress && (result.moves + 1) % (1u << 20) == 0)
      *progress << "orbit: move " << result.moves + 1 << ", open " << search.Open() << ", fewest "
                << result.bestUncovered << '\n';
  }
  if (progress)
    *progress << "orbit: stopped after " << result.moves << " moves, fewest " << result.bestUncovered << '\n';
  if (search.Open() > 0) return result;
  for (std::uint32_t b : search.Chosen()) {
    const int len = table.cost[b];
    result.shortOrbits += len < s.m ? 1 : 0;
    for (int i = 0; i < len; ++i) result.rows.push_back(g.Rotate(table.blockRep[b], i));
  }
  result.blockOrbits = static_cast<int>(search.Chosen().size());
  return result;
}

}  // namespace kwcat

int Orbit(int argc, char** argv) {
  if (argc < 9 || argc > 11) throw std::invalid_argument("usage: orbit V K T ROWS M C F [SEED [MOVES]]");
  kwcat::OrbitShape s;
  s.v = std::stoi(argv[2]);
  s.k = std::stoi(argv[3]);
  s.t = std::stoi(argv[4]);
  const int maxRows = std::stoi(argv[5]);
  s.m = std::stoi(argv[6]);
  s.c = std::stoi(argv[7]);
  s.f = std::stoi(argv[8]);
  const std::uint64_t seed = argc > 9 ? std::stoull(argv[9]) : 1;
  const std::uint64_t moves = argc > 10 ? std::stoull(argv[10]) : 10'000'000;
  const kwcat::OrbitSearchResult r = kwcat::SearchOrbitCovering(s, maxRows, seed, moves, &std::cerr);
  if (r.rows.empty()) {
    std::cout << "not found: " << r.bestUncovered << " orbits of " << s.t << "-subsets open at best\n";
    return 3;
  }
  const std::string name = "C(" + std::to_string(s.v) + "," + std::to_string(s.k) + "," + std::to_string(s.t) + ")";
  std::cout << "found " << name << " with " << r.rows.size() << " rows\n";
  std::string command = "kw_catalog_search orbit";
  for (const std::string& a : {std::to_string(s.v), std::to_string(s.k), std::to_string(s.t), std::to_string(maxRows),
                               std::to_string(s.m), std::to_string(s.c), std::to_string(s.f), std::to_string(seed),
                               std::to_string(moves)})
    command += " " + a;
  std::string how = "orbits of Z_" + std::to_string(s.m) + " on " + std::to_string(s.c) + (s.c == 1 ? " cycle" : " cycles");
  if (s.f > 0) how += " + " + std::to_string(s.f) + (s.f == 1 ? " fixed point" : " fixed points");
  how += ", " + std::to_string(r.blockOrbits) + " block orbits";
  if (r.shortOrbits > 0) how += " (" + std::to_string(r.shortOrbits) + " short)";
  how += ", " + std::to_string(r.rows.size()) + " rows";
  // SaveFoundCovering checks the rows themselves (k points, distinct, every t-subset covered),
  // independently of the orbit bookkeeping.
  const std::string file = kwcat::SaveFoundCovering(s.v, s.k, s.t, "orbit", r.rows, command, how);
  std::cout << (file.empty() ? "kept the existing file, it has no more rows" : "wrote " + file) << '\n';
  return 0;
}
