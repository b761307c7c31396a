/*
 * Parses the embedded slip table into one SlipLayout per federal state and plans how rows and
 * options are printed onto those slips. Positions are whole millimetres; the finer column and row
 * steps are rounded in NumberPosition. PlanSlipPrint fills the boxes row by row, starts a new slip
 * every perSlip rows, and adds the counter and option crosses chosen by ChosenSlipFields. Fields
 * lying among the number fields are not printed; CrossByHandMessage names them instead. The
 * remaining functions check grid rows, the start slip and the box count, and lay out a calibration
 * sheet.
 */
#include "printing/SlipLayout.h"

#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/Rounding.h"
#include "settings/OptionsRecord.h"
#include "settings/SettingsTables.h"
#include "systems/RowFile.h"

namespace kw {

namespace {

// The slip layouts, one line per state in the order of the state list. Fields between '|':
//   column step (1/100 mm) and row step (1/1000 mm)
//   box origins: the x of the seven box columns '/' the y of the top (odd) and bottom (even) boxes,
//                or all 14 boxes one by one
//   counter | SPIEL 77 ja nein | SUPER 6 ja nein | Glücksspirale ja nein | run time 0..9 | Sa Mi both
// A point is "x,y"; '-' is a field the slip does not have.
constexpr const char* kSlipTable = R"(
 1 Baden-Württemberg      | 325 4083 | 23 46 69 92 115 138 161 / 10 39 | 23,70  | 62,76 76,76   | 86,76 99,76   | - -           | 138,80 142,80 145,80 148,80 152,80 - 155,80 - - -   | 109,80 109,76 109,88
 2 Bayern                 | 367 4000 | 6 32 58 83 109 135 161 / 20 48   | 100,78 | 131,88 139,88 | 146,88 154,88 | 113,88 120,88 | - 32,88 36,88 40,88 43,88 - - - - 50,88             | 17,88 24,88 10,88
 3 Berlin                 | 383 4660 | 4 31 57 84 110 137 163 / 13 46   | 95,92  | 76,88 87,88   | 50,88 61,88   | - -           | 137,84 141,84 144,84 148,84 152,84 - 156,84 160,84 - 144,88 | 103,88 103,83 103,79
 4 Brandenburg            | 358 3834 | 26 52 78 103 129 155 181 / 14 44 | 145,85 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
 5 Bremen                 | 358 3834 | 26 52 78 103 129 155 181 / 14 44 | 145,85 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
 6 Hamburg                | 358 3834 | 26 52 78 103 129 155 181 / 14 44 | 145,85 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
 7 Hessen                 | 350 4133 | 19 45 71 98 124 150 176 / 10 41  | 123,84 | 124,80 124,88 | 142,80 142,88 | 160,80 160,88 | 95,80 98,80 102,80 105,80 108,80 - 114,80 - - 95,88 | 62,88 62,84 62,80
 8 Mecklenburg-Vorpommern | 367 4250 | 22 48 74 101 127 153 179 / 13 43 | 150,80 | 74,85 74,90   | 93,85 93,90   | 112,85 112,90 | 149,85 153,85 156,85 160,85 164,85 - - - - 171,85   | 142,85 142,81 142,90
 9 Niedersachsen          | 355 4342 | 26 51 77 103 128 154 179 / 13 43 | 157,92 | 91,86 98,86   | 73,86 80,86   | 110,86 117,86 | 157,86 160,86 164,86 168,86 172,86 - 175,86 - - -   | 149,90 149,86 149,82
10 Nordrhein-Westfalen    | 400 4494 | 7,18 35,18 63,18 91,18 119,18 147,18 7,50 35,50 63,50 91,50 119,50 147,50 - - | 12,100 | 59,100 67,100 | 31,100 39,100 | 87,100 95,100 | 123,91 127,91 131,91 135,91 139,91 123,96 - - - 123,100 | 107,100 107,96 107,91
11 Rheinland-Pfalz        | 358 3834 | 26 52 78 103 129 155 181 / 14 51 | 150,10 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
12 Saarland               | 350 4057 | 19 45 72 98 124 151 177 / 10 41  | 182,75 | 124,80 124,88 | 142,80 142,88 | 160,80 160,88 | 95,80 98,80 102,80 105,80 - 109,80 - - - 95,88      | 62,88 62,84 62,80
13 Sachsen                | 362 3789 | 12 37 62 87 112 137 162 / 14 40  | 115,89 | 66,82 77,82   | 94,82 105,82  | 87,75 -       | - 26,75 30,75 33,75 37,75 - - - - 76,75             | 116,75 138,75 -
14 Sachsen-Anhalt         | 358 3834 | 26 52 78 103 129 155 181 / 14 44 | 145,85 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
15 Schleswig-Holstein     | 358 3834 | 26 52 78 103 129 155 181 / 14 44 | 145,85 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
16 Thüringen              | 358 3834 | 12 37 63 88 113 138 163 / 10 36  | 145,85 | 56,78 66,78   | 88,78 98,78   | 88,78 98,78   | - 27,67 34,67 41,67 48,67 56,67 99,67 - - -         | 131,67 156,67 -
)";

// Table errors throw std::logic_error. State 0 is used while the line's state number is not yet
// known.
[[noreturn]] void Malformed(int state, const std::string& what) {
  throw std::logic_error("slip table, state " + std::to_string(state) + ": " + what);
}

// Empty parts between two separators are kept, so a line still counts its 9 fields. A trailing
// separator adds no part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole string must be the number: an empty string or "12," throws.
int ToInt(const std::string& s, int state) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) Malformed(state, "not a number: " + s);
  return v;
}

// "-" stands for a field the slip lacks and gives an empty SlipPoint {}.
SlipPoint ToPoint(const std::string& s, int state) {
  if (s == "-") return {};
  const std::size_t comma = s.find(',');
  if (comma == std::string::npos) Malformed(state, "not a point: " + s);
  return {ToInt(s.substr(0, comma), state), ToInt(s.substr(comma + 1), state)};
}

// The number of points must match exactly, so a point missing or extra in any field of any state
// throws.
std::vector<SlipPoint> Points(const std::string& field, std::size_t count, int state) {
  const std::vector<std::string> words = Words(field);
  if (words.size() != count) Malformed(state, "expected " + std::to_string(count) + " points in \"" + field + "\"");
  std::vector<SlipPoint> points;
  for (const std::string& w : words) points.push_back(ToPoint(w, state));
  return points;
}

SlipLayout ParseLine(const std::string& line) {
  const std::vector<std::string> fields = Split(line, '|');
  SlipLayout l;
  const std::vector<std::string> head = Words(fields.empty() ? std::string() : fields[0]);
  if (head.empty()) Malformed(0, "no state number");
  l.state = ToInt(head[0], 0);
  // The field count is checked after the state number is read, so the error can name the state.
  if (fields.size() != 9) Malformed(l.state, "expected 9 fields");

  const std::vector<std::string> steps = Words(fields[1]);
  if (steps.size() != 2) Malformed(l.state, "steps");
  l.columnStep = ToInt(steps[0], l.state);
  l.rowStep = ToInt(steps[1], l.state);

  const std::vector<std::string> boxes = Words(fields[2]);
  // The compact form is 10 words: seven x values, "/" at index 7, then the top and bottom y at 8
  // and 9. b = 0 gives box 1 at (word 0, word 8), b = 1 gives box 2 at (word 0, word 9), and b =
  // 13 gives box 14 at (word 6, word 9).
  if (boxes.size() == 10 && boxes[7] == "/") {
    // Boxes 1, 3, 5, ... in the top row, 2, 4, 6, ... below them.
    for (int b = 0; b < 14; ++b)
      l.boxes[std::size_t(b)] = {ToInt(boxes[std::size_t(b / 2)], l.state), ToInt(boxes[b % 2 == 0 ? 8 : 9], l.state)};
  } else {
    // Otherwise all 14 box origins are listed one by one, and "-" marks a box the slip lacks.
    const std::vector<SlipPoint> one = Points(fields[2], 14, l.state);
    std::copy(one.begin(), one.end(), l.boxes.begin());
  }
  l.counter = Points(fields[3], 1, l.state)[0];
  const auto s77 = Points(fields[4], 2, l.state);
  l.spiel77Yes = s77[0];
  l.spiel77No = s77[1];
  const auto s6 = Points(fields[5], 2, l.state);
  l.super6Yes = s6[0];
  l.super6No = s6[1];
  const auto gs = Points(fields[6], 2, l.state);
  l.gsYes = gs[0];
  l.gsNo = gs[1];
  const auto run = Points(fields[7], 10, l.state);
  std::copy(run.begin(), run.end(), l.runTimes.begin());
  const auto days = Points(fields[8], 3, l.state);
  l.saturday = days[0];
  l.wednesday = days[1];
  l.bothDays = days[2];

  // Seven slips were given Glücksspirale fields on top of their SUPER 6 fields; a cross there
  // would play SUPER 6, so those slips count as having no Glücksspirale field.
  if (l.gsYes.Exists() && l.gsYes == l.super6Yes && l.gsNo == l.super6No) l.gsYes = l.gsNo = {};
  return l;
}

// Blank lines are skipped, including the table's first and last. Each layout's state must equal
// its position, which lets SlipLayoutOf index layouts[state - 1].
std::vector<SlipLayout> ParseTable() {
  std::vector<SlipLayout> layouts;
  for (const std::string& line : Split(kSlipTable, '\n')) {
    if (Words(line).empty()) continue;
    layouts.push_back(ParseLine(line));
    if (layouts.back().state != int(layouts.size())) Malformed(layouts.back().state, "out of order");
  }
  if (layouts.size() != std::size_t(kFederalStateCount)) Malformed(0, "expected 16 states");
  return layouts;
}

// A slip-level field the choices ask for, with the name the player knows it by.
struct SlipField {
  SlipPoint at;
  std::string name;
};

// Each option adds the point of the chosen answer, yes or no, and nothing when the slip lacks that
// point. The names are the ones shown to the player when a field must be crossed by hand.
std::vector<SlipField> ChosenSlipFields(const SlipLayout& l, const SlipPrintChoices& c) {
  std::vector<SlipField> fields;
  auto add = [&fields](const SlipPoint& at, std::string name) {
    if (at.Exists()) fields.push_back({at, std::move(name)});
  };
  add(c.spiel77 ? l.spiel77Yes : l.spiel77No, c.spiel77 ? "SPIEL 77 ja" : "SPIEL 77 nein");
  add(c.super6 ? l.super6Yes : l.super6No, c.super6 ? "SUPER 6 ja" : "SUPER 6 nein");
  // Slips whose Glücksspirale points ParseLine cleared get no entry for that option.
  if (l.gsYes.Exists())
    add(c.gluecksspirale ? l.gsYes : l.gsNo,
        c.gluecksspirale ? "Gl\xC3\xBC" "cksspirale ja" : "Gl\xC3\xBC" "cksspirale nein");
  // A run time index outside the slip's ten points adds nothing.
  if (c.runTime >= 0 && c.runTime < int(l.runTimes.size()))
    add(l.runTimes[std::size_t(c.runTime)],
        "Laufzeit \xE2\x80\x9E" + RunTimeTexts()[std::size_t(c.runTime)] + "\xE2\x80\x9C");
  // Both days use the combined field when the slip has one, otherwise the two separate day fields.
  // With neither day chosen, Saturday is crossed.
  if (c.wednesday && c.saturday) {
    if (l.bothDays.Exists()) {
      add(l.bothDays, "Mittwoch und Samstag");
    } else {
      add(l.saturday, "Samstag");
      add(l.wednesday, "Mittwoch");
    }
  } else if (c.wednesday) {
    add(l.wednesday, "Mittwoch");
  } else {
    add(l.saturday, "Samstag");
  }
  return fields;
}

// The counter reads "k/slips", for example "2/3" on the second of three slips. Fields among the
// number fields are left out here; FieldsToCrossByHand lists exactly those.
void AddSlipLevelMarks(std::vector<SlipMark>& marks, const SlipLayout& l, const SlipPrintChoices& c, int k, int slips) {
  if (l.counter.Exists())
    marks.push_back({std::to_string(k) + "/" + std::to_string(slips), "Arial", l.counter.x, l.counter.y, 4});
  for (const SlipField& field : ChosenSlipFields(l, c))
    if (!SlipFieldOnNumbers(l, field.at)) marks.push_back({"X", "Courier New", field.at.x, field.at.y, 3.5});
}

std::string RowProblem(int row, const std::string& action, const std::string& reason) {
  return "Die Reihe " + std::to_string(row) + " l\xC3\xA4sst sich nicht " + action + ": " + reason + "\n\nIch breche ab.";
}

std::string Quoted(const std::string& s) { return "\xE2\x80\x9E" + s + "\xE2\x80\x9C"; }

// A whole number 1..49 written plainly (blanks around it are forgiven), else 0.
int CellNumber(const std::string& cell) {
  // Only spaces are trimmed: a tab, a sign or "7.0" makes the cell give 0.
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const std::size_t last = cell.find_last_not_of(' ');
  int v = 0;
  const char* begin = cell.data() + first;
  const char* end = cell.data() + last + 1;
  const auto [stop, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || stop != end || v < 1 || v > 49) return 0;
  return v;
}

}  // namespace

const SlipLayout* SlipLayoutOf(int state) {
  // Parsed once on first use, so a malformed table throws from the first call.
  static const std::vector<SlipLayout> layouts = ParseTable();
  return IsFederalState(state) ? &layouts[std::size_t(state - 1)] : nullptr;
}

// Numbers run seven to a grid row: 1 to 7 fill columns 0 to 6 of row 0. So 14 is column 6, row 1,
// and 15 is column 0, row 2.
int SlipColumnIndex(int number) { return number % 7 == 0 ? 6 : number % 7 - 1; }
int SlipRowIndex(int number) { return number % 7 == 0 ? number / 7 - 1 : number / 7; }

SlipPoint NumberPosition(const SlipLayout& layout, int box, int number) {
  const SlipPoint origin = layout.boxes[std::size_t(box - 1)];
  // The index is multiplied by the step before rounding to whole millimetres. With a column step
  // of 350 hundredths, number 10 (column 2) lies 700 hundredths, or 7 mm, right of the box origin.
  return {RoundHalfEven(static_cast<long long>(SlipColumnIndex(number)) * layout.columnStep, 100) + origin.x,
          RoundHalfEven(static_cast<long long>(SlipRowIndex(number)) * layout.rowStep, 1000) + origin.y};
}

bool SlipFieldOnNumbers(const SlipLayout& layout, const SlipPoint& field) {
  if (!field.Exists()) return false;
  // Every existing box is tried. A field closer than one column step across and one row step down
  // to any number's position counts as lying on the numbers.
  for (int box = 1; box <= int(layout.boxes.size()); ++box) {
    if (!layout.boxes[std::size_t(box - 1)].Exists()) continue;
    for (int e = 1; e <= 49; ++e) {
      const SlipPoint number = NumberPosition(layout, box, e);
      // Steps are in hundredths and thousandths of a millimetre, positions in whole millimetres.
      const bool closeAcross = std::abs(field.x - number.x) * 100 < layout.columnStep;
      // With a column step of 350, |dx| * 100 < 350 holds for up to 3 mm across.
      const bool closeDown = std::abs(field.y - number.y) * 1000 < layout.rowStep;
      if (closeAcross && closeDown) return true;
    }
  }
  return false;
}

std::vector<std::string> FieldsToCrossByHand(const SlipLayout& layout, const SlipPrintChoices& choices) {
  std::vector<std::string> names;
  for (const SlipField& field : ChosenSlipFields(layout, choices))
    if (SlipFieldOnNumbers(layout, field.at)) names.push_back(field.name);
  return names;
}

std::string CrossByHandMessage(const SlipLayout& layout, const SlipPrintChoices& choices) {
  const std::vector<std::string> names = FieldsToCrossByHand(layout, choices);
  // An empty string means every chosen field is printed and nothing has to be crossed by hand.
  if (names.empty()) return {};
  std::string text = "Auf dem Spielschein von " + FederalStateName(layout.state) +
                     " liegen diese Felder so dicht an den Zahlenfeldern, dass mein Kreuz eine Zahl treffen "
                     "k\xC3\xB6nnte. Ich drucke sie daher nicht; bitte kreuzen Sie sie auf jedem Schein von Hand an:";
  for (const std::string& name : names) text += "\n- " + name;
  return text;
}

SlipCounts CountSlips(int rows, int perSlip) {
  SlipCounts c;
  c.perSlip = perSlip;
  c.rows = std::max(0, rows);
  if (perSlip <= 0) return c;
  // Ceiling division, plus the empty boxes left on the last slip: 10 rows at 4 per slip give 3
  // slips with 2 boxes missing.
  c.slips = c.rows / perSlip + (c.rows % perSlip != 0 ? 1 : 0);
  c.missing = c.rows % perSlip != 0 ? perSlip - c.rows % perSlip : 0;
  return c;
}

SlipPrintChoices SlipPrintChoicesFrom(const OptionsRecord& o) {
  // The values are positional, so their order must follow the members of SlipPrintChoices.
  return {o.spiel77, o.super6, o.gluecksspirale, o.wednesday, o.saturday, o.runTimeIndex};
}

std::vector<SlipPrint> PlanSlipPrint(const SlipLayout& layout, const std::vector<Row6>& rows, int perSlip,
                                     int startSlip, const SlipPrintChoices& choices) {
  std::vector<SlipPrint> slips;
  const SlipCounts counts = CountSlips(int(rows.size()), perSlip);
  // No slip is planned when there are no rows, when startSlip is outside 1 to counts.slips, or
  // when the slip has no box numbered perSlip.
  if (counts.slips == 0 || startSlip < 1 || startSlip > counts.slips || perSlip > int(layout.boxes.size()) ||
      !layout.boxes[std::size_t(perSlip - 1)].Exists())
    return slips;
  const int T = counts.rows;
  const int P = perSlip;
  SlipPrint slip;
  // Rows are counted from 1. Starting at slip 2 with 4 rows a slip begins at row 5.
  for (int r = (startSlip - 1) * P + 1; r <= T; ++r) {
    if (slip.firstRow == 0) slip.firstRow = r;
    // The box cycles 1 to P: with P = 4, rows 5, 6, 7 and 8 go to boxes 1 to 4.
    const int box = r % P == 0 ? P : r % P;
    for (int e : rows[std::size_t(r - 1)]) {
      const SlipPoint at = NumberPosition(layout, box, e);
      slip.marks.push_back({"X", "Courier New", at.x, at.y, 3.5});
    }
    const int f = r + 1;
    // A slip is closed when the next row opens a new slip or no rows remain. With P = 4 and T =
    // 10: r = 8 gives f = 9, which closes slip 9 / 4 = 2; r = 10 gives f = 11 > 10, which closes
    // the last slip, 3.
    if ((f % P == 1 && f != 1) || f > T) {
      slip.number = f > T ? counts.slips : f / P;
      slip.lastRow = r;
      AddSlipLevelMarks(slip.marks, layout, choices, slip.number, counts.slips);
      slips.push_back(std::move(slip));
      slip = SlipPrint{};
    }
  }
  return slips;
}

PaperPoint PaperPosition(const SlipMark& mark, int correctionH, int correctionV) {
  // Millimetres become tenths, and the corrections, also in tenths, are added: x = 12 with
  // correctionH -3 gives 117.
  return {10 * mark.x + correctionH, 10 * mark.y + correctionV};
}

std::string ReadGridRow(const TextGrid& grid, int r, const std::string& action, Row6& row) {
  std::set<int> seen;
  for (int c = 1; c <= 6; ++c) {
    // Column 0 is not read. A column beyond the grid counts as an empty cell.
    const std::string cell = c < grid.columns ? grid.At(r, c) : std::string();
    const int n = CellNumber(cell);
    // Blankness is checked first, so an empty cell reports a missing number rather than an invalid
    // one.
    if (cell.find_first_not_of(' ') == std::string::npos)
      return RowProblem(r, action, "Es fehlt die " + std::to_string(c) + ". Zahl.");
    if (n == 0) return RowProblem(r, action, Quoted(cell) + " ist keine Zahl von 1 bis 49.");
    if (!seen.insert(n).second) return RowProblem(r, action, "Die " + std::to_string(n) + " steht zweimal darin.");
    row[std::size_t(c - 1)] = n;
  }
  return {};
}

SlipRowsResult ReadSlipRows(const TextGrid& grid) {
  SlipRowsResult result;
  // Row 0 is skipped. The first bad row clears every row read so far, so the caller gets rows or
  // an error, not both.
  for (int r = 1; r < grid.rows; ++r) {
    Row6 row{};
    result.error = ReadGridRow(grid, r, "drucken", row);
    if (!result.error.empty()) {
      result.rows.clear();
      return result;
    }
    result.rows.push_back(row);
  }
  return result;
}

std::string StartSlipProblem(const std::string& text, int slips) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  int v = 0;
  bool ok = false;
  if (first != std::string::npos) {
    // The text is parsed only between its first and last non-space character, and the whole span
    // must be the number.
    const auto [stop, ec] = std::from_chars(text.data() + first, text.data() + last + 1, v);
    ok = ec == std::errc() && stop == text.data() + last + 1;
  }
  if (ok && v >= 1 && v <= slips) return {};
  // The message quotes what was typed, or says that nothing was typed.
  const std::string given = first == std::string::npos ? std::string("steht nichts") : "steht " + Quoted(text);
  const std::string range = slips <= 1 ? std::string("Es gibt nur einen Schein, also muss dort 1 stehen.")
                                       : "Der Ausdruck kann nur mit einem der Scheine 1 bis " + std::to_string(slips) +
                                             " beginnen.";
  return "Bei " + Quoted("ab Schein") + " " + given + ": " + range + "\n\nIch breche ab.";
}

std::string SlipSetupProblem(int state, int perSlip) {
  const SlipLayout* layout = SlipLayoutOf(state);
  if (!layout)
    return "Es ist noch kein Bundesland gew\xC3\xA4hlt. W\xC3\xA4hlen Sie es in den Einstellungen auf der Seite "
           "\xE2\x80\x9ESpielschein-Druck\xE2\x80\x9C.\n\nIch breche ab.";
  int boxes = 0;
  while (boxes < int(layout->boxes.size()) && layout->boxes[std::size_t(boxes)].Exists()) ++boxes;
  if (perSlip <= boxes) return {};
  return "Der Spielschein von " + FederalStateName(state) + " hat nur " + std::to_string(boxes) +
         " Felder, eingestellt sind " + std::to_string(perSlip) +
         " Felder je Schein. Stellen Sie in den Einstellungen auf der Seite "
         "\xE2\x80\x9ESpielschein-Einstellungen\xE2\x80\x9C die Felder passend ein.\n\nIch breche ab.";
}

std::string SlipPrintedQuestion() {
  return "War der Ausdruck in Ordnung?\n"
         "- \"Ja\" macht mit dem n\xC3\xA4" "chsten Schein weiter,\n"
         "- \"Nein\" wiederholt den Ausdruck des letzten Scheins,\n"
         "- \"Abbrechen\" bricht den Ausdruck ab.";
}

CalibrationSheet PlanCalibrationSheet(const SlipLayout& l, int correctionH, int correctionV) {
  CalibrationSheet sheet;
  int lowest = 0;
  // lowest keeps the largest y of every point placed on the sheet, so the ruler is drawn below all
  // of them.
  auto note = [&lowest](const SlipPoint& p) { lowest = std::max(lowest, p.y); };
  for (int e = 1; e <= 49; ++e) {
    // Only box 1's 49 number positions are shown, together with every slip field the layout has.
    sheet.numberFields.push_back(NumberPosition(l, 1, e));
    note(sheet.numberFields.back());
  }
  const std::vector<SlipPoint> fields{l.counter, l.spiel77Yes, l.spiel77No, l.super6Yes, l.super6No, l.gsYes, l.gsNo};
  auto add = [&](const SlipPoint& p) {
    if (p.Exists()) {
      sheet.slipFields.push_back(p);
      note(p);
    }
  };
  for (const SlipPoint& p : fields) add(p);
  for (const SlipPoint& p : l.runTimes) add(p);
  for (const SlipPoint& p : {l.saturday, l.wednesday, l.bothDays}) add(p);
  // The ruler starts 10 mm from the left and 12 mm below the lowest point.
  sheet.rulerStart = {10, lowest + 12};
  // Positive values get a "+" and negative ones keep their "-"; 0 prints as "0".
  auto signedText = [](int v) { return (v > 0 ? "+" : "") + std::to_string(v); };
  sheet.caption = "Probedruck " + FederalStateName(l.state) + ": Kreise auf Feld 1 und den Schein-Feldern, "
                  "Korrektur waagerecht " + signedText(correctionH) + ", senkrecht " + signedText(correctionV) +
                  " (\xC3\x97 0,1 mm). Die Linie ist 10 mm lang.";
  return sheet;
}

}  // namespace kw
