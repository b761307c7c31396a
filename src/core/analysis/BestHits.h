#pragma once
// The best row for every t-subset of a pool, layer by layer: a t-subset that lies in a row has
// t hits, any other one the best of its (t-1)-subsets. The time grows with the pool, not with
// the number of rows. The row-set analysis and the hit picture of the catalogue systems use it.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kw {

// One bit per colex rank. One spare word, so that a window may reach past the last bit.
class BitTable {
 public:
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

enum class HitState { Open, Computed, NotApplicable };
struct HitColumn {
  HitState state = HitState::Open;
  std::uint64_t cases = 0;     // t-subsets of the pool that count
  std::uint64_t excluded = 0;  // left out because they miss a banker
  std::array<std::uint64_t, 7> hits{};  // cases whose best row has r Richtige
};

// Index t = 1..6: a bit at the colex rank of every t-subset of the pool positions 0..P-1
// (P <= 49) that lies in a row.
using CoveredSubsets = std::array<BitTable, 7>;
// The same from rows given as masks over the pool positions; rows of any size.
CoveredSubsets CoveredBy(const std::vector<std::uint64_t>& rows, int P);

// Adds into out[t], for every t (1..6) with columns[t], the t-subsets of the pool counted by the
// hits of their best row; with bankers != 0 only the subsets holding all of them count, the rest
// are excluded. progress(done, total) is told every 65536 subsets or so over all six layers;
// when it returns false the run stops and returns false, out is then incomplete.
using LayerProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
bool CountBestHits(int P, const CoveredSubsets& covered, std::uint64_t bankers, const std::array<bool, 7>& columns,
                   std::array<HitColumn, 7>& out, const LayerProgress& progress = {});

}  // namespace kw
