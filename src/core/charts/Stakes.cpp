/*
 * Computes a ticket's stake for a draw from the prices valid on its date: the row price times the
 * row count, plus each side game played. Side games whose numbers are not stored for a draw are
 * left out of the stake.
 */
#include "charts/Stakes.h"

namespace kw {

std::optional<std::int64_t> TicketStakeCents(const TGetippt& ticket, int rowCount, DateValue date) {
  const auto prices = PricesOn(date);
  // No price known for this date makes the whole stake unknown.
  if (!prices) return std::nullopt;
  std::int64_t stake = std::int64_t{prices->rowCents} * rowCount;
  if (ticket.j77 == 0) stake += prices->spiel77Cents;  // 0 = played
  if (ticket.j6 == 0) stake += prices->super6Cents;
  return stake;
}

std::optional<std::int64_t> TicketStakeCents(const TGetippt& ticket, int rowCount, const TGewZahlen& draw) {
  TGetippt charged = ticket;
  // A side game without stored numbers is treated as not played, so it is not charged.
  if (draw.spiel77.empty()) charged.j77 = 1;
  if (draw.super6.empty()) charged.j6 = 1;
  return TicketStakeCents(charged, rowCount, draw.datum);
}

bool SideGameUnknown(const TGetippt& ticket, const TGewZahlen& draw) {
  return (ticket.j77 == 0 && draw.spiel77.empty()) || (ticket.j6 == 0 && draw.super6.empty());
}

}  // namespace kw
