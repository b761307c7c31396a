/*
 * Works out syndicate money from ticket evaluations. SyndicateWinnings runs every ticket that has
 * a syndicate number against each draw and sums its Lotto, SPIEL 77 and SUPER 6 prizes per
 * syndicate. MakeStatement then splits the payout after commission among the members, and
 * MakeStatements does this for each syndicate the table knows. The share texts give the value of
 * one share, and the grid and summary functions turn a statement into text. Amounts are integer
 * cents, and each division truncates, with member remainders collected in restCents.
 */
#include "syndicate/Statement.h"

#include <set>

#include "common/Dates.h"

namespace kw {

namespace {

// Whole cents: a commission of c hundredths of a percent keeps (10000 − c) / 10000.
constexpr std::int64_t kWholePercent = 10000;

}  // namespace

// Example: 10,000 cents with a commission of 250 hundredths (2.5 %) gives 10000 × 9750 / 10000 =
// 9,750 cents.
std::int64_t PayoutCents(std::int64_t winningsCents, const TTippG& syndicate) {
  return winningsCents * (kWholePercent - syndicate.commissionHundredths) / kWholePercent;
}

// Continuing the example, 9,750 cents over 8 shares gives 1,218 cents per share, and the 0.75 cent
// is dropped.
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
    // The cast makes the whole product 64-bit, so shares × price × draws is not formed in int.
    line.stakeCents = static_cast<std::int64_t>(member.shares) * syndicate.priceCents * draws;
    // Example with a 9,750-cent payout and 8 shares: members holding 3 and 4 shares get 3,656 and
    // 4,875 cents. The rest of 1,219 cents is the unassigned share plus the truncated quarter
    // cent.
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
      // Default-inserting the number makes every syndicate with a ticket appear in the result,
      // with a zero amount if it never wins.
      winnings[ticket.TGNR];
    }
  }
  if (played.empty()) return winnings;
  const TicketRowTable rows = BuildAllTicketRows(played);
  for (const TGewZahlen& draw : draws) {
    const DrawEvaluation e =
        EvaluateDraw(rows, played, WinningInputOfDraw(draw, false, 10), PlanOfDate(draw.datum), quotas);
    // The evaluation's tickets are read in the same order as played, which is how each result
    // finds its syndicate number.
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
    // Positions count every ticket in the list from 1, including tickets without a syndicate.
    if (table.Find(tickets[t].TGNR)) known.push_back(tickets[t]);
    else run.unknownTickets.push_back(static_cast<int>(t) + 1);
  }
  for (const auto& [nr, winnings] : SyndicateWinnings(known, draws, quotas)) {
    // Find succeeds here because only tickets whose syndicate the table found reach
    // SyndicateWinnings. The map yields statements in ascending syndicate number, and every
    // statement counts the whole draw list.
    run.statements.push_back(MakeStatement(*table.Find(nr), table.MembersOf(nr), static_cast<int>(draws.size()), winnings));
  }
  return run;
}

std::string TicketShareText(const TicketResult& result, const TGetippt& ticket, const SyndicateTable& table,
                            const NumberLocale& loc) {
  const TTippG* syndicate = ticket.TGNR > 0 ? table.Find(ticket.TGNR) : nullptr;
  if (!syndicate) return {};
  const Amount gain = result.lotto + result.spiel77 + result.super6;
  return AmountText({TicketShareCents(gain, *syndicate), gain.estimated}, loc);
}

std::string SyndicateShareText(const std::map<int, Amount>& gains, const SyndicateTable& table,
                               const NumberLocale& loc) {
  std::vector<std::pair<const TTippG*, Amount>> known;
  for (const auto& [nr, gain] : gains) {
    if (const TTippG* s = table.Find(nr)) known.emplace_back(s, gain);
  }
  // With one known syndicate the name is left out; with none the result is empty.
  if (known.size() == 1)
    return AmountText({TicketShareCents(known[0].second, *known[0].first), known[0].second.estimated}, loc);
  std::string text;
  for (const auto& [s, gain] : known) {
    if (!text.empty()) text += "; ";
    text += s->name + ": " + AmountText({TicketShareCents(gain, *s), gain.estimated}, loc);
  }
  return text;
}

TextGrid StatementGrid(const SyndicateStatement& statement, const NumberLocale& loc) {
  TextGrid grid(5, static_cast<int>(statement.members.size()) + 3);
  const char* headings[] = {"Mitspieler", "Anteile", "Einsatz", "Gewinnanteil", "Saldo"};
  for (int c = 0; c < 5; ++c) grid.At(0, c) = headings[c];
  std::int64_t stakes = 0, shares = 0;
  int row = 1;
  for (const MemberStatement& m : statement.members) {
    grid.At(row, 0) = m.member.name;
    grid.At(row, 1) = std::to_string(m.member.shares);
    grid.At(row, 2) = FormatCents(m.stakeCents, loc);
    grid.At(row, 3) = FormatCents(m.shareCents, loc);
    grid.At(row, 4) = FormatCents(m.balanceCents, loc);
    stakes += m.stakeCents;
    shares += m.shareCents;
    ++row;
  }
  int assigned = 0;
  for (const MemberStatement& m : statement.members) assigned += m.member.shares;
  grid.At(row, 0) = "Rest (bleibt in der Kasse)";
  // The rest row's shares are the syndicate's shares held by no member. Its stake and balance
  // cells stay empty.
  grid.At(row, 1) = std::to_string(statement.syndicate.shares - assigned);
  grid.At(row, 3) = FormatCents(statement.restCents, loc);
  ++row;
  grid.At(row, 0) = "Summe";
  grid.At(row, 1) = std::to_string(statement.syndicate.shares);
  grid.At(row, 2) = FormatCents(stakes, loc);
  // The members' shares plus the rest equal payoutCents by construction, so the total shows the
  // payout. The total balance counts members only, since the rest has no stake.
  grid.At(row, 3) = FormatCents(shares + statement.restCents, loc);
  grid.At(row, 4) = FormatCents(shares - stakes, loc);
  return grid;
}

std::vector<std::string> StatementSummary(const SyndicateStatement& statement, DateValue from, DateValue to,
                                          const NumberLocale& loc) {
  const TTippG& s = statement.syndicate;
  std::vector<std::string> lines;
  lines.push_back("Tippgemeinschaft " + std::to_string(s.nr) + ": " + s.name);
  lines.push_back("Zeitraum " + DateText(from) + " bis " + DateText(to) + ", " + std::to_string(statement.draws) +
                  (statement.draws == 1 ? " Ausspielung" : " Ausspielungen"));
  lines.push_back(std::to_string(s.shares) + " Anteile zu je " + FormatCents(s.priceCents, loc) + " je Ausspielung");
  lines.push_back("Gewinne aller Spielscheine (LOTTO, SPIEL 77, SUPER 6): " + AmountText(statement.winnings, loc));
  lines.push_back("Provision " + PercentFieldText(s.commissionHundredths) + " %, auszuzahlen: " +
                  AmountText({statement.payoutCents, statement.winnings.estimated}, loc));
  if (statement.winnings.estimated)
    lines.push_back("≈ geschätzt: Wo keine Quote bekannt ist, ist mit einer durchschnittlichen Quote gerechnet.");
  return lines;
}

std::string SyndicateDrawSentence(const SyndicateTable& table, const std::vector<TGetippt>& tickets,
                                  const TGewZahlen& draw, const QuotaTables& quotas, const NumberLocale& loc) {
  std::vector<TGetippt> known;
  for (const TGetippt& t : tickets) {
    if (t.TGNR > 0 && table.Find(t.TGNR)) known.push_back(t);
  }
  if (known.empty()) return {};
  std::string text = "Ausspielung vom " + DateText(draw.datum) + ":";
  bool first = true;
  // SyndicateWinnings over this single draw gives one entry per syndicate of the known tickets, in
  // ascending number. The first name follows the colon after a space, and later names follow a
  // comma.
  for (const auto& [nr, won] : SyndicateWinnings(known, {draw}, quotas)) {
    const TTippG& s = *table.Find(nr);
    text += std::string(first ? " " : ", ") + s.name + " ";
    first = false;
    // A zero win reads "nichts" instead of a zero amount.
    if (won.cents == 0) {
      text += "nichts";
    } else {
      text += AmountText(won, loc) + " (" + AmountText({TicketShareCents(won, s), won.estimated}, loc) +
              " je Anteil)";
    }
  }
  return text + ".";
}

std::string UnknownSyndicateMessage(int ticketPosition, int syndicateNumber) {
  return "Spielschein " + std::to_string(ticketPosition) + " gehört zur Tippgemeinschaft " +
         std::to_string(syndicateNumber) + ", die es nicht gibt; ich lasse ihn aus.";
}

}  // namespace kw
