#pragma once
// The figures behind the charts; the windows only draw them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DrawHistory.h"
#include "evaluation/Evaluation.h"
#include "statistics/DrawStatistics.h"

namespace kw {

// --- frequencies and gaps of a draw day -------------------------------------------------

struct BandLine {
  double value = 0;
  std::string label;  // "Erwartung 440,8", "+σ 458,3", …
};

struct NumberBarChart {
  std::string title;
  std::string valueAxis;
  std::array<int, 50> value{};  // index 1..49
  std::array<int, 50> cls{};    // colour class 1..7 as on the number board
  std::vector<BandLine> bands;  // empty for the gaps
};

// The counts of the period as bars, with the expectation and the bands e ± σ and e ± 2σ.
NumberBarChart FrequencyChart(const SingleNumberStats& stats);
// How many draws each number has been missing, coloured like the "Ausgeblieben" page.
NumberBarChart GapChart(const GapStats& gaps);

// --- winnings and stake over a period ---------------------------------------------------

struct BalancePoint {
  DateValue date = 0;
  std::int64_t gainCents = 0;          // cumulative up to and including this draw
  bool gainEstimated = false;          // this draw's gain holds an estimated quota
  std::optional<std::int64_t> stakeCents;  // cumulative stake; nullopt where the price is unknown
};

struct BalanceSeries {
  std::string name;
  std::vector<BalancePoint> points;
  Amount gain;                  // the whole period
  std::int64_t knownStakeCents = 0;
  int unknownStakeDraws = 0;    // draws before the first known price
};

struct PeriodBalance {
  std::vector<BalanceSeries> tickets;  // one per ticket, in file order
  BalanceSeries all;                   // "Alle Scheine"
};

// Every draw first..last under the plan of the first draw, as the period evaluation counts it.
PeriodBalance BuildPeriodBalance(const TicketRowTable& rows, const std::vector<TGetippt>& tickets,
                                 const std::vector<TGewZahlen>& draws, int first, int last, const QuotaTables& quotas,
                                 bool entryPending, int panelSuperzahl);

// The German lines under the chart: winnings, stake and balance, or why the balance is open.
std::vector<std::string> BalanceTexts(const BalanceSeries& series, const NumberLocale& loc = NumberLocale::German());

}  // namespace kw
