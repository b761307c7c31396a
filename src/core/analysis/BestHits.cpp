#include "analysis/BestHits.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "common/Binomial.h"
#include "common/Combinations.h"

namespace kw {

namespace {

// best(S) for every k-subset S of 0..P-1 in colex order, from best of the (k-1)-subsets: k when
// S lies in a row, else the best of the subsets one smaller. The subsets that differ only in their
// smallest element c0 form a run of consecutive ranks r0 + c0, computed together in vector lanes.
constexpr int kLanes = 48;
// Sixteen bytes in one vector register (GCC and Clang vector extensions).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
constexpr int kBlocks = kLanes / 16;

inline Bytes16 Load16(const std::uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store16(std::uint8_t* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }
inline Bytes16 Max16(Bytes16 a, Bytes16 b) { return a > b ? a : b; }
// The 16-byte blocks a run of n lanes touches: most runs are short (c0 < c1 is small for most
// subsets), so only these are computed.
inline int BlocksOf(int n) { return (n + 15) >> 4; }

// Where a layer's results go: keep (the layer's table, with kLanes spare bytes, or null) and,
// with h, the count of the column of K. With bankers only subsets holding every one count: all of
// the run when the fixed part has them, the one c0 that completes them, or none.
struct LayerOut {
  std::uint8_t* keep = nullptr;
  HitColumn* h = nullptr;
  std::uint64_t bankers = 0;
};

template <int K, typename Step>
bool Layer(int P, const std::uint8_t* prev, const BitTable& covered, const LayerOut& out, Step&& step) {
  if (P < K) return true;
  alignas(64) std::uint8_t best[64]{};
  if constexpr (K == 1) {
    const std::uint64_t in = covered.Window(0, P);
    for (int i = 0; i < P; ++i) best[i] = std::uint8_t((in >> i) & 1);
    if (out.keep) std::copy(best, best + P, out.keep);
    if (out.h) {
      for (int i = 0; i < P; ++i) {
        if ((out.bankers & ~(std::uint64_t{1} << i)) == 0) ++out.h->cases, ++out.h->hits[best[i]];
        else ++out.h->excluded;
      }
    }
    return step(std::uint64_t(P));
  } else {
    const auto& bin = kBinomial.c;
    // Whole runs are tallied per lane in bytes, in locals the compiler may keep in registers,
    // and flushed before a byte could overflow.
    // Most runs fit one block (c0 < c1 is small for most subsets): its tallies stand apart, so
    // that they can live in registers.
    Bytes16 first[K + 1]{}, more[K + 1][kBlocks - 1]{};
    int tallied = 0;
    const auto flush = [&] {
      for (int x = 1; x < K; ++x) {
        for (int i = 0; i < 16; ++i) out.h->hits[std::size_t(x)] += first[x][i];
        first[x] = Bytes16{};
        for (int q = 0; q < kBlocks - 1; ++q) {
          for (int i = 0; i < 16; ++i) out.h->hits[std::size_t(x)] += more[x][q][i];
          more[x][q] = Bytes16{};
        }
      }
      tallied = 0;
    };
    const Bytes16 iota = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    int c[K];
    for (int i = 1; i < K; ++i) c[i] = i;
    while (true) {
      // Everything but c0 is fixed for the run.
      // Dropping c_j leaves the elements below it in place and moves those above down by one:
      // rank = prefix of "in place" terms + suffix of "moved down" terms.
      std::uint64_t in[K + 1]{}, down[K + 1]{}, mask = 0;
      for (int i = 1; i < K; ++i) {
        in[i + 1] = in[i] + bin[c[i]][i + 1];
        mask |= std::uint64_t{1} << c[i];
      }
      for (int i = K - 1; i >= 1; --i) down[i] = down[i + 1] + bin[c[i]][i];
      const std::uint64_t r0 = in[K], k0 = down[1];
      std::uint64_t kj[K]{};
      for (int j = 1; j < K; ++j) kj[j] = in[j] + down[j + 1];
      const int n = c[1];
      // The run's work with its count of blocks known at compile time, so that the blocks and
      // their tallies stay in registers.
      const auto run = [&]<int B>(std::integral_constant<int, B>) {
        Bytes16 v[B];
        for (int q = 0; q < B; ++q) {
          v[q] = Bytes16{} + prev[k0];
          for (int j = 1; j < K; ++j) v[q] = Max16(v[q], Load16(prev + kj[j] + 16 * q));
          // Lanes from n on are no subsets: 0.
          v[q] &= (Bytes16)(iota + std::uint8_t(16 * q) < std::uint8_t(n));
        }
        const std::uint64_t w = covered.Window(r0, n);
        if (w) {
          for (int q = 0; q < B; ++q) Store16(best + 16 * q, v[q]);
          for (std::uint64_t rest = w; rest; rest &= rest - 1) best[std::countr_zero(rest)] = K;
          for (int q = 0; q < B; ++q) v[q] = Load16(best + 16 * q);
        }
        // Whole blocks: the zeros past the run land on the next run's ranks, which it then writes.
        if (out.keep)
          for (int q = 0; q < B; ++q) Store16(out.keep + r0 + 16 * q, v[q]);
        if (!out.h) return;
        HitColumn& h = *out.h;
        int from = 0, to = n;
        if (out.bankers != 0) {
          const std::uint64_t missing = out.bankers & ~mask;
          if (missing != 0) {
            const int only = std::countr_zero(missing);
            if (std::popcount(missing) == 1 && only < n) from = only, to = only + 1;
            else to = 0;
          }
          h.excluded += std::uint64_t(n - (to - from));
        }
        h.cases += std::uint64_t(to - from);
        if (from != 0 || to != n) {
          for (int q = 0; q < B; ++q) Store16(best + 16 * q, v[q]);
          for (int i = from; i < to; ++i) ++h.hits[best[i]];
          return;
        }
        // Only a subset in a row reaches K (its smaller subsets stop at K - 1): those are the
        // window's bits. Lanes past n hold 0 and count for no value; a true comparison is all
        // ones (-1), so subtracting it counts one.
        if (w) h.hits[K] += std::uint64_t(std::popcount(w));
        for (int x = 1; x < K; ++x) first[x] -= (Bytes16)(v[0] == std::uint8_t(x));
        for (int q = 1; q < B; ++q)
          for (int x = 1; x < K; ++x) more[x][q - 1] -= (Bytes16)(v[q] == std::uint8_t(x));
        if (++tallied == 255) flush();
      };
      const int blocks = BlocksOf(n);
      if (blocks == 1) run(std::integral_constant<int, 1>{});
      else if (blocks == 2) run(std::integral_constant<int, 2>{});
      else run(std::integral_constant<int, 3>{});
      if (!step(std::uint64_t(n))) {
        if (out.h) flush();
        return false;
      }
      // Colex successor of c[1..K-1] within 1..P-1.
      int i = 1;
      while (i < K - 1 && c[i] + 1 == c[i + 1]) ++i;
      if (i == K - 1 && c[i] + 1 >= P) {
        if (out.h) flush();
        return true;
      }
      ++c[i];
      for (int j = 1; j < i; ++j) c[j] = j;
    }
  }
}

}  // namespace

CoveredSubsets CoveredBy(const std::vector<std::uint64_t>& rows, int P) {
  CoveredSubsets covered;
  for (int t = 1; t <= 6; ++t) covered[std::size_t(t)] = BitTable(Binomial(P, t));
  for (std::uint64_t r : rows)
    for (int t = 1; t <= 6; ++t)
      ForEachSubsetOf(r & FirstElements(P), t, [&](std::uint64_t rank, std::uint64_t) { covered[std::size_t(t)].Set(rank); });
  return covered;
}

bool CountBestHits(int P, const CoveredSubsets& covered, std::uint64_t bankers, const std::array<bool, 7>& columns,
                   std::array<HitColumn, 7>& out, const LayerProgress& progress) {
  if (P < 1 || P > 49) return true;
  std::uint64_t layerWork = 0;
  for (int k = 1; k <= 6; ++k) layerWork += Binomial(P, k);
  std::uint64_t layerDone = 0, pending = 0;
  const auto step = [&](std::uint64_t n) {
    layerDone += n;
    if ((pending += n) < 65536 || !progress) return true;
    pending = 0;
    return progress(layerDone, layerWork);
  };
  // The last layer that is counted; the layers after it are not needed.
  int last = 0;
  for (int t = 1; t <= 6; ++t)
    if (columns[std::size_t(t)]) last = t;
  std::vector<std::uint8_t> prev, cur;
  bool ok = true;
  for (int k = 1; k <= last && ok; ++k) {
    cur.assign(k < last ? Binomial(P, k) + kLanes : 0, 0);
    LayerOut to;
    to.keep = k < last ? cur.data() : nullptr;
    if (columns[std::size_t(k)]) to.h = &out[std::size_t(k)], to.bankers = bankers;
    const BitTable& cov = covered[std::size_t(k)];
    switch (k) {
      case 1: ok = Layer<1>(P, nullptr, cov, to, step); break;
      case 2: ok = Layer<2>(P, prev.data(), cov, to, step); break;
      case 3: ok = Layer<3>(P, prev.data(), cov, to, step); break;
      case 4: ok = Layer<4>(P, prev.data(), cov, to, step); break;
      case 5: ok = Layer<5>(P, prev.data(), cov, to, step); break;
      default: ok = Layer<6>(P, prev.data(), cov, to, step); break;
    }
    if (ok && to.h) {
      // Whole runs tally 1..k only; the rest of the cases had no hit at all.
      HitColumn& h = *to.h;
      std::uint64_t some = 0;
      for (int x = 1; x <= k; ++x) some += h.hits[std::size_t(x)];
      h.hits[0] = h.cases - some;
    }
    prev.swap(cur);
  }
  return ok;
}

}  // namespace kw
