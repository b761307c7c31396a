#pragma once
// The column "Quote ×" of the row windows (f4 of each row), the model cache the windows share,
// and the generator's two uses of the model.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/NumberSet.h"
#include "popularity/PopularityCache.h"
#include "popularity/PopularityModel.h"
#include "systems/RowFile.h"

namespace kw {

// The class whose factor the windows show: "4 Richtige".
constexpr int kShownFactorClass = 1;
constexpr double kLowFactor = 0.85;   // below: popular numbers, a win is shared by many
constexpr double kHighFactor = 1.15;  // above: rarely played numbers, a win pays more
constexpr const char* kFactorHeading = "Quote \xC3\x97";
constexpr const char* kNoFactorText = "\xE2\x80\x93";  // "–"

enum class FactorTone { Plain, Low, High };

struct FactorCell {
  std::string text = kNoFactorText;
  FactorTone tone = FactorTone::Plain;
  std::optional<double> value;  // f4; none for "–"
};

// The two days' models; null when not fitted.
struct PopularityModels {
  const PopularityModel* saturday = nullptr;
  const PopularityModel* wednesday = nullptr;
  const PopularityModel* For(bool wednesdayOnly) const { return wednesdayOnly ? wednesday : saturday; }
};

// f4 of the row with two decimals in the locale's format ("0,87"), toned below 0,85 and above 1,15.
// "–" (plain) without a model, for a model that refused, and for a row of fewer than 6 or more than
// 16 numbers.
FactorCell FactorCellOf(const PopularityModel* model, NumberSet row, const NumberLocale& loc = NumberLocale::German());

// The mean f4 over the rows (a reduced system's rows of six); "–" when there are none or one of
// them has no factor.
FactorCell FactorCellOfRows(const PopularityModel* model, const std::vector<NumberSet>& rows,
                            const NumberLocale& loc = NumberLocale::German());

// The numbers of grid row r in columns first..last; empty cells and cells without a number
// 1..49 are skipped.
NumberSet GridRowNumbers(const TextGrid& grid, int row, int first, int last);

// One cell per grid row (index 0 the heading "Quote ×"), every row after the Saturday model; a
// row of more than maxNumbers numbers gets "–" (a row of n numbers is C(n, 6) rows of six to
// weigh, and a grid may hold thousands of rows).
std::vector<FactorCell> FactorColumn(const TextGrid& grid, int first, int last, const PopularityModels& models,
                                     const NumberLocale& loc = NumberLocale::German(), int maxNumbers = 16);

// The slip entry's tables, one cell per table row (0 the heading): normal rows (system false) hold
// their numbers in columns 2..7 and the days in 11; system rows the system's name in column 2,
// its numbers in order from column 5 and the days in 34; the days stand in the first row of each
// slip (the one with a slip name in column 1) and hold for the slip's rows. A reduced system gets the mean over the
// rows it plays.
std::vector<FactorCell> SlipTableFactors(const std::vector<std::vector<std::string>>& rows, bool system,
                                         const PopularityModels& models, const NumberLocale& loc = NumberLocale::German());

// The grid with the column appended as its last column.
TextGrid WithFactorColumn(const TextGrid& grid, const std::vector<FactorCell>& column);

// "Sortieren nach Quote ×": the rows by f4 descending (the best payout first), rows without a
// factor last, equal rows in their order; column 0 numbers the rows again. Numbers in columns
// 1..columns-1 of a row grid; nothing changes without a model.
void SortGridByFactor(TextGrid& grid, const PopularityModel* model);

// The same for rows held as sets (the generator's last drawing).
void SortRowsByFactor(std::vector<NumberSet>& rows, const PopularityModel* model);

// The choices of the sort box beside "Sortieren".
constexpr const char* kSortByNumbers = "nach Zahlen";
constexpr const char* kSortByFactor = "nach Quote \xC3\x97";

// The tooltip of the column: what the factor says, the colours, where the help is; the model's
// refusal when there is no model.
std::string FactorLegend(const PopularityModel* model, bool wednesday);

// --- the statistics page "Beliebtheit" ----------------------------------------------------

struct PopularityPageFigures {
  std::string error;    // the model's refusal (German); nothing else is set then
  std::string summary;  // which draws, how the check was done
  std::array<std::string, kPopularityClasses> classNames{};  // "3 Richtige" …
  std::array<std::string, kPopularityClasses> r2{};          // "0,87" …
  std::string popular;  // the six numbers played most, and what the chart shows
  std::string chartTitle;
  std::string valueAxis;
  std::array<double, 50> effectPercent{};  // 1..49: how much higher (+) or lower the "4 Richtige" quota is in %
};
PopularityPageFigures PopularityPage(const PopularityModel& model, bool wednesday,
                                     const NumberLocale& loc = NumberLocale::German());

// --- the generator ----------------------------------------------------------------------

// The `count` numbers the model finds most popular (lowest effect in "4 Richtige") that are not
// in `exclude`, as a set; fewer when fewer are left. Empty for a model that refused.
NumberSet MostPopularNumbers(const PopularityModel& model, int count, NumberSet exclude);

// Of the candidate rows (in the order drawn), the `keep` with the highest f4, in their drawn
// order; a tie keeps the earlier row. Rows without a factor count as lowest.
std::vector<NumberSet> KeepUnpopularRows(const std::vector<NumberSet>& candidates, int keep,
                                         const PopularityModel& model);

}  // namespace kw
