/*
 * Finds, for one draw weekday, the draw days with no stored draw between the first and the last
 * stored one, counts the draw days after the last one up to today, and words both results as
 * German sentences. Dates are whole days counted from day 0, a Saturday, so the weekday is the day
 * number modulo 7 and each rhythm steps by seven. FindDrawGaps fills DrawGaps, which GapsText and
 * DueText only read; last = 0 tells both that nothing was stored.
 */
#include "online/GapCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/Format.h"

namespace kw {

namespace {

// 30.12.1899, day 0, was a Saturday.
constexpr long long kSaturdayOffset = 0;
constexpr long long kWednesdayOffset = 4;

long long Day(DateValue d) { return static_cast<long long>(std::floor(d)); }

// Adding 7 before the second modulo keeps days before day 0 in 0..6: day -1 gives ((-1 % 7) + 7) %
// 7 = 6.
long long WeekdayOffset(long long day) { return ((day % 7) + 7) % 7; }

// The first draw day on or after day.
long long DrawDayFrom(long long day, long long offset) { return day + (offset - WeekdayOffset(day) + 7) % 7; }

std::string DayName(bool saturday) { return saturday ? "Samstags" : "Mittwochs"; }

}  // namespace

DrawGaps FindDrawGaps(const DrawTable& table, bool saturday, DateValue now) {
  DrawGaps gaps;
  // The set sorts and deduplicates the stored days; non-finite and non-positive dates are left
  // out, so they can neither start the check nor count as the last draw.
  std::set<long long> stored;
  for (const TGewZahlen& d : table)
    if (std::isfinite(d.datum) && d.datum > 0) stored.insert(Day(d.datum));
  if (stored.empty()) return gaps;
  const long long offset = saturday ? kSaturdayOffset : kWednesdayOffset;
  const long long start = Day(saturday ? kSaturdayRhythmStart : kFirstWednesdayDraw);
  const long long first = *stored.begin(), last = *stored.rbegin();
  gaps.last = static_cast<DateValue>(last);
  // DrawDayFrom steps forward to the draw weekday: from day 3 to Wednesday (offset 4) it adds (4 -
  // 3 + 7) % 7 = 1, and on a draw day it adds 0. Days before the rhythm's start are never
  // reported; last is stored, hence <.
  for (long long day = DrawDayFrom(std::max(first, start), offset); day < last; day += 7)
    if (!stored.count(day)) gaps.missing.push_back(static_cast<DateValue>(day));
  // With last a Saturday L and today L + 14, the days L + 7 and L + 14 give due = 2.
  for (long long day = DrawDayFrom(last + 1, offset); day <= Day(now); day += 7) ++gaps.due;
  return gaps;
}

std::string GapsText(const DrawGaps& gaps, bool saturday) {
  if (gaps.last == 0) return "Es sind noch keine " + DayName(saturday) + "-Ausspielungen gespeichert.";
  const std::size_t n = gaps.missing.size();
  if (n == 0) return "Die gespeicherten " + DayName(saturday) + "-Ausspielungen sind lückenlos.";
  constexpr std::size_t kListed = 10;
  std::string text = n == 1 ? "Es fehlt 1 " + DayName(saturday) + "-Ausspielung: "
                            : "Es fehlen " + FormatGrouped(std::to_string(n)) + " " + DayName(saturday) +
                                  "-Ausspielungen: ";
  for (std::size_t i = 0; i < std::min(n, kListed); ++i) text += (i ? ", " : "") + DateText(gaps.missing[i]);
  if (n > kListed) text += " und " + FormatGrouped(std::to_string(n - kListed)) + " weitere";
  return text + ".";
}

std::string DueText(const DrawGaps& gaps, bool saturday) {
  if (gaps.last == 0) return "Es sind noch keine " + DayName(saturday) + "-Ausspielungen gespeichert.";
  if (gaps.due == 0)
    return "Die " + DayName(saturday) + "-Ausspielungen sind auf dem neuesten Stand (letzte vom " +
           DateText(gaps.last) + ").";
  return "Seit der letzten gespeicherten Ausspielung vom " + DateText(gaps.last) +
         (gaps.due == 1 ? " ist 1 " + DayName(saturday) + "-Ausspielung fällig."
                        : " sind " + FormatGrouped(std::to_string(gaps.due)) + " " + DayName(saturday) +
                              "-Ausspielungen fällig.");
}

}  // namespace kw
