#pragma once
// What a syndicate won and what each member gets: the statement ("Abrechnung") over a period,
// in whole cents throughout. The program calculates; it does not collect or pay out money.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/DrawRecord.h"
#include "data/TicketRecord.h"
#include "evaluation/Evaluation.h"
#include "syndicate/SyndicateTable.h"
#include "systems/RowFile.h"

namespace kw {

// What one ticket's share is worth: its whole gain (Lotto, SPIEL 77 and SUPER 6, as far as it plays
// them) less the commission, divided by the syndicate's shares, rounded down to the cent.
std::int64_t TicketShareCents(const Amount& gain, const TTippG& syndicate);
// The payout of winnings: W × (100 − commission) / 100, rounded down to the cent.
std::int64_t PayoutCents(std::int64_t winningsCents, const TTippG& syndicate);

struct MemberStatement {
  TMitspieler member;
  std::int64_t stakeCents = 0;    // member shares × price per share × draws
  std::int64_t shareCents = 0;    // ⌊payout × member shares / syndicate shares⌋
  std::int64_t balanceCents = 0;  // share − stake
};

struct SyndicateStatement {
  TTippG syndicate;
  int draws = 0;
  Amount winnings;                 // estimated when an average quota went into it
  std::int64_t payoutCents = 0;
  std::int64_t restCents = 0;      // payout − members' shares: unassigned shares and rounding
  std::vector<MemberStatement> members;
};

// The statement of one syndicate from its winnings over `draws` draws.
SyndicateStatement MakeStatement(const TTippG& syndicate, const std::vector<TMitspieler>& members, int draws,
                                 const Amount& winnings);

// Winnings per syndicate number: every ticket with a syndicate number above 0 against every draw,
// each draw under the prize plan of its own date.
std::map<int, Amount> SyndicateWinnings(const std::vector<TGetippt>& tickets, const std::vector<TGewZahlen>& draws,
                                        const QuotaTables& quotas);

// The statements of every syndicate the tickets use, ascending by number; tickets whose number
// names no syndicate are listed in `unknownTickets` (1-based positions) and left out.
struct StatementRun {
  std::vector<SyndicateStatement> statements;
  std::vector<int> unknownTickets;
};
StatementRun MakeStatements(const SyndicateTable& table, const std::vector<TGetippt>& tickets,
                            const std::vector<TGewZahlen>& draws, const QuotaTables& quotas);

// The share cell of a ticket in the result grid: its share as money ("≈" for an estimate), empty
// for a ticket of no known syndicate.
std::string TicketShareText(const TicketResult& result, const TGetippt& ticket, const SyndicateTable& table,
                            const NumberLocale& loc = NumberLocale::German());
// The share cell of a period line or summary: the share of one share of each syndicate in `gains`
// that the table knows; with several syndicates "Name: share" for each, separated by "; ".
std::string SyndicateShareText(const std::map<int, Amount>& gains, const SyndicateTable& table,
                               const NumberLocale& loc = NumberLocale::German());

// The statement as a table for the screen, the printer and the spreadsheet: a heading row, one row
// per member, the rest and the total; amounts as money texts, so that the sheet sums them.
//   "Mitspieler", "Anteile", "Einsatz", "Gewinnanteil", "Saldo"
TextGrid StatementGrid(const SyndicateStatement& statement, const NumberLocale& loc = NumberLocale::German());
// The lines above the table: syndicate, period, draws, winnings, commission and payout.
std::vector<std::string> StatementSummary(const SyndicateStatement& statement, DateValue from, DateValue to,
                                          const NumberLocale& loc = NumberLocale::German());

// The statement's refusals in the ticket tab.
inline constexpr const char* kNoSyndicateTicketsMessage =
    "In dieser Spielschein-Datei gehört kein Schein zu einer Tippgemeinschaft.\n\n"
    "Ordnen Sie Scheine mit \"Tippgemeinschaft...\" zu. Ich breche erst einmal ab.";
inline constexpr const char* kNoPeriodForStatementMessage =
    "Bitte werten Sie zuerst einen Zeitraum aus: Laufzeit von ... bis wählen und \"Los\" drücken.\n\n"
    "Ich breche erst einmal ab.";
inline constexpr const char* kNoTicketMarkedMessage =
    "Sie haben keinen Spielschein markiert.\n\nIch breche erst einmal ab.";

// One sentence on what each syndicate of the tickets won on the draw, for the main window's hint
// line: "Ausspielung vom 22.08.2026: Büro 27,90 € (3,58 € je Anteil), Familie nichts."; empty when
// no ticket belongs to a known syndicate.
std::string SyndicateDrawSentence(const SyndicateTable& table, const std::vector<TGetippt>& tickets,
                                  const TGewZahlen& draw, const QuotaTables& quotas,
                                  const NumberLocale& loc = NumberLocale::German());

// The German sentence about a syndicate ticket that names no syndicate.
std::string UnknownSyndicateMessage(int ticketPosition, int syndicateNumber);

}  // namespace kw
