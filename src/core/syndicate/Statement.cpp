#include "syndicate/Statement.h"

#include <set>

namespace kw {

namespace {

// Whole cents: a commission of c hundredths of a percent keeps (10000 − c) / 10000.
constexpr std::int64_t kWholePercent = 10000;

}  // namespace

std::int64_t PayoutCents(std::int64_t winningsCents, const TTippG& syndicate) {
  return winningsCents * (kWholePercent - syndicate.commissionHundredths) / kWholePercent;
}

std::int64_t TicketShareCents(const Amount& gain, const TTippG& syndicate) {
  return PayoutCents(gain.cents, syndicate) / syndicate.shares;
}

SyndicateStatement MakeStatement(const TTippG& syndicate, const std::vector<TMitspieler>& members, int draws,
                                 const Amount& winnings) {
  SyndicateStatement statement;
  statement.syndicate = syndicate;
  statement.draws = draws;
  statement.winnings = winnings;
  statement.payoutCents = PayoutCents(winnings.cents, syndicate);
  statement.restCents = statement.payoutCents;
  for (const TMitspieler& member : members) {
    MemberStatement line;
    line.member = member;
    line.stakeCents = static_cast<std::int64_t>(member.shares) * syndicate.priceCents * draws;
    line.shareCents = statement.payoutCents * member.shares / syndicate.shares;
    line.balanceCents = line.shareCents - line.stakeCents;
    statement.restCents -= line.shareCents;
    statement.members.push_back(line);
  }
  return statement;
}

std::map<int, Amount> SyndicateWinnings(const std::vector<TGetippt>& tickets, const std::vector<TGewZahlen>& draws,
                                        const QuotaTables& quotas) {
  std::map<int, Amount> winnings;
  std::vector<TGetippt> played;
  for (const TGetippt& ticket : tickets) {
    if (ticket.TGNR > 0) {
      played.push_back(ticket);
      winnings[ticket.TGNR];
    }
  }
  if (played.empty()) return winnings;
  const TicketRowTable rows = BuildAllTicketRows(played);
  for (const TGewZahlen& draw : draws) {
    const DrawEvaluation e =
        EvaluateDraw(rows, played, WinningInputOfDraw(draw, false, 10), PlanOfDate(draw.datum), quotas);
    for (std::size_t t = 0; t < played.size(); ++t) {
      const TicketResult& r = e.tickets[t];
      winnings[played[t].TGNR] += r.lotto + r.spiel77 + r.super6;
    }
  }
  return winnings;
}

StatementRun MakeStatements(const SyndicateTable& table, const std::vector<TGetippt>& tickets,
                            const std::vector<TGewZahlen>& draws, const QuotaTables& quotas) {
  StatementRun run;
  std::vector<TGetippt> known;
  for (std::size_t t = 0; t < tickets.size(); ++t) {
    if (tickets[t].TGNR <= 0) continue;
    if (table.Find(tickets[t].TGNR)) known.push_back(tickets[t]);
    else run.unknownTickets.push_back(static_cast<int>(t) + 1);
  }
  for (const auto& [nr, winnings] : SyndicateWinnings(known, draws, quotas)) {
    run.statements.push_back(MakeStatement(*table.Find(nr), table.MembersOf(nr), static_cast<int>(draws.size()), winnings));
  }
  return run;
}

std::string UnknownSyndicateMessage(int ticketPosition, int syndicateNumber) {
  return "Spielschein " + std::to_string(ticketPosition) + " gehört zur Tippgemeinschaft " +
         std::to_string(syndicateNumber) + ", die es nicht gibt; ich lasse ihn aus.";
}

}  // namespace kw
