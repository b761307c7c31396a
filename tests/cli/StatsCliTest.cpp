/*
 * Runs the stats and combos commands end to end against a small data folder of hand-made draws.
 * WriteDataFolder writes five Saturday draws across the two Saturday files and one Wednesday draw.
 * Each case calls Cli, and Lines splits standard output so that single lines can be compared.
 * Argument errors must exit with 2, print nothing on standard output and explain the problem in
 * German on standard error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "CliRun.h"
#include "data/DrawRecord.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// Each file's dates start again at 6 April 2013 and grow by 7 per draw in the order given, so the
// first row of a file is its oldest. The file is truncated before the encoded bytes are written.
void WriteDraws(const fs::path& file, const std::vector<std::array<std::uint8_t, 6>>& draws) {
  std::vector<TGewZahlen> records;
  DateValue date = DateFromYmd(2013, 4, 6);
  for (const auto& gz : draws) {
    TGewZahlen d;
    d.datum = date;
    d.GZ = gz;
    records.push_back(d);
    date += 7;
  }
  const Bytes bytes = EncodeDraws(records);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Five Saturdays (the oldest outside a period of 4), one Wednesday.
void WriteDataFolder(const CliFolder& dir) {
  WriteDraws(dir / kSaturdayBaseFile, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}});
  WriteDraws(dir / kSaturdayNewFile, {{1, 2, 10, 11, 12, 13}, {1, 14, 15, 16, 17, 18}, {41, 9, 3, 10, 8, 30}});
  WriteDraws(dir / kWednesdayFile, {{1, 2, 3, 40, 41, 42}});
}

// std::getline drops the final newline, so output that ends in "\n" yields no trailing empty
// entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(CliStats, NumbersThresholdsAndNeighboursOfThePeriod) {
  CliFolder dir;
  WriteDataFolder(dir);
  // Period 4 keeps the four newest Saturdays: {1,2,3,7,8,9}, {1,2,10..13}, {1,14..18} and
  // {41,9,3,10,8,30}.
  const auto r = Cli({"stats", "--day", "sa", "--period", "4", "--data", dir.str()});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  // There are 49 number lines, one thresholds line, and one neighbours line for each L from 2 to
  // 6.
  ASSERT_EQ(lines.size(), 49u + 1 + 5);
  EXPECT_EQ(lines[0], "number=1 count=3 class=2 gap=1");  // the gap runs over all draws
  // 4 occurs only in the oldest draw, which lies outside the period, so its count is 0 while its
  // gap still counts the four draws after it.
  EXPECT_EQ(lines[3], "number=4 count=0 class=4 gap=4");
  EXPECT_EQ(lines[8], "number=9 count=2 class=2 gap=0");
  // 49 never occurs, so its gap equals all five draws.
  EXPECT_EQ(lines[48], "number=49 count=0 class=4 gap=5");
  EXPECT_EQ(lines[49], "thresholds 1 2 3 0 0 0");
  EXPECT_EQ(lines[50].rfind("neighbours L=2 2 1 0 0 0 0 1 2 1 1 1 1 0 1 1 1 1 0 0", 0), 0u) << lines[50];
  EXPECT_EQ(Lines(r.out).back().substr(0, 14), "neighbours L=6");
  // Skips the 15 characters of "neighbours L=6 ". The 44 values that follow are 49 − 6 + 1.
  std::istringstream six(lines.back().substr(15));
  int values = 0;
  for (int v; six >> v;) ++values;
  EXPECT_EQ(values, 44);

  // Without --period, every Wednesday draw counts. 41 is in the only one, hence count=1 and gap=0.
  const auto all = Cli({"stats", "--day", "mi", "--data", dir.str()});
  ASSERT_EQ(all.code, 0) << all.err;
  EXPECT_EQ(Lines(all.out)[40], "number=41 count=1 class=1 gap=0");
}

TEST(CliCombos, TopThenFlopOfThePeriod) {
  CliFolder dir;
  WriteDataFolder(dir);
  // Each of the four period draws yields six 5-subsets, and no two draws share five numbers. That
  // gives 24 combinations seen once each, followed by 500 flop lines of unseen ones.
  const auto r = Cli({"combos", "--day", "sa", "--k", "5", "--period", "4", "--data", dir.str()});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 24u + 500u);
  EXPECT_EQ(lines[0], "top 1 1 2 3 7 8 1");
  EXPECT_EQ(lines[23], "top 24 14 15 16 17 18 1");
  // Flops start from the highest numbers: 45 to 49 first, then 44 46 47 48 49.
  EXPECT_EQ(lines[24], "flop 1 45 46 47 48 49 0");
  EXPECT_EQ(lines[25], "flop 2 44 46 47 48 49 0");
  EXPECT_EQ(lines.back().substr(0, 9), "flop 500 ");

  // Without --period all five Saturdays count, and the pair 1 2 occurs in three of them.
  const auto pairs = Cli({"combos", "--day", "sa", "--k", "2", "--data", dir.str()});
  ASSERT_EQ(pairs.code, 0) << pairs.err;
  EXPECT_EQ(Lines(pairs.out)[0], "top 1 1 2 3");
}

TEST(CliStats, RefusesBadArgumentsInGerman) {
  CliFolder dir;
  WriteDataFolder(dir);
  const std::string d = dir.str();
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"stats", "--data", d}, "Der Ziehungstag fehlt (--day sa oder --day mi)."},
      {{"stats", "--day", "so", "--data", d}, "--day erwartet sa oder mi, nicht \"so\"."},
      {{"stats", "--day", "sa", "--period", "0", "--data", d},
       "--period erwartet eine Anzahl von Ziehungen ab 1, nicht \"0\"."},
      {{"stats", "--day", "sa", "--period", "4", "--period", "5"}, "--period ist doppelt angegeben."},
      {{"stats", "--day", "sa", "--k", "2"}, "Unbekannte Angabe \"--k\"."},
      {{"combos", "--day", "sa", "--data", d}, "Die Größe der Kombinationen fehlt (--k 2 bis 5)."},
      {{"combos", "--day", "sa", "--k", "6", "--data", d}, "--k erwartet 2, 3, 4 oder 5, nicht \"6\"."},
      {{"combos", "--day", "sa", "--k"}, "Zu --k fehlt der Wert."},
      {{"combos", "--day", "sa", "--k", "2", "--data", (dir / "fehlt").string()}, "Datenordner"},
  };
  // The duplicate --period case passes no --data and is still refused for the duplicate.
  for (const auto& [args, text] : bad) {
    const auto r = Cli(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
  }
  // Help exits with 0 and shows each command's usage, which the general --help also lists.
  for (const char* command : {"stats", "combos"}) {
    const auto help = Cli({command, "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find(std::string("kugelwerk-cli ") + command + " --day sa|mi"), std::string::npos);
    EXPECT_NE(Cli({"--help"}).out.find(std::string("kugelwerk-cli ") + command), std::string::npos);
  }
}

}  // namespace
