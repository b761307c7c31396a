#include "Constructions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Rng.h"

namespace kwcat {

namespace {

// A finite field of q elements numbered 0..q-1 (0 and 1 the neutral elements), given by
// addition and multiplication tables.
struct Field {
  int q = 0;
  std::vector<int> add, mul, neg, inv;
  std::vector<bool> square;  // non-zero squares
  int Add(int a, int b) const { return add[a * q + b]; }
  int Mul(int a, int b) const { return mul[a * q + b]; }

  // Derives negatives, inverses and squares from the tables; throws if they are no field.
  void Complete() {
    neg.assign(q, -1);
    inv.assign(q, -1);
    square.assign(q, false);
    for (int a = 0; a < q; ++a)
      for (int x = 0; x < q; ++x) {
        if (Add(a, x) == 0) neg[a] = x;
        if (Mul(a, x) == 1) inv[a] = x;
      }
    for (int x = 1; x < q; ++x) square[Mul(x, x)] = true;
    for (int a = 0; a < q; ++a)
      if (neg[a] < 0 || (a != 0 && inv[a] < 0)) throw std::logic_error("tables do not form a field");
  }
};

Field PrimeField(int p) {
  Field f;
  f.q = p;
  f.add.resize(static_cast<std::size_t>(p * p));
  f.mul.resize(static_cast<std::size_t>(p * p));
  for (int a = 0; a < p; ++a)
    for (int b = 0; b < p; ++b) {
      f.add[a * p + b] = (a + b) % p;
      f.mul[a * p + b] = (a * b) % p;
    }
  f.Complete();
  return f;
}

// GF(p^2) = GF(p)[w] with w^2 = n for a non-square n; element a + b*w is number a + p*b,
// so GF(p) sits in it as 0..p-1.
Field QuadraticExtension(int p, int n) {
  Field f;
  f.q = p * p;
  f.add.resize(static_cast<std::size_t>(f.q * f.q));
  f.mul.resize(static_cast<std::size_t>(f.q * f.q));
  for (int x = 0; x < f.q; ++x)
    for (int y = 0; y < f.q; ++y) {
      const int a = x % p, b = x / p, c = y % p, d = y / p;
      f.add[x * f.q + y] = (a + c) % p + p * ((b + d) % p);
      f.mul[x * f.q + y] = (a * c + n * b * d) % p + p * ((a * d + b * c) % p);
    }
  f.Complete();
  return f;
}

// Image of a point of the projective line (q = infinity) under z -> (az+b)/(cz+d).
int Moebius(const Field& f, int a, int b, int c, int d, int z) {
  const int inf = f.q;
  int num, den;
  if (z == inf) {
    num = a;
    den = c;
  } else {
    num = f.Add(f.Mul(a, z), b);
    den = f.Add(f.Mul(c, z), d);
  }
  if (den == 0) return inf;
  return f.Mul(num, f.inv[den]);
}

// All images of base under the Moebius maps, or only those whose determinant is a square.
Design MoebiusOrbit(const Field& f, Block base, bool squareDeterminantOnly) {
  std::vector<int> points;
  for (Block rest = base; rest != 0; rest &= rest - 1) points.push_back(std::countr_zero(rest));

  std::set<Block> orbit;
  for (int a = 0; a < f.q; ++a)
    for (int b = 0; b < f.q; ++b)
      for (int c = 0; c < f.q; ++c)
        for (int d = 0; d < f.q; ++d) {
          const int det = f.Add(f.Mul(a, d), f.neg[f.Mul(b, c)]);
          if (det == 0 || (squareDeterminantOnly && !f.square[det])) continue;
          Block image = 0;
          for (int z : points) image |= PointBit(Moebius(f, a, b, c, d, z));
          orbit.insert(image);
        }
  return Design(orbit.begin(), orbit.end());
}

// The design has the given size and row invariants, and every t-subset of 0..z-1 lies in
// lambdaMin..lambdaMax blocks.
void Require(const Design& d, int z, int k, std::size_t blocks, int t, std::uint32_t lambdaMin, std::uint32_t lambdaMax,
             const char* what) {
  const std::string problem = CheckRowInvariants(d, z, k);
  const LevelStats s = Stats(d, z, t);
  if (!problem.empty() || d.size() != blocks || s.minCount < lambdaMin || s.maxCount > lambdaMax)
    throw std::runtime_error(std::string(what) + ": construction failed its own check" +
                             (problem.empty() ? "" : " (" + problem + ")"));
}

}  // namespace

Design SteinerS5612() {
  const Field f = PrimeField(11);
  const Block base = PointBit(11) | PointBit(1) | PointBit(3) | PointBit(4) | PointBit(5) | PointBit(9);
  Design d = MoebiusOrbit(f, base, true);
  Require(d, 12, 6, 132, 5, 1, 1, "S(5,6,12)");
  return d;
}

Design Residual(const Design& design, Block avoid) {
  Block all = 0;
  for (Block b : design) all |= b;
  const Block keep = all & ~avoid;
  Design out;
  for (Block b : design)
    if ((b & avoid) == 0) out.push_back(Compress(b, keep));
  return out;
}

Design GolayOctads() {
  const std::uint32_t g = (1u << 0) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 10) | (1u << 11);
  Design octads;
  int minWeight = 24;
  for (std::uint32_t m = 1; m < (1u << 12); ++m) {
    std::uint32_t word = 0;  // m(x) * g(x) over GF(2); degree <= 22, no reduction needed
    for (int i = 0; i < 12; ++i)
      if (m & (1u << i)) word ^= g << i;
    if (std::popcount(word) % 2 != 0) word |= 1u << 23;
    const int w = std::popcount(word);
    minWeight = std::min(minWeight, w);
    if (w == 8) octads.push_back(word);
  }
  if (minWeight != 8 || octads.size() != 759) throw std::runtime_error("Golay code: construction failed its own check");
  std::sort(octads.begin(), octads.end());
  Require(octads, 24, 8, 759, 5, 1, 1, "S(5,8,24)");
  return octads;
}

Design SteinerS3622() {
  const Block fixed = PointBit(22) | PointBit(23);
  Design d;
  for (Block o : GolayOctads())
    if ((o & fixed) == fixed) d.push_back(o & ~fixed);
  Require(d, 22, 6, 77, 3, 1, 1, "S(3,6,22)");
  return d;
}

Design NordstromRobinsonHexads() {
  const Design octads = GolayOctads();
  const Block o = octads.front();
  const Block p = o & -o;
  const Block rest = AllPoints(24) & ~o;
  Design d;
  for (Block x : octads) {
    const Block meet = x & o;
    if (SizeOf(meet) == 2 && (meet & p) != 0) d.push_back(Compress(x & rest, rest));
  }
  Require(d, 16, 6, 112, 3, 4, 4, "3-(16,6,4)");
  Require(d, 16, 6, 112, 4, 0, 1, "4-packing on 16 points");
  return d;
}

Design Hadamard3Design12() {
  const int q[] = {1, 3, 4, 5, 9};
  Design d;
  for (int x = 0; x < 11; ++x) {
    Block shifted = 0;
    for (int r : q) shifted |= PointBit((x + r) % 11);
    d.push_back(shifted | PointBit(11));
    d.push_back(AllPoints(11) & ~shifted);
  }
  Require(d, 12, 6, 22, 3, 2, 2, "3-(12,6,2)");
  Require(d, 12, 6, 22, 4, 0, 1, "4-packing on 12 points");
  return d;
}

Design InversivePlane5() {
  const Field f = QuadraticExtension(5, 2);  // 2 is not a square modulo 5
  const Block base = AllPoints(5) | PointBit(25);
  Design d = MoebiusOrbit(f, base, false);
  Require(d, 26, 6, 130, 3, 1, 1, "S(3,6,26)");
  return d;
}

namespace {

// GF(2^4) as polynomials over GF(2) modulo x^4 + x + 1, element = its coefficient bits.
Field BinaryField16() {
  Field f;
  f.q = 16;
  f.add.resize(256);
  f.mul.resize(256);
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      int product = 0;
      for (int i = 0; i < 4; ++i)
        if (b & (1 << i)) product ^= a << i;
      for (int i = 7; i >= 4; --i)
        if (product & (1 << i)) product ^= 0b10011 << (i - 4);
      f.add[a * 16 + b] = a ^ b;
      f.mul[a * 16 + b] = product;
    }
  f.Complete();
  return f;
}

}  // namespace

Design InversivePlane4() {
  const Field f = BinaryField16();
  // GF(4) inside GF(16): 0 and the solutions of x^3 = 1.
  Block base = PointBit(16);
  for (int x = 0; x < 16; ++x)
    if (x == 0 || f.Mul(x, f.Mul(x, x)) == 1) base |= PointBit(x);
  Design d = MoebiusOrbit(f, base, false);
  Require(d, 17, 5, 68, 3, 1, 1, "S(3,5,17)");
  return d;
}

Design SteinerS4511() {
  Design d;
  for (Block b : SteinerS5612())
    if (b & PointBit(11)) d.push_back(b & ~PointBit(11));
  Require(d, 11, 5, 66, 4, 1, 1, "S(4,5,11)");
  return d;
}

Design ZeroSumQuadruples(int n) {
  const int v = 1 << n;
  Design d;
  ForEachSubsetOf(AllPoints(v), 3, [&](Block s) {
    int x = 0;
    for (Block rest = s; rest != 0; rest &= rest - 1) x ^= std::countr_zero(rest);
    if (x > std::countr_zero(s) && (s & PointBit(x)) == 0 && x > 63 - std::countl_zero(s)) d.push_back(s | PointBit(x));
  });
  Require(d, v, 4, static_cast<std::size_t>(v) * (v - 1) * (v - 2) / 24, 3, 1, 1, "SQS(2^n)");
  return d;
}

Design MoebiusPlane3() {
  const Field f = QuadraticExtension(3, 2);  // 2 is not a square modulo 3
  Design d = MoebiusOrbit(f, AllPoints(3) | PointBit(9), false);
  Require(d, 10, 4, 30, 3, 1, 1, "SQS(10)");
  return d;
}

Design DoubledSqs(const Design& sqs, int v) {
  Design d;
  for (Block b : sqs) {
    d.push_back(b);
    d.push_back(b << v);
  }
  // Round-robin one-factorisation of K_v: point v-1 is the hub.
  const int m = v - 1;
  for (int f = 0; f < m; ++f) {
    std::vector<Block> pairs{PointBit(v - 1) | PointBit(f)};
    for (int i = 1; i <= (m - 1) / 2; ++i) pairs.push_back(PointBit((f + i) % m) | PointBit((f - i + m) % m));
    for (Block p : pairs)
      for (Block q : pairs) d.push_back(p | (q << v));
  }
  const std::size_t w = static_cast<std::size_t>(2 * v);
  Require(d, 2 * v, 4, w * (w - 1) * (w - 2) / 24, 3, 1, 1, "doubled SQS");
  return d;
}

namespace {

// Exact cover of the 3-subsets by 4-subsets, most constrained 3-subset first.
bool ExtendSqs(int v, std::vector<char>& covered, Design& blocks, std::uint64_t& budget) {
  if (budget == 0) return false;
  --budget;
  Block best = 0;
  int bestCount = 1 << 30;
  std::vector<Block> bestOptions;
  bool any = false;
  ForEachSubsetOf(AllPoints(v), 3, [&](Block t) {
    if (covered[ColexRank(t)] || bestCount == 0) return;
    any = true;
    std::vector<Block> options;
    for (int x = 0; x < v; ++x) {
      if (t & PointBit(x)) continue;
      const Block q = t | PointBit(x);
      bool free = true;
      ForEachSubsetOf(q, 3, [&](Block u) { free = free && !covered[ColexRank(u)]; });
      if (free) options.push_back(q);
    }
    if (static_cast<int>(options.size()) < bestCount) {
      bestCount = static_cast<int>(options.size());
      best = t;
      bestOptions = std::move(options);
    }
  });
  if (!any) return true;
  (void)best;
  for (Block q : bestOptions) {
    ForEachSubsetOf(q, 3, [&](Block u) { covered[ColexRank(u)] = 1; });
    blocks.push_back(q);
    if (ExtendSqs(v, covered, blocks, budget)) return true;
    blocks.pop_back();
    ForEachSubsetOf(q, 3, [&](Block u) { covered[ColexRank(u)] = 0; });
  }
  return false;
}

}  // namespace

namespace {

// Splits the graph `open` (adjacency masks) into edge-disjoint K4s: the open pair lying in the
// fewest K4s first. False when it cannot be done or the budget runs out.
bool SplitIntoK4s(std::vector<Block>& open, Design& blocks, std::uint64_t& budget) {
  if (budget == 0) return false;
  --budget;
  const int n = static_cast<int>(open.size());
  auto k4s = [&](int a, int b, std::vector<Block>* out) {
    const Block common = open[static_cast<std::size_t>(a)] & open[static_cast<std::size_t>(b)];
    int count = 0;
    for (Block m = common; m; m &= m - 1) {
      const int c = std::countr_zero(m);
      for (Block d = open[static_cast<std::size_t>(c)] & common & ~AllPoints(c + 1); d; d &= d - 1) {
        ++count;
        if (out) out->push_back(PointBit(a) | PointBit(b) | PointBit(c) | (d & -d));
      }
    }
    return count;
  };
  int bestA = -1, bestB = -1, fewest = 1 << 30;
  for (int a = 0; a < n; ++a)
    for (Block m = open[static_cast<std::size_t>(a)] & ~AllPoints(a + 1); m; m &= m - 1) {
      const int b = std::countr_zero(m);
      const int c = k4s(a, b, nullptr);
      if (c < fewest) fewest = c, bestA = a, bestB = b;
      if (c == 0) return false;
    }
  if (bestA < 0) return true;
  std::vector<Block> options;
  k4s(bestA, bestB, &options);
  auto toggle = [&](Block q) {
    for (Block m = q; m; m &= m - 1) open[static_cast<std::size_t>(std::countr_zero(m))] ^= q & ~(m & -m);
  };
  for (Block q : options) {
    toggle(q);
    blocks.push_back(q);
    if (SplitIntoK4s(open, blocks, budget)) return true;
    blocks.pop_back();
    toggle(q);
    if (budget == 0) return false;
  }
  return false;
}

}  // namespace

Design PairCovering22() {
  // Points 0..19, x = 20, y = 21; P_i = {2i, 2i+1}; T_i = {8+3i, 9+3i, 10+3i}; U_j takes the
  // next unused point of every T_i with i != j.
  Design blocks;
  std::vector<Block> open(20, 0);
  for (int a = 0; a < 20; ++a) open[static_cast<std::size_t>(a)] = AllPoints(20) & ~PointBit(a);
  auto use = [&](Block b) {
    blocks.push_back(b);
    const Block old = b & AllPoints(20);
    for (Block m = old; m; m &= m - 1) open[static_cast<std::size_t>(std::countr_zero(m))] &= ~old;
  };
  const Block x = PointBit(20), y = PointBit(21);
  int next[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    use(x | y | PointBit(2 * i) | PointBit(2 * i + 1));
    use(x | PointBit(8 + 3 * i) | PointBit(9 + 3 * i) | PointBit(10 + 3 * i));
  }
  for (int j = 0; j < 4; ++j) {
    Block u = y;
    for (int i = 0; i < 4; ++i)
      if (i != j) u |= PointBit(8 + 3 * i + next[i]++);
    use(u);
  }
  std::uint64_t budget = 20'000'000;
  if (!SplitIntoK4s(open, blocks, budget)) throw std::runtime_error("C(22,4,2): no split into K4s found");
  Require(blocks, 22, 4, 39, 2, 1, 4, "C(22,4,2)");
  return blocks;
}

namespace {

bool FillClasses(const Design& lines, std::vector<bool>& used, std::vector<Design>& classes, Block open) {
  if (open == 0) {
    if (classes.size() == 7) return true;
    classes.emplace_back();
    if (FillClasses(lines, used, classes, AllPoints(15))) return true;
    classes.pop_back();
    return false;
  }
  const int p = std::countr_zero(open);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (used[i] || !(lines[i] & PointBit(p)) || (lines[i] & ~open)) continue;
    used[i] = true;
    classes.back().push_back(lines[i]);
    if (FillClasses(lines, used, classes, open & ~lines[i])) return true;
    classes.back().pop_back();
    used[i] = false;
  }
  return false;
}

}  // namespace

std::vector<Design> KirkmanClasses15() {
  Design lines;
  for (int a = 1; a <= 15; ++a)
    for (int b = a + 1; b <= 15; ++b)
      if ((a ^ b) > b) lines.push_back(PointBit(a - 1) | PointBit(b - 1) | PointBit((a ^ b) - 1));
  std::vector<bool> used(lines.size(), false);
  std::vector<Design> classes(1);
  if (lines.size() != 35 || !FillClasses(lines, used, classes, AllPoints(15)))
    throw std::runtime_error("PG(3,2): no resolution found");
  return classes;
}

Design KirkmanDoubled(const Design& half) {
  Design out;
  for (Block b : half) {
    if (SizeOf(b) != 6 || (b & ~AllPoints(15))) throw std::invalid_argument("the half must be 6-sets over 15 points");
    out.push_back(b);
    out.push_back(b << 15);
  }
  for (const Design& parallel : KirkmanClasses15())
    for (Block a : parallel)
      for (Block b : parallel) out.push_back(a | (b << 15));
  return out;
}

namespace {

// Depth-first search over the block orbits of the residual: the open triple orbit with the
// fewest block orbits that still fit first, its block orbits by newly covered triple orbits.
struct ResidualSearch {
  int order = 0, maxRows = 0;
  std::vector<std::vector<int>> covers;      // triple orbits met by each block orbit
  std::vector<int> length;                   // rows in each block orbit
  std::vector<std::vector<int>> orbitsWith;  // block orbits meeting each triple orbit
  std::vector<int> count;                    // chosen block orbits meeting each triple orbit
  std::vector<int> chosen;
  std::uint64_t budget = 0;

  bool Run(int rows, int open) {
    if (open == 0) return true;
    if (budget == 0) return false;
    --budget;
    int pick = -1;
    std::size_t fewest = ~std::size_t{0};
    for (std::size_t t = 0; t < count.size(); ++t) {
      if (count[t]) continue;
      std::size_t fit = 0;
      for (int b : orbitsWith[t]) fit += length[b] <= maxRows - rows;
      if (fit < fewest) fewest = fit, pick = static_cast<int>(t);
    }
    // No 6-set is fixed by the group, so every block orbit has `order` rows and meets at most
    // 20 triple orbits (those of one row's triples).
    if (fewest == 0 || static_cast<long>(open) * order > static_cast<long>(maxRows - rows) * 20) return false;
    std::vector<std::pair<int, int>> options;
    for (int b : orbitsWith[pick]) {
      if (length[b] > maxRows - rows) continue;
      int gain = 0;
      for (int t : covers[b]) gain += count[t] == 0;
      options.push_back({-gain * order / length[b], b});
    }
    std::sort(options.begin(), options.end());
    for (const auto& option : options) {
      const int b = option.second;
      int left = open;
      for (int t : covers[b]) left -= count[t]++ == 0;
      chosen.push_back(b);
      if (Run(rows + length[b], left)) return true;
      chosen.pop_back();
      for (int t : covers[b]) --count[t];
      if (budget == 0) return false;
    }
    return false;
  }
};

}  // namespace

Design KirkmanResidual15(std::uint64_t budget) {
  // GF(16) = GF(2)[x] / (x^4 + x + 1); the search numbers the points by the powers of x.
  auto times = [](int a, int b) {
    int r = 0;
    for (; b; b >>= 1) {
      if (b & 1) r ^= a;
      a <<= 1;
      if (a & 16) a ^= 0x13;
    }
    return r;
  };
  std::vector<int> vec(15), place(16, -1);
  for (int i = 0, a = 1; i < 15; ++i, a = times(a, 2)) vec[i] = a, place[a] = i;
  const int order = 5;  // x^3 has order 5
  auto turn = [&](int p) { return place[times(vec[p], 8)]; };
  auto turnSet = [&](int m) {
    int n = 0;
    for (int p = 0; p < 15; ++p)
      if (m >> p & 1) n |= 1 << turn(p);
    return n;
  };
  auto code = [](int x, int y, int z) {
    int s[3] = {x, y, z};
    std::sort(s, s + 3);
    return (s[0] * 15 + s[1]) * 15 + s[2];
  };
  std::vector<char> line(3375, 0);
  for (int x = 0; x < 15; ++x)
    for (int y = x + 1; y < 15; ++y) line[code(x, y, place[vec[x] ^ vec[y]])] = 1;
  std::vector<int> tripleOrbit(3375, -1);
  int triples = 0;
  for (int x = 0; x < 15; ++x)
    for (int y = x + 1; y < 15; ++y)
      for (int z = y + 1; z < 15; ++z) {
        if (line[code(x, y, z)] || tripleOrbit[code(x, y, z)] >= 0) continue;
        for (int i = 0, a = x, b = y, c = z; i < order; ++i, a = turn(a), b = turn(b), c = turn(c))
          tripleOrbit[code(a, b, c)] = triples;
        ++triples;
      }
  ResidualSearch search;
  std::vector<int> first;
  std::vector<char> seen(1 << 15, 0);
  for (int m = 0; m < (1 << 15); ++m) {
    if (std::popcount(static_cast<unsigned>(m)) != 6 || seen[m]) continue;
    int len = 0;
    for (int n = m;;) {
      seen[n] = 1;
      ++len;
      n = turnSet(n);
      if (n == m) break;
    }
    std::set<int> met;
    std::vector<int> p;
    for (int q = 0; q < 15; ++q)
      if (m >> q & 1) p.push_back(q);
    for (int i = 0; i < 6; ++i)
      for (int j = i + 1; j < 6; ++j)
        for (int l = j + 1; l < 6; ++l)
          if (!line[code(p[i], p[j], p[l])]) met.insert(tripleOrbit[code(p[i], p[j], p[l])]);
    search.covers.emplace_back(met.begin(), met.end());
    search.length.push_back(len);
    first.push_back(m);
  }
  search.order = order;
  search.maxRows = 25;
  search.orbitsWith.resize(static_cast<std::size_t>(triples));
  for (std::size_t b = 0; b < search.covers.size(); ++b)
    for (int t : search.covers[b]) search.orbitsWith[static_cast<std::size_t>(t)].push_back(static_cast<int>(b));
  search.count.assign(static_cast<std::size_t>(triples), 0);
  search.budget = budget;
  if (!search.Run(0, triples)) return {};
  Design rows;
  for (int b : search.chosen)
    for (int i = 0, n = first[static_cast<std::size_t>(b)]; i < search.length[static_cast<std::size_t>(b)]; ++i, n = turnSet(n)) {
      Block row = 0;
      for (int q = 0; q < 15; ++q)
        if (n >> q & 1) row |= PointBit(vec[q] - 1);
      rows.push_back(row);
    }
  return rows;
}

Design SearchedSqs(int v, std::uint64_t budget) {
  std::vector<char> covered(Choose(v, 3), 0);
  Design blocks;
  if (!ExtendSqs(v, covered, blocks, budget)) return {};
  Require(blocks, v, 4, static_cast<std::size_t>(v) * (v - 1) * (v - 2) / 24, 3, 1, 1, "SQS by exact cover");
  return blocks;
}

}  // namespace kwcat

namespace kwcat {

namespace {

bool CoverOrbits(const std::vector<std::vector<int>>& options, const std::vector<std::vector<int>>& optionsOf,
                 std::vector<char>& covered, std::vector<int>& chosen, std::uint64_t& budget) {
  if (budget == 0) return false;
  --budget;
  int best = -1;
  std::size_t bestCount = ~std::size_t{0};
  for (std::size_t o = 0; o < covered.size(); ++o) {
    if (covered[o]) continue;
    std::size_t n = 0;
    for (int opt : optionsOf[o]) {
      bool free = true;
      for (int u : options[static_cast<std::size_t>(opt)]) free = free && !covered[static_cast<std::size_t>(u)];
      n += free ? 1 : 0;
    }
    if (n < bestCount) {
      bestCount = n;
      best = static_cast<int>(o);
    }
  }
  if (best < 0) return true;
  for (int opt : optionsOf[static_cast<std::size_t>(best)]) {
    const auto& us = options[static_cast<std::size_t>(opt)];
    bool free = true;
    for (int u : us) free = free && !covered[static_cast<std::size_t>(u)];
    if (!free) continue;
    for (int u : us) covered[static_cast<std::size_t>(u)] = 1;
    chosen.push_back(opt);
    if (CoverOrbits(options, optionsOf, covered, chosen, budget)) return true;
    chosen.pop_back();
    for (int u : us) covered[static_cast<std::size_t>(u)] = 0;
  }
  return false;
}

}  // namespace

Design CyclicSqs(int v, std::uint64_t budget) {
  const auto shift = [v](Block b, int g) {
    Block r = 0;
    for (Block rest = b; rest != 0; rest &= rest - 1) r |= PointBit((std::countr_zero(rest) + g) % v);
    return r;
  };
  const auto canonical = [&](Block b) {
    Block best = b;
    for (int g = 1; g < v; ++g) best = std::min(best, shift(b, g));
    return best;
  };
  // Orbits of 3-subsets under z -> z + 1 mod v, numbered by their smallest member mask.
  std::vector<Block> tripleReps;
  ForEachSubsetOf(AllPoints(v), 3, [&](Block t) {
    if (canonical(t) == t) tripleReps.push_back(t);
  });
  std::sort(tripleReps.begin(), tripleReps.end());
  const auto orbitOf = [&](Block t) {
    return static_cast<int>(std::lower_bound(tripleReps.begin(), tripleReps.end(), canonical(t)) - tripleReps.begin());
  };
  // A block orbit with stabiliser of order s covers each 3-subset orbit it meets s times per
  // block, i.e. exactly once overall when every orbit shows up s times among its 3-subsets.
  std::vector<Block> blockReps;
  std::vector<std::vector<int>> options;
  std::vector<std::vector<int>> optionsOf(tripleReps.size());
  ForEachSubsetOf(AllPoints(v) & ~PointBit(0), 3, [&](Block rest) {
    const Block b = rest | PointBit(0);
    if (canonical(b) != b) return;
    int s = 0;
    for (int g = 0; g < v; ++g) s += shift(b, g) == b ? 1 : 0;
    std::vector<int> orbits;
    ForEachSubsetOf(b, 3, [&](Block t) { orbits.push_back(orbitOf(t)); });
    std::sort(orbits.begin(), orbits.end());
    std::vector<int> distinct;
    for (std::size_t i = 0; i < orbits.size(); ++i) {
      const auto n = std::count(orbits.begin(), orbits.end(), orbits[i]);
      if (n != s) return;
      if (distinct.empty() || distinct.back() != orbits[i]) distinct.push_back(orbits[i]);
    }
    for (int o : distinct) optionsOf[static_cast<std::size_t>(o)].push_back(static_cast<int>(options.size()));
    options.push_back(distinct);
    blockReps.push_back(b);
  });
  std::vector<char> covered(tripleReps.size(), 0);
  std::vector<int> chosen;
  if (!CoverOrbits(options, optionsOf, covered, chosen, budget)) return {};
  Design d;
  for (int opt : chosen) {
    const Block b = blockReps[static_cast<std::size_t>(opt)];
    for (int g = 0; g < v; ++g) {
      const Block c = shift(b, g);
      if (std::find(d.begin(), d.end(), c) == d.end()) d.push_back(c);
    }
  }
  std::sort(d.begin(), d.end());
  const std::size_t w = static_cast<std::size_t>(v);
  Require(d, v, 4, w * (w - 1) * (w - 2) / 24, 3, 1, 1, "cyclic SQS");
  return d;
}

}  // namespace kwcat

namespace kwcat {

namespace {

struct OrbitCover {
  std::vector<std::vector<int>> options;        // t-subset orbits met by each block orbit
  std::vector<int> length;                      // rows in each block orbit
  std::vector<std::vector<int>> optionsOf;      // block orbits meeting each t-subset orbit
  std::vector<int> count;                       // how often each t-subset orbit is met so far
  std::vector<int> chosen;
  double perRow = 0;                            // most t-subset orbits one row can account for
  int uncovered = 0;

  bool Extend(int rowsLeft, std::uint64_t& budget) {
    if (uncovered == 0) return true;
    if (budget == 0 || static_cast<double>(uncovered) > rowsLeft * perRow + 1e-9) return false;
    --budget;
    int best = -1;
    std::size_t bestCount = ~std::size_t{0};
    for (std::size_t o = 0; o < count.size(); ++o) {
      if (count[o] != 0) continue;
      std::size_t n = 0;
      for (int opt : optionsOf[o]) n += length[static_cast<std::size_t>(opt)] <= rowsLeft ? 1 : 0;
      if (n < bestCount) {
        bestCount = n;
        best = static_cast<int>(o);
      }
    }
    // Most newly covered orbits per row first.
    std::vector<std::pair<double, int>> order;
    for (int opt : optionsOf[static_cast<std::size_t>(best)]) {
      const int len = length[static_cast<std::size_t>(opt)];
      if (len > rowsLeft) continue;
      int fresh = 0;
      for (int u : options[static_cast<std::size_t>(opt)]) fresh += count[static_cast<std::size_t>(u)] == 0 ? 1 : 0;
      order.emplace_back(-static_cast<double>(fresh) / len, opt);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [score, opt] : order) {
      (void)score;
      for (int u : options[static_cast<std::size_t>(opt)])
        if (count[static_cast<std::size_t>(u)]++ == 0) --uncovered;
      chosen.push_back(opt);
      if (Extend(rowsLeft - length[static_cast<std::size_t>(opt)], budget)) return true;
      chosen.pop_back();
      for (int u : options[static_cast<std::size_t>(opt)])
        if (--count[static_cast<std::size_t>(u)] == 0) ++uncovered;
    }
    return false;
  }
};

}  // namespace

Design CyclicCovering(int v, int k, int t, int rows, std::uint64_t budget, int fixedPoints) {
  // A t-subset of fixed points alone has no orbit of moving points to be matched against.
  if (fixedPoints < 0 || fixedPoints >= t)
    throw std::invalid_argument("CyclicCovering: fixed points must be fewer than t");
  const Block all = AllPoints(v);
  const int m = v - fixedPoints;  // points 0..m-1 turn, the others stay
  const Block moving = AllPoints(m);
  const auto rotate = [m, moving](Block b, int g) {
    return g == 0 ? b : (((b << g) | ((b & moving) >> (m - g))) & moving) | (b & ~moving);
  };
  const auto canonical = [&](Block b) {
    Block best = b;
    for (int g = 1; g < m; ++g) best = std::min(best, rotate(b, g));
    return best;
  };
  std::vector<Block> subsetReps;
  ForEachSubsetOf(all & ~PointBit(0), t - 1, [&](Block rest) {
    const Block s = rest | PointBit(0);
    if (canonical(s) == s) subsetReps.push_back(s);
  });
  std::sort(subsetReps.begin(), subsetReps.end());
  OrbitCover c;
  c.optionsOf.resize(subsetReps.size());
  std::vector<Block> blockReps;
  ForEachSubsetOf(all & ~PointBit(0), k - 1, [&](Block rest) {
    const Block b = rest | PointBit(0);
    if (canonical(b) != b) return;
    int len = 1;
    while (rotate(b, len) != b) ++len;
    std::vector<int> met;
    ForEachSubsetOf(b, t, [&](Block s) {
      met.push_back(static_cast<int>(std::lower_bound(subsetReps.begin(), subsetReps.end(), canonical(s)) -
                                     subsetReps.begin()));
    });
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    for (int o : met) c.optionsOf[static_cast<std::size_t>(o)].push_back(static_cast<int>(c.options.size()));
    c.perRow = std::max(c.perRow, static_cast<double>(met.size()) / len);
    c.options.push_back(std::move(met));
    c.length.push_back(len);
    blockReps.push_back(b);
  });
  c.count.assign(subsetReps.size(), 0);
  c.uncovered = static_cast<int>(subsetReps.size());
  if (!c.Extend(rows, budget)) return {};
  Design d;
  for (int opt : c.chosen)
    for (int g = 0; g < c.length[static_cast<std::size_t>(opt)]; ++g) d.push_back(rotate(blockReps[static_cast<std::size_t>(opt)], g));
  Require(d, v, k, d.size(), t, 1, ~std::uint32_t{0}, "cyclic covering");
  return d;
}

}  // namespace kwcat

namespace kwcat {

Design OrbitAnnealedCovering(int v, int k, int t, int rows, int fixedPoints, std::uint64_t seed, std::uint64_t moves) {
  if (fixedPoints < 0 || fixedPoints >= t)
    throw std::invalid_argument("OrbitAnnealedCovering: fixed points must be fewer than t");
  const int m = v - fixedPoints;
  const Block moving = AllPoints(m);
  const auto rotate = [m, moving](Block b, int g) {
    return g == 0 ? b : (((b << g) | ((b & moving) >> (m - g))) & moving) | (b & ~moving);
  };
  const auto canonical = [&](Block b) {
    Block best = b;
    for (int g = 1; g < m; ++g) best = std::min(best, rotate(b, g));
    return best;
  };
  const Block all = AllPoints(v);
  std::vector<Block> subsetReps;
  ForEachSubsetOf(all & ~PointBit(0), t - 1, [&](Block rest) {
    const Block s = rest | PointBit(0);
    if (canonical(s) == s) subsetReps.push_back(s);
  });
  std::sort(subsetReps.begin(), subsetReps.end());
  // Only full orbits (m rows each), so the row count is a multiple of m.
  std::vector<Block> reps;
  std::vector<std::vector<int>> met;
  std::vector<std::vector<int>> optionsOf(subsetReps.size());
  ForEachSubsetOf(all & ~PointBit(0), k - 1, [&](Block rest) {
    const Block b = rest | PointBit(0);
    if (canonical(b) != b) return;
    for (int g = 1; g < m; ++g)
      if (rotate(b, g) == b) return;
    std::vector<int> os;
    ForEachSubsetOf(b, t, [&](Block s) {
      os.push_back(static_cast<int>(std::lower_bound(subsetReps.begin(), subsetReps.end(), canonical(s)) -
                                    subsetReps.begin()));
    });
    for (int o : os) optionsOf[static_cast<std::size_t>(o)].push_back(static_cast<int>(reps.size()));
    reps.push_back(b);
    met.push_back(std::move(os));
  });
  const int n = rows / m;
  if (n <= 0 || reps.empty()) return {};
  Rng rng(seed);
  const auto next = [&rng]() { return rng.Next(); };
  const auto below = [&rng](std::uint64_t b) { return rng.Below(b); };
  std::vector<int> count(subsetReps.size(), 0), chosen;
  int uncovered = static_cast<int>(subsetReps.size());
  const auto add = [&](int opt, int sign) {
    for (int o : met[static_cast<std::size_t>(opt)]) {
      int& c = count[static_cast<std::size_t>(o)];
      if (sign > 0 && c++ == 0) --uncovered;
      if (sign < 0 && --c == 0) ++uncovered;
    }
  };
  for (int i = 0; i < n; ++i) {
    chosen.push_back(static_cast<int>(below(reps.size())));
    add(chosen.back(), +1);
  }
  std::vector<int> open;
  for (std::uint64_t step = 0; step < moves && uncovered > 0; ++step) {
    open.clear();
    for (std::size_t o = 0; o < count.size(); ++o)
      if (count[o] == 0) open.push_back(static_cast<int>(o));
    const int u = open[below(open.size())];
    const auto& cands = optionsOf[static_cast<std::size_t>(u)];
    const int in = cands[below(cands.size())];
    add(in, +1);
    // Drop the chosen orbit whose loss is smallest (ties at random); a loss of more than the
    // gain is taken only now and then.
    int bestLoss = 1 << 30, bestAt = -1, ties = 0;
    for (int i = 0; i < n; ++i) {
      int loss = 0;
      for (int o : met[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])])
        loss += count[static_cast<std::size_t>(o)] == 1 ? 1 : 0;
      if (loss < bestLoss) {
        bestLoss = loss;
        ties = 0;
      }
      if (loss == bestLoss && below(static_cast<std::uint64_t>(++ties)) == 0) bestAt = i;
    }
    const int before = uncovered;
    add(chosen[static_cast<std::size_t>(bestAt)], -1);
    // Annealing: a worse state is kept with probability exp(-delta / T), T from 1 down to 0.05.
    const int delta = uncovered - before;
    const double temp = std::pow(0.05, static_cast<double>(step) / static_cast<double>(moves));
    if (delta > 0 && static_cast<double>(next() >> 11) * 0x1.0p-53 >= std::exp(-delta / temp)) {
      add(chosen[static_cast<std::size_t>(bestAt)], +1);
      add(in, -1);
      continue;
    }
    chosen[static_cast<std::size_t>(bestAt)] = in;
  }
  if (uncovered > 0) return {};
  Design d;
  for (int opt : chosen)
    for (int g = 0; g < m; ++g) d.push_back(rotate(reps[static_cast<std::size_t>(opt)], g));
  std::sort(d.begin(), d.end());
  d.erase(std::unique(d.begin(), d.end()), d.end());
  Require(d, v, k, d.size(), t, 1, ~std::uint32_t{0}, "orbit covering");
  return d;
}

Design AddPoint(const Design& big, const Design& small, int v, int m) {
  Design out = big;
  const Block added = AllPoints(v + m) & ~AllPoints(v);
  for (Block b : small) out.push_back(b | added);
  return out;
}

}  // namespace kwcat
