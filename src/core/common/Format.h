#pragma once
// Number and money texts after a small description of the user's locale.
#include <cstdint>
#include <string>

namespace kw {

struct NumberLocale {
  std::string decimalSeparator = ",";
  std::string groupSeparator = ".";
  std::string currencySymbol = "\xE2\x82\xAC";  // €
  bool symbolAfter = true;
  std::string symbolSpace = "\xC2\xA0";  // no-break space
  std::string negativeSign = "-";

  static NumberLocale German() { return {}; }
};

// "0,00 €" for zero, otherwise the currency format with two decimals.
std::string FormatMoney(double amount, const NumberLocale& loc = NumberLocale::German());
// Whole cents as money ("1.599.606,20 €"), digit by digit, so no amount is ever off by a cent.
std::string FormatCents(std::int64_t cents, const NumberLocale& loc = NumberLocale::German());
// 0 is "0" below two decimals and "0,00" otherwise; others with group separators.
std::string FormatNumber(double amount, int decimals, const NumberLocale& loc = NumberLocale::German());
// Plain integer with group separators ("50.445.672").
std::string FormatGrouped(const std::string& digits, const NumberLocale& loc = NumberLocale::German());
// Empty text gives 0; group separators are dropped; a text that is not a number gives 0.
double ParseAmount(const std::string& text, const NumberLocale& loc = NumberLocale::German());

}  // namespace kw
