#pragma once
// What a ticket cost on a given day, in cents, from the dated prices of common/Prices.
#include <cstdint>
#include <optional>

#include "common/Dates.h"
#include "common/Prices.h"
#include "data/DrawRecord.h"
#include "data/TicketRecord.h"

namespace kw {

// One ticket's stake for one draw: its rows (system boxes expanded) times the row price, plus
// SPIEL 77 and SUPER 6 where they are played. Fees of the states are not counted.
std::optional<std::int64_t> TicketStakeCents(const TGetippt& ticket, int rowCount, DateValue date);
// The same for a stored draw: SPIEL 77 and SUPER 6 are charged only where the draw holds their
// numbers, since without them their winnings are unknown.
std::optional<std::int64_t> TicketStakeCents(const TGetippt& ticket, int rowCount, const TGewZahlen& draw);
// Whether the ticket plays SPIEL 77 or SUPER 6 on a draw that does not hold that game's numbers.
bool SideGameUnknown(const TGetippt& ticket, const TGewZahlen& draw);

}  // namespace kw
