/*
 * Checks how the suggest command picks systems for a count of numbers, bank numbers and a budget.
 * PrintsTheSearchOutcome compares the complete standard output for fixed inputs. RefusesBadInput
 * expects exit code 2, nothing on standard output, and an error on standard error that starts with
 * the program name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CliRun.h"

namespace {

TEST(SuggestCli, PrintsTheSearchOutcome) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Each output starts with rows and band, then one line per system with its number, z, bz and r.
  // With 2 of 10 numbers as banks the line reads z=8 bz=2. --preselected 30 yields system 4 with
  // r=30 even though 30 lies above the band 14..20. The full-system prices 8.40 and 33.60 are 1.20
  // times C(7,6) = 7 and C(8,6) = 28.
  const std::vector<Case> cases = {
      {{"suggest", "--numbers", "10", "--banks", "0", "--budget", "20"},
       "rows=17 band=14..20\nsystem 2 z=10 bz=0 r=15\nsystem 31 z=10 bz=0 r=20\n"},
      {{"suggest", "--budget", "100", "--numbers", "49"},
       "rows=83 band=66..100\nsystem 183 z=49 bz=0 r=80\nsystem 184 z=49 bz=0 r=84\nsystem 185 z=49 bz=0 r=90\n"
       "system 186 z=49 bz=0 r=96\nsystem 187 z=49 bz=0 r=100\nsystem 231 z=49 bz=0 r=82\n"},
      {{"suggest", "--numbers", "10", "--banks", "2", "--budget", "20"}, "rows=17 band=14..20\nsystem 135 z=8 bz=2 r=14\n"},
      {{"suggest", "--numbers", "10", "--budget", "20", "--preselected", "30"},
       "rows=17 band=14..20\nsystem 4 z=10 bz=0 r=30\n"},
      {{"suggest", "--numbers", "8", "--budget", "40"}, "rows=33 band=26..40\nfull-system 8 33.60\n"},
      {{"suggest", "--numbers", "7", "--budget", "9"}, "rows=7 band=6..8\nfull-system 7 8.40\n"},
  };
  for (const Case& c : cases) {
    const auto r = Cli(c.args);
    EXPECT_EQ(r.code, 0) << testing::PrintToString(c.args) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out) << testing::PrintToString(c.args);
  }

  // With 12 numbers and one bank, the output lists alternatives grouped as l1, l2 and l3 instead
  // of system lines.
  const auto r = Cli({"suggest", "--numbers", "12", "--banks", "1", "--budget", "50"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("rows=42 band=34..50\nalternatives\n"
                        "l1 3\nl1 9\nl1 12\nl1 33\nl1 51\nl1 101\nl1 112\nl1 137\nl1 237\nl1 246\nl1 256\nl1 271\n"
                        "l2 51\nl2 52\n",
                        0),
            0u)
      << r.out;
  // That is the rows line and the "alternatives" line, plus 12 l1, 95 l2 and 25 l3 lines.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2 + 12 + 95 + 25);
  // Checks the point where the l2 lines end and the l3 lines begin.
  EXPECT_NE(r.out.find("l2 253\nl3 16\nl3 17\n"), std::string::npos);
  // The last eight characters prove that l3 218 is the final line.
  EXPECT_EQ(r.out.substr(r.out.size() - 8), "\nl3 218\n");
}

TEST(SuggestCli, RefusesBadInput) {
  struct Case {
    std::vector<std::string> args;
    std::string err;  // empty: only the exit code and the prefix are checked
  };
  // Exact texts cover these cases: a budget below 8 euro, fewer than seven numbers, more than four
  // banks, and more banks than numbers. Three numbers with four banks gets the banks message, not
  // the seven-numbers one. The rest only need the prefix: repeated or missing options, comma
  // lists, negative values, --preselected 0, an unknown --system and a missing value.
  const std::vector<Case> cases = {
      {{"suggest", "--numbers", "20", "--budget", "7"},
       "kugelwerk-cli: Ohne Moos nix los!\n\nBitte gönnen Sie sich mindestens ein Budget von 8 Euro.\n\n"
       "Ich breche erst einmal ab.\n"},
      {{"suggest", "--numbers", "6", "--budget", "20"},
       "kugelwerk-cli: Sie müssen mindestens sieben Poolzahlen wählen.\n\nIch breche erst einmal ab.\n"},
      {{"suggest", "--numbers", "12", "--banks", "5", "--budget", "20"},
       "kugelwerk-cli: Bitte wählen Sie nicht mehr als vier Bankzahlen.\n"},
      {{"suggest", "--numbers", "3", "--banks", "4", "--budget", "20"},
       "kugelwerk-cli: Die Bankzahlen gehören zu den Tippzahlen, es kann also nicht mehr Bankzahlen als "
       "Tippzahlen geben.\n\nIch breche erst einmal ab.\n"},
      {{"suggest", "--numbers", "10", "--budget", "20", "--budget", "20"}, ""},
      {{"suggest", "--numbers", "10", "--banks", "1", "--banks", "1", "--budget", "20"}, ""},
      {{"suggest", "--numbers", "10"}, ""},
      {{"suggest", "--budget", "20"}, ""},
      {{"suggest", "--numbers", "1,2,3,4,5,6,7", "--budget", "20"}, ""},
      {{"suggest", "--numbers", "-10", "--budget", "20"}, ""},
      {{"suggest", "--numbers", "10", "--banks", "-1", "--budget", "20"}, ""},
      {{"suggest", "--numbers", "10", "--budget", "20,50"}, ""},
      {{"suggest", "--numbers", "10", "--budget", "20", "--preselected", "0"}, ""},
      {{"suggest", "--numbers", "10", "--budget", "20", "--system", "2"}, ""},
      {{"suggest", "--numbers", "10", "--budget"}, ""},
  };
  for (const Case& c : cases) {
    const auto r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(r.out, "");
    if (c.err.empty()) EXPECT_EQ(r.err.rfind("kugelwerk-cli: ", 0), 0u) << r.err;
    else EXPECT_EQ(r.err, c.err);
  }
  // A repeated --budget must also name the duplicate in the German text.
  EXPECT_NE(Cli({"suggest", "--numbers", "10", "--budget", "20", "--budget", "20"}).err.find("ist doppelt angegeben."),
            std::string::npos);

  const auto help = Cli({"suggest", "--help"});
  EXPECT_EQ(help.code, 0);
  // Help shows the suggest usage but not expand --slip.
  EXPECT_NE(help.out.find("suggest --numbers N [--banks K] --budget E [--preselected R]"), std::string::npos);
  EXPECT_EQ(help.out.find("expand --slip"), std::string::npos);
  EXPECT_NE(Cli({"--help"}).out.find("suggest --numbers N"), std::string::npos);
}

}  // namespace
