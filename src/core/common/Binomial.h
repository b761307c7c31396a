#pragma once
#include <cstdint>
#include <string>

namespace kw {

using UInt128 = unsigned __int128;

// Exact C(n, k); 0 outside 0 <= k <= n. Exact in 64 bits wherever the result fits.
std::uint64_t Binomial(int n, int k);
// Exact C(n, k) for n up to 120 (C(99, 49) needs 96 bits).
UInt128 Binomial128(int n, int k);
std::string ToDecimal(UInt128 value);

// C(n, k) for 0 <= n <= 64 and 0 <= k <= 7, built at compile time: the hot loops of the subset
// walks read kBinomial.c[n][k] directly, so callers keep inside those bounds.
struct BinomialTable {
  std::uint64_t c[65][8]{};
  constexpr BinomialTable() {
    for (int n = 0; n <= 64; ++n) {
      c[n][0] = 1;
      for (int k = 1; k < 8; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
  }
};
inline constexpr BinomialTable kBinomial{};

}  // namespace kw
