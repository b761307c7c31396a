#pragma once
// Where the crosses go on the paper slip ("Normalschein") of each federal state, and which crosses
// one print of a list of rows puts on each slip. Everything in whole millimetres from the slip's
// reference corner, x to the right, y downwards.
#include <array>
#include <string>
#include <vector>

#include "systems/Expansion.h"

namespace kw {

struct OptionsRecord;
struct TextGrid;

// A field on the slip; x = 0 means the state's slip has no such field.
struct SlipPoint {
  int x = 0;
  int y = 0;
  bool Exists() const { return x != 0; }
  bool operator==(const SlipPoint&) const = default;
};

struct SlipLayout {
  int state = 0;             // 1..16
  int columnStep = 0;        // hundredths of a millimetre between number columns
  int rowStep = 0;           // thousandths of a millimetre between number rows
  std::array<SlipPoint, 14> boxes{};  // the number 1 of boxes 1..14
  SlipPoint counter;         // "k/S"
  SlipPoint spiel77Yes, spiel77No;
  SlipPoint super6Yes, super6No;
  SlipPoint gsYes, gsNo;     // the slip has Glücksspirale fields when gsYes exists
  std::array<SlipPoint, 10> runTimes{};  // by run-time index 0..9
  SlipPoint saturday, wednesday, bothDays;
};

// The layout of state 1..16 (the order of FederalStateList). Where the table gives the
// Glücksspirale fields the very positions of the SUPER 6 fields, they are treated as absent: a
// cross there would play SUPER 6. Null outside 1..16.
const SlipLayout* SlipLayoutOf(int state);

// The number field of e (1..49) in a box: column index 0..6 and row index 0..6.
int SlipColumnIndex(int number);
int SlipRowIndex(int number);
// Position of number e in box 1..14 of the layout.
SlipPoint NumberPosition(const SlipLayout& layout, int box, int number);

// --- the counts the print window shows ---
struct SlipCounts {
  int perSlip = 0;  // P: boxes per slip
  int rows = 0;     // T
  int slips = 0;    // S
  int missing = 0;  // rows still free on the last slip
};
SlipCounts CountSlips(int rows, int perSlip);

// The slip-level choices, all from the options.
struct SlipPrintChoices {
  bool spiel77 = false;
  bool super6 = false;
  bool gluecksspirale = false;
  bool wednesday = false;
  bool saturday = false;
  int runTime = -1;  // 0..9; negative: no run-time cross
};
SlipPrintChoices SlipPrintChoicesFrom(const OptionsRecord& options);

// Whether a slip-level field lies closer than one field step (the column step across, the row step
// down) to a number field of any box: a cross there could mark a number, so it is never printed.
bool SlipFieldOnNumbers(const SlipLayout& layout, const SlipPoint& field);
// The fields the choices ask for that are not printed for that reason, named for the player
// ("Laufzeit „2 Ausspielungen“", "Samstag"), in the order of the crosses.
std::vector<std::string> FieldsToCrossByHand(const SlipLayout& layout, const SlipPrintChoices& choices);
// Told before printing when there are such fields; empty when there are none.
std::string CrossByHandMessage(const SlipLayout& layout, const SlipPrintChoices& choices);

struct SlipMark {
  std::string text;  // "X" or the counter "k/S"
  std::string font;  // "Courier New" for crosses, "Arial" for the counter
  int x = 0;         // millimetres
  int y = 0;
  double size = 0;   // font height in millimetres
  bool operator==(const SlipMark&) const = default;
};

struct SlipPrint {
  int number = 0;    // k of "k/S"
  int firstRow = 0;  // rows firstRow..lastRow of the list (1-based) are on this slip
  int lastRow = 0;
  std::vector<SlipMark> marks;  // the rows' crosses, then the counter and the slip-level crosses
};                              // (without those SlipFieldOnNumbers keeps off the slip)

// The slips one print puts out, from slip startSlip (1..S) on. rows are the list's rows in order;
// each slip holds perSlip boxes. Empty when there is nothing to print, startSlip is out of range or
// the slip has fewer boxes.
std::vector<SlipPrint> PlanSlipPrint(const SlipLayout& layout, const std::vector<Row6>& rows, int perSlip,
                                     int startSlip, const SlipPrintChoices& choices);

// Where a mark lands on the paper, in tenths of a millimetre from the slip's corner: the
// corrections (tenths, negative = left / up) move every mark alike.
struct PaperPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PaperPoint&) const = default;
};
PaperPoint PaperPosition(const SlipMark& mark, int correctionH, int correctionV);

// --- reading the rows to print ---
struct SlipRowsResult {
  std::vector<Row6> rows;
  std::string error;  // German message naming the first bad row; empty when all rows are good
};
// Rows 1.. of a row grid, columns 1..6. Every cell must hold a whole number 1..49, each number
// once per row; the first row that does not is named in the message and no rows are returned.
SlipRowsResult ReadSlipRows(const TextGrid& grid);
// One row r of such a grid into row; else the message "Die Reihe r lässt sich nicht <action>: ...".
std::string ReadGridRow(const TextGrid& grid, int r, const std::string& action, Row6& row);

// The start slip typed into "ab Schein": nonempty message unless it is a whole number 1..slips.
std::string StartSlipProblem(const std::string& text, int slips);

// Why the options do not allow printing: no state chosen, or more boxes per slip than the state's
// slip has. Empty when they do.
std::string SlipSetupProblem(int state, int perSlip);

// --- messages and texts of the print window ---
inline constexpr const char* kNothingToPrintMessage = "Es gibt nichts zu drucken, ich breche ab.";
inline constexpr const char* kSlipPrintJobTitle = "Spielschein-Druck";
// Asked after every slip: Yes next slip, No again, Cancel stop.
std::string SlipPrintedQuestion();

// --- calibration print on plain paper ---
struct CalibrationSheet {
  std::vector<SlipPoint> numberFields;  // box 1, numbers 1..49
  std::vector<SlipPoint> slipFields;    // counter and every slip-level field the state has
  SlipPoint rulerStart;                 // a 10 mm ruler from here to the right
  int rulerLength = 10;
  std::string caption;                  // what the sheet is, for the user
};
CalibrationSheet PlanCalibrationSheet(const SlipLayout& layout, int correctionH, int correctionV);

}  // namespace kw
