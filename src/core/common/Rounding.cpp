/*
 * Rounds to the nearest integer with exact halves going to the even neighbour, for floats and for
 * exact fractions.
 */
#include "common/Rounding.h"

#include <cmath>

namespace kw {

std::int64_t RoundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double fraction = value - below;
  const auto whole = static_cast<std::int64_t>(below);
  if (fraction > 0.5L) return whole + 1;
  if (fraction < 0.5L) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

int RoundHalfEven(long long num, long long den) {
  const bool negative = num < 0;
  // The magnitude is rounded and the sign restored, so -5/2 gives -2 like 5/2 gives 2.
  const long long a = negative ? -num : num;
  long long q = a / den;
  // Compares the doubled remainder with den instead of halving it. For 7/2, q is 3 and twice
  // equals den; q is odd, so the result is 4.
  const long long twice = 2 * (a % den);
  if (twice > den || (twice == den && q % 2 == 1)) ++q;
  return static_cast<int>(negative ? -q : q);
}

}  // namespace kw
