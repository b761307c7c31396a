/*
 * Pins the shared helpers to fixed results: dates as serial days, money and numbers in German
 * style whatever the C library's locale, exact binomials past 64 bits, number sets, Windows-1252
 * text with length-prefixed fields, and the about text. Each test compares calls with literal
 * expected values, and the locale test puts back the C library's numeric setting it changed.
 */
#include <gtest/gtest.h>

#include "common/Binomial.h"
#include "common/Cp1252.h"
#include "common/Dates.h"
#include "common/Format.h"
#include "common/NumberSet.h"
#include "common/NumberText.h"
#include "data/QuotaFiles.h"
#include "grid/GridSort.h"
#include "systems/HitPicture.h"

#include <clocale>
#include <string>

using namespace kw;

TEST(Dates, SerialDaysAndTexts) {
  // Day 0 is 30.12.1899, and the serial 38626 counts from it to 01.10.2005.
  EXPECT_EQ(DateFromYmd(1899, 12, 30), 0);
  EXPECT_EQ(DateFromYmd(2005, 10, 1), 38626);
  EXPECT_EQ(DateFromYmd(2013, 5, 4), 41398);
  EXPECT_EQ(DateText(38626), "01.10.2005");
  EXPECT_EQ(DateText(38626.75), "01.10.2005");  // time of day does not move the date
  // Negative serials count back from day 0: −1 is the day before it.
  EXPECT_EQ(DateText(-1), "29.12.1899");
  EXPECT_EQ(ParseDateText("29.02.2024"), DateFromYmd(2024, 2, 29));
  // Each of these is refused: 29 February of a year that is not a leap year, day 32, too few
  // digits, text after the date, empty text and letters.
  for (const char* bad : {"29.02.2023", "32.01.2000", "1.1.20", "01.10.2005x", "", "ab.cd.efgh"})
    EXPECT_FALSE(ParseDateText(bad).has_value()) << bad;
  EXPECT_EQ(ParseIsoDate("1955-10-09"), DateFromYmd(1955, 10, 9));
}

TEST(Format, MoneyAndNumbersUnderGermanSettings) {
  const std::string nbsp = "\xC2\xA0", euro = "\xE2\x82\xAC";
  EXPECT_EQ(FormatMoney(0), "0,00" + nbsp + euro);
  // The thousands are grouped with a dot, the decimals follow a comma, and a no-break space comes
  // before the euro sign.
  EXPECT_EQ(FormatMoney(1234.5f), "1.234,50" + nbsp + euro);
  EXPECT_EQ(FormatMoney(-5), "-5,00" + nbsp + euro);
  EXPECT_EQ(FormatMoney(8388608.0f), "8.388.608,00" + nbsp + euro);
  EXPECT_EQ(FormatNumber(0, 0), "0");
  // Zero with one decimal prints as a bare 0, while with two decimals it keeps 0,00.
  EXPECT_EQ(FormatNumber(0, 1), "0");
  EXPECT_EQ(FormatNumber(0, 2), "0,00");
  EXPECT_EQ(FormatNumber(1234567.891, 2), "1.234.567,89");
  // 12,5 rounds up to 13 when no decimals are kept.
  EXPECT_EQ(FormatNumber(12.5, 0), "13");
}

TEST(Format, ParseAmount) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"", 0},          {"1.234,56", 1234.56}, {"12", 12},   {"-3,5", -3.5},
               {"  7,25 ", 7.25}, {"abc", 0},           {"1,2,3", 0}, {",", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseAmount(c.text), c.value) << c.text;

  NumberLocale english;
  english.decimalSeparator = ".";
  english.groupSeparator = ",";
  // A locale passed in swaps the separators for parsing and formatting alike.
  EXPECT_DOUBLE_EQ(ParseAmount("1,234.56", english), 1234.56);
  EXPECT_EQ(FormatNumber(1234.5, 2, english), "1,234.50");
}

// A German desktop sets the C library's numeric locale to "," decimals; no number text may follow it.
TEST(Format, NumberTextIgnoresTheCLibraryLocale) {
  // The numeric locale is saved first and restored at the end so later tests are unaffected, and
  // the test is skipped where the German locale is missing.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const std::string nbsp = "\xC2\xA0", euro = "\xE2\x82\xAC";
  EXPECT_EQ(FormatMoney(27.2), "27,20" + nbsp + euro);
  EXPECT_EQ(FormatMoney(12746543), "12.746.543,00" + nbsp + euro);
  EXPECT_EQ(FormatNumber(0.125, 3), "0,125");
  EXPECT_DOUBLE_EQ(ParseAmount("1.234,50"), 1234.5);
  // FixedDecimal and ParseDecimal always use a point: 2,5 is refused, and so is inf.
  EXPECT_EQ(FixedDecimal(-3.14159, 4), "-3.1416");
  EXPECT_EQ(ParseDecimal("2.5"), 2.5);
  EXPECT_FALSE(ParseDecimal("2,5").has_value());
  EXPECT_FALSE(ParseDecimal("inf").has_value());
  EXPECT_EQ(ReadGridNumber("1.234,5"), 1234.5);
  EXPECT_EQ(HitPercentText(1, 3), "33.3333");
  // Leaving the money field drops the grouping and pads to two decimals after a comma.
  EXPECT_EQ(MoneyEditLeaveText("1.234,5").text, "1234,50");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Binomial, ExactIncludingBeyondSixtyFourBits) {
  EXPECT_EQ(Binomial(49, 6), 13983816u);
  EXPECT_EQ(Binomial(16, 6), 8008u);
  EXPECT_EQ(Binomial(5, 7), 0u);
  EXPECT_EQ(Binomial(5, -1), 0u);
  EXPECT_EQ(Binomial(0, 0), 1u);
  EXPECT_EQ(Binomial(66, 33), 7219428434016265740u);  // largest central one in 64 bits
  // C(99, 49) exceeds 64 bits, so the 128-bit result is printed through ToDecimal and grouped by
  // dots.
  EXPECT_EQ(ToDecimal(Binomial128(99, 49)), "50445672272782096667406248628");
  EXPECT_EQ(FormatGrouped(ToDecimal(Binomial128(99, 49))), "50.445.672.272.782.096.667.406.248.628");
}

TEST(NumberSet, SortedAndText) {
  const NumberSet s = SetOf({31, 7, 16, 22, 28, 30, 49});
  // SortedNumbers stops at the requested count, six of the seven numbers, so 49 is left out.
  EXPECT_EQ(SortedNumbers(s, 6), (std::vector<int>{7, 16, 22, 28, 30, 31}));
  EXPECT_EQ(NumberText(s), "7 16 22 28 30 31 49");
  EXPECT_EQ(CountOf(s), 7);
  EXPECT_EQ(NumberText(0), "");
}

TEST(Cp1252, RoundTripAndShortStrings) {
  const std::string text = "Glücksspirale \xE2\x82\xAC \xC3\x9F";  // ü € ß
  EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(text)), text);
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");  // no code in Windows-1252

  std::uint8_t field[8] = {};
  // The field holds a length byte and at most 7 characters, so nine characters are cut to seven
  // and the length byte becomes 7.
  WriteShortString(field, 7, "123456789");
  EXPECT_EQ(field[0], 7);
  EXPECT_EQ(ReadShortString(field, 7), "1234567");
  field[0] = 200;  // absurd length byte stays inside the field
  EXPECT_EQ(ReadShortString(field, 7), "1234567");
}

#include "common/AboutText.h"

TEST(AboutText, NamesVersionAndTheCoveringsLicence) {
  const std::string text = kw::AboutText("4.5.0.0");
  // The text must start with the name and the version passed in.
  EXPECT_EQ(text.rfind("Kugelwerk 4.5.0.0\n", 0), 0u);
  for (const char* part : {"La Jolla Covering Repository", "CC BY 4.0", "Rade Belic", "10.5281/zenodo.19735294",
                           "daowa89/lottery-archive (MIT-Lizenz)", "JohannesFriedrich/LottoNumberArchive (LGPL-3.0)"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}
