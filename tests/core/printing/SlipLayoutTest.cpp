/*
 * Tests how rows are printed onto the betting slips of the 16 federal states. SlipLayoutOf holds
 * each state's field positions in millimetres, and NumberPosition derives a number's cross from
 * its box origin. PlanSlipPrint splits the rows over slips from a chosen start slip. Each slip's
 * marks are first six crosses per row, then the "n/m" counter text, then the crosses for the
 * extras, run time and days. Fields lying on number fields are left out and named by
 * FieldsToCrossByHand and CrossByHandMessage. Further checks cover setup, row input and the start
 * slip, PaperPosition corrections and the calibration sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/SlipLayout.h"
#include "settings/OptionsRecord.h"
#include "settings/SettingsTables.h"
#include "systems/RowFile.h"

namespace {

using kw::SlipMark;
using kw::SlipPoint;

// State numbers as used by SlipLayoutOf, counted from 1.
constexpr int kBW = 1, kBayern = 2, kBerlin = 3, kBrandenburg = 4, kNRW = 10, kSachsen = 13;

// A missing layout is reported as a test failure.
const kw::SlipLayout& Layout(int state) {
  const kw::SlipLayout* l = kw::SlipLayoutOf(state);
  EXPECT_NE(l, nullptr);
  return *l;
}

std::vector<kw::Row6> Rows(int count) {
  std::vector<kw::Row6> rows;
  // Six consecutive numbers per row; i % 44 keeps the largest at 43 + 6 = 49.
  for (int i = 0; i < count; ++i) rows.push_back({1 + i % 44, 2 + i % 44, 3 + i % 44, 4 + i % 44, 5 + i % 44, 6 + i % 44});
  return rows;
}

// Fields in order: SPIEL 77, SUPER 6, Glücksspirale, then two day flags and the run time. Only the
// fifth flag is on, and run time -1 adds no run-time cross.
kw::SlipPrintChoices NoChoices() { return {false, false, false, false, true, -1}; }

// The marks of a slip that are not crosses of the rows (the last ones the loop adds).
std::vector<SlipMark> SlipLevel(const kw::SlipPrint& slip) {
  // Only valid because PlanSlipPrint adds six row crosses per row before anything else.
  const std::size_t rowMarks = std::size_t(slip.lastRow - slip.firstRow + 1) * 6;
  return {slip.marks.begin() + std::ptrdiff_t(rowMarks), slip.marks.end()};
}

bool HasCross(const std::vector<SlipMark>& marks, int x, int y) {
  return std::any_of(marks.begin(), marks.end(), [&](const SlipMark& m) { return m.text == "X" && m.x == x && m.y == y; });
}

TEST(SlipLayoutTable, EveryStateHasItsSlipAndNothingOutsideTheList) {
  // 0 means no state is chosen, and 17 is past the last state.
  EXPECT_EQ(kw::SlipLayoutOf(0), nullptr);
  EXPECT_EQ(kw::SlipLayoutOf(17), nullptr);
  for (int s = 1; s <= kw::kFederalStateCount; ++s) {
    SCOPED_TRACE(kw::FederalStateName(s));
    const kw::SlipLayout& l = Layout(s);
    EXPECT_EQ(l.state, s);
    EXPECT_TRUE(l.counter.Exists());
    EXPECT_TRUE(l.spiel77Yes.Exists() && l.spiel77No.Exists() && l.super6Yes.Exists() && l.super6No.Exists());
    EXPECT_TRUE(l.saturday.Exists() && l.wednesday.Exists());
  }
}

// Number 1 of box 1, number 49 of box 2, number 25 of the last box and the counter of every state.
TEST(SlipLayoutTable, SamplePositionsOfEveryState) {
  struct Case {
    int state, x1, y1, x49, y49, lastBox, x25, y25, counterX, counterY;
  } cases[] = {
      {1, 23, 10, 43, 63, 14, 171, 51, 23, 70},   {2, 6, 20, 28, 72, 14, 172, 60, 100, 78},
      {3, 4, 13, 27, 74, 14, 174, 60, 95, 92},    {4, 26, 14, 47, 67, 14, 192, 56, 145, 85},
      {5, 26, 14, 47, 67, 14, 192, 56, 145, 85},  {6, 26, 14, 47, 67, 14, 192, 56, 145, 85},
      {7, 19, 10, 40, 66, 14, 186, 53, 123, 84},  {8, 22, 13, 44, 69, 14, 190, 56, 150, 80},
      {9, 26, 13, 47, 69, 14, 190, 56, 157, 92},  {10, 7, 18, 59, 45, 12, 159, 63, 12, 100},
      {11, 26, 14, 47, 74, 14, 192, 63, 150, 10}, {12, 19, 10, 40, 65, 14, 187, 53, 182, 75},
      {13, 12, 14, 34, 63, 14, 173, 51, 115, 89}, {14, 26, 14, 47, 67, 14, 192, 56, 145, 85},
      {15, 26, 14, 47, 67, 14, 192, 56, 145, 85}, {16, 12, 10, 33, 59, 14, 174, 48, 145, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kw::FederalStateName(c.state));
    const kw::SlipLayout& l = Layout(c.state);
    // The arguments are the layout, the box counted from 1 and the number. The last box is 14,
    // except NRW's 12.
    EXPECT_EQ(kw::NumberPosition(l, 1, 1), (SlipPoint{c.x1, c.y1}));
    EXPECT_EQ(kw::NumberPosition(l, 2, 49), (SlipPoint{c.x49, c.y49}));
    EXPECT_EQ(kw::NumberPosition(l, c.lastBox, 25), (SlipPoint{c.x25, c.y25}));
    EXPECT_EQ(l.counter, (SlipPoint{c.counterX, c.counterY}));
  }
}

TEST(SlipLayoutTable, SlipLevelFieldsAsTheSlipsPrintThem) {
  const kw::SlipLayout& bw = Layout(kBW);
  EXPECT_EQ(bw.spiel77No, (SlipPoint{76, 76}));
  // runTimes is indexed by run time, and a missing index means that slip offers no field for it.
  EXPECT_EQ(bw.runTimes[6], (SlipPoint{155, 80}));
  EXPECT_FALSE(bw.runTimes[5].Exists());
  EXPECT_EQ(bw.bothDays, (SlipPoint{109, 88}));
  const kw::SlipLayout& nrw = Layout(kNRW);
  // The boxes array counts from 0, so index 6 is box 7 and index 12 would be a 13th box.
  EXPECT_EQ(nrw.boxes[6], (SlipPoint{7, 50}));  // box 7 starts the bottom row
  EXPECT_FALSE(nrw.boxes[12].Exists());
  EXPECT_EQ(nrw.runTimes[5], (SlipPoint{123, 96}));
  EXPECT_EQ(nrw.super6Yes, (SlipPoint{31, 100}));
  EXPECT_EQ(Layout(11).boxes[1], (SlipPoint{26, 51}));  // Rheinland-Pfalz: its lower row sits lower
  EXPECT_EQ(Layout(12).runTimes[5], (SlipPoint{109, 80}));
  EXPECT_EQ(Layout(7).gsNo, (SlipPoint{160, 88}));
  EXPECT_EQ(Layout(kBerlin).runTimes[9], (SlipPoint{144, 88}));
}

TEST(SlipLayoutTable, GluecksspiraleOnlyWhereItDoesNotSitOnSuper6) {
  // These slips would get the Glücksspirale cross on the SUPER 6 field.
  for (int s : {4, 5, 6, 11, 14, 15, 16}) {
    SCOPED_TRACE(kw::FederalStateName(s));
    EXPECT_FALSE(Layout(s).gsYes.Exists());
    EXPECT_FALSE(Layout(s).gsNo.Exists());
    EXPECT_EQ(Layout(s).super6Yes, (SlipPoint{88, 78}));
  }
  for (int s : {2, 7, 8, 9, 10, 12, 13}) EXPECT_TRUE(Layout(s).gsYes.Exists()) << s;
  for (int s : {1, 3}) EXPECT_FALSE(Layout(s).gsYes.Exists()) << s;
  EXPECT_FALSE(Layout(kSachsen).gsNo.Exists());
}

TEST(SlipMarks, ColumnAndRowOfANumber) {
  struct Case {
    int number, column, row;
  } cases[] = {{7, 6, 0}, {49, 6, 6}, {8, 0, 1}, {1, 0, 0}, {43, 0, 6}, {25, 3, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(kw::SlipColumnIndex(c.number), c.column) << c.number;
    EXPECT_EQ(kw::SlipRowIndex(c.number), c.row) << c.number;
  }
  // Steps are rounded half to even: 2 x 3.25 mm = 6.5 -> 6, 6 x 3.25 = 19.5 -> 20.
  EXPECT_EQ(kw::NumberPosition(Layout(kBW), 1, 3).x, 23 + 6);
  EXPECT_EQ(kw::NumberPosition(Layout(kBW), 1, 7).x, 23 + 20);
  // In Sachsen box 3 starts the second column at x 37; number 8 is column 0, row 1.
  EXPECT_EQ(kw::NumberPosition(Layout(kSachsen), 3, 8), (SlipPoint{37, 18}));
}

TEST(SlipMarks, Counts) {
  struct Case {
    int rows, perSlip, slips, missing;
  } cases[] = {{15, 12, 2, 9}, {24, 12, 2, 0}, {1, 10, 1, 9}, {0, 12, 0, 0}, {29, 14, 3, 13}};
  for (const Case& c : cases) {
    const kw::SlipCounts counts = kw::CountSlips(c.rows, c.perSlip);
    EXPECT_EQ(counts.slips, c.slips) << c.rows;
    EXPECT_EQ(counts.missing, c.missing) << c.rows;
  }
}

TEST(SlipMarks, FifteenRowsOnTwelveBoxSlips) {
  const kw::SlipLayout& l = Layout(kSachsen);
  std::vector<kw::Row6> rows = Rows(15);
  rows[12] = {7, 8, 9, 10, 11, 49};
  rows[14] = {1, 2, 3, 4, 5, 6};
  // Arguments: boxes per slip, then the slip to start from, counted from 1.
  const auto slips = kw::PlanSlipPrint(l, rows, 12, 1, NoChoices());
  ASSERT_EQ(slips.size(), 2u);
  EXPECT_EQ(slips[0].firstRow, 1);
  EXPECT_EQ(slips[0].lastRow, 12);
  EXPECT_EQ(slips[0].number, 1);
  // The counter text goes to the layout's counter field in Arial 4; crosses use Courier New 3.5.
  EXPECT_EQ(SlipLevel(slips[0]).front(), (SlipMark{"1/2", "Arial", 115, 89, 4}));
  EXPECT_EQ(slips[1].firstRow, 13);
  EXPECT_EQ(slips[1].lastRow, 15);
  EXPECT_EQ(SlipLevel(slips[1]).front(), (SlipMark{"2/2", "Arial", 115, 89, 4}));
  // Row 13 lies in box 1 of the second slip: 7 top right, 8 one row down, 49 bottom right.
  EXPECT_EQ(slips[1].marks[0], (SlipMark{"X", "Courier New", 34, 14, 3.5}));
  EXPECT_EQ(slips[1].marks[1], (SlipMark{"X", "Courier New", 12, 18, 3.5}));
  EXPECT_EQ(slips[1].marks[5], (SlipMark{"X", "Courier New", 34, 37, 3.5}));
  // Row 15 in box 3 (top of the second column).
  EXPECT_EQ(slips[1].marks[12], (SlipMark{"X", "Courier New", 37, 14, 3.5}));
}

TEST(SlipMarks, StartSlipSkipsTheSlipsBefore) {
  std::vector<kw::Row6> rows = Rows(30);
  rows[12] = {7, 8, 9, 10, 11, 49};
  // Starting at slip 2 skips rows 1 to 12, yet the numbering still counts all three slips.
  const auto slips = kw::PlanSlipPrint(Layout(kSachsen), rows, 12, 2, NoChoices());
  ASSERT_EQ(slips.size(), 2u);
  EXPECT_EQ(slips[0].firstRow, 13);
  EXPECT_EQ(slips[0].number, 2);
  EXPECT_EQ(slips[0].marks[0], (SlipMark{"X", "Courier New", 34, 14, 3.5}));  // row 13's 7 in box 1
  EXPECT_EQ(slips[1].number, 3);
  EXPECT_EQ(SlipLevel(slips[1]).front().text, "3/3");
  // 0 and -1 lie before the first slip and 4 after the last; no rows give no slips at all.
  for (int start : {0, 4, -1}) EXPECT_TRUE(kw::PlanSlipPrint(Layout(kSachsen), rows, 12, start, NoChoices()).empty());
  EXPECT_TRUE(kw::PlanSlipPrint(Layout(kSachsen), {}, 12, 1, NoChoices()).empty());
}

TEST(SlipMarks, OptionsThatCannotBePrinted) {
  // Arguments are the state and the boxes per slip; NRW's slip holds only 12.
  EXPECT_EQ(kw::SlipSetupProblem(13, 14), "");
  EXPECT_EQ(kw::SlipSetupProblem(kNRW, 12), "");
  EXPECT_EQ(kw::SlipSetupProblem(kNRW, 14),
            "Der Spielschein von Nordrhein-Westfalen hat nur 12 Felder, eingestellt sind 14 Felder je Schein. Stellen "
            "Sie in den Einstellungen auf der Seite „Spielschein-Einstellungen“ die Felder passend ein.\n\nIch breche ab.");
  EXPECT_EQ(kw::SlipSetupProblem(0, 12),
            "Es ist noch kein Bundesland gewählt. Wählen Sie es in den Einstellungen auf der Seite „Spielschein-Druck“."
            "\n\nIch breche ab.");
  // A setup that SlipSetupProblem refuses also gives no slips.
  EXPECT_TRUE(kw::PlanSlipPrint(Layout(kNRW), Rows(13), 14, 1, NoChoices()).empty());
}

TEST(SlipMarks, SlipLevelCrossesFromTheChoices) {
  struct Case {
    const char* what;
    int state;
    kw::SlipPrintChoices choices;
    std::vector<SlipPoint> crosses;  // besides the counter, in the order printed
  } cases[] = {
      {"Thüringen, both days without a field for both", 16, {true, false, true, true, true, 1},
       {{56, 78}, {98, 78}, {27, 67}, {131, 67}, {156, 67}}},
      {"Brandenburg: run time and days lie on the numbers", kBrandenburg,
       {true, false, true, true, true, 1}, {{56, 78}, {98, 78}}},

      {"Bayern, run time 0 has no field", kBayern, {false, true, true, false, true, 0},
       {{139, 88}, {146, 88}, {113, 88}, {17, 88}}},
      {"Bayern, both days", kBayern, {false, false, false, true, true, 9},
       {{139, 88}, {154, 88}, {120, 88}, {50, 88}, {10, 88}}},
      {"Sachsen, Glücksspirale off: no field for nein", kSachsen, {true, true, false, false, true, 1},
       {{66, 82}, {94, 82}, {26, 75}, {116, 75}}},
      {"Sachsen, Glücksspirale on", kSachsen, {true, true, true, true, false, -1},
       {{66, 82}, {94, 82}, {87, 75}, {138, 75}}},
      {"Hessen, neither day: Saturday", 7, {false, false, false, false, false, 5}, {{124, 88}, {142, 88}, {160, 88}, {62, 88}}},
      {"Berlin, no Glücksspirale at all", kBerlin, {true, true, true, true, true, 9},
       {{76, 88}, {50, 88}, {144, 88}, {103, 79}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto slips = kw::PlanSlipPrint(Layout(c.state), Rows(1), 12, 1, c.choices);
    ASSERT_EQ(slips.size(), 1u);
    const std::vector<SlipMark> level = SlipLevel(slips[0]);
    // One extra mark for the counter text.
    ASSERT_EQ(level.size(), c.crosses.size() + 1);
    EXPECT_EQ(level[0].text, "1/1");
    for (std::size_t i = 0; i < c.crosses.size(); ++i)
      EXPECT_EQ((SlipPoint{level[i + 1].x, level[i + 1].y}), c.crosses[i]) << i;
  }
}

// Which slip-level fields of each state lie on number fields (a cross there would mark a number).
TEST(SlipMarks, FieldsOnNumbersAreLeftToThePlayer) {
  for (int state = 1; state <= 16; ++state) {
    SCOPED_TRACE(kw::FederalStateName(state));
    const kw::SlipLayout& l = Layout(state);
    std::vector<SlipPoint> fields{l.spiel77Yes, l.spiel77No, l.super6Yes, l.super6No, l.gsYes,
                                  l.gsNo,       l.saturday,  l.wednesday, l.bothDays};
    fields.insert(fields.end(), l.runTimes.begin(), l.runTimes.end());
    std::vector<SlipPoint> onNumbers;
    for (const SlipPoint& p : fields)
      if (kw::SlipFieldOnNumbers(l, p)) onNumbers.push_back(p);
    // These six share one layout, and its eight fields at y 67 lie among the numbers; all other
    // states have none there.
    const bool sharesTheLowSlip = state == 4 || state == 5 || state == 6 || state == 11 || state == 14 || state == 15;
    EXPECT_EQ(onNumbers, sharesTheLowSlip ? (std::vector<SlipPoint>{{131, 67}, {156, 67}, {27, 67}, {34, 67}, {41, 67},
                                                                    {48, 67}, {56, 67}, {99, 67}})
                                          : std::vector<SlipPoint>{});
  }
  // (27,67) is 1 mm beside the 43 of box 2 (26,67); the calibration sheet still shows it.
  EXPECT_EQ(kw::NumberPosition(Layout(kBrandenburg), 2, 43), (SlipPoint{26, 67}));
  const auto sheet = kw::PlanCalibrationSheet(Layout(kBrandenburg), 0, 0);
  EXPECT_NE(std::find(sheet.slipFields.begin(), sheet.slipFields.end(), SlipPoint{27, 67}), sheet.slipFields.end());

  const kw::SlipPrintChoices choices{true, true, false, true, true, 1};
  // Run time 1 and both days fall on numbers in Brandenburg, so they are named for crossing by
  // hand instead.
  EXPECT_EQ(kw::FieldsToCrossByHand(Layout(kBrandenburg), choices),
            (std::vector<std::string>{"Laufzeit „2 Ausspielungen“", "Samstag", "Mittwoch"}));
  EXPECT_EQ(kw::CrossByHandMessage(Layout(15), {false, false, false, false, true, 0}),
            "Auf dem Spielschein von Schleswig-Holstein liegen diese Felder so dicht an den Zahlenfeldern, dass mein "
            "Kreuz eine Zahl treffen könnte. Ich drucke sie daher nicht; bitte kreuzen Sie sie auf jedem Schein von "
            "Hand an:\n- Samstag");
  // Thüringen's fields are clear of the numbers, so there is no message.
  EXPECT_EQ(kw::CrossByHandMessage(Layout(16), choices), "");
}

TEST(SlipMarks, ChoicesComeFromTheOptions) {
  kw::OptionsRecord o;
  o.spiel77 = false;
  o.gluecksspirale = true;
  o.runTimeIndex = 4;
  // super6, wednesday and saturday come out true from a record where only spiel77, gluecksspirale
  // and runTimeIndex are set.
  const kw::SlipPrintChoices c = kw::SlipPrintChoicesFrom(o);
  EXPECT_FALSE(c.spiel77);
  EXPECT_TRUE(c.super6 && c.gluecksspirale && c.wednesday && c.saturday);
  EXPECT_EQ(c.runTime, 4);
  const auto slips = kw::PlanSlipPrint(Layout(kSachsen), Rows(1), 12, 1, c);
  // (87,75) is Sachsen's Glücksspirale yes field and (37,75) its run time 4 field.
  EXPECT_TRUE(HasCross(SlipLevel(slips[0]), 87, 75));
  EXPECT_TRUE(HasCross(SlipLevel(slips[0]), 37, 75));
}

TEST(SlipMarks, CorrectionsMoveEveryMark) {
  const SlipMark m{"X", "Courier New", 34, 14, 3.5};
  // Millimetres become tenths, and the corrections are added in tenths: 34 mm with -10 gives 330.
  EXPECT_EQ(kw::PaperPosition(m, 0, 0), (kw::PaperPoint{340, 140}));
  EXPECT_EQ(kw::PaperPosition(m, -10, 0), (kw::PaperPoint{330, 140}));  // 1 mm to the left
  EXPECT_EQ(kw::PaperPosition(m, 0, -25), (kw::PaperPoint{340, 115}));  // up
}

TEST(SlipRows, FirstBadRowIsNamed) {
  auto grid = [](std::vector<std::vector<std::string>> rows) {
    // TextGrid takes columns, then rows. Row 0 and column 0 stay empty and numbers fill columns 1
    // to 6 from row 1.
    kw::TextGrid g(7, int(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < 6; ++c) g.At(int(r) + 1, int(c) + 1) = rows[r][c];
    return g;
  };
  const std::vector<std::string> good{"1", "2", "3", "4", "5", "49"};
  struct Case {
    std::vector<std::string> bad;
    const char* message;
  } cases[] = {
      {{"1", "2", "3", "4", "5", "50"}, "Die Reihe 2 lässt sich nicht drucken: „50“ ist keine Zahl von 1 bis 49.\n\nIch breche ab."},
      {{"1", "2", "x", "4", "5", "6"}, "Die Reihe 2 lässt sich nicht drucken: „x“ ist keine Zahl von 1 bis 49.\n\nIch breche ab."},
      {{"1", "2", "3,5", "4", "5", "6"}, "Die Reihe 2 lässt sich nicht drucken: „3,5“ ist keine Zahl von 1 bis 49.\n\nIch breche ab."},
      {{"1", "2", "3", "", "5", "6"}, "Die Reihe 2 lässt sich nicht drucken: Es fehlt die 4. Zahl.\n\nIch breche ab."},
      {{"1", "2", "3", "4", "5", "3"}, "Die Reihe 2 lässt sich nicht drucken: Die 3 steht zweimal darin.\n\nIch breche ab."},
  };
  for (const Case& c : cases) {
    // The third row would also fail, yet the first bad row, row 2, is named. On any error no rows
    // are returned.
    const kw::SlipRowsResult result = kw::ReadSlipRows(grid({good, c.bad, {"x", "", "", "", "", ""}}));
    EXPECT_EQ(result.error, c.message);
    EXPECT_TRUE(result.rows.empty());
  }
  // Spaces around a number are accepted.
  const kw::SlipRowsResult ok = kw::ReadSlipRows(grid({good, {" 7", "8 ", "9", "10", "11", "12"}}));
  EXPECT_EQ(ok.error, "");
  ASSERT_EQ(ok.rows.size(), 2u);
  EXPECT_EQ(ok.rows[1], (kw::Row6{7, 8, 9, 10, 11, 12}));
}

TEST(SlipRows, StartSlipMustBeOneOfTheSlips) {
  // The text is trimmed before it is checked against 1 to the slip count.
  EXPECT_EQ(kw::StartSlipProblem("2", 2), "");
  EXPECT_EQ(kw::StartSlipProblem(" 1 ", 2), "");
  EXPECT_EQ(kw::StartSlipProblem("3", 2),
            "Bei „ab Schein“ steht „3“: Der Ausdruck kann nur mit einem der Scheine 1 bis 2 beginnen.\n\nIch breche ab.");
  EXPECT_EQ(kw::StartSlipProblem("0", 2),
            "Bei „ab Schein“ steht „0“: Der Ausdruck kann nur mit einem der Scheine 1 bis 2 beginnen.\n\nIch breche ab.");
  EXPECT_EQ(kw::StartSlipProblem("", 5),
            "Bei „ab Schein“ steht nichts: Der Ausdruck kann nur mit einem der Scheine 1 bis 5 beginnen.\n\nIch breche ab.");
  // With a single slip the message asks for 1 instead of giving a range.
  EXPECT_EQ(kw::StartSlipProblem("zwei", 1),
            "Bei „ab Schein“ steht „zwei“: Es gibt nur einen Schein, also muss dort 1 stehen.\n\nIch breche ab.");
}

TEST(SlipCalibration, EveryNumberFieldOfBoxOneAndEverySlipField) {
  // Horizontal correction -10 and vertical +5 appear in the caption in that order.
  const kw::CalibrationSheet sheet = kw::PlanCalibrationSheet(Layout(kSachsen), -10, 5);
  ASSERT_EQ(sheet.numberFields.size(), 49u);
  EXPECT_EQ(sheet.numberFields[48], (SlipPoint{34, 37}));
  // counter, 2 x SPIEL 77, 2 x SUPER 6, Glücksspirale ja, run times 1..4 and 9, Sa, Mi
  EXPECT_EQ(sheet.slipFields.size(), 13u);
  // The ruler starts 12 mm below the lowest field, the counter at y 89.
  EXPECT_EQ(sheet.rulerStart.y, 89 + 12);  // below the lowest field
  EXPECT_NE(sheet.caption.find("Sachsen"), std::string::npos);
  EXPECT_NE(sheet.caption.find("waagerecht -10, senkrecht +5"), std::string::npos);
}

}  // namespace
