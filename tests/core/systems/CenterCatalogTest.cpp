/*
 * Checks the compiled-in catalog of center systems against facts worked out independently: a
 * hand-written run table of numbers and rows, hit percentages recomputed from each scheme, named
 * guarantees and a lower bound for coverings. ExpectedOf turns a system number into its expected
 * size and guarantee, MasksOf turns scheme rows into bit masks, and Covered, BestHitCounts49 or a
 * marker then give the hit value each system must store. The unmet-guarantee list read by Unmet
 * must name exactly the guarantees that fail, and Schoenheim decides whether a listed failure is
 * impossible or open. Further tests cover expansion, descriptions and parser rejections.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "NaiveHitPicture.h"
#include "common/NumberText.h"
#include "common/Binomial.h"
#include "systems/CenterCatalog.h"
#include "systems/CenterSchemes.h"
#include "systems/Descriptions.h"
#include "systems/Expansion.h"
#include "systems/HitPicture.h"
#include "systems/Schemes.h"

namespace kw {
namespace {

// A run of consecutive system numbers from first on, all with bz bank numbers; entry i holds z and
// r of system first + i.
struct Run {
  int first, bz;
  std::vector<std::pair<int, int>> entries;  // z/r
};

// The published run table, written out independently of the generator.
const std::vector<Run> kRuns{
    {1, 0, {{9, 12}, {10, 15}, {12, 22}, {10, 30}, {11, 66}, {22, 77}, {16, 112}, {26, 130}, {12, 132}}},
    {10, 0, {{10, 10}, {11, 11}, {12, 15}, {13, 21}, {14, 25}, {15, 31}, {16, 38}, {17, 44}, {18, 48}, {19, 60},
             {20, 71}, {21, 77}, {23, 104}, {24, 116}, {25, 130}, {27, 167}, {28, 188}, {29, 221}, {30, 225},
             {31, 273}, {32, 300}}},
    {31, 0, {{10, 20}, {11, 32}, {12, 41}, {13, 66}, {14, 80}, {15, 117}, {16, 152}, {17, 188}, {18, 236}, {19, 325},
             {20, 382}}},
    {42, 0, {{8, 12}, {9, 30}, {10, 50}, {11, 100}, {13, 245}, {14, 371}, {15, 579}, {16, 808}, {17, 1213}}},
    {51, 1, {{11, 10}, {12, 16}, {13, 23}, {14, 34}, {15, 46}, {16, 65}, {17, 68}, {18, 101}, {19, 141}, {20, 183},
             {21, 238}, {22, 313}, {23, 385}, {24, 459}, {25, 572}}},
    {66, 1, {{16, 10}, {18, 14}, {19, 17}, {20, 20}, {21, 24}, {22, 27}, {23, 31}, {24, 36}, {25, 39}, {26, 44},
             {27, 51}, {28, 57}, {29, 63}, {30, 71}, {31, 77}, {32, 86}, {33, 95}, {34, 105}, {35, 111}, {36, 120},
             {37, 131}, {38, 140}, {39, 151}, {40, 163}, {41, 175}, {42, 189}, {43, 205}, {44, 221}, {45, 239},
             {46, 256}, {47, 276}, {48, 296}}},
    {98, 1, {{8, 20}, {9, 30}, {10, 51}, {11, 66}, {12, 113}, {13, 157}, {14, 230}, {15, 295}, {16, 405}, {17, 491},
             {18, 517}, {19, 662}}},
    {110, 1, {{9, 12}, {10, 17}, {11, 20}, {12, 29}, {13, 34}, {14, 43}, {15, 56}, {16, 65}, {17, 68}, {18, 94},
              {19, 108}, {20, 133}, {21, 151}, {22, 172}, {23, 187}, {24, 231}, {25, 256}, {26, 260}, {27, 319},
              {28, 362}, {29, 414}, {30, 461}, {31, 514}, {32, 572}}},
    {134, 2, {{7, 12}, {8, 14}, {9, 25}, {10, 30}, {11, 47}, {12, 57}, {13, 78}, {14, 91}, {15, 124}, {16, 140},
              {17, 183}, {18, 207}, {19, 258}, {20, 285}, {21, 352}, {22, 385}, {23, 466}, {24, 510}, {25, 600},
              {26, 650}}},
    {154, 3, {{11, 19}, {12, 24}, {13, 26}, {14, 33}, {15, 35}, {16, 43}, {17, 46}, {18, 54}, {19, 57}, {20, 67},
              {21, 70}, {22, 81}, {23, 85}, {24, 96}, {25, 100}, {26, 113}, {27, 117}, {28, 131}, {29, 136},
              {30, 150}, {31, 155}, {32, 171}}},
    {176, 0, {{49, 10}, {49, 30}, {49, 36}, {49, 40}, {49, 48}, {49, 50}, {49, 60}, {49, 80}, {49, 84}, {49, 90},
              {49, 96}, {49, 100}, {49, 108}, {49, 120}, {49, 130}, {49, 132}, {49, 140}, {49, 144}, {49, 150},
              {49, 156}, {49, 163}}},
    {197, 0, {{15, 10}, {16, 10}, {17, 12}, {18, 12}, {19, 15}, {20, 16}, {21, 17}, {22, 19}, {23, 21}, {24, 22},
              {25, 23}, {26, 24}, {27, 27}, {28, 28}, {29, 30}, {30, 31}, {31, 31}, {32, 38}, {33, 39}, {34, 40},
              {35, 42}, {36, 47}, {37, 50}, {38, 52}, {39, 54}, {40, 55}, {41, 59}, {42, 63}, {43, 65}, {44, 67},
              {45, 70}, {46, 73}, {47, 79}, {48, 81}, {49, 82}}},
    {232, 0, {}},  // full systems: z and r follow from the number
};

// What ExpectedOf derives for one system: numbers z, rows r, bank numbers bz and the X of its
// named guarantee.
struct Expected {
  int z = 0, r = 0, bz = 0;
  int guarantee = 0;  // the named "X of X"; 0 = none
};

Expected ExpectedOf(int n) {
  Expected e;
  // Full systems 232 and up come in four blocks for 0 to 3 bank numbers; z counts up from the
  // block's first z and r = C(z, 6 − bz), so 302 gives bz 3, z = 8 + 302 − 270 = 40, r = C(40, 3)
  // = 9880.
  if (n >= 232) {
    e.bz = n <= 241 ? 0 : n <= 253 ? 1 : n <= 269 ? 2 : 3;
    const int firstZ[] = {7, 7, 8, 8}, firstN[] = {232, 242, 254, 270};
    e.z = firstZ[e.bz] + n - firstN[e.bz];
    e.r = static_cast<int>(Binomial(e.z, 6 - e.bz));
    e.guarantee = 6;
    return e;
  }
  // Runs are in ascending order, so the last run starting at or below n holds it; n = 134 finds
  // run 134, entry 0: z 7 and r 12 with 2 bank numbers.
  const Run* run = nullptr;
  for (const Run& r : kRuns)
    if (n >= r.first) run = &r;
  e.bz = run->bz;
  std::tie(e.z, e.r) = run->entries[static_cast<std::size_t>(n - run->first)];
  // Systems 1..9 keep the guarantees of their slip schemes.
  const int slip[] = {0, 4, 3, 3, 4, 4, 3, 3, 3, 5};
  // slip[0] pads the array so slip[n] serves system n; 57 and 58 are the only systems in 51..65
  // with guarantee 4, and systems 66..97 and 176..231 name none.
  e.guarantee = n <= 9     ? slip[n]
                : n <= 30  ? 3
                : n <= 41  ? 4
                : n <= 50  ? 5
                : n <= 65  ? (n == 57 || n == 58 ? 4 : 3)
                : n <= 97  ? 0
                : n <= 109 ? 5
                : n <= 133 ? 4
                : n <= 175 ? 5
                           : 0;
  return e;
}

// The marker stored for hit count x, 0 if a share is stated.
int MarkerOf(int n, int x) {
  // Systems 95, 96 and 97 store marker −1 for X up to 3, 4 and 5 in that order; 229..231 do the
  // same with −2; 154..175 store −2 for X = 3 only.
  if (n >= 95 && n <= 97 && x <= 3 + (n - 95)) return -1;
  if (n >= 229 && n <= 231 && x <= 3 + (n - 229)) return -2;
  if (n >= 154 && n <= 175 && x == 3) return -2;
  return 0;
}

// Bit p − 1 stands for position p; zero entries are skipped, so rows of fewer than six positions,
// as in systems with bank numbers, still make masks.
std::vector<RowMask> MasksOf(std::span<const SchemeRow> rows) {
  std::vector<RowMask> masks;
  for (const SchemeRow& row : rows) {
    RowMask m = 0;
    for (std::uint8_t p : row)
      if (p) m |= RowMask{1} << (p - 1);
    masks.push_back(m);
  }
  return masks;
}

// Share of covered t-subsets, counted without the library's coverage routine.
std::pair<std::uint64_t, std::uint64_t> Covered(const std::vector<RowMask>& rows, int z, int t) {
  // Each t-element pick of a row's ascending zero-based positions b1 < … < bt is ranked C(b1, 1) +
  // … + C(bt, t), a rank unique among the C(z, t) subsets; positions 2 and 3 give C(2, 1) + C(3,
  // 2) = 5. A subset found in several rows counts once.
  std::vector<char> seen(Binomial(z, t), 0);
  std::uint64_t covered = 0;
  for (RowMask row : rows) {
    int bits[6];
    int k = 0;
    for (RowMask rest = row; rest != 0; rest &= rest - 1) bits[k++] = std::countr_zero(rest);
    // All 2^k bit picks of the row's positions are tried and only those with t bits are kept.
    for (unsigned pick = 0; pick < (1u << k); ++pick) {
      if (std::popcount(pick) != t) continue;
      std::uint64_t rank = 0;
      int i = 0;
      for (int j = 0; j < k; ++j)
        if (pick & (1u << j)) rank += Binomial(bits[j], ++i);
      if (!seen[rank]) {
        seen[rank] = 1;
        ++covered;
      }
    }
  }
  return {covered, seen.size()};
}

// Four decimals as text, so stored doubles compare exactly with the expected text.
std::string Stored(double v) {
  return FixedDecimal(v, 4);
}

// Schoenheim lower bound C(v, k, t) >= ceil(v/k * C(v-1, k-1, t-1)).
std::uint64_t Schoenheim(int v, int k, int t) {
  // v and k drop by one with t, so the recursion ends at t = 0 with 1, and each level rounds up in
  // integers; Schoenheim(18, 5, 4) climbs 1 → 8 → 43 → 183 → ceil(18 × 183 / 5) = 659.
  if (t == 0) return 1;
  const std::uint64_t inner = Schoenheim(v - 1, k - 1, t - 1);
  return (static_cast<std::uint64_t>(v) * inner + static_cast<std::uint64_t>(k) - 1) / static_cast<std::uint64_t>(k);
}

// Keys the parsed list by system number; a later entry for the same system would replace an
// earlier one.
std::map<int, UnmetGuarantee> Unmet() {
  const ParsedUnmet parsed = ParseUnmetGuarantees(kCenterUnmetText);
  EXPECT_EQ(parsed.error, "");
  std::map<int, UnmetGuarantee> out;
  for (const UnmetGuarantee& u : parsed.entries) out[u.system] = u;
  return out;
}

TEST(CenterCatalog, CompiledInTextIsSoundAndMatchesTheRunTable) {
  const ParsedCenterCatalog parsed = ParseCenterSystems(kCenterSystemsText);
  ASSERT_EQ(parsed.error, "");
  ASSERT_TRUE(CenterSysteme().Available());
  // Each system's size must match the run table; full systems store no scheme rows at all.
  for (int n = 1; n <= kCenterSystemCount; ++n) {
    SCOPED_TRACE("system " + std::to_string(n));
    const Expected e = ExpectedOf(n);
    const TCenterSystem* s = CenterSystem(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->z, e.z);
    EXPECT_EQ(s->r, e.r);
    EXPECT_EQ(s->bz, e.bz);
    EXPECT_EQ(CenterScheme(n).size(), IsFullCenterSystem(n) ? 0u : static_cast<std::size_t>(e.r));
  }
  // Numbers outside 1..302 give null; 302 is the last full system, with C(40, 3) = 9880 rows.
  EXPECT_EQ(CenterSystem(0), nullptr);
  EXPECT_EQ(CenterSystem(303), nullptr);
  EXPECT_EQ(CenterSystem(302)->r, 9880);
}

TEST(CenterCatalog, SystemsOneToNineAreTheSlipSchemes) {
  for (int n = 1; n <= 9; ++n) {
    const auto center = CenterScheme(n);
    const auto slip = SlipScheme(n);
    EXPECT_TRUE(std::equal(center.begin(), center.end(), slip.begin(), slip.end())) << "system " << n;
  }
}

TEST(CenterCatalog, GivenRowsAreKeptInOrder) {
  const std::vector<RowMask> s10 = MasksOf(CenterScheme(10));
  const std::vector<RowMask> s134 = MasksOf(CenterScheme(134));
  ASSERT_EQ(s10.size(), 10u);
  ASSERT_EQ(s134.size(), 12u);
  auto mask = [](std::initializer_list<int> ps) {
    RowMask m = 0;
    for (int p : ps) m |= RowMask{1} << (p - 1);
    return m;
  };
  EXPECT_EQ(s10.front(), mask({1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(s10.back(), mask({1, 2, 3, 4, 6, 10}));
  EXPECT_EQ(s134.front(), mask({1, 3, 4, 5}));
  EXPECT_EQ(s134.back(), mask({1, 3, 4, 7}));
  // System 134 (z 7, bz 2): six hits leave 4 of 7 positions, C(7, 4) = 35 subsets, and its 12
  // rows, distinct as the parser demands, cover 12 of them: 12 / 35 = 34.2857 %.
  EXPECT_EQ(Stored(CenterSystem(134)->treffer[3]), "34.2857");
}

// Every stored hit value follows from the scheme; every named guarantee holds unless the
// list of unmet guarantees names it, and a listed one really fails.
TEST(CenterCatalog, HitPicturesAndGuaranteesAreTrue) {
  const auto unmet = Unmet();
  for (int n = 1; n <= kCenterSystemCount; ++n) {
    SCOPED_TRACE("system " + std::to_string(n));
    const TCenterSystem& s = *CenterSystem(n);
    const Expected e = ExpectedOf(n);
    const std::vector<RowMask> rows = MasksOf(CenterScheme(n));
    // Only the 49-number systems 176..196 get the full count over all draws, filled once per
    // system.
    std::array<std::uint64_t, 7> best{};
    if (n >= 176 && n <= 196) best = BestHitCounts49(rows);
    for (int x = 3; x <= 6; ++x) {
      SCOPED_TRACE("X = " + std::to_string(x));
      // treffer holds X = 3..6 at indices 0..3.
      const std::string stored = Stored(s.treffer[static_cast<std::size_t>(x - 3)]);
      std::string expected;
      // A marker wins first; then full systems and X not above bz must store 100; then 49-number
      // systems use the share of all C(49, 6) draws whose best row hits X; otherwise every X − bz
      // positions must lie in some row.
      if (const int marker = MarkerOf(n, x)) expected = Stored(marker);
      else if (IsFullCenterSystem(n) || x - s.bz <= 0) expected = "100.0000";
      else if (n >= 176 && n <= 196) expected = HitPercentText(best[static_cast<std::size_t>(x)], Binomial(49, 6));
      else {
        // For system 1 (z 9, no bank numbers) and X = 6 this is 12 of C(9, 6) = 84, 14.2857 %; the
        // check after it keeps 100.0000 for full covers only, so a share just below one must not
        // round up to it.
        const auto [covered, total] = Covered(rows, s.z, x - s.bz);
        expected = HitPercentText(covered, total);
        // 100 only for a real guarantee.
        EXPECT_EQ(stored == "100.0000", covered == total);
      }
      EXPECT_EQ(stored, expected);
    }
    // Without a named guarantee, or for a full system, nothing may be listed as unmet.
    if (e.guarantee == 0 || IsFullCenterSystem(n)) {
      EXPECT_FALSE(unmet.contains(n));
      continue;
    }
    // The guarantee holds only if its X is stored as exactly 100.
    const bool holds = s.treffer[static_cast<std::size_t>(e.guarantee - 3)] == 100.0;
    const auto listed = unmet.find(n);
    if (listed == unmet.end()) {
      EXPECT_TRUE(holds) << "named guarantee " << e.guarantee << " of " << e.guarantee << " does not hold";
      continue;
    }
    const UnmetGuarantee& u = listed->second;
    EXPECT_FALSE(holds) << "listed as unmet, but the guarantee holds";
    EXPECT_EQ(u.hits, e.guarantee);
    // The fewest rows of 6 − bz positions that could cover every (guarantee − bz)-subset of z
    // positions; an impossible entry must state this bound and it must exceed r, an open one must
    // lie within the bound yet name more rows than r.
    const std::uint64_t bound = Schoenheim(s.z, 6 - s.bz, e.guarantee - s.bz);
    if (u.impossible) {
      EXPECT_EQ(static_cast<std::uint64_t>(u.rows), bound);
      EXPECT_GT(bound, static_cast<std::uint64_t>(s.r));
    } else {
      EXPECT_LE(bound, static_cast<std::uint64_t>(s.r)) << "possible by the bound, yet listed as open";
      EXPECT_GT(u.rows, s.r);
    }
  }
}

TEST(CenterCatalog, KnownImpossibleClaimsAreListedWithTheirBound) {
  const auto unmet = Unmet();
  // 108 and 109 have z 18 and 19, one bank number and 517 and 662 rows, below the bounds 659 and
  // 787; treffer[2] is X = 5.
  for (auto [n, bound] : {std::pair{108, 659}, std::pair{109, 787}}) {
    ASSERT_TRUE(unmet.contains(n)) << n;
    EXPECT_TRUE(unmet.at(n).impossible);
    EXPECT_EQ(unmet.at(n).rows, bound);
    EXPECT_LT(CenterSystem(n)->treffer[2], 100.0);
  }
}

TEST(CenterCatalog, MarkersAndFullSystems) {
  // System 154 stores −2 at X = 3; with 3 bank numbers, X = 4 and 5 leave 1 and 2 positions to
  // cover, both stored as 100.
  EXPECT_EQ(CenterSystem(154)->treffer, (std::array<double, 4>{-2, 100, 100, CenterSystem(154)->treffer[3]}));
  // System 97's marker reaches X = 5 but not 6.
  EXPECT_EQ(CenterSystem(97)->treffer[2], -1.0);
  EXPECT_GE(CenterSystem(97)->treffer[3], 0.0);
  EXPECT_EQ(CenterSystem(231)->treffer[2], -2.0);
  EXPECT_EQ(CenterSystem(302)->treffer, (std::array<double, 4>{100, 100, 100, 100}));
}

// The engine agrees with comparing every draw against every row, also for rows that share
// numbers, repeat a row, sit at the edges of the pool, leave numbers out or hold other than six.
TEST(CenterCatalog, BestHitsAgreeWithTheNaiveCount) {
  auto mask = [](std::initializer_list<int> ps) {
    RowMask m = 0;
    for (int p : ps) m |= RowMask{1} << (p - 1);
    return m;
  };
  const struct {
    const char* name;
    std::vector<RowMask> rows;
  } cases[] = {
      {"edges and repeats",
       {mask({1, 2, 3, 4, 5, 6}), mask({1, 2, 3, 4, 5, 7}), mask({44, 45, 46, 47, 48, 49}),
        mask({1, 10, 20, 30, 40, 49}), mask({1, 2, 3, 4, 5, 6})}},
      {"system 176", MasksOf(CenterScheme(176))},
      {"numbers 13..49 in no row", {mask({1, 2, 3, 4, 5, 6}), mask({7, 8, 9, 10, 11, 12}), mask({1, 7, 2, 8, 3, 9})}},
      {"rows of seven and of five", {mask({1, 2, 3, 4, 5, 6, 7}), mask({20, 21, 22, 23, 24}), mask({7, 8, 9, 10, 11, 12})}},
      {"no rows", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // counts[x] is the number of the C(49, 6) = 13 983 816 draws whose best row hits x numbers, so
    // the seven buckets sum to all draws, even with no rows.
    const auto counts = BestHitCounts49(c.rows);
    EXPECT_EQ(counts, naive::BestHitCounts49(c.rows));
    std::uint64_t sum = 0;
    for (auto n : counts) sum += n;
    EXPECT_EQ(sum, 13983816u);
  }
  // Six hits come from 4 distinct rows; the repeated row adds no draw.
  EXPECT_EQ(BestHitCounts49(cases[0].rows)[6], 4u);
  EXPECT_EQ(BestHitCounts49(cases[3].rows)[6], 8u);  // the seven's six-subsets and the last row
}

TEST(CenterCatalog, ExpandsAnySystem) {
  // System 134: 7 numbers and the bank numbers 5 and 44 come in from the right and are sorted.
  const auto rows = ExpandCenterSystem(134, {1, 2, 3, 4, 6, 7, 8}, {5, 44});
  // Positions 1, 3, 4 and 5 of the first row pick 1, 3, 4 and 6 from the given numbers; bank
  // numbers 5 and 44 join and the row is sorted.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], (Row6{1, 3, 4, 5, 6, 44}));
  // System 270 is full with z 8 and 3 bank numbers: C(8, 3) = 56 rows.
  EXPECT_EQ(ExpandCenterSystem(270, {1, 2, 3, 4, 6, 7, 8, 9}, {10, 11, 12}).size(), 56u);
  // Three numbers where system 134 needs 7 give no rows.
  EXPECT_TRUE(ExpandCenterSystem(134, {1, 2, 3}, {5, 44}).empty());
}

TEST(CenterCatalog, DescriptionsUseTheStoredHitPicture) {
  const auto one = CenterSystemDescription(1, *CenterSystem(1), "609", {});
  ASSERT_EQ(one.size(), 8u);
  EXPECT_EQ(one[4], "Bei 3 Treffern gibt es eine Garantie für 3 Richtige.");
  EXPECT_EQ(one[6], "Bei 5 Treffern gibt es in 57,1429 % der Fälle 5 Richtige.");
  EXPECT_EQ(one[7], "Bei 6 Treffern gibt es in 14,2857 % der Fälle 6 Richtige.");
  // System 176 has 10 rows over 49 numbers: 10 / 13 983 816 is about 0,00007 %, shown with four
  // decimals as 0,0001 %.
  const auto s176 = CenterSystemDescription(176, *CenterSystem(176), "", {});
  EXPECT_EQ(s176.back(), "Bei 6 Treffern gibt es in 0,0001 % der Fälle 6 Richtige.");
  const auto s134 = CenterSystemDescription(134, *CenterSystem(134), "", {5, 44});
  // 9 numbers are z 7 plus 2 bank numbers; the last line names the bank numbers passed in.
  EXPECT_EQ(s134.front(), "Das System verarbeitet 9 Zahlen in 12 Reihen.");
  EXPECT_EQ(s134.back(), " Die Zahlen 5 und 44 wurden als Bankzahlen bestimmt.");
}

struct BadText {
  const char* what;
  std::string from, to;  // first occurrence replaced in the real text
  const char* error;     // part of the expected message
};

TEST(CenterCatalog, ParserRejectsBrokenText) {
  const std::string good = kCenterSystemsText;
  // The damages: three decimals, a comma, 100.0001, system 3 where 2 is due, swapped positions,
  // two blanks, a repeated row, position 10 where z is 9, rows under full system 233, r 9881
  // instead of C(40, 3), the last system cut off and an extra empty line.
  const std::vector<BadText> cases{
      {"four decimals", "treffer=100.0000 100.0000 57.1429", "treffer=100.0000 100.0000 57.143", "Trefferwert"},
      {"decimal comma", "57.1429", "57,1429", "Trefferwert"},
      {"above 100", "treffer=100.0000 100.0000 57.1429", "treffer=100.0001 100.0000 57.1429", "Trefferwert"},
      {"order of systems", "system 2 z=", "system 3 z=", "erwartet"},
      {"descending row", "\n1 2 3 4 5 6\n", "\n1 2 3 4 6 5\n", "aufsteigend"},
      {"double blank", "\n1 2 3 4 5 6\n", "\n1 2 3 4  5 6\n", "Positionen"},
      {"duplicate row", "\n1 2 3 4 7 8\n", "\n1 2 3 4 5 6\n", "doppelt"},
      {"position outside z", "\n3 4 5 6 7 8\n", "\n3 4 5 6 7 10\n", "liegt nicht in 1..9"},
      {"rows of a full system", "system 233 z=8", "1 2 3 4 5 6\nsystem 233 z=8", "Vollsystem 232"},
      {"wrong size of a full system", "system 302 z=40 r=9880", "system 302 z=40 r=9881", "C(z, 6 - bz)"},
      {"missing system", "system 302 z=40 r=9880 bz=3 treffer=100.0000 100.0000 100.0000 100.0000\n", "", "vor System 302"},
      {"empty line", "\nsystem 2 z=", "\n\nsystem 2 z=", "unbekannte Zeile"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = good;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const ParsedCenterCatalog parsed = ParseCenterSystems(text);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    // A failed parse leaves no catalog at all, not a partial one.
    EXPECT_FALSE(parsed.catalog.Available());
  }
}

TEST(CenterCatalog, UnmetListRejectsMalformedLines) {
  // Rejected: a line with no bound= key, the unknown word closed, 109 listed before 108, and
  // system 303.
  for (const char* text : {"108 X=5 impossible 659\n", "108 X=5 closed bound=659 x\n",
                           "109 X=5 impossible bound=787 a\n108 X=5 impossible bound=659 b\n", "303 X=5 open reached_at=9 a\n"})
    EXPECT_NE(ParseUnmetGuarantees(text).error, "") << text;
  // A # line is skipped, and the word after the bound becomes the reason.
  const ParsedUnmet ok = ParseUnmetGuarantees("# c\n108 X=5 impossible bound=659 Schoenheim\n");
  ASSERT_EQ(ok.entries.size(), 1u);
  EXPECT_EQ(ok.entries[0].reason, "Schoenheim");
}

}  // namespace
}  // namespace kw
