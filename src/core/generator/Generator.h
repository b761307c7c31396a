#pragma once
// The random generator: bankers in every row, killers never drawn, favourites twice in the drum.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "popularity/PopularityModel.h"

namespace kw {

constexpr int kGeneratorMinNumbers = 6;
constexpr int kGeneratorMaxNumbers = 32;
constexpr int kGeneratorMaxRows = 9999;

enum class GeneratorSet { Bank, Killer, Favourite };

// Shared by the generator windows for the whole run. bank, killer and favourite stay disjoint.
struct GeneratorState {
  int numbers = 6;  // per row, bankers included
  int rows = 0;     // requested row count
  NumberSet bank = 0, killer = 0, favourite = 0;
  bool wizard = true;  // results reached through the three selection windows
  bool preferUnpopular = false;  // "unbeliebte Reihen bevorzugen"
  std::string header1, header2;
  std::vector<NumberSet> result;  // the last drawing, in the order drawn

  NumberSet& Set(GeneratorSet which);
  NumberSet Set(GeneratorSet which) const;
  // The numbers held by the two other sets.
  NumberSet Others(GeneratorSet which) const;
};

// --- choosing -----------------------------------------------------------------------------

// The largest killer count for n numbers, T rows and b bankers: 49 - b - a with a the smallest
// a >= n + 3 such that C(a, n) >= 7 * T. May be zero or negative (no killer allowed).
int KillerLimit(int numbers, int rows, int bankCount);

struct ToggleResult {
  bool accepted = true;
  std::string message;  // German text to show when refused with a message
};
// Switches x on or off in the set. Switching off always succeeds. Switching on is refused for a
// number of another set, a banker when b >= n, a killer past KillerLimit (with the message) and a
// favourite when f >= 47 - n - b - k.
ToggleResult ToggleNumber(GeneratorState& state, GeneratorSet which, int x);

// Leaving the banker window and the killer window: empty when the way is free, else the message.
std::string CheckLeaveBankers(const GeneratorState& state);
std::string CheckLeaveKillers(const GeneratorState& state);

// The row count as typed: a whole number 1..9999, else nullopt and the German message.
struct RowCountResult {
  std::optional<int> rows;
  std::string message;
};
RowCountResult ParseRowCount(const std::string& text);

// Generating without the selection windows: empty when the sets allow T distinct rows of n
// numbers, else a German message (bankers fill the row, or too few distinct rows possible).
std::string CheckRequest(const GeneratorState& state);

// --- generating ---------------------------------------------------------------------------

// The two description lines above the rows, each cut to 255 characters.
struct HeaderLines {
  std::string line1, line2;
};
HeaderLines MakeHeaderLines(NumberSet bank, NumberSet killer, NumberSet favourite);

// 1..49 ascending without bankers and killers, every favourite a second time.
std::vector<int> BuildDrum(NumberSet bank, NumberSet killer, NumberSet favourite);

// Called every few thousand attempts with the accepted row count; returning false stops.
using DrawProgress = std::function<bool(int accepted, int wanted)>;

struct DrawOutcome {
  std::vector<NumberSet> rows;  // distinct, in acceptance order
  bool stopped = false;         // ended by the progress callback before all rows were drawn
};
// T distinct rows: each starts from the bankers and takes uniform picks from the drum, a number
// already in the row picked again is dropped. The same seed gives the same rows. A request of
// more rows than the sets allow (see CheckRequest) gets all there are and counts as stopped.
DrawOutcome DrawRows(const GeneratorState& state, std::uint64_t seed, const DrawProgress& progress = {});

// A fresh seed for every drawing.
std::uint64_t ClockSeed();

// "unbeliebte Reihen bevorzugen": this many candidate rows are drawn per row wanted (or all rows
// there are, when fewer), and the rows with the highest f4 are kept in their drawn order.
constexpr int kUnpopularCandidatesPerRow = 4;
// Longer rows take too long to weigh (a row of n numbers is C(n, 6) rows of six, 9.999 rows of
// 8 numbers a quarter of a second); the results' column "Quote ×" stops there too.
constexpr int kUnpopularMaxNumbers = 8;

// Header lines, drawing and result in one: checks the request first and returns its message
// when refused (state unchanged). A stopped drawing keeps the rows drawn so far. With
// state.preferUnpopular and a fitted model, unpopular rows are preferred and header2 says so;
// without a model (or for rows past kUnpopularMaxNumbers) header2 says why they were not.
std::string Generate(GeneratorState& state, std::uint64_t seed, const DrawProgress& progress = {},
                     const PopularityModel* popularity = nullptr);

// "Quotenkiller aus der Statistik vorschlagen": the killer set becomes the `count` numbers the
// model finds most popular among those that are neither bankers nor favourites, at most
// KillerLimit of them. Returns the German message to show (what was set, or why nothing was);
// a refused suggestion leaves the set as it was.
std::string SuggestKillers(GeneratorState& state, const PopularityModel& model, int count);

// Rows ascending by their first six numbers, then the next ones; equal rows keep their order.
void SortRows(std::vector<NumberSet>& rows);

// "12 Zufallsreihen mit 6 Zahlen"
std::string ResultCaption(int rows, int numbers);

}  // namespace kw
