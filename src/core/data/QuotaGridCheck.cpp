/*
 * Checks the date column of a quota grid before it is saved and returns a German refusal for the
 * first bad row, or an empty string. A first pass finds the last row with a date. A second pass
 * refuses an undated row that has cells of its own or a dated row after it, and refuses a readable
 * date on the wrong weekday. IsQuotaDrawDay finds the weekday from the whole day number modulo 7.
 */
#include "data/QuotaGridCheck.h"

#include "common/Dates.h"

namespace kw {

namespace {

constexpr const char* kNothingSaved = "\n\nIch speichere nichts und breche ab.";
// Day 0 (30.12.1899) was a Saturday.
constexpr long long kWednesdayOffset = 4;
constexpr DateValue kSaturdayOnlySince = DateFromYmd(1967, 1, 7);

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // The length runs from the first to the last kept character: "  ab " gives first 2, last 3,
  // length 2.
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

long long WeekdayOffset(double date) {
  const auto day = static_cast<long long>(date);
  // Adding 7 before the second modulo keeps negative days in 0..6: day -1 gives -1, then 6, then 6
  // (a Friday).
  return ((day % 7) + 7) % 7;
}

bool RowHasCells(const TextGrid& grid, int row) {
  // Column 0 is the date column and is judged by the caller, so only columns from 1 on count as
  // cells.
  for (int c = 1; c < grid.columns; ++c)
    if (!Trim(grid.At(row, c)).empty()) return true;
  return false;
}

}  // namespace

bool IsQuotaDrawDay(double date, bool isSaturday) {
  const long long offset = WeekdayOffset(date);
  if (!isSaturday) return offset == kWednesdayOffset;
  // Saturday, or before the strict rhythm Sunday to Tuesday (moved by holidays).
  return offset == 0 || (date < kSaturdayOnlySince && offset <= 3);
}

std::string CheckQuotaGridDates(const TextGrid& grid, bool isSaturday) {
  // Undated rows before this index are gaps inside the data; undated rows after it are trailing
  // blanks.
  int lastDated = 0;
  for (int r = 1; r < grid.rows; ++r)
    if (grid.columns > 0 && !Trim(grid.At(r, 0)).empty()) lastDated = r;
  for (int r = 1; r < grid.rows && grid.columns > 0; ++r) {
    const std::string cell = Trim(grid.At(r, 0));
    if (cell.empty()) {
      // A blank trailing row with no cells passes; any other undated row would drop data on save.
      if (r < lastDated || RowHasCells(grid, r))
        return "Zeile " + std::to_string(r) +
               " hat kein Datum. Beim Speichern gingen ihre Quoten und alle folgenden verloren.\n\n"
               "Bitte tragen Sie das Datum wieder ein." + kNothingSaved;
      continue;
    }
    const auto date = ParseDateText(cell);
    // A date that does not parse gives no value and passes here.
    if (date && !IsQuotaDrawDay(*date, isSaturday))
      return "Das Datum \"" + cell + "\" in Zeile " + std::to_string(r) + " ist kein " +
             (isSaturday ? "Samstag" : "Mittwoch") + ", die Quoten gehören aber zu den " +
             (isSaturday ? "Samstags" : "Mittwochs") + "-Ausspielungen." + kNothingSaved;
  }
  return {};
}

}  // namespace kw
