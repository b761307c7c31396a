/*
 * These tests cover the draw history from loading to merging. LoadSaturdayDraws reads the base
 * file and then the new Saturday file, and LoadWednesdayDraws reads one file; both fill a
 * DrawLoadReport with the base count, errors and notices. Files that are not draw files are
 * refused and left on disk, and a cut last record is dropped with a notice. SaveDrawByHand and
 * MergeDownloadedDraws write first and change the table only after the write succeeds, putting
 * each Saturday into the file its date belongs to. The last tests cover PlanAddDraw's
 * pending-entry rule and the NumberPanel click rules.
 */
#include <algorithm>
#include <cmath>

#include "DataTestSupport.h"
#include "data/DrawHistory.h"
#include "data/NumberPanel.h"
#include "online/GapCheck.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// Asked logs each file name and question handed to the missing-file callback and declines every
// one, so the loaders carry on without the file.
struct Asked {
  std::vector<std::string> names, questions;
  ObtainMissingFile Decline() {
    return [this](const std::string& n, const std::string& q) {
      names.push_back(n);
      questions.push_back(q);
      return false;
    };
  }
};

// copy_file throws if the target exists, so each name may be copied only once per folder.
void CopyShipped(const TempFolder& dir, std::initializer_list<const char*> names) {
  for (auto n : names) fs::copy_file(Shipped(n), dir / n);
}

}  // namespace

// The expected order is base file, new Saturday file, then Wednesday file. The base question names
// its file, while the Wednesday question uses a fixed wording.
TEST(LoadDraws, MissingFilesAskInOrderAndDecliningLeavesEmptyTables) {
  TempFolder dir;
  Asked asked;
  EXPECT_TRUE(LoadSaturdayDraws(dir.path(), asked.Decline()).empty());
  EXPECT_TRUE(LoadWednesdayDraws(dir.path(), asked.Decline()).empty());
  EXPECT_EQ(asked.names, (std::vector<std::string>{"LoSaBasis.tpp", "LoSaNeu.tpp", "LoMiZahlen.tpp"}));
  EXPECT_EQ(asked.questions[0],
            "Ich kann die Datei LoSaBasis.tpp nicht finden.\n\nSoll die Datei heruntergeladen werden?");
  EXPECT_EQ(asked.questions[2],
            "Ich kann die Datei mit den Mittwochs-Gewinnzahlen nicht finden.\n\n"
            "Soll die Datei mit den Zahlen heruntergeladen werden?");
}

TEST(LoadDraws, BaseFileAloneGives2608DrawsEndingFirstOctober2005) {
  TempFolder dir;
  CopyShipped(dir, {kSaturdayBaseFile});
  Asked asked;
  const auto table = LoadSaturdayDraws(dir.path(), asked.Decline());
  ASSERT_EQ(table.size(), 2608u);
  EXPECT_EQ(DateText(table.back().datum), "01.10.2005");
  // SaturdayBaseCount finds 01.10.2005 as the last record, at index 2607, and gives 2608.
  EXPECT_EQ(SaturdayBaseCount(table), 2608);
  EXPECT_EQ(asked.names, std::vector<std::string>{"LoSaNeu.tpp"});
}

TEST(LoadDraws, ObtainedFileIsRead) {
  TempFolder dir;
  // fetch copies the shipped file under the requested name and answers true, so the loader goes on
  // to read it.
  auto fetch = [&](const std::string& name, const std::string&) {
    fs::copy_file(Shipped(name.c_str()), dir / name);
    return true;
  };
  const auto sat = LoadSaturdayDraws(dir.path(), fetch);
  const auto wed = LoadWednesdayDraws(dir.path(), fetch);
  // The Saturday table is the 2608 base records followed by every record of the new file.
  EXPECT_EQ(sat.size(), 2608u + ReadDrawFile(Shipped(kSaturdayNewFile)).size());
  EXPECT_EQ(DateText(sat.back().datum), "22.08.2026");
  EXPECT_EQ(wed.size(), ReadDrawFile(Shipped(kWednesdayFile)).size());
}

// Records 3 and 4 have a number of 0 or less and a date of 0 or less. The repair gives each the
// previous number plus 1 and the previous date plus 7: Nr 3 and first+14, then Nr 4 and first+21.
TEST(LoadDraws, WednesdayRecordsWithoutNumberOrDateContinueThePreviousOne) {
  TempFolder dir;
  const DateValue first = DateFromYmd(2000, 12, 6);
  DrawTable t = {Draw(first, {1, 2, 3, 4, 5, 6}, 50, 50, 1), Draw(first + 7, {1, 2, 3, 4, 5, 6}, 50, 50, 2),
                 Draw(0, {1, 2, 3, 4, 5, 6}, 50, 50, 0), Draw(-3, {1, 2, 3, 4, 5, 6}, 50, 50, -1)};
  Bytes bytes = EncodeDraws(t);
  // A single extra byte yields a notice, not an error, and the four whole 40-byte records still
  // load.
  bytes.push_back(0xAB);  // partial record
  WriteBytes(dir / kWednesdayFile, bytes);
  DrawLoadReport report;
  const auto wed = LoadWednesdayDraws(dir.path(), nullptr, &report);
  ASSERT_EQ(wed.size(), 4u);
  EXPECT_EQ(wed[2].Nr, 3);
  EXPECT_EQ(wed[2].datum, first + 14);
  EXPECT_EQ(wed[3].Nr, 4);
  EXPECT_EQ(wed[3].datum, first + 21);
  EXPECT_TRUE(report.errors.empty());

  // A damaged number at the top of the range does not overflow when the next one counts on.
  DrawTable top = {Draw(first, {1, 2, 3, 4, 5, 6}, 50, 50, INT32_MAX), Draw(0, {1, 2, 3, 4, 5, 6}, 50, 50, 0)};
  // Counting on from INT32_MAX would overflow, so the repair keeps the number at INT32_MAX.
  RepairWednesdayDraws(top);
  EXPECT_EQ(top[1].Nr, INT32_MAX);
  EXPECT_EQ(report.notices, std::vector<std::string>{"Die Datei LoMiZahlen.tpp endet mit einem unvollständigen "
                                                     "Datensatz (1 von 40 Bytes).\n\nIch lese nur die 4 "
                                                     "vollständigen Ausspielungen davor ein."});

  // The Saturday loader repairs nothing, and a missing date is no date there.
  t[3].datum = first + 21;
  // With real dates the file passes as a Saturday file, and Nr 0 stays 0 because no repair runs
  // there.
  t[2].datum = first + 14;
  WriteBytes(dir / kSaturdayBaseFile, EncodeDraws(t));
  ASSERT_EQ(LoadSaturdayDraws(dir.path(), nullptr).size(), 4u);
  EXPECT_EQ(LoadSaturdayDraws(dir.path(), nullptr)[2].Nr, 0);
  // A date of 0 makes the whole file invalid, so the table comes back empty.
  t[2].datum = 0;
  WriteBytes(dir / kSaturdayBaseFile, EncodeDraws(t));
  EXPECT_TRUE(LoadSaturdayDraws(dir.path(), nullptr).empty());
}

namespace {

// Deterministic pseudo-random bytes: the same size and seed always give the same junk, which keeps
// every case repeatable.
Bytes Junk(std::size_t size, unsigned seed) {
  Bytes junk(size);
  std::generate(junk.begin(), junk.end(), [n = seed]() mutable { return static_cast<std::uint8_t>((n = n * 1103515245u + 12345u) >> 16); });
  return junk;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A web page of exactly 264 records, as a captive portal once sent.
Bytes PortalPage() {
  // The body is padded to 264*40-14 characters; the 14 of the closing tags bring it to exactly
  // 10560 bytes, 264 whole records. The size check therefore passes and only the date check can
  // refuse it.
  std::string page = "<!DOCTYPE html><html><head><title>Anmeldung</title></head><body>";
  while (page.size() < 264 * 40 - 14) page += "<p>Bitte melden Sie sich am WLAN an.</p>";
  page.resize(264 * 40 - 14, ' ');
  return Text(page + "</body></html>");
}

Bytes Records(DrawTable t) { return EncodeDraws(t); }

// 22.08.2026 is the last draw of the shipped new Saturday file.
const DateValue kSat = DateFromYmd(2026, 8, 22);

}  // namespace

// Files that are not draw files are refused with a message naming the fault, left out and left as
// they are; the other day's or the other Saturday file's draws still load.
TEST(LoadDraws, FilesThatAreNoDrawFilesAreRefusedAndKept) {
  const std::string head = "Die Datei LoSaNeu.tpp enthält keine gültigen Ausspielungen. ";
  const std::string tail = "\n\nIch lese sie nicht ein und lasse sie unverändert.";
  // good has no Zusatzzahl (50) and Superzahl 4; each case below changes a single field of it.
  TGewZahlen good = Draw(kSat, {7, 16, 22, 28, 30, 31}, 50, 4);
  // with builds a two-record file whose second record is the changed one, so every reason names
  // Datensatz 2 and its date.
  auto with = [&](auto change) {
    TGewZahlen d = good;
    change(d);
    return Records({Draw(kSat - 7, {1, 2, 3, 4, 5, 6}, 50, 1), d});
  };
  const struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  } cases[] = {
      {"junk", Junk(1000, 7), "Datensatz 1 hat kein gültiges Datum."},
      {"web page", PortalPage(), "Datensatz 1 hat kein gültiges Datum."},
      {"too short", Text("LoSaNeu"), "Sie enthält keine vollständige Ausspielung."},
      {"number 51", with([](TGewZahlen& d) { d.GZ[3] = 51; }), "Datensatz 2 vom 22.08.2026 enthält die ungültige Gewinnzahl 51."},
      {"number twice", with([](TGewZahlen& d) { d.GZ[1] = 7; }), "Datensatz 2 vom 22.08.2026 enthält die Gewinnzahl 7 doppelt."},
      {"Zusatzzahl 99", with([](TGewZahlen& d) { d.ZZ = 99; }), "Datensatz 2 vom 22.08.2026 enthält die ungültige Zusatzzahl 99."},
      {"Zusatzzahl drawn", with([](TGewZahlen& d) { d.ZZ = 30; }),
       "Datensatz 2 vom 22.08.2026 enthält die Zusatzzahl 30 auch unter den Gewinnzahlen."},
      {"Superzahl 12", with([](TGewZahlen& d) { d.SZ = 12; }), "Datensatz 2 vom 22.08.2026 enthält die ungültige Superzahl 12."},
      {"SPIEL 77 letters", with([](TGewZahlen& d) { d.spiel77 = "12a4567"; }),
       "Datensatz 2 vom 22.08.2026 enthält keine gültige SPIEL-77-Zahl."},
      {"SUPER 6 with a blank", with([](TGewZahlen& d) { d.super6 = "12 456"; }),
       "Datensatz 2 vom 22.08.2026 enthält keine gültige SUPER-6-Zahl."},
      {"date NaN", with([](TGewZahlen& d) { d.datum = std::nan(""); }), "Datensatz 2 hat kein gültiges Datum."},
      {"date 1899", with([](TGewZahlen& d) { d.datum = 0; }), "Datensatz 2 hat kein gültiges Datum."},
      {"date 2200", with([](TGewZahlen& d) { d.datum = DateFromYmd(2200, 1, 1); }), "Datensatz 2 hat kein gültiges Datum."},
  };
  // Each case uses a fresh folder holding the shipped base file. The bad new file is left out, so
  // the table holds just the 2608 base draws, there is exactly one error, and the file keeps its
  // bytes.
  for (const auto& c : cases) {
    TempFolder dir;
    CopyShipped(dir, {kSaturdayBaseFile});
    WriteBytes(dir / kSaturdayNewFile, c.bytes);
    DrawLoadReport report;
    const auto table = LoadSaturdayDraws(dir.path(), nullptr, &report);
    EXPECT_EQ(table.size(), 2608u) << c.name;
    EXPECT_EQ(report.baseCount, 2608) << c.name;
    EXPECT_EQ(report.errors, std::vector<std::string>{head + c.reason + tail}) << c.name;
    EXPECT_EQ(ReadWholeFile(dir / kSaturdayNewFile), c.bytes) << c.name;
  }

  // A huge file is refused by its size, without reading it.
  TempFolder dir;
  { std::ofstream(dir / kWednesdayFile, std::ios::binary); }
  // 3 << 30 is 3,221,225,472 bytes, made by resize_file without writing any data; the loader has
  // to refuse it by its size alone.
  fs::resize_file(dir / kWednesdayFile, std::uintmax_t{3} << 30);
  DrawLoadReport report;
  EXPECT_TRUE(LoadWednesdayDraws(dir.path(), nullptr, &report).empty());
  EXPECT_EQ(report.errors, std::vector<std::string>{"Die Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen. "
                                                    "Sie ist mit 3.221.225.472 Bytes zu groß." + tail});
  EXPECT_EQ(fs::file_size(dir / kWednesdayFile), std::uintmax_t{3} << 30);

}

// The base count is what the base file gave, not where 01.10.2005 happens to lie: a save then
// rewrites only the newer draws, and the next start loads each draw once.
TEST(LoadDraws, BaseCountComesFromTheRecordsOfTheBaseFile) {
  TempFolder dir;
  const auto shippedBase = ReadDrawFile(Shipped(kSaturdayBaseFile));
  // The base file is cut to its first 100 records, so the last one is well before 01.10.2005.
  WriteBytes(dir / kSaturdayBaseFile, EncodeDraws(DrawTable(shippedBase.begin(), shippedBase.begin() + 100)));
  CopyShipped(dir, {kSaturdayNewFile});
  const std::size_t newCount = ReadDrawFile(dir / kSaturdayNewFile).size();
  DrawLoadReport report;
  auto table = LoadSaturdayDraws(dir.path(), nullptr, &report);
  ASSERT_EQ(report.baseCount, 100);
  // baseCount comes from the records the base file held (100), while the date lookup finds no
  // 01.10.2005 and gives 0.
  EXPECT_EQ(SaturdayBaseCount(table), 0);  // no 01.10.2005 in the table

  const int i = static_cast<int>(table.size());
  PanelDraw panel{SetOf({3, 9, 17, 22, 31, 40}), 0, 5, "", ""};
  // Index i equals the table size, which marks the pending new entry dated a week after kSat.
  // Passing report.baseCount (100) makes the save rewrite only the new file.
  ASSERT_EQ(SaveDrawByHand(table, true, report.baseCount, i, DrawItemText(i, kSat + 7), panel, dir.path(),
                           DateFromYmd(2026, 9, 1), nullptr)
                .error,
            "");
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayNewFile).size(), newCount + 1);
  // 100 + newCount + 1 shows that the reload reads each draw once, with no base draw repeated in
  // the new file.
  EXPECT_EQ(LoadSaturdayDraws(dir.path(), nullptr).size(), 100 + newCount + 1);

  // A base file cut inside a record: its whole records count, the new file follows them.
  Bytes cut = EncodeDraws(DrawTable(shippedBase.begin(), shippedBase.begin() + 100));
  // 4000 bytes minus 25 leaves 3975: 99 whole records and 15 bytes of the hundredth.
  cut.resize(cut.size() - 25);
  WriteBytes(dir / kSaturdayBaseFile, cut);
  DrawLoadReport cutReport;
  table = LoadSaturdayDraws(dir.path(), nullptr, &cutReport);
  EXPECT_EQ(cutReport.baseCount, 99);
  // The table holds the 99 whole base records, the shipped new records and the draw saved above.
  ASSERT_EQ(table.size(), 99 + newCount + 1);
  EXPECT_EQ(table[98], shippedBase[98]);
  EXPECT_EQ(cutReport.notices, std::vector<std::string>{"Die Datei LoSaBasis.tpp endet mit einem unvollständigen "
                                                        "Datensatz (15 von 40 Bytes).\n\nIch lese nur die 99 "
                                                        "vollständigen Ausspielungen davor ein."});
}

// Empty files count as no draws, unlike a short non-empty file such as "LoSaNeu", which is an
// error.
TEST(LoadDraws, EmptyFilesLoadNothingWithoutAMessage) {
  TempFolder dir;
  for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile}) WriteBytes(dir / name, {});
  DrawLoadReport report;
  EXPECT_TRUE(LoadSaturdayDraws(dir.path(), nullptr, &report).empty());
  EXPECT_TRUE(LoadWednesdayDraws(dir.path(), nullptr, &report).empty());
  EXPECT_TRUE(report.errors.empty());
  EXPECT_TRUE(report.notices.empty());
}

TEST(LoadDraws, ShippedFilesPassTheChecks) {
  for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile})
    EXPECT_EQ(CheckDrawBytes(*ReadWholeFile(Shipped(name)), name, true), "") << name;
}

// Seeding copies only absent files: the existing empty file stays at 0 bytes, while the base file
// arrives with 2608 × 40 = 104320 bytes.
TEST(LoadDraws, SeedingCopiesOnlyMissingFiles) {
  TempFolder dir;
  WriteBytes(dir / kSaturdayNewFile, {});  // the user's own file is kept
  EXPECT_EQ(SeedMissingFiles(fs::path(KW_SHIPPED_DIR), dir.path(), {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile}),
            "");
  EXPECT_EQ(fs::file_size(dir / kSaturdayBaseFile), 2608u * 40);
  EXPECT_EQ(fs::file_size(dir / kSaturdayNewFile), 0u);
  EXPECT_TRUE(fs::exists(dir / kWednesdayFile));
}

TEST(DrawTableQueries, BaseCountAndPositions) {
  // The dates are seven days apart, and 38626 is 01.10.2005, as DrawItemText shows below.
  DrawTable t = {Draw(38612, {1, 2, 3, 4, 5, 6}), Draw(38619, {1, 2, 3, 4, 5, 6}), Draw(38626, {1, 2, 3, 4, 5, 6}),
                 Draw(38633, {1, 2, 3, 4, 5, 6})};
  // The expected values fit a one-based position of the draw with that exact date, and 0 when no
  // draw has it.
  EXPECT_EQ(FindDrawPosition(t, DateFromYmd(2005, 10, 1)), 3);
  EXPECT_EQ(FindDrawPosition(t, 1), 0);
  EXPECT_EQ(SaturdayBaseCount(t), 3);  // short table: position of 01.10.2005
  t.erase(t.begin() + 2);
  // With the 01.10.2005 draw removed the count is 0; a neighbouring date is not taken instead.
  EXPECT_EQ(SaturdayBaseCount(t), 0);
  // Item texts number from 1 (index 2607 gives "2608"), DateOfItem reads the date back, and text
  // without a date gives no value.
  EXPECT_EQ(DrawItemText(2607, 38626), "2608: 01.10.2005");
  EXPECT_EQ(DateOfItem("2608: 01.10.2005"), 38626);
  EXPECT_FALSE(DateOfItem("12").has_value());
}

// As the cases show, 8 means six numbers, a Zusatzzahl slot and a Superzahl. Under the new plan
// the Zusatzzahl slot counts even when it is 50. In the last case 0, 50 and 60 are not counted: 3
// numbers + 1 + Superzahl 2 = 5.
TEST(DrawTableQueries, EntryCount) {
  const DateValue oldDate = DateFromYmd(2010, 1, 2), newDate = DateFromYmd(2013, 5, 4);
  struct Case {
    TGewZahlen draw;
    bool panelSz;
    int expected;
  } cases[] = {
      {Draw(oldDate, {1, 2, 3, 4, 5, 6}, 7, 3), false, 8},
      {Draw(oldDate, {1, 2, 3, 4, 5, 6}, 50, 3), false, 7},      // old plan needs the Zusatzzahl
      {Draw(newDate, {1, 2, 3, 4, 5, 6}, 50, 3), false, 8},      // new plan does not
      {Draw(newDate - 7, {1, 2, 3, 4, 5, 6}, 50, 3), false, 8},  // the draw before the change counts forward
      {Draw(newDate, {1, 2, 3, 4, 5, 6}, 50, 50), false, 7},
      {Draw(newDate, {1, 2, 3, 4, 5, 6}, 50, 50), true, 8},      // panel Superzahl selected
      {Draw(newDate, {1, 2, 3, 0, 50, 60}, 50, 2), false, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawEntryCount(c.draw, c.panelSz), c.expected) << DateText(c.draw.datum);
}

// The second argument is the number of list items; one more than the table size means an entry
// that is pending and not yet saved.
TEST(AddDraw, CompleteLastDrawAddsTheNextDateAndAPendingOneIsRefused) {
  const DateValue last = DateFromYmd(2026, 8, 22);
  DrawTable t = {Draw(last - 7, {1, 2, 3, 4, 5, 6}, 50, 1), Draw(last, {7, 16, 22, 28, 30, 31}, 50, 4)};
  // The next date is the last one plus 7, 29.08.2026, and the item text is one-based: "3: ".
  auto plan = PlanAddDraw(t, 2, false, DateFromYmd(2026, 12, 12), true);
  EXPECT_TRUE(plan.error.empty());
  EXPECT_FALSE(plan.futureWarning);
  EXPECT_EQ(plan.newItemText, "3: 29.08.2026");
  EXPECT_EQ(plan.newItemIndex, 2);

  // Second add while the first is pending names the pending date.
  plan = PlanAddDraw(t, 3, false, DateFromYmd(2026, 12, 12), true);
  EXPECT_EQ(plan.error, "Bitte komplettieren Sie die Angaben für die Ausspielung vom 29.08.2026.\n\nIch breche erst einmal ab.");
  EXPECT_EQ(plan.errorSelectIndex, 2);

  // A new draw still in the future only warns.
  plan = PlanAddDraw(t, 2, false, DateFromYmd(2026, 8, 25), true);
  EXPECT_TRUE(plan.futureWarning);
  EXPECT_TRUE(plan.error.empty());

  // A Superzahl of 50 counts as missing, so the stored last draw is incomplete; with the third
  // argument true it is not refused.
  t.back().SZ = 50;  // incomplete stored draw
  plan = PlanAddDraw(t, 2, false, DateFromYmd(2026, 12, 12), true);
  EXPECT_EQ(plan.error, "Bitte komplettieren Sie die Angaben für die Ausspielung vom 22.08.2026.\n\nIch breche erst einmal ab.");
  EXPECT_TRUE(PlanAddDraw(t, 2, true, DateFromYmd(2026, 12, 12), true).error.empty());

}

TEST(AddDraw, AnEmptyHistoryStartsWithTheDaysLatestDraw) {
  // 0.25 puts the time at six in the morning. With Saturday chosen the answer is the Saturday
  // before, 12.12; for Wednesday it is the same day. A Tuesday, 15.12, goes back to 09.12.
  const DateValue wednesday = DateFromYmd(2026, 12, 16) + 0.25;
  EXPECT_EQ(LastDrawDayUpTo(wednesday, true), DateFromYmd(2026, 12, 12));
  EXPECT_EQ(LastDrawDayUpTo(wednesday, false), DateFromYmd(2026, 12, 16));
  EXPECT_EQ(LastDrawDayUpTo(DateFromYmd(2026, 12, 15), false), DateFromYmd(2026, 12, 9));

  auto plan = PlanAddDraw({}, 0, false, wednesday, true);
  EXPECT_EQ(plan.error, "");
  EXPECT_FALSE(plan.futureWarning);
  EXPECT_EQ(plan.newItemText, "1: 12.12.2026");
  EXPECT_EQ(plan.newItemIndex, 0);
  EXPECT_EQ(PlanAddDraw({}, 0, false, wednesday, false).newItemText, "1: 16.12.2026");

  plan = PlanAddDraw({}, 1, false, wednesday, true);  // the first entry is still pending
  EXPECT_EQ(plan.error, "Bitte komplettieren Sie die Angaben für die Ausspielung vom 12.12.2026.\n\nIch breche erst einmal ab.");
  EXPECT_EQ(plan.errorSelectIndex, 0);

  // Saved, it is the first record of the new Saturday file.
  TempFolder dir;
  DrawTable table;
  PanelDraw panel{SetOf({1, 12, 23, 34, 45, 49}), 0, 3, "", ""};
  // With base count 0 the first draw goes into the new Saturday file and no base file is created.
  // addNext is false because the next Saturday, 19.12, still lies after today, 16.12.
  const auto result = SaveDrawByHand(table, true, 0, 0, "1: 12.12.2026", panel, dir.path(), wednesday, nullptr);
  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.addNext);
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayNewFile), table);
  EXPECT_FALSE(fs::exists(dir / kSaturdayBaseFile));
}

TEST(SaveDraw, SaturdayRewritesOnlyTheNewFile) {
  TempFolder dir;
  fs::copy_file(Shipped(kSaturdayBaseFile), dir / kSaturdayBaseFile);
  fs::copy_file(Shipped(kSaturdayNewFile), dir / kSaturdayNewFile);
  auto table = LoadSaturdayDraws(dir.path(), nullptr);
  const auto baseBefore = ReadWholeFile(dir / kSaturdayBaseFile);
  const int i = static_cast<int>(table.size());  // the pending entry
  // Seven numbers arrive unordered; the six smallest are stored ascending, and under the new plan
  // the seventh (48) is dropped and ZZ stays 50.
  PanelDraw panel{SetOf({31, 3, 17, 22, 40, 9, 48}), 0, 5, "1234567", "123456"};
  auto result = SaveDrawByHand(table, true, 2608, i, DrawItemText(i, DateFromYmd(2026, 8, 29)), panel, dir.path(),
                               DateFromYmd(2026, 12, 12), nullptr);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.savedMessage, "Die Ausspielung vom 29.08.2026 wurde in der Datei LoSaNeu.tpp gespeichert.");
  EXPECT_TRUE(result.addNext);
  ASSERT_EQ(static_cast<int>(table.size()), i + 1);
  const auto& r = table.back();
  EXPECT_EQ(r.Nr, i + 1);
  EXPECT_EQ(r.GZ, (std::array<std::uint8_t, 6>{3, 9, 17, 22, 31, 40}));  // first six ascending
  EXPECT_EQ(r.ZZ, 50);
  EXPECT_EQ(r.SZ, 5);
  EXPECT_EQ(r.spiel77, "1234567");
  // The base file keeps its bytes, and the new file holds exactly the records past index 2608.
  EXPECT_EQ(ReadWholeFile(dir / kSaturdayBaseFile), baseBefore);
  const auto neu = ReadDrawFile(dir / kSaturdayNewFile);
  EXPECT_EQ(neu.size(), table.size() - 2608);
  EXPECT_EQ(neu.back(), r);
  // Saved with today at 01.09, addNext is false, because the next Saturday, 05.09, has not come
  // yet.
  EXPECT_FALSE(SaveDrawByHand(table, true, 2608, i, DrawItemText(i, DateFromYmd(2026, 8, 29)), panel, dir.path(),
                              DateFromYmd(2026, 9, 1), nullptr)
                   .addNext);
}

TEST(SaveDraw, IncompleteRowOrUnwritableFolderChangesNothing) {
  TempFolder dir;
  DrawTable t = {Draw(1000, {1, 2, 3, 4, 5, 6}, 7, 1, 1)};
  const DrawTable before = t;
  // Five numbers are refused before anything is written, so no Wednesday file appears.
  PanelDraw five{SetOf({1, 2, 3, 4, 5}), 9, 1, "", ""};
  auto result = SaveDrawByHand(t, false, 0, 0, "1: " + DateText(1000), five, dir.path(), 2000, nullptr);
  EXPECT_EQ(result.error, "Es können nur komplette Gewinnreihen gespeichert werden.\n\nIch breche ab.");
  EXPECT_FALSE(fs::exists(dir / kWednesdayFile));

  PanelDraw six{SetOf({1, 2, 3, 4, 5, 6}), 9, 1, "", ""};
  auto yes = [](const std::string&) { return true; };
  // The write into a folder that does not exist fails and the message names the file; the table
  // stays as it was because it changes only after a successful write.
  result = SaveDrawByHand(t, false, 0, 0, "1: " + DateText(1000), six, dir / "missing" / "folder", 2000, yes);
  EXPECT_NE(result.error.find("LoMiZahlen.tpp"), std::string::npos);
  EXPECT_EQ(t, before);

  result = SaveDrawByHand(t, false, 0, 0, "1: " + DateText(1000), six, dir.path(), 2000, yes);
  EXPECT_EQ(result.error, "");
  // The Wednesday file is always written as the whole table, and the panel's Zusatzzahl 9 replaces
  // the stored 7.
  EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), t);  // Wednesday: the whole table
  EXPECT_EQ(t[0].ZZ, 9);
}

// Item: a draw up to 01.10.2005 is saved into the base file, after asking, and a stored draw
// never changes without a Yes.
TEST(SaveDraw, ChangingABaseDrawAsksAndRewritesTheBaseFile) {
  TempFolder dir;
  CopyShipped(dir, {kSaturdayBaseFile, kSaturdayNewFile});
  DrawLoadReport report;
  auto table = LoadSaturdayDraws(dir.path(), nullptr, &report);
  const auto before = table;
  const auto newBefore = ReadWholeFile(dir / kSaturdayNewFile);
  // 01.10.2005 is stored as 9 14 20 37 44 47, Zusatzzahl 4, Superzahl 0.
  PanelDraw panel{SetOf({9, 14, 20, 37, 44, 48}), 4, 0, "2909732", "045885"};
  std::vector<std::string> questions;
  // answer makes a confirm callback that logs each question and gives the fixed reply.
  auto answer = [&](bool yes) {
    return [&questions, yes](const std::string& q) {
      questions.push_back(q);
      return yes;
    };
  };
  auto result = SaveDrawByHand(table, true, report.baseCount, 2607, "2608: 01.10.2005", panel, dir.path(),
                               DateFromYmd(2026, 9, 1), answer(false));
  // Declining sets declined with no error, and neither the table nor the base file changes.
  EXPECT_TRUE(result.declined);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(questions, std::vector<std::string>{
                           "Für die Ausspielung vom 01.10.2005 sind schon Gewinnzahlen gespeichert.\n\n"
                           "Gespeichert: 9 14 20 37 44 47, Zusatzzahl 4, Superzahl 0, SPIEL 77 2909732, SUPER 6 045885\n"
                           "Neu: 9 14 20 37 44 48, Zusatzzahl 4, Superzahl 0, SPIEL 77 2909732, SUPER 6 045885\n\n"
                           "Sollen die gespeicherten Zahlen ersetzt werden?"});
  EXPECT_EQ(table, before);
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayBaseFile), ReadDrawFile(Shipped(kSaturdayBaseFile)));

  result = SaveDrawByHand(table, true, report.baseCount, 2607, "2608: 01.10.2005", panel, dir.path(),
                          DateFromYmd(2026, 9, 1), answer(true));
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.savedMessage, "Die Ausspielung vom 01.10.2005 wurde in der Datei LoSaBasis.tpp gespeichert.");
  const auto base = ReadDrawFile(dir / kSaturdayBaseFile);
  // The base file is rewritten with all 2608 records, the changed one at index 2607, while the new
  // file keeps its bytes.
  ASSERT_EQ(base.size(), 2608u);
  EXPECT_EQ(base[2607].GZ[5], 48);
  EXPECT_EQ(base[2606], before[2606]);
  EXPECT_EQ(ReadWholeFile(dir / kSaturdayNewFile), newBefore);
  EXPECT_EQ(LoadSaturdayDraws(dir.path(), nullptr), table);

  // The same values again: nothing to ask.
  questions.clear();
  // Values equal to the stored ones ask nothing, so even a No callback leads to no error and no
  // question.
  EXPECT_EQ(SaveDrawByHand(table, true, report.baseCount, 2607, "2608: 01.10.2005", panel, dir.path(),
                           DateFromYmd(2026, 9, 1), answer(false))
                .error,
            "");
  EXPECT_TRUE(questions.empty());
}

TEST(SaveDraw, AFileThatIsNoDrawFileIsNotOverwritten) {
  TempFolder dir;
  const Bytes junk = Junk(4000, 3);
  WriteBytes(dir / kWednesdayFile, junk);
  DrawTable table;
  PanelDraw panel{SetOf({1, 2, 3, 4, 5, 6}), 0, 1, "", ""};
  const auto result = SaveDrawByHand(table, false, 0, 0, "1: 16.12.2026", panel, dir.path(), DateFromYmd(2026, 12, 16),
                                     nullptr);
  EXPECT_EQ(result.error, "Die Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen. Datensatz 1 hat kein "
                          "gültiges Datum.\n\nIch überschreibe sie nicht und breche ab.");
  // The table stays empty: refusing to overwrite the junk file stops the save before the table
  // changes.
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(ReadWholeFile(dir / kWednesdayFile), junk);
}

// A Wednesday history of four weeks, numbered by position; today is well after it.
const DateValue kWed = LastDrawDayUpTo(DateFromYmd(2026, 7, 1), false);
const DateValue kToday = DateFromYmd(2026, 12, 14);

// Wed(week) is week weeks after kWed with Superzahl week % 10; server records keep Nr 0, and the
// merge numbers the table by position.
TGewZahlen Wed(int week, std::uint8_t first = 1, int nr = 0) {
  return Draw(kWed + 7 * week, {first, 12, 23, 34, 41, 49}, 50, static_cast<std::uint8_t>(week % 10), nr);
}

// MergeDownloadedDraws counts draws after the last local date as appended and draws filling a gap
// as inserted. Every record is renumbered by position: in withGap, Wed(2) moves from Nr 2 to Nr 3.
TEST(MergeDownload, OnlyWhatIsMissingIsAddedAtItsDate) {
  const DrawTable full = {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3)};
  const DrawTable withGap = {Wed(0, 1, 1), Wed(2, 1, 2)};
  struct Case {
    const char* name;
    DrawTable local, server;
    DrawTable expected;  // the file afterwards
    int appended, inserted;
  } cases[] = {
      {"only the newest records", full, {Wed(2), Wed(3)}, {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3), Wed(3, 1, 4)}, 1, 0},
      {"the whole history and more", full, {Wed(0), Wed(1), Wed(2), Wed(3), Wed(4)},
       {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3), Wed(3, 1, 4), Wed(4, 1, 5)}, 2, 0},
      {"a gap and a new draw", withGap, {Wed(0), Wed(1), Wed(2), Wed(3)},
       {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3), Wed(3, 1, 4)}, 1, 1},
      {"only the gap", withGap, {Wed(1)}, {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3)}, 0, 1},
      {"into an empty history", {}, {Wed(0), Wed(1)}, {Wed(0, 1, 1), Wed(1, 1, 2)}, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    // With an empty local history no Wednesday file exists before the merge.
    if (!c.local.empty()) WriteBytes(dir / kWednesdayFile, EncodeDraws(c.local));
    WriteBytes(dir / "dl.tpp", EncodeDraws(c.server));
    DrawTable table = c.local;
    const MergeOutcome outcome = MergeDownloadedDraws(table, 0, dir / "dl.tpp", false, dir.path(), kToday);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.merged);
    EXPECT_EQ(outcome.appended, c.appended);
    EXPECT_EQ(outcome.inserted, c.inserted);
    EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), c.expected);
    EXPECT_EQ(table, c.expected);
  }
}

TEST(MergeDownload, AWrongFileIsRefusedAndChangesNothing) {
  const DrawTable local = {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3)};
  const std::string refused = "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. ";
  // The fifth record moved three days later so it no longer falls on a Wednesday.
  TGewZahlen saturday = Wed(3);
  saturday.datum += 3;
  // The Wednesday after today's last Wednesday is still to come and has to be refused.
  const DateValue nextWednesday = LastDrawDayUpTo(kToday, false) + 7;
  struct Case {
    const char* name;
    DrawTable server;
    std::string error;
  } cases[] = {
      {"a disagreeing record", {Wed(1, 2), Wed(3)},
       "Die heruntergeladene Datei LoMiZahlen.tpp passt nicht zu den gespeicherten Ausspielungen: Für den " +
           DateText(kWed + 7) + " sind andere Zahlen gespeichert.\n\nGespeichert: 1 12 23 34 41 49, Superzahl 1\n"
           "In der Datei: 2 12 23 34 41 49, Superzahl 1\n\nIch übernehme nichts und breche ab."},
      {"another Superzahl", {Wed(1), Draw(kWed + 14, {1, 12, 23, 34, 41, 49}, 50, 7)},
       ""},  // filled in below: stored 2, downloaded 7
      {"the Saturday file", {saturday},
       refused + "Datensatz 1 vom " + DateText(saturday.datum) + " liegt nicht auf einem Mittwoch.\n\nIch breche ab."},
      {"a draw from the future", {Wed(2), Draw(nextWednesday, {1, 2, 3, 4, 5, 6})},
       refused + "Datensatz 2 vom " + DateText(nextWednesday) + " liegt in der Zukunft.\n\nIch breche ab."},
  };
  // Week 2 is stored with Superzahl 2 % 10 = 2, while the server record says 7.
  cases[1].error = "Die heruntergeladene Datei LoMiZahlen.tpp passt nicht zu den gespeicherten Ausspielungen: Für den " +
                   DateText(kWed + 14) + " sind andere Zahlen gespeichert.\n\nGespeichert: 1 12 23 34 41 49, Superzahl 2\n"
                   "In der Datei: 1 12 23 34 41 49, Superzahl 7\n\nIch übernehme nichts und breche ab.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteBytes(dir / kWednesdayFile, EncodeDraws(local));
    WriteBytes(dir / "dl.tpp", EncodeDraws(c.server));
    DrawTable table = local;
    const MergeOutcome outcome = MergeDownloadedDraws(table, 0, dir / "dl.tpp", false, dir.path(), kToday);
    // Every refusal leaves both the table and the file as they were.
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(table, local);
    EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), local);
  }
}

TEST(MergeDownload, NothingNewChangesNothingAndAsksNothing) {
  TempFolder dir;
  const DrawTable local = {Wed(0, 1, 1), Wed(1, 1, 2), Wed(2, 1, 3)};
  WriteBytes(dir / kWednesdayFile, EncodeDraws(local));
  // Missing values in either record are no disagreement.
  TGewZahlen withoutSuperzahl = Wed(1);
  // A Superzahl of 50 on the server side is no disagreement; merged stays false, so the extra
  // SPIEL 77 value is not taken over either.
  withoutSuperzahl.SZ = 50;
  withoutSuperzahl.spiel77 = "1234567";
  WriteBytes(dir / "dl.tpp", EncodeDraws({Wed(0), withoutSuperzahl}));
  DrawTable table = local;
  const MergeOutcome outcome = MergeDownloadedDraws(table, 0, dir / "dl.tpp", false, dir.path(), kToday);
  EXPECT_EQ(outcome.error, "");
  EXPECT_FALSE(outcome.merged);
  EXPECT_EQ(outcome.appended + outcome.inserted, 0);
  EXPECT_EQ(table, local);
  EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), local);
}

// The Saturdays up to 01.10.2005 live in the base file, later ones in "LoSaNeu.tpp".
TEST(MergeDownload, SaturdaysGoIntoTheFileTheirDateBelongsTo) {
  auto sat = [](int week, int nr = 0) {
    // The last number varies with the week so that records differ; (week + 10) % 9 keeps it
    // between 40 and 48 for weeks from -10 on.
    return Draw(kLastBaseDrawDate + 7 * week, {3, 9, 17, 25, 33, static_cast<std::uint8_t>(40 + (week + 10) % 9)}, 50, 50, nr);
  };
  TempFolder dir;
  // The base lacks 24.09.2005; "LoSaNeu.tpp" holds 08.10. and 15.10.2005.
  const DrawTable base = {sat(-2, 1), sat(0, 2)}, news = {sat(1, 3), sat(2, 4)};
  WriteBytes(dir / kSaturdayBaseFile, EncodeDraws(base));
  WriteBytes(dir / kSaturdayNewFile, EncodeDraws(news));
  DrawLoadReport report;
  DrawTable table = LoadSaturdayDraws(dir.path(), nullptr, &report);
  ASSERT_EQ(report.baseCount, 2);
  // The base lacks 24.09.2005, and the gap check finds exactly that date.
  ASSERT_EQ(FindDrawGaps(table, true, kToday).missing, std::vector<DateValue>{kLastBaseDrawDate - 7});

  // A server file of the newest draws only: appended to "LoSaNeu.tpp", the base untouched.
  WriteBytes(dir / "dl.tpp", EncodeDraws({sat(2), sat(3)}));
  // sat(2) is already stored, so only sat(3) is appended, and it goes into the new file as Nr 5.
  MergeOutcome outcome = MergeDownloadedDraws(table, 2, dir / "dl.tpp", true, dir.path(), kToday);
  ASSERT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.baseCount, 2);
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayBaseFile), base);
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayNewFile), (DrawTable{sat(1, 3), sat(2, 4), sat(3, 5)}));

  // The missing base draw goes into the base file; the numbers after it follow.
  WriteBytes(dir / "dl.tpp", EncodeDraws({sat(-1), sat(0), sat(1)}));
  // sat(-1) is inserted into the base file, which raises the base count to 3 and shifts the
  // numbers in the new file to 4, 5, 6.
  outcome = MergeDownloadedDraws(table, 2, dir / "dl.tpp", true, dir.path(), kToday);
  ASSERT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.inserted, 1);
  EXPECT_EQ(outcome.baseCount, 3);
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayBaseFile), (DrawTable{sat(-2, 1), sat(-1, 2), sat(0, 3)}));
  EXPECT_EQ(ReadDrawFile(dir / kSaturdayNewFile), (DrawTable{sat(1, 4), sat(2, 5), sat(3, 6)}));
  // Reloading both files gives the merged table and the same base count of 3.
  EXPECT_EQ(LoadSaturdayDraws(dir.path(), nullptr, &report), table);
  EXPECT_EQ(report.baseCount, 3);
  EXPECT_TRUE(FindDrawGaps(table, true, kToday).missing.empty());

  // The Wednesday file served as the Saturday one.
  const Bytes before = *ReadWholeFile(dir / kSaturdayNewFile);
  WriteBytes(dir / "dl.tpp", EncodeDraws({Wed(0), Wed(1)}));
  // Wednesday dates are refused for a Saturday merge, and the new Saturday file keeps its bytes.
  outcome = MergeDownloadedDraws(table, 3, dir / "dl.tpp", true, dir.path(), kToday);
  EXPECT_EQ(outcome.error, "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. Datensatz 1 vom " +
                               DateText(kWed) + " liegt nicht auf einem Samstag.\n\nIch breche ab.");
  EXPECT_EQ(ReadWholeFile(dir / kSaturdayNewFile), before);
}

TEST(MergeDownload, AFileThatIsNoDrawFileIsRefused) {
  const std::string head = "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. ";
  const Bytes valid = Records({Wed(0), Wed(1)});
  Bytes partial = valid;
  // Dropping the last byte leaves 79 bytes, one byte short of two records.
  partial.pop_back();
  const struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  } cases[] = {
      {"error page", Text("<html><body>404 Not Found</body></html>"), "Sie enthält keine vollständige Ausspielung."},
      {"web page", PortalPage(), "Datensatz 1 hat kein gültiges Datum."},
      {"cut short", partial, "Ihre Größe von 79 Bytes ist kein Vielfaches von 40 Bytes."},
      {"huge", Bytes(kMaxDrawFileBytes + 40, 0), "Sie ist mit 800.040 Bytes zu groß."},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    WriteBytes(dir / "dl.tpp", c.bytes);
    DrawTable table = {Draw(40000, {1, 2, 3, 4, 5, 6})};
    auto outcome = MergeDownloadedDraws(table, 0, dir / "dl.tpp", false, dir.path(), kToday);
    EXPECT_FALSE(outcome.merged) << c.name;
    EXPECT_EQ(outcome.error, head + c.reason + "\n\nIch breche ab.") << c.name;
    // No Wednesday file is created by a refused download.
    EXPECT_FALSE(fs::exists(dir / kWednesdayFile)) << c.name;
  }

  // A local file that is no draw file is not overwritten either.
  TempFolder dir;
  WriteBytes(dir / "dl.tpp", valid);
  // A local file that is a web page makes the merge refuse, and the message starts with the local
  // file's name; rfind at position 0 is a starts-with test.
  WriteBytes(dir / kWednesdayFile, PortalPage());
  DrawTable table;
  auto outcome = MergeDownloadedDraws(table, 0, dir / "dl.tpp", false, dir.path(), kToday);
  EXPECT_FALSE(outcome.merged);
  EXPECT_EQ(outcome.error.rfind("Die Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen.", 0), 0u);
  EXPECT_EQ(ReadWholeFile(dir / kWednesdayFile), PortalPage());
  EXPECT_TRUE(table.empty());
}

// Under the new plan a seventh number is refused. Under the old plan it becomes the Zusatzzahl,
// outside numbers and with its own look, and an eighth is refused. Clicking the Zusatzzahl again
// clears it, and clicking a main number removes it.
TEST(NumberPanel, SeventhClickIsTheZusatzzahlOnlyUnderTheOldPlan) {
  NumberPanel oldPlan, newPlan;
  for (int n : {3, 5, 8, 13, 21, 34}) {
    EXPECT_TRUE(oldPlan.ClickNumber(n, true));
    EXPECT_TRUE(newPlan.ClickNumber(n, false));
  }
  EXPECT_FALSE(newPlan.ClickNumber(40, false));
  EXPECT_EQ(newPlan.count, 6);

  EXPECT_TRUE(oldPlan.ClickNumber(40, true));
  EXPECT_EQ(oldPlan.zusatzzahl, 40);
  EXPECT_FALSE(Contains(oldPlan.numbers, 40));
  EXPECT_EQ(oldPlan.LookOf(40), NumberLook::Zusatzzahl);
  EXPECT_FALSE(oldPlan.ClickNumber(41, true));  // full

  EXPECT_TRUE(oldPlan.ClickNumber(40, true));  // deselects the Zusatzzahl
  EXPECT_EQ(oldPlan.zusatzzahl, 0);
  EXPECT_EQ(oldPlan.count, 6);
  EXPECT_TRUE(oldPlan.ClickNumber(3, true));
  EXPECT_EQ(oldPlan.LookOf(3), NumberLook::Normal);
  EXPECT_EQ(oldPlan.count, 5);
}

TEST(NumberPanel, SuperzahlReclickTogglesOnlyTheLookAndShowDrawResets) {
  NumberPanel p;
  // The first pick returns true and emphasizes it; clicking the same value again returns false and
  // only switches the emphasis off.
  EXPECT_TRUE(p.ClickSuperzahl(4));
  EXPECT_TRUE(p.superzahlEmphasized);
  EXPECT_FALSE(p.ClickSuperzahl(4));
  EXPECT_EQ(p.superzahl, 4);
  EXPECT_FALSE(p.superzahlEmphasized);

  p.ClickNumber(1, true);
  // ShowDraw replaces the earlier click. ZZ 50 shows as Zusatzzahl 0 and SZ 50 as superzahl 10,
  // which stands for none.
  p.ShowDraw(Draw(41398, {7, 16, 22, 28, 30, 31}, 50, 50));
  EXPECT_EQ(NumberText(p.numbers), "7 16 22 28 30 31");
  EXPECT_EQ(p.count, 6);
  EXPECT_EQ(p.zusatzzahl, 0);
  EXPECT_EQ(p.superzahl, 10);  // no Superzahl shown

  p.ShowDraw(Draw(38626, {9, 14, 20, 37, 44, 47}, 4, 0));
  EXPECT_EQ(p.count, 7);
  EXPECT_EQ(p.zusatzzahl, 4);
  EXPECT_EQ(p.superzahl, 0);
  // 60 and 0 are out of range and the second 14 repeats, so only 14, 44 and 47 reach the panel and
  // count is 3.
  p.ShowDraw(Draw(38626, {60, 14, 14, 0, 44, 47}, 99, 12));  // junk stays off the panel
  EXPECT_EQ(NumberText(p.numbers), "14 44 47");
  EXPECT_EQ(p.count, 3);
}

// File messages name only the file's last path part, while the folder message gives the full path.
TEST(FileMessages, NameTheFileOrFolder) {
  EXPECT_EQ(FolderNotCreatedMessage("/nirgends/Kugelwerk"),
            "Ich kann den Datenordner /nirgends/Kugelwerk nicht anlegen.\n\nOhne ihn kann ich keine Daten speichern.");
  EXPECT_EQ(ReadFailedMessage("/a/b.lot6").rfind("Ich kann die Datei b.lot6 nicht lesen", 0), 0u);
  EXPECT_EQ(WriteFailedMessage("/a/b.kgl", "").rfind("Ich kann die Datei b.kgl nicht speichern", 0), 0u);
}
