// Ticket files ("*.kgl"): checked, listed and expanded into rows as the evaluation does.
#include "FuzzInput.h"
#include "data/TicketListing.h"
#include "data/TicketRecord.h"
#include "evaluation/Evaluation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = kw::DecodeTicketFile(kwfuzz::AsBytes(data, size), "tipps.kgl");
  if (read.error.empty()) {
    const auto listing = kw::ListTickets(read.tickets);
    for (int row = 0; row < listing.grid.rows; ++row)
      kw::ListedSystemOfRow(listing.grid, listing.systems, row);
    kw::BuildAllTicketRows(read.tickets);
  }
  return 0;
}
