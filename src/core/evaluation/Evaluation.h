#pragma once
// The evaluation engine: tickets into rows, rows into prize classes, classes into euros.
#include <array>
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/NumberSet.h"
#include "data/DrawRecord.h"
#include "data/QuotaRecord.h"
#include "data/TicketRecord.h"

namespace kw {

enum class PrizePlan { Old, New };
// New plan for draws on or after 04.05.2013.
PrizePlan PlanOfDate(DateValue date);

// --- rows -----------------------------------------------------------------------

struct TMengenInfos {
  std::int32_t Nr = 0;
  std::int32_t start = 0;  // first row in the row table
  std::int32_t ende = -1;  // last row (start + count - 1)
};

struct TicketRowTable {
  std::vector<NumberSet> rows;         // TicketRows
  std::vector<TMengenInfos> ranges;    // TicketRanges, one per ticket
};

// Appends the rows of one ticket (normal boxes as they are, system boxes expanded) and sets
// its range; ranges must already hold ticketIndex + 1 entries.
void BuildTicketRows(TicketRowTable& table, int ticketIndex, const TGetippt& ticket);
TicketRowTable BuildAllTicketRows(const std::vector<TGetippt>& tickets);

// --- one ticket against one draw --------------------------------------------------

// Counters 1..10 (old plan) or 1..11 (new plan); index 0 unused.
using HitCounters = std::array<int, 12>;

struct DayTotals {  // single precision, summed in the order the tickets are evaluated
  float lotto = 0;
  float spiel77 = 0;
  float super6 = 0;
  float Sum() const { return lotto + spiel77 + super6; }
};

struct QuotaTables {
  const QuotaTable* saturday = nullptr;
  const QuotaTable* wednesday = nullptr;
};

struct WinningInput {
  NumberSet numbers = 0;    // the six winning numbers, never the Zusatzzahl
  int zusatzzahl = 0;       // 0 = none
  int superzahl = 10;       // the Superzahl to compare: 0..9, 10 = none
  TGewZahlen draw;          // date, SPIEL 77 and SUPER 6 numbers
};

// The panel Superzahl while a new draw entry is pending for either day, else the draw's.
int EffectiveSuperzahl(const TGewZahlen& draw, bool entryPending, int panelSuperzahl);
bool TicketHasSuperzahl(const std::string& slipNumber, int superzahl);

struct TicketResult {
  HitCounters counters{};
  std::array<float, 10> classGain{};  // index = prize class 1..9
  float lotto = 0;
  float spiel77 = 0;
  float super6 = 0;
};

// Saturday or Sunday draws use the Saturday quotas.
bool UsesSaturdayQuotas(DateValue date);
// First record of that date whose class-8 quota is above 0, or -1.
int FindQuotaIndex(const QuotaTable& table, DateValue date);
// Built-in average quota of class 1..9 for a draw date (class 9 is fixed).
float BuiltInQuota(int cls, DateValue date);
float Spiel77Gain(const std::string& slipNumber, const std::string& drawn, const TGQuoten* quota, DateValue date);
float Super6Gain(const std::string& slipNumber, const std::string& drawn);

TicketResult ClassifyTicketOldPlan(const TicketRowTable& rows, int ticketIndex, const WinningInput& win,
                                   const TGetippt& ticket, const QuotaTables& quotas, DayTotals& day);
TicketResult ClassifyTicketNewPlan(const TicketRowTable& rows, int ticketIndex, const WinningInput& win,
                                   const TGetippt& ticket, const QuotaTables& quotas, DayTotals& day);

// --- all tickets against one draw ---------------------------------------------------

struct DrawEvaluation {
  PrizePlan plan = PrizePlan::New;
  std::vector<TicketResult> tickets;
  HitCounters counters{};  // all tickets
  DayTotals day;
};

DrawEvaluation EvaluateDraw(const TicketRowTable& rows, const std::vector<TGetippt>& tickets, const WinningInput& win,
                            PrizePlan plan, const QuotaTables& quotas);
// The winning input of a stored draw (values 50 skipped).
WinningInput WinningInputOfDraw(const TGewZahlen& draw, bool entryPending, int panelSuperzahl);

// --- texts of the result grids --------------------------------------------------------

// Headings of the per-ticket grid g2 (13 columns old plan, 14 new plan).
std::vector<std::string> TicketGridHeadings(PrizePlan plan);
// One line of g2: position, counters from counter 3 on ("-" for 0), SPIEL 77, SUPER 6, Lotto gain, share ("").
std::vector<std::string> TicketGridLine(int position, const TicketResult& result, PrizePlan plan,
                                        const NumberLocale& loc = NumberLocale::German());
// Rows 1..6 of the hit table g3: the number of rows with that many hits.
std::array<int, 7> HitCountTable(const HitCounters& counters, PrizePlan plan);

// --- a period ---------------------------------------------------------------------------

struct PeriodLine {
  DateValue date = 0;
  HitCounters counters{};
  DayTotals day;
};

struct PeriodResult {
  PrizePlan plan = PrizePlan::New;
  std::vector<PeriodLine> lines;
  HitCounters counters{};
  DayTotals totals;
};

// Refusals before a total run: the plan change inside the period, a reversed period. Empty = go.
std::string CheckTotalPeriod(const std::vector<TGewZahlen>& draws, int first, int last, bool detail);

// Every draw first..last under the plan of the first draw; the rows are built once.
PeriodResult EvaluatePeriodTotal(const TicketRowTable& rows, const std::vector<TGetippt>& tickets,
                                 const std::vector<TGewZahlen>& draws, int first, int last, const QuotaTables& quotas,
                                 bool entryPending, int panelSuperzahl);

// Headings of the summary grid g1 and the draw grid g2 of a period tab.
std::vector<std::string> PeriodSummaryHeadings(PrizePlan plan);
std::vector<std::string> PeriodLineHeadings(PrizePlan plan);
std::vector<std::string> PeriodSummaryLine(const PeriodResult& result, bool anySyndicate,
                                           const NumberLocale& loc = NumberLocale::German());
std::vector<std::string> PeriodDrawLine(const PeriodLine& line, PrizePlan plan,
                                        const NumberLocale& loc = NumberLocale::German());

}  // namespace kw
