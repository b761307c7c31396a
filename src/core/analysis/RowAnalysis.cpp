/*
 * Analyses a set of rows within their pool. Numbers become bit positions in the pool, and the
 * rows' 3- to 6-subsets are counted as new or repeated, both for all subsets and for those holding
 * every banker. The counts give the rating. The covered-subset tables filled during counting are
 * then topped up and handed to CountBestHits for the hit columns. One Stepper spans both phases
 * against a total of 41·R plus the hit subsets, and the results are turned into the table, the
 * summary sentences and the lists of uncovered combinations (holes).
 */
#include "analysis/RowAnalysis.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "analysis/BestHits.h"
#include "common/Binomial.h"
#include "common/Combinations.h"

namespace kw {

namespace {

using U128 = unsigned __int128;

// Pool positions: number x stands at index[x] of the pool.
struct PoolMap {
  // -1 marks numbers outside the pool; Map skips them.
  std::array<int, 50> index{};
  int P = 0;
  explicit PoolMap(const AnalysisInput& input) : P(input.P()) {
    index.fill(-1);
    for (int i = 0; i < P; ++i) index[std::size_t(input.pool[std::size_t(i)])] = i;
  }
  // Bit i is set for the pool's i-th number. Example: with pool {3, 7, 12}, the set {7, 12} maps
  // to bits 1 and 2, which is 0b110.
  std::uint64_t Map(NumberSet s) const {
    std::uint64_t m = 0;
    for (int x = 1; x <= 49; ++x)
      if (Contains(s, x) && index[std::size_t(x)] >= 0) m |= std::uint64_t{1} << index[std::size_t(x)];
    return m;
  }
};

// Reports every few thousand steps; remembers an abort.
class Stepper {
 public:
  // Keeps a reference to the callback, so the Stepper must not outlive the caller's progress
  // object.
  Stepper(const AnalysisProgress& progress, std::uint64_t total) : progress_(progress), total_(total) {}
  // False once aborted.
  bool Step(std::uint64_t steps = 1) {
    // done_ keeps growing after an abort, so Done() and JumpTo stay consistent. Reports are
    // clamped to total_ and come at most once per 4096 steps.
    done_ += steps;
    if (aborted_) return false;
    if (progress_ && done_ - reported_ >= kEvery) {
      reported_ = done_;
      if (!progress_(std::min(done_, total_), total_)) aborted_ = true;
    }
    return !aborted_;
  }
  // Asks at once (column starts).
  bool Check() {
    // Asks the callback whatever the count; an abort is sticky.
    if (!aborted_ && progress_ && !progress_(std::min(done_, total_), total_)) aborted_ = true;
    return !aborted_;
  }
  // Only ever moves forward.
  void JumpTo(std::uint64_t done) { done_ = std::max(done_, done); }
  std::uint64_t Done() const { return done_; }
  bool Aborted() const { return aborted_; }

 private:
  static constexpr std::uint64_t kEvery = 4096;
  const AnalysisProgress& progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0, reported_ = 0;
  bool aborted_ = false;
};

}  // namespace

// A hit column runs only with the complete option, for t 3..6, and when the pool has at most 43 +
// t numbers. Example: P = 47 skips t = 3 (limit 46) but runs t = 4 (limit 47). Column 3 is also
// skipped when banker hits are asked for with more than two bankers.
bool HitColumnRuns(int t, const AnalysisInput& input, const AnalysisOptions& options) {
  if (!options.complete || t < 3 || t > 6 || input.P() > 43 + t) return false;
  return !(t == 3 && options.bankersHit && input.BankerCount() > 2);
}

AnalysisResult AnalyseRows(const AnalysisInput& input, const AnalysisOptions& options,
                           const AnalysisProgress& progress) {
  AnalysisResult result;
  const int P = input.P(), R = input.R();
  // Only the message is set; counts and columns keep their defaults.
  if (P == 0 && R == 0) {
    result.message = kNothingToAnalyseMessage;
    return result;
  }
  std::uint64_t hitTotal = 0;
  for (int t = 3; t <= 6; ++t)
    if (HitColumnRuns(t, input, options)) hitTotal += Binomial(P, t);
  // A six-number row has C(6,5) + C(6,4) + C(6,3) = 6 + 15 + 20 = 41 subsets over columns 5, 4 and
  // 3, which gives the 41 steps per row.
  result.progressTotal = 41ULL * std::uint64_t(R) + hitTotal;
  Stepper stepper(progress, result.progressTotal);

  const PoolMap map(input);
  const std::uint64_t bankers = map.Map(input.bankers);
  std::vector<std::uint64_t> rows;
  rows.reserve(input.rows.size());
  for (NumberSet r : input.rows) rows.push_back(map.Map(r));

  // Column "6 Zahlen": rows equal as sets to an earlier row are repetitions.
  const bool bz = options.bankersHit;
  const int b = input.BankerCount();
  std::array<CoverageColumn, 7>& plain = result.plainCoverage;
  std::array<CoverageColumn, 7> withBankers{};
  for (int t = 3; t <= 6; ++t) {
    plain[std::size_t(t)].total = Binomial(P, t);
    // Subsets of size t holding all b bankers choose the other t - b from P - b. Example: P = 10,
    // b = 2, t = 3 gives C(8,1) = 8. With t < b there are none.
    withBankers[std::size_t(t)].total = t < b ? 0 : Binomial(P - b, t - b);
    withBankers[std::size_t(t)].notApplicable = t < b;
  }
  CoveredSubsets covered;
  for (int t = 1; t <= 6; ++t) covered[std::size_t(t)] = BitTable(Binomial(P, t));
  {
    // Rows are compared as masks, so the same numbers in another order count as a repeat.
    std::unordered_set<std::uint64_t> seen;
    for (std::uint64_t r : rows) {
      const bool fresh = seen.insert(r).second;
      ++(fresh ? plain[6].played : plain[6].repeats);
      if ((r & bankers) == bankers) ++(fresh ? withBankers[6].played : withBankers[6].repeats);
      if (!fresh) continue;
      // Only rows of exactly six pool positions enter covered[6] here; rows of other sizes get
      // their 6-subsets in the hit phase.
      if (std::popcount(r) == 6) covered[6].Set(ColexRank(r));
    }
  }
  // Columns 5, 4, 3: the rows' t-subsets, new ones and repeated ones, all and those with the bankers.
  for (int t = 5; t >= 3; --t) {
    // Column 5 stops at the subset where the abort is noticed; columns 4 and 3 look only before
    // they start, and an aborted one counts nothing.
    if (t < 5 && !stepper.Check()) continue;
    CoverageColumn& all = plain[std::size_t(t)];
    CoverageColumn& held = withBankers[std::size_t(t)];
    BitTable& cov = covered[std::size_t(t)];
    for (std::uint64_t r : rows) {
      if (t == 5 && stepper.Aborted()) break;
      const int n = std::popcount(r);
      if (n == 0) continue;
      // Set returns true only for the first row that holds a subset. Two rows sharing five numbers
      // therefore give that 5-subset one played and one repeat.
      ForEachSubsetOf(r, t, [&](std::uint64_t rank, std::uint64_t mask) {
        const bool fresh = cov.Set(rank);
        ++(fresh ? all.played : all.repeats);
        if ((mask & bankers) == bankers) ++(fresh ? held.played : held.repeats);
      });
      // Steps by the row's subset count C(n, t).
      stepper.Step(std::uint64_t(Binomial(n, t)));
    }
  }
  // The banker columns are only what is shown; plainCoverage stays for the rating and for the
  // full-system sentence.
  result.coverage = bz ? withBankers : plain;
  // A column aborted half way must not pass as a complete hit basis.
  const bool coverageAborted = stepper.Aborted();
  // Moves the progress to the end of the coverage share even when rows had fewer than 41 subsets
  // or a column was skipped.
  stepper.JumpTo(41ULL * std::uint64_t(R));

  // Rating: s = (w3 + w4 + w5) * factor, shown as s / 18 * 10. With D = 60·R the terms are
  // w5 = 100·g5 / D, w4 = 20·g4 / D (5 when column 5 is complete), w3 = 9·g3 / D (3 when column 4 is).
  {
    // The rating always uses the plain columns, whatever the banker option.
    const auto& c = plain;
    U128 num = 0, den = 1;
    if (R == 0) {
      result.rating = "0,0";
    } else {
      // Exact 128-bit fractions, so no rounding happens before the final tenth. Substituting 5·D
      // for 20·g4 makes w4 equal to 5 exactly.
      const U128 D = 60 * U128(R);
      U128 sum = 100 * U128(c[5].played);
      sum += c[5].Complete() ? 5 * D : 20 * U128(c[4].played);
      sum += c[4].Complete() ? 3 * D : 9 * U128(c[3].played);
      // s/18*10 = sum / D * factor * 10 / 18; factor = K6 / R once the rows reach K6.
      num = sum * 10;
      den = D * 18;
      // The factor K6 / R applies only when the rows reach the number of possible 6-subsets.
      // Example: P = 6 with R = 2 gives K6 = 1 and a factor of 1/2.
      if (U128(R) >= U128(c[6].total) && c[6].total > 0) {
        num *= c[6].total;
        den *= U128(R);
      }
      // Rounds half up to tenths. Example: num = 426, den = 100 gives (8520 + 100) / 200 = 43,
      // shown as "4,3".
      const U128 tenths = (num * 10 * 2 + den) / (den * 2);
      result.rating = std::to_string(std::uint64_t(tenths / 10)) + "," + std::to_string(std::uint64_t(tenths % 10));
    }
  }

  // Hit analysis: best(S) layer by layer.
  if (options.complete && !coverageAborted) {
    // Rows with other than six numbers do not occur in ticket files or memo transfers, but their
    // subsets still count as covered.
    for (std::uint64_t r : rows) {
      // Layers 1 and 2 were never filled during counting, and CountBestHits builds each layer from
      // the one below. Setting a bit twice is harmless.
      for (int t = 1; t <= 2; ++t)
        ForEachSubsetOf(r, t, [&](std::uint64_t rank, std::uint64_t) { covered[std::size_t(t)].Set(rank); });
      if (std::popcount(r) != 6)
        for (int t = 3; t <= 6; ++t)
          ForEachSubsetOf(r, t, [&](std::uint64_t rank, std::uint64_t) { covered[std::size_t(t)].Set(rank); });
    }
    std::array<HitColumn, 7> hit{};
    std::array<bool, 7> runs{};
    for (int t = 3; t <= 6; ++t) {
      runs[std::size_t(t)] = HitColumnRuns(t, input, options);
      // Columns that do not run are not copied into the result below.
      hit[std::size_t(t)].state = HitState::Computed;
    }
    // Column 6 always runs with the hit analysis; the layers' share of the steps is its subsets'.
    const std::uint64_t base = stepper.Done();
    // CountBestHits reports over all C(P,1..6) subsets; this scales that to the hitTotal share of
    // progressTotal. Half its work moves the stepper to base + hitTotal / 2.
    const auto progressOfLayers = [&](std::uint64_t done, std::uint64_t total) {
      const std::uint64_t target = base + std::uint64_t(U128(done) * hitTotal / std::max<std::uint64_t>(total, 1));
      return stepper.Step(target > stepper.Done() ? target - stepper.Done() : 0);
    };
    // Bankers are passed only with the banker option; otherwise 0 lets every subset count.
    if (CountBestHits(P, covered, bz ? bankers : 0, runs, hit, progressOfLayers)) {
      for (int t = 3; t <= 6; ++t) {
        if (!runs[std::size_t(t)]) continue;
        HitColumn& h = hit[std::size_t(t)];
        // No counted subset, for example when none can hold all the bankers.
        if (h.cases == 0) h.state = HitState::NotApplicable;
        result.hit[std::size_t(t)] = h;
        // A guarantee holds when every counted t-subset lies in some row, that is, its best row
        // has t hits.
        result.guarantee[std::size_t(t)] = h.cases > 0 && h.hits[std::size_t(t)] == h.cases;
      }
      // When column 3 does not run, its guarantee is set only with the banker option and exactly
      // three bankers.
      if (!runs[3]) result.guarantee[3] = options.bankersHit && input.BankerCount() == 3;
    }
  }
  // An abort in either phase is reported, even when coverage results were filled.
  result.aborted = stepper.Aborted();
  return result;
}

// Rounds num/den half up to the given decimals with a comma; a zero den is treated as 1. Example:
// 1/3 with two decimals gives q = 203 / 6 = 33, which is "0,33".
std::string DecimalRatio(std::uint64_t num, std::uint64_t den, int decimals) {
  if (den == 0) den = 1;
  U128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const U128 q = (U128(num) * scale * 2 + den) / (U128(den) * 2);
  std::string text = ToDecimal(q / scale);
  if (decimals > 0) {
    std::string frac = ToDecimal(q % scale);
    // Pads the fraction with leading zeros, so a remainder of 5 with two decimals reads "05".
    text += "," + std::string(std::size_t(decimals) - frac.size(), '0') + frac;
  }
  return text;
}

namespace {

std::string CoverageText(const CoverageColumn& c) { return DecimalRatio(c.played * 100, c.total, 2) + " %"; }

std::string HitText(const HitColumn& h, int r) {
  const std::uint64_t n = h.hits[std::size_t(r)];
  // Exactly 0 % or 100 % shows one decimal; anything in between shows four.
  const int decimals = (n == 0 || n == h.cases) ? 1 : 4;
  return DecimalRatio(n * 100, h.cases, decimals) + " %";
}

// Titles for table rows 1..10: hit rows 1..6, then total, played, coverage and repeats.
const char* const kRowTitles[] = {"1 Richtiger in %", "2 Richtige in %", "3 Richtige in %", "4 Richtige in %",
                                  "5 Richtige in %",  "6 Richtige in %", "Kombis gesamt",   "    davon gespielt",
                                  "Kombi-Deckung in %", "Kombi-Dopplungen"};

}  // namespace

// Rows 0..10 and columns 0..4: row 0 is the heading, and columns 1..4 are the 3..6 Zahlen.
TextGrid PlaceholderTable() {
  TextGrid g(5, 11);
  const char* heading[] = {"Im Pool getroffen:", "3 Zahlen", "4 Zahlen", "5 Zahlen", "6 Zahlen"};
  for (int c = 0; c < 5; ++c) g.At(0, c) = heading[c];
  for (int r = 1; r <= 10; ++r) {
    g.At(r, 0) = kRowTitles[r - 1];
    for (int c = 1; c <= 4; ++c) g.At(r, c) = kPlaceholderCell;
  }
  return g;
}

// Column t - 2 holds t. Hit rows go only up to t; rows above t keep the placeholder, as do hit
// columns left Open.
TextGrid ResultTable(const AnalysisResult& result) {
  TextGrid g = PlaceholderTable();
  // A refused analysis shows only placeholders.
  if (!result.message.empty()) return g;
  for (int t = 3; t <= 6; ++t) {
    const int c = t - 2;
    const CoverageColumn& cov = result.coverage[std::size_t(t)];
    if (cov.notApplicable) {
      for (int r = 7; r <= 10; ++r) g.At(r, c) = kNotApplicableCell;
    } else {
      g.At(7, c) = std::to_string(cov.total);
      g.At(8, c) = std::to_string(cov.played);
      g.At(9, c) = CoverageText(cov);
      g.At(10, c) = std::to_string(cov.repeats);
    }
    const HitColumn& h = result.hit[std::size_t(t)];
    for (int r = 1; r <= t; ++r) {
      if (h.state == HitState::Computed) g.At(r, c) = HitText(h, r);
      else if (h.state == HitState::NotApplicable) g.At(r, c) = kNotApplicableCell;
    }
  }
  return g;
}

std::vector<std::string> SummaryLines(const AnalysisInput& input, const AnalysisResult& result,
                                      const AnalysisOptions& options) {
  std::vector<std::string> lines;
  const std::string P = std::to_string(input.P());
  const int b = input.BankerCount();
  // The sentences name what the table shows: with cbBZ only the combinations holding the bankers.
  const std::string held = options.bankersHit && b > 0 ? " mit allen Bankzahlen" : "";
  const auto K = [&](int t) { return std::to_string(result.coverage[std::size_t(t)].total); };
  const auto plainK = [&](int t) { return std::to_string(result.plainCoverage[std::size_t(t)].total); };
  const auto cover = [&](int t) { return CoverageText(result.coverage[std::size_t(t)]); };
  lines.push_back("Tippquelle für die Analyse: " + input.sourceName);
  lines.push_back(" ");
  lines.push_back(RowCountSentence(input));
  // The full-system wording applies only when every row comes from full-system boxes.
  if (std::uint64_t(input.R()) == input.fullSystemRows && input.fullSystemBoxes > 0) {
    // One full system covers everything, so the plain totals are named.
    if (input.fullSystemBoxes == 1)
      lines.push_back(" Alle 6er-Reihen resultieren aus einem Vollsystem mit " + P + " Zahlen, so dass nicht nur alle " +
                      plainK(6) + " möglichen 6er-Kombinationen getippt werden, sondern auch alle möglichen " +
                      plainK(3) + " Kombinationen aus 3 Zahlen, alle " + plainK(4) + " Kombinationen aus 4 und sämtliche " +
                      plainK(5) + " Kombinationen aus 5 Zahlen zu 100 % abgedeckt werden.");
    else
      lines.push_back(" Alle 6er-Reihen resultieren aus " + std::to_string(input.fullSystemBoxes) +
                      " Vollsystemen mit insgesamt " + P + " unterschiedlichen Zahlen, so dass die " + K(6) +
                      " möglichen 6er-Kombinationen" + held + " zu \"nur\" " + cover(6) + " abgesichert werden.");
  } else {
    lines.push_back(" Wenn alle 6er-Reihen aus " + P + " Zahlen hätten gespielt werden sollen, so hätten " + K(6) +
                    " Reihen getippt werden müssen.");
    lines.push_back("Aus diesem Grund werden die möglichen 6er-Kombinationen Ihres Zahlenpools von " + P +
                    " Zahlen" + held + " nur zu " + cover(6) + " abgesichert.");
  }
  lines.push_back("Die weiteren Kombinationen Ihres Zahlenpools werden wie folgt abgedeckt:");
  for (int t = 3; t <= 5; ++t) {
    const std::string end = t < 5 ? "," : ".";
    const std::string tt = std::to_string(t);
    if (result.coverage[std::size_t(t)].notApplicable)
      lines.push_back("- Kombinationen aus " + tt + " Zahlen mit allen " + std::to_string(b) +
                      " Bankzahlen gibt es nicht (n. a.)" + end);
    else
      lines.push_back("- die möglichen " + K(t) + " Kombinationen aus " + tt + " Zahlen" + held + " zu " + cover(t) + end);
  }
  if (options.complete) {
    lines.push_back(" ");
    const auto& G = result.guarantee;
    if (G[6]) {
      lines.push_back(
          "Als Vollsystem gibt der Tipp Ihnen somit alle Treffer-Garantien. Also - wenn Sie drei Gewinnzahlen "
          "getroffen haben, sind Ihnen mehrere Dreier sicher, wenn Sie vier getroffen haben, mehrere Vierer usw.");
    } else {
      // The wording is chosen by how many of the 3, 4 and 5 guarantees hold.
      const int g = int(G[3]) + int(G[4]) + int(G[5]);
      if (g > 0) {
        // Names the bankers assumed hit, for one to three bankers.
        if (options.bankersHit && b >= 1 && b <= 3) {
          const char* assumed[] = {"eine getroffene Bankzahl", "zwei getroffene Bankzahlen",
                                   "drei getroffene Bankzahlen"};
          lines.push_back(std::string("Folgende Aussage zur Treffer-Garantie unterstellt ") + assumed[b - 1] + ".");
        }
        if (g == 1)
          lines.push_back("Der Tipp gibt eine Treffer-Garantie für 3 Richtige bei drei getroffenen Gewinnzahlen.");
        else if (g == 2)
          lines.push_back(
              "Der Tipp gibt zwei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen und für 4 "
              "Richtige bei vier getroffenen Gewinnzahlen.");
        else
          lines.push_back(
              "Der Tipp gibt drei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen, für 4 "
              "Richtige bei vier getroffenen und für 5 Richtige bei fünf getroffenen Gewinnzahlen.");
      } else {
        lines.push_back(
            "Der Tipp gibt keine \"reine Treffer-Garantie\", im Sinne von X Treffer in den Gewinnzahlen ergibt "
            "gleich X Richtige.");
      }
    }
    lines.push_back("Weitere Details entnehmen Sie bitte der Tabelle \"Analyse-Ergebnis in Tabellenform\".");
  }
  lines.push_back(" ");
  if (b == 1)
    lines.push_back("In den Spielreihen ist eine Bankzahl gesetzt, die in der Häufigkeitstabelle grün gefärbt ist.");
  else if (b >= 2)
    lines.push_back("In den Spielreihen wurden " + std::to_string(b) +
                    " Bankzahlen gesetzt, die in der Häufigkeitstabelle grün gefärbt wurden.");
  return lines;
}

// --- holes -------------------------------------------------------------------------------

void ForEachHole(const AnalysisInput& input, int t, bool bankersHit, const std::function<bool(NumberSet)>& visit) {
  // Only t 2..6 and pools of at least t numbers yield holes.
  const int P = input.P();
  if (t < 2 || t > 6 || P < t) return;
  const PoolMap map(input);
  // A zero mask passes the banker test for every subset.
  const std::uint64_t bankers = bankersHit ? map.Map(input.bankers) : 0;
  // A fresh table for t alone, built from all rows whatever their size.
  BitTable covered(Binomial(P, t));
  for (NumberSet r : input.rows) {
    ForEachSubsetOf(map.Map(r), t, [&](std::uint64_t rank, std::uint64_t) { covered.Set(rank); });
  }
  // Lexicographic order: the smallest element outermost; the colex rank adds up term by term.
  int c[7];
  // partial[d] is the colex rank so far, the sum of C(c[i], i+1). Example: {1, 3} ranks C(1,1) +
  // C(3,2) = 4.
  std::uint64_t partial[7] = {0};
  std::uint64_t masks[7] = {0};
  int depth = 0;
  c[0] = -1;
  while (depth >= 0) {
    ++c[depth];
    // Leaves room for the elements still to come. Example: P = 5, t = 2 limits c0 to 3.
    if (c[depth] > P - t + depth) {
      --depth;
      continue;
    }
    const std::uint64_t before = depth == 0 ? 0 : partial[depth - 1];
    const std::uint64_t maskBefore = depth == 0 ? 0 : masks[depth - 1];
    partial[depth] = before + kBinomial.c[c[depth]][depth + 1];
    masks[depth] = maskBefore | (std::uint64_t{1} << c[depth]);
    if (depth + 1 < t) {
      ++depth;
      // Starts at the parent's value; the ++ above then makes the elements strictly ascending.
      c[depth] = c[depth - 1];
      continue;
    }
    // Skips covered subsets and those lacking a banker.
    if (covered.Test(partial[depth]) || (masks[depth] & bankers) != bankers) continue;
    NumberSet hole = 0;
    for (int i = 0; i < t; ++i) hole = With(hole, input.pool[std::size_t(c[i])]);
    // A false return from visit ends the enumeration at once.
    if (!visit(hole)) return;
  }
}

// Counts every hole but keeps only the first limit of them, in lexicographic order.
HoleList FindHoles(const AnalysisInput& input, int t, bool bankersHit, std::size_t limit) {
  HoleList list;
  ForEachHole(input, t, bankersHit, [&](NumberSet hole) {
    ++list.total;
    if (list.first.size() < limit) list.first.push_back(hole);
    return true;
  });
  return list;
}

std::string HoleHeadline(const HoleList& holes, int t) {
  const std::string n = std::to_string(holes.total), tt = std::to_string(t);
  if (holes.total == 0) return "Jede Kombination aus " + tt + " Zahlen Ihres Pools steht in einer Ihrer Reihen.";
  std::string text = holes.total == 1 ? "Eine Kombination aus " + tt + " Zahlen Ihres Pools steht in keiner Ihrer Reihen"
                                      : n + " Kombinationen aus " + tt + " Zahlen Ihres Pools stehen in keiner Ihrer Reihen";
  // The "first N" clause appears only when the list was cut short.
  if (holes.first.size() < holes.total)
    text += "; hier die ersten " + std::to_string(holes.first.size());
  return text + ".";
}

}  // namespace kw
