#pragma once
// The analysis of a row set: coverage of the pool's 3- to 6-combinations, the best hits for
// every case of t winning numbers in the pool, the hit guarantees, the rating and the summary.
// Subsets are ranked colexicographically over the pool; "is it new" is a bit at its rank, and
// the best row for each case comes layer by layer, so the time does not grow with the rows.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/AnalysisInput.h"
#include "analysis/BestHits.h"
#include "systems/RowFile.h"

namespace kw {

struct AnalysisOptions {
  bool bankersHit = false;  // cbBZ: only cases that contain every banker count
  bool complete = true;     // cbKomplett: the hit analysis runs as well
};

// Called every few thousand steps with the steps done and the total; false aborts the run.
using AnalysisProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Without cbBZ every t-subset of the rows counts against C(P, t); with it only those holding
// every banker, against C(P - b, t - b), and a column with t < b is not applicable.
struct CoverageColumn {
  std::uint64_t total = 0;    // Kombis gesamt
  std::uint64_t played = 0;   // distinct t-subsets of the rows that count
  std::uint64_t repeats = 0;  // the same subsets met again
  bool notApplicable = false;
  bool Complete() const { return played >= total; }
};

constexpr const char* kNothingToAnalyseMessage =
    "Es gibt nichts zu analysieren. Bitte öffnen Sie eine Spielscheindatei oben links oder eine Spielreihendatei "
    "oben rechts.\n\nIch breche ab.";
constexpr const char* kAbortNote =
    "Die Analyse wurde auf Ihren Wunsch abgebrochen, die Ergebnisse sind unvollständig.";

struct AnalysisResult {
  std::string message;  // refusal (nothing to analyse); then nothing else is set
  std::array<CoverageColumn, 7> coverage{};  // index t = 3..6, as the table shows it
  std::array<CoverageColumn, 7> plainCoverage{};  // every subset against C(P, t): the rating's basis
  std::array<HitColumn, 7> hit{};             // index t = 3..6
  std::array<bool, 7> guarantee{};            // G3..G6
  std::string rating = "0,0";                 // Label2
  bool aborted = false;
  std::uint64_t progressTotal = 0;  // 41·R plus the cases of every hit column that can run
};

// Runs the whole analysis. After an abort the columns finished so far stay; a hit column cut off
// keeps its placeholder, as do the ones after it.
AnalysisResult AnalyseRows(const AnalysisInput& input, const AnalysisOptions& options,
                           const AnalysisProgress& progress = {});

// Whether the hit column of t runs for this pool (t winning numbers in the pool leave 6 - t
// outside, which needs 49 - P >= 6 - t) and these options.
bool HitColumnRuns(int t, const AnalysisInput& input, const AnalysisOptions& options);

// GE1: 5 columns x 11 rows, the heading in row 0 and the titles in column 0.
constexpr const char* kPlaceholderCell = "||||||||||||||||||||||||||||";
constexpr const char* kNotApplicableCell = "n. a.";
TextGrid ResultTable(const AnalysisResult& result);
// The placeholder table shown while an analysis starts.
TextGrid PlaceholderTable();

// The summary M2, one entry per line.
std::vector<std::string> SummaryLines(const AnalysisInput& input, const AnalysisResult& result,
                                      const AnalysisOptions& options);

// p·10^decimals rounded half up, with a German comma: DecimalRatio(1, 3, 4) = "0,3333".
std::string DecimalRatio(std::uint64_t num, std::uint64_t den, int decimals);

// --- holes -------------------------------------------------------------------------------

// The t-subsets of the pool (2 <= t <= 6) in no row, ascending (lexicographic); with bankersHit
// only those that contain every banker. visit returns false to stop.
void ForEachHole(const AnalysisInput& input, int t, bool bankersHit, const std::function<bool(NumberSet)>& visit);

struct HoleList {
  std::uint64_t total = 0;
  std::vector<NumberSet> first;  // at most the limit asked for
};
HoleList FindHoles(const AnalysisInput& input, int t, bool bankersHit, std::size_t limit = 1000);

// "Es gibt 12 Kombinationen aus 3 Zahlen Ihres Pools, die keine Reihe enthält; die ersten 1000 …"
std::string HoleHeadline(const HoleList& holes, int t);

}  // namespace kw
