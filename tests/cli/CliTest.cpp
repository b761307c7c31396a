/*
 * Drives the command line front end in process through Cli() and checks exit codes, standard
 * output and standard error for the expand and catalog commands, for the general and per-command
 * help, and for refusals. Every refusal is expected to exit with 2, leave standard output empty
 * and put a message carrying the program name prefix on standard error. Successful runs exit with
 * 0 and print nothing on standard error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CliRun.h"

// Slip 1 with nine numbers prints twelve rows, one per line. Only the first row is checked in
// full: it holds the first six given numbers in order.
TEST(Cli, ExpandsSlipSystems) {
  auto r = Cli({"expand", "--slip", "1", "--numbers", "2,4,6,8,10,12,14,16,18"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "2 4 6 8 10 12");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 12);

  // Seven numbers on slip 12 give all seven ways to leave one number out, in ascending order. The
  // first row drops 49 and the last drops 1.
  r = Cli({"expand", "--slip", "12", "--numbers", "1,2,3,4,5,6,49"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "1 2 3 4 5 6\n1 2 3 4 5 49\n1 2 3 4 6 49\n1 2 3 5 6 49\n1 2 4 5 6 49\n1 3 4 5 6 49\n2 3 4 5 6 49\n");
}

TEST(Cli, HelpAndRefusals) {
  auto r = Cli({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("expand --slip S --numbers"), std::string::npos);
  EXPECT_NE(r.out.find("--banks"), std::string::npos);

  // One refusal per entry: no command, an unknown command, missing options, a non-number slip,
  // slip 22, wrong counts, 50, a repeated number, an empty list item, --system next to --slip,
  // banks on a slip run and --numbers without a value.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"shrink"},
      {"expand"},
      {"expand", "--slip", "1"},
      {"expand", "--slip", "x", "--numbers", "1"},
      {"expand", "--slip", "22", "--numbers", "1,2,3,4,5,6,7"},
      {"expand", "--slip", "12", "--numbers", "1,2,3,4,5,6"},           // 007 needs seven
      {"expand", "--slip", "12", "--numbers", "1,2,3,4,5,6,50"},        // out of range
      {"expand", "--slip", "12", "--numbers", "1,2,3,4,5,6,6"},         // twice
      {"expand", "--slip", "12", "--numbers", "1,2,,4,5,6,7"},
      {"expand", "--slip", "12", "--system", "3", "--numbers", "1,2,3,4,5,6,7"},
      {"expand", "--slip", "12", "--numbers", "1,2,3,4,5,6,7", "--banks", "9"},
      {"expand", "--slip", "12", "--numbers"},
  };
  for (const auto& args : bad) {
    r = Cli(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("kugelwerk-cli: "), std::string::npos);
  }
}

TEST(Cli, TipCenterSystemsAreAlwaysThere) {
  // With banks 5 and 44, the first row of system 134 holds both bank numbers sorted among four of
  // the system numbers.
  const auto r = Cli({"expand", "--system", "134", "--numbers", "3,8,15,22,30,41,47", "--banks", "5,44"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "3 5 15 22 30 44");
  EXPECT_EQ(Cli({"expand", "--system", "303", "--numbers", "1"}).code, 2);
  // No exit code is left that cannot happen.
  const std::string help = Cli({"--help"}).out;
  // The help must describe exit code 2. No " 3 " may appear anywhere in the help text, so a stray
  // " 3 " in any other sentence would also fail this check.
  EXPECT_NE(help.find("2 bei falschen Angaben.\n"), std::string::npos);
  EXPECT_EQ(help.find(" 3 "), std::string::npos);
}

TEST(Cli, CommandHelpAndRepeatedOptions) {
  const std::string full = Cli({"--help"}).out;
  struct Case {
    std::vector<std::string> args;
    const char* shows;
    std::vector<const char*> hides;
  };
  // Each case gives text the command's own help must show and usage lines of other commands it
  // must leave out. -h after other options still prints help and exits 0.
  const std::vector<Case> helps = {
      {{"expand", "--help"}, "expand --slip S --numbers", {"catalog [--system N]", "evaluate --tickets"}},
      {{"expand", "--slip", "1", "-h"}, "expand --system N", {"catalog [--system N]"}},
      {{"catalog", "--help"}, "catalog [--system N]", {"expand --slip", "evaluate --tickets"}},
      {{"evaluate", "--help"}, "estimated ist 1", {"expand --slip", "catalog [--system N]"}},
  };
  for (const Case& c : helps) {
    const auto r = Cli(c.args);
    EXPECT_EQ(r.code, 0) << testing::PrintToString(c.args);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Rückgabewert: 0 bei Erfolg"), std::string::npos) << r.out;
    for (const char* h : c.hides) EXPECT_EQ(r.out.find(h), std::string::npos) << h;
    EXPECT_NE(full.find(c.shows), std::string::npos);  // the full help has every command
  }

  // Giving an option twice is refused even when both values are equal, for expand and catalog
  // alike.
  const std::vector<std::vector<std::string>> repeated = {
      {"expand", "--slip", "1", "--slip", "1", "--numbers", "2,4,6,8,10,12,14,16,18"},
      {"expand", "--slip", "1", "--numbers", "2,4,6,8,10,12,14,16,18", "--numbers", "2,4,6,8,10,12,14,16,18"},
      {"expand", "--system", "134", "--numbers", "3,8,15,22,30,41,47", "--banks", "5,44", "--banks", "5,44"},
      {"catalog", "--system", "1", "--system", "2"},
  };
  for (const auto& args : repeated) {
    const auto r = Cli(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("ist doppelt angegeben."), std::string::npos) << r.err;
  }
}

TEST(Cli, CatalogPrintsHitPictures) {
  auto r = Cli({"catalog", "--system", "134"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("34.2857"), std::string::npos);
  // Without --system the whole catalog is printed, at least 302 lines. System 0, an unknown option
  // name and a missing value each exit 2.
  r = Cli({"catalog"});
  ASSERT_EQ(r.code, 0);
  EXPECT_GE(std::count(r.out.begin(), r.out.end(), '\n'), 302);
  EXPECT_EQ(Cli({"catalog", "--system", "0"}).code, 2);
  EXPECT_EQ(Cli({"catalog", "--nummer", "1"}).code, 2);
  EXPECT_EQ(Cli({"catalog", "--system"}).code, 2);
}
