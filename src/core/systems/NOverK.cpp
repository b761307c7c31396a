/*
 * Reads n and k as typed, checks them, and returns either a German message or C(n, k), computed
 * with 128-bit arithmetic and converted to grouped decimal text.
 */
#include "systems/NOverK.h"

#include "common/Binomial.h"

namespace kw {

namespace {

// Digits only, at most two of them; empty counts as 0.
int ReadSmallNumber(const std::string& text) {
  // Returns -1 for a non-digit or a value over 99; empty text gives 0, so an empty n is rejected
  // and an empty k means k = 0.
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    // Checked after every digit, so "100" fails at its third digit and the value never grows
    // large.
    if (value > 99) return -1;
  }
  return value;
}

}  // namespace

NOverKResult ComputeNOverK(const std::string& nText, const std::string& kText, const NumberLocale& loc) {
  NOverKResult result;
  const int n = ReadSmallNumber(nText), k = ReadSmallNumber(kText);
  // n is checked first, so when both are bad only the n message appears.
  if (n <= 0) {
    result.message = "Sie müssen für \"n\" eine Zahl größer Null eingeben.\n\nIch breche erst einmal ab.";
  } else if (k < 0) {
    result.message = "Sie müssen für \"k\" eine Zahl von 0 bis 99 eingeben.\n\nIch breche erst einmal ab.";
  } else if (n < k) {
    result.message = "Die Zahl für \"n\" darf nicht kleiner als die für \"k\" sein.\n\nIch breche erst einmal ab.";
  } else {
    result.value = FormatGrouped(ToDecimal(Binomial128(n, k)), loc);
  }
  return result;
}

}  // namespace kw
