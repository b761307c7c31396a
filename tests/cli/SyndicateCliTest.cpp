/*
 * Runs the syndicate command on the shipped history, a generated ticket file and a syndicate
 * table, and checks its statement against the evaluate command. SyndicateFolder builds that folder
 * in its constructor, and Args gives the base command line, which the cases copy and change by
 * index. Fields and Cents turn the statement's key=value words and the evaluation's decimal money
 * cells into integers. The sums can then be compared in cents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "CliRun.h"
#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "data/TicketRecord.h"
#include "syndicate/SyndicateTable.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// Binary mode writes the text byte for byte, with no newline translation.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The shipped history, tickets of two syndicates, one of a syndicate that does not exist and a
// private one; the table of both syndicates.
struct SyndicateFolder {
  CliFolder dir;
  fs::path data = dir / "data";
  fs::path tickets = dir / "tg.kgl";

  SyndicateFolder() {
    fs::create_directories(data);
    for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile,
                             kSaturdayBaseQuotaFile, kWednesdayQuotaFile})
      fs::copy_file(fs::path(KW_SHIPPED_DIR) / name, data / name);
    // Five tickets of 12 boxes each. Ticket numbers 1 to 5 belong to syndicates 1, 1, 2, 7 and 0.
    std::vector<TGetippt> list(5);
    const std::array<std::uint8_t, 6> rows[] = {{3, 9, 17, 22, 31, 44}, {1, 7, 13, 19, 27, 42}, {5, 11, 23, 29, 38, 47},
                                                {2, 8, 14, 20, 26, 32}, {4, 10, 16, 28, 34, 40}};
    const int syndicates[] = {1, 1, 2, 7, 0};
    for (std::size_t t = 0; t < list.size(); ++t) {
      list[t].Nr = static_cast<int>(t) + 1;
      list[t].KastDef = 12;
      list[t].spiel77 = "123456" + std::to_string(t);
      list[t].j77 = 0;
      list[t].j6 = 0;
      list[t].TGNR = syndicates[t];
      for (std::size_t box = 0; box < 12; ++box) {
        // Box rows cycle through the five base rows, and the sixth number becomes 44 to 49 by box.
        // All first five numbers lie below 44, so no row repeats a number.
        auto r = rows[(t + box) % 5];
        r[5] = static_cast<std::uint8_t>(44 + (box % 6));  // every box a different row
        std::sort(r.begin(), r.end());
        list[t].nz[box] = r;
      }
    }
    const Bytes bytes = EncodeTickets(list);
    std::ofstream(tickets, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    // Syndicate 1 has 7 shares at 2,50 per share and draw and keeps back 10 percent, as the
    // nine-tenths payout below shows. Syndicate 2 has 4 shares at 1,20 and keeps nothing. Members
    // hold 3 + 2 and 1 + 3 shares.
    WriteText(data / kSyndicateFile,
              "TG;1;Büro 3. Stock;7;2,50;10\nM;1;Anna;3\nM;1;Ben;2\nTG;2;Familie;4;1,20;0\nM;2;Oma;1\nM;2;Opa;3\n");
  }

  // Index 2 holds the ticket path and index 4 the day, which the second case replaces.
  std::vector<std::string> Args() const {
    return {"syndicate", "--tickets", tickets.string(), "--day", "sa", "--from", "2020-01-01", "--to", "2024-12-31",
            "--data", data.string()};
  }
};

// Only words containing '=' are kept, so names such as "Büro 3. Stock" are skipped; "shares=7"
// becomes shares → 7.
std::map<std::string, long long> Fields(const std::string& line) {
  std::map<std::string, long long> fields;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    const auto eq = word.find('=');
    if (eq != std::string::npos) fields[word.substr(0, eq)] = std::stoll(word.substr(eq + 1));
  }
  return fields;
}

// Reads a decimal with a point as cents, e.g. "12.40" → 12 * 100 + 40 = 1240.
long long Cents(const std::string& text) {
  const auto dot = text.find('.');
  return std::stoll(text.substr(0, dot)) * 100 + std::stoll(text.substr(dot + 1));
}

// The statement agrees with "evaluate" on the winnings, and its money adds up.
TEST(CliSyndicate, StatementPerSyndicateAndMember) {
  SyndicateFolder f;
  const CliRun run = Cli(f.Args());
  ASSERT_EQ(run.code, 0) << run.err;
  // Ticket 4 names syndicate 7, which the table lacks, so it is skipped with a warning and the run
  // still succeeds.
  EXPECT_EQ(run.err, "kugelwerk-cli: Spielschein 4 gehört zur Tippgemeinschaft 7, die es nicht gibt; ich lasse ihn aus.\n");

  std::vector<std::string> lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Each syndicate line is followed by its member lines in table order. The private ticket 5 adds
  // no line.
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0].rfind("syndicate 1 Büro 3. Stock shares=7 draws=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("member 1 Anna shares=3 stake=", 0), 0u) << lines[1];
  EXPECT_EQ(lines[3].rfind("syndicate 2 Familie shares=4 draws=", 0), 0u) << lines[3];
  EXPECT_EQ(lines[5].rfind("member 2 Opa shares=3 ", 0), 0u) << lines[5];

  // Winnings per ticket from the evaluation of the same period.
  std::vector<std::string> evalArgs = f.Args();
  evalArgs[0] = "evaluate";
  const CliRun evaluated = Cli(evalArgs);
  ASSERT_EQ(evaluated.code, 0);
  std::map<int, long long> perTicket;
  int draws = 0;
  std::istringstream csv(evaluated.out);
  std::string line;
  // Skips the CSV header. Rows end at the "total" line.
  std::getline(csv, line);
  while (std::getline(csv, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells[0] == "total") break;
    // Ticket 1 has one row per draw, so counting its rows gives the draw count the statement must
    // show.
    if (cells[1] == "1") ++draws;
    perTicket[std::stoi(cells[1])] += Cents(cells[12]) + Cents(cells[13]) + Cents(cells[14]);
  }
  // Tickets 1 and 2 belong to syndicate 1, and ticket 3 to syndicate 2.
  const long long w1 = perTicket[1] + perTicket[2], w2 = perTicket[3];

  const auto s1 = Fields(lines[0]), anna = Fields(lines[1]), ben = Fields(lines[2]);
  EXPECT_EQ(s1.at("draws"), draws);
  EXPECT_EQ(s1.at("winnings"), w1);
  EXPECT_EQ(s1.at("payout"), w1 * 9 / 10);
  EXPECT_EQ(anna.at("stake"), 3 * 250 * draws);
  // Shares use integer division, so rest collects the cents lost when each member's share is
  // truncated.
  EXPECT_EQ(anna.at("share"), s1.at("payout") * 3 / 7);
  EXPECT_EQ(anna.at("balance"), anna.at("share") - anna.at("stake"));
  EXPECT_EQ(s1.at("rest"), s1.at("payout") - anna.at("share") - ben.at("share"));
  const auto s2 = Fields(lines[3]), oma = Fields(lines[4]), opa = Fields(lines[5]);
  EXPECT_EQ(s2.at("winnings"), w2);
  EXPECT_EQ(s2.at("payout"), w2);
  // With nothing kept back, shares and rest add up to the full winnings.
  EXPECT_EQ(oma.at("share") + opa.at("share") + s2.at("rest"), w2);
}

TEST(CliSyndicate, UnreadableTableOrTicketsAndWrongCalls) {
  SyndicateFolder f;
  const std::string table = (f.data / kSyndicateFile).string();

  // Anna's 9 shares exceed the syndicate's 7, so reading the table fails with exit code 1.
  WriteText(table, "TG;1;Büro;7;2,50;10\nM;1;Anna;9\n");
  CliRun run = Cli(f.Args());
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("in Zeile 1 ungültig: die Mitspieler der Tippgemeinschaft 1 haben zusammen mehr"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");

  fs::remove(table);
  run = Cli(f.Args());
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("gibt es keine Tippgemeinschaften (Tippgemeinschaften.csv)"), std::string::npos) << run.err;

  // A missing ticket file is a data error (1). A bad day or an unknown option is an argument error
  // (2).
  std::vector<std::string> args = f.Args();
  args[2] = (f.dir / "fehlt.kgl").string();
  EXPECT_EQ(Cli(args).code, 1);

  args = f.Args();
  args[4] = "so";
  EXPECT_EQ(Cli(args).code, 2);
  args = f.Args();
  args.push_back("--extra");
  EXPECT_EQ(Cli(args).code, 2);
  EXPECT_EQ(Cli({"syndicate", "--help"}).out.rfind("Aufruf:\n  kugelwerk-cli syndicate --tickets", 0), 0u);
}

}  // namespace
