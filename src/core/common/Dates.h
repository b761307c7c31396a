#pragma once
// Dates as doubles counting days since 30.12.1899; the fraction is the time of day.
#include <optional>
#include <string>

namespace kw {

using DateValue = double;

struct Ymd {
  int year = 1899;
  int month = 12;
  int day = 30;
};

// Days from 01.01.1970 of a proleptic Gregorian date.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr DateValue DateFromYmd(int year, int month, int day) {
  return static_cast<DateValue>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                DaysFromCivil(1899, 12, 30));
}
Ymd YmdFromDate(DateValue date);
// "dd.mm.yyyy"
std::string DateText(DateValue date);
// Accepts "d.m.yyyy" and "dd.mm.yyyy"; nothing else.
std::optional<DateValue> ParseDateText(const std::string& text);
// ISO "yyyy-mm-dd".
std::optional<DateValue> ParseIsoDate(const std::string& text);
// The local date and time.
DateValue Now();

// The prize plan changed with the draw of 04.05.2013.
inline constexpr DateValue kPlanChangeDate = DateFromYmd(2013, 5, 4);
// With the price of 1,20 euros (draw of 23.09.2020) class 9 became 6 euros and the shares of the
// other classes changed.
inline constexpr DateValue kPlanChange2020Date = DateFromYmd(2020, 9, 23);

}  // namespace kw
