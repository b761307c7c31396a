/*
 * Runs the command-line tool's "analyse" and "holes" commands on ticket and text files written to
 * a private temporary folder, and compares the printed tables, texts and exit codes. Most expected
 * numbers are binomial counts over the played numbers, which makes them checkable by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "CliRun.h"
#include "common/AtomicFile.h"
#include "data/TicketRecord.h"

namespace {

namespace fs = std::filesystem;

class AnalyseCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps parallel test runs from sharing a folder.
    dir_ = fs::temp_directory_path() / ("kw_analyse_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Text(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // Binary mode keeps "\r\n" line ends exactly as given, so text parsing sees them.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::string FullSystemTicket() {
    kw::TGetippt t;
    t.Nr = 1;
    t.name = "Neun";
    t.system = true;
    t.sysNr[0] = 14;  // 009
    // The ticket holds one system with the numbers 1 to 9 in its first slot.
    for (int i = 0; i < 9; ++i) t.sysz[0][std::size_t(i)] = std::uint8_t(i + 1);
    const fs::path p = dir_ / "neun.kgl";
    EXPECT_EQ(kw::WriteFileAtomically(p, kw::EncodeTickets({t})), "");
    return p.string();
  }
  fs::path dir_;
};

TEST_F(AnalyseCli, PrintsTheTableRatingAndSummaryOfATicketFile) {
  const CliRun r = Cli({"analyse", "--rows", FullSystemTicket()});
  ASSERT_EQ(r.code, 0) << r.err;
  // For nine numbers, the combination totals are C(9,3..6) = 84, 126, 126, 84, all of them played.
  // Duplicates count occurrences beyond the first: 84 rows × 20 triples = 1680, and 1680 − 84 =
  // 1596. Likewise 84 × 15 − 126 = 1134, 84 × 6 − 126 = 378, and 84 − 84 = 0.
  const std::string head =
      "1 Richtiger in %;0,0 %;0,0 %;0,0 %;0,0 %\n"
      "2 Richtige in %;0,0 %;0,0 %;0,0 %;0,0 %\n"
      "3 Richtige in %;100,0 %;0,0 %;0,0 %;0,0 %\n"
      "4 Richtige in %;-;100,0 %;0,0 %;0,0 %\n"
      "5 Richtige in %;-;-;100,0 %;0,0 %\n"
      "6 Richtige in %;-;-;-;100,0 %\n"
      "Kombis gesamt;84;126;126;84\n"
      "davon gespielt;84;126;126;84\n"
      "Kombi-Deckung in %;100,00 %;100,00 %;100,00 %;100,00 %\n"
      "Kombi-Dopplungen;1596;1134;378;0\n"
      "rating=5,8\n"
      "Tippquelle für die Analyse: neun.kgl\n"
      " \n"
      "In insgesamt 84 Spielreihen werden 9 verschiedene Zahlen gespielt.\n"
      " Alle 6er-Reihen resultieren aus einem Vollsystem mit 9 Zahlen,";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_NE(r.out.find("\nAls Vollsystem gibt der Tipp Ihnen somit alle Treffer-Garantien."), std::string::npos);
}

TEST_F(AnalyseCli, TheDemoFileGivesTheRowsTheEvaluationPlays) {
  const std::string demo = (fs::path(KW_SHIPPED_DIR) / ".." / "demo.kgl").string();
  const CliRun r = Cli({"analyse", "--rows", demo, "--coverage-only"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\nIn insgesamt 292 Spielreihen werden "), std::string::npos) << r.out;
}

TEST_F(AnalyseCli, MemoTextWithOptionsAndRefusals) {
  const std::string memo = Text("zwei.txt", "(1,2,3,4,5,6),(1,2,3,4,5,7)\r\n");
  const CliRun cover = Cli({"analyse", "--rows", memo, "--coverage-only"});
  ASSERT_EQ(cover.code, 0) << cover.err;
  // Seven distinct numbers give totals C(7,3..6) = 35, 35, 21, 7. The two rows share 1 to 5, so
  // the played triples are 20 + 20 − C(5,3) = 30, the quadruples 15 + 15 − 5 = 25, the quintuples
  // 6 + 6 − 1 = 11, and there are 2 sextuples.
  EXPECT_EQ(cover.out.substr(0, cover.out.find("Kombi-Deckung")),
            "1 Richtiger in %;-;-;-;-\n2 Richtige in %;-;-;-;-\n3 Richtige in %;-;-;-;-\n"
            "4 Richtige in %;-;-;-;-\n5 Richtige in %;-;-;-;-\n6 Richtige in %;-;-;-;-\n"
            "Kombis gesamt;35;35;21;7\ndavon gespielt;30;25;11;2\n");
  EXPECT_EQ(cover.out.find("Weitere Details"), std::string::npos);
  // Numbers 1 to 5 occur in every row, which the report counts as five bank numbers.
  EXPECT_NE(cover.out.find("In den Spielreihen wurden 5 Bankzahlen gesetzt"), std::string::npos);

  const CliRun banks = Cli({"analyse", "--rows", memo, "--banks"});
  ASSERT_EQ(banks.code, 0);
  EXPECT_EQ(banks.out.substr(0, banks.out.find('\n')), "1 Richtiger in %;-;n. a.;0,0 %;0,0 %");
  EXPECT_NE(banks.out.find("\nKombis gesamt;n. a.;n. a.;1;2\n"), std::string::npos);

  // A date in a note line is no row and stops nothing.
  const CliRun date = Cli({"analyse", "--rows", Text("datum2.txt", "12.12.2023\n1 2 3 4 5 6\n"), "--coverage-only"});
  ASSERT_EQ(date.code, 0) << date.err;
  EXPECT_NE(date.out.find("In insgesamt 1 Spielreihen"), std::string::npos);

  const CliRun letters = Cli({"analyse", "--rows", Text("x.txt", "1 2 3 4 5 sechs\n")});
  EXPECT_EQ(letters.code, 2);
  EXPECT_EQ(letters.out, "");
  EXPECT_NE(letters.err.find("In Zeile 1 steht \"sechs\", und das ist keine Zahl."), std::string::npos);
  EXPECT_EQ(Cli({"analyse", "--rows", (dir_ / "fehlt.kgl").string()}).code, 2);
  EXPECT_EQ(Cli({"analyse", "--rows", memo, "--t", "3"}).code, 2);
  EXPECT_EQ(Cli({"analyse"}).code, 2);
}

TEST_F(AnalyseCli, HolesListsTheUncoveredSubsets) {
  const std::string memo = Text("zwei.txt", "1 2 3 4 5 6\n1 2 3 4 5 7\n");
  const CliRun r = Cli({"holes", "--rows", memo, "--t", "6"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The seven numbers have C(7,6)=7 six-subsets. Two are played, so five remain, listed in
  // ascending order.
  EXPECT_EQ(r.out, "1 2 3 4 6 7\n1 2 3 5 6 7\n1 2 4 5 6 7\n1 3 4 5 6 7\n2 3 4 5 6 7\n");
  // No row holds both 6 and 7, so the uncovered triples begin with 1 6 7 and 2 6 7.
  EXPECT_EQ(Cli({"holes", "--rows", memo, "--t", "3"}).out.substr(0, 12), "1 6 7\n2 6 7\n");
  // A subset size of 7 or a missing "--t" is refused with code 2.
  EXPECT_EQ(Cli({"holes", "--rows", memo, "--t", "7"}).code, 2);
  EXPECT_EQ(Cli({"holes", "--rows", memo}).code, 2);
}

}  // namespace
