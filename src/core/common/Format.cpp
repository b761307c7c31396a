/*
 * Turns doubles and whole cents into text after a NumberLocale, and reads typed amounts back.
 * Doubles go through FixedText, which rounds, writes fixed decimals with FixedDecimal and inserts
 * group separators; cents are formatted with integer arithmetic alone. The negative sign goes in
 * front of the currency symbol.
 */
#include "common/Format.h"

#include <cmath>

#include "common/NumberText.h"

namespace kw {

std::string FormatGrouped(const std::string& digits, const NumberLocale& loc) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A separator goes before each digit whose count of remaining digits is a multiple of three:
    // "1234567" gives "1.234.567".
    if (i > 0 && (n - i) % 3 == 0) out += loc.groupSeparator;
    out += digits[i];
  }
  return out;
}

namespace {

// Fixed-point text of |amount| with group separators; sets negative when the rounded value is below 0.
std::string FixedText(double amount, int decimals, const NumberLocale& loc, bool& negative) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  // Halves round away from zero, as money is rounded on paper.
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(std::fabs(amount) * scale);
  // From 9e15 on, the scaled value no longer holds exact integers, so the unrounded magnitude is
  // passed instead.
  const std::string s = FixedDecimal(scaled < 9.0e15 ? scaled / scale : std::fabs(amount), decimals);
  std::string intPart = s, frac;
  if (auto dot = s.find('.'); dot != std::string::npos) {
    intPart = s.substr(0, dot);
    frac = s.substr(dot + 1);
  }
  // -0.004 with two decimals becomes "0.00", which holds only '0' and '.', so no minus sign is
  // shown.
  negative = amount < 0 && s.find_first_not_of("0.") != std::string::npos;
  std::string out = FormatGrouped(intPart, loc);
  if (!frac.empty()) out += loc.decimalSeparator + frac;
  return out;
}

}  // namespace

std::string FormatMoney(double amount, const NumberLocale& loc) {
  bool negative = false;
  std::string body = amount == 0 || !std::isfinite(amount) ? "0" + loc.decimalSeparator + "00"
                                                           : FixedText(amount, 2, loc, negative);
  std::string out = loc.symbolAfter ? body + loc.symbolSpace + loc.currencySymbol
                                    : loc.currencySymbol + loc.symbolSpace + body;
  return negative ? loc.negativeSign + out : out;
}

std::string FormatCents(std::int64_t cents, const NumberLocale& loc) {
  // The magnitude as unsigned, so that the smallest int64 has one too.
  const std::uint64_t magnitude =
      cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // -1234 cents: magnitude 1234, body "12,34", and the sign then goes before the whole text:
  // "-12,34 €".
  const std::uint64_t fraction = magnitude % 100;
  const std::string body = FormatGrouped(std::to_string(magnitude / 100), loc) + loc.decimalSeparator +
                           static_cast<char>('0' + fraction / 10) + static_cast<char>('0' + fraction % 10);
  const std::string out = loc.symbolAfter ? body + loc.symbolSpace + loc.currencySymbol
                                          : loc.currencySymbol + loc.symbolSpace + body;
  return cents < 0 ? loc.negativeSign + out : out;
}

std::string FormatNumber(double amount, int decimals, const NumberLocale& loc) {
  // Zero with three or more decimals still gives "0,00", not as many zeros as decimals.
  if (amount == 0) return decimals < 2 ? "0" : "0" + loc.decimalSeparator + "00";
  if (!std::isfinite(amount)) return "0";
  bool negative = false;
  std::string body = FixedText(amount, decimals, loc, negative);
  return negative ? loc.negativeSign + body : body;
}

double ParseAmount(const std::string& text, const NumberLocale& loc) {
  std::string s;
  for (std::size_t i = 0; i < text.size();) {
    // Group separators are dropped wherever they stand, so "1.2.3" reads as 123; the decimal
    // separator becomes '.' for the check below.
    if (!loc.groupSeparator.empty() && text.compare(i, loc.groupSeparator.size(), loc.groupSeparator) == 0) {
      i += loc.groupSeparator.size();
    } else if (text.compare(i, loc.decimalSeparator.size(), loc.decimalSeparator) == 0) {
      s += '.';
      i += loc.decimalSeparator.size();
    } else {
      s += text[i++];
    }
  }
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  // sign, digits, at most one decimal point, at least one digit
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') digit = true;
    else if (s[i] == '.' && !point) point = true;
    else return 0;
  }
  if (!digit) return 0;
  // "-1.234,5" arrives here as "-1234.5" and gives -1234.5; a text that fails gives 0, just like a
  // typed 0.
  return ParseDecimal(s).value_or(0);
}

}  // namespace kw
