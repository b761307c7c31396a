#pragma once
// What the row-set analysis looks at: rows from a memo text or a ticket file, with their
// counts, pool and bankers, and the texts of the grid and the frequency board that show them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "data/TicketRecord.h"
#include "systems/RowFile.h"

namespace kw {

struct AnalysisInput {
  std::vector<NumberSet> rows;  // in input order
  std::array<int, 50> counts{};  // index 1..49: rows holding the number
  std::vector<int> pool;         // every number with a count, ascending
  NumberSet bankers = 0;         // numbers in every row
  std::string sourceName;
  int fullSystemBoxes = 0;       // boxes of slip systems 12..21 (ticket files only)
  std::uint64_t fullSystemRows = 0;

  int R() const { return static_cast<int>(rows.size()); }
  int P() const { return static_cast<int>(pool.size()); }
  int BankerCount() const { return CountOf(bankers); }
};

// Counts, pool and bankers from the rows (no bankers without rows).
void Recount(AnalysisInput& input);

// --- the memo transfer ------------------------------------------------------------------

constexpr const char* kNothingTransferredMessage =
    "Es wurden keine Zahlen eingelesen bzw. eingetragen.\n\nIch breche ab.";

struct MemoTransfer {
  std::string message;                // refusal; then nothing of the input may change
  std::vector<std::string> memoLines;  // the memo afterwards: brackets resolved, empty lines gone
  std::vector<std::array<int, 6>> rows;  // the accepted rows, numbers in the order typed
};

// Brackets "), (" and "),(" become line breaks, then ")," ",(" "(" ")" go; words are runs of
// letters or digits. A line with exactly six numbers 1..49 is a row, other lines are dropped.
// Refused, naming the memo line: a word with letters, a row of six that repeats a number.
MemoTransfer TransferMemo(const std::string& memoText);

// The memo layout of Ga1: "    Tipp", "    Zahl 1".."    Zahl 6"; column 0 "    " + row number.
TextGrid MemoRowGrid(const std::vector<std::array<int, 6>>& rows);

AnalysisInput InputFromMemoRows(const std::vector<std::array<int, 6>>& rows, std::string sourceName);

// --- ticket files -----------------------------------------------------------------------

// Exactly the rows the evaluation plays: every filled normal box (all 14, gaps skipped), every
// box of slip system 1..21 expanded; boxes of systems 12..21 count as full systems.
AnalysisInput InputFromTickets(const std::vector<TGetippt>& tickets, std::string sourceName);

constexpr int kAnalysisTicketColumns = 29;  // "Nr.", "Scheinname", "Syst./norm.", "1".."26"
constexpr int kAnalysisFirstNumberColumn = 3;
constexpr int kAnalysisPopupSystemLimit = 18;

struct AnalysisTicketGrid {
  TextGrid grid;     // Ga1 in its ticket layout, row 0 the heading
  TextGrid systems;  // GridPufAna: per row the slip system ("0" for normal rows) and its name
};
// One row per box of slip system 1..18 and per filled normal box; "Nr." and the name in the
// ticket's first row, later rows of a normal slip read "    Reihe " + box number.
AnalysisTicketGrid ListTicketsForAnalysis(const std::vector<TGetippt>& tickets);

// The slip system (1..18) of a grid row in the ticket layout, 0 when the pop-up does not apply.
int SystemOfAnalysisRow(const TextGrid& grid, const TextGrid& systems, int row);
// Its numbers from the first number column on (as many as the system takes).
std::vector<int> NumbersOfAnalysisRow(const TextGrid& grid, int row, int s);

// The memo lines of rows handed on: six numbers joined by ",".
std::vector<std::string> MemoLinesOfRows(const std::vector<Row6>& rows);

// --- the frequency board ------------------------------------------------------------------

enum class BoardColour { Plain, Missing, Banker };
struct BoardCell {
  std::string text;  // the count, " -" for 0
  BoardColour colour = BoardColour::Plain;
};
std::array<BoardCell, 50> FrequencyBoard(const AnalysisInput& input);
// "In insgesamt R Spielreihen werden P verschiedene Zahlen gespielt."
std::string RowCountSentence(const AnalysisInput& input);

// --- memo files ("*.nkgl", "*.akgl") -------------------------------------------------------

// Lines in Windows-1252 with CR LF.
Bytes EncodeMemoFile(const std::vector<std::string>& lines);
// The text of a memo file (UTF-8, lines joined by '\n'); nullopt when it cannot be read.
std::optional<std::string> ReadMemoFile(const std::filesystem::path& file);

}  // namespace kw
