#pragma once
// The figures behind the charts; the windows only draw them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/RowAnalysis.h"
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

// The curves start at the first draw with a known stake, both summed from there, so that they
// never compare winnings with a stake that leaves out draws; the draws before it are only named.
// With no known stake at all the winnings alone are drawn over the whole period.
struct BalancePoint {
  DateValue date = 0;
  std::int64_t gainCents = 0;          // cumulative from the first point up to and including this draw
  bool gainEstimated = false;          // this draw's gain holds an estimated quota
  std::optional<std::int64_t> stakeCents;  // cumulative stake; nullopt where the price is unknown
};

struct BalanceSeries {
  std::string name;
  std::vector<BalancePoint> points;
  Amount gain;                  // the whole period
  Amount curveGain;             // the draws the curves cover: the basis of the balance
  Amount earlyGain;             // the draws before the first known stake, outside the curves
  std::int64_t knownStakeCents = 0;
  int unknownStakeDraws = 0;    // draws before the first known price
  // Draws on which a played SPIEL 77 or SUPER 6 has no stored numbers: neither charged nor won.
  int unknownSideGameDraws = 0;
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

// "Schein 1: Sommer: Gewinne und Einsatz, aufsummiert"
std::string BalanceChartTitle(const BalanceSeries& series);
// Too many dashed and solid pieces make a chart slow; beyond this the estimates are only named.
inline constexpr int kMaxBalancePieces = 300;
// Whether the chart marks the draws with estimated quotas as dashed pieces.
bool MarksEstimates(const BalanceSeries& series);
// The line under the chart about estimated quotas; empty when the winnings hold none.
std::string EstimateNote(const BalanceSeries& series);

// The labels of a euro axis from 0 to at least high: whole steps of 1, 2 or 5 times a power of ten.
struct AxisTick {
  double value = 0;
  std::string label;  // "5.000.000 €"
};
std::vector<AxisTick> EuroAxisTicks(double high, const NumberLocale& loc = NumberLocale::German());
// The same from at most low (a balance below zero) to at least high.
std::vector<AxisTick> EuroAxisTicks(double low, double high, const NumberLocale& loc);
// A logarithmic euro axis: the curves are drawn as log10 of their euros (below 1 € on the base line);
// the ticks sit at the decades 1 €, 10 €, ... up to at least high, their values in log10.
double LogEuroValue(double euros);
std::vector<AxisTick> LogEuroAxisTicks(double high, const NumberLocale& loc = NumberLocale::German());
inline constexpr const char* kLogAxisNote =
    "Logarithmische Achse: Jede Stufe ist das Zehnfache der vorigen. Die Bilanz-Linie zeigt nur die lineare Achse, "
    "denn sie kann unter null liegen.";

// --- the hit table of a row-set analysis ------------------------------------------------

struct HitShareChart {
  std::string title = "Trefferverteilung Ihrer Reihen";
  std::array<std::string, 4> groups{"3 Zahlen", "4 Zahlen", "5 Zahlen", "6 Zahlen"};
  std::array<std::string, 7> setNames{"", "1 Richtiger", "2 Richtige", "3 Richtige", "4 Richtige", "5 Richtige",
                                      "6 Richtige"};
  // percent[t][r]: of the cases with t winning numbers in the pool, the share whose best row has r
  // Richtige (r = 1..6; 0 where r > t). Index t = 3..6.
  std::array<std::array<double, 7>, 7> percent{};
  std::array<bool, 7> computed{};  // the column of t has figures
  std::string note;                // why a column is empty, when one is
  std::string explanation =
      "Die Balken zeigen, wie viele Richtige Ihre beste Reihe hat, wenn so viele Gewinnzahlen in Ihrem Zahlenpool "
      "liegen; die Zahlen stehen in der Tabelle der Analyse.";
};
// input and options are those the result was computed with: the note names why a column stayed empty.
HitShareChart HitShares(const AnalysisResult& result, const AnalysisInput& input, const AnalysisOptions& options);

}  // namespace kw
