/*
 * Runs the popularity command on a copy of the shipped history and a small row file. The printed
 * model and factors are checked by their shape and by a few bounds, not by exact digits.
 * PopularityFolder sets up the data folder and row file and builds the argument list for a given
 * day. The tests cover both draw days, bad row files and calls that exit 2, and a truncated quota
 * file that exits 1.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <regex>

#include "CliRun.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// from_chars does not depend on the locale. If parsing fails, v stays -1, which fails the lower
// bounds checked below.
double Number(const std::string& text) {
  double v = -1;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// The shipped history in a data folder of its own, and a row file.
struct PopularityFolder {
  CliFolder dir;
  fs::path data = dir / "data";
  fs::path rows;

  // The row file mixes a CRLF line, a blank line, commas as separators and a seven-number row. All
  // three rows must be printed back with single spaces.
  PopularityFolder() {
    fs::create_directories(data);
    for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile,
                             kSaturdayBaseQuotaFile, kWednesdayQuotaFile})
      fs::copy_file(fs::path(KW_SHIPPED_DIR) / name, data / name);
    rows = dir.Write("rows.txt", "3 7 9 11 17 19\r\n\n33,35,38,42,44,47\n3 7 12 19 31 40 47\n");
  }
  std::vector<std::string> Args(const std::string& day, const fs::path& rowFile) const {
    return {"popularity", "--day", day, "--rows", rowFile.string(), "--data", data.string()};
  }
};

TEST(PopularityCli, PrintsTheModelAndTheFactorsOfEachRow) {
  const PopularityFolder f;
  for (const std::string day : {"sa", "mi"}) {
    SCOPED_TRACE(day);
    const CliRun r = Cli(f.Args(day, f.rows));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The regex pins the layout: one model line with the draw count and three r2 values, then one
    // line per input row with three factors. Every value has exactly two decimals after a point.
    const std::regex shape("model day=" + day +
                           " draws=(\\d+) r2_3=(-?\\d\\.\\d\\d) r2_4=-?\\d\\.\\d\\d r2_5=-?\\d\\.\\d\\d\n"
                           "row 3 7 9 11 17 19 f3=(\\d+\\.\\d\\d) f4=\\d+\\.\\d\\d f5=\\d+\\.\\d\\d\n"
                           "row 33 35 38 42 44 47 f3=(\\d+\\.\\d\\d) f4=\\d+\\.\\d\\d f5=\\d+\\.\\d\\d\n"
                           "row 3 7 12 19 31 40 47 f3=\\d+\\.\\d\\d f4=\\d+\\.\\d\\d f5=\\d+\\.\\d\\d\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, shape)) << r.out;
    // More than 600 draws must feed the model for either day.
    EXPECT_GT(Number(m[1].str()), 600);
    // Point as separator under every locale; the most played numbers pay less than the high ones.
    EXPECT_GE(Number(m[2].str()), 0.6);
    EXPECT_LT(Number(m[3].str()), 1.0);
    EXPECT_GT(Number(m[4].str()), 1.0);
  }
}

TEST(PopularityCli, WrongCallsAndBadRowFilesExitTwoNamingTheFault) {
  const PopularityFolder f;
  struct Case { std::string rowsText; std::string message; };
  // The faults are: a five-number row and a row with 50, both named by line; a repeated number; a
  // word; seventeen numbers; only blank lines; and a zero byte. Each exits 2 with nothing on
  // standard output.
  const std::vector<Case> files{
      {"1 2 3 4 5 6\n1 2 3 4 5\n", "Zeile 2 der Datei"},
      {"1 2 3 4 5 50\n", "Zeile 1 der Datei"},
      {"1 2 3 4 5 5\n", "keine Reihe aus 6 bis 16 verschiedenen Zahlen von 1 bis 49"},
      {"1 2 3 4 5 sechs\n", "(\"1 2 3 4 5 sechs\")"},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n", "Zeile 1 der Datei"},
      {"\n \n", "enthält keine Reihe"},
      {std::string("1 2 3\0 4 5 6\n", 13), "keine Textdatei mit Reihen"},
  };
  for (const Case& c : files) {
    const CliRun r = Cli(f.Args("sa", f.dir.Write("bad.txt", c.rowsText)));
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The faults are: missing --day; the day so; missing --rows; a repeated --day; a missing row
  // file; a folder as row file; and a missing data folder.
  const std::vector<std::vector<std::string>> calls{
      {"popularity", "--rows", f.rows.string()},
      {"popularity", "--day", "so", "--rows", f.rows.string()},
      {"popularity", "--day", "sa"},
      {"popularity", "--day", "sa", "--rows", f.rows.string(), "--day", "mi"},
      {"popularity", "--day", "sa", "--rows", (f.dir / "none.txt").string()},
      {"popularity", "--day", "sa", "--rows", f.dir.str()},
      {"popularity", "--day", "sa", "--rows", f.rows.string(), "--data", (f.dir / "none").string()},
  };
  for (const auto& args : calls) {
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 2) << args.back();
    EXPECT_NE(r.err, "");
  }
}

TEST(PopularityCli, TooFewQuotasExitOneInGerman) {
  const PopularityFolder f;
  // The Saturday quotas up to 150 draws after 04.05.2013.
  std::ifstream in(fs::path(KW_SHIPPED_DIR) / kSaturdayQuotaFile, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const QuotaTable all = DecodeQuotas(Bytes(bytes.begin(), bytes.end()));
  std::size_t keep = 0;
  while (keep < all.size() && all[keep].datum < kPlanChangeDate) ++keep;
  keep += 150;
  f.dir.Write("data/" + std::string(kSaturdayQuotaFile), bytes.substr(0, keep * kQuotaRecordSize));
  // 150 stored records fall short of the 200 the command needs. This is treated as a data problem
  // with exit 1, and the message names both numbers.
  const CliRun r = Cli(f.Args("sa", f.rows));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("mindestens 200 Ziehungen ab dem 04.05.2013"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("gespeichert sind 150."), std::string::npos) << r.err;
}

}  // namespace
