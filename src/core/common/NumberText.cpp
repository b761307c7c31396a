/*
 * Converts between doubles and decimal text with std::to_chars and std::from_chars, which ignore
 * the locale.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>

namespace kw {

std::string FixedDecimal(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  // NaN and infinities become "0", and so does any conversion error below.
  if (!std::isfinite(value)) return "0";
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars takes no leading '+'
  if (text.front() == '+') {
    text.remove_prefix(1);
    // A lone "+" gives nullopt, and "+-5" is refused here because from_chars would otherwise read
    // the rest as -5.
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  double v = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used, so "12abc" is refused. Overflow sets ec, and "inf" or "nan" parse
  // but fail isfinite.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace kw
