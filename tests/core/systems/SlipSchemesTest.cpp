/*
 * Checks the embedded slip-system schemes. Each reduced scheme must have its declared row count,
 * strictly ascending positions in 1..z, no duplicate rows and every position used, while full
 * systems carry no rows. Rows become bit masks, and SubsetCounts counts, for each t-subset of
 * positions, how many rows hold it; the coverage and design tests take their expected values from
 * these counts. The parser is also fed damaged copies of the embedded text, each made by replacing
 * the first occurrence of an anchor. It must name the right line and leave the schemes empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/Binomial.h"
#include "systems/Schemes.h"
#include "systems/SlipSystems.h"

namespace kw {
namespace {

using Mask = std::uint32_t;  // position p is bit p-1

// Position p sets bit p-1, so positions must lie in 1..32 to fit the mask.
std::vector<Mask> MasksOf(std::span<const SchemeRow> rows) {
  std::vector<Mask> masks;
  for (const SchemeRow& row : rows) {
    Mask m = 0;
    for (std::uint8_t p : row) m |= Mask{1} << (p - 1);
    masks.push_back(m);
  }
  return masks;
}

// How many rows hold each t-subset of the z positions, indexed by colexicographic rank.
std::vector<std::uint32_t> SubsetCounts(const std::vector<Mask>& rows, int z, int t) {
  // One counter per t-subset; ranks run from 0 to C(z,t)-1 as long as every set bit lies below z.
  std::vector<std::uint32_t> counts(Binomial(z, t), 0);
  for (Mask row : rows) {
    // A row must hold at most six positions.
    int bits[6];
    int k = 0;
    // Clearing the lowest set bit on each pass lists the bit indices in ascending order, which the
    // rank formula depends on.
    for (Mask rest = row; rest != 0; rest &= rest - 1) bits[k++] = std::countr_zero(rest);
    // Every subset of the row's k positions is tried, and only those of size t are ranked.
    for (unsigned pick = 0; pick < (1u << k); ++pick) {
      if (std::popcount(pick) != t) continue;
      std::uint64_t rank = 0;
      int i = 0;
      for (int j = 0; j < k; ++j)
        if (pick & (1u << j)) rank += Binomial(bits[j], ++i);
      ++counts[rank];
    }
  }
  return counts;
}

std::vector<Mask> SchemeMasks(int s) { return MasksOf(SlipScheme(s)); }
// The system table is indexed directly by system number.
int ZOf(int s) { return ScheinSysteme()[static_cast<std::size_t>(s)].z; }

std::string Percent4(std::uint64_t part, std::uint64_t whole) {
  // Four decimals with a decimal point, as in 57.1429.
  return FixedDecimal(100.0 * static_cast<double>(part) / static_cast<double>(whole), 4);
}

// The given rows of 609, which scheme 1 must reproduce in this order.
const std::vector<std::vector<int>> kRows609{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 3, 6, 7, 9},
                                             {1, 2, 4, 5, 8, 9}, {1, 2, 5, 6, 7, 8}, {1, 3, 4, 6, 8, 9},
                                             {1, 3, 5, 7, 8, 9}, {1, 4, 5, 6, 7, 9}, {2, 3, 4, 5, 7, 9},
                                             {2, 3, 5, 6, 8, 9}, {2, 4, 6, 7, 8, 9}, {3, 4, 5, 6, 7, 8}};
const std::vector<std::vector<int>> kRows710{
    {1, 2, 3, 5, 7, 8}, {1, 2, 3, 6, 9, 10}, {1, 2, 4, 5, 9, 10}, {1, 2, 4, 6, 7, 8},  {1, 2, 7, 8, 9, 10},
    {1, 3, 4, 5, 8, 9}, {1, 3, 4, 6, 7, 10}, {1, 3, 5, 6, 8, 10}, {1, 4, 5, 6, 7, 9},  {2, 3, 4, 5, 7, 10},
    {2, 3, 4, 6, 8, 9}, {2, 3, 5, 6, 7, 9},  {2, 4, 5, 6, 8, 10}, {3, 4, 7, 8, 9, 10}, {5, 6, 7, 8, 9, 10}};

// Turns rows into int lists, so they compare with the tables above and sort lexicographically.
std::vector<std::vector<int>> AsLists(std::span<const SchemeRow> rows) {
  std::vector<std::vector<int>> out;
  for (const SchemeRow& row : rows) out.emplace_back(row.begin(), row.end());
  return out;
}

// The embedded text must parse without any error.
TEST(SlipSchemes, EmbeddedTextIsSound) { EXPECT_EQ(ParseSlipSchemes(kSlipSystemsText).error, ""); }

TEST(SlipSchemes, EverySchemeHasItsRowCountAndTheRowInvariants) {
  for (int s = 1; s <= kSlipSystemCount; ++s) {
    const TScheinSystem& system = ScheinSysteme()[static_cast<std::size_t>(s)];
    const auto scheme = SlipScheme(s);
    if (IsFullSlipSystem(s)) {
      EXPECT_TRUE(scheme.empty()) << s;
      continue;
    }
    // The row count r from the system table fixes the scheme's length.
    ASSERT_EQ(scheme.size(), static_cast<std::size_t>(system.r)) << s;
    std::set<Mask> distinct;
    Mask used = 0;
    for (const SchemeRow& row : scheme) {
      EXPECT_GE(row.front(), 1) << s;
      EXPECT_LE(row.back(), system.z) << s;
      // greater_equal finds any neighbouring pair that does not strictly rise, so repeated
      // positions fail as well.
      EXPECT_TRUE(std::adjacent_find(row.begin(), row.end(), std::greater_equal<>()) == row.end()) << s;
    }
    for (Mask m : MasksOf(scheme)) {
      distinct.insert(m);
      used |= m;
    }
    EXPECT_EQ(distinct.size(), scheme.size()) << s;
    // (1 << z) - 1 has bits 0..z-1 set, so every position must appear in some row.
    EXPECT_EQ(used, (Mask{1} << system.z) - 1) << s;
  }
  // Numbers outside 1..21 give an empty scheme.
  for (int s : {-1, 0, 22}) EXPECT_TRUE(SlipScheme(s).empty()) << s;
}

TEST(SlipSchemes, GivenSystems609And710KeepTheirRowsInOrder) {
  EXPECT_EQ(AsLists(SlipScheme(1)), kRows609);
  EXPECT_EQ(AsLists(SlipScheme(2)), kRows710);
}

TEST(SlipSchemes, OtherReducedSchemesAreInLexicographicOrder) {
  // From system 3 up to the last reduced system, the rows come sorted; systems 1 and 2 keep their
  // given order.
  for (int s = 3; s <= kReducedSlipSystemCount; ++s) {
    const auto rows = AsLists(SlipScheme(s));
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << s;
  }
}

// t-subsets of the z positions lying in some row, for t = 3, 4, 5, 6. A count equal to C(z, t)
// is a guarantee "t of t".
TEST(SlipSchemes, CoverageOfThreeToSixHits) {
  struct Case {
    int s;
    std::uint64_t covered[4];
  };
  // At t = 6 the count equals the row count, because distinct rows are distinct 6-subsets. A count
  // equal to C(z,t), as 84 = C(9,3) for system 1, means a guarantee.
  const Case cases[] = {
      {1, {84, 126, 72, 12}},    {2, {120, 195, 90, 15}},    {3, {220, 330, 132, 22}},   {4, {120, 210, 180, 30}},
      {5, {165, 330, 396, 66}},  {6, {1540, 1155, 462, 77}}, {7, {560, 1680, 672, 112}}, {8, {2600, 1950, 780, 130}},
      {9, {220, 495, 792, 132}}, {10, {120, 210, 252, 50}},  {11, {165, 330, 462, 101}},
  };
  for (const Case& c : cases) {
    const auto rows = SchemeMasks(c.s);
    for (int t = 3; t <= 6; ++t) {
      const auto counts = SubsetCounts(rows, ZOf(c.s), t);
      const auto covered =
          static_cast<std::uint64_t>(std::count_if(counts.begin(), counts.end(), [](auto n) { return n > 0; }));
      EXPECT_EQ(covered, c.covered[t - 3]) << "system " << c.s << ", t = " << t;
    }
  }
  // The worked example of 609: 5 hits in 72 of 126 cases, 6 hits in 12 of 84.
  EXPECT_EQ(Percent4(72, Binomial(9, 5)), "57.1429");
  EXPECT_EQ(Percent4(12, Binomial(9, 6)), "14.2857");
}

// How often a t-subset lies in a row: Steiner systems hold each exactly once, the packings
// behind 610, 711, 612 and 616 never hold one twice (so their next level is as large as r rows allow).
TEST(SlipSchemes, DesignPropertiesOfTheConstructedSchemes) {
  struct Case {
    int s;
    int t;
    std::uint32_t least, most;
  };
  // The least and most counts over all t-subsets: equal values mean each subset lies in exactly
  // that many rows, and a most of 1 means no subset lies in two rows.
  const Case cases[] = {
      {3, 3, 2, 2}, {3, 4, 0, 1},  // 612: 3-(12,6,2)
      {4, 4, 2, 3}, {4, 5, 0, 1},  // 610
      {5, 4, 3, 3}, {5, 5, 0, 1},  // 711: 4-(11,6,3)
      {6, 3, 1, 1},                // 622: S(3,6,22)
      {7, 3, 4, 4}, {7, 4, 0, 1},  // 616: 3-(16,6,4)
      {8, 3, 1, 1},                // 626: S(3,6,26)
      {9, 5, 1, 1},                // 712: S(5,6,12)
  };
  for (const Case& c : cases) {
    const auto counts = SubsetCounts(SchemeMasks(c.s), ZOf(c.s), c.t);
    const auto [least, most] = std::minmax_element(counts.begin(), counts.end());
    EXPECT_EQ(*least, c.least) << "system " << c.s << ", t = " << c.t;
    EXPECT_EQ(*most, c.most) << "system " << c.s << ", t = " << c.t;
  }
}

TEST(SlipSchemes, WindowsLineEndsReadTheSame) {
  std::string text;
  // Each line feed becomes CR LF.
  for (const char* p = kSlipSystemsText; *p; ++p) text += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
  const ParsedSlipSchemes parsed = ParseSlipSchemes(text);
  EXPECT_EQ(parsed.error, "");
  // System 9 is compared as a sample of the parsed schemes.
  EXPECT_EQ(AsLists(parsed.schemes[9]), AsLists(SlipScheme(9)));
}

// Writes rows as lines of numbers separated by single spaces, each ending in a line feed, which is
// the format the parser reads.
std::string Lines(const std::vector<std::vector<int>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ' ';
      text += std::to_string(row[i]);
    }
    text += '\n';
  }
  return text;
}

TEST(SlipSchemes, MalformedTextsNameTheirLine) {
  const std::string header609 = "slip 1 name=609 z=9 r=12\n";
  const std::string rows609 = Lines(kRows609);
  struct Case {
    const char* what;
    std::string anchor;  // first occurrence is replaced
    std::string replacement;
    int lineInReplacement;  // the line the error names, counted from the replacement's first
    const char* message;
  };
  // Count errors, such as a missing row or an unused position, name the system's header line
  // (offset 0); when the text ends early, the error names the line where the removed header stood.
  const Case cases[] = {
      {"unknown header", "slip 2 name=710", "slap 2 name=710", 0, "unbekannte Zeile"},
      {"wrong name", header609, "slip 1 name=608 z=9 r=12\n", 0, "erwartet \"slip 1 name=609 z=9 r=12\""},
      {"wrong z", header609, "slip 1 name=609 z=10 r=12\n", 0, "erwartet"},
      {"wrong r", header609, "slip 1 name=609 z=9 r=13\n", 0, "erwartet"},
      {"headers out of order", "slip 2 name=710 z=10 r=15\n", "slip 3 name=612 z=12 r=22\n", 0, "erwartet"},
      {"position above z", header609 + "1 2 3 4 5 6\n", header609 + "1 2 3 4 5 10\n", 1,
       "Position 10 liegt nicht in 1..9"},
      {"position 0", header609 + "1 2 3 4 5 6\n", header609 + "0 2 3 4 5 6\n", 1, "Position 0"},
      {"not ascending", header609 + "1 2 3 4 5 6\n", header609 + "1 2 3 4 6 5\n", 1, "nicht aufsteigend"},
      {"five positions", header609 + "1 2 3 4 5 6\n", header609 + "1 2 3 4 5\n", 1, "weniger als sechs"},
      {"seven positions", header609 + "1 2 3 4 5 6\n", header609 + "1 2 3 4 5 6 7\n", 1, "mehr als sechs"},
      {"double blank", header609 + "1 2 3 4 5 6\n", header609 + "1 2  3 4 5 6\n", 1, "keine Reihe"},
      {"trailing blank", header609 + "1 2 3 4 5 6\n", header609 + "1 2 3 4 5 6 \n", 1, "keine Reihe"},
      {"letter in a row", header609 + "1 2 3 4 5 6\n", header609 + "1 2 3 4 5 x\n", 1, "keine Reihe"},
      {"empty line", header609, header609 + "\n", 1, "unbekannte Zeile"},
      {"duplicate row", header609 + "1 2 3 4 5 6\n1 2 3 4 7 8\n", header609 + "1 2 3 4 5 6\n1 2 3 4 5 6\n", 2,
       "doppelt"},
      {"row missing", header609 + "1 2 3 4 5 6\n", header609, 0, "System 1 hat 11 statt 12 Reihen"},
      {"row too many", header609 + rows609, header609 + rows609 + "1 2 3 4 5 7\n", 13, "mehr als 12 Reihen"},
      {"position never used", header609 + rows609,
       header609 + Lines({{1, 2, 3, 4, 5, 6},
                          {1, 2, 3, 4, 5, 7},
                          {1, 2, 3, 4, 5, 8},
                          {1, 2, 3, 4, 6, 7},
                          {1, 2, 3, 4, 6, 8},
                          {1, 2, 3, 4, 7, 8},
                          {1, 2, 3, 5, 6, 7},
                          {1, 2, 3, 5, 6, 8},
                          {1, 2, 3, 5, 7, 8},
                          {1, 2, 3, 6, 7, 8},
                          {1, 2, 4, 5, 6, 7},
                          {1, 2, 4, 5, 6, 8}}),
       0, "Position 9 kommt in keiner Reihe vor"},
      {"row before the first header", "", "1 2 3 4 5 6\n", 0, "vor dem ersten Systemkopf"},
      {"row in a full system", "slip 12 name=007 z=7 r=7\n", "slip 12 name=007 z=7 r=7\n1 2 3 4 5 6\n", 1,
       "Vollsystem 12"},
      {"trailing garbage", "slip 21 name=016 z=16 r=8008\n", "slip 21 name=016 z=16 r=8008\nx\n", 1,
       "unbekannte Zeile"},
      {"system after 21", "slip 21 name=016 z=16 r=8008\n",
       "slip 21 name=016 z=16 r=8008\nslip 22 name=017 z=17 r=12376\n", 1, "kein weiteres System"},
      {"text ends early", "slip 21 name=016 z=16 r=8008\n", "", 0, "Text endet vor System 21"},
  };
  // Every case is cut from this reference text.
  const std::string good = kSlipSystemsText;
  for (const Case& c : cases) {
    // Each anchor must occur in the text, or the case would change nothing.
    const std::size_t at = good.find(c.anchor);
    ASSERT_NE(at, std::string::npos) << c.what;
    const std::string text = good.substr(0, at) + c.replacement + good.substr(at + c.anchor.size());
    // Lines count from 1: one plus the line feeds before the anchor, plus the offset into the
    // replacement. For a position above z, the header is line L and the bad row is line L+1.
    const auto line =
        1 + std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at), '\n') + c.lineInReplacement;
    const ParsedSlipSchemes parsed = ParseSlipSchemes(text);
    // rfind at position 0 checks that the error starts with "Zeile N: ".
    EXPECT_EQ(parsed.error.rfind("Zeile " + std::to_string(line) + ": ", 0), 0u) << c.what << ": " << parsed.error;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.what << ": " << parsed.error;
    // A failed parse leaves even the first scheme empty.
    EXPECT_TRUE(parsed.schemes[1].empty()) << c.what;
  }
}

}  // namespace
}  // namespace kw
