#pragma once
// Draw days without a stored draw, and how many draws are due since the last stored one.
#include <string>
#include <vector>

#include "data/DatedMerge.h"
#include "data/DrawHistory.h"

namespace kw {

// Saturday draws keep a strict weekly rhythm since kSaturdayRhythmStart; Wednesday draws since
// their first.
inline constexpr DateValue kFirstWednesdayDraw = DateFromYmd(2000, 12, 6);

struct DrawGaps {
  std::vector<DateValue> missing;  // draw days between the first and the last stored draw, ascending
  int due = 0;                     // draw days after the last stored draw up to today
  DateValue last = 0;              // the last stored draw; 0 when none
};

// The table in any order; the check starts at the later of the rhythm's start and the first
// stored draw.
DrawGaps FindDrawGaps(const DrawTable& table, bool saturday, DateValue now);

// "Die gespeicherten Samstags-Ausspielungen sind lückenlos." or "Es fehlen 2 Samstags-
// Ausspielungen: 14.03.2020, 21.03.2020." (at most ten dates, then how many more).
std::string GapsText(const DrawGaps& gaps, bool saturday);
// The reminder: "Seit der letzten gespeicherten Ausspielung vom 22.08.2026 sind 3 Samstags-
// Ausspielungen fällig." or that the day is up to date.
std::string DueText(const DrawGaps& gaps, bool saturday);

}  // namespace kw
