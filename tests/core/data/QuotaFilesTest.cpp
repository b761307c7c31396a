/*
 * Exercises the quota storage from end to end. It decodes the shipped quota files and turns
 * records into German-formatted grid cells and back. It loads and saves a weekday's file with
 * refusal messages, checks hand-typed amounts and key presses, lifts columns out of pasted results
 * text, and merges a downloaded file into the stored table. The anonymous-namespace helpers build
 * records and grids. Tests that write files use a fresh TempFolder, so cases share no files.
 * Errors are compared as whole German messages, so any change in the production wording has to be
 * mirrored here.
 */
#include <cmath>

#include "DataTestSupport.h"
#include "data/QuotaFiles.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

TGQuoten Quota(DateValue date, std::int64_t class8 = 105000) {
  TGQuoten q;
  q.datum = date;
  q.W = {0, 5000000000, 120000000, 35000000, 1900000, 450000, 210000, class8};
  q.GAnz = {0, 2};
  return q;
}

// A shipped file that cannot be read gives an empty table, which the size assertions then report.
QuotaTable ShippedQuotas(const char* name) {
  const auto bytes = ReadWholeFile(Shipped(name));
  return bytes ? DecodeQuotas(*bytes) : QuotaTable{};
}

// The grid keeps its cells in one flat vector, row after row, so row r spans cells r * columns up
// to (r + 1) * columns. Row 0 holds the headings.
std::vector<std::string> Row(const TextGrid& grid, int r) {
  return std::vector<std::string>(grid.cells.begin() + r * grid.columns, grid.cells.begin() + (r + 1) * grid.columns);
}

// A quota grid with the given data rows (missing cells empty).
TextGrid Grid(const std::vector<std::vector<std::string>>& rows) {
  // Grid row 0 is left to the headings, so data row r is written at grid row r + 1.
  TextGrid g(kQuotaGridColumns, static_cast<int>(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) g.At(static_cast<int>(r) + 1, static_cast<int>(c)) = rows[r][c];
  return g;
}


}  // namespace

// --- shipped files ----------------------------------------------------------------------

TEST(ShippedQuotas, BaseFileEndsWithTheFirstOfOctober2005AndTheFullFileGoesOn) {
  const auto base = ShippedQuotas(kSaturdayBaseQuotaFile);
  const auto all = ShippedQuotas(kSaturdayQuotaFile);
  const auto wed = ShippedQuotas(kWednesdayQuotaFile);
  ASSERT_EQ(base.size(), 2608u);
  EXPECT_EQ(DateText(base.front().datum), "09.10.1955");
  EXPECT_EQ(DateText(base.back().datum), "01.10.2005");
  ASSERT_EQ(all.size(), 3683u);
  // std::equal over the base range requires the full Saturday file to begin with exactly the 2608
  // base records, in the same order.
  EXPECT_TRUE(std::equal(base.begin(), base.end(), all.begin()));
  EXPECT_EQ(DateText(all.back().datum), "09.05.2026");
  ASSERT_EQ(wed.size(), 1328u);
  EXPECT_EQ(DateText(wed.front().datum), "06.12.2000");
  EXPECT_EQ(DateText(wed.back().datum), "13.05.2026");
}

TEST(ShippedQuotas, RecordsCarryTheCsvValues) {
  const auto base = ShippedQuotas(kSaturdayBaseQuotaFile);
  ASSERT_FALSE(base.empty());
  // 2005-10-01,0.00,1275614.20,122655.20,3878.10,200.20,55.10,26.60,12.00,0,2,870000.00
  const TGQuoten& q = base.back();
  // Each CSV euro value is multiplied by 10000: 1275614.20 becomes 12756142000.
  EXPECT_EQ(q.W, (std::array<std::int64_t, 8>{0, 12756142000, 1226552000, 38781000, 2002000, 551000, 266000, 120000}));
  EXPECT_EQ(q.GAnz, (std::array<std::int32_t, 2>{0, 2}));
  EXPECT_EQ(q.spiel77, 870000.0f);
  EXPECT_EQ(q.Notiz, "");
  // 1955-10-09,,0.00,,6593.36,,20.40,,1.02,,0, : classes that did not exist are 0, no class-I count
  const TGQuoten& first = base.front();
  EXPECT_EQ(first.W, (std::array<std::int64_t, 8>{0, 0, 0, 65933600, 0, 204000, 0, 10200}));
  // An empty amount field is stored as 0, but an empty class-I count is stored as -1, so an
  // unknown count stays distinct from a count of zero.
  EXPECT_EQ(first.GAnz, (std::array<std::int32_t, 2>{-1, 0}));
  EXPECT_EQ(first.spiel77, 0.0f);
  // 2000-12-06 ... spiel77_k1 3260905.60 (single precision on disk)
  EXPECT_EQ(ShippedQuotas(kWednesdayQuotaFile).front().spiel77, 3260905.60f);
}

TEST(ShippedQuotas, EveryRealFiveHitQuotaIsPlausible) {
  int checked = 0;
  for (const char* name : {kSaturdayQuotaFile, kWednesdayQuotaFile})
    for (const auto& q : ShippedQuotas(name)) {
      // The five-hit amount sits in W[3], which Quota and QuotaIsPlausible address as class 4. A
      // zero there means unknown, so that record is skipped.
      if (q.W[3] == 0) continue;
      ++checked;
      EXPECT_TRUE(QuotaIsPlausible(4, q.Quota(4))) << DateText(q.datum) << " " << q.Quota(4);
    }
  // More than 4000 checked records ensure the loop did not pass just because the tables came back
  // empty.
  EXPECT_GT(checked, 4000);
}

// --- the grid -------------------------------------------------------------------------------

TEST(QuotaGrid, HeadingsAndCellsOfARecord) {
  const auto& h = QuotaGridHeadings();
  EXPECT_EQ(std::vector<std::string>(h.begin(), h.end()),
            (std::vector<std::string>{"Datum", "6 Richtige + SZ", "  6 Richtige", " 5 Ri. + SZ", "5 Richtige",
                                      "    4 + SZ", "   4 Ri.", "3 + SZ", "  3 Ri.", "Anz. I", "Anz. II", "Bemerkung",
                                      "Spiel 77, Klasse I"}));
  TGQuoten q = Quota(DateFromYmd(2026, 5, 13));
  q.GAnz = {-1, 12};
  q.Notiz = "Jackpot geknackt";
  q.spiel77 = 177777.0f;
  // Amounts get a dot per thousand and a decimal comma, so W[1] = 5000000000 shows as
  // "500.000,00". GAnz -1 gives an empty "Anz. I" cell, and the remark and the Spiel 77 amount
  // fill the last two columns.
  EXPECT_EQ(QuotaGridCells(q), (std::vector<std::string>{"13.05.2026", "0,00", "500.000,00", "12.000,00", "3.500,00",
                                                         "190,00", "45,00", "21,00", "10,50", "", "12",
                                                         "Jackpot geknackt", "177.777,00"}));
}

// Across these tests, result is 0 when nothing was loaded and otherwise one more than the record
// count: 1 for an empty file, 2 for one record, 3 for two. A missing file is not treated as an
// error.
TEST(LoadQuotaFile, MissingAndEmptyFilesLoadNothingQuietly) {
  TempFolder dir;
  const auto missing = LoadQuotaFile(dir / kWednesdayQuotaFile, DateFromYmd(2026, 5, 20));
  EXPECT_EQ(missing.result, 0);
  EXPECT_TRUE(missing.error.empty());
  WriteBytes(dir / kWednesdayQuotaFile, Bytes{});
  const auto empty = LoadQuotaFile(dir / kWednesdayQuotaFile, DateFromYmd(2026, 5, 20));
  EXPECT_EQ(empty.result, 1);
  EXPECT_TRUE(empty.error.empty());
  EXPECT_EQ(empty.grid.rows, 1);  // the heading only
}

// Junk is refused as draw files are: nothing loaded, the file left as it is.
TEST(LoadQuotaFile, AFileThatIsNoQuotaFileIsRefused) {
  // The fixed seed gives the same random bytes, and so the same case, on every run.
  std::mt19937 rng(7);
  Bytes random(kQuotaRecordSize * 12);
  for (auto& b : random) b = static_cast<std::uint8_t>(rng());
  std::string page = "<!DOCTYPE html><html><head><title>Anmeldung</title></head><body>" + std::string(6000, '.');
  page += "</body></html>";
  TGQuoten oddDate = Quota(std::nan(""));
  TGQuoten negativeCount = Quota(40000);
  negativeCount.GAnz[1] = -7;
  Bytes longRemark = EncodeQuotas({Quota(40000)});
  // The case expects byte 80 of the encoded record to be read as the remark's length. A value of
  // 200 exceeds the 80 allowed.
  longRemark[80] = 200;
  struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  } cases[] = {
      {"random bytes", random, ""},  // the first record's date is no date
      {"a web page", Bytes(page.begin(), page.end()), "Datensatz 1 hat kein gültiges Datum."},
      {"less than one record", Bytes(100, 0x41), "Sie enthält keinen vollständigen Datensatz."},
      {"a date that is no date", EncodeQuotas({Quota(40000), oddDate}), "Datensatz 2 hat kein gültiges Datum."},
      {"a negative winner count", EncodeQuotas({negativeCount}),
       "Datensatz 1 vom " + DateText(40000) + " enthält keine gültige Zahl der Gewinner."},
      {"a remark longer than 80", longRemark, "Datensatz 1 vom " + DateText(40000) + " enthält keine gültige Bemerkung."},
      {"huge", Bytes(kMaxQuotaFileBytes + 1, 0), "Sie ist mit 3.360.001 Bytes zu groß."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteBytes(dir / kSaturdayQuotaFile, c.bytes);
    const auto load = LoadQuotaFile(dir / kSaturdayQuotaFile, DateFromYmd(2026, 5, 20));
    EXPECT_EQ(load.result, 0);
    EXPECT_TRUE(load.table.empty());
    const std::string head = "Die Datei SaQuoten.lotq enthält keine gültigen Gewinnquoten. ";
    const std::string tail = "\n\nIch lese sie nicht ein und lasse sie unverändert.";
    // The reason for the random bytes depends on what they happen to decode to, so only the
    // message head is checked. rfind(head, 0) == 0 is a starts-with test.
    if (c.reason.empty()) {
      EXPECT_EQ(load.error.rfind(head, 0), 0u) << load.error;
    } else {
      EXPECT_EQ(load.error, head + c.reason + tail);
    }
    // A refused file must keep its bytes exactly as they were.
    EXPECT_EQ(ReadWholeFile(dir / kSaturdayQuotaFile), c.bytes);
    // The merge and the import read through the same check.
    std::string error;
    // With saturday set to true, ReadStoredQuotas reads the same SaQuoten.lotq and must report the
    // identical message.
    EXPECT_TRUE(ReadStoredQuotas(dir.path(), true, error).empty());
    EXPECT_EQ(error, load.error);
  }
  // A folder where the file belongs.
  TempFolder dir;
  // A directory under the file's name is refused by its kind, before any bytes are read.
  fs::create_directory(dir / kWednesdayQuotaFile);
  EXPECT_EQ(LoadQuotaFile(dir / kWednesdayQuotaFile, 40001).error,
            "Die Datei MiQuoten.lotq enthält keine gültigen Gewinnquoten. Sie ist keine gewöhnliche Datei.\n\n"
            "Ich lese sie nicht ein und lasse sie unverändert.");
  // A negative amount typed into the grid is the user's; it loads.
  TGQuoten typed = Quota(40000);
  typed.W[3] = -120000;
  // A negative amount in a stored file loads, and result 2 means one record. A downloaded file
  // with a negative class-8 amount is refused further below.
  EXPECT_EQ(LoadQuotaFile(std::optional<Bytes>(EncodeQuotas({typed})), 40001).result, 2);
}

TEST(ReadStoredQuotas, SaturdayFallsBackToTheBaseQuotasWhileItsFileIsMissing) {
  TempFolder dir;
  WriteBytes(dir / kSaturdayBaseQuotaFile, EncodeQuotas({Quota(40000)}));
  std::string error;
  EXPECT_EQ(ReadStoredQuotas(dir.path(), true, error), QuotaTable{Quota(40000)});
  WriteBytes(dir / kSaturdayQuotaFile, EncodeQuotas({Quota(40007)}));
  // Once SaQuoten.lotq exists, it is read instead of the base file.
  EXPECT_EQ(ReadStoredQuotas(dir.path(), true, error), QuotaTable{Quota(40007)});
  // The Wednesday table has no base file to fall back to. A missing file gives an empty table and
  // leaves error empty.
  EXPECT_TRUE(ReadStoredQuotas(dir.path(), false, error).empty());
  EXPECT_EQ(error, "");
}

TEST(LoadQuotaFile, DatesGoOnInWeeksUpToNow) {
  // DateValue counts days with a fractional time of day. After the last record, empty rows are
  // added one week apart for each due date up to now. At last + 21.75 the dates last + 7, 14 and
  // 21 are due, giving 5 rows. At last + 20.9 the date last + 21 is still ahead, giving 4.
  const DateValue last = DateFromYmd(2026, 4, 29);
  const QuotaTable records = {Quota(last - 7), Quota(last)};
  const Bytes bytes = EncodeQuotas(records);
  struct Case {
    DateValue now;
    int dataRows;
  } cases[] = {
      {last + 21 + 0.75, 5},  // three weeks later, in the evening: three more rows
      {last + 21, 5},         // midnight of the third Wednesday still counts
      {last + 20.9, 4},
      {last + 3, 2},          // nothing due yet
      {last - 30, 2},         // a record from the future adds nothing
  };
  for (const auto& c : cases) {
    const auto load = LoadQuotaFile(std::optional<Bytes>(bytes), c.now);
    EXPECT_EQ(load.result, 3);
    EXPECT_EQ(load.table, records);
    ASSERT_EQ(load.grid.rows, c.dataRows + 1) << c.now;
    // Rows 1 and 2 hold the stored records. From row 3 on, each added row carries only its date,
    // with row r dated last + 7 * (r - 2).
    for (int r = 3; r <= c.dataRows; ++r) {
      EXPECT_EQ(load.grid.At(r, 0), DateText(last + 7 * (r - 2)));
      for (int col = 1; col < kQuotaGridColumns; ++col) EXPECT_EQ(load.grid.At(r, col), "");
    }
  }
  const auto load = LoadQuotaFile(std::optional<Bytes>(bytes), last + 21.5);
  EXPECT_EQ(Row(load.grid, 0)[1], "6 Richtige + SZ");
  EXPECT_EQ(Row(load.grid, 2), QuotaGridCells(records[1]));
  // QuotaGridDates reads column 0 of every data row, the added rows included.
  EXPECT_EQ(QuotaGridDates(load.grid),
            (std::vector<std::string>{"22.04.2026", "29.04.2026", "06.05.2026", "13.05.2026", "20.05.2026"}));
}

// --- saving -------------------------------------------------------------------------------------

// A quota nobody gave is stored as unknown (0), so the evaluation marks what it pays for it.
TEST(SaveQuotas, EmptyCellsAreStoredAsUnknown) {
  const QuotaTable previous = {Quota(DateFromYmd(2013, 4, 27))};
  // The first row matches the stored record's date, yet its empty cells still give zero amounts
  // and -1 counts. Only the spiel77 value is carried over from a stored record.
  const auto built = QuotasFromGrid(Grid({{"27.04.2013"}, {"04.05.2013"}, {"23.09.2020"}}), previous);
  ASSERT_EQ(built.error, "");
  ASSERT_EQ(built.table.size(), 3u);
  for (const auto& q : built.table) {
    EXPECT_EQ(q.W, (std::array<std::int64_t, 8>{}));
    EXPECT_EQ(q.GAnz, (std::array<std::int32_t, 2>{-1, -1}));
  }
}

TEST(SaveQuotas, CellsBecomeRecords) {
  TGQuoten before = Quota(DateFromYmd(2026, 5, 6));
  before.spiel77 = 2222222.0f;
  const std::string longNote = std::string(79, 'x') + "äöü";
  // "äöü" takes six bytes in UTF-8. The remark keeps 80 characters, 79 'x' and 'ä', so the cut
  // falls on a character boundary.
  const auto built = QuotasFromGrid(
      Grid({{"06.05.2026", "0,00", "1.484.564,90", "16601,5", "4.214,40", "191,50", "46,50", "21,70", "10,30", "0", "1",
             longNote, ""},
            {"13.05.2026", "", "", "", "", "", "", "", "", " ", "4", "", "1.000,00"},
            {"", "1,00"},
            {"20.05.2026", "1,00"}}),
      {before});
  ASSERT_EQ(built.error, "");
  ASSERT_EQ(built.table.size(), 2u);  // stops at the first empty date; saving refuses such a grid
  const auto& a = built.table[0];
  // Group dots are optional: "1.484.564,90" gives 14845649000, and "16601,5" gives 166015000.
  EXPECT_EQ(a.W, (std::array<std::int64_t, 8>{0, 14845649000, 166015000, 42144000, 1915000, 465000, 217000, 103000}));
  EXPECT_EQ(a.GAnz, (std::array<std::int32_t, 2>{0, 1}));
  EXPECT_EQ(a.Notiz, std::string(79, 'x') + "ä");
  EXPECT_EQ(a.spiel77, 2222222.0f);  // empty cell keeps the stored value
  const auto& b = built.table[1];
  EXPECT_EQ(b.W[7], 0);  // empty: unknown, paid later as a marked estimate
  // A blank " " count reads as not given (-1), like an empty cell.
  EXPECT_EQ(b.GAnz, (std::array<std::int32_t, 2>{-1, 4}));
  EXPECT_EQ(b.spiel77, 1000.0f);

  // Rows are numbered from 1 in messages, so the second data row is "Zeile 2". An invalid date
  // refuses the whole grid.
  const auto bad = QuotasFromGrid(Grid({{"06.05.2026"}, {"31.02.2026"}}), {});
  EXPECT_EQ(bad.error, "Das Datum \"31.02.2026\" in Zeile 2 ist ungültig.\n\nIch speichere nichts und breche ab.");
  EXPECT_TRUE(bad.table.empty());
}

TEST(SaveQuotas, UnreadableCellsAreRefusedByName) {
  const struct {
    int column;
    std::string cell;
    std::string error;
  } cases[] = {
      {8, "1O,80", "Der Betrag \"1O,80\" in Zeile 2, Spalte \"3 Ri.\", ist ungültig."},
      {2, "abc", "Der Betrag \"abc\" in Zeile 2, Spalte \"6 Richtige\", ist ungültig."},
      {1, "1,2,3", "Der Betrag \"1,2,3\" in Zeile 2, Spalte \"6 Richtige + SZ\", ist ungültig."},
      {9, "zwei", "Die Anzahl \"zwei\" in Zeile 2, Spalte \"Anz. I\", ist ungültig."},
      {10, "3,6", "Die Anzahl \"3,6\" in Zeile 2, Spalte \"Anz. II\", ist ungültig."},
      {10, "-1", "Die Anzahl \"-1\" in Zeile 2, Spalte \"Anz. II\", ist ungültig."},
      {12, "viel", "Der Betrag \"viel\" in Zeile 2, Spalte \"Spiel 77, Klasse I\", ist ungültig."},
  };
  // Each case puts one bad cell in the second row. The message names the column by its heading and
  // says "Betrag" for amounts and "Anzahl" for counts. A negative count is refused, while a
  // negative amount is read.
  for (const auto& k : cases) {
    std::vector<std::string> second(kQuotaGridColumns);
    second[0] = "13.05.2026";
    second[std::size_t(k.column)] = k.cell;
    const auto built = QuotasFromGrid(Grid({{"06.05.2026", "1,00"}, second}), {});
    EXPECT_EQ(built.error, k.error + "\n\nIch speichere nichts und breche ab.") << k.cell;
    EXPECT_TRUE(built.table.empty());
  }
  // Written the way the grid and the pages write them: read, not refused.
  const auto fine = QuotasFromGrid(Grid({{"06.05.2026", "-5,00", "1.234,5 \xE2\x82\xAC", "", "", "", "", "", "", "1.234"}}), {});
  ASSERT_EQ(fine.error, "");
  EXPECT_EQ(fine.table[0].W[0], -50000);
  EXPECT_EQ(fine.table[0].W[1], 12345000);
  EXPECT_EQ(fine.table[0].GAnz[0], 1234);
}

TEST(SaveQuotas, WritesTheDaysFileAndOnlyThenTheTable) {
  TempFolder dir;
  // One grid per day: each table takes only its own weekday.
  const auto dayGrid = [](bool saturday) {
    return saturday ? Grid({{"09.05.2026", "0,00", "1.484.564,90", "", "", "", "", "", "10,30"}, {"16.05.2026"}})
                    : Grid({{"06.05.2026", "0,00", "1.484.564,90", "", "", "", "", "", "10,30"}, {"13.05.2026"}});
  };
  const auto grid = dayGrid(false);
  QuotaTable table = {Quota(1)};
  const QuotaTable before = table;
  // A grid without a dated row writes nothing.
  EXPECT_EQ(SaveQuotaGrid(table, Grid({{""}}), true, dir.path()), "Es gibt nichts zu speichern.\n\nIch breche ab.");
  EXPECT_FALSE(fs::exists(dir / kSaturdayQuotaFile));
  EXPECT_EQ(table, before);
  // A folder that does not exist makes the write fail. The message names the file, and table keeps
  // its old record, because the table is replaced only after the file is written.
  EXPECT_NE(SaveQuotaGrid(table, grid, false, dir / "missing", NumberLocale::German()).find("MiQuoten.lotq"),
            std::string::npos);
  EXPECT_EQ(table, before);

  for (bool saturday : {false, true}) {
    table = before;
    // An empty return means the save succeeded. Afterwards table holds the grid's two rows in
    // place of Quota(1), and the file holds the same records.
    ASSERT_EQ(SaveQuotaGrid(table, dayGrid(saturday), saturday, dir.path()), "");
    ASSERT_EQ(table.size(), 2u);
    const auto file = dir / (saturday ? kSaturdayQuotaFile : kWednesdayQuotaFile);
    EXPECT_EQ(DecodeQuotas(*ReadWholeFile(file)), table);
    // Loading what was saved shows the same cells again.
    const auto load = LoadQuotaFile(file, DateFromYmd(2026, 5, 17));
    EXPECT_EQ(load.grid.At(1, 2), "1.484.564,90");
    EXPECT_EQ(load.grid.At(2, 8), "0,00");  // not given: unknown
    // An unstated class-I count comes back as an empty cell, not as 0.
    EXPECT_EQ(load.grid.At(2, 9), "");
  }
}

// --- adding by hand ----------------------------------------------------------------------------

TEST(AddQuotas, PlausibilityRangesPerClass) {
  // Each pair of cases straddles a limit by 0.4 and 0.6. This fits bounds applied to the amount
  // rounded to whole euros: class 8 accepts 0.6 to 50.4, that is 1 to 50 after rounding. Classes 0
  // and 9 do not exist and are refused.
  struct Case {
    int cls;
    double amount;
    bool ok;
  } cases[] = {
      {1, 1000.4, false}, {1, 1000.6, true},  {2, 149999999.4, true}, {3, 150000000, false},
      {4, 100.4, false},  {4, 169.95, true},  {4, 3150, true},        {4, 99999.4, true},  {4, 100000, false},
      {5, 50, false},     {5, 50.6, true},    {5, 499.4, true},       {5, 500, false},
      {6, 4.4, false},    {6, 4.6, true},     {7, 150.4, true},       {7, 150.6, false},
      {8, 0.4, false},    {8, 0.6, true},     {8, 50.4, true},        {8, 50.6, false},
      {0, 10, false},     {9, 6, false},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotaIsPlausible(c.cls, c.amount), c.ok) << c.cls << " " << c.amount;
}

TEST(AddQuotas, TypedTextsOrTheOldPlanDefaults) {
  QuotaEntry e;
  // The class-5 entry 600 lies above that class's range, so its cell takes that class's default,
  // 166,47. "unbesetzt" and the empty edit become empty cells, and the euro suffixes are dropped.
  e.quotas = {"unbesetzt", "274750,30", "12.210,60 \xE2\x82\xAC", "3.150,00 \xE2\x82\xAC", "600", "46,2", "", "10,8"};
  e.winners1 = "0";
  e.winners2 = "";
  e.remark = "Sonderauslosung";
  e.spiel77 = "";
  EXPECT_EQ(CheckQuotaEntry(e), "");
  // What nobody gave stays empty: "unbesetzt", an empty edit, an unstated winner count.
  EXPECT_EQ(QuotaEntryCells(e), (std::vector<std::string>{"", "274.750,30", "12.210,60", "3.150,00", "166,47", "46,20",
                                                          "", "10,80", "0", "", "Sonderauslosung", ""}));
  // 50,00 is too low for class 4, so that class's default, 2.705,20, is returned instead.
  EXPECT_EQ(PlausibleQuotaText(4, "50,00"), "2.705,20");
}

TEST(AddQuotas, UnreadableEditsAreRefusedByName) {
  const struct {
    void (*set)(QuotaEntry&);
    std::string error;
  } cases[] = {
      {[](QuotaEntry& e) { e.quotas[7] = "1O,80"; }, "Die Eingabe \"1O,80\" im Feld \"3 Ri.\""},
      {[](QuotaEntry& e) { e.quotas[1] = kInvalidAssignment; }, "Die Eingabe \"- Zuweisung ungültig -\" im Feld \"6 Richtige\""},
      {[](QuotaEntry& e) { e.winners1 = "1x"; }, "Die Eingabe \"1x\" im Feld \"Anz. I\""},
      {[](QuotaEntry& e) { e.winners2 = "2,5"; }, "Die Eingabe \"2,5\" im Feld \"Anz. II\""},
      {[](QuotaEntry& e) { e.spiel77 = "?"; }, "Die Eingabe \"?\" im Feld \"Spiel 77, Klasse I\""},
  };
  for (const auto& k : cases) {
    QuotaEntry e;
    // Every other field of the default QuotaEntry is left as it is, so only the one changed field
    // can cause the refusal named in the message.
    k.set(e);
    EXPECT_EQ(CheckQuotaEntry(e), k.error + " ist keine gültige Zahl.\n\nBitte korrigieren Sie sie. Ich übernehme nichts.");
  }
}

// --- the money edits ----------------------------------------------------------------------------

TEST(MoneyEdit, LeavingFormatsTheAmount) {
  // Leaving an edit rewrites the amount with two decimals and no group dots. Unreadable text
  // becomes the kInvalidAssignment marker. An empty edit and a lone "-" are left as they are and
  // not flagged.
  struct Case {
    const char* typed;
    const char* shown;
    bool invalid;
  } cases[] = {
      {"1.234,5", "1234,50", false},
      {"-12", "-12,00", false},
      {"abc", "- Zuweisung ungültig -", true},
      {" 3.150,00 \xE2\x82\xAC", "3150,00", false},
      {"+7", "7,00", false},
      {",5", "0,50", false},
      {"1,2,3", "- Zuweisung ungültig -", true},
      {"--5", "- Zuweisung ungültig -", true},
      {"", "", false},
      {"-", "-", false},
  };
  for (const auto& c : cases) {
    const auto leave = MoneyEditLeaveText(c.typed);
    EXPECT_EQ(leave.text, c.shown) << c.typed;
    EXPECT_EQ(leave.invalid, c.invalid) << c.typed;
  }
}

TEST(MoneyEdit, KeyFilter) {
  struct Case {
    const char* text;
    int caret;
    char32_t key;
    bool ok;
  } cases[] = {
      {"", 0, U'5', true},   {"", 0, U' ', false},   {"1", 1, U' ', true},  {"1", 1, U'.', true},
      {"1", 1, U'\b', true}, {"1", 1, U'-', false},  {"1", 1, U'a', false}, {"1", 1, U'\u20AC', false},
      {"1", 1, U',', true},  {"1,5", 3, U',', false}, {"1,5", 1, U',', true}, {"\xE2\x82\xAC" "1,5", 2, U',', true},
  };
  // A space is refused in an empty edit but accepted after a digit. Minus, letters and the euro
  // sign are refused after a digit. A comma is refused at the end of "1,5" but accepted at caret 1
  // of the same text.
  for (const auto& c : cases) EXPECT_EQ(MoneyKeyAccepted(c.text, c.caret, c.key), c.ok) << c.text << " " << c.caret;
  // Only leading spaces go; the inner space stays.
  EXPECT_EQ(WithoutLeadingSpaces("   12 3"), "12 3");
}

// --- text copied off a results page ------------------------------------------------------------

TEST(QuotaTransfer, ExampleColumnFourGivesTheEightClasses) {
  // Each line of the pasted text gives the chosen tab-separated field. In column 4 of the example
  // this is the eight class amounts, with group dots and the euro sign removed and "unbesetzt"
  // passed through.
  const auto out = TransferQuotaColumn(QuotaTransferExample(), 4);
  std::vector<std::string> got;
  for (const auto& o : out) got.push_back(o.value_or("<none>"));
  EXPECT_EQ(got, (std::vector<std::string>{"unbesetzt", "274750,30", "12210,60", "3150,00", "193,40", "46,20", "21,30",
                                           "10,80"}));
  // Column 3 holds the winner counts as written, such as "6 x".
  EXPECT_EQ(TransferQuotaColumn(QuotaTransferExample(), 3)[1], "6 x");
}

TEST(QuotaTransfer, WinnerCountsOnlyWhereThePageGivesThem) {
  const auto example = TransferWinnerCounts(QuotaTransferExample());
  EXPECT_EQ(example[0], "0");
  EXPECT_EQ(example[1], "6");
  // "1.234 x" gives 1234, while an empty count field gives no value rather than "0".
  const auto grouped = TransferWinnerCounts("1\tKlasse 1\t1.234 x\t5,00\n2\tKlasse 2\t\t7,00\n");
  EXPECT_EQ(grouped[0], "1234");
  EXPECT_FALSE(grouped[1].has_value());
  EXPECT_FALSE(TransferWinnerCounts("")[0].has_value());
  // A count field that is not a number gives no value.
  EXPECT_FALSE(TransferWinnerCounts("1\tx\tbox\n")[0].has_value());
}

TEST(QuotaTransfer, FieldsAreSplitStrictlyAndCurrencyWordsGo) {
  // Fields are split at every tab, so "a\t\t12 EUR" has an empty second field and "12 EUR" as its
  // third. CRLF line ends are accepted. EUR, euro and Eur are removed along with the euro sign,
  // and "1.000" loses its group dot.
  const auto out = TransferQuotaColumn("a\t\t12 EUR\r\nb\tx\t7,50 euro\nc\t5\t1.000 Eur\xE2\x82\xAC\nd\n", 3);
  EXPECT_EQ(out[0], "12");
  EXPECT_EQ(out[1], "7,50");
  EXPECT_EQ(out[2], "1000");
  EXPECT_EQ(out[3], "");  // no third field
  // Entries past the text's lines hold no value, while a line without the field gives an empty
  // string.
  for (std::size_t i = 4; i < out.size(); ++i) EXPECT_FALSE(out[i].has_value());
  EXPECT_EQ(TransferQuotaColumn("a\t\t12", 2)[0], "");  // empty fields count
}

// --- merging a download ---------------------------------------------------------------------------

const DateValue kWed = LastDrawDayUpTo(DateFromYmd(2026, 4, 1), false);
// kToday lies months after kWed, so every WedQuota week used below is in the past. The
// nextWednesday of the refusal test lies after kToday.
const DateValue kToday = DateFromYmd(2026, 12, 14);
// Each week adds 7 days, so week n is the nth Wednesday after kWed.
TGQuoten WedQuota(int week, std::int64_t class8 = 105000) { return Quota(kWed + 7 * week, class8); }

TEST(MergeQuotas, OnlyWhatIsMissingIsAddedAndNothingStoredGoes) {
  // Records after the last local date are counted as appended, and records filling a gap as
  // inserted. Local records absent from the download are never removed. A downloaded record with
  // another remark and unknown counts (-1) still agrees with the stored one and changes nothing.
  const QuotaTable local = {WedQuota(0), WedQuota(1), WedQuota(2)};
  const QuotaTable withGap = {WedQuota(0), WedQuota(2)};
  TGQuoten remark = WedQuota(1);
  remark.Notiz = "vom Server";
  remark.GAnz = {-1, -1};
  struct Case {
    const char* name;
    QuotaTable local, server, expected;
    int appended, inserted;
  } cases[] = {
      {"only the newest records", local, {WedQuota(2), WedQuota(3)}, {WedQuota(0), WedQuota(1), WedQuota(2), WedQuota(3)}, 1, 0},
      {"a gap and a new draw", withGap, {WedQuota(1), WedQuota(3)}, {WedQuota(0), WedQuota(1), WedQuota(2), WedQuota(3)}, 1, 1},
      // Answering "Ja" once replaced everything by a shorter download.
      {"an older, shorter file", local, {WedQuota(0)}, local, 0, 0},
      {"what both give agrees", local, {remark}, local, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteBytes(dir / kWednesdayQuotaFile, EncodeQuotas(c.local));
    WriteBytes(dir / "tempMiQuo.lotq", EncodeQuotas(c.server));
    QuotaTable table = c.local;
    const auto outcome = MergeDownloadedQuotas(table, dir / "tempMiQuo.lotq", false, dir.path(), kToday);
    EXPECT_EQ(outcome.error, "");
    // merged is true only when at least one record was added.
    EXPECT_EQ(outcome.merged, c.appended + c.inserted > 0);
    EXPECT_EQ(outcome.appended, c.appended);
    EXPECT_EQ(outcome.inserted, c.inserted);
    EXPECT_EQ(table, c.expected);
    // After the merge, the stored file holds exactly the merged table.
    EXPECT_EQ(DecodeQuotas(*ReadWholeFile(dir / kWednesdayQuotaFile)), c.expected);
  }
}

TEST(MergeQuotas, AWrongFileIsRefusedAndChangesNothing) {
  const QuotaTable local = {WedQuota(0), WedQuota(1), WedQuota(2)};
  // LastDrawDayUpTo with saturday set to false gives the last Wednesday up to kToday, so adding 7
  // days gives a Wednesday in the future.
  const DateValue nextWednesday = LastDrawDayUpTo(kToday, false) + 7;
  const std::string refused = "Die heruntergeladene Datei enthält keine gültigen Gewinnquoten. ";
  const std::string kept = "\n\nDie gespeicherten Quoten bleiben, wie sie sind. Ich breche ab.";
  struct Case {
    const char* name;
    QuotaTable server;
    std::string error;
  } cases[] = {
      {"a disagreeing record", {WedQuota(1, 99000), WedQuota(3)},
       "Die heruntergeladene Datei MiQuoten.lotq passt nicht zu den gespeicherten Quoten: Für den " +
           DateText(kWed + 7) +
           " sind andere Quoten gespeichert (Gewinnklasse 8: gespeichert 10,50 €, in der Datei 9,90 €).\n\n"
           "Ich übernehme nichts und breche ab."},
      {"the Saturday file", {Quota(kWed + 10)},
       refused + "Datensatz 1 vom " + DateText(kWed + 10) + " liegt nicht auf einem Mittwoch." + kept},
      {"a quota from the future", {WedQuota(2), Quota(nextWednesday)},
       refused + "Datensatz 2 vom " + DateText(nextWednesday) + " liegt in der Zukunft." + kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteBytes(dir / kWednesdayQuotaFile, EncodeQuotas(local));
    WriteBytes(dir / "tempMiQuo.lotq", EncodeQuotas(c.server));
    QuotaTable table = local;
    const auto outcome = MergeDownloadedQuotas(table, dir / "tempMiQuo.lotq", false, dir.path(), kToday);
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.error, c.error);
    // A refused download leaves both the table in memory and the stored file unchanged.
    EXPECT_EQ(table, local);
    EXPECT_EQ(DecodeQuotas(*ReadWholeFile(dir / kWednesdayQuotaFile)), local);
  }

  // A stored file that is no quota file is not merged over.
  TempFolder dir;
  // The stored file is checked before the download is merged. Junk there is refused with the
  // stored file's own message, and the junk is kept.
  const Bytes junk(kQuotaRecordSize * 2, 0xEE);
  WriteBytes(dir / kSaturdayQuotaFile, junk);
  WriteBytes(dir / "tempSaQuo.lotq", EncodeQuotas({Quota(kWed + 3)}));
  QuotaTable table;
  const auto outcome = MergeDownloadedQuotas(table, dir / "tempSaQuo.lotq", true, dir.path(), kToday);
  EXPECT_EQ(outcome.error.rfind("Die Datei SaQuoten.lotq enthält keine gültigen Gewinnquoten. ", 0), 0u);
  EXPECT_EQ(ReadWholeFile(dir / kSaturdayQuotaFile), junk);
}

TEST(MergeQuotas, DownloadWithoutQuotaRecordsIsRefused) {
  TempFolder dir;
  const QuotaTable local = {Quota(40000)};
  WriteBytes(dir / kWednesdayQuotaFile, EncodeQuotas(local));
  // std::begin and std::end over the literal include its terminating zero byte. That is still
  // fewer bytes than one record.
  const Bytes html(std::begin("<html><body>404 Not Found</body></html>"), std::end("<html><body>404 Not Found</body></html>"));
  TGQuoten negative = Quota(40007);
  // A negative class-8 amount is refused in a download, although the same value loads from a
  // stored file.
  negative.W[7] = -5;
  Bytes zeros(kQuotaRecordSize * 3, 0);  // dates of 30.12.1899
  const struct {
    Bytes bytes;
    std::string reason;
  } downloads[] = {
      {Bytes{}, "Sie ist leer."},
      {html, "Sie enthält keinen vollständigen Datensatz."},
      {zeros, "Datensatz 1 hat kein gültiges Datum."},
      {EncodeQuotas({Quota(std::nan(""))}), "Datensatz 1 hat kein gültiges Datum."},
      {EncodeQuotas({Quota(40007), negative}), "Datensatz 2 vom " + DateText(40007) + " enthält keine gültige Quote der Gewinnklasse 8."},
      {EncodeQuotas({Quota(40007), Quota(40000)}), "Datensatz 2 vom " + DateText(40000) + " liegt nicht nach dem vom " + DateText(40007) + "."},
  };
  for (const auto& download : downloads) {
    WriteBytes(dir / "tempMiQuo.lotq", download.bytes);
    QuotaTable table = local;
    const auto outcome = MergeDownloadedQuotas(table, dir / "tempMiQuo.lotq", false, dir.path(), kToday);
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.error, "Die heruntergeladene Datei enthält keine gültigen Gewinnquoten. " + download.reason +
                                 "\n\nDie gespeicherten Quoten bleiben, wie sie sind. Ich breche ab.");
    EXPECT_EQ(table, local);
    EXPECT_EQ(DecodeQuotas(*ReadWholeFile(dir / kWednesdayQuotaFile)), local);
  }
  QuotaTable table = local;
  // A download path that does not exist is refused with "Sie fehlt." and changes nothing.
  EXPECT_EQ(MergeDownloadedQuotas(table, dir / "nothing.lotq", false, dir.path(), kToday).error,
            "Die heruntergeladene Datei enthält keine gültigen Gewinnquoten. Sie fehlt.\n\n"
            "Die gespeicherten Quoten bleiben, wie sie sind. Ich breche ab.");
}
