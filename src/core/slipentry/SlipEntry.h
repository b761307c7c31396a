#pragma once
// The slip entry without its windows: the working state of each slip tab, the crossing rules,
// the checks before a transfer, the row buffers and tables, and the ticket list they fill.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "data/TicketListing.h"
#include "data/TicketRecord.h"

namespace kw {

constexpr int kNoSystemGauge = 100;  // gauge maximum while a system box has no system
constexpr int kNormalTableColumns = 13;
constexpr int kSystemTableColumns = 36;
constexpr int kBufferColumns = 36;
constexpr int kFirstNarrowCandidate = 12;
constexpr int kLastNumberColumn = 30;

inline constexpr const char* kGameNumberMessage77 =
    "Wenn Sie SPIEL 77 mitspielen, geben Sie bitte die Zahl von Ihrem Spielschein ein.";
inline constexpr const char* kGameNumberMessage6 =
    "Wenn Sie SUPER 6 mitspielen, geben Sie bitte die Zahl von Ihrem Spielschein ein.";
inline constexpr const char* kDrawDaysMessage =
    "Bitte wählen Sie mindestens einen Veranstaltungstag für Ihr Lottospiel.";
inline constexpr const char* kForgottenNumberMessage = "Sie haben eine Zahl vergessen.";
inline constexpr const char* kNoCompleteBoxMessage = "Es wurde nicht ein komplettes Spielfeld getippt.";
inline constexpr const char* kSystemForgottenMessage = "Zahl vergessen";
inline constexpr const char* kNoSystemBoxMessage = "Überhaupt kein komplettes Spielfeld getippt";
inline constexpr const char* kChooseSystemFirstMessage = "Bitte wählen Sie erst ein System.";
inline constexpr const char* kClearSlipQuestion = "Alle Zahlen dieses Spielscheins löschen?";

// The question before the window closes; empty when nothing would be left behind.
std::string CloseQuestion(int untransferredSlips, bool unsavedTickets);

// The working state of one slip tab; arrays are indexed from 1 like the boxes, entry 0 unused.
struct TTippE {
  bool normal = false;
  std::array<NumberSet, kMaxNormalBoxes + 1> gewaehlt{};
  std::array<int, kMaxNormalBoxes + 1> ZahlAnz{};
  std::array<int, kMaxSystemBoxes + 1> SysWahl{};
  std::array<int, kSystemOfferCount + 1> SysAngebot{};
  std::array<bool, kMaxSystemBoxes + 1> ZuHoch{};
};

// The gauge under a system box.
struct SystemGauge {
  int maximum = kNoSystemGauge;
  int progress = 0;
  bool red = false;
};

enum class CrossResult { Unchanged, Crossed, Removed, NeedsSystem };

// Six numbers at most; a crossed number is removed again.
CrossResult CrossNormal(TTippE& e, int box, int number);
// Refused beyond the system's count; NeedsSystem while the box has no system.
CrossResult CrossSystem(TTippE& e, SystemGauge& gauge, int box, int number);
// A system check box of the box changed to checked / unchecked.
void ChooseSystem(TTippE& e, SystemGauge& gauge, int box, int system, bool checked);

// One offered check box: its position 1..18 on the choice panel and the slip system it stands for.
struct SystemOffer {
  int position = 0;
  int row = 0;      // 1 "VEW-Systeme", 2 "Voll-Systeme"
  int column = 0;   // 1..9
  int system = 0;   // 1..21
};
// A value below 1 ends its row.
std::vector<SystemOffer> OfferedSystems(const std::array<int, kSystemOfferCount>& offers);

// Box counts and layout.
int NormalBoxCount(int optionIndex);  // 10, 12, 14
int SystemBoxCount(int optionIndex);  // 4, 6
// Columns of a normal slip for a box count: half of it rounded, at least 5 when below 4.
int NormalSlipColumns(int boxes);

// Slip-level choices as the frame shows them.
struct SlipChoices {
  std::string caption;
  std::string spiel77;  // E77
  int rg1 = 1;          // 0 SPIEL 77 played
  int rg2 = 1;          // 0 SUPER 6 played
  bool saturday = false;
  bool wednesday = false;
  std::string syndicate;  // ETG
};

// Empty when the check passes, else the message.
std::string CheckGameNumber(const SlipChoices& c);
// 0 when no day is chosen (message kDrawDaysMessage), else 1 Sa, 2 Mi, 3 both.
int DrawDayCode(bool saturday, bool wednesday);
std::string CheckSlipBoxes(const TTippE& e, int boxes, bool isNormal);

std::string DayCodeText(int code);  // "Sa.", "Mi.", "Sa. + Mi.", else empty
std::string YesNoText(int index);   // 0 "ja", 1 "nein"

std::vector<std::string> NormalTableHeadings();
std::vector<std::string> SystemTableHeadings();
std::string SystemLegendText();

using TableRow = std::vector<std::string>;

// GN or GS: row 0 the heading, `counter` the next free row.
struct RowTable {
  std::vector<TableRow> rows;
  int counter = 1;
  int columns = 0;
  void AppendSlipRows(const std::vector<TableRow>& buffer);
};

// The first column from which the system table's number columns are narrow: the largest first
// empty column among 12..30 over the data rows; 31 when none is empty.
int NarrowColumnsFrom(const RowTable& gs);

// ETG of a shown ticket: "Kein TG-Schein" without a syndicate, else its name (empty when unknown).
std::string SyndicateText(int tgnr, const SyndicateNames& syndicates = {});

// A stored ticket as a slip: box count, entry state, gauges.
struct RestoredSlip {
  int boxes = 0;
  TTippE entry;
  std::array<SystemGauge, kMaxSystemBoxes + 1> gauges{};
  std::array<int, kSystemOfferCount> offers{};
  SlipChoices choices;  // caption, number, radio items, days (both false: keep the defaults)
  bool daysGiven = false;
};
// A normal ticket keeps its own box count so no stored box is hidden; bytes out of range are dropped.
// The syndicate field shows the name the table gives the ticket's syndicate.
RestoredSlip RestoreTicket(const TGetippt& ticket, int normalOptionBoxes, const SyndicateNames& syndicates = {});

// The slips of the entry window with their counters, buffers, tables and the ticket list.
class SlipCenter {
 public:
  struct Slip {
    int number = 0;  // n; position n - 1
    bool isNormal = true;
    int boxes = 0;
    std::array<int, kSystemOfferCount> offers{};  // the values the choice panels were built from
    std::array<SystemGauge, kMaxSystemBoxes + 1> gauges{};
  };

  SlipCenter();

  int slipCounter = 0;
  int normalCounter = 0;
  int systemCounter = 0;
  int ticketCounter = -1;
  std::vector<TTippE> entries;  // by position
  std::vector<Slip> slips;      // by position
  std::vector<TGetippt> tickets;
  RowTable GN;
  RowTable GS;

  // A new slip; returns its position.
  int NewNormalSlip(int boxes);
  int NewSystemSlip(int boxes, const std::array<int, kSystemOfferCount>& offers);
  // "N"/"S" + the counter as it stands; meant for the slip just created.
  std::string DefaultCaption(int position) const;

  // Clears the crosses, systems and gauges; the offers stay.
  void ClearSlip(int position);

  // A ticket opened from a file joins the ticket list at once, so saving never drops it; a later
  // transfer of its slip replaces it in place. Call after the slip's entry state is restored.
  void AdoptTicket(int position, const TGetippt& ticket);
  // Any cross in any box.
  bool HoldsNumbers(int position) const;
  // Holds numbers that were never transferred, or changed since the last transfer or opening.
  bool IsPending(int position) const;
  // Set by a transfer, cleared by the caller once the ticket list is saved.
  bool unsavedTickets = false;

  // Checks, then writes rows and the ticket. Returns the refusal message, empty on success;
  // a refusal changes nothing.
  std::string Transfer(int position, const SlipChoices& choices);

  bool IsTransferred(int position) const { return buffers_.count(position) != 0; }
  const std::vector<TableRow>* Buffer(int position) const;
  int TicketIndexOf(int position) const;  // -1 before the first transfer

 private:
  struct RowBuffer {
    std::vector<TableRow> rows;
    int ticketIndex = -1;
    bool isNormal = true;
  };
  std::vector<int> bufferedOrder_;
  std::map<int, RowBuffer> buffers_;
  std::map<int, int> adopted_;   // position -> ticket index of a slip opened from a file
  std::map<int, TTippE> sent_;   // entry state at the last transfer or opening
};

}  // namespace kw
