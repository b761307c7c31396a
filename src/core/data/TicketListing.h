#pragma once
// How the tickets of a ticket tab are listed, and how the two save windows turn their input
// into tickets.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Refusals.h"
#include "data/TicketRecord.h"
#include "popularity/PopularityColumn.h"
#include "systems/RowFile.h"

namespace kw {

// --- the listing of a ticket tab (grid g1 and its parallel grid GridPufAna1) -----------

constexpr int kListingColumns = 30;       // "Nr.", name, kind, "Spiel77", then "1".."26"
constexpr int kListingFirstNumberColumn = 4;
constexpr int kPopupSystemLimit = 18;    // the pop-up commands serve systems 1..18

// Widths of the columns "Nr.", "Name/Tippgem.", "Syst./norm.", "Spiel77"; the number columns
// keep the default width.
const std::vector<int>& ListingColumnWidths();

// Syndicate number -> name. Nothing fills the syndicate table yet, so lookups find nothing.
using SyndicateNames = std::map<int, std::string>;

struct TicketListing {
  TextGrid grid;     // g1: row 0 the heading
  TextGrid systems;  // GridPufAna1: per row the slip system number ("0" for normal rows) and name
  int systemTickets = 0;
  int normalTickets = 0;
  std::string countText;  // for LBez
  // With factors: the tones of the last column "Quote ×", one per grid row (0 the heading).
  std::vector<FactorTone> factorTones;
};

// Lists the tickets in file order: one row per box (every slip system), the ticket's fields in its
// first row; a ticket without boxes keeps its first row. Later rows of a normal ticket read
// "    Reihe " + the row's number within its ticket.
// With factors, a column "Quote ×" follows the number columns: each box's f4 after the model of
// its ticket's day (Wednesday only: the Wednesday model, else the Saturday one), "–" without one.
TicketListing ListTickets(const std::vector<TGetippt>& tickets, const SyndicateNames& syndicates = {},
                          const PopularityModels* factors = nullptr);

// The name column: the ticket name, with "/" + the syndicate name when it has a syndicate
// number, or "TG " + the syndicate name when the ticket has no name.
std::string ListingName(const TGetippt& ticket, const SyndicateNames& syndicates = {});

// "Eingelesen: ein Systemschein und 2 Normalscheine"; only the counts above zero are named.
std::string TicketCountText(int systemTickets, int normalTickets);

// The slip system (1..18) a listed grid row stands for, or 0 when the pop-up commands do not
// apply to it (normal row, unlisted system, grid narrower than 8 columns, row outside).
int ListedSystemOfRow(const TextGrid& grid, const TextGrid& systems, int row);
// The z(s) numbers of a listed row from column 4 on; an empty or unreadable cell gives 0.
std::vector<int> ListedNumbersOfRow(const TextGrid& grid, int row, int s);

// The demo ticket file: beside the program in a build tree, in the shared data when installed.
std::filesystem::path DemoTicketFile(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& shippedFolder);
constexpr const char* kDemoTicketFileName = "demo.kgl";
constexpr const char* kDemoMissingMessage =
    "Bedauere, die Demo-Datei wurde nicht gefunden. Da sie zum Installationsumfang von Kugelwerk gehört, wurde "
    "sie offensichtlich gelöscht.\n\nIch muss leider abbrechen.";
constexpr const char* kNoTicketTabQuestion =
    "Sie haben keinen Spielschein für die Auswertung eingelesen.\n\nSoll ich einen Demo-Schein laden? "
    "Andernfalls breche ich erst einmal ab.";

// A name typed without extension gets ".kgl".
std::filesystem::path WithTicketExtension(const std::filesystem::path& file);

// --- saving entered tickets (TFSpeichern) -------------------------------------------

constexpr int kMaxTicketNameLength = 20;
constexpr int kMaxNameAddition = 12;

struct SaveEntry {
  std::string text;
  bool marked = true;
};

// The check lists of the save window: system tickets (LS) and normal tickets (LN) in ticket order.
struct SaveLists {
  std::vector<SaveEntry> systems;
  std::vector<SaveEntry> normals;
};

// Tickets 0..lastIndex (clamped to the list), all marked.
SaveLists MakeSaveLists(const std::vector<TGetippt>& tickets, int lastIndex);
int MarkedCount(const std::vector<SaveEntry>& entries);

// "Zuweisen": every entry becomes addition + "-" + its text, marks kept. Returns the refusal
// message for an empty addition (then nothing changes), else an empty string.
std::string AssignAddition(SaveLists& lists, const std::string& addition);
// "Standard zuweisen": the texts remembered at creation come back, marks kept.
void AssignStandardNames(SaveLists& lists, const SaveLists& remembered);

// Visits the tickets in order, each system ticket taking the next entry of the system list and
// each normal ticket the next of the normal list. A marked ticket takes the entry's text as its
// name (cut to 20 characters, also in `tickets`) and is returned for writing.
std::vector<TGetippt> TicketsToSave(std::vector<TGetippt>& tickets, int lastIndex, const SaveLists& lists);

// Cuts a UTF-8 text to at most maxChars characters.
std::string CutToCharacters(const std::string& utf8, int maxChars);

constexpr const char* kNothingToSaveSeenMessage =
    "Ich sehe nichts, was ich speichern könnte.\n\nDaher breche ich erst einmal ab.";
constexpr const char* kEmptyAdditionMessage =
    "Als Zusatz bitte mindestens einen Buchstaben oder eine Ziffer angeben.";

// --- saving rows as normal tickets (TFSpeichern2) -----------------------------------

struct RowSaveCounts {
  int boxes = 12;   // b: boxes per ticket
  int rows = 0;     // n: rows of the grid below its heading
  int tickets = 0;  // T: n / b rounded up
};
// Boxes from the option's normal-slip index (0 = 10, 1 = 12, 2 = 14; anything else 12).
RowSaveCounts CountRowSave(const TextGrid& grid, int normalBoxIndex);

struct RowSaveChoices {
  bool spiel77 = false;
  bool super6 = false;
  bool wednesday = false;
  bool saturday = false;
};
// 3 both days, 2 Wednesday only, 1 Saturday only, 0 none.
std::uint8_t DayCode(bool wednesday, bool saturday);

// Ticket a (1..T) takes grid rows (a - 1)·b + 1 .. a·b as its boxes; columns 1..6 hold the
// numbers. An empty cell, a cell that is not a number 1..49 or a row beyond the grid gives 0.
std::vector<TGetippt> BuildRowTickets(const TextGrid& grid, const RowSaveCounts& counts,
                                      const RowSaveChoices& choices);

}  // namespace kw
