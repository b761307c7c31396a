#pragma once
// Statistics over one day's draw table: counts and bands, gaps, neighbour runs, combination
// search. Numbers outside 1..49 are ignored; a draw whose first number is not 1..49 counts as empty.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "common/Rounding.h"
#include "data/DrawHistory.h"
#include "systems/RowFile.h"

namespace kw {

// The draws as 64-bit number sets, oldest first. Refresh() rebuilds when the table has grown
// (or changed size), so a set is never looked up beyond the draws it covers.
class DrawSets {
 public:
  void Refresh(const DrawTable& table);
  void Invalidate() { builtFrom_ = static_cast<std::size_t>(-1); }
  const std::vector<NumberSet>& Sets() const { return sets_; }
  int Size() const { return static_cast<int>(sets_.size()); }
  // The evaluated draws of a period: the last min(period, size) sets; period < 0 means all.
  int PeriodLength(int period) const;
  int PeriodBegin(int period) const { return Size() - PeriodLength(period); }

 private:
  std::vector<NumberSet> sets_;
  std::size_t builtFrom_ = static_cast<std::size_t>(-1);
};

NumberSet DrawSetOf(const TGewZahlen& draw);

// "Einzelnummern" for the last N draws.
struct SingleNumberStats {
  int period = 0;                      // N actually evaluated
  std::array<std::int32_t, 50> count{};  // index 1..49
  std::array<int, 50> cls{};             // class 1..7
  int T1 = 0, T2 = 0, T3 = 0, L1 = 0, L2 = 0, L3 = 0;
  std::array<std::string, 8> bandLabel;  // index 1..7
  double expectation = 0;
  double sigma = 0;          // √(6N·48/2401): only the basis of the class thresholds T1..L3
  double binomialSigma = 0;  // √(N·6·43/2401): the true spread of a count, drawn as the chart's bands
};
SingleNumberStats ComputeSingleNumbers(const DrawSets& sets, int period);
// "Auswertung für N Ziehungen (6N Zahlen)"
std::string SingleNumbersHeader(int period);
// "6N Zahlen"
std::string SingleNumbersLegendHeader(int period);
// The expectation with one decimal, German ("440,8").
std::string ExpectationText(int period);
// "Neu sortieren": the numbers 1..49 by ascending count, ties by ascending number.
std::vector<int> NumbersByCount(const SingleNumberStats& stats);
// Its export sheet: "Zahl", "Häufigkeit", then 1..49 in number order, sorted board or not.
TextGrid SingleNumbersExportGrid(const SingleNumberStats& stats);

// "Ausgeblieben": over all draws; a number never drawn has gap = number of draws.
struct GapStats {
  std::array<int, 50> gap{};   // index 1..49
  std::vector<int> order;      // numbers by ascending gap, ties by number
  int draws = 0;               // always every draw, whatever the chosen period
};
GapStats ComputeGaps(const DrawSets& sets);
// Colour class of a gap: 0 -> 4, 1-9 -> 3, 10-23 -> 5, 24-37 -> 6, else 7.
int GapClass(int gap);
// Its export sheet: "Zahl", "Seit Ziehungen...", then 1..49 in number order, sorted board or not.
TextGrid GapsExportGrid(const GapStats& gaps);

// "Nachbarn": r[s] for s = 1..50-L counts the draws of the period holding s, s+1, ..., s+L-1.
std::vector<std::int32_t> ComputeNeighbours(const DrawSets& sets, int period, int runLength);
// "Neu sortieren": the start numbers 1..50-L by ascending count, ties by ascending start.
std::vector<int> RunsByCount(const std::vector<std::int32_t>& runs);
// The slot label of the run from s: "8 - 10" for L = 3.
std::string NeighbourLabel(int start, int runLength);
// "Auswertung für N Ziehungen (max. 5N Nachbarn)"
std::string NeighboursHeader(int period);
// Its export sheet: "Nachbarn", "Häufigkeit", then one row per run as the board shows it: the start
// numbers `starts` in their order ("8 - 10" and its count). A start outside 1..50-L is left out.
TextGrid NeighboursExportGrid(const std::vector<std::int32_t>& runs, const std::vector<int>& starts, int runLength);

// "Freie Kombis": indices (into the table) of the period's draws holding every chosen number.
std::vector<int> FindDrawsWith(const DrawSets& sets, int period, NumberSet chosen);

// The summary grid of the free search: its row titles, and the column of one search (the
// search number is centred by the window, which knows the font).
extern const std::array<const char*, 5> kFreeSearchRowTitles;  // "Suche", "Kombi-Typ", ...
std::array<std::string, 5> FreeSearchColumn(int searchNumber, NumberSet chosen, int period, int matches);

// "Beste Kombis".
constexpr int kComboListSize = 500;
struct ComboEntry {
  NumberSet combo = 0;  // 0 = empty place
  std::int32_t count = 0;
  bool operator==(const ComboEntry&) const = default;
};
struct ComboLists {
  std::vector<ComboEntry> top;   // non-empty entries only, position 1 first
  std::vector<ComboEntry> flop;
};
// TOP: the list that visiting every k-combination in lexicographic order and inserting it behind
// the ones with an equal or higher count gives (the 500 most frequent drawn ones, earlier first
// among equal counts). FLOP: the 500 least frequent combinations not in TOP, undrawn ones
// included, among equal counts the one visited last first. k outside 2..5 gives empty lists.
ComboLists BestCombinations(const DrawSets& sets, int period, int k);
// A TOP or FLOP list as a sheet: "Position", "K1".."Kk", "Häufigkeit", then one row per entry.
TextGrid ComboExportGrid(const std::vector<ComboEntry>& list, int k);
// "Erwartungswert: 45,92"
std::string ComboExpectationText(int period, int k);
// "Prüfroutinen: 4.233.600"
std::string ComboChecksText(int period, int k);
// Caption of a "Beste Kombis" list: what it was computed for (k < 2: not yet computed), on two lines.
std::string ComboListCaption(bool top, int k, int period);
// The gap page and chart ignore the chosen period: said on the page.
std::string GapsScopeText(int draws);
// "Dauer: 0:00:01,2"
std::string DurationText(std::int64_t milliseconds);

}  // namespace kw
