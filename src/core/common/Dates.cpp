/*
 * Converts between day-count doubles and calendar dates with the days-from-civil arithmetic on
 * 1970 days, shifted by the day number of 30.12.1899, and reads and writes the two text forms of a
 * date. Both parsers refuse years outside 1..9999 and days a month does not have.
 */
#include "common/Dates.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace kw {
namespace {

Ymd CivilFromDays(long long z) {
  // Shifts the count to start on 01.03.0000, so the leap day falls at the end of each 400-year
  // era; the era division then rounds towards minus infinity for earlier dates.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);

bool ValidYmd(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + ((m == 2 && leap) ? 1 : 0);
}

}  // namespace

Ymd YmdFromDate(DateValue date) {
  // NaN or more than 3 million days either way gives the default Ymd, 30.12.1899; floor drops the
  // time of day, so 45000.75 is the date of day 45000.
  if (!std::isfinite(date) || std::fabs(date) > 3.0e6) return Ymd{};
  return CivilFromDays(static_cast<long long>(std::floor(date)) + kEpochOffset);
}

std::string DateText(DateValue date) {
  const Ymd ymd = YmdFromDate(date);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", ymd.day, ymd.month, ymd.year);
  return buf;
}

std::optional<DateValue> ParseDateText(const std::string& text) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  // The year always has four digits.
  if (text.size() < 8 || text[text.size() - 5] != '.') return std::nullopt;
  if (std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) != 3) return std::nullopt;
  if (!ValidYmd(y, m, d)) return std::nullopt;
  return DateFromYmd(y, m, d);
}

std::optional<DateValue> ParseIsoDate(const std::string& text) {
  int d = 0, m = 0, y = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  if (!ValidYmd(y, m, d)) return std::nullopt;
  return DateFromYmd(y, m, d);
}

DateValue Now() {
  const std::time_t t = std::time(nullptr);
  const std::tm* lt = std::localtime(&t);
  if (!lt) return 0;
  return DateFromYmd(lt->tm_year + 1900, lt->tm_mon + 1, lt->tm_mday) +
         (lt->tm_hour * 3600 + lt->tm_min * 60 + lt->tm_sec) / 86400.0;
}

}  // namespace kw
