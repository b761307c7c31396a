/*
 * Checks the syndicate money rules, the statement tables and texts, the winnings a syndicate
 * collects from Lotto, SPIEL 77 and SUPER 6, and the reading, checking and saving of the semicolon
 * table of syndicates and members. MoneyRules feeds MakeStatement hand-worked cases and checks in
 * each that member shares plus the rest add up to the payout. Later tests run whole tickets
 * through SyndicateWinnings, MakeStatements and EvaluateDraw against one fixed Saturday draw. The
 * table tests go from text through ParseSyndicateTable, back through SyndicateTableText, and then
 * through the file on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "../evaluation/EvaluationTestSupport.h"
#include "common/AtomicFile.h"
#include "syndicate/Statement.h"
#include "syndicate/SyndicateTable.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// 1 2 3 4 5 6, Superzahl 9, SPIEL 77 ending in 17, SUPER 6 ending in nothing the tickets hold.
TGewZahlen SaturdayDraw(DateValue date) {
  TGewZahlen draw;
  draw.datum = date;
  draw.GZ = {1, 2, 3, 4, 5, 6};
  draw.SZ = 9;
  draw.spiel77 = "1234517";
  draw.super6 = "999999";
  return draw;
}

// Builds syndicate 1, named Büro, from its total shares, its price per share and draw in cents,
// and its commission in hundredths of a percent, so 1000 means 10 %.
TTippG Syndicate(int shares, std::int64_t priceCents, int commissionHundredths) {
  return {1, "Büro", shares, priceCents, commissionHundredths};
}

// One hand-worked statement: the inputs (winnings in cents, total shares, price, commission,
// number of draws, shares of each member) and the expected payout, member shares, balances and
// rest.
struct MoneyCase {
  const char* what;
  std::int64_t winnings;
  int shares;
  std::int64_t price;
  int commission;  // hundredths of a percent
  int draws;
  std::vector<int> memberShares;
  std::int64_t payout;
  std::vector<std::int64_t> memberShare;
  std::vector<std::int64_t> balance;
  std::int64_t rest;
};

TEST(SyndicateStatement, MoneyRules) {
  // In the second case 10 % of 2790 leaves a payout of 2511; 3 of 7 shares give 2511 × 3 / 7 =
  // 1076 and 2 shares give 717, each rounded down and not 3 × 358 = 1074; the rest is 2511 − 1076
  // − 717 = 718, and a balance is share minus stake, 1076 − 3 × 250 × 4 = −1924.
  const MoneyCase cases[] = {
      {"rounding down, rest keeps the cents", 1000, 3, 100, 0, 1, {1, 1, 1}, 1000, {333, 333, 333}, {233, 233, 233}, 1},
      {"unassigned shares stay in the rest", 2790, 7, 250, 1000, 4, {3, 2}, 2511, {1076, 717}, {-1924, -1283}, 718},
      {"commission 0", 12345, 2, 120, 0, 10, {1, 1}, 12345, {6172, 6172}, {4972, 4972}, 1},
      {"commission 100", 99999, 2, 120, 10000, 10, {1, 1}, 0, {0, 0}, {-1200, -1200}, 0},
      {"a fractional commission rounds the payout down", 1001, 1, 0, 250, 1, {1}, 975, {975}, {975}, 0},
      {"no winnings", 0, 10, 300, 500, 52, {4, 6}, 0, {0, 0}, {-62400, -93600}, 0},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TMitspieler> members;
    // Members are named M0, M1, … in the order of memberShares; shares of the syndicate that no
    // member holds (7 − 3 − 2 = 2 in the second case) end up in the rest.
    for (std::size_t i = 0; i < c.memberShares.size(); ++i)
      members.push_back({1, "M" + std::to_string(i), c.memberShares[i]});
    const SyndicateStatement s =
        MakeStatement(Syndicate(c.shares, c.price, c.commission), members, c.draws, Amount{c.winnings, false});
    // The payout is the winnings less commission, rounded down: 250 hundredths turn 1001 × 0.975 =
    // 975.975 into 975, and 10000 hundredths leave 0 whatever was won.
    EXPECT_EQ(s.payoutCents, c.payout);
    ASSERT_EQ(s.members.size(), c.memberShares.size());
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < s.members.size(); ++i) {
      EXPECT_EQ(s.members[i].shareCents, c.memberShare[i]);
      EXPECT_EQ(s.members[i].balanceCents, c.balance[i]);
      // The stake is shares × price × draws, e.g. 4 × 300 × 52 = 62400 cents in the last case,
      // which with no winnings is also the negative balance.
      EXPECT_EQ(s.members[i].stakeCents, c.memberShares[i] * c.price * c.draws);
      sum += s.members[i].shareCents;
    }
    EXPECT_EQ(s.restCents, c.rest);
    EXPECT_EQ(sum + s.restCents, s.payoutCents);  // the statement adds up
  }
}

// The table that is shown, printed and exported: members, the rest and a sum row that adds up.
TEST(SyndicateStatement, GridAndSummary) {
  // The same syndicate as the second money case, but with the winnings marked as estimated, which
  // the summary shows with the ≈ sign.
  const SyndicateStatement s =
      MakeStatement({1, "Büro", 7, 250, 1000}, {{1, "Anna", 3}, {1, "Ben", 2}}, 4, Amount{2790, true});
  const TextGrid grid = StatementGrid(s);
  const std::string euro = "\xC2\xA0\xE2\x82\xAC";
  // Rows: header, each member, the rest row with the 2 unassigned shares and no stake or balance,
  // then the sum row whose share total 25,11 equals the payout and whose balance −32,07 is −19,24
  // − 12,83.
  const std::vector<std::string> expected{
      "Mitspieler", "Anteile", "Einsatz", "Gewinnanteil", "Saldo",
      "Anna", "3", "30,00" + euro, "10,76" + euro, "-19,24" + euro,
      "Ben", "2", "20,00" + euro, "7,17" + euro, "-12,83" + euro,
      "Rest (bleibt in der Kasse)", "2", "", "7,18" + euro, "",
      "Summe", "7", "50,00" + euro, "25,11" + euro, "-32,07" + euro};
  EXPECT_EQ(grid.cells, expected);
  const auto summary = StatementSummary(s, DateFromYmd(2024, 1, 6), DateFromYmd(2024, 1, 27));
  EXPECT_EQ(summary[1], "Zeitraum 06.01.2024 bis 27.01.2024, 4 Ausspielungen");
  EXPECT_EQ(summary[4], "Provision 10 %, auszuzahlen: ≈" "\xC2\xA0" "25,11" + euro);
}

// Lotto, SPIEL 77 and SUPER 6 all count: a syndicate that pays for SPIEL 77 shares its winnings.
TEST(SyndicateStatement, WinningsOfAllThreeGamesPerSyndicate) {
  const DateValue date = DateFromYmd(2024, 6, 1);
  const TGewZahlen draw = SaturdayDraw(date);
  // The expectations below pay 10,90 for office's three right; the zero entries leave the other
  // classes without a stored rate.
  QuotaTable saturday{Quota(date, {0, 0, 0, 0, 0, 0, 0, 10.90})};
  const QuotaTables quotas{&saturday, nullptr};

  TGetippt office = NormalTicket({{1, {1, 2, 3, 40, 41, 42}}}, "0000017", 1);  // three right, SPIEL 77 ends in 17
  office.j77 = 0;
  // TGNR ties a ticket to a syndicate number; office and officeToo both belong to syndicate 1, so
  // their winnings are added together.
  office.TGNR = 1;
  TGetippt officeToo = NormalTicket({{1, {10, 11, 12, 13, 14, 15}}}, "0000000", 2);
  officeToo.TGNR = 1;
  TGetippt family = NormalTicket({{1, {1, 2, 3, 4, 40, 41}}}, "0000017", 3);  // four right, no SPIEL 77
  family.TGNR = 2;
  TGetippt stranger = NormalTicket({{1, {1, 2, 3, 4, 5, 40}}}, "", 4);
  // Syndicate 7 is not in the table, so MakeStatements reports ticket 4 as unknown and leaves it
  // out; own carries no syndicate number and shows up in no result.
  stranger.TGNR = 7;
  TGetippt own = NormalTicket({{1, {1, 2, 3, 4, 5, 6}}}, "", 5);

  // stranger is not passed here and own belongs to no syndicate, so only syndicates 1 and 2
  // appear.
  const std::map<int, Amount> w = SyndicateWinnings({office, officeToo, family, own}, {draw}, quotas);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w.at(1).cents, 1090 + 1700);
  EXPECT_FALSE(w.at(1).estimated);
  EXPECT_TRUE(w.at(2).estimated);  // no quota stored for four right

  SyndicateTable table;
  table.syndicates = {{1, "Büro", 7, 250, 1000}, {2, "Familie", 4, 120, 0}};
  table.members = {{1, "Anna", 3}, {1, "Ben", 2}, {2, "Oma", 4}};
  const StatementRun run = MakeStatements(table, {office, officeToo, family, stranger, own}, {draw}, quotas);
  EXPECT_EQ(run.unknownTickets, std::vector<int>{4});
  ASSERT_EQ(run.statements.size(), 2u);
  // Syndicate 1's 2790 meets the 10 % commission and 7 shares exactly as in the second money case,
  // hence 2511, 1076 and 718.
  EXPECT_EQ(run.statements[0].payoutCents, 2511);
  EXPECT_EQ(run.statements[0].members[0].shareCents, 1076);
  EXPECT_EQ(run.statements[0].restCents, 718);
  EXPECT_EQ(TicketShareCents(Amount{2790, false}, table.syndicates[0]), 358);  // 2511 / 7
  // Familie takes no commission and Oma holds all 4 shares, so her share is the whole estimated
  // amount.
  EXPECT_EQ(run.statements[1].members[0].shareCents, w.at(2).cents);
  // The sentence lists each syndicate with its winnings and the amount per share; for Familie that
  // is the estimated amount divided by its 4 shares, marked estimated too.
  EXPECT_EQ(SyndicateDrawSentence(table, {office, officeToo, family, stranger, own}, draw, quotas),
            "Ausspielung vom 01.06.2024: Büro 27,90\xC2\xA0\xE2\x82\xAC (3,58\xC2\xA0\xE2\x82\xAC je Anteil), Familie " +
                AmountText(w.at(2)) + " (" + AmountText({w.at(2).cents / 4, true}) + " je Anteil).");
  // With only a ticket outside every syndicate there is nothing to report, so the sentence is
  // empty.
  EXPECT_EQ(SyndicateDrawSentence(table, {own}, draw, quotas), "");
  EXPECT_EQ(UnknownSyndicateMessage(4, 7),
            "Spielschein 4 gehört zur Tippgemeinschaft 7, die es nicht gibt; ich lasse ihn aus.");
}

// The result grids: a ticket's share counts all three games; a period line shares each
// syndicate's own tickets, never those of another.
TEST(SyndicateStatement, ShareColumns) {
  const DateValue date = DateFromYmd(2024, 6, 1);
  const TGewZahlen draw = SaturdayDraw(date);
  // Here the entry after five zeros, 40,00, is what family's four right earn, so both syndicates
  // win from stored rates.
  QuotaTable saturday{Quota(date, {0, 0, 0, 0, 0, 40.0, 0, 10.90})};
  const QuotaTables quotas{&saturday, nullptr};
  TGetippt office = NormalTicket({{1, {1, 2, 3, 40, 41, 42}}}, "0000017", 1);
  office.j77 = 0;
  office.TGNR = 1;
  TGetippt family = NormalTicket({{1, {1, 2, 3, 4, 40, 41}}}, "", 2);
  family.TGNR = 2;
  TGetippt own = NormalTicket({{1, {1, 2, 3, 4, 5, 40}}}, "", 3);  // the last ticket: no syndicate
  const std::vector<TGetippt> tickets{office, family, own};
  SyndicateTable table;
  table.syndicates = {{1, "Büro", 7, 250, 1000}, {2, "Familie", 4, 120, 0}};

  const DrawEvaluation e = EvaluateDraw(BuildAllTicketRows(tickets), tickets, WinningInputOfDraw(draw, false, 10),
                                        PrizePlan::New, quotas);
  EXPECT_EQ(TicketShareText(e.tickets[0], office, table), "3,58\xC2\xA0\xE2\x82\xAC");  // (10,90 + 17,00) × 0,9 / 7
  // Familie: 40,00 with no commission over 4 shares gives 10,00; a ticket outside every syndicate
  // gets an empty cell.
  EXPECT_EQ(TicketShareText(e.tickets[1], family, table), "10,00\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(TicketShareText(e.tickets[2], own, table), "");

  // Draws 0 to 1 of the list {draw, draw} are both counted: each line carries one draw's gains per
  // syndicate, and Familie's period total is 2 × 4000 = 8000 cents.
  const PeriodResult period =
      EvaluatePeriodTotal(BuildAllTicketRows(tickets), tickets, {draw, draw}, 0, 1, quotas, false, 10);
  ASSERT_EQ(period.lines[0].syndicateGains.size(), 2u);
  EXPECT_EQ(period.lines[0].syndicateGains.at(1).cents, 2790);
  EXPECT_EQ(period.syndicateGains.at(2).cents, 8000);
  // A line's gains are shown per share for each syndicate, joined by "; "; a map with one
  // syndicate prints just the amount, 8000 / 4 = 2000 cents.
  EXPECT_EQ(SyndicateShareText(period.lines[0].syndicateGains, table),
            "Büro: 3,58\xC2\xA0\xE2\x82\xAC; Familie: 10,00\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(SyndicateShareText({{2, period.syndicateGains.at(2)}}, table), "20,00\xC2\xA0\xE2\x82\xAC");
  // The text passed last becomes the final cell of the period line.
  EXPECT_EQ(PeriodDrawLine(period.lines[0], PrizePlan::New, NumberLocale::German(), "x").back(), "x");
}

TEST(SyndicateTable, ReadsWhatASpreadsheetWrites) {
  // The input mixes what spreadsheet exports contain: extra leading bytes, CRLF line ends, a
  // quoted name holding a semicolon, trailing empty fields, an all-empty row, doubled quotes
  // inside quotes and a price written with a dot.
  const std::string text =
      "\xEF\xBB\xBFTG;1;\"Büro; 3. Stock\";7;2,50;10\r\n"
      "M;1;Anna;3;;\r\n"
      ";;;;;\r\n"
      "M;1;\"Ben \"\"der Tipper\"\"\";2\r\n"
      "TG;2;Familie;4;1.2;2,5\r\n"
      "M;2;Oma;4\r\n";
  const SyndicateTableRead read = ParseSyndicateTable(text);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.table.syndicates.size(), 2u);
  // 2,50 becomes 250 cents and a commission of 10 becomes 1000 hundredths; for Familie 1.2 gives
  // 120 cents and 2,5 gives 250.
  EXPECT_EQ(read.table.syndicates[0], (TTippG{1, "Büro; 3. Stock", 7, 250, 1000}));
  EXPECT_EQ(read.table.syndicates[1], (TTippG{2, "Familie", 4, 120, 250}));
  EXPECT_EQ(read.table.members[1].name, "Ben \"der Tipper\"");
  // Büro has 7 shares with 3 + 2 held by members, leaving 2; Oma holds all 4 of Familie.
  EXPECT_EQ(read.table.UnassignedShares(1), 2);
  EXPECT_EQ(read.table.UnassignedShares(2), 0);
  // Written back and read again it is the same table.
  const std::string written = SyndicateTableText(read.table);
  // Writing uses a decimal comma, two decimals for the price, the shortest percent text and plain
  // LF line ends.
  EXPECT_NE(written.find("TG;2;Familie;4;1,20;2,5\n"), std::string::npos);
  EXPECT_EQ(ParseSyndicateTable(written).table, read.table);
}

TEST(SyndicateTable, RefusesTheWholeFileAtTheFirstBadLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"TG;1;A;2;1;0\nTG;1;B;2;1;0\n", "in Zeile 2 ungültig: die Tippgemeinschaft 1 gibt es zweimal"},
      {"TG;10000;A;2;1;0\n", "in Zeile 1 ungültig: \"10000\" ist keine Nummer von 1 bis 9999"},
      {"TG;1;A;0;1;0\n", "in Zeile 1 ungültig: \"0\" sind keine Anteile von 1 bis 1000"},
      {"TG;1;A;2;2,505;0\n", "in Zeile 1 ungültig: \"2,505\" ist kein Preis in Euro wie 2,50"},
      {"TG;1;A;2;1;100,5\n", "in Zeile 1 ungültig: \"100,5\" ist keine Provision von 0 bis 100 Prozent"},
      {"TG;1;;2;1;0\n", "in Zeile 1 ungültig: bei der Tippgemeinschaft 1 der Name fehlt"},
      {"TG;1;Abcdefghijklmnopqrstuvwxyzäöüßabcdefghijk;2;1;0\n", "der Name ist länger als 40 Zeichen"},
      {"TG;1;A;2;1;0\nM;1;X;2\nM;1;Y;1\n", "in Zeile 1 ungültig: die Mitspieler der Tippgemeinschaft 1 haben zusammen mehr als ihre 2 Anteile"},
      {"TG;1;A;2;1;0\n\nM;3;X;1\n", "in Zeile 3 ungültig: die Tippgemeinschaft 3 gibt es nicht"},
      {"TG;1;A;2;1;0\nM;1;X;1\nM;1;X;1\n", "in Zeile 3 ungültig: \"X\" steht zweimal in der Tippgemeinschaft 1"},
      {"<html><body>TG</body></html>\n", "in Zeile 1 ungültig: eine Zeile beginnt mit TG (Tippgemeinschaft) oder M (Mitspieler)"},
      {"TG;1;\"A;2;1;0\n", "in Zeile 1 ungültig: ein Anführungszeichen ist nicht geschlossen"},
      {"TG;1;A;2;1\n", "in Zeile 1 ungültig: eine Tippgemeinschaft braucht"},
  };
  // Each text must fail with its own message plus the general refusal sentence, and no syndicate
  // may survive even where earlier lines were valid; line numbers count blank lines, as the case
  // with an empty second line shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SyndicateTableRead read = ParseSyndicateTable(c.text);
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("Ich übernehme nichts aus der Datei"), std::string::npos);
    EXPECT_TRUE(read.table.syndicates.empty());
  }
}

TEST(SyndicateTable, FilesThatAreNoTableAreRefusedAndKept) {
  // One directory per process id keeps concurrent test processes apart; it is cleared first so
  // leftover files cannot change the results.
  const fs::path dir = fs::temp_directory_path() / ("kw-syndicate-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / kSyndicateFile;

  // A missing file is not an error: found stays false and the error is empty.
  const SyndicateFileRead missing = LoadSyndicateFile(file);
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.error, "");

  // A directory at the file's path must be refused as not being a file.
  fs::create_directory(file);
  EXPECT_NE(LoadSyndicateFile(file).error.find("sind keine Datei"), std::string::npos);
  fs::remove(file);

  // The length-taking constructor keeps the embedded NUL byte that converting the literal alone
  // would cut off, so the control bytes reach the file.
  const std::string junk("TG;1;A\0\x01\x02;2;1;0\n", 17);
  std::ofstream(file, std::ios::binary) << junk;
  EXPECT_NE(LoadSyndicateFile(file).error.find("ist keine Tabelle der Tippgemeinschaften"), std::string::npos);
  { std::ofstream(file, std::ios::binary) << std::string(2 << 20, ';'); }
  // 2 << 20 is 2 097 152 bytes; the load refuses it as far too large, and the unchanged size shows
  // the refused file stays on disk. The stream above is scoped so it is closed before the load.
  EXPECT_NE(LoadSyndicateFile(file).error.find("viel zu groß"), std::string::npos);
  EXPECT_EQ(fs::file_size(file), 2u << 20);

  SyndicateTable table;
  table.syndicates = {{3, "Skat-Runde", 3, 100, 0}};
  table.members = {{3, "Jens", 1}};
  // An empty string from SaveSyndicateFile means success, and the saved table reads back equal.
  ASSERT_EQ(SaveSyndicateFile(file, table), "");
  const SyndicateFileRead back = LoadSyndicateFile(file);
  EXPECT_TRUE(back.found);
  EXPECT_EQ(back.table, table);

  table.members.push_back({3, "Jens", 1});
  // A save is checked like a load: the duplicate member is refused with the same kind of message
  // the parser gives.
  EXPECT_NE(SaveSyndicateFile(file, table).find("\"Jens\" steht zweimal"), std::string::npos);
  EXPECT_EQ(LoadSyndicateFile(file).table.members.size(), 1u);  // the refused save changed nothing
  fs::remove_all(dir);
}

TEST(SyndicateTable, FieldTexts) {
  // Cents become euros with a comma and two decimals; percent texts take hundredths of a percent
  // and drop trailing zeros, so 250 gives 2,5 and 10000 gives 100.
  EXPECT_EQ(EuroFieldText(5), "0,05");
  EXPECT_EQ(EuroFieldText(250), "2,50");
  EXPECT_EQ(PercentFieldText(0), "0");
  EXPECT_EQ(PercentFieldText(250), "2,5");
  EXPECT_EQ(PercentFieldText(1005), "10,05");
  EXPECT_EQ(PercentFieldText(10000), "100");
}

}  // namespace
