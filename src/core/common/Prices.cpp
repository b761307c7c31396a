/*
 * Looks up the price line that holds on a draw date and hands out each price separately, empty
 * before the first known date.
 */
#include "common/Prices.h"

namespace kw {

// Float == is exact, so the build fails if EurosOf yields any float other than these literals.
static_assert(kReihenPreis == 1.2f && kSpiel77Preis == 2.5f && kSuper6Preis == 1.25f && kScheingebuehr == 0.2f,
              "the single-precision prices are the nearest floats to the decimal prices");

std::optional<PricesFrom> PricesOn(DateValue date) {
  std::optional<PricesFrom> prices;
  // The history ascends, so the last line starting on or before the date wins. A date in 2015
  // keeps the 2013 line, 100 cents per row.
  for (const PricesFrom& p : kPriceHistory)
    if (date >= p.from) prices = p;
  return prices;
}

std::optional<std::int64_t> RowPriceCents(DateValue date) {
  const auto p = PricesOn(date);
  return p ? std::optional<std::int64_t>(p->rowCents) : std::nullopt;
}

std::optional<std::int64_t> Spiel77PriceCents(DateValue date) {
  const auto p = PricesOn(date);
  return p ? std::optional<std::int64_t>(p->spiel77Cents) : std::nullopt;
}

std::optional<std::int64_t> Super6PriceCents(DateValue date) {
  const auto p = PricesOn(date);
  return p ? std::optional<std::int64_t>(p->super6Cents) : std::nullopt;
}

}  // namespace kw
