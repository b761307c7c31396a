#pragma once
// The dates of a quota grid before it is saved: a save writes the whole day's file anew, so a
// grid that would lose or misplace records is refused whole.
#include <string>

#include "systems/RowFile.h"

namespace kw {

// Whether a draw of that day can fall on date: Wednesdays for the Wednesday table; Saturdays
// for the Saturday one, which before 07.01.1967 also moved to Sunday, Monday or Tuesday.
bool IsQuotaDrawDay(double date, bool isSaturday);

// Empty, or the German refusal naming the first bad row (row 1 is the first data row): an
// empty date cell with a dated row after it or with cells of its own (saving would drop them),
// a date on another weekday than the table's draws. Unreadable dates are left to the reader.
std::string CheckQuotaGridDates(const TextGrid& grid, bool isSaturday);

}  // namespace kw
