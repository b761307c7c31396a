/*
 * Checks the slips command and the online command. slips prints one line per mark on a state's
 * paper slip with its position in millimetres; online prints the cost and one link per slip.
 * Rows() and Lines() build row files and split the output. The tests follow the mark order over a
 * two-slip run, fields that are named on standard error instead of printed, refusals, the marks'
 * places in a PDF read back with pdftotext, and online links built from an ini file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "CliRun.h"

namespace fs = std::filesystem;

namespace {

// Row i holds six consecutive numbers starting at 1 + i % 40. Row 0 is 1 to 6 and row 39 is 40 to
// 45; row 40 repeats row 0, and no number exceeds 45.
std::string Rows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 6; ++c) text += std::to_string(1 + i % 40 + c) + (c < 5 ? " " : "\n");
  }
  return text;
}

// getline drops the empty piece after the final newline, so the count matches the printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(SlipsCli, EveryMarkOfEverySlip) {
  CliFolder tmp;
  // 15 rows at six crosses each give 12 × 6 = 72 crosses on slip 1 and 3 × 6 = 18 on slip 2. The
  // first row, 7 8 9 10 11 49, is checked cross by cross.
  std::string rows = "7 8 9 10 11 49\n";
  rows += Rows(14);  // 15 rows on 12-box slips: two slips
  const CliRun r = Cli({"slips", "--state", "13", "--rows", tmp.Write("rows.txt", rows).string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(lines[0], "slip 1 X 34 14");  // the 7 of box 1
  EXPECT_EQ(lines[1], "slip 1 X 12 18");  // the 8
  EXPECT_EQ(lines[5], "slip 1 X 34 37");  // the 49
  // After the 72 crosses of slip 1: counter, SPIEL 77 ja, SUPER 6 ja, no Glücksspirale cross (off and
  // no "nein" field), run time index 1, Saturday and Wednesday (no field for both).
  const std::vector<std::string> level(lines.begin() + 72, lines.begin() + 78);
  EXPECT_EQ(level, (std::vector<std::string>{"slip 1 1/2 115 89", "slip 1 X 66 82", "slip 1 X 94 82", "slip 1 X 26 75",
                                             "slip 1 X 116 75", "slip 1 X 138 75"}));
  EXPECT_EQ(lines[78].rfind("slip 2 X", 0), 0u);
  // 72 crosses and 6 trailing lines for slip 1, then 18 crosses and 6 trailing lines for slip 2:
  // 102 lines in all.
  EXPECT_EQ(lines.size(), 78u + 3 * 6 + 6);
  EXPECT_EQ(lines[78 + 18], "slip 2 2/2 115 89");

  // --start 2 leaves out the first slip, so the output opens with slip 2's crosses.
  const CliRun second = Cli({"slips", "--state", "13", "--rows", (tmp.path() / "rows.txt").string(), "--start", "2"});
  ASSERT_EQ(second.code, 0);
  EXPECT_EQ(second.out.rfind("slip 2 X", 0), 0u);
  EXPECT_EQ(second.err, "");
}

TEST(SlipsCli, FieldsOnTheNumbersAreNamedNotPrinted) {
  CliFolder tmp;
  // Brandenburg: the run-time and day fields lie on the numbers of boxes 2, 10 and 12.
  const CliRun r = Cli({"slips", "--state", "4", "--rows", tmp.Write("rows.txt", Rows(1)).string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err,
            "Auf dem Spielschein von Brandenburg liegen diese Felder so dicht an den Zahlenfeldern, dass mein Kreuz "
            "eine Zahl treffen könnte. Ich drucke sie daher nicht; bitte kreuzen Sie sie auf jedem Schein von Hand "
            "an:\n- Laufzeit „2 Ausspielungen“\n- Samstag\n- Mittwoch\n");
  // No printed line may end in the coordinates of those three fields, while SPIEL 77 ja is still
  // printed.
  for (const char* field : {" 27 67\n", " 131 67\n", " 156 67\n"}) EXPECT_EQ(r.out.find(field), std::string::npos) << field;
  EXPECT_NE(r.out.find("slip 1 X 56 78\n"), std::string::npos);  // SPIEL 77 ja is clear of them
}

TEST(SlipsCli, Refusals) {
  CliFolder tmp;
  const std::string rows = tmp.Write("rows.txt", Rows(3)).string();
  const std::string bad = tmp.Write("bad.txt", "1 2 3 4 5 6\n1 2 3 4 5 50\n").string();
  // Each case pairs arguments with part of the message: state 17 outside 1 to 16, a box count
  // state 10's slip lacks, --start past the only slip, a row holding 50, a missing --state, and
  // the day fr for online.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"slips", "--state", "17", "--rows", rows}, "--state muss eine Zahl von 1 bis 16 sein."},
      {{"slips", "--state", "10", "--rows", rows, "--boxes", "14"}, "Der Schein von Nordrhein-Westfalen hat keine 14 Felder."},
      {{"slips", "--state", "1", "--rows", rows, "--start", "2"}, "Es gibt nur einen Schein"},
      {{"slips", "--state", "1", "--rows", bad}, "Die Reihe 2 lässt sich nicht drucken"},
      {{"slips", "--rows", rows}, "slips braucht --state und --rows."},
      {{"online", "--rows", rows, "--draw", "fr"}, "--draw muss mi, sa oder both sein."},
  };
  for (const Case& c : cases) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_NE(Cli({"--help"}).out.find("kugelwerk-cli slips --state N"), std::string::npos);
  EXPECT_NE(Cli({"online", "--help"}).out.find("cost=39.00"), std::string::npos);
}

TEST(SlipsCli, PdfPutsTheCrossWhereTheTableSays) {
  // Skips when pdftotext cannot be run.
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is missing";
  CliFolder tmp;
  const fs::path pdf = tmp.path() / "slips.pdf";
  const CliRun r = Cli({"slips", "--state", "13", "--rows", tmp.Write("rows.txt", "7 8 16 24 32 49\n").string(), "--pdf",
                        pdf.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path html = tmp.path() / "words.html";
  // pdftotext -bbox writes each word with its box in points. The paths are single-quoted for the
  // shell.
  ASSERT_EQ(std::system(("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'").c_str()), 0);
  std::ifstream in(html);
  const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
  std::vector<std::pair<double, double>> crosses;  // millimetres
  std::string counter;
  double counterX = 0, counterY = 0;
  for (auto it = std::sregex_iterator(words.begin(), words.end(), word); it != std::sregex_iterator(); ++it) {
    // Points to millimetres: 72 points are 25.4 mm.
    const double x = std::stod((*it)[1]) * 25.4 / 72, y = std::stod((*it)[2]) * 25.4 / 72;
    if ((*it)[3] == "X") crosses.push_back({x, y});
    if ((*it)[3] == "1/1") counter = "1/1", counterX = x, counterY = y;
  }
  // The 7 at (34, 14), the 49 at (34, 37), the counter at (115, 89); a glyph's box starts a little
  // inside its cell, so half a millimetre either way.
  auto near = [&](double x, double y) {
    return std::any_of(crosses.begin(), crosses.end(), [&](const auto& p) {
      return std::abs(p.first - x) < 0.6 && std::abs(p.second - y) < 0.6;
    });
  };
  EXPECT_TRUE(near(34, 14)) << words;
  EXPECT_TRUE(near(34, 37));
  EXPECT_TRUE(near(26, 75));  // run time
  // One row gives six crosses, plus five field crosses. The 1/1 counter is printed as text, not as
  // an X.
  EXPECT_EQ(crosses.size(), 6u + 5);
  EXPECT_EQ(counter, "1/1");
  EXPECT_NEAR(counterX, 115, 0.6);
  EXPECT_NEAR(counterY, 89, 0.6);
}

TEST(OnlineCli, CostAndOneAddressPerSlip) {
  CliFolder tmp;
  const std::string rows = tmp.Write("rows.txt", Rows(12)).string();
  // Twelve rows on both draw days with --spiel77 and --gs cost 39.00, and only the cost line is
  // printed.
  const CliRun r = Cli({"online", "--rows", rows, "--draw", "both", "--spiel77", "--gs"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "cost=39.00\n");

  // The ini's Online section supplies the host, marketing code and prefix that every link must
  // carry. Each link is the prefix followed by the encoded cart address in brackets.
  const std::string ini = tmp.Write("optionen.ini", "[Online]\nAgencyHost=www.agency.example\nMarketingCode=KW\nAffiliatePrefix=https://go.example/?u=\n").string();
  const std::string many = tmp.Write("many.txt", Rows(25)).string();
  const CliRun withHost = Cli({"online", "--rows", many, "--draw", "sa", "--ini", ini, "--seed", "5"});
  ASSERT_EQ(withHost.code, 0) << withHost.err;
  const std::vector<std::string> lines = Lines(withHost.out);
  // 25 rows make three slips: one cost line and three links.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "cost=" + std::string("30.60"));  // 3 x 0.20 + 25 x 1.20
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(lines[i].rfind("https://go.example/?u=[https%3A%2F%2Fwww.agency.example%2Flotto%2Fin-den-warenkorb-legen%3Ftag_teilnahme%3DS", 0), 0u);
    EXPECT_NE(lines[i].find("%26mc%3DKW%26redirect_warenkorb%3D1]"), std::string::npos);
  }
  // Row 25 is 25 to 30, so the last slip fills box 1 only. Its comma is encoded twice as %252C,
  // and boxes 2 and 3 appear without values.
  EXPECT_NE(lines[3].find("%26kasten1%3D25%252C26"), std::string::npos);
  EXPECT_NE(lines[3].find("%26kasten2%26kasten3"), std::string::npos);
  // The same call with the same seed must print the same lines.
  EXPECT_EQ(Cli({"online", "--rows", many, "--draw", "sa", "--ini", ini, "--seed", "5"}).out, withHost.out);
}

}  // namespace
