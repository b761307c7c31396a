/*
 * Checks the slip-system catalogue through its two display lists. The reduced list shows systems 1
 * to 11. The full list shows systems that hold every six-number combination of 7 to 16 numbers.
 * The test also covers the helpers that map list positions, catalogue indexes and display texts
 * onto each other. Entry 0 of both lists is the "Kein System" text.
 */
#include "systems/SlipSystems.h"

#include <gtest/gtest.h>

#include "common/Binomial.h"

namespace kw {
namespace {

TEST(SlipSystems, ReducedListNamesNumbersAndRowsOfSystems1To11) {
  const std::vector<std::string> expected{
      "Kein System",           "9 Zahlen in 12 Reihen",   "10 Zahlen in 15 Reihen", "12 Zahlen in 22 Reihen",
      "10 Zahlen in 30 Reihen", "11 Zahlen in 66 Reihen",  "22 Zahlen in 77 Reihen", "16 Zahlen in 112 Reihen",
      "26 Zahlen in 130 Reihen", "12 Zahlen in 132 Reihen", "10 Zahlen in 50 Reihen", "11 Zahlen in 101 Reihen"};
  EXPECT_EQ(ReducedSystemList(), expected);
}

TEST(SlipSystems, FullSystemsAreAllCombinationsOf7To16Numbers) {
  const auto& list = FullSystemList();
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(list[0], "Kein System");
  EXPECT_EQ(list[1], "7 Zahlen in 7 Reihen");
  EXPECT_EQ(list[10], "16 Zahlen in 8008 Reihen");
  // Full-list position k maps to a catalogue system with k + 6 numbers and C(k + 6, 6) rows. For
  // example, k = 10 gives 16 numbers and 8008 rows, which list[10] must show.
  for (int k = 1; k <= 10; ++k) {
    const int i = SlipSystemOfFullListIndex(k);
    const TScheinSystem& s = ScheinSysteme()[i];
    EXPECT_EQ(s.z, k + 6) << i;
    // The row count is widened to 64 bits before it is compared with Binomial.
    EXPECT_EQ(static_cast<std::uint64_t>(s.r), Binomial(s.z, 6)) << i;
    EXPECT_EQ(list[k], SlipSystemText(i));
  }
}

TEST(SlipSystems, NamesAndKinds) {
  const auto& s = ScheinSysteme();
  EXPECT_EQ(s[1].name, "609");
  EXPECT_EQ(s[8].name, "626");
  EXPECT_EQ(s[10].name, "VEW50");
  EXPECT_EQ(s[11].name, "VEW101");
  EXPECT_EQ(s[12].name, "007");
  EXPECT_EQ(s[21].name, "016");
  // Every catalogue name, reduced or full, must fit in ten characters.
  for (const auto& system : s) EXPECT_LE(system.name.size(), 10u);

  // Indexes 1..11 are reduced systems and 12..21 are full systems. Indexes 0 and 22 are neither,
  // and SlipSystemText falls back to "Kein System" for 22.
  EXPECT_FALSE(IsReducedSlipSystem(0));
  EXPECT_TRUE(IsReducedSlipSystem(1));
  EXPECT_TRUE(IsReducedSlipSystem(11));
  EXPECT_FALSE(IsReducedSlipSystem(12));
  EXPECT_TRUE(IsFullSlipSystem(12));
  EXPECT_TRUE(IsFullSlipSystem(21));
  EXPECT_FALSE(IsFullSlipSystem(22));
  EXPECT_EQ(SlipSystemOfFullListIndex(0), 0);
  EXPECT_EQ(SlipSystemText(22), "Kein System");
}

}  // namespace
}  // namespace kw
