#include "charts/Stakes.h"

#include <array>

namespace kw {

namespace {

struct PriceFrom {
  DateValue from;
  std::int64_t cents;
};

// Row prices of LOTTO 6aus49 in euro times (sources in data/SOURCES.md).
constexpr std::array<PriceFrom, 3> kRowPrices{{
    {DateFromYmd(2002, 1, 1), 75},
    {DateFromYmd(2013, 5, 4), 100},
    {DateFromYmd(2020, 9, 23), 120},
}};

template <std::size_t N>
std::optional<std::int64_t> PriceOn(const std::array<PriceFrom, N>& table, DateValue date) {
  std::optional<std::int64_t> price;
  for (const PriceFrom& p : table)
    if (date >= p.from) price = p.cents;
  return price;
}

}  // namespace

std::optional<std::int64_t> RowPriceCents(DateValue date) { return PriceOn(kRowPrices, date); }

std::optional<std::int64_t> Spiel77PriceCents(DateValue date) {
  return date >= kFirstKnownPriceDate ? std::optional<std::int64_t>(250) : std::nullopt;
}

std::optional<std::int64_t> Super6PriceCents(DateValue date) {
  return date >= kFirstKnownPriceDate ? std::optional<std::int64_t>(125) : std::nullopt;
}

std::optional<std::int64_t> TicketStakeCents(const TGetippt& ticket, int rowCount, DateValue date) {
  const auto row = RowPriceCents(date), s77 = Spiel77PriceCents(date), s6 = Super6PriceCents(date);
  if (!row || !s77 || !s6) return std::nullopt;
  std::int64_t stake = *row * rowCount;
  if (ticket.j77 == 0) stake += *s77;  // 0 = played
  if (ticket.j6 == 0) stake += *s6;
  return stake;
}

std::optional<std::int64_t> TicketStakeCents(const TGetippt& ticket, int rowCount, const TGewZahlen& draw) {
  TGetippt charged = ticket;
  if (draw.spiel77.empty()) charged.j77 = 1;
  if (draw.super6.empty()) charged.j6 = 1;
  return TicketStakeCents(charged, rowCount, draw.datum);
}

bool SideGameUnknown(const TGetippt& ticket, const TGewZahlen& draw) {
  return (ticket.j77 == 0 && draw.spiel77.empty()) || (ticket.j6 == 0 && draw.super6.empty());
}

}  // namespace kw
