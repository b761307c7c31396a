#pragma once
// Rounding halves to the even neighbour, as the tip center and the statistics round.
#include <cstdint>

namespace kw {

// Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
std::int64_t RoundHalfEven(long double value);
// The same for num / den (den > 0), exactly in integers.
int RoundHalfEven(long long num, long long den);

}  // namespace kw
