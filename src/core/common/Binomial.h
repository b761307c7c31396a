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

}  // namespace kw
