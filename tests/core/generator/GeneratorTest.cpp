/*
 * Checks the random row generator and what is done with its rows. A GeneratorState holds the row
 * length, the wanted row count and three bit sets: bankers, killers and favourites. ToggleNumber
 * and the Check functions guard those sets with combinatorial limits before DrawRows or Generate
 * draws from a drum of numbers. Other tests cover the header text, seeded reproducibility, the
 * stop callback and the set files read and written as CRLF text. The rest turn rows into slips,
 * analysis lines, frequency cells, sortable result grids and save targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "../data/DataTestSupport.h"
#include "common/Binomial.h"
#include "generator/Generator.h"
#include "generator/GeneratorFiles.h"
#include "systems/SlipSystems.h"

using namespace kw;

namespace {

// Fills only the row length n, the row count T and the three sets; the header, the result and all
// other fields keep their defaults.
GeneratorState Request(int n, int T, std::vector<int> bank = {}, std::vector<int> killer = {},
                       std::vector<int> favourite = {}) {
  GeneratorState s;
  s.numbers = n;
  s.rows = T;
  s.bank = SetOf(bank);
  s.killer = SetOf(killer);
  s.favourite = SetOf(favourite);
  return s;
}

}  // namespace

// --- choosing -------------------------------------------------------------------------------

TEST(GeneratorChoice, KillerLimitIsTheSmallestFittingPool) {
  // Each case gives the row length, the row count, the banker count and the expected killer limit.
  // 69,993 is 7 * 9999. The limit is the largest killer count k for which C(49 - b - k, n - b)
  // still reaches 7 * T.
  struct Case {
    int n, T, b, limit;
  } cases[] = {
      {6, 9999, 0, 27},  // C(21, 6) = 54,264 < 69,993 <= C(22, 6) = 74,613
      {6, 12, 0, 40},    // a starts at n + 3 = 9
      {6, 9999, 2, 9},   // the bankers fill two places: C(38, 4) = 73,815 is the first >= 69,993
      {6, 9999, 6, 0},   // no place left to draw
      {32, 9999, 0, 12},  // C(37, 32) = 435,897 is the first >= 69,993
  };
  for (const Case& c : cases) EXPECT_EQ(KillerLimit(c.n, c.T, c.b), c.limit) << c.n << " " << c.T << " " << c.b;

  GeneratorState s = Request(6, 9999);
  // Each killer up to the limit of 27 is taken. A 28th would leave C(21, 6) = 54,264 < 69,993, so
  // it is refused with a message.
  for (int x = 1; x <= 27; ++x) ASSERT_TRUE(ToggleNumber(s, GeneratorSet::Killer, x).accepted) << x;
  const ToggleResult refused = ToggleNumber(s, GeneratorSet::Killer, 28);
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.message,
            "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen, Quotenkiller etc. lässt keine "
            "Zufallswahl zu. Dieser Quotenkiller wird daher nicht gewählt.");
  EXPECT_EQ(CountOf(s.killer), 27);
  EXPECT_TRUE(ToggleNumber(s, GeneratorSet::Killer, 5).accepted);  // switching off always works
  EXPECT_EQ(CountOf(s.killer), 26);
}

TEST(GeneratorChoice, BankersAndFavouritesStopSilentlyAndSetsStayDisjoint) {
  GeneratorState s = Request(6, 12);
  // Six bankers fill a row of six. A seventh is refused without a message, and the full banker set
  // is reported by CheckLeaveBankers instead.
  for (int x = 1; x <= 6; ++x) ASSERT_TRUE(ToggleNumber(s, GeneratorSet::Bank, x).accepted);
  const ToggleResult seventh = ToggleNumber(s, GeneratorSet::Bank, 7);
  EXPECT_FALSE(seventh.accepted);
  EXPECT_TRUE(seventh.message.empty());
  EXPECT_EQ(CheckLeaveBankers(s), "Bitte reduzieren Sie die Anzahl der Bankzahlen.\n\nIch breche erst einmal ab.");

  // A number of another set is never taken.
  EXPECT_FALSE(ToggleNumber(s, GeneratorSet::Favourite, 3).accepted);
  EXPECT_FALSE(ToggleNumber(s, GeneratorSet::Killer, 3).accepted);
  // 3 is a banker, so neither set took it and both stay empty.
  EXPECT_EQ(s.favourite | s.killer, 0u);

  // Favourites: f < 47 - n - b - k, here 47 - 6 - 6 - 0 = 35.
  for (int x = 10; x < 45; ++x) ASSERT_TRUE(ToggleNumber(s, GeneratorSet::Favourite, x).accepted) << x;
  // With 35 favourites held, the count is no longer below 35, so the next favourite is refused,
  // again without a message.
  const ToggleResult over = ToggleNumber(s, GeneratorSet::Favourite, 45);
  EXPECT_FALSE(over.accepted);
  EXPECT_TRUE(over.message.empty());
}

TEST(GeneratorChoice, FeasibilityChecksOnTheWayForward) {
  const std::string bankersLeaveTooFew =
      "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen und Bankzahlen lässt keine Zufallswahl zu. "
      "Bitte reduzieren Sie die Anzahl der Bankzahlen oder die der Zufallsreihen.\n\nIch breche erst einmal ab.";
  EXPECT_EQ(CheckLeaveBankers(Request(6, 43, {1, 2, 3, 4, 5})), "");  // C(44, 1) = 44 > 43
  // 44 rows against C(44, 1) = 44 combinations are refused: the banker check needs strictly more
  // combinations than rows.
  EXPECT_EQ(CheckLeaveBankers(Request(6, 44, {1, 2, 3, 4, 5})), bankersLeaveTooFew);
  EXPECT_EQ(CheckLeaveBankers(Request(6, 9999)), "");

  const std::string killersLeaveTooFew =
      "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen und Bankzahlen sowie Quotenkiller lässt "
      "keine Zufallswahl zu. Bitte reduzieren Sie die Anzahl der Bankzahlen, Quotenkiller oder die der "
      "Zufallsreihen.\n\nIch breche erst einmal ab.";
  // 7 * T <= C(49 - b - k, n): 27 killers leave C(22, 6) = 74,613, 28 only C(21, 6) = 54,264.
  std::vector<int> killers27;
  for (int x = 1; x <= 27; ++x) killers27.push_back(x);
  EXPECT_EQ(CheckLeaveKillers(Request(6, 9999, {}, killers27)), "");
  killers27.push_back(28);
  EXPECT_EQ(CheckLeaveKillers(Request(6, 9999, {}, killers27)), killersLeaveTooFew);
  // With bankers the rows differ only in n - b numbers: 2 bankers and 9 killers leave C(38, 4) = 73,815,
  // 10 killers C(37, 4) = 66,045; 25 killers were let through when n was counted instead.
  std::vector<int> killers;
  for (int x = 10; x <= 18; ++x) killers.push_back(x);
  EXPECT_EQ(CheckLeaveKillers(Request(6, 9999, {1, 2}, killers)), "");
  killers.push_back(19);
  EXPECT_EQ(CheckLeaveKillers(Request(6, 9999, {1, 2}, killers)), killersLeaveTooFew);
  for (int x = 20; x <= 34; ++x) killers.push_back(x);
  // Adding further killers never makes the request feasible again.
  EXPECT_EQ(CheckLeaveKillers(Request(6, 9999, {1, 2}, killers)), killersLeaveTooFew);
}

TEST(GeneratorChoice, RowCountMustBeAPositiveWholeNumber) {
  // Spaces around the digits and leading zeros are allowed, as is a dot between groups of exactly
  // three digits.
  for (const char* good : {"1", "12", " 9999 ", "0042", "9.999"}) EXPECT_TRUE(ParseRowCount(good).rows.has_value()) << good;
  EXPECT_EQ(ParseRowCount("0042").rows, 42);
  EXPECT_EQ(ParseRowCount("1.000").rows, 1000);  // German thousands separator
  EXPECT_EQ(ParseRowCount("").message, "Bitte geben Sie die gewünschte Anzahl der Tipps an.\n\nIch breche erst einmal ab.");
  EXPECT_EQ(ParseRowCount("1,000").message,
            "Die Anzahl der Tipps muss eine ganze Zahl von 1 bis 9.999 sein, „1,000“ ist keine.\n\n"
            "Ich breche erst einmal ab.");
  // These are refused: zero, a comma, digit groups of other than three, a leading or doubled dot,
  // values above 9,999, a sign, trailing letters, and a digit string too long for any integer
  // type.
  for (const char* bad : {"0", "1.5", "1,000", "1.00", "10.000", "1.0000", ".100", "1..000", "10000", "-3", "12a", "99999999999999999999"}) {
    const RowCountResult r = ParseRowCount(bad);
    EXPECT_FALSE(r.rows.has_value()) << bad;
    EXPECT_FALSE(r.message.empty()) << bad;
  }
}

TEST(GeneratorChoice, ImpossibleRequestsAreRefusedBeforeDrawing) {
  EXPECT_EQ(CheckRequest(Request(6, 9999, {1, 2, 3}, {4, 5}, {6, 7})), "");
  // With as many bankers as numbers per row, no place is left for a random number.
  EXPECT_EQ(CheckRequest(Request(6, 12, {1, 2, 3, 4, 5, 6})),
            "Mit 6 Bankzahlen bleibt in einer Reihe aus 6 Zahlen kein Platz für eine Zufallszahl. Bitte reduzieren "
            "Sie die Anzahl der Bankzahlen.\n\nIch breche ab.");
  // Five bankers and 40 killers leave 4 numbers: only 4 rows.
  std::vector<int> killers;
  for (int x = 10; x < 50; ++x) killers.push_back(x);
  // Killers 10..49 and bankers 1..5 leave 6, 7, 8 and 9. Each row adds one of these to the
  // bankers, so only C(4, 1) = 4 rows exist.
  EXPECT_EQ(CheckRequest(Request(6, 5, {1, 2, 3, 4, 5}, killers)),
            "Aus den 4 Zahlen ohne Bankzahlen und Quotenkiller lassen sich nur 4 verschiedene Reihen bilden, "
            "gewünscht sind 5. Bitte reduzieren Sie die Anzahl der Bankzahlen, Quotenkiller oder die der "
            "Zufallsreihen.\n\nIch breche ab.");
  EXPECT_EQ(CheckRequest(Request(6, 4, {1, 2, 3, 4, 5}, killers)), "");  // exactly all rows possible
  // With no bankers, the 9 free numbers cannot fill a row of 12, so the message says that no row
  // can be formed at all.
  EXPECT_EQ(CheckRequest(Request(12, 9999, {}, killers)),
            "Aus den 9 Zahlen ohne Bankzahlen und Quotenkiller lässt sich keine Reihe bilden, gewünscht sind "
            "9.999. Bitte reduzieren Sie die Anzahl der Bankzahlen, Quotenkiller oder die der Zufallsreihen.\n\n"
            "Ich breche ab.");
  // Zero rows and 33 numbers per row are refused as well.
  EXPECT_FALSE(CheckRequest(Request(6, 0)).empty());
  EXPECT_FALSE(CheckRequest(Request(33, 1)).empty());

  // Drawn anyway, it ends with every row there is.
  const DrawOutcome all = DrawRows(Request(6, 5, {1, 2, 3, 4, 5}, killers), 1);
  EXPECT_EQ(all.rows.size(), 4u);
  EXPECT_TRUE(all.stopped);
  EXPECT_TRUE(DrawRows(Request(12, 3, {}, killers), 1).rows.empty());  // 9 numbers left for rows of 12

  GeneratorState s = Request(6, 5, {1, 2, 3, 4, 5}, killers);
  s.header1 = "alt";
  // Generate checks the request first; a non-empty return is the refusal text.
  EXPECT_FALSE(Generate(s, 1).empty());
  EXPECT_EQ(s.header1, "alt");  // a refused request changes nothing
  EXPECT_TRUE(s.result.empty());
}

// --- generating -----------------------------------------------------------------------------

TEST(GeneratorDraw, HeaderLines) {
  struct Case {
    std::vector<int> b, k, f;
    const char* line1;
    const char* line2;
  } cases[] = {
      {{}, {}, {}, "Es wurden keine Bankzahlen gesetzt, Quotenkiller gesperrt oder Favoriten gewählt. ",
       "Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen:"},
      {{7, 19}, {}, {3}, "Unter Berücksichtigung der Bankzahlen 7 19",
       " und des Favoriten 3 brachte die Auswahl folgende Zufallsreihen:"},
      {{7}, {1}, {}, "Unter Berücksichtigung der Bankzahl 7 und des Quotenkillers 1",
       " brachte die Auswahl folgende Zufallsreihen:"},
      {{}, {1, 2}, {3, 4}, "Unter Berücksichtigung der Quotenkiller 1 2",
       " und der Favoriten 3 4 brachte die Auswahl folgende Zufallsreihen:"},
      {{}, {12}, {}, "Unter Berücksichtigung des Quotenkillers 12", " brachte die Auswahl folgende Zufallsreihen:"},
      {{1, 2}, {3, 4}, {}, "Unter Berücksichtigung der Bankzahlen 1 2 und der Quotenkiller 3 4",
       " brachte die Auswahl folgende Zufallsreihen:"},
      {{}, {}, {5}, "Unter Berücksichtigung ", "des Favoriten 5 brachte die Auswahl folgende Zufallsreihen:"},
      {{}, {}, {5, 6}, "Unter Berücksichtigung ", "der Favoriten 5 6 brachte die Auswahl folgende Zufallsreihen:"},
  };
  for (const Case& c : cases) {
    const HeaderLines h = MakeHeaderLines(SetOf(c.b), SetOf(c.k), SetOf(c.f));
    EXPECT_EQ(h.line1, c.line1);
    EXPECT_EQ(h.line2, c.line2);
  }
}

TEST(GeneratorDraw, DrumHoldsFavouritesTwiceAndNeitherBankersNorKillers) {
  // The drum lists 1..49 in ascending order, without bankers and killers, and with each favourite
  // twice: 49 + 1 = 50 entries here.
  const std::vector<int> drum = BuildDrum(0, 0, SetOf({10}));
  EXPECT_EQ(drum.size(), 50u);
  EXPECT_EQ(std::count(drum.begin(), drum.end(), 10), 2);
  EXPECT_TRUE(std::is_sorted(drum.begin(), drum.end()));
  // 49 - 2 bankers - 1 killer + 2 extra favourite copies = 48.
  EXPECT_EQ(BuildDrum(SetOf({1, 2}), SetOf({3}), SetOf({4, 5})).size(), 49u - 2 - 1 + 2);
}

TEST(GeneratorDraw, RowsHoldAllBankersNoKillerAndAreDistinct) {
  struct Case {
    GeneratorState s;
  } cases[] = {
      {Request(6, 9999)},
      {Request(6, 9999, {7, 19}, {1, 2, 3, 4, 5, 6, 8, 9, 10}, {11, 12})},
      {Request(32, 500, {1, 2, 3, 4, 5}, {49}, {20})},
      {Request(6, 4, {1, 2, 3, 4, 5}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                          30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                          49})},
  };
  // The seed is fixed so the draws repeat. The last case asks for exactly the four rows that exist
  // and must get all of them without stopping.
  for (const Case& c : cases) {
    const DrawOutcome out = DrawRows(c.s, 4711);
    ASSERT_EQ(out.rows.size(), static_cast<std::size_t>(c.s.rows));
    EXPECT_FALSE(out.stopped);
    std::set<NumberSet> distinct(out.rows.begin(), out.rows.end());
    EXPECT_EQ(distinct.size(), out.rows.size());
    for (NumberSet row : out.rows) {
      ASSERT_EQ(CountOf(row), c.s.numbers);
      ASSERT_EQ(row & c.s.bank, c.s.bank);
      ASSERT_EQ(row & c.s.killer, 0u);
      // (NumberSet{1} << 50) - 2 sets bits 1..49 and clears bit 0, so any bit outside the grid
      // shows up here.
      ASSERT_EQ(row & ~((NumberSet{1} << 50) - 2), 0u);  // only 1..49
    }
  }
}

TEST(GeneratorDraw, SameSeedSameRowsAndTheCallbackStops) {
  const GeneratorState s = Request(6, 200, {7});
  // The seed alone decides the rows: equal seeds give equal lists, and another seed gives another
  // list.
  EXPECT_EQ(DrawRows(s, 99).rows, DrawRows(s, 99).rows);
  EXPECT_NE(DrawRows(s, 99).rows, DrawRows(s, 100).rows);

  int calls = 0;
  // The callback gets the number of rows accepted so far and the wanted count; returning false
  // stops the draw. Here the second call returns false.
  const DrawOutcome stopped = DrawRows(Request(6, 9999), 1, [&](int accepted, int wanted) {
    EXPECT_EQ(wanted, 9999);
    EXPECT_LE(accepted, wanted);
    return ++calls < 2;
  });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(calls, 2);
  EXPECT_LT(stopped.rows.size(), 9999u);
}

TEST(GeneratorDraw, FavouriteIsDrawnAboutTwiceAsOftenAsAFreeNumber) {
  // Rows of 6 from 49 with one favourite: the favourite is in about 11.8 % of the rows, a free
  // number in about 6.1 %; 9,999 rows keep the ratio well within 1.75 .. 2.25.
  GeneratorState s = Request(6, 9999, {}, {}, {10});
  const DrawOutcome out = DrawRows(s, 20261214);
  // RowFrequencies counts how often each number occurs across the rows. The favourite's count is
  // compared with the mean count of the other 48 numbers.
  const auto cells = RowFrequencies(GridRowsOf(out.rows), 0, 0, s.favourite);
  double free = 0;
  for (int x = 1; x <= 49; ++x)
    if (x != 10) free += cells[static_cast<std::size_t>(x)].count;
  free /= 48;
  const double ratio = cells[10].count / free;
  EXPECT_GT(ratio, 1.75);
  EXPECT_LT(ratio, 2.25);
}

TEST(GeneratorDraw, GenerateFillsHeaderAndResultAndSortOrdersRows) {
  GeneratorState s = Request(6, 12);
  // An empty return means the request was accepted; the header is split over header1 and header2,
  // and result holds the rows.
  EXPECT_EQ(Generate(s, 5), "");
  EXPECT_EQ(s.header1 + s.header2,
            "Es wurden keine Bankzahlen gesetzt, Quotenkiller gesperrt oder Favoriten gewählt. "
            "Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen:");
  ASSERT_EQ(s.result.size(), 12u);
  EXPECT_EQ(ResultCaption(12, 6), "12 Zufallsreihen mit 6 Zahlen");

  std::vector<NumberSet> rows = {SetOf({2, 3, 4, 5, 6, 7}), SetOf({1, 2, 3, 4, 5, 9}), SetOf({1, 2, 3, 4, 5, 8})};
  // Rows compare number by number from the smallest: {1..5, 8} comes before {1..5, 9}, and both
  // come before a row starting with 2.
  SortRows(rows);
  EXPECT_EQ(rows, (std::vector<NumberSet>{SetOf({1, 2, 3, 4, 5, 8}), SetOf({1, 2, 3, 4, 5, 9}),
                                          SetOf({2, 3, 4, 5, 6, 7})}));
}

// --- files and hand-offs --------------------------------------------------------------------

TEST(GeneratorFiles, SetFilesRoundTripAsCp1252CrLf) {
  TempFolder dir;
  // Numbers are written in ascending order, one per CRLF line, whatever order the set was built
  // in.
  EXPECT_EQ(WriteSetFile(dir / "Bankzahlen.genz", SetOf({49, 3, 17})), "");
  std::ifstream in(dir / "Bankzahlen.genz", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "3\r\n17\r\n49\r\n");
  EXPECT_EQ(EncodeSetFile(0), Bytes{});
  // The second argument is the set of numbers already taken elsewhere. A missing file gives no
  // value, not an empty set.
  EXPECT_EQ(ReadSetFile(dir / "Bankzahlen.genz", 0), SetOf({3, 17, 49}));
  EXPECT_FALSE(ReadSetFile(dir / "fehlt.genz", 0).has_value());
}

TEST(GeneratorFiles, HandEditedSetFilesLoadWhatIsValid) {
  // Each case holds the file content, the numbers taken by other sets and the set expected. Only
  // lines that hold a number 1..49 after trimming spaces count; repeats and taken numbers are
  // dropped, and a last line without a line end still counts.
  struct Case {
    const char* name;
    std::string content;
    NumberSet taken;
    NumberSet expected;
  } cases[] = {
      {"junk lines", "3\r\nabc\r\n\r\n 17 \r\n4x\r\n-5\r\n0\r\n50\r\n100\r\n49", 0, SetOf({3, 17, 49})},
      {"repeats and unix line ends", "7\n7\n8\n", 0, SetOf({7, 8})},
      {"numbers of another set", "1\r\n2\r\n3\r\n", SetOf({2}), SetOf({1, 3})},
      {"truncated in a number", "12\r\n4", 0, SetOf({12, 4})},
      {"foreign binary", std::string("\x00\xff\x01\r\n\x89PNG\x1a\n7", 12), 0, SetOf({7})},
      {"long line", std::string(1000, '1') + "\r\n5\r\n", 0, SetOf({5})},
  };
  for (const Case& c : cases) {
    const Bytes bytes(c.content.begin(), c.content.end());
    EXPECT_EQ(ParseSetFile(bytes, c.taken), c.expected) << c.name;
  }
  // A huge file is read only at its start.
  std::string huge = "9\r\n";
  while (huge.size() < 200000) huge += "x\r\n";
  // The 10 lies beyond 200,000 bytes of filler and is never reached; the 9 at the start is read.
  huge += "10\r\n";
  EXPECT_EQ(ParseSetFile(Bytes(huge.begin(), huge.end()), 0), SetOf({9}));

  // Skipped lines are named (blank lines and numbers of another set are no fault); a UTF-8 mark
  // does not cost the first number.
  const std::string junk = "\xEF\xBB\xBF" "5\r\nabc\r\n\r\n5\r\n2\r\n50\r\n7";
  const SetFileContent read = ParseSetFileLines(Bytes(junk.begin(), junk.end()), SetOf({2}));
  EXPECT_EQ(read.set, SetOf({5, 7}));
  EXPECT_EQ(read.skipped, (std::vector<int>{2, 4, 6}));
  // Only the file name of the path appears in the text, and an empty list gives no text.
  EXPECT_EQ(SkippedSetLinesText("/x/Killer.genz", read.skipped),
            "In der Datei Killer.genz habe ich 3 Zeilen übersprungen, die keine Zahl von 1 bis 49 oder eine schon "
            "gelesene Zahl enthalten (Zeilen 2, 4, 6). Die übrigen Zahlen habe ich eingelesen.");
  EXPECT_EQ(SkippedSetLinesText("Killer.genz", {}), "");
}

TEST(GeneratorFiles, SavingLongRowsAsSlipsSaysWhatTheyCost) {
  const std::vector<GridRow> ten(30, GridRow{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Each row of 10 becomes a full system of C(10, 6) = 210 rows. 30 * 210 = 6,300 rows at 1.20 €
  // each give 7,560.00 €.
  EXPECT_EQ(SlipsCostQuestion(ten),
            "Die 30 Reihen mit je 10 Zahlen werden als 30 Vollsysteme 010 gespeichert: zusammen 6.300 Tippreihen für "
            "7.560,00 € je Ziehung (ohne Gebühren).\n\nSoll ich sie so speichern?");
  // Mixed lengths give C(7, 6) + C(8, 6) = 7 + 28 = 35 rows, which is 42.00 €.
  EXPECT_EQ(SlipsCostQuestion({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8}}),
            "Die 2 Reihen mit 7 bis 8 Zahlen werden als Vollsysteme gespeichert: zusammen 35 Tippreihen für 42,00 € "
            "je Ziehung (ohne Gebühren).\n\nSoll ich sie so speichern?");
  EXPECT_EQ(SlipsCostQuestion({{1, 2, 3, 4, 5, 6}}), "");                      // normal slips: no question
  EXPECT_EQ(SlipsCostQuestion({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}}), "");  // refused anyway
}

TEST(GeneratorFiles, LoadingKeepsTheThreeSetsDisjoint) {
  TempFolder dir;
  // A number already among the bankers is dropped from the killers: the 2 here. Numbers in either
  // set are dropped from the favourites: the 1 and 3. The loaded favourites replace the 40 held
  // before.
  WriteBytes(dir / "Bankzahlen.genz", Bytes{'1', '\r', '\n', '2', '\r', '\n'});
  WriteBytes(dir / "Killer.genz", Bytes{'2', '\r', '\n', '3', '\r', '\n'});
  WriteBytes(dir / "Favoriten.genz", Bytes{'1', '\n', '3', '\n', '4', '\n'});
  GeneratorState s;
  s.favourite = SetOf({40});
  LoadGeneratorSets(s, dir.path());
  EXPECT_EQ(s.bank, SetOf({1, 2}));
  EXPECT_EQ(s.killer, SetOf({3}));
  EXPECT_EQ(s.favourite, SetOf({4}));

  // A missing file leaves its set as it was.
  std::filesystem::remove(dir / "Favoriten.genz");
  s.favourite = SetOf({40});
  LoadGeneratorSets(s, dir.path());
  EXPECT_EQ(s.favourite, SetOf({40}));
}

TEST(GeneratorFiles, ThirtyRowsAsNormalSlipsOfTwelveBoxes) {
  std::vector<NumberSet> rows;
  // Row r holds 1 + r % 40 plus 41..45, so the 30 rows differ only in their smallest number, 1 to
  // 30.
  for (int r = 0; r < 30; ++r) rows.push_back(SetOf({1 + r % 40, 41, 42, 43, 44, 45}));
  const SlipsResult slips = SlipsOfRows(GridRowsOf(rows), 12);
  ASSERT_EQ(slips.error, "");
  ASSERT_EQ(slips.tickets.size(), 3u);
  for (std::size_t s = 0; s < 3; ++s) {
    const TGetippt& t = slips.tickets[s];
    EXPECT_EQ(t.Nr, static_cast<int>(s) + 1);
    EXPECT_EQ(t.VTag, 3);
    EXPECT_EQ(t.KastDef, 12);
    EXPECT_FALSE(t.system);
    EXPECT_EQ(t.name, "");
    std::array<std::uint8_t, kTicketRecordSize> record{};
    EncodeTicket(t, record.data());
    // Every slip built from rows must pass CheckTicketRecord once encoded.
    EXPECT_EQ(CheckTicketRecord(record.data()), "");
  }
  const TGetippt& third = slips.tickets[2];
  // The third slip takes rows 25..30 in boxes 1..6, so boxes 7..12 stay all zero.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(third.nz[std::size_t(i)][0], 25 + i) << "box " << i + 1;
  for (int i = 6; i < 12; ++i) EXPECT_EQ(third.nz[std::size_t(i)], (std::array<std::uint8_t, 6>{})) << i + 1;

  TempFolder dir;
  // The written file reads back as exactly the same slips.
  EXPECT_EQ(WriteRowsAsSlips(dir / "z.nkgl", GridRowsOf(rows), 12), "");
  EXPECT_EQ(ReadTicketFile(dir / "z.nkgl").tickets, slips.tickets);
}

TEST(GeneratorFiles, LongerRowsBecomeFullSystemSlips) {
  std::vector<NumberSet> rows;
  // Seven rows of 13 numbers differ only in their last number, 20 + r.
  for (int r = 0; r < 7; ++r) rows.push_back(SetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20 + r}));
  const SlipsResult slips = SlipsOfRows(GridRowsOf(rows), 12);
  ASSERT_EQ(slips.error, "");
  ASSERT_EQ(slips.tickets.size(), 2u);  // six boxes per system slip
  const TGetippt& first = slips.tickets[0];
  EXPECT_TRUE(first.system);
  // A row of 13 numbers becomes the full system named 013, with its numbers in sysz of its box;
  // the thirteenth number of the first row is 20.
  EXPECT_EQ(ScheinSysteme()[first.sysNr[0]].name, "013");
  EXPECT_EQ(first.sysz[0][12], 20);
  EXPECT_EQ(slips.tickets[1].sysNr[1], 0);  // the unused boxes of the last slip
  for (const TGetippt& t : slips.tickets) {
    std::array<std::uint8_t, kTicketRecordSize> record{};
    EncodeTicket(t, record.data());
    EXPECT_EQ(CheckTicketRecord(record.data()), "");
  }

  struct Case {
    int numbers;
    const char* system;
  } systems[] = {{7, "007"}, {16, "016"}};
  for (const Case& c : systems) {
    NumberSet row = 0;
    for (int x = 1; x <= c.numbers; ++x) row = With(row, x);
    EXPECT_EQ(ScheinSysteme()[SlipsOfRows(GridRowsOf({row}), 12).tickets.at(0).sysNr[0]].name, c.system);
  }

  NumberSet seventeen = 0;
  for (int x = 1; x <= 17; ++x) seventeen = With(seventeen, x);
  // 17 numbers exceed the largest full system, so no slip is made.
  const SlipsResult refused = SlipsOfRows(GridRowsOf({seventeen}), 12);
  EXPECT_TRUE(refused.tickets.empty());
  EXPECT_EQ(refused.error,
            "Reihen mit 17 Zahlen passen auf keinen Lottoschein; das größte Vollsystem eines Systemscheins, 016, "
            "hat 16 Zahlen.\n\nIch breche ab.");
  EXPECT_EQ(SlipsOfRows({}, 12).error, "Es gibt nichts zu speichern.\n\nIch breche ab.");
  // Rows of different lengths in one save are refused.
  EXPECT_FALSE(SlipsOfRows({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}}, 12).error.empty());
}

TEST(GeneratorFiles, AnalysisGetsRowsOfSixAndRefusesLongerOnes) {
  const AnalysisRows six = RowsForAnalysis({{3, 7, 12, 19, 23, 31}, {1, 2, 3, 4, 5, 6}});
  EXPECT_EQ(six.error, "");
  // Each row of six becomes one line of comma-joined numbers, in the order given.
  EXPECT_EQ(six.lines, (std::vector<std::string>{"3,7,12,19,23,31", "1,2,3,4,5,6"}));
  // Longer rows are refused as a whole rather than cut to six.
  const AnalysisRows eight = RowsForAnalysis({{1, 2, 3, 4, 5, 6, 7, 8}});
  EXPECT_TRUE(eight.lines.empty());
  EXPECT_EQ(eight.error,
            "Die Reihen haben 8 Zahlen, die Analyse prüft aber Reihen aus sechs Zahlen. Nur die ersten sechs Zahlen "
            "jeder Reihe zu prüfen, ergäbe ein falsches Bild.\n\nIch breche ab.");
  EXPECT_EQ(RowsForAnalysis({}).error, "Es gibt nichts zu analysieren.\n\nIch breche ab.");
}

TEST(GeneratorFiles, FrequenciesWithTheColoursOfTheSets) {
  const std::vector<GridRow> rows = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}};
  // The sets are bankers {1}, killers {49} and favourites {7}. Each cell shows its count, or " -"
  // for none, in the colours of its set.
  const auto cells = RowFrequencies(rows, SetOf({1}), SetOf({49}), SetOf({7}));
  EXPECT_EQ(cells[1].text, "2");
  EXPECT_EQ(cells[7].text, "1");
  EXPECT_EQ(cells[49].text, " -");
  EXPECT_EQ(cells[1].background, (Rgb{0, 128, 0}));
  EXPECT_EQ(cells[1].foreground, (Rgb{255, 255, 255}));
  EXPECT_EQ(cells[49].background, (Rgb{255, 0, 0}));
  EXPECT_EQ(cells[7].background, (Rgb{0, 255, 0}));
  EXPECT_EQ(cells[7].foreground, (Rgb{0, 0, 0}));
  // A number in no set has no background.
  EXPECT_FALSE(cells[2].background.has_value());
}

TEST(GeneratorFiles, ResultGridAndItsSortKeepEveryNumber) {
  const std::vector<NumberSet> rows = {SetOf({9, 3, 20, 41, 12, 7, 44}), SetOf({1, 2, 3, 4, 5, 6, 49}),
                                       SetOf({3, 7, 9, 12, 20, 40, 45})};
  const TextGrid grid = ResultGrid(rows, 7);
  // There is one column for the row number plus one per number, and a heading row above the three
  // rows.
  ASSERT_EQ(grid.columns, 8);
  ASSERT_EQ(grid.rows, 4);
  EXPECT_EQ(grid.At(0, 0), "Reihe");
  EXPECT_EQ(grid.At(0, 7), "Z 7");
  EXPECT_EQ(grid.At(1, 0), "1");
  // Numbers within a row are shown in ascending order: the first row's smallest is 3 and its
  // largest 44.
  EXPECT_EQ(grid.At(1, 1), "3");
  EXPECT_EQ(grid.At(1, 7), "44");
  EXPECT_EQ(RowsOfGrid(grid), GridRowsOf(rows));

  // Ordered by the first six numbers, then the seventh; numbered anew.
  const TextGrid sorted = SortedGrid(grid);
  // rows[2] and rows[0] agree in their first five numbers and differ at the sixth, 40 against 41,
  // so rows[2] comes first.
  EXPECT_EQ(RowsOfGrid(sorted), GridRowsOf({rows[1], rows[2], rows[0]}));
  // Rows are numbered anew after sorting, so the third data row reads 3.
  EXPECT_EQ(sorted.At(3, 0), "3");
  EXPECT_EQ(sorted.At(0, 1), "Z 1");

  // Cells of a hand-made file that hold no number 1..49 count as empty.
  TextGrid odd(4, 2);
  // The grid has a heading row and one data row with three number cells.
  odd.At(1, 1) = "7";
  odd.At(1, 2) = "x";
  odd.At(1, 3) = "50";
  // "x" and 50 hold no number 1..49 and read as 0; sorting keeps the row unchanged.
  EXPECT_EQ(RowsOfGrid(odd), (std::vector<GridRow>{{7, 0, 0}}));
  EXPECT_EQ(RowsOfGrid(SortedGrid(odd)), (std::vector<GridRow>{{7, 0, 0}}));
}

// The chosen filter decides what is written; a name typed without an ending used to become slips.
TEST(GeneratorFiles, SaveFilterDecidesTypeAndEnding) {
  TempFolder dir;
  const struct {
    const char* typed;
    int filter;
    const char* file;
    bool slips;
  } cases[] = {
      {"zufall", 0, "zufall.lotz", false},     {"zufall", 1, "zufall.nkgl", true},
      {"zufall.LOTZ", 0, "zufall.LOTZ", false}, {"zufall.nkgl", 1, "zufall.nkgl", true},
      {"alt.nkgl", 0, "alt.nkgl.lotz", false},  {"reihen.2024", 1, "reihen.2024.nkgl", true},
  };
  for (const auto& k : cases) {
    // Filter 0 writes a row file ending in .lotz, and filter 1 writes slips ending in .nkgl. A
    // typed ending that matches the filter is kept in any letter case; any other ending gets the
    // filter's ending appended.
    const auto target = GeneratorSaveTargetFor(dir / k.typed, k.filter);
    EXPECT_EQ(target.file, dir / k.file) << k.typed;
    EXPECT_EQ(target.slips, k.slips) << k.typed;
    EXPECT_EQ(target.question, "") << k.typed;
  }
  // The dialog asked about "zufall", not about the file really written.
  std::ofstream(dir / "zufall.lotz") << "x";
  // The existing-file question names the file actually written: typing "zufall" with filter 0 asks
  // about zufall.lotz.
  EXPECT_EQ(GeneratorSaveTargetFor(dir / "zufall", 0).question,
            "Die Datei „zufall.lotz“ gibt es bereits.\n\nSoll sie ersetzt werden?");
  // When the typed name already is the file to be written, no question is returned even though
  // that file exists.
  EXPECT_EQ(GeneratorSaveTargetFor(dir / "zufall.lotz", 0).question, "");
}
