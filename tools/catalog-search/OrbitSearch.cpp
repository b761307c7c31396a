#include "OrbitSearch.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <set>
#include <sstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundCoverings.h"
#include "Rng.h"

namespace kwcat {

namespace {

// A permutation group on the points, generated from the shape: every element is kept as the
// image bit of each point, so applying one to a block costs one step per member.
class Group {
 public:
  Group(const OrbitShape& s, const std::string& gens) : v_(s.v) {
    std::vector<std::vector<std::uint8_t>> generators;
    std::istringstream in(gens);
    for (std::string g; std::getline(in, g, ',');) {
      // a*b: first a, then b.
      std::istringstream factors(g);
      std::vector<std::uint8_t> product;
      for (std::string f; std::getline(factors, f, '*');) {
        const std::vector<std::uint8_t> next = Generator(s, f);
        if (product.empty()) {
          product = next;
        } else {
          for (auto& p : product) p = next[p];
        }
      }
      if (product.empty()) throw std::invalid_argument("empty generator in " + gens);
      generators.push_back(product);
    }
    if (generators.empty()) throw std::invalid_argument("no generators");
    std::vector<std::uint8_t> identity(s.v);
    for (int p = 0; p < s.v; ++p) identity[p] = static_cast<std::uint8_t>(p);
    // Breadth-first closure; the identity comes first so that Apply(0, b) == b.
    std::vector<std::vector<std::uint8_t>> elements{identity};
    std::set<std::string> seen{std::string(identity.begin(), identity.end())};
    for (std::size_t i = 0; i < elements.size(); ++i)
      for (const auto& g : generators) {
        std::vector<std::uint8_t> product(s.v);
        for (int p = 0; p < s.v; ++p) product[p] = g[elements[i][p]];
        if (seen.insert(std::string(product.begin(), product.end())).second) {
          elements.push_back(product);
          if (elements.size() > kMaxOrder) throw std::invalid_argument("group too large");
        }
      }
    order_ = elements.size();
    image_.reserve(order_ * s.v);
    for (const auto& e : elements)
      for (int p = 0; p < s.v; ++p) image_.push_back(PointBit(e[p]));
  }

  std::size_t Order() const { return order_; }
  Block Apply(std::size_t g, Block b) const {
    const Block* img = image_.data() + g * v_;
    Block out = 0;
    for (Block rest = b; rest != 0; rest &= rest - 1) out |= img[std::countr_zero(rest)];
    return out;
  }
  // True if no image of b is a smaller mask; most blocks fail after a few elements.
  bool IsCanonical(Block b) const {
    for (std::size_t g = 1; g < order_; ++g)
      if (Apply(g, b) < b) return false;
    return true;
  }
  // Smallest mask of the orbit of b, and the orbit length (group order over stabiliser order).
  Block Canonical(Block b, int* length = nullptr) const {
    Block best = b;
    std::size_t fixing = 0;
    for (std::size_t g = 0; g < order_; ++g) {
      const Block r = Apply(g, b);
      fixing += r == b ? 1 : 0;
      best = std::min(best, r);
    }
    if (length) *length = static_cast<int>(order_ / fixing);
    return best;
  }
  Design Orbit(Block b) const {
    Design out;
    for (std::size_t g = 0; g < order_; ++g) out.push_back(Apply(g, b));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  static constexpr std::size_t kMaxOrder = 100'000;

  // t: x -> x + 1 on every cycle; tJ: on cycle J only; mU: x -> U*x on every cycle; s: cycle i
  // to cycle i + 1; r: fixed point j to fixed point j + 1; i: x -> -1/x on one cycle of prime
  // length with the first fixed point as infinity; L<digits>: a linear map of Z_m^n;
  // T<digits>: a translation of Z_m^n; S<n>: copy i of Z_m^n to copy i + 1; mUcJ: x -> U*x on
  // cycle J only. A generator may be a product a*b (first a, then b).
  static int Power(int base, int exponent) {
    int r = 1;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
  }

  static std::vector<std::uint8_t> Generator(const OrbitShape& s, const std::string& g) {
    std::vector<std::uint8_t> perm(s.v);
    for (int p = 0; p < s.v; ++p) perm[p] = static_cast<std::uint8_t>(p);
    const auto at = [&](int cycle, int x) { return static_cast<std::uint8_t>(cycle * s.m + ((x % s.m) + s.m) % s.m); };
    const std::string arg = g.substr(std::min<std::size_t>(1, g.size()));
    const bool hasArg = !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos;
    if (g == "t" || (g[0] == 't' && hasArg)) {
      const int only = g == "t" ? -1 : std::stoi(arg);
      if (only >= s.c) throw std::invalid_argument("no cycle " + arg);
      for (int i = 0; i < s.c; ++i)
        if (only < 0 || i == only)
          for (int x = 0; x < s.m; ++x) perm[i * s.m + x] = at(i, x + 1);
    } else if (g[0] == 'm' && hasArg) {
      const int u = std::stoi(arg);
      if (std::gcd(u, s.m) != 1) throw std::invalid_argument("multiplier " + arg + " is no unit mod m");
      for (int i = 0; i < s.c; ++i)
        for (int x = 0; x < s.m; ++x) perm[i * s.m + x] = at(i, u * x);
    } else if (g[0] == 'm' && g.find('c') != std::string::npos) {
      // mUcJ: x -> U*x on cycle J only.
      const std::string u = g.substr(1, g.find('c') - 1), j = g.substr(g.find('c') + 1);
      if (u.empty() || j.empty() || u.find_first_not_of("0123456789") != std::string::npos ||
          j.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("unknown generator " + g);
      const int mult = std::stoi(u), cycle = std::stoi(j);
      if (std::gcd(mult, s.m) != 1 || cycle >= s.c) throw std::invalid_argument("bad generator " + g);
      for (int x = 0; x < s.m; ++x) perm[cycle * s.m + x] = at(cycle, mult * x);
    } else if (g == "s") {
      for (int i = 0; i < s.c; ++i)
        for (int x = 0; x < s.m; ++x) perm[i * s.m + x] = at((i + 1) % s.c, x);
    } else if (g == "r") {
      for (int j = 0; j < s.f; ++j) perm[s.c * s.m + j] = static_cast<std::uint8_t>(s.c * s.m + (j + 1) % s.f);
    } else if (g == "i") {
      bool prime = s.m >= 3;
      for (int d = 2; d * d <= s.m; ++d) prime = prime && s.m % d != 0;
      if (s.c != 1 || s.f < 1 || !prime) throw std::invalid_argument("x -> -1/x needs one cycle of prime length and a fixed point");
      const auto infinity = static_cast<std::uint8_t>(s.m);
      perm[0] = infinity;
      perm[s.m] = 0;
      for (int x = 1; x < s.m; ++x) {
        int inverse = 1;
        while (inverse * x % s.m != 1) ++inverse;
        perm[x] = at(0, -inverse);
      }
    } else if (g[0] == 'T' && hasArg) {
      // A translation of Z_m^n by the n digits, on every copy of m^n points (numbered as for L).
      const int n = static_cast<int>(arg.size());
      const int size = Power(s.m, n);
      if ((s.c * s.m) % size != 0) throw std::invalid_argument("T needs the cycles to make whole copies of Z_m^n");
      for (int p = 0; p < s.c * s.m; ++p) {
        int image = 0;
        for (int j = 0, scale = size; j < n; ++j) {
          scale /= s.m;
          image = image * s.m + (p % size / scale % s.m + (arg[j] - '0')) % s.m;
        }
        perm[p] = static_cast<std::uint8_t>(p - p % size + image);
      }
    } else if (g[0] == 'S' && hasArg) {
      // Copy i of Z_m^n to copy i + 1, same place.
      const int size = Power(s.m, std::stoi(arg));
      if ((s.c * s.m) % size != 0) throw std::invalid_argument("S needs the cycles to make whole copies of Z_m^n");
      for (int p = 0; p < s.c * s.m; ++p) perm[p] = static_cast<std::uint8_t>((p + size) % (s.c * s.m));
    } else if (g[0] == 'L' && hasArg) {
      // A linear map of Z_m^n, n*n digits row by row, on every copy of m^n points: the vector of
      // a point is the base-m digits of its cycle number (within the copy) followed by its place
      // in the cycle.
      int n = 1;
      while (n * n < static_cast<int>(arg.size())) ++n;
      const int size = Power(s.m, n);
      if (n * n != static_cast<int>(arg.size()) || (s.c * s.m) % size != 0)
        throw std::invalid_argument("L needs n*n digits and the cycles to make whole copies of Z_m^n");
      for (int p = 0; p < s.c * s.m; ++p) {
        std::vector<int> vec(n), out(n, 0);
        for (int j = n - 1, rest = p % size; j >= 0; --j, rest /= s.m) vec[j] = rest % s.m;
        for (int row = 0; row < n; ++row)
          for (int col = 0; col < n; ++col) out[row] += (arg[row * n + col] - '0') * vec[col];
        int image = 0;
        for (int j = 0; j < n; ++j) image = image * s.m + out[j] % s.m;
        perm[p] = static_cast<std::uint8_t>(p - p % size + image);
      }
    } else {
      throw std::invalid_argument("unknown generator " + g);
    }
    return perm;
  }

  int v_;
  std::size_t order_ = 0;
  std::vector<Block> image_;
};

// The orbits and which t-subset orbits each block orbit meets, in flat arrays.
struct OrbitTable {
  std::vector<Block> blockRep;
  std::vector<int> cost;                     // rows in the block orbit
  std::vector<std::uint32_t> metStart, met;  // t-subset orbits met by block orbit b
  std::vector<std::uint32_t> optStart, opts; // block orbits meeting t-subset orbit o
  std::vector<std::uint32_t> subsetOrbitSize;  // t-subsets in orbit o
  std::size_t subsetOrbits = 0;

  OrbitTable(const OrbitShape& s, const Group& g, int maxRows) {
    const Block all = AllPoints(s.v);
    std::vector<std::uint32_t> orbitOfRank(Choose(s.v, s.t), ~std::uint32_t{0});
    ForEachSubsetOf(all, s.t, [&](Block x) {
      if (g.IsCanonical(x)) orbitOfRank[ColexRank(x)] = static_cast<std::uint32_t>(subsetOrbits++);
    });
    ForEachSubsetOf(all, s.t, [&](Block x) { orbitOfRank[ColexRank(x)] = orbitOfRank[ColexRank(g.Canonical(x))]; });
    subsetOrbitSize.assign(subsetOrbits, 0);
    for (std::uint32_t o : orbitOfRank) ++subsetOrbitSize[o];
    metStart.push_back(0);
    std::vector<std::uint32_t> here;
    ForEachSubsetOf(all, s.k, [&](Block b) {
      if (!g.IsCanonical(b)) return;
      int len = 0;
      g.Canonical(b, &len);
      if (len > maxRows) return;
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
      openSets_ += t_.subsetOrbitSize[o];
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
  std::uint64_t OpenSubsets() const { return openSets_; }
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
        openSets_ -= t_.subsetOrbitSize[o];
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
        openSets_ += t_.subsetOrbitSize[o];
        slot_[o] = static_cast<std::uint32_t>(open_.size());
        open_.push_back(o);
      }
    }
  }

  const OrbitTable& t_;
  int maxRows_;
  Rng rng_;
  std::uint64_t step_ = 0, openSets_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t> count_, slot_, open_, chosen_;
  std::vector<std::uint64_t> weight_, tabuUntil_;
  std::vector<char> inSet_;
};

// Exhaustive search for small tables (large groups): pick the open t-subset orbit with the
// fewest usable block orbits and try each of them, best newly covered t-subsets per row first;
// a block orbit tried at a node is left out of the later branches there, so no set of orbits is
// visited twice. A branch ends when even rows holding nothing but open t-subsets could not
// cover the rest within the row budget.
class OrbitExactSearch {
 public:
  OrbitExactSearch(const OrbitTable& table, int maxRows, std::uint64_t perRow, std::uint64_t nodeLimit)
      : t_(table), maxRows_(maxRows), perRow_(perRow), limit_(nodeLimit) {
    count_.assign(t_.subsetOrbits, 0);
    banned_.assign(t_.BlockOrbits(), 0);
    for (std::uint32_t size : t_.subsetOrbitSize) open_ += size;
  }
  bool Run() { return Dfs(); }
  std::uint64_t Nodes() const { return nodes_; }
  bool Exhausted() const { return nodes_ <= limit_; }
  const std::vector<std::uint32_t>& Chosen() const { return chosen_; }

 private:
  bool Dfs() {
    if (++nodes_ > limit_) return false;
    if (open_ == 0) return true;
    if (rows_ + (open_ + perRow_ - 1) / perRow_ > static_cast<std::uint64_t>(maxRows_)) return false;
    std::int64_t pick = -1;
    std::uint64_t fewest = 0;
    for (std::size_t o = 0; o < t_.subsetOrbits; ++o) {
      if (count_[o] != 0) continue;
      std::uint64_t n = 0;
      for (std::uint32_t i = t_.optStart[o]; i < t_.optStart[o + 1]; ++i) n += Usable(t_.opts[i]) ? 1 : 0;
      if (n == 0) return false;
      if (pick < 0 || n < fewest) {
        pick = static_cast<std::int64_t>(o);
        fewest = n;
      }
    }
    std::vector<std::pair<double, std::uint32_t>> cands;
    for (std::uint32_t i = t_.optStart[pick]; i < t_.optStart[pick + 1]; ++i) {
      const std::uint32_t b = t_.opts[i];
      if (!Usable(b)) continue;
      std::uint64_t fresh = 0;
      for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j)
        if (count_[t_.met[j]] == 0) fresh += t_.subsetOrbitSize[t_.met[j]];
      cands.emplace_back(-static_cast<double>(fresh) / t_.cost[b], b);
    }
    std::stable_sort(cands.begin(), cands.end());
    std::size_t tried = 0;
    bool found = false;
    for (const auto& c : cands) {
      Add(c.second);
      found = Dfs();
      if (found) break;
      Drop(c.second);
      banned_[c.second] = 1;
      ++tried;
      if (nodes_ > limit_) break;
    }
    for (std::size_t i = 0; i < tried; ++i) banned_[cands[i].second] = 0;
    return found;
  }
  bool Usable(std::uint32_t b) const { return !banned_[b] && rows_ + t_.cost[b] <= static_cast<std::uint64_t>(maxRows_); }
  void Add(std::uint32_t b) {
    chosen_.push_back(b);
    rows_ += t_.cost[b];
    for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j)
      if (count_[t_.met[j]]++ == 0) open_ -= t_.subsetOrbitSize[t_.met[j]];
  }
  void Drop(std::uint32_t b) {
    chosen_.pop_back();
    rows_ -= t_.cost[b];
    for (std::uint32_t j = t_.metStart[b]; j < t_.metStart[b + 1]; ++j)
      if (--count_[t_.met[j]] == 0) open_ += t_.subsetOrbitSize[t_.met[j]];
  }

  const OrbitTable& t_;
  int maxRows_;
  std::uint64_t perRow_, limit_, nodes_ = 0, rows_ = 0, open_ = 0;
  std::vector<std::uint32_t> count_, chosen_;
  std::vector<char> banned_;
};

void Expand(const Group& g, const OrbitTable& table, const std::vector<std::uint32_t>& chosen, OrbitSearchResult& result) {
  for (std::uint32_t b : chosen) {
    const Design orbit = g.Orbit(table.blockRep[b]);
    result.shortOrbits += orbit.size() < g.Order() ? 1 : 0;
    result.rows.insert(result.rows.end(), orbit.begin(), orbit.end());
  }
  result.blockOrbits = static_cast<int>(chosen.size());
}

}  // namespace

OrbitSearchResult SearchOrbitCovering(const OrbitShape& s, int maxRows, std::uint64_t seed, std::uint64_t moves,
                                      std::ostream* progress, const std::string& gens, bool exact) {
  if (s.m < 2 || s.c < 1 || s.f < 0 || s.v != s.c * s.m + s.f || s.v > kMaxPoints || s.t < 1 || s.t >= s.k ||
      s.k > s.v || maxRows < 1)
    throw std::invalid_argument("impossible orbit shape (need v = c*m + f <= 64, m >= 2, c >= 1, 1 <= t < k <= v)");
  if (Choose(s.v, s.k) > 30'000'000 || Choose(s.v, s.t) > 30'000'000)
    throw std::invalid_argument("too many subsets to enumerate");
  const Group g(s, gens);
  const OrbitTable table(s, g, maxRows);
  if (progress)
    *progress << "orbit: group of order " << g.Order() << ", " << table.subsetOrbits << " orbits of " << s.t << "-subsets, " << table.BlockOrbits()
              << " block orbits of at most " << maxRows << " rows\n";
  OrbitSearchResult result;
  result.bestUncovered = table.subsetOrbits;
  // A t-subset orbit that no block orbit of at most maxRows rows meets can never be covered.
  for (std::size_t o = 0; o < table.subsetOrbits; ++o)
    if (table.optStart[o] == table.optStart[o + 1]) {
      result.exhausted = exact;
      return result;
    }
  if (exact) {
    OrbitExactSearch search(table, maxRows, Choose(s.k, s.t), moves);
    const bool found = search.Run();
    result.moves = search.Nodes();
    result.exhausted = !found && search.Exhausted();
    if (progress)
      *progress << "orbit: exact search " << (found ? "found a covering" : result.exhausted ? "proved there is none" : "gave up")
                << " after " << search.Nodes() << " nodes\n";
    if (found) Expand(g, table, search.Chosen(), result);
    return result;
  }
  OrbitLocalSearch search(table, maxRows, seed);
  search.GreedyStart();
  result.bestUncovered = search.Open();
  // The state leaving the fewest t-subsets open, kept as a near miss.
  std::uint64_t fewestSubsets = search.OpenSubsets();
  std::vector<std::uint32_t> nearest = search.Chosen();
  if (progress) *progress << "orbit: greedy start leaves " << search.Open() << " open at " << search.Rows() << " rows\n";
  for (; result.moves < moves && search.Open() > 0; ++result.moves) {
    search.Move();
    result.bestUncovered = std::min(result.bestUncovered, search.Open());
    if (search.OpenSubsets() < fewestSubsets) {
      fewestSubsets = search.OpenSubsets();
      nearest = search.Chosen();
    }
    if (progress && (result.moves + 1) % (1u << 20) == 0)
      *progress << "orbit: move " << result.moves + 1 << ", open " << search.Open() << ", fewest "
                << result.bestUncovered << '\n';
  }
  if (progress)
    *progress << "orbit: stopped after " << result.moves << " moves, fewest " << result.bestUncovered << '\n';
  if (search.Open() > 0) {
    OrbitSearchResult near;
    Expand(g, table, nearest, near);
    result.nearMiss = std::move(near.rows);
    result.nearMissOpen = fewestSubsets;
    return result;
  }
  Expand(g, table, search.Chosen(), result);
  return result;
}

}  // namespace kwcat

int Orbit(int argc, char** argv) {
  const bool exact = std::string(argv[1]) == "orbit-exact";
  if (argc < 9 || argc > 12)
    throw std::invalid_argument(exact ? "usage: orbit-exact V K T ROWS M C F [0 [NODES [GENS]]]"
                                      : "usage: orbit V K T ROWS M C F [SEED [MOVES [GENS]]]");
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
  const std::string gens = argc > 11 ? argv[11] : "t";
  // The command that reproduces a file, with every default written out.
  std::string command = std::string("kw_catalog_search ") + argv[1];
  for (const std::string& a : {std::to_string(s.v), std::to_string(s.k), std::to_string(s.t), std::to_string(maxRows),
                               std::to_string(s.m), std::to_string(s.c), std::to_string(s.f), std::to_string(seed),
                               std::to_string(moves)})
    command += " " + a;
  if (gens != "t") command += " " + gens;
  const kwcat::OrbitSearchResult r = kwcat::SearchOrbitCovering(s, maxRows, seed, moves, &std::cerr, gens, exact);
  if (r.rows.empty()) {
    if (exact)
      std::cout << (r.exhausted ? "none: no covering of these orbits has at most " + std::to_string(maxRows) + " rows\n"
                                : "not found within " + std::to_string(moves) + " nodes\n");
    else
      std::cout << "not found: " << r.bestUncovered << " orbits of " << s.t << "-subsets open at best\n";
    if (!r.nearMiss.empty()) {
      const std::string file = kwcat::SavePartialCovering(
          s.v, s.k, s.t, maxRows, "orbit", r.nearMiss, command,
          "orbits of the group generated by " + gens + ", best state: " + std::to_string(r.nearMiss.size()) + " rows, " +
              std::to_string(r.nearMissOpen) + " " + std::to_string(s.t) + "-subsets uncovered");
      if (!file.empty()) std::cout << "wrote the near miss " << file << '\n';
    }
    return 3;
  }
  const std::string name = "C(" + std::to_string(s.v) + "," + std::to_string(s.k) + "," + std::to_string(s.t) + ")";
  std::cout << "found " << name << " with " << r.rows.size() << " rows\n";
  std::string how = gens == "t" ? "orbits of Z_" + std::to_string(s.m) : "orbits of the group generated by " + gens;
  how += " on " + std::to_string(s.c) + (s.c == 1 ? " cycle" : " cycles");
  if (gens != "t") how += " of " + std::to_string(s.m);
  if (s.f > 0) how += " + " + std::to_string(s.f) + (s.f == 1 ? " fixed point" : " fixed points");
  how += ", " + std::to_string(r.blockOrbits) + " block orbits";
  if (r.shortOrbits > 0) how += " (" + std::to_string(r.shortOrbits) + " short)";
  how += ", " + std::to_string(r.rows.size()) + " rows";
  if (exact) how += ", exhaustive search";
  // SaveFoundCovering checks the rows themselves (k points, distinct, every t-subset covered),
  // independently of the orbit bookkeeping.
  const std::string file = kwcat::SaveFoundCovering(s.v, s.k, s.t, "orbit", r.rows, command, how);
  std::cout << (file.empty() ? "kept the existing file, it has no more rows" : "wrote " + file) << '\n';
  return 0;
}
