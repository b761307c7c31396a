#pragma once
// What playing costs: today's prices and, for looking back, what a row, SPIEL 77 and SUPER 6 cost
// from which draw on. Sources in data/SOURCES.md; before the euro no price is known or guessed.
#include <array>
#include <cstdint>
#include <optional>

#include "common/Dates.h"

namespace kw {

// The prices that hold from a draw date on, in cents per draw.
struct PricesFrom {
  DateValue from;
  int rowCents;      // one row of LOTTO 6aus49
  int spiel77Cents;  // SPIEL 77 on one slip
  int super6Cents;   // SUPER 6 on one slip
};

// Oldest first; the last line holds today's prices. The row price rose with the prize plans.
inline constexpr std::array<PricesFrom, 3> kPriceHistory{{
    {DateFromYmd(2002, 1, 1), 75, 250, 125},  // the euro
    {kPlanChangeDate, 100, 250, 125},         // 04.05.2013
    {kPlanChange2020Date, 120, 250, 125},     // 23.09.2020
}};
inline constexpr DateValue kFirstKnownPriceDate = kPriceHistory.front().from;

// The prices of a draw date; empty before kFirstKnownPriceDate.
std::optional<PricesFrom> PricesOn(DateValue date);
std::optional<std::int64_t> RowPriceCents(DateValue date);
std::optional<std::int64_t> Spiel77PriceCents(DateValue date);
std::optional<std::int64_t> Super6PriceCents(DateValue date);

// Today's prices in whole cents: exact, for texts and sums of money.
inline constexpr int kRowPriceCents = kPriceHistory.back().rowCents;
inline constexpr int kSpiel77PriceCents = kPriceHistory.back().spiel77Cents;
inline constexpr int kSuper6PriceCents = kPriceHistory.back().super6Cents;
// Only the online slip offers these.
inline constexpr int kGluecksspiralePriceCents = 500;  // per slip, whatever the draws
inline constexpr int kSlipFeeCents = 20;               // per online slip

// The same in euros, single precision, for the reckonings that have always used it: 1.2f lies a
// little above 1.2, so a budget divided by the row price lies a little below the decimal quotient
// (9 euros buy 7 rows, not 7.5 -> 8), and the online cost is summed in single precision.
// A cent count over 100 is the nearest float to the decimal price, the same as the literal 1.2f.
constexpr float EurosOf(int cents) { return static_cast<float>(cents) / 100.0f; }
inline constexpr float kReihenPreis = EurosOf(kRowPriceCents);
inline constexpr float kSpiel77Preis = EurosOf(kSpiel77PriceCents);
inline constexpr float kSuper6Preis = EurosOf(kSuper6PriceCents);
inline constexpr float kGluecksspiralePreis = EurosOf(kGluecksspiralePriceCents);
inline constexpr float kScheingebuehr = EurosOf(kSlipFeeCents);

}  // namespace kw
