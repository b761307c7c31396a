#include <algorithm>

#include "DataTestSupport.h"
#include "data/DrawHistory.h"
#include "data/NumberPanel.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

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

void CopyShipped(const TempFolder& dir, std::initializer_list<const char*> names) {
  for (auto n : names) fs::copy_file(Shipped(n), dir / n);
}

}  // namespace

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
  EXPECT_EQ(SaturdayBaseCount(table), 2608);
  EXPECT_EQ(asked.names, std::vector<std::string>{"LoSaNeu.tpp"});
}

TEST(LoadDraws, ObtainedFileIsRead) {
  TempFolder dir;
  auto fetch = [&](const std::string& name, const std::string&) {
    fs::copy_file(Shipped(name.c_str()), dir / name);
    return true;
  };
  const auto sat = LoadSaturdayDraws(dir.path(), fetch);
  const auto wed = LoadWednesdayDraws(dir.path(), fetch);
  EXPECT_EQ(sat.size(), 2608u + ReadDrawFile(Shipped(kSaturdayNewFile)).size());
  EXPECT_EQ(DateText(sat.back().datum), "22.08.2026");
  EXPECT_EQ(wed.size(), ReadDrawFile(Shipped(kWednesdayFile)).size());
}

TEST(LoadDraws, WednesdayRecordsWithoutNumberOrDateContinueThePreviousOne) {
  TempFolder dir;
  DrawTable t = {Draw(100, {1, 2, 3, 4, 5, 6}, 50, 50, 1), Draw(107, {1, 2, 3, 4, 5, 6}, 50, 50, 2),
                 Draw(0, {1, 2, 3, 4, 5, 6}, 50, 50, 0), Draw(-3, {1, 2, 3, 4, 5, 6}, 50, 50, -1)};
  Bytes bytes = EncodeDraws(t);
  bytes.push_back(0xAB);  // partial record
  WriteBytes(dir / kWednesdayFile, bytes);
  const auto wed = LoadWednesdayDraws(dir.path(), nullptr);
  ASSERT_EQ(wed.size(), 4u);
  EXPECT_EQ(wed[2].Nr, 3);
  EXPECT_EQ(wed[2].datum, 114);
  EXPECT_EQ(wed[3].Nr, 4);
  EXPECT_EQ(wed[3].datum, 121);

  // The Saturday loader repairs nothing.
  WriteBytes(dir / kSaturdayBaseFile, EncodeDraws(t));
  EXPECT_EQ(LoadSaturdayDraws(dir.path(), nullptr)[2].Nr, 0);
}

TEST(LoadDraws, EmptyAndJunkFilesLoadWithoutCrashing) {
  TempFolder dir;
  WriteBytes(dir / kSaturdayBaseFile, {});
  Bytes junk(1000);
  std::generate(junk.begin(), junk.end(), [n = 7u]() mutable { return static_cast<std::uint8_t>(n = n * 1103515245u + 12345u); });
  WriteBytes(dir / kSaturdayNewFile, junk);
  WriteBytes(dir / kWednesdayFile, junk);
  EXPECT_EQ(LoadSaturdayDraws(dir.path(), nullptr).size(), 25u);
  EXPECT_EQ(LoadWednesdayDraws(dir.path(), nullptr).size(), 25u);
}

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
  DrawTable t = {Draw(38612, {1, 2, 3, 4, 5, 6}), Draw(38619, {1, 2, 3, 4, 5, 6}), Draw(38626, {1, 2, 3, 4, 5, 6}),
                 Draw(38633, {1, 2, 3, 4, 5, 6})};
  EXPECT_EQ(FindDrawPosition(t, DateFromYmd(2005, 10, 1)), 3);
  EXPECT_EQ(FindDrawPosition(t, 1), 0);
  EXPECT_EQ(SaturdayBaseCount(t), 3);  // short table: position of 01.10.2005
  t.erase(t.begin() + 2);
  EXPECT_EQ(SaturdayBaseCount(t), 0);
  EXPECT_EQ(DrawItemText(2607, 38626), "2608: 01.10.2005");
  EXPECT_EQ(DateOfItem("2608: 01.10.2005"), 38626);
  EXPECT_FALSE(DateOfItem("12").has_value());
}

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

TEST(AddDraw, CompleteLastDrawAddsTheNextDateAndAPendingOneIsRefused) {
  const DateValue last = DateFromYmd(2026, 8, 22);
  DrawTable t = {Draw(last - 7, {1, 2, 3, 4, 5, 6}, 50, 1), Draw(last, {7, 16, 22, 28, 30, 31}, 50, 4)};
  auto plan = PlanAddDraw(t, 2, false, DateFromYmd(2026, 12, 12));
  EXPECT_TRUE(plan.error.empty());
  EXPECT_FALSE(plan.futureWarning);
  EXPECT_EQ(plan.newItemText, "3: 29.08.2026");
  EXPECT_EQ(plan.newItemIndex, 2);

  // Second add while the first is pending names the pending date.
  plan = PlanAddDraw(t, 3, false, DateFromYmd(2026, 12, 12));
  EXPECT_EQ(plan.error, "Bitte komplettieren Sie die Angaben für die Ausspielung vom 29.08.2026.\n\nIch breche erst einmal ab.");
  EXPECT_EQ(plan.errorSelectIndex, 2);

  // A new draw still in the future only warns.
  plan = PlanAddDraw(t, 2, false, DateFromYmd(2026, 8, 25));
  EXPECT_TRUE(plan.futureWarning);
  EXPECT_TRUE(plan.error.empty());

  t.back().SZ = 50;  // incomplete stored draw
  plan = PlanAddDraw(t, 2, false, DateFromYmd(2026, 12, 12));
  EXPECT_EQ(plan.error, "Bitte komplettieren Sie die Angaben für die Ausspielung vom 22.08.2026.\n\nIch breche erst einmal ab.");
  EXPECT_TRUE(PlanAddDraw(t, 2, true, DateFromYmd(2026, 12, 12)).error.empty());

  EXPECT_FALSE(PlanAddDraw({}, 0, false, DateFromYmd(2026, 12, 12)).error.empty());  // nothing to continue
}

TEST(SaveDraw, SaturdayRewritesOnlyTheNewFile) {
  TempFolder dir;
  fs::copy_file(Shipped(kSaturdayBaseFile), dir / kSaturdayBaseFile);
  fs::copy_file(Shipped(kSaturdayNewFile), dir / kSaturdayNewFile);
  auto table = LoadSaturdayDraws(dir.path(), nullptr);
  const auto baseBefore = ReadWholeFile(dir / kSaturdayBaseFile);
  const int i = static_cast<int>(table.size());  // the pending entry
  PanelDraw panel{SetOf({31, 3, 17, 22, 40, 9, 48}), 0, 5, "1234567", "123456"};
  auto result = SaveDrawByHand(table, true, i, DrawItemText(i, DateFromYmd(2026, 8, 29)), panel, dir.path(),
                               DateFromYmd(2026, 12, 12));
  ASSERT_EQ(result.error, "");
  EXPECT_TRUE(result.addNext);
  ASSERT_EQ(static_cast<int>(table.size()), i + 1);
  const auto& r = table.back();
  EXPECT_EQ(r.Nr, i + 1);
  EXPECT_EQ(r.GZ, (std::array<std::uint8_t, 6>{3, 9, 17, 22, 31, 40}));  // first six ascending
  EXPECT_EQ(r.ZZ, 50);
  EXPECT_EQ(r.SZ, 5);
  EXPECT_EQ(r.spiel77, "1234567");
  EXPECT_EQ(ReadWholeFile(dir / kSaturdayBaseFile), baseBefore);
  const auto neu = ReadDrawFile(dir / kSaturdayNewFile);
  EXPECT_EQ(neu.size(), table.size() - 2608);
  EXPECT_EQ(neu.back(), r);
  EXPECT_FALSE(SaveDrawByHand(table, true, i, DrawItemText(i, DateFromYmd(2026, 8, 29)), panel, dir.path(),
                              DateFromYmd(2026, 9, 1))
                   .addNext);
}

TEST(SaveDraw, IncompleteRowOrUnwritableFolderChangesNothing) {
  TempFolder dir;
  DrawTable t = {Draw(1000, {1, 2, 3, 4, 5, 6}, 7, 1, 1)};
  const DrawTable before = t;
  PanelDraw five{SetOf({1, 2, 3, 4, 5}), 9, 1, "", ""};
  auto result = SaveDrawByHand(t, false, 0, "1: " + DateText(1000), five, dir.path(), 2000);
  EXPECT_EQ(result.error, "Es können nur komplette Gewinnreihen gespeichert werden.\n\nIch breche ab.");
  EXPECT_FALSE(fs::exists(dir / kWednesdayFile));

  PanelDraw six{SetOf({1, 2, 3, 4, 5, 6}), 9, 1, "", ""};
  result = SaveDrawByHand(t, false, 0, "1: " + DateText(1000), six, dir / "missing" / "folder", 2000);
  EXPECT_NE(result.error.find("LoMiZahlen.tpp"), std::string::npos);
  EXPECT_EQ(t, before);

  result = SaveDrawByHand(t, false, 0, "1: " + DateText(1000), six, dir.path(), 2000);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), t);  // Wednesday: the whole table
  EXPECT_EQ(t[0].ZZ, 9);
}

TEST(MergeDownload, EqualLastDateAsksAndYesRewritesAnyway) {
  TempFolder dir;
  DrawTable local = {Draw(40000, {1, 2, 3, 4, 5, 6}, 50, 1, 1), Draw(40007, {1, 2, 3, 4, 5, 7}, 50, 1, 2)};
  WriteBytes(dir / kWednesdayFile, EncodeDraws(local));
  DrawTable server = {Draw(40000, {1, 2, 3, 4, 5, 6}, 50, 1, 1), Draw(40007, {8, 9, 10, 11, 12, 13}, 50, 2, 2)};
  WriteBytes(dir / "download.tpp", EncodeDraws(server));

  std::vector<std::string> questions;
  auto no = [&](const std::string& q) { questions.push_back(q); return false; };
  auto table = local;
  EXPECT_FALSE(MergeDownloadedDraws(table, 1, dir / "download.tpp", false, dir.path(), no).merged);
  EXPECT_EQ(questions, std::vector<std::string>{
                           "Es sind keine aktuellen Daten verfügbar.\n\nSollen die Zahlen gleichwohl eingelesen werden?"});
  EXPECT_EQ(table, local);
  EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), local);

  auto yes = [](const std::string&) { return true; };
  EXPECT_TRUE(MergeDownloadedDraws(table, 1, dir / "download.tpp", false, dir.path(), yes).merged);
  EXPECT_EQ(table, server);
  EXPECT_EQ(ReadDrawFile(dir / kWednesdayFile), server);
}

TEST(MergeDownload, SaturdayReplacesFromTheBaseAndKeepsALongerLocalFile) {
  TempFolder dir;
  DrawTable table;
  for (int i = 0; i < 2608; ++i) table.push_back(Draw(38626 - 7 * (2607 - i), {1, 2, 3, 4, 5, 6}, 50, 50, i + 1));
  const DrawTable local = {Draw(38633, {1, 2, 3, 4, 5, 6}), Draw(38640, {1, 2, 3, 4, 5, 6}),
                           Draw(38647, {1, 2, 3, 4, 5, 6})};
  table.insert(table.end(), local.begin(), local.end());
  WriteBytes(dir / kSaturdayNewFile, EncodeDraws(local));
  const DrawTable server = {Draw(38633, {9, 10, 11, 12, 13, 14}), Draw(38650, {9, 10, 11, 12, 13, 15})};
  WriteBytes(dir / "dl.tpp", EncodeDraws(server));
  ASSERT_TRUE(MergeDownloadedDraws(table, static_cast<int>(table.size()) - 1, dir / "dl.tpp", true, dir.path(), nullptr).merged);
  EXPECT_EQ(table.size(), 2611u);
  EXPECT_EQ(table[2608], server[0]);
  EXPECT_EQ(table[2609], server[1]);
  const auto file = ReadDrawFile(dir / kSaturdayNewFile);
  ASSERT_EQ(file.size(), 3u);  // written from the start, not shortened
  EXPECT_EQ(file[1], server[1]);
  EXPECT_EQ(file[2], local[2]);
}

TEST(MergeDownload, AFileThatIsNoDrawFileIsRefused) {
  TempFolder dir;
  const std::string html = "<html><body>404 Not Found</body></html>";
  WriteBytes(dir / "dl.tpp", Bytes(html.begin(), html.end()));
  DrawTable table = {Draw(40000, {1, 2, 3, 4, 5, 6})};
  auto outcome = MergeDownloadedDraws(table, 0, dir / "dl.tpp", false, dir.path(), [](const std::string&) { return true; });
  EXPECT_FALSE(outcome.merged);
  EXPECT_EQ(outcome.error, "Die heruntergeladene Datei enthält keine gültigen Ausspielungen.\n\nIch breche ab.");
  EXPECT_FALSE(fs::exists(dir / kWednesdayFile));
}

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
  EXPECT_TRUE(p.ClickSuperzahl(4));
  EXPECT_TRUE(p.superzahlEmphasized);
  EXPECT_FALSE(p.ClickSuperzahl(4));
  EXPECT_EQ(p.superzahl, 4);
  EXPECT_FALSE(p.superzahlEmphasized);

  p.ClickNumber(1, true);
  p.ShowDraw(Draw(41398, {7, 16, 22, 28, 30, 31}, 50, 50));
  EXPECT_EQ(NumberText(p.numbers), "7 16 22 28 30 31");
  EXPECT_EQ(p.count, 6);
  EXPECT_EQ(p.zusatzzahl, 0);
  EXPECT_EQ(p.superzahl, 10);  // no Superzahl shown

  p.ShowDraw(Draw(38626, {9, 14, 20, 37, 44, 47}, 4, 0));
  EXPECT_EQ(p.count, 7);
  EXPECT_EQ(p.zusatzzahl, 4);
  EXPECT_EQ(p.superzahl, 0);
  p.ShowDraw(Draw(38626, {60, 14, 14, 0, 44, 47}, 99, 12));  // junk stays off the panel
  EXPECT_EQ(NumberText(p.numbers), "14 44 47");
  EXPECT_EQ(p.count, 3);
}

TEST(FileMessages, NameTheFileOrFolder) {
  EXPECT_EQ(FolderNotCreatedMessage("/nirgends/Kugelwerk"),
            "Ich kann den Datenordner /nirgends/Kugelwerk nicht anlegen.\n\nOhne ihn kann ich keine Daten speichern.");
  EXPECT_EQ(ReadFailedMessage("/a/b.lot6").rfind("Ich kann die Datei b.lot6 nicht lesen", 0), 0u);
  EXPECT_EQ(WriteFailedMessage("/a/b.kgl", "").rfind("Ich kann die Datei b.kgl nicht speichern", 0), 0u);
}
