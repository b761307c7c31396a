/*
 * Tests the input side of the row analysis. TransferMemo turns free memo text into rows of six
 * numbers, or into a German refusal message that drops every row. InputFromMemoRows and
 * InputFromTickets turn those rows, or slips, into an AnalysisInput with its pool, bankers and
 * full-system counts. ListTicketsForAnalysis builds the ticket table that SystemOfAnalysisRow and
 * NumbersOfAnalysisRow read back. EncodeMemoFile and ReadMemoFile carry memo text through a file.
 * Memo rows always pass through TransferMemo before InputFromMemoRows, and slips are built by two
 * local helpers that set TGetippt fields directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/AnalysisInput.h"
#include "evaluation/Evaluation.h"
#include "common/AtomicFile.h"

namespace kw {
namespace {

using Rows = std::vector<std::array<int, 6>>;

// One memo text with the rows it must yield and the exact message it must produce; a rejected case
// expects no rows at all.
struct TransferCase {
  const char* name;
  const char* memo;
  Rows rows;
  const char* message;  // empty when accepted
};

TEST(MemoTransfer, TakesRowsByTheMemoRules) {
  const TransferCase cases[] = {
      {"brackets", "(1,2,3,4,5,6),(1,2,3,4,5,7)", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}}, ""},
      {"brackets with blank", "(1,2,3,4,5,6), (8,9,10,11,12,13)", {{1, 2, 3, 4, 5, 6}, {8, 9, 10, 11, 12, 13}}, ""},
      {"50 ignored", "1 2 3 4 5 50 6", {{1, 2, 3, 4, 5, 6}}, ""},
      {"five and seven numbers dropped", "1 2 3 4 5\n1 2 3 4 5 6 7\n\n 7;8;9;10;11;12 ", {{7, 8, 9, 10, 11, 12}}, ""},
      {"leading zeros, 0 and 100 ignored", "01 02 03 0 100 04 05 06", {{1, 2, 3, 4, 5, 6}}, ""},
      {"CR LF and symbols", "3-7-12-19-23-31\r\n4·8·13·20·24·32\r\n", {{3, 7, 12, 19, 23, 31}, {4, 8, 13, 20, 24, 32}}, ""},
      {"empty", "", {}, kNothingTransferredMessage},
      {"blank lines only", "\n  \n", {}, kNothingTransferredMessage},
      {"letters", "1 2 3 4 5 6\n\n7 8 9 zehn 11 12",
       {},
       "In Zeile 3 steht \"zehn\", und das ist keine Zahl.\n\nIch übernehme keine Reihe und breche ab."},
      {"digits and letters", "1 2 3 4 5 6a", {}, "In Zeile 1 steht \"6a\", und das ist keine Zahl.\n\nIch übernehme keine Reihe und breche ab."},
      {"umlaut word", "1 2 3 4 5 6 für", {}, "In Zeile 1 steht \"für\", und das ist keine Zahl.\n\nIch übernehme keine Reihe und breche ab."},
      {"repeated number", "1 2 3 4 5 6\n1 2 3 4 5 5",
       {},
       "In Zeile 2 steht die Zahl 5 mehr als einmal.\n\nIch übernehme keine Reihe und breche ab."},
      // A repeat outside a row of six (a date, seven numbers) drops the line, not the transfer.
      {"memo date dropped", "12.12.2023\n1 2 3 4 5 6\n7 7 8 9 10 11 12", {{1, 2, 3, 4, 5, 6}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoTransfer t = TransferMemo(c.memo);
    EXPECT_EQ(t.message, c.message);
    EXPECT_EQ(t.rows, c.rows);
    // A non-empty expected message marks a refusal, and a refusal must leave memoLines empty as
    // well as rows.
    if (*c.message) {
      EXPECT_TRUE(t.memoLines.empty());
    }
  }
}

// The same layout is refused when a line holds a word but accepted with bare numbers. The accepted
// memo splits the bracket groups into one line each without brackets and drops the blank line. It
// still keeps "13 14", although that line gives no row.
TEST(MemoTransfer, MemoKeepsTheResolvedLinesWithoutEmptyOnes) {
  const MemoTransfer t = TransferMemo("(1,2,3,4,5,6),(7,8,9,10,11,12)\n\nfoo\n");
  EXPECT_FALSE(t.message.empty());
  const MemoTransfer ok = TransferMemo("(1,2,3,4,5,6),(7,8,9,10,11,12)\n\n13 14\n");
  EXPECT_EQ(ok.memoLines, (std::vector<std::string>{"1,2,3,4,5,6", "7,8,9,10,11,12", "13 14"}));
}

// Both rows hold 1..5, so those five numbers come out as bankers, and the pool is the seven
// distinct numbers 1..7.
TEST(MemoTransfer, TwoRowExampleGivesPoolBankersAndBoard) {
  const MemoTransfer t = TransferMemo("(1,2,3,4,5,6),(1,2,3,4,5,7)");
  const AnalysisInput in = InputFromMemoRows(t.rows, "Memo");
  EXPECT_EQ(in.R(), 2);
  EXPECT_EQ(in.pool, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(NumberText(in.bankers), "1 2 3 4 5");
  EXPECT_EQ(RowCountSentence(in), "In insgesamt 2 Spielreihen werden 7 verschiedene Zahlen gespielt.");
  // The board is indexed by number. Number 1 is played twice and is a banker, 6 is played once and
  // is plain, and 8 is never played, so it shows " -" in the Missing colour.
  const auto board = FrequencyBoard(in);
  EXPECT_EQ(board[1].text, "2");
  EXPECT_EQ(board[1].colour, BoardColour::Banker);
  EXPECT_EQ(board[6].text, "1");
  EXPECT_EQ(board[6].colour, BoardColour::Plain);
  EXPECT_EQ(board[8].text, " -");
  EXPECT_EQ(board[8].colour, BoardColour::Missing);

  // One header row plus one row per tip. Column 0 holds the tip number and columns 1..6 hold its
  // numbers, so row 2, column 6 is the 7 of the second row.
  const TextGrid g = MemoRowGrid(t.rows);
  EXPECT_EQ(g.rows, 3);
  EXPECT_EQ(g.At(0, 0), "    Tipp");
  EXPECT_EQ(g.At(0, 6), "    Zahl 6");
  EXPECT_EQ(g.At(2, 0), "    2");
  EXPECT_EQ(g.At(2, 6), "7");
}

// Box b gets b+1, b+8, … b+36, six distinct numbers; box 0 is 1 8 15 22 29 36, and box 13 ends at
// 49. gapAt leaves one box empty, and boxes past kMaxNormalBoxes are never touched.
TGetippt NormalTicket(int boxes, int gapAt = -1) {
  TGetippt t;
  t.Nr = 7;
  t.name = "Woche";
  for (int b = 0; b < boxes && b < kMaxNormalBoxes; ++b) {
    if (b == gapAt) continue;
    for (int i = 0; i < 6; ++i) t.nz[std::size_t(b)][std::size_t(i)] = std::uint8_t(b + 1 + i * 7);
  }
  return t;
}

// Each pair gives one box its system code in sysNr and its numbers in sysz, in the order passed.
TGetippt SystemTicket(std::vector<std::pair<int, std::vector<int>>> boxes) {
  TGetippt t;
  t.Nr = 3;
  t.name = "System";
  t.system = true;
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    t.sysNr[b] = std::uint8_t(boxes[b].first);
    for (std::size_t i = 0; i < boxes[b].second.size(); ++i) t.sysz[b][i] = std::uint8_t(boxes[b].second[i]);
  }
  return t;
}

// Empty boxes, whether between filled ones or before them, give no row. The row count therefore
// equals the filled boxes, and it matches BuildAllTicketRows from the evaluation. The ticket grid
// adds one header row.
TEST(TicketInput, NormalSlipsGiveEveryFilledBoxAsTheEvaluationPlaysIt) {
  TGetippt late = NormalTicket(0);  // only boxes 13 and 14 filled
  for (std::size_t b : {12u, 13u})
    for (std::size_t i = 0; i < 6; ++i) late.nz[b][i] = std::uint8_t(b + 1 + i * 7);
  struct Case {
    const char* name;
    TGetippt ticket;
    int rows;
  } cases[] = {
      {"fourteen boxes", NormalTicket(14), 14},
      {"gap at box 4", NormalTicket(14, 3), 13},
      {"three boxes", NormalTicket(3), 3},
      {"boxes 13 and 14 only", late, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisInput in = InputFromTickets({c.ticket}, "x.kgl");
    EXPECT_EQ(in.R(), c.rows);
    EXPECT_EQ(in.rows, BuildAllTicketRows({c.ticket}).rows);
    const AnalysisTicketGrid g = ListTicketsForAnalysis({c.ticket});
    EXPECT_EQ(g.grid.rows, c.rows + 1);
    EXPECT_EQ(in.fullSystemBoxes, 0);
  }
  // Rows are labelled by slip position. With box 4 empty, grid row 4 is labelled Reihe 5, and the
  // last one is still Reihe 14.
  const AnalysisTicketGrid gap = ListTicketsForAnalysis({NormalTicket(14, 3)});
  ASSERT_EQ(gap.grid.rows, 14);
  EXPECT_EQ(gap.grid.At(4, 2), "    Reihe 5");
  EXPECT_EQ(gap.grid.At(13, 2), "    Reihe 14");
  // With only boxes 13 and 14 filled, the first listed row shows the ticket's kind "normal"
  // instead of a Reihe label.
  const AnalysisTicketGrid lateGrid = ListTicketsForAnalysis({late});
  ASSERT_EQ(lateGrid.grid.rows, 3);
  EXPECT_EQ(lateGrid.grid.At(1, 2), "normal");
  EXPECT_EQ(lateGrid.grid.At(2, 2), "    Reihe 14");
  // Only a ticket's first row shows its number and name. Later rows leave column 0 empty, and
  // numbers start in column 3: box 1's first number is 1 + 1 + 0 * 7 = 2. A normal row's system
  // cell is "0".
  const AnalysisTicketGrid g = ListTicketsForAnalysis({NormalTicket(2)});
  EXPECT_EQ(g.grid.At(1, 0), "7");
  EXPECT_EQ(g.grid.At(1, 1), "Woche");
  EXPECT_EQ(g.grid.At(1, 2), "normal");
  EXPECT_EQ(g.grid.At(2, 2), "    Reihe 2");
  EXPECT_EQ(g.grid.At(2, 0), "");
  EXPECT_EQ(g.grid.At(2, 3), "2");
  EXPECT_EQ(g.systems.At(2, 0), "0");
}

TEST(TicketInput, SystemBoxesExpandAndCountFullSystems) {
  // 009 (slip system 14) over 1..9, VEW 609 (system 1), and 015 (system 20) which gets no grid row.
  const TGetippt t = SystemTicket({{14, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                   {1, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
                                   {20, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}}});
  // The boxes with system codes 14 and 20 are full systems of 9 and 15 numbers, giving C(9, 6) =
  // 84 and C(15, 6) = 5005 rows, while the box with code 1 adds 12 rows. Only the two full systems
  // count in fullSystemBoxes and fullSystemRows. P is 9 + 9 + 15, because the three boxes share no
  // numbers.
  const AnalysisInput in = InputFromTickets({t}, "s.kgl");
  EXPECT_EQ(in.R(), 84 + 12 + 5005);
  EXPECT_EQ(in.fullSystemBoxes, 2);
  EXPECT_EQ(in.fullSystemRows, 84u + 5005u);
  EXPECT_EQ(in.P(), 9 + 9 + 15);

  // The grid header numbers the number columns from column 3 onwards, so column 28 reads 26.
  // Column 2 carries the box's code, and the code-20 box gets no row, so the grid has three rows.
  const AnalysisTicketGrid g = ListTicketsForAnalysis({t});
  ASSERT_EQ(g.grid.rows, 3);
  EXPECT_EQ(g.grid.At(0, 1), "Scheinname");
  EXPECT_EQ(g.grid.At(0, 3), "1");
  EXPECT_EQ(g.grid.At(0, 28), "26");
  EXPECT_EQ(g.grid.At(1, 0), "3");
  EXPECT_EQ(g.grid.At(1, 2), "009");
  EXPECT_EQ(g.grid.At(2, 0), "");
  EXPECT_EQ(g.grid.At(2, 2), "609");
  EXPECT_EQ(g.grid.At(2, 11), "18");
  // SystemOfAnalysisRow maps a grid row back to its system code through the systems grid. Row 3
  // lies past the last grid row and gives 0.
  EXPECT_EQ(SystemOfAnalysisRow(g.grid, g.systems, 1), 14);
  EXPECT_EQ(SystemOfAnalysisRow(g.grid, g.systems, 2), 1);
  EXPECT_EQ(SystemOfAnalysisRow(g.grid, g.systems, 3), 0);
  EXPECT_EQ(NumbersOfAnalysisRow(g.grid, 2, 1), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

// Writes CR LF line ends and single-byte umlauts, the Windows-1252 form the test is named for.
// Reading back gives the source text with plain line feeds and no trailing line end, and a removed
// file reads as an empty optional.
TEST(MemoFile, RoundTripsInWindows1252WithCrLf) {
  const auto file = std::filesystem::temp_directory_path() / "kw_analysis_memo.nkgl";
  ASSERT_EQ(WriteFileAtomically(file, EncodeMemoFile({"1,2,3,4,5,6", "Grüße"})), "");
  const auto bytes = ReadWholeFile(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "1,2,3,4,5,6\r\nGr\xFC\xDF" "e\r\n");
  EXPECT_EQ(ReadMemoFile(file), std::optional<std::string>("1,2,3,4,5,6\nGrüße"));
  std::filesystem::remove(file);
  EXPECT_FALSE(ReadMemoFile(file));
}

}  // namespace
}  // namespace kw
