/*
 * Checks how slip systems and tip-center systems expand into six-number rows, how their German
 * descriptions read, how row grids are written to and read back from row files, and what the
 * n-over-k calculator returns. The expected values are small worked cases. Full systems must yield
 * C(z,6) rows in lexicographic order, and reduced systems must yield their scheme's row count.
 * Failing input must give an empty result, or an error with an unopened grid. Positions supplies
 * 1..z as the player's numbers, so each expanded row lists scheme positions directly.
 */
#include <gtest/gtest.h>

#include "systems/Descriptions.h"
#include "systems/Expansion.h"
#include "systems/NOverK.h"
#include "systems/RowFile.h"
#include "systems/SlipSystems.h"

using namespace kw;

namespace {

// Returns 1..z; a z of 0 or less gives an empty vector.
std::vector<int> Positions(int z) {
  std::vector<int> n;
  for (int i = 1; i <= z; ++i) n.push_back(i);
  return n;
}

// The scheme of system 134 (7 numbers, 2 bank numbers).
const std::vector<SchemeRow> kScheme134 = {
    {1, 3, 4, 5}, {1, 2, 3, 6}, {1, 2, 5, 6}, {3, 4, 5, 6}, {2, 3, 4, 5}, {1, 2, 4, 6},
    {3, 4, 5, 7}, {1, 5, 6, 7}, {2, 3, 6, 7}, {2, 4, 6, 7}, {1, 2, 5, 7}, {1, 3, 4, 7}};

}  // namespace

TEST(SlipExpansion, SchemesAndFullSystems) {
  // System 1 keeps its twelve given rows; the last one, 3 4 5 6 7 8, leaves out positions 1, 2 and
  // 9.
  auto rows = ExpandSlipSystem(1, Positions(9));
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front(), (Row6{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rows.back(), (Row6{3, 4, 5, 6, 7, 8}));

  // A full system of 13 numbers yields every 6-subset, C(13,6) = 1716, in lexicographic order, so
  // the second row only raises the last position from 6 to 7.
  rows = ExpandSlipSystem(18, Positions(13));  // "013"
  ASSERT_EQ(rows.size(), 1716u);
  EXPECT_EQ(rows.front(), (Row6{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rows[1], (Row6{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(rows.back(), (Row6{8, 9, 10, 11, 12, 13}));
  // C(16,6) = 8008 for system 21, the last full system.
  EXPECT_EQ(ExpandSlipSystem(21, Positions(16)).size(), 8008u);

  // The player's numbers replace the positions; an empty field stays 0.
  rows = ExpandSlipSystem(12, {3, 9, 14, 0, 27, 33, 48});
  // C(7,6) = 7 rows. Positions map to the player's numbers in slip order without sorting, so the 0
  // stays in the fourth field and the first row is simply the first six fields.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows.front(), (Row6{3, 9, 14, 0, 27, 33}));
  // The last row drops only the first field, 3.
  EXPECT_EQ(rows.back(), (Row6{9, 14, 0, 27, 33, 48}));

  // System 1 needs exactly nine numbers; eight give no rows.
  EXPECT_TRUE(ExpandSlipSystem(1, Positions(8)).empty());  // wrong count of numbers
  // System numbers outside 1..21 give no rows.
  EXPECT_TRUE(ExpandSlipSystem(0, {}).empty());
  EXPECT_TRUE(ExpandSlipSystem(22, Positions(9)).empty());
}

TEST(CenterExpansion, BankNumbersFromTheRightThenSorted) {
  // Seven numbers, twelve rows and two bank numbers: each scheme row holds four positions, and the
  // two bank numbers fill it up to six.
  const TCenterSystem s134{7, 12, 2, {}};
  const std::vector<int> P = {3, 8, 15, 22, 30, 41, 47}, B = {5, 44};
  auto rows = ExpandCenterRows(s134, kScheme134, false, CenterSortsBankNumbers(134), P, B);
  ASSERT_EQ(rows.size(), 12u);
  // Trace: scheme row 1 3 4 5 picks 3, 15, 22 and 30 from P; adding 5 and 44 and sorting gives 3 5
  // 15 22 30 44.
  EXPECT_EQ(rows.front(), (Row6{3, 5, 15, 22, 30, 44}));
  for (const auto& r : rows) EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));

  // Without the sort rule the bank columns stay empty.
  rows = ExpandCenterRows(s134, kScheme134, false, false, P, B);
  // The four picked numbers stay in front, and the two bank fields are left at 0.
  EXPECT_EQ(rows.front(), (Row6{3, 15, 22, 30, 0, 0}));

  // With the full flag and no scheme, every 5-subset of the seven numbers is used, C(7,5) = 21,
  // and the single bank number 20 is sorted into each row.
  const TCenterSystem s242{7, 21, 1, {100, 100, 100, 100}};  // full, one bank number
  rows = ExpandCenterRows(s242, {}, true, CenterSortsBankNumbers(242), {1, 2, 3, 4, 5, 6, 49}, {20});
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows.front(), (Row6{1, 2, 3, 4, 5, 20}));
  // The last 5-subset, 3 4 5 6 49, gets 20 sorted in between 6 and 49.
  EXPECT_EQ(rows.back(), (Row6{3, 4, 5, 6, 20, 49}));
  for (const auto& r : rows) EXPECT_NE(std::find(r.begin(), r.end(), 20), r.end());

  // The system takes two bank numbers, so passing only one gives no rows.
  EXPECT_TRUE(ExpandCenterRows(s134, kScheme134, false, true, P, {5}).empty());  // one bank number too few
  // These checks pin the boundaries of the sort rule: 50 and 206 do not sort, while 51 and 207 do.
  EXPECT_FALSE(CenterSortsBankNumbers(50));
  EXPECT_TRUE(CenterSortsBankNumbers(51));
  EXPECT_FALSE(CenterSortsBankNumbers(206));
  EXPECT_TRUE(CenterSortsBankNumbers(207));
}

TEST(Descriptions, SlipSystems) {
  // The label gives a letter, the count of numbers and the count of rows; system 10 has 50 rows.
  EXPECT_EQ(SlipSystemLabel(10), "A: 10 Zahlen in 50 Reihen");
  EXPECT_EQ(SlipSystemLabel(21), "V: 16 Zahlen in 8008 Reihen");
  // A reduced system's long text adds the full-system comparison, here C(9,6) = 84 rows.
  EXPECT_EQ(SlipSystemLongDescription(1),
            "9 Zahlen werden in 12 Reihen als VEW-System kombiniert. In einem Vollsystem wären aus 9 Zahlen 84 Reihen "
            "zu bilden.");
  // A full system's text has only the first sentence.
  EXPECT_EQ(SlipSystemLongDescription(12), "7 Zahlen werden in 7 Reihen als Vollsystem kombiniert.");
  // The short text leaves out the comparison, even for reduced system 8.
  EXPECT_EQ(SlipSystemShortDescription(8), "26 Zahlen werden in 130 Reihen als VEW-System kombiniert.");
  // System 0 is out of range and gives an empty string.
  EXPECT_EQ(SlipSystemLongDescription(0), "");

  // Systems 3..11 expand by our own constructions, and their descriptions say so; 609 and 710
  // keep their given rows, the full systems have only one way to expand.
  const std::string own =
      " Die Reihen sind ein eigenes Abwicklungsschema von Kugelwerk. Ein echter Systemschein wird nach der amtlichen "
      "Tabelle der Lotteriegesellschaft ausgewertet, die andere Reihen bilden kann.";
  // System 3 shows the whole pattern: the count sentence, the comparison with C(12,6) = 924, then
  // the own-scheme note.
  EXPECT_EQ(SlipSystemLongDescription(3),
            "12 Zahlen werden in 22 Reihen als VEW-System kombiniert. In einem Vollsystem wären aus 12 Zahlen 924 Reihen "
            "zu bilden." + own);
  for (int s = 1; s <= 21; ++s) {
    const std::string text = SlipSystemLongDescription(s);
    // Without the size check, a text shorter than the note would make the size_t subtraction wrap
    // and substr throw.
    const bool says = text.size() > own.size() && text.substr(text.size() - own.size()) == own;
    EXPECT_EQ(says, s >= 3 && s <= 11) << s;
    // The short description never carries the note.
    EXPECT_EQ(SlipSystemShortDescription(s).find("Kugelwerk"), std::string::npos) << s;  // the print title
  }
}

TEST(Descriptions, CenterSystems) {
  // The four shares belong to 3, 4, 5 and 6 hits. A share of 100 is printed as a guarantee; any
  // other share is printed with four decimals and a decimal comma.
  const TCenterSystem s1{9, 12, 0, {100, 100, 57.142857, 14.285714}};
  // With a VEW name and no bank numbers, the text has eight lines: two sentences, a blank line,
  // the hit-picture line and one line per hit count.
  auto lines = CenterSystemDescription(1, s1, "609", {});
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Das System verarbeitet 9 Zahlen in 12 Reihen.");
  EXPECT_EQ(lines[1],
            " Die Reihen lassen sich unter Angabe lediglich der 9 Zahlen in einigen Bundesländern als sog. VEW-System "
            "(VEW = verkürzte engere Wahl) namens 609 spielen.");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3].substr(0, 14), "Trefferbild:  ");
  EXPECT_EQ(lines[4], "Bei 3 Treffern gibt es eine Garantie für 3 Richtige.");
  EXPECT_EQ(lines[6], "Bei 5 Treffern gibt es in 57,1429 % der Fälle 5 Richtige.");
  EXPECT_EQ(lines[7], "Bei 6 Treffern gibt es in 14,2857 % der Fälle 6 Richtige.");

  // Tip-center system 3 has the rows of slip system 3, our own scheme.
  const TCenterSystem s3{12, 22, 0, {100, 66.6667, 16.6667, 2.381}};
  // For system 3, the own-scheme sentence follows the VEW sentence, which moves the blank line to
  // index 3 and raises the total to nine.
  lines = CenterSystemDescription(3, s3, "612", {});
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[2],
            " Die Reihen sind ein eigenes Abwicklungsschema von Kugelwerk; das amtliche VEW-System 612 kann andere "
            "Reihen haben.");
  EXPECT_EQ(lines[3], "");

  const TCenterSystem s134{7, 12, 2, {100, 100, 100, 34.2857}};
  lines = CenterSystemDescription(134, s134, "", {5, 44});
  ASSERT_EQ(lines.size(), 9u);
  // The stated count includes the bank numbers: 7 plus 2 gives 9.
  EXPECT_EQ(lines[0], "Das System verarbeitet 9 Zahlen in 12 Reihen.");
  // With bank numbers, an assumption sentence follows the hit-picture line, and a closing line
  // names the bank numbers, joined by commas and "und".
  EXPECT_EQ(lines[3], " Die folgenden Angaben unterstellen, dass die gewählten Bankzahlen getroffen wurden.");
  EXPECT_EQ(lines[8], " Die Zahlen 5 und 44 wurden als Bankzahlen bestimmt.");

  const TCenterSystem s10{10, 10, 0, {100, 30, 5, 1}};  // no VEW sentence beyond system 9
  // Without the VEW sentence there are seven lines: one sentence, a blank line, the hit-picture
  // line and four hit lines.
  EXPECT_EQ(CenterSystemDescription(10, s10, "", {}).size(), 7u);

  const TCenterSystem s176{49, 10, 0, {17.2352, 0.9686, 0.0184, 0.0001}};
  // Even a share as small as 0.0001 is printed rather than dropped.
  EXPECT_EQ(CenterSystemDescription(176, s176, "", {}).back(), "Bei 6 Treffern gibt es in 0,0001 % der Fälle 6 Richtige.");

  // Markers never show as negative percentages.
  const TCenterSystem s154{11, 19, 3, {-2, 100, 100, 80}};
  lines = CenterSystemDescription(154, s154, "", {1, 2, 3});
  // The marker -2 stands for a hit count with no share given.
  EXPECT_EQ(lines[4], "Bei 3 Treffern: Für diese Trefferzahl wird kein Anteil angegeben.");
  EXPECT_EQ(lines.back(), " Die Zahlen 1, 2 und 3 wurden als Bankzahlen bestimmt.");
  const TCenterSystem s97{48, 296, 1, {-1, -1, -1, 3}};
  lines = CenterSystemDescription(97, s97, "", {7});
  // The marker -1 stands for a hit count that cannot occur with this many numbers.
  EXPECT_EQ(lines[6], "Bei 5 Treffern: Diese Trefferzahl kann bei so vielen getippten Zahlen nicht vorkommen.");
  for (const auto& l : lines) EXPECT_EQ(l.find("-1,0000"), std::string::npos);
}

TEST(RowFile, RoundTripKeepsCellsAndTag) {
  // System 12 over positions 1..7 gives a grid of 7 columns and 8 rows: the heading plus seven
  // rows.
  TextGrid grid = MakeRowGrid(ExpandSlipSystem(12, Positions(7)));
  grid.tag = "12";
  const Bytes bytes = EncodeRowFile(grid);
  const std::string text(bytes.begin(), bytes.end());
  // The file opens with the column count, the row count and the tag, then the cells, starting with
  // the heading Reihe.
  EXPECT_EQ(text.substr(0, 17), "7\r\n8\r\n12\r\nReihe\r\n");
  // 3 + 7 columns x 8 rows lines
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 7 * 8);
  const auto read = DecodeRowFile(bytes);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.grid.cells, grid.cells);
  EXPECT_EQ(read.grid.tag, "12");
  // At takes the row first, then the column: row 0 is the heading, and row 7 is 2 3 4 5 6 7,
  // ending in 7.
  EXPECT_EQ(read.grid.At(0, 1), "Zahl 1");
  EXPECT_EQ(read.grid.At(7, 6), "7");
}

TEST(RowFile, MalformedFilesAreReported) {
  auto decode = [](const std::string& s) { return DecodeRowFile(Bytes(s.begin(), s.end())); };
  // The bad inputs include empty text, missing or non-numeric counts, zero and oversized counts,
  // bare line feeds and a two-column file.
  for (const char* bad : {"", "7\r\n", "x\r\n3\r\n\r\n", "7\r\n-\r\n", "0\r\n3\r\n", "99999\r\n99999\r\n",
                          "7\n1\n\n", "2\r\n3\r\n5\r\nReihe\r\n1\r\n2\r\nZahl 1\r\n"}) {
    const auto r = decode(bad);
    EXPECT_NE(r.error, "") << bad;
    EXPECT_EQ(r.grid.columns, 0) << bad;  // what a window would not hold does not open
  }
}

TEST(RowFile, Frequencies) {
  TextGrid grid = MakeRowGrid(std::vector<Row6>(6, Row6{1, 2, 3, 4, 5, 6}));
  // Both cells overwrite number 4, in rows 3 and 4; x is not a number and 50 lies outside the
  // counted numbers, so 4 is counted only in the other four rows.
  grid.At(3, 4) = "x";
  grid.At(4, 4) = "50";
  const auto counts = CountNumbersInRows(grid);
  EXPECT_EQ(counts[1], 6);
  EXPECT_EQ(counts[4], 4);
  EXPECT_EQ(counts[7], 0);
  // A count prints as its digits, and zero prints as a space and a dash.
  EXPECT_EQ(FrequencyText(counts[1]), "6");
  EXPECT_EQ(FrequencyText(counts[7]), " -");
  const auto none = CountNumbersInRows(EmptyRowGrid(13));
  // A grid with only empty rows counts nothing, so fifty zero entries are expected.
  EXPECT_EQ(std::count(none.begin(), none.end(), 0), 50);
}

// Results use dots as thousands separators; a refusal returns an empty value together with a
// message.
TEST(NOverK, ResultsAndRefusals) {
  struct Case {
    const char *n, *k, *value, *message;
  } cases[] = {
      {"49", "6", "13.983.816", ""},
      {"6", "6", "1", ""},
      {"6", "", "1", ""},
      {"99", "49", "50.445.672.272.782.096.667.406.248.628", ""},
      {"5", "6", "", "Die Zahl für \"n\" darf nicht kleiner als die für \"k\" sein.\n\nIch breche erst einmal ab."},
      {"", "6", "", "Sie müssen für \"n\" eine Zahl größer Null eingeben.\n\nIch breche erst einmal ab."},
      {"0", "0", "", "Sie müssen für \"n\" eine Zahl größer Null eingeben.\n\nIch breche erst einmal ab."},
  };
  // 99 over 49 is about 5 times 10 to the 28th, far beyond 64 bits, so the computation cannot rest
  // on 64-bit integers.
  for (const auto& c : cases) {
    const auto r = ComputeNOverK(c.n, c.k);
    EXPECT_EQ(r.value, c.value) << c.n << " " << c.k;
    EXPECT_EQ(r.message, c.message) << c.n << " " << c.k;
  }
  // Letters after the digits are refused.
  EXPECT_NE(ComputeNOverK("4x", "1").message, "");
}
