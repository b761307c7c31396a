/*
 * Checks AnalyseRows and the text built from its result. For t = 6 down to 3 it covers the
 * coverage columns, meaning how many distinct t-subsets of the rows occur among the pool's
 * possible ones. It also covers the hit columns (for every t-subset of the pool, the most numbers
 * any row shares with it), guarantees, the rating, ResultTable cells and the German SummaryLines.
 * Inputs come from Input, which sets the rows and calls Recount to derive the pool and bankers.
 * Results are checked against hand-worked numbers and, on random row sets, field by field against
 * naive::AnalyseRows. Hole lists and aborts through the progress callback come last.
 */
#include <gtest/gtest.h>

#include <random>

#include "NaiveRowAnalysis.h"
#include "analysis/RowAnalysis.h"

namespace kw {
namespace {

// Recount must run after the rows are set, since the pool, P() and the bankers that AnalyseRows
// reads come from it. Tests that need full-system counts set them afterwards by hand.
AnalysisInput Input(const std::vector<NumberSet>& rows, std::string source = "Memo") {
  AnalysisInput in;
  in.rows = rows;
  in.sourceName = std::move(source);
  Recount(in);
  return in;
}

NumberSet Row(std::initializer_list<int> numbers) { return SetOf(std::vector<int>(numbers)); }

// Every 6-subset of the numbers that contains `with` and none of the sets in `without`.
std::vector<NumberSet> FullSystem(const std::vector<int>& numbers, NumberSet with = 0,
                                  std::vector<NumberSet> without = {}) {
  std::vector<NumberSet> rows;
  // Subsets arrive in lexicographic order, so FullSystem(Range(1, 9)) yields the C(9, 6) = 84 rows
  // from 1..6 to 4..9. A `with` of 0 keeps all of them, and each set in `without` removes every
  // row that holds it whole.
  naive::ForEachSubsetOf(numbers, 6, [&](NumberSet s) {
    if ((s & with) != with) return;
    for (NumberSet w : without)
      if ((s & w) == w) return;
    rows.push_back(s);
  });
  return rows;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int x = from; x <= to; ++x) v.push_back(x);
  return v;
}

// The table row r as the CLI writes it: cells of columns 1..4.
std::vector<std::string> Cells(const TextGrid& g, int r) { return {g.At(r, 1), g.At(r, 2), g.At(r, 3), g.At(r, 4)}; }

// kBar marks a cell that was not computed, unlike kNotApplicableCell, which marks a column with no
// subsets at all.
const std::string kBar = kPlaceholderCell;

// Column k of the table is t = k + 2. Rows 1..6 give the share of t-subsets whose best row shares
// that many numbers, and cells where that count exceeds t stay kBar. Row 7 holds the possible
// subsets, 8 the played ones, 9 the coverage and 10 the repeats. Each row of 1..9 holds 20
// triples, so 84 * 20 - 84 = 1596 triples are repeats.
TEST(RowAnalysis, FullSystemOverNineNumbers) {
  AnalysisInput in = Input(FullSystem(Range(1, 9)), "neun.kgl");
  // Set by hand as for one nine-number full system; SummaryLines reads them for the Vollsystem
  // sentence.
  in.fullSystemBoxes = 1;
  in.fullSystemRows = 84;
  const AnalysisOptions o{false, true};
  const AnalysisResult r = AnalyseRows(in, o);
  const TextGrid g = ResultTable(r);
  EXPECT_EQ(Cells(g, 1), (std::vector<std::string>{"0,0 %", "0,0 %", "0,0 %", "0,0 %"}));
  EXPECT_EQ(Cells(g, 3), (std::vector<std::string>{"100,0 %", "0,0 %", "0,0 %", "0,0 %"}));
  EXPECT_EQ(Cells(g, 4), (std::vector<std::string>{kBar, "100,0 %", "0,0 %", "0,0 %"}));
  EXPECT_EQ(Cells(g, 6), (std::vector<std::string>{kBar, kBar, kBar, "100,0 %"}));
  EXPECT_EQ(Cells(g, 7), (std::vector<std::string>{"84", "126", "126", "84"}));
  EXPECT_EQ(Cells(g, 8), (std::vector<std::string>{"84", "126", "126", "84"}));
  EXPECT_EQ(Cells(g, 9), (std::vector<std::string>{"100,00 %", "100,00 %", "100,00 %", "100,00 %"}));
  EXPECT_EQ(Cells(g, 10), (std::vector<std::string>{"1596", "1134", "378", "0"}));
  EXPECT_EQ(g.At(8, 0), "    davon gespielt");
  EXPECT_EQ(r.rating, "5,8");
  EXPECT_TRUE(r.guarantee[3] && r.guarantee[4] && r.guarantee[5] && r.guarantee[6]);
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(SummaryLines(in, r, o),
            (std::vector<std::string>{
                "Tippquelle für die Analyse: neun.kgl",
                " ",
                "In insgesamt 84 Spielreihen werden 9 verschiedene Zahlen gespielt.",
                " Alle 6er-Reihen resultieren aus einem Vollsystem mit 9 Zahlen, so dass nicht nur alle 84 möglichen "
                "6er-Kombinationen getippt werden, sondern auch alle möglichen 84 Kombinationen aus 3 Zahlen, alle 126 "
                "Kombinationen aus 4 und sämtliche 126 Kombinationen aus 5 Zahlen zu 100 % abgedeckt werden.",
                "Die weiteren Kombinationen Ihres Zahlenpools werden wie folgt abgedeckt:",
                "- die möglichen 84 Kombinationen aus 3 Zahlen zu 100,00 %,",
                "- die möglichen 126 Kombinationen aus 4 Zahlen zu 100,00 %,",
                "- die möglichen 126 Kombinationen aus 5 Zahlen zu 100,00 %.",
                " ",
                "Als Vollsystem gibt der Tipp Ihnen somit alle Treffer-Garantien. Also - wenn Sie drei Gewinnzahlen "
                "getroffen haben, sind Ihnen mehrere Dreier sicher, wenn Sie vier getroffen haben, mehrere Vierer usw.",
                "Weitere Details entnehmen Sie bitte der Tabelle \"Analyse-Ergebnis in Tabellenform\".",
                " ",
            }));
}

// A subset counts as played on its first occurrence and as a repeat on every later one, so two
// equal rows give one played 6-subset and one repeat. With complete off, every hit cell stays
// kBar.
TEST(RowAnalysis, CoverageColumnsCountRepeatsAndOnlySubsetsWithTheBankers) {
  // Two identical rows: one distinct row, one repetition.
  const AnalysisResult twice = AnalyseRows(Input({Row({1, 2, 3, 4, 5, 6}), Row({1, 2, 3, 4, 5, 6})}), {false, false});
  const TextGrid g = ResultTable(twice);
  EXPECT_EQ(g.At(8, 4), "1");
  EXPECT_EQ(g.At(10, 4), "1");
  EXPECT_EQ(g.At(9, 4), "100,00 %");
  EXPECT_EQ(Cells(g, 1), (std::vector<std::string>{kBar, kBar, kBar, kBar}));  // no hit analysis
  // Two rows sharing the five bankers 1..5. Without cbBZ every subset counts against C(7, t).
  const AnalysisInput shared = Input({Row({1, 2, 3, 4, 5, 6}), Row({1, 2, 3, 4, 5, 7})});
  const AnalysisResult plain = AnalyseRows(shared, {false, false});
  // Each row holds 20 triples and the two rows share C(5, 3) = 10 of them, so 30 distinct triples
  // are played, 10 are repeats, and 30 / 35 = 85,71 %.
  EXPECT_EQ(Cells(ResultTable(plain), 7), (std::vector<std::string>{"35", "35", "21", "7"}));
  EXPECT_EQ(Cells(ResultTable(plain), 8), (std::vector<std::string>{"30", "25", "11", "2"}));
  EXPECT_EQ(Cells(ResultTable(plain), 10), (std::vector<std::string>{"10", "5", "1", "0"}));
  EXPECT_EQ(Cells(ResultTable(plain), 9), (std::vector<std::string>{"85,71 %", "71,43 %", "52,38 %", "28,57 %"}));
  // With cbBZ only the subsets holding all five bankers, against C(7 - 5, t - 5); none below five.
  const AnalysisResult held = AnalyseRows(shared, {true, false});
  const std::string na = kNotApplicableCell;
  // With all five bankers required, t = 5 has C(2, 0) = 1 case, 1..5 itself, which is played twice
  // and so counts one repeat. t = 6 has C(2, 1) = 2 cases, both played; t = 3 and 4 are n. a.
  EXPECT_EQ(Cells(ResultTable(held), 7), (std::vector<std::string>{na, na, "1", "2"}));
  EXPECT_EQ(Cells(ResultTable(held), 8), (std::vector<std::string>{na, na, "1", "2"}));
  EXPECT_EQ(Cells(ResultTable(held), 9), (std::vector<std::string>{na, na, "100,00 %", "100,00 %"}));
  EXPECT_EQ(Cells(ResultTable(held), 10), (std::vector<std::string>{na, na, "1", "0"}));
  EXPECT_EQ(held.rating, plain.rating);  // the rating always counts every subset
  // The cbBZ summary reports the 6-coverage against the banker cases only and lists t = 3 and 4 as
  // having no subsets with all bankers.
  const auto lines = SummaryLines(shared, held, {true, false});
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[3], " Wenn alle 6er-Reihen aus 7 Zahlen hätten gespielt werden sollen, so hätten 2 Reihen getippt "
                      "werden müssen.");
  EXPECT_EQ(lines[4], "Aus diesem Grund werden die möglichen 6er-Kombinationen Ihres Zahlenpools von 7 Zahlen mit allen "
                      "Bankzahlen nur zu 100,00 % abgesichert.");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 9),
            (std::vector<std::string>{"- Kombinationen aus 3 Zahlen mit allen 5 Bankzahlen gibt es nicht (n. a.),",
                                      "- Kombinationen aus 4 Zahlen mit allen 5 Bankzahlen gibt es nicht (n. a.),",
                                      "- die möglichen 1 Kombinationen aus 5 Zahlen mit allen Bankzahlen zu 100,00 %."}));
  // Without cbBZ the sentences name every subset, as the table does.
  EXPECT_EQ(SummaryLines(shared, plain, {false, false})[6], "- die möglichen 35 Kombinationen aus 3 Zahlen zu 85,71 %,");
}

TEST(RowAnalysis, HitColumnsThatCannotRunOrHaveNoCases) {
  // A pool of 49: only t = 6 runs, t = 5, 4, 3 keep the placeholder.
  std::vector<NumberSet> rows;
  // Eight rows 1..6 up to 43..48, plus 44..49, make a pool of all 49 numbers with nine distinct
  // rows.
  for (int s = 1; s <= 43; s += 6) rows.push_back(SetOf(Range(s, s + 5)));
  rows.push_back(SetOf(Range(44, 49)));
  const AnalysisInput all = Input(rows);
  ASSERT_EQ(all.P(), 49);
  const AnalysisResult r = AnalyseRows(all, {false, true});
  const TextGrid g = ResultTable(r);
  EXPECT_EQ(g.At(1, 1), kBar);
  EXPECT_EQ(g.At(5, 3), kBar);
  EXPECT_EQ(g.At(4, 2), kBar);
  EXPECT_NE(g.At(1, 4), kBar);
  EXPECT_EQ(g.At(6, 4), "0,0001 %");  // 9 of 13,983,816 cases
  // C(49, 6) = 13,983,816 cases of six, and only the nine rows themselves share all six numbers
  // with a row.
  EXPECT_EQ(r.hit[6].cases, 13983816u);
  EXPECT_EQ(r.hit[6].hits[6], 9u);
  // t = 3 did not run, and the pool has no bankers, so no 3-guarantee is set.
  EXPECT_FALSE(r.guarantee[3]);

  // Five bankers and cbBZ: no 4-subset contains them all ("n. a."), t = 3 is skipped.
  const AnalysisInput five = Input({Row({1, 2, 3, 4, 5, 6}), Row({1, 2, 3, 4, 5, 7})});
  // Of the C(7, 6) = 7 six-subsets, five lack a banker and are excluded, leaving the two rows
  // themselves as cases. t = 3 is skipped, and the 3-guarantee stays false because the
  // banker-count rule for a skipped t = 3 wants exactly three bankers, not five.
  const AnalysisResult b = AnalyseRows(five, {true, true});
  const TextGrid gb = ResultTable(b);
  EXPECT_EQ(Cells(gb, 1), (std::vector<std::string>{kBar, kNotApplicableCell, "0,0 %", "0,0 %"}));
  EXPECT_EQ(Cells(gb, 4), (std::vector<std::string>{kBar, kNotApplicableCell, "0,0 %", "0,0 %"}));
  EXPECT_EQ(Cells(gb, 5), (std::vector<std::string>{kBar, kBar, "100,0 %", "0,0 %"}));
  EXPECT_EQ(b.hit[6].cases, 2u);
  EXPECT_EQ(b.hit[6].excluded, 5u);
  EXPECT_FALSE(b.guarantee[3]);
  EXPECT_FALSE(b.guarantee[4]);
  EXPECT_TRUE(b.guarantee[5]);
  EXPECT_TRUE(b.guarantee[6]);
}

// DecimalRatio(a, b, d) writes a / b with d decimals and a decimal comma, rounding half up: 45235
// / 1000 gives 45,24, and 7 / 7 with no decimals gives 1.
TEST(RowAnalysis, PercentagesRoundToFourDecimalsWithGermanComma) {
  EXPECT_EQ(DecimalRatio(100, 3, 4), "33,3333");
  EXPECT_EQ(DecimalRatio(200, 3, 4), "66,6667");
  EXPECT_EQ(DecimalRatio(45234, 1000, 2), "45,23");
  EXPECT_EQ(DecimalRatio(45235, 1000, 2), "45,24");
  EXPECT_EQ(DecimalRatio(0, 7, 1), "0,0");
  EXPECT_EQ(DecimalRatio(7, 7, 0), "1");
  // Pool 1..7, rows 1..5 + 6 and 1..5 + 7: the cases holding both 6 and 7 miss one Richtiger.
  const TextGrid g = ResultTable(AnalyseRows(Input({Row({1, 2, 3, 4, 5, 6}), Row({1, 2, 3, 4, 5, 7})}), {false, true}));
  EXPECT_EQ(g.At(2, 1), "14,2857 %");  // 5 of 35 triples
  EXPECT_EQ(g.At(3, 1), "85,7143 %");
  EXPECT_EQ(g.At(4, 2), "71,4286 %");  // 25 of 35 quadruples
  EXPECT_EQ(g.At(5, 4), "71,4286 %");  // 5 of 7 cases of six
  EXPECT_EQ(g.At(6, 4), "28,5714 %");
}

struct SummaryCase {
  const char* name;
  std::vector<NumberSet> rows;
  bool bankersHit;
  // The expected tail is matched against the last lines of SummaryLines, so only the guarantee and
  // banker sentences are pinned.
  std::vector<std::string> expectedTail;  // the lines after the coverage lines
};

TEST(RowAnalysis, SummaryNamesTheGuaranteesAndBankers) {
  const NumberSet s5 = SetOf(Range(1, 5)), s4 = SetOf(Range(1, 4));
  const std::string details = "Weitere Details entnehmen Sie bitte der Tabelle \"Analyse-Ergebnis in Tabellenform\".";
  const std::string g3 = "Der Tipp gibt drei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen, für 4 "
                         "Richtige bei vier getroffenen und für 5 Richtige bei fünf getroffenen Gewinnzahlen.";
  // Leaving out the rows that hold 1..4 costs the 4-guarantee, and leaving out those that hold
  // 1..5 costs the 5-guarantee. In the banker cases every row holds the `with` numbers, so those
  // numbers become the bankers. There, 1..6 is missing, which costs the 6-guarantee. Only with
  // cbBZ do the subsets lacking a banker stop breaking the 5-guarantee. With three bankers t = 3
  // is skipped, and the 3-guarantee comes from the banker count alone.
  const SummaryCase cases[] = {
      {"g = 0", {Row({1, 2, 3, 4, 5, 6}), Row({7, 8, 9, 10, 11, 12})}, false,
       {" ",
        "Der Tipp gibt keine \"reine Treffer-Garantie\", im Sinne von X Treffer in den Gewinnzahlen ergibt gleich X "
        "Richtige.",
        details, " "}},
      {"g = 1", FullSystem(Range(1, 8), 0, {s4}), false,
       {" ", "Der Tipp gibt eine Treffer-Garantie für 3 Richtige bei drei getroffenen Gewinnzahlen.", details, " "}},
      {"g = 2", FullSystem(Range(1, 8), 0, {s5}), false,
       {" ",
        "Der Tipp gibt zwei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen und für 4 Richtige "
        "bei vier getroffenen Gewinnzahlen.",
        details, " "}},
      {"g = 3, one banker", FullSystem(Range(1, 8), Row({1}), {Row({1, 2, 3, 4, 5, 6})}), true,
       {" ", "Folgende Aussage zur Treffer-Garantie unterstellt eine getroffene Bankzahl.", g3, details, " ",
        "In den Spielreihen ist eine Bankzahl gesetzt, die in der Häufigkeitstabelle grün gefärbt ist."}},
      {"g = 3, two bankers", FullSystem(Range(1, 8), Row({1, 2}), {Row({1, 2, 3, 4, 5, 6})}), true,
       {" ", "Folgende Aussage zur Treffer-Garantie unterstellt zwei getroffene Bankzahlen.", g3, details, " ",
        "In den Spielreihen wurden 2 Bankzahlen gesetzt, die in der Häufigkeitstabelle grün gefärbt wurden."}},
      {"g = 3, three bankers, t = 3 skipped", FullSystem(Range(1, 9), Row({1, 2, 3}), {Row({1, 2, 3, 4, 5, 6})}), true,
       {" ", "Folgende Aussage zur Treffer-Garantie unterstellt drei getroffene Bankzahlen.", g3, details, " ",
        "In den Spielreihen wurden 3 Bankzahlen gesetzt, die in der Häufigkeitstabelle grün gefärbt wurden."}},
      {"bankers, analysis without them", FullSystem(Range(1, 8), Row({1}), {Row({1, 2, 3, 4, 5, 6})}), false,
       {" ",
        "Der Tipp gibt zwei Treffer-Garantien: für 3 Richtige bei drei getroffenen Gewinnzahlen und für 4 Richtige "
        "bei vier getroffenen Gewinnzahlen.",
        details, " ", "In den Spielreihen ist eine Bankzahl gesetzt, die in der Häufigkeitstabelle grün gefärbt ist."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisInput in = Input(c.rows);
    const AnalysisOptions o{c.bankersHit, true};
    // The same options go to AnalyseRows and SummaryLines, so the sentences match the columns that
    // were computed.
    const auto lines = SummaryLines(in, AnalyseRows(in, o), o);
    ASSERT_GE(lines.size(), c.expectedTail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - std::ptrdiff_t(c.expectedTail.size()), lines.end()),
              c.expectedTail);
  }
}

TEST(RowAnalysis, SummaryOfSeveralOrNoFullSystemsAndWithoutHitAnalysis) {
  // Two disjoint seven-number full systems give 7 + 7 = 14 rows over 14 numbers. C(14, 6) = 3003,
  // and 14 / 3003 = 0,47 %; without hit analysis the summary ends after nine lines.
  AnalysisInput two = Input([] {
    auto a = FullSystem(Range(1, 7)), b = FullSystem(Range(8, 14));
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }());
  two.fullSystemBoxes = 2;
  two.fullSystemRows = 14;
  const AnalysisOptions coverageOnly{false, false};
  const auto lines = SummaryLines(two, AnalyseRows(two, coverageOnly), coverageOnly);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[3],
            " Alle 6er-Reihen resultieren aus 2 Vollsystemen mit insgesamt 14 unterschiedlichen Zahlen, so dass die "
            "3003 möglichen 6er-Kombinationen zu \"nur\" 0,47 % abgesichert werden.");
  EXPECT_EQ(lines[8], " ");

  const AnalysisInput memo = Input({Row({1, 2, 3, 4, 5, 6}), Row({7, 8, 9, 10, 11, 12})});
  const auto m = SummaryLines(memo, AnalyseRows(memo, coverageOnly), coverageOnly);
  // Two disjoint rows use 12 numbers: C(12, 6) = 924 and 2 / 924 = 0,22 %. The triples give 2 * 20
  // / C(12, 3) = 40 / 220 = 18,18 %.
  EXPECT_EQ(m[3], " Wenn alle 6er-Reihen aus 12 Zahlen hätten gespielt werden sollen, so hätten 924 Reihen getippt "
                  "werden müssen.");
  EXPECT_EQ(m[4], "Aus diesem Grund werden die möglichen 6er-Kombinationen Ihres Zahlenpools von 12 Zahlen nur zu "
                  "0,22 % abgesichert.");
  EXPECT_EQ(m[5], "Die weiteren Kombinationen Ihres Zahlenpools werden wie folgt abgedeckt:");
  EXPECT_EQ(m[6], "- die möglichen 220 Kombinationen aus 3 Zahlen zu 18,18 %,");
  EXPECT_EQ(m.back(), " ");
}

TEST(RowAnalysis, NothingToAnalyse) {
  // With neither pool nor rows, only the message is set and every cell keeps kBar.
  const AnalysisResult r = AnalyseRows(AnalysisInput{}, {false, true});
  EXPECT_EQ(r.message, kNothingToAnalyseMessage);
  EXPECT_EQ(ResultTable(r).At(1, 1), kBar);
}

TEST(RowAnalysis, RatingTerms) {
  const NumberSet a = Row({1, 2, 3, 4, 5, 6}), b = Row({7, 8, 9, 10, 11, 12});
  struct Case {
    const char* name;
    std::vector<NumberSet> rows;
    const char* rating;
  } cases[] = {
      // w5 = (12 / 3) / 6 * 10, w4 = (30 / 3) / 15 * 5, w3 = (40 / 3) / 20 * 3: 12 / 18 * 10.
      {"no bankers", {a, a, b}, "6,7"},
      // Pool 1..7 complete plus a repeat, R = 8 > K6 = 7: (21 / 8 / 6 * 10 + 5 + 3) * 7 / 8 / 18 * 10.
      {"more rows than cases", [&] {
         auto rows = FullSystem(Range(1, 7));
         rows.push_back(a);
         return rows;
       }(),
       "6,0"},
      // One row covers every subset of its six numbers: w5 = 6 / 1 / 6 * 10, w4 = 5, w3 = 3, factor 1.
      {"one row", {a}, "10,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs with and without cbBZ to show that the rating never depends on bankersHit.
    EXPECT_EQ(AnalyseRows(Input(c.rows), {false, false}).rating, c.rating);
    EXPECT_EQ(AnalyseRows(Input(c.rows), {true, false}).rating, c.rating);
  }
}

TEST(RowAnalysis, AbortKeepsWhatWasFinished) {
  // Noticed before column 4: column 5 complete, 4 and 3 count nothing, no hit analysis.
  const AnalysisInput in = Input(FullSystem(Range(1, 9)));
  // A callback that always returns false stops the run after columns 6 and 5 are counted. It
  // leaves 4 and 3 at zero played, but all totals are filled and no hit analysis runs, so no
  // guarantee is set.
  const AnalysisResult r = AnalyseRows(in, {false, true}, [](std::uint64_t, std::uint64_t) { return false; });
  EXPECT_TRUE(r.aborted);
  const TextGrid g = ResultTable(r);
  EXPECT_EQ(Cells(g, 8), (std::vector<std::string>{"0", "0", "126", "84"}));
  EXPECT_EQ(Cells(g, 7), (std::vector<std::string>{"84", "126", "126", "84"}));
  EXPECT_EQ(Cells(g, 3), (std::vector<std::string>{kBar, kBar, kBar, kBar}));
  EXPECT_FALSE(r.guarantee[6]);

  // A large pool: stopped during the hit analysis, the coverage stays whole.
  std::mt19937 rng(7);
  std::vector<NumberSet> rows;
  for (int i = 0; i < 200; ++i) {
    std::vector<int> all = Range(1, 49);
    std::shuffle(all.begin(), all.end(), rng);
    rows.push_back(SetOf(std::vector<int>(all.begin(), all.begin() + 6)));
  }
  const AnalysisInput big = Input(rows);
  std::uint64_t last = 0, total = 0;
  bool monotone = true;
  const AnalysisResult cut = AnalyseRows(big, {false, true}, [&](std::uint64_t done, std::uint64_t t) {
    monotone = monotone && done >= last && done <= t;
    last = done;
    total = t;
    // Progress counts 6 + 15 + 20 = 41 smaller subsets for each of the 200 rows, then the C(49, 6)
    // cases of six, since the asserted total shows a full pool of 49. The limit therefore lets
    // coverage finish and stops the hit analysis after a million cases.
    return done < 41u * 200u + 1000000u;
  });
  EXPECT_TRUE(monotone);
  EXPECT_EQ(total, 41u * 200u + 13983816u);
  EXPECT_TRUE(cut.aborted);
  // An interrupted hit column stays Open, while the coverage counts still match a run without hit
  // analysis.
  EXPECT_EQ(cut.hit[6].state, HitState::Open);
  const AnalysisResult whole = AnalyseRows(big, {false, false});
  for (int t = 3; t <= 6; ++t) EXPECT_EQ(cut.coverage[std::size_t(t)].played, whole.coverage[std::size_t(t)].played);
}

TEST(RowAnalysis, AgreesWithTheNaiveMethodOnRandomRowSets) {
  std::mt19937 rng(20261214);
  for (int run = 0; run < 60; ++run) {
    std::vector<int> numbers = Range(1, 49);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    // Pools of 7..18 numbers, with the first 0..3 pool numbers in every row as bankers and 1..30
    // rows. About one row in five is followed by a copy of an earlier row, so repeats are
    // exercised.
    const int poolSize = 7 + int(rng() % 12);
    const int bankerCount = int(rng() % 4);
    std::vector<int> pool(numbers.begin(), numbers.begin() + poolSize);
    std::vector<NumberSet> rows;
    const int R = 1 + int(rng() % 30);
    for (int i = 0; i < R; ++i) {
      std::vector<int> rest(pool.begin() + bankerCount, pool.end());
      std::shuffle(rest.begin(), rest.end(), rng);
      std::vector<int> row(pool.begin(), pool.begin() + bankerCount);
      row.insert(row.end(), rest.begin(), rest.begin() + (6 - bankerCount));
      rows.push_back(SetOf(row));
      if (rng() % 5 == 0) rows.push_back(rows[rng() % rows.size()]);  // repeats
    }
    const AnalysisInput in = Input(rows);
    for (const AnalysisOptions o : {AnalysisOptions{false, true}, AnalysisOptions{true, true}}) {
      SCOPED_TRACE("run " + std::to_string(run) + (o.bankersHit ? " cbBZ" : ""));
      const AnalysisResult fast = AnalyseRows(in, o);
      const AnalysisResult slow = naive::AnalyseRows(in, o);
      for (int t = 3; t <= 6; ++t) {
        const auto ts = std::size_t(t);
        EXPECT_EQ(fast.coverage[ts].total, slow.coverage[ts].total) << t;
        EXPECT_EQ(fast.coverage[ts].notApplicable, slow.coverage[ts].notApplicable) << t;
        EXPECT_EQ(fast.coverage[ts].played, slow.coverage[ts].played) << t;
        EXPECT_EQ(fast.coverage[ts].repeats, slow.coverage[ts].repeats) << t;
        EXPECT_EQ(fast.hit[ts].state, slow.hit[ts].state) << t;
        EXPECT_EQ(fast.hit[ts].cases, slow.hit[ts].cases) << t;
        EXPECT_EQ(fast.hit[ts].excluded, slow.hit[ts].excluded) << t;
        EXPECT_EQ(fast.hit[ts].hits, slow.hit[ts].hits) << t;
        EXPECT_EQ(fast.guarantee[ts], slow.guarantee[ts]) << t;
      }
    }
  }
}

TEST(Holes, AreTheUncoveredSubsetsInOrder) {
  // Full system over 1..8 without the rows holding 1 2 3 4: that 4-set and nothing else of size 4.
  const AnalysisInput in = Input(FullSystem(Range(1, 8), 0, {Row({1, 2, 3, 4})}));
  const HoleList four = FindHoles(in, 4, false);
  EXPECT_EQ(four.total, 1u);
  ASSERT_EQ(four.first.size(), 1u);
  EXPECT_EQ(NumberText(four.first[0]), "1 2 3 4");
  EXPECT_EQ(HoleHeadline(four, 4), "Eine Kombination aus 4 Zahlen Ihres Pools steht in keiner Ihrer Reihen.");
  EXPECT_EQ(FindHoles(in, 3, false).total, 0u);
  EXPECT_EQ(HoleHeadline(FindHoles(in, 3, false), 3),
            "Jede Kombination aus 3 Zahlen Ihres Pools steht in einer Ihrer Reihen.");
  // The 6-holes against the naive list, sorted; the limit keeps the first ones and the total.
  const HoleList six = FindHoles(in, 6, false, 3);
  std::vector<NumberSet> expected;
  naive::ForEachSubsetOf(in.pool, 6, [&](NumberSet s) {
    if (std::none_of(in.rows.begin(), in.rows.end(), [&](NumberSet r) { return r == s; })) expected.push_back(s);
  });
  EXPECT_EQ(six.total, expected.size());
  EXPECT_EQ(six.first, std::vector<NumberSet>(expected.begin(), expected.begin() + 3));
  EXPECT_EQ(HoleHeadline(six, 6), "6 Kombinationen aus 6 Zahlen Ihres Pools stehen in keiner Ihrer Reihen; hier die ersten 3.");
  // With cbBZ only the holes with every banker count.
  const AnalysisInput b = Input({Row({1, 2, 3, 4, 5, 6}), Row({1, 7, 8, 9, 10, 11})});
  std::uint64_t withBanker = 0;
  ForEachHole(b, 2, true, [&](NumberSet s) {
    EXPECT_TRUE(Contains(s, 1));
    ++withBanker;
    return true;
  });
  EXPECT_EQ(withBanker, 0u);
  EXPECT_EQ(FindHoles(b, 2, false).total, 25u);
}

}  // namespace
}  // namespace kw
