#pragma once
// The evaluation engine: tickets into rows, rows into prize classes, classes into euros.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/NumberSet.h"
#include "data/DrawRecord.h"
#include "data/QuotaRecord.h"
#include "data/TicketRecord.h"
#include "evaluation/PrizeClasses.h"

namespace kw {

// New plan for draws on or after 04.05.2013.
PrizePlan PlanOfDate(DateValue date);

// --- rows -----------------------------------------------------------------------

struct TMengenInfos {
  std::int32_t Nr = 0;
  std::int32_t start = 0;  // first row in the row table
  std::int32_t ende = -1;  // last row (start + count - 1)
};

// The rows of a full slip system are every 6-subset of its numbers, so how many rows have k hits
// follows from how many of its numbers were drawn; the rows stay in the table for everyone else.
// Only for boxes whose numbers are distinct (pool then holds every number of the box below 64).
struct FullSystemBlock {
  std::int32_t start = 0;  // first row in the row table
  std::int32_t count = 0;  // C(z, 6)
  std::int32_t z = 0;
  NumberSet pool = 0;
};

struct TicketRowTable {
  std::vector<NumberSet> rows;         // TicketRows
  std::vector<TMengenInfos> ranges;    // TicketRanges, one per ticket
  // In row order. Without them (a table put together by hand) every row is compared one by one.
  std::vector<FullSystemBlock> fullBlocks;
};

// A normal box is played when its first number is 1..49, wherever it stands on the slip.
bool IsPlayedNormalBox(const std::array<std::uint8_t, 6>& box);
// Appends the rows of one ticket (normal boxes as they are, system boxes expanded) and sets
// its range; ranges must already hold ticketIndex + 1 entries.
void BuildTicketRows(TicketRowTable& table, int ticketIndex, const TGetippt& ticket);
TicketRowTable BuildAllTicketRows(const std::vector<TGetippt>& tickets);

// --- one ticket against one draw --------------------------------------------------

// Counters 1..10 (old plan) or 1..11 (new plan) as kOldPlanClasses and kNewPlanClasses number them;
// index 0 unused.
using HitCounters = std::array<int, 12>;

// Money in whole cents, from the quota onwards, so that every sum is the sum of the amounts shown.
// estimated: a built-in average quota went into it (no real quota known for that class and draw).
struct Amount {
  std::int64_t cents = 0;
  bool estimated = false;

  Amount& operator+=(const Amount& other) {
    cents += other.cents;
    estimated = estimated || other.estimated;
    return *this;
  }
  friend Amount operator+(Amount a, const Amount& b) { return a += b; }
  bool operator==(const Amount&) const = default;
};

// The amount as shown: "≈ " in front of an estimate, then the money text.
std::string AmountText(const Amount& amount, const NumberLocale& loc = NumberLocale::German());

struct DayTotals {
  Amount lotto;
  Amount spiel77;
  Amount super6;
  Amount Sum() const { return lotto + spiel77 + super6; }
  DayTotals& operator+=(const DayTotals& other) {
    lotto += other.lotto;
    spiel77 += other.spiel77;
    super6 += other.super6;
    return *this;
  }
  bool operator==(const DayTotals&) const = default;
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
  std::array<Amount, 10> classGain{};  // index = prize class 1..9
  Amount lotto;
  Amount spiel77;
  Amount super6;
};

// Saturday or Sunday draws use the Saturday quotas.
bool UsesSaturdayQuotas(DateValue date);
// First record of that date with a quota above 0 in any class, or -1.
int FindQuotaIndex(const QuotaTable& table, DateValue date);
// Built-in average quota of class 1..9 for a draw date (class 9 is fixed), in cents and in euros.
std::int64_t BuiltInQuotaCents(int cls, DateValue date);
float BuiltInQuota(int cls, DateValue date);
// The quota a draw pays for class 1..8: the record's when it is above 0, else the built-in
// average (estimated). Under the old plan a class that did not exist yet (6+SZ and 3+ZZ before
// 07.12.1991, 4+ZZ before 22.05.1999) or was not paid (5+ZZ up to 1962 when someone had six)
// pays the quota of the class below, as its rows were paid then.
Amount ClassQuota(int cls, PrizePlan plan, DateValue date, const TGQuoten* quota);
// Top prize from the record's SPIEL 77 amount when it is above 0, else estimated.
Amount Spiel77Gain(const std::string& slipNumber, const std::string& drawn, const TGQuoten* quota, DateValue date);
Amount Super6Gain(const std::string& slipNumber, const std::string& drawn);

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
  bool ownScheme = false;  // a ticket has a box of slip systems 3..11
};

DrawEvaluation EvaluateDraw(const TicketRowTable& rows, const std::vector<TGetippt>& tickets, const WinningInput& win,
                            PrizePlan plan, const QuotaTables& quotas);
// The winning input of a stored draw (values 50 skipped).
WinningInput WinningInputOfDraw(const TGewZahlen& draw, bool entryPending, int panelSuperzahl);

// --- texts of the result grids --------------------------------------------------------

// Headings of the per-ticket grid g2 (13 columns old plan, 14 new plan).
std::vector<std::string> TicketGridHeadings(PrizePlan plan);
// One line of g2: position, counters from counter 3 on ("-" for 0), SPIEL 77, SUPER 6, Lotto gain and
// the syndicate share as given (empty for a ticket of no syndicate).
std::vector<std::string> TicketGridLine(int position, const TicketResult& result, PrizePlan plan,
                                        const NumberLocale& loc = NumberLocale::German(),
                                        const std::string& shareText = {});
// Rows 1..6 of the hit table g3: the number of rows with that many hits.
std::array<int, 7> HitCountTable(const HitCounters& counters, PrizePlan plan);

// --- a period ---------------------------------------------------------------------------

struct PeriodLine {
  DateValue date = 0;
  HitCounters counters{};
  DayTotals day;
  std::map<int, Amount> syndicateGains;  // whole gain of each syndicate's tickets, by number
};

struct PeriodResult {
  PrizePlan plan = PrizePlan::New;
  std::vector<PeriodLine> lines;
  HitCounters counters{};
  DayTotals totals;
  std::map<int, Amount> syndicateGains;  // over the whole period
  bool ownScheme = false;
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
// shareText: the syndicate share cell; without one, "0,00 €" when any ticket has a syndicate.
std::vector<std::string> PeriodSummaryLine(const PeriodResult& result, bool anySyndicate,
                                           const NumberLocale& loc = NumberLocale::German(),
                                           const std::string& shareText = {});
std::vector<std::string> PeriodDrawLine(const PeriodLine& line, PrizePlan plan,
                                        const NumberLocale& loc = NumberLocale::German(),
                                        const std::string& shareText = {});

// --- notes under a result --------------------------------------------------------------

extern const char* const kEstimateNote;
extern const char* const kOwnSchemeNote;
// Whether a ticket has a box of a slip system whose rows are our own scheme.
bool HasOwnSchemeBox(const std::vector<TGetippt>& tickets);
// The note lines under a result: the estimate footnote when an amount shown is estimated, the
// own-scheme note when a ticket has such a box.
std::vector<std::string> ResultNotes(bool estimated, bool ownScheme);

}  // namespace kw
