#include "common/Binomial.h"

#include <algorithm>

namespace kw {

UInt128 Binomial128(int n, int k) {
  if (k < 0 || n < 0 || k > n || n > 120) return 0;
  k = std::min(k, n - k);
  UInt128 r = 1;
  // r * (n - k + i) / i stays exact: r is C(n - k + i - 1, i - 1) before the step.
  for (int i = 1; i <= k; ++i) r = r * static_cast<UInt128>(n - k + i) / static_cast<UInt128>(i);
  return r;
}

std::uint64_t Binomial(int n, int k) { return static_cast<std::uint64_t>(Binomial128(n, k)); }

std::string ToDecimal(UInt128 value) {
  if (value == 0) return "0";
  std::string out;
  while (value > 0) {
    out += static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace kw
