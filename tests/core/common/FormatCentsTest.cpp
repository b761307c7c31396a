/*
 * Checks FormatCents on whole cents down to the int64 extremes, and with a locale that puts the
 * currency symbol first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/Format.h"

using namespace kw;

TEST(FormatCents, WholeCentsDigitByDigit) {
  const std::string nbsp = "\xC2\xA0", euro = "\xE2\x82\xAC";
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0,00"},
      {5, "0,05"},
      {-5, "-0,05"},
      {100, "1,00"},
      {123456, "1.234,56"},
      {159960620, "1.599.606,20"},  // a float would make it ...,25
      {-1000000000, "-10.000.000,00"},
      {std::numeric_limits<std::int64_t>::max(), "92.233.720.368.547.758,07"},
      {std::numeric_limits<std::int64_t>::min(), "-92.233.720.368.547.758,08"},
  };
  for (const auto& [cents, text] : cases) EXPECT_EQ(FormatCents(cents), text + nbsp + euro) << cents;

  NumberLocale swiss;
  swiss.decimalSeparator = ".";
  swiss.groupSeparator = "'";
  swiss.currencySymbol = "CHF";
  swiss.symbolAfter = false;
  swiss.symbolSpace = " ";
  // The minus sign comes before the symbol, and a space separates the symbol from the amount.
  EXPECT_EQ(FormatCents(-123456, swiss), "-CHF 1'234.56");
}
