#include "analysis/RowAnalysis.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "common/Binomial.h"
#include "common/Combinations.h"

namespace kw {

namespace {

using U128 = unsigned __int128;

class BitTable {
 public:
  // One spare word, so that a window may reach past the last bit.
  explicit BitTable(std::uint64_t bits = 0) : words_((bits + 63) / 64 + 1, 0) {}
  bool Test(std::uint64_t i) const { return (words_[i >> 6] >> (i & 63)) & 1; }
  // Sets the bit; true when it was clear.
  bool Set(std::uint64_t i) {
    std::uint64_t& w = words_[i >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    const bool fresh = (w & bit) == 0;
    w |= bit;
    return fresh;
  }
  // Bits from .. from + n - 1 (n < 64) as the low bits of a word.
  std::uint64_t Window(std::uint64_t from, int n) const {
    const std::uint64_t i = from >> 6, shift = from & 63;
    std::uint64_t w = words_[i] >> shift;
    if (shift) w |= words_[i + 1] << (64 - shift);
    return w & ((std::uint64_t{1} << n) - 1);
  }

 private:
  std::vector<std::uint64_t> words_;
};

// Pool positions: number x stands at index[x] of the pool.
struct PoolMap {
  std::array<int, 50> index{};
  int P = 0;
  explicit PoolMap(const AnalysisInput& input) : P(input.P()) {
    index.fill(-1);
    for (int i = 0; i < P; ++i) index[std::size_t(input.pool[std::size_t(i)])] = i;
  }
  std::uint64_t Map(NumberSet s) const {
    std::uint64_t m = 0;
    for (int x = 1; x <= 49; ++x)
      if (Contains(s, x) && index[std::size_t(x)] >= 0) m |= std::uint64_t{1} << index[std::size_t(x)];
    return m;
  }
};

// Reports every few thousand steps; remembers an abort.
class Stepper {
 public:
  Stepper(const AnalysisProgress& progress, std::uint64_t total) : progress_(progress), total_(total) {}
  // False once aborted.
  bool Step(std::uint64_t steps = 1) {
    done_ += steps;
    if (aborted_) return false;
    if (progress_ && done_ - reported_ >= kEvery) {
      reported_ = done_;
      if (!progress_(std::min(done_, total_), total_)) aborted_ = true;
    }
    return !aborted_;
  }
  // Asks at once (column starts).
  bool Check() {
    if (!aborted_ && progress_ && !progress_(std::min(done_, total_), total_)) aborted_ = true;
    return !aborted_;
  }
  void JumpTo(std::uint64_t done) { done_ = std::max(done_, done); }
  std::uint64_t Done() const { return done_; }
  bool Aborted() const { return aborted_; }

 private:
  static constexpr std::uint64_t kEvery = 4096;
  const AnalysisProgress& progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0, reported_ = 0;
  bool aborted_ = false;
};

// best(S) for every k-subset S of 0..P-1 in colex order, from best of the (k-1)-subsets: k when
// S lies in a row, else the best of the subsets one smaller. The subsets that differ only in their
// smallest element c0 form a run of consecutive ranks r0 + c0; block(r0, mask, best, n) gets each
// run (mask without c0), step(n) may abort after it (returns false).
constexpr int kLanes = 48;
// Sixteen bytes in one vector register (GCC and Clang vector extensions).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
constexpr int kBlocks = kLanes / 16;

inline Bytes16 Load16(const std::uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline Bytes16 Max16(Bytes16 a, Bytes16 b) { return a > b ? a : b; }

template <int K, typename Block, typename Step>
bool Layer(int P, const std::uint8_t* prev, const BitTable& covered, Block&& block, Step&& step) {
  if (P < K) return true;
  const auto& bin = kBinomial.c;
  // Runs are at most 48 long (P <= 49); whole-width loops let the compiler use vector registers.
  // The best arrays carry kLanes spare bytes at their end for this.
  alignas(64) std::uint8_t best[64];
  if constexpr (K == 1) {
    std::fill(best, best + P, std::uint8_t(1));
    block(std::uint64_t(0), std::uint64_t(0), best, P);
    return step(std::uint64_t(P));
  } else {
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
      Bytes16 v[kBlocks];
      for (int q = 0; q < kBlocks; ++q) v[q] = Bytes16{} + prev[k0];
      for (int j = 1; j < K; ++j)
        for (int q = 0; q < kBlocks; ++q) v[q] = Max16(v[q], Load16(prev + kj[j] + 16 * q));
      // Lanes from n on are no subsets: 0.
      const Bytes16 iota = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
      for (int q = 0; q < kBlocks; ++q) {
        v[q] &= (Bytes16)(iota + std::uint8_t(16 * q) < std::uint8_t(n));
        std::memcpy(best + 16 * q, &v[q], 16);
      }
      for (std::uint64_t w = covered.Window(r0, n); w; w &= w - 1) best[std::countr_zero(w)] = K;
      block(r0, mask, best, n);
      if (!step(std::uint64_t(n))) return false;
      // Colex successor of c[1..K-1] within 1..P-1.
      int i = 1;
      while (i < K - 1 && c[i] + 1 == c[i + 1]) ++i;
      if (i == K - 1 && c[i] + 1 >= P) return true;
      ++c[i];
      for (int j = 1; j < i; ++j) c[j] = j;
    }
  }
}

}  // namespace

bool HitColumnRuns(int t, const AnalysisInput& input, const AnalysisOptions& options) {
  if (!options.complete || t < 3 || t > 6 || input.P() > 43 + t) return false;
  return !(t == 3 && options.bankersHit && input.BankerCount() > 2);
}

AnalysisResult AnalyseRows(const AnalysisInput& input, const AnalysisOptions& options,
                           const AnalysisProgress& progress) {
  AnalysisResult result;
  const int P = input.P(), R = input.R();
  if (P == 0 && R == 0) {
    result.message = kNothingToAnalyseMessage;
    return result;
  }
  std::uint64_t hitTotal = 0;
  for (int t = 3; t <= 6; ++t)
    if (HitColumnRuns(t, input, options)) hitTotal += Binomial(P, t);
  result.progressTotal = 41ULL * std::uint64_t(R) + hitTotal;
  Stepper stepper(progress, result.progressTotal);

  const PoolMap map(input);
  const std::uint64_t bankers = map.Map(input.bankers);
  std::vector<std::uint64_t> rows;
  rows.reserve(input.rows.size());
  for (NumberSet r : input.rows) rows.push_back(map.Map(r));

  // Column "6 Zahlen": rows equal as sets to an earlier row are repetitions.
  const bool bz = options.bankersHit;
  const int b = input.BankerCount();
  std::array<CoverageColumn, 7>& plain = result.plainCoverage;
  std::array<CoverageColumn, 7> withBankers{};
  for (int t = 3; t <= 6; ++t) {
    plain[std::size_t(t)].total = Binomial(P, t);
    withBankers[std::size_t(t)].total = t < b ? 0 : Binomial(P - b, t - b);
    withBankers[std::size_t(t)].notApplicable = t < b;
  }
  std::vector<BitTable> covered(7);
  for (int t = 2; t <= 6; ++t) covered[std::size_t(t)] = BitTable(Binomial(P, t));
  {
    std::unordered_set<std::uint64_t> seen;
    for (std::uint64_t r : rows) {
      const bool fresh = seen.insert(r).second;
      ++(fresh ? plain[6].played : plain[6].repeats);
      if ((r & bankers) == bankers) ++(fresh ? withBankers[6].played : withBankers[6].repeats);
      if (!fresh) continue;
      if (std::popcount(r) == 6) covered[6].Set(ColexRank(r));
    }
  }
  // Columns 5, 4, 3: the rows' t-subsets, new ones and repeated ones, all and those with the bankers.
  for (int t = 5; t >= 3; --t) {
    // Column 5 stops at the subset where the abort is noticed; columns 4 and 3 look only before
    // they start, and an aborted one counts nothing.
    if (t < 5 && !stepper.Check()) continue;
    CoverageColumn& all = plain[std::size_t(t)];
    CoverageColumn& held = withBankers[std::size_t(t)];
    BitTable& cov = covered[std::size_t(t)];
    for (std::uint64_t r : rows) {
      if (t == 5 && stepper.Aborted()) break;
      const int n = std::popcount(r);
      if (n == 0) continue;
      ForEachSubsetOf(r, t, [&](std::uint64_t rank, std::uint64_t mask) {
        const bool fresh = cov.Set(rank);
        ++(fresh ? all.played : all.repeats);
        if ((mask & bankers) == bankers) ++(fresh ? held.played : held.repeats);
      });
      stepper.Step(std::uint64_t(Binomial(n, t)));
    }
  }
  result.coverage = bz ? withBankers : plain;
  // A column aborted half way must not pass as a complete hit basis.
  const bool coverageAborted = stepper.Aborted();
  stepper.JumpTo(41ULL * std::uint64_t(R));

  // Rating: s = (w3 + w4 + w5) * factor, shown as s / 18 * 10. With D = 60·R the terms are
  // w5 = 100·g5 / D, w4 = 20·g4 / D (5 when column 5 is complete), w3 = 9·g3 / D (3 when column 4 is).
  {
    const auto& c = plain;
    U128 num = 0, den = 1;
    if (R == 0) {
      result.rating = "0,0";
    } else {
      const U128 D = 60 * U128(R);
      U128 sum = 100 * U128(c[5].played);
      sum += c[5].Complete() ? 5 * D : 20 * U128(c[4].played);
      sum += c[4].Complete() ? 3 * D : 9 * U128(c[3].played);
      // s/18*10 = sum / D * factor * 10 / 18; factor = K6 / R once the rows reach K6.
      num = sum * 10;
      den = D * 18;
      if (U128(R) >= U128(c[6].total) && c[6].total > 0) {
        num *= c[6].total;
        den *= U128(R);
      }
      const U128 tenths = (num * 10 * 2 + den) / (den * 2);
      result.rating = std::to_string(std::uint64_t(tenths / 10)) + "," + std::to_string(std::uint64_t(tenths % 10));
    }
  }

  // Hit analysis: best(S) layer by layer.
  if (options.complete && !coverageAborted) {
    // Rows with other than six numbers do not occur in ticket files or memo transfers, but their
    // subsets still count as covered.
    for (std::uint64_t r : rows) {
      ForEachSubsetOf(r, 2, [&](std::uint64_t rank, std::uint64_t) { covered[2].Set(rank); });
      if (std::popcount(r) != 6)
        for (int t = 3; t <= 6; ++t)
          ForEachSubsetOf(r, t, [&](std::uint64_t rank, std::uint64_t) { covered[std::size_t(t)].Set(rank); });
    }
    std::array<HitColumn, 7> hit{};
    std::array<bool, 7> runs{};
    for (int t = 3; t <= 6; ++t) {
      runs[std::size_t(t)] = HitColumnRuns(t, input, options);
      hit[std::size_t(t)].state = HitState::Computed;
    }
    std::uint64_t layerWork = 0;
    for (int k = 1; k <= 6; ++k) layerWork += Binomial(P, k);
    const std::uint64_t base = stepper.Done();
    std::uint64_t layerDone = 0;
    std::uint64_t pending = 0;
    const auto step = [&](std::uint64_t n) {
      layerDone += n;
      if ((pending += n) < 65536) return !stepper.Aborted();
      pending = 0;
      const std::uint64_t target = base + std::uint64_t(U128(layerDone) * hitTotal / std::max<std::uint64_t>(layerWork, 1));
      return stepper.Step(target > stepper.Done() ? target - stepper.Done() : 0);
    };
    std::vector<std::uint8_t> prev, cur;
    const auto keep = [&](std::uint64_t r0, std::uint64_t, const std::uint8_t* best, int n) {
      std::copy(best, best + n, cur.data() + r0);
    };
    // Counts runs into the column of t; with cbBZ only subsets holding every banker count: all of
    // the run when the fixed part has them, the one c0 that completes them, or none. Whole runs
    // are tallied per lane in bytes and flushed before a byte could overflow.
    struct Counter {
      HitColumn& h;
      int t;
      bool bz;
      std::uint64_t bankers;
      std::vector<std::uint8_t>& cur;
      Bytes16 lanes[7][kBlocks]{};
      int tallied = 0;

      void operator()(std::uint64_t r0, std::uint64_t mask, const std::uint8_t* best, int n) {
        if (t < 6) std::copy(best, best + n, cur.data() + r0);
        int from = 0, to = n;
        if (bz) {
          const std::uint64_t missing = bankers & ~mask;
          if (missing != 0) {
            const int only = std::countr_zero(missing);
            if (std::popcount(missing) == 1 && only < n) from = only, to = only + 1;
            else to = 0;
          }
          h.excluded += std::uint64_t(n - (to - from));
        }
        h.cases += std::uint64_t(to - from);
        if (from != 0 || to != n) {
          for (int i = from; i < to; ++i) ++h.hits[best[i]];
          return;
        }
        // Lanes from n on hold 0 and count for no v.
        for (int q = 0; q < kBlocks; ++q) {
          const Bytes16 b = Load16(best + 16 * q);
          // A true comparison is all ones (-1): subtracting it counts one.
          for (int v = 1; v <= t; ++v) lanes[v][q] -= (Bytes16)(b == std::uint8_t(v));
        }
        if (++tallied == 255) Flush();
      }
      void Flush() {
        for (int v = 1; v <= t; ++v)
          for (int q = 0; q < kBlocks; ++q) {
            for (int i = 0; i < 16; ++i) h.hits[std::size_t(v)] += lanes[v][q][i];
            lanes[v][q] = Bytes16{};
          }
        tallied = 0;
      }
    };
    const auto counter = [&](int t) {
      return std::make_unique<Counter>(Counter{hit[std::size_t(t)], t, bz, bankers, cur});
    };
    bool ok = true;
    for (int k = 1; k <= 6 && ok; ++k) {
      cur.assign(k < 6 ? Binomial(P, k) + kLanes : 0, 0);
      const BitTable& cov = covered[std::size_t(std::max(k, 2))];
      // Through a reference: the counter's tallies must outlive the layer for the last flush.
      const auto counted = [&](auto layer, int t) {
        const auto c = counter(t);
        const bool done = layer([&c](std::uint64_t r0, std::uint64_t m, const std::uint8_t* b, int n) { (*c)(r0, m, b, n); });
        c->Flush();
        return done;
      };
      switch (k) {
        case 1: ok = Layer<1>(P, nullptr, cov, keep, step); break;
        case 2: ok = Layer<2>(P, prev.data(), cov, keep, step); break;
        case 3:
          ok = runs[3] ? counted([&](auto sink) { return Layer<3>(P, prev.data(), cov, sink, step); }, 3)
                       : Layer<3>(P, prev.data(), cov, keep, step);
          break;
        case 4:
          ok = runs[4] ? counted([&](auto sink) { return Layer<4>(P, prev.data(), cov, sink, step); }, 4)
                       : Layer<4>(P, prev.data(), cov, keep, step);
          break;
        case 5:
          ok = runs[5] ? counted([&](auto sink) { return Layer<5>(P, prev.data(), cov, sink, step); }, 5)
                       : Layer<5>(P, prev.data(), cov, keep, step);
          break;
        case 6: ok = counted([&](auto sink) { return Layer<6>(P, prev.data(), cov, sink, step); }, 6); break;
      }
      prev.swap(cur);
    }
    if (ok) {
      for (int t = 3; t <= 6; ++t) {
        if (!runs[std::size_t(t)]) continue;
        HitColumn& h = hit[std::size_t(t)];
        if (h.cases == 0) h.state = HitState::NotApplicable;
        result.hit[std::size_t(t)] = h;
        result.guarantee[std::size_t(t)] = h.cases > 0 && h.hits[std::size_t(t)] == h.cases;
      }
      if (!runs[3]) result.guarantee[3] = options.bankersHit && input.BankerCount() == 3;
    }
  }
  result.aborted = stepper.Aborted();
  return result;
}

std::string DecimalRatio(std::uint64_t num, std::uint64_t den, int decimals) {
  if (den == 0) den = 1;
  U128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const U128 q = (U128(num) * scale * 2 + den) / (U128(den) * 2);
  std::string text = ToDecimal(q / scale);
  if (decimals > 0) {
    std::string frac = ToDecimal(q % scale);
    text += "," + std::string(std::size_t(decimals) - frac.size(), '0') + frac;
  }
  return text;
}

namespace {

std::string CoverageText(const CoverageColumn& c) { return DecimalRatio(c.played * 100, c.total, 2) + " %"; }

std::string HitText(const HitColumn& h, int r) {
  const std::uint64_t n = h.hits[std::size_t(r)];
  const int decimals = (n == 0 || n == h.cases) ? 1 : 4;
  return DecimalRatio(n * 100, h.cases, decimals) + " %";
}

const char* const kRowTitles[] = {"1 Richtiger in %", "2 Richtige in %", "3 Richtige in %", "4 Richtige in %",
                                  "5 Richtige in %",  "6 Richtige in %", "Kombis gesamt",   "    davon gespielt",
                                  "Kombi-Deckung in %", "Kombi-Dopplungen"};

}  // namespace

TextGrid PlaceholderTable() {
  TextGrid g(5, 11);
  const char* heading[] = {"Im Pool getroffen:", "3 Zahlen", "4 Zahlen", "5 Zahlen", "6 Zahlen"};
  for (int c = 0; c < 5; ++c) g.At(0, c) = heading[c];
  for (int r = 1; r <= 10; ++r) {
    g.At(r, 0) = kRowTitles[r - 1];
    for (int c = 1; c <= 4; ++c) g.At(r, c) = kPlaceholderCell;
  }
  return g;
}

TextGrid ResultTable(const AnalysisResult& result) {
  TextGrid g = PlaceholderTable();
  if (!result.message.empty()) return g;
  for (int t = 3; t <= 6; ++t) {
    const int c = t - 2;
    const CoverageColumn& cov = result.coverage[std::size_t(t)];
    if (cov.notApplicable) {
      for (int r = 7; r <= 10; ++r) g.At(r, c) = kNotApplicableCell;
    } else {
      g.At(7, c) = std::to_string(cov.total);
      g.At(8, c) = std::to_string(cov.played);
      g.At(9, c) = CoverageText(cov);
      g.At(10, c) = std::to_string(cov.repeats);
    }
    const HitColumn& h = result.hit[std::size_t(t)];
    for (int r = 1; r <= t; ++r) {
      if (h.state == HitState::Computed) g.At(r, c) = HitText(h, r);
      else if (h.state == HitState::NotApplicable) g.At(r, c) = kNotApplicableCell;
    }
  }
  return g;
}

std::vector<std::string> SummaryLines(const AnalysisInput& input, const AnalysisResult& result,
                                      const AnalysisOptions& options) {
  std::vector<std::string> lines;
  const std::string P = std::to_string(input.P());
  const int b = input.BankerCount();
  // The sentences name what the table shows: with cbBZ only the combinations holding the bankers.
  const std::string held = options.bankersHit && b > 0 ? " mit allen Bankzahlen" : "";
  const auto K = [&](int t) { return std::to_string(result.coverage[std::size_t(t)].total); };
  const auto plainK = [&](int t) { return std::to_string(result.plainCoverage[std::size_t(t)].total); };
  const auto cover = [&](int t) { return CoverageText(result.coverage[std::size_t(t)]); };
  lines.push_back("Tippquelle für die Analyse: " + input.sourceName);
  lines.push_back(" ");
  lines.push_back(RowCountSentence(input));
  if (std::uint64_t(input.R()) == input.fullSystemRows && input.fullSystemBoxes > 0) {
    if (input.fullSystemBoxes == 1)
      lines.push_back(" Alle 6er-Reihen resultieren aus einem Vollsystem mit " + P + " Zahlen, so dass nicht nur alle " +
                      plainK(6) + " möglichen 6er-Kombinationen getippt werden, sondern auch alle möglichen " +
                      plainK(3) + " Kombinationen aus 3 Zahlen, alle " + plainK(4) + " Kombinationen aus 4 und sämtliche " +
                      plainK(5) + " Kombinationen aus 5 Zahlen zu 100 % abgedeckt werden.");
    else
      lines.push_back(" Alle 6er-Reihen resultieren aus " + std::to_string(input.fullSystemBoxes) +
                      " Vollsystemen mit insgesamt " + P + " unterschiedlichen Zahlen, so dass die " + K(6) +
                      " möglichen 6er-Kombinationen" + held + " zu \"nur\" " + cover(6) + " abgesichert werden.");
  } else {
    lines.push_back(" Wenn alle 6er-Reihen aus " + P + " Zahlen hätten gespielt werden sollen, so hätten " + K(6) +
                    " Reihen getippt werden müssen.");
    lines.push_back("Aus diesem Grund werden die möglichen 6er-Kombinationen Ihres Zahlenpools von " + P +
                    " Zahlen" + held + " nur zu " + cover(6) + " abgesichert.");
  }
  lines.push_back("Die weiteren Kombinationen Ihres Zahlenpools werden wie folgt abgedeckt:");
  for (int t = 3; t <= 5; ++t) {
    const std::string end = t < 5 ? "," : ".";
    const std::string tt = std::to_string(t);
    if (result.coverage[std::size_t(t)].notApplicable)
      lines.push_back("- Kombinationen aus " + tt + " Zahlen mit allen " + std::to_string(b) +
                      " Bankzahlen gibt es nicht (n. a.)" + end);
    else
      lines.push_back("- die möglichen " + K(t) + " Kombinationen aus " + tt + " Zahlen" + held + " zu " + cover(t) + end);
  }
  if (options.complete) {
    lines.push_back(" ");
    const auto& G = result.guarantee;
    if (G[6]) {
      lines.push_back(
          "Als Vollsystem gibt der Tipp Ihnen somit alle Treffer-Garantien. Also - wenn Sie drei Gewinnzahlen "
          "getroffen haben, sind Ihnen mehrere Dreier sicher, wenn Sie vier getroffen haben, mehrere Vierer usw.");
    } else {
      const int g = int(G[3]) + int(G[4]) + int(G[5]);
      if (g > 0) {
        if (options.bankersHit && b >= 1 && b <= 3) {
          const char* assumed[] = {"eine getroffene Bankzahl", "zwei getroffene Bankzahlen",
                                   "drei getroffene Bankzahlen"};
          lines.push_back(std::string("Folgende Aussage zur Treffer-Garantie unterstellt ") + assumed[b - 1] + ".");
        }
        if (g == 1)
          lines.push_back("Der Tipp gibt eine Treffer-Garantie für 3 Richtige bei drei getroffenen Gewinnzahlen.");
        else if (g == 2)
          lines.push_back(
              "Der Tipp gibt zwei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen und für 4 "
              "Richtige bei vier getroffenen Gewinnzahlen.");
        else
          lines.push_back(
              "Der Tipp gibt drei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen, für 4 "
              "Richtige bei vier getroffenen und für 5 Richtige bei fünf getroffenen Gewinnzahlen.");
      } else {
        lines.push_back(
            "Der Tipp gibt keine \"reine Treffer-Garantie\", im Sinne von X Treffer in den Gewinnzahlen ergibt "
            "gleich X Richtige.");
      }
    }
    lines.push_back("Weitere Details entnehmen Sie bitte der Tabelle \"Analyse-Ergebnis in Tabellenform\".");
  }
  lines.push_back(" ");
  if (b == 1)
    lines.push_back("In den Spielreihen ist eine Bankzahl gesetzt, die in der Häufigkeitstabelle grün gefärbt ist.");
  else if (b >= 2)
    lines.push_back("In den Spielreihen wurden " + std::to_string(b) +
                    " Bankzahlen gesetzt, die in der Häufigkeitstabelle grün gefärbt wurden.");
  return lines;
}

// --- holes -------------------------------------------------------------------------------

void ForEachHole(const AnalysisInput& input, int t, bool bankersHit, const std::function<bool(NumberSet)>& visit) {
  const int P = input.P();
  if (t < 2 || t > 6 || P < t) return;
  const PoolMap map(input);
  const std::uint64_t bankers = bankersHit ? map.Map(input.bankers) : 0;
  BitTable covered(Binomial(P, t));
  for (NumberSet r : input.rows) {
    ForEachSubsetOf(map.Map(r), t, [&](std::uint64_t rank, std::uint64_t) { covered.Set(rank); });
  }
  // Lexicographic order: the smallest element outermost; the colex rank adds up term by term.
  int c[7];
  std::uint64_t partial[7] = {0};
  std::uint64_t masks[7] = {0};
  int depth = 0;
  c[0] = -1;
  while (depth >= 0) {
    ++c[depth];
    if (c[depth] > P - t + depth) {
      --depth;
      continue;
    }
    const std::uint64_t before = depth == 0 ? 0 : partial[depth - 1];
    const std::uint64_t maskBefore = depth == 0 ? 0 : masks[depth - 1];
    partial[depth] = before + kBinomial.c[c[depth]][depth + 1];
    masks[depth] = maskBefore | (std::uint64_t{1} << c[depth]);
    if (depth + 1 < t) {
      ++depth;
      c[depth] = c[depth - 1];
      continue;
    }
    if (covered.Test(partial[depth]) || (masks[depth] & bankers) != bankers) continue;
    NumberSet hole = 0;
    for (int i = 0; i < t; ++i) hole = With(hole, input.pool[std::size_t(c[i])]);
    if (!visit(hole)) return;
  }
}

HoleList FindHoles(const AnalysisInput& input, int t, bool bankersHit, std::size_t limit) {
  HoleList list;
  ForEachHole(input, t, bankersHit, [&](NumberSet hole) {
    ++list.total;
    if (list.first.size() < limit) list.first.push_back(hole);
    return true;
  });
  return list;
}

std::string HoleHeadline(const HoleList& holes, int t) {
  const std::string n = std::to_string(holes.total), tt = std::to_string(t);
  if (holes.total == 0) return "Jede Kombination aus " + tt + " Zahlen Ihres Pools steht in einer Ihrer Reihen.";
  std::string text = holes.total == 1 ? "Eine Kombination aus " + tt + " Zahlen Ihres Pools steht in keiner Ihrer Reihen"
                                      : n + " Kombinationen aus " + tt + " Zahlen Ihres Pools stehen in keiner Ihrer Reihen";
  if (holes.first.size() < holes.total)
    text += "; hier die ersten " + std::to_string(holes.first.size());
  return text + ".";
}

}  // namespace kw
