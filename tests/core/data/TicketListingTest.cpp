/*
 * Tests how read tickets become a listing and how that listing is read back. ListTickets builds a
 * text grid with one heading row and one row per filled box, plus a two-column side grid holding
 * the system index and name of each row. ListedSystemOfRow and ListedNumbersOfRow read both grids
 * back for the pop-up. MakeSaveLists, AssignAddition, AssignStandardNames and TicketsToSave form
 * the rename-and-select path before tickets are written. CountRowSave followed by BuildRowTickets
 * packs plain grid rows into normal tickets. The last test checks the shipped demo file against
 * the listing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/TicketListing.h"
#include "systems/SlipSystems.h"

using namespace kw;

namespace {

// Builds a normal ticket with twelve boxes. Each pair gives a 1-based box number and its six
// numbers, stored at nz[box - 1]. Boxes that are left out keep their default contents.
TGetippt Normal(int nr, const std::string& name, std::vector<std::pair<int, std::array<std::uint8_t, 6>>> boxes,
                const std::string& spiel77 = "1234567") {
  TGetippt t;
  t.Nr = nr;
  t.name = name;
  t.spiel77 = spiel77;
  t.KastDef = 12;
  for (const auto& [box, numbers] : boxes) t.nz[std::size_t(box - 1)] = numbers;
  return t;
}

// boxes: (box, slip system); the numbers are 1..z, shifted by the box so boxes differ.
TGetippt System(int nr, const std::string& name, std::vector<std::pair<int, int>> boxes,
                const std::string& spiel77 = "7654321") {
  TGetippt t;
  t.Nr = nr;
  t.name = name;
  t.spiel77 = spiel77;
  t.system = true;
  t.KastDef = 6;
  for (const auto& [box, s] : boxes) {
    t.sysNr[std::size_t(box - 1)] = std::uint8_t(s);
    // z is the count of numbers the slip system takes, so box b gets b + 1 up to b + z. For
    // example, system 4 in box 2 takes ten numbers, which gives 3..12.
    const int z = ScheinSysteme()[std::size_t(s)].z;
    for (int i = 0; i < z; ++i) t.sysz[std::size_t(box - 1)][std::size_t(i)] = std::uint8_t(i + box + 1);
  }
  return t;
}

// Copies the cells of one row from column from to column to, both included.
std::vector<std::string> Row(const TextGrid& g, int row, int from, int to) {
  std::vector<std::string> out;
  for (int c = from; c <= to; ++c) out.push_back(g.At(row, c));
  return out;
}

}  // namespace

TEST(TicketCountText, NamesOnlyTheCountsAboveZero) {
  struct Case {
    int systems, normals;
    const char* text;
  };
  // A count of one is spelled out as "ein", larger counts are written as digits, and a count of
  // zero drops its part together with the "und".
  const Case cases[] = {
      {1, 2, "Eingelesen: ein Systemschein und 2 Normalscheine"},
      {2, 1, "Eingelesen: 2 Systemscheine und ein Normalschein"},
      {0, 1, "Eingelesen: ein Normalschein"},
      {3, 0, "Eingelesen: 3 Systemscheine"},
      {1, 1, "Eingelesen: ein Systemschein und ein Normalschein"},
  };
  for (const Case& c : cases) EXPECT_EQ(TicketCountText(c.systems, c.normals), c.text) << c.systems << "/" << c.normals;
}

TEST(TicketListing, HeadingAndWidths) {
  // An empty ticket list still yields the heading row. It has four text columns followed by 26
  // number columns headed 1 to 26.
  const TicketListing l = ListTickets({});
  ASSERT_EQ(l.grid.columns, 30);
  EXPECT_EQ(l.grid.rows, 1);
  EXPECT_EQ(Row(l.grid, 0, 0, 5), (std::vector<std::string>{"Nr.", "Name/Tippgem.", "Syst./norm.", "Spiel77", "1", "2"}));
  EXPECT_EQ(l.grid.At(0, 29), "26");
  EXPECT_EQ(l.systems.columns, 2);
  EXPECT_EQ(ListingColumnWidths(), (std::vector<int>{35, 100, 70, 50}));
}

TEST(TicketListing, OneSystemAndTwoNormalTicketsInFileOrder) {
  // Box 1 of the system ticket is unused, so only its box 2 gives a row. The second normal ticket
  // fills boxes 1, 3 and 4.
  const std::vector<TGetippt> tickets = {
      Normal(1, "N1", {{2, {1, 2, 3, 4, 5, 6}}, {5, {7, 8, 9, 10, 11, 12}}}, "1111111"),
      System(2, "S1", {{2, 4}}),  // box 1 unused, box 2 system 610
      Normal(3, "N2", {{1, {13, 14, 15, 16, 17, 18}}, {3, {19, 20, 21, 22, 23, 24}}, {4, {25, 26, 27, 28, 29, 30}}}),
  };
  const TicketListing l = ListTickets(tickets);
  EXPECT_EQ(l.countText, "Eingelesen: ein Systemschein und 2 Normalscheine");
  // Seven rows: the heading, two for N1, one for S1 and three for N2.
  ASSERT_EQ(l.grid.rows, 7);
  ASSERT_EQ(l.systems.rows, 7);

  // first normal ticket: boxes 2 and 5 give two rows, the row text counts from the ticket's start
  EXPECT_EQ(Row(l.grid, 1, 0, 9),
            (std::vector<std::string>{"1", "N1", "normal", "1111111", "1", "2", "3", "4", "5", "6"}));
  // Rows after a ticket's first row leave the number, name and Spiel77 cells blank and put an
  // indented label in the type column. Box 5 is labelled "Reihe 2" because the label counts the
  // ticket's listed rows, not its box numbers.
  EXPECT_EQ(Row(l.grid, 2, 0, 9), (std::vector<std::string>{"", "", "    Reihe 2", "", "7", "8", "9", "10", "11", "12"}));
  // Normal rows store system 0 and an empty name in the side grid.
  EXPECT_EQ(Row(l.systems, 1, 0, 1), (std::vector<std::string>{"0", ""}));
  EXPECT_EQ(Row(l.systems, 2, 0, 1), (std::vector<std::string>{"0", ""}));

  // system ticket: one row with the ten numbers of box 2
  EXPECT_EQ(Row(l.grid, 3, 0, 4), (std::vector<std::string>{"2", "S1", "610", "7654321", "3"}));
  // The first number sits in column 4, so the tenth lands in column 13 and column 14 stays empty.
  EXPECT_EQ(l.grid.At(3, 13), "12");
  EXPECT_EQ(l.grid.At(3, 14), "");
  // The side grid keeps the slip system index next to its displayed name.
  EXPECT_EQ(Row(l.systems, 3, 0, 1), (std::vector<std::string>{"4", "610"}));

  // second normal ticket: its rows are numbered from its own start, the gap of box 2 not counted
  EXPECT_EQ(Row(l.grid, 4, 0, 4), (std::vector<std::string>{"3", "N2", "normal", "1234567", "13"}));
  EXPECT_EQ(l.grid.At(5, 2), "    Reihe 2");
  EXPECT_EQ(l.grid.At(6, 2), "    Reihe 3");
  EXPECT_EQ(l.grid.At(6, 9), "30");
}

TEST(TicketListing, FullSystems014To016AreListedWithAllTheirNumbers) {
  // System indexes 19, 13, 21 and 20 are listed as 014, 008, 016 and 015, each with as many
  // numbers as that system takes.
  const std::vector<TGetippt> tickets = {
      System(1, "S1", {{1, 19}, {2, 13}, {3, 21}}),  // 014, 008, 016
      System(2, "S2", {{1, 20}}),                    // 015
      Normal(3, "N1", {{1, {1, 2, 3, 4, 5, 6}}}),
  };
  const TicketListing l = ListTickets(tickets);
  EXPECT_EQ(l.countText, "Eingelesen: 2 Systemscheine und ein Normalschein");
  ASSERT_EQ(l.grid.rows, 6);
  ASSERT_EQ(l.systems.rows, 6);
  EXPECT_EQ(Row(l.grid, 1, 0, 4), (std::vector<std::string>{"1", "S1", "014", "7654321", "2"}));
  // Box 1 starts at box + 1 = 2, so its fourteen numbers run from 2 to 15 and end in column 4 + 13
  // = 17.
  EXPECT_EQ(l.grid.At(1, 17), "15");  // fourteen numbers of box 1: 2..15
  EXPECT_EQ(l.grid.At(1, 18), "");
  EXPECT_EQ(Row(l.grid, 2, 0, 4), (std::vector<std::string>{"", "", "008", "", "3"}));
  EXPECT_EQ(l.grid.At(2, 11), "10");
  EXPECT_EQ(Row(l.grid, 3, 2, 4), (std::vector<std::string>{"016", "", "4"}));
  // Box 3 starts at 4, so sixteen numbers end at 19 in column 4 + 15 = 19.
  EXPECT_EQ(l.grid.At(3, 19), "19");  // sixteen numbers: 4..19
  EXPECT_EQ(Row(l.grid, 4, 0, 4), (std::vector<std::string>{"2", "S2", "015", "7654321", "2"}));
  EXPECT_EQ(l.grid.At(4, 18), "16");
  EXPECT_EQ(Row(l.systems, 1, 0, 1), (std::vector<std::string>{"19", "014"}));
  EXPECT_EQ(Row(l.systems, 4, 0, 1), (std::vector<std::string>{"20", "015"}));
  EXPECT_EQ(Row(l.grid, 5, 0, 2), (std::vector<std::string>{"3", "N1", "normal"}));
  // The pop-up commands stay with the systems the detail window offers.
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 1), 0);
  // Row 1 holds system 19 (014) and gives 0, while row 2 holds system 13 (008) and gives 13.
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 2), 13);
}

TEST(TicketListing, EveryTicketKeepsItsFirstRow) {
  // Tickets without boxes and without a slip number are listed all the same.
  const std::vector<TGetippt> tickets = {
      System(1, "S1", {}, ""),
      Normal(2, "N1", {}, ""),
      Normal(3, "N2", {{1, {1, 2, 3, 4, 5, 6}}}),
  };
  const TicketListing l = ListTickets(tickets);
  // A ticket without boxes still takes one row, so the result is the heading plus three rows. A
  // system ticket without boxes shows no system name, and an empty slip number stays empty.
  ASSERT_EQ(l.grid.rows, 4);
  EXPECT_EQ(Row(l.grid, 1, 0, 3), (std::vector<std::string>{"1", "S1", "", ""}));
  EXPECT_EQ(Row(l.grid, 2, 0, 3), (std::vector<std::string>{"2", "N1", "normal", ""}));
  EXPECT_EQ(Row(l.grid, 3, 0, 4), (std::vector<std::string>{"3", "N2", "normal", "1234567", "1"}));
}

TEST(TicketListing, NameColumnWithSyndicates) {
  TGetippt t;
  t.name = "N1";
  EXPECT_EQ(ListingName(t), "N1");
  // ListingName joins the name and the syndicate name looked up by TGNR with "/". A lookup that
  // finds nothing leaves the part after the "/" empty.
  t.TGNR = 3;
  EXPECT_EQ(ListingName(t), "N1/");  // the syndicate table is empty
  EXPECT_EQ(ListingName(t, {{3, "Büro"}}), "N1/Büro");
  t.name.clear();
  // Without a name the cell reads "TG " followed by the syndicate name.
  EXPECT_EQ(ListingName(t, {{3, "Büro"}}), "TG Büro");
  EXPECT_EQ(ListingName(t), "TG ");
  // A TGNR of -1 adds nothing, so an empty name gives an empty cell.
  t.TGNR = -1;
  EXPECT_EQ(ListingName(t), "");
}

TEST(TicketListing, PopupSystemAndNumbersOfARow) {
  const TicketListing l = ListTickets({Normal(1, "N1", {{1, {1, 2, 3, 4, 5, 6}}}), System(2, "S1", {{1, 1}, {4, 4}})});
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 1), 0);  // normal row
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 2), 1);
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 3), 4);
  // Row 0 is the heading and row 4 lies past the last row. Both give 0, the same as a normal row.
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 0), 0);
  EXPECT_EQ(ListedSystemOfRow(l.grid, l.systems, 4), 0);
  // Row 3 is S1's box 4, which holds system 4, so its ten numbers run from 5 to 14.
  EXPECT_EQ(ListedNumbersOfRow(l.grid, 3, 4), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

  TextGrid g = l.grid;
  g.At(3, 5).clear();
  g.At(3, 6) = "x";
  // An empty or non-numeric cell reads as 0 in its place, so the list keeps its length of ten.
  EXPECT_EQ(ListedNumbersOfRow(g, 3, 4), (std::vector<int>{5, 0, 0, 8, 9, 10, 11, 12, 13, 14}));

  // A grid with only seven columns gives 0 even for a system row.
  TextGrid narrow(7, l.grid.rows);
  EXPECT_EQ(ListedSystemOfRow(narrow, l.systems, 2), 0);
  TextGrid puf = l.systems;
  // A side grid that names system 19 makes the row give 0, the same as for 014 above.
  puf.At(2, 0) = "19";
  EXPECT_EQ(ListedSystemOfRow(l.grid, puf, 2), 0);
}

// --- TFSpeichern ----------------------------------------------------------------------

TEST(SaveLists, AdditionRenamesAndMarkedTicketsAreWritten) {
  std::vector<TGetippt> tickets = {Normal(1, "N1", {}), System(2, "S1", {}), Normal(3, "N2", {})};
  // With last index 2, all three tickets enter the lists: one system entry and two normal entries,
  // each of them marked.
  SaveLists lists = MakeSaveLists(tickets, 2);
  ASSERT_EQ(lists.systems.size(), 1u);
  ASSERT_EQ(lists.normals.size(), 2u);
  EXPECT_EQ(MarkedCount(lists.normals), 2);
  // The untouched lists are kept so that AssignStandardNames can restore them later.
  const SaveLists remembered = lists;

  // An empty addition is refused with kEmptyAdditionMessage and renames nothing.
  EXPECT_EQ(AssignAddition(lists, ""), kEmptyAdditionMessage);
  EXPECT_EQ(lists.normals[0].text, "N1");

  EXPECT_EQ(AssignAddition(lists, "Hugo"), "");
  // TicketsToSave takes the list texts as names, with the addition and a "-" in front. It keeps
  // each Nr and also renames the caller's tickets.
  std::vector<TGetippt> saved = TicketsToSave(tickets, 2, lists);
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].name, "Hugo-N1");
  EXPECT_EQ(saved[1].name, "Hugo-S1");
  EXPECT_EQ(saved[2].name, "Hugo-N2");
  EXPECT_EQ(saved[1].Nr, 2);
  EXPECT_EQ(tickets[2].name, "Hugo-N2");  // the entry's list follows

  // An unmarked entry is not renamed. Marked entries get the new prefix on top of their current
  // text.
  lists.normals[0].marked = false;
  EXPECT_EQ(AssignAddition(lists, "X"), "");
  EXPECT_EQ(lists.normals[1].text, "X-Hugo-N2");  // prefixes twice
  EXPECT_FALSE(lists.normals[0].marked);
  // AssignStandardNames brings back the remembered texts and leaves the marks as they were set.
  AssignStandardNames(lists, remembered);
  EXPECT_EQ(lists.normals[1].text, "N2");
  EXPECT_FALSE(lists.normals[0].marked);

  // Only the two marked tickets are saved, in file order. The unmarked N1 keeps the name given by
  // the earlier save.
  saved = TicketsToSave(tickets, 2, lists);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].name, "S1");
  EXPECT_EQ(saved[1].name, "N2");
  EXPECT_EQ(tickets[0].name, "Hugo-N1");  // unmarked: untouched
}

TEST(SaveLists, NamesAreCutToTwentyCharacters) {
  std::vector<TGetippt> tickets = {Normal(1, "Übermäßig-langer-Name", {})};
  SaveLists lists = MakeSaveLists(tickets, 0);
  ASSERT_EQ(AssignAddition(lists, "Größenwahn"), "");
  const auto saved = TicketsToSave(tickets, 0, lists);
  ASSERT_EQ(saved.size(), 1u);
  // The cut counts characters, not bytes. "Größenwahn-" is eleven characters, which leaves nine
  // for the old name: "Übermäßig".
  EXPECT_EQ(saved[0].name, "Größenwahn-Übermäßig");
  EXPECT_EQ(CutToCharacters("äöü", 2), "äö");
  EXPECT_EQ(CutToCharacters("abc", 20), "abc");
}

TEST(SaveLists, LastIndexLimitsTheTickets) {
  std::vector<TGetippt> tickets = {Normal(1, "N1", {}), Normal(2, "N2", {})};
  // The last index counts from 0 and is capped at the ticket count, so -1 gives empty lists and 9
  // gives all of them.
  EXPECT_TRUE(MakeSaveLists(tickets, -1).normals.empty());
  EXPECT_EQ(MakeSaveLists(tickets, 0).normals.size(), 1u);
  EXPECT_EQ(MakeSaveLists(tickets, 9).normals.size(), 2u);
  SaveLists lists = MakeSaveLists(tickets, 0);
  EXPECT_EQ(TicketsToSave(tickets, 0, lists).size(), 1u);
}

// --- TFSpeichern2 ---------------------------------------------------------------------

namespace {

// Builds n data rows under a heading. Column 0 holds the row number, and columns 1..6 hold (r +
// 7c) mod 49 + 1, which gives six different numbers within 1..49.
TextGrid Rows(int n) {
  TextGrid g(7, n + 1);
  for (int r = 1; r <= n; ++r) {
    g.At(r, 0) = std::to_string(r);
    for (int c = 1; c <= 6; ++c) g.At(r, c) = std::to_string((r + c * 7) % 49 + 1);
  }
  return g;
}

}  // namespace

TEST(RowSave, CountsByBoxOption) {
  struct Case {
    int rows, index, boxes, tickets;
  };
  // Index 0, 1 and 2 give 10, 12 and 14 boxes per ticket, and index 7 gives 12. The ticket count
  // is the row count divided by the boxes, rounded up: 25 rows at 12 boxes make 3 tickets, 24 rows
  // make 2.
  const Case cases[] = {{25, 1, 12, 3}, {24, 1, 12, 2}, {25, 0, 10, 3}, {28, 2, 14, 2}, {1, 2, 14, 1}, {0, 1, 12, 0},
                        {13, 7, 12, 2}};
  for (const Case& c : cases) {
    const RowSaveCounts counts = CountRowSave(Rows(c.rows), c.index);
    EXPECT_EQ(counts.boxes, c.boxes) << c.rows << "/" << c.index;
    EXPECT_EQ(counts.rows, c.rows);
    EXPECT_EQ(counts.tickets, c.tickets) << c.rows << "/" << c.index;
  }
  // A default TextGrid counts as zero rows.
  EXPECT_EQ(CountRowSave(TextGrid(), 1).rows, 0);
}

TEST(RowSave, TwentyFiveRowsAtTwelveBoxesMakeThreeTickets) {
  const TextGrid grid = Rows(25);
  // These four flags give j77 1, j6 0 and VTag 3 on every ticket, while the flags in the next test
  // give j77 0, j6 1 and VTag 0.
  const auto tickets = BuildRowTickets(grid, CountRowSave(grid, 1), {false, true, true, true});
  ASSERT_EQ(tickets.size(), 3u);
  for (int a = 0; a < 3; ++a) {
    const TGetippt& t = tickets[std::size_t(a)];
    EXPECT_EQ(t.Nr, a + 1);
    EXPECT_EQ(t.KastDef, 12);
    EXPECT_FALSE(t.system);
    EXPECT_EQ(t.TGNR, 0);
    EXPECT_EQ(t.j77, 1);
    EXPECT_EQ(t.j6, 0);
    EXPECT_EQ(t.VTag, 3);
    EXPECT_TRUE(t.name.empty());
    EXPECT_TRUE(t.spiel77.empty());
  }
  // Ticket 2 starts with grid row 13, because rows 1..12 filled ticket 1, and its box 12 holds row
  // 24.
  EXPECT_EQ(tickets[1].nz[0][0], std::stoi(grid.At(13, 1)));
  EXPECT_EQ(tickets[1].nz[11][5], std::stoi(grid.At(24, 6)));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(tickets[2].nz[0][std::size_t(c)], std::stoi(grid.At(25, c + 1)));
  // The last ticket holds only row 25, and its boxes at indexes 1 to 13 stay all zero.
  for (int box = 1; box < 14; ++box) EXPECT_EQ(tickets[2].nz[std::size_t(box)], (std::array<std::uint8_t, 6>{}));
}

TEST(RowSave, DayCodesAndGames) {
  EXPECT_EQ(DayCode(true, true), 3);
  EXPECT_EQ(DayCode(true, false), 2);
  EXPECT_EQ(DayCode(false, true), 1);
  EXPECT_EQ(DayCode(false, false), 0);
  const TextGrid grid = Rows(1);
  const auto t = BuildRowTickets(grid, CountRowSave(grid, 0), {true, false, false, false});
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].j77, 0);
  EXPECT_EQ(t[0].j6, 1);
  EXPECT_EQ(t[0].VTag, 0);
  EXPECT_EQ(t[0].KastDef, 10);
}

TEST(RowSave, EmptyOrForeignCellsGiveZero) {
  TextGrid grid = Rows(2);
  grid.At(1, 2).clear();
  grid.At(1, 3) = "50";
  grid.At(1, 4) = "abc";
  grid.At(2, 6) = " 7 ";
  const auto t = BuildRowTickets(grid, CountRowSave(grid, 1), {});
  ASSERT_EQ(t.size(), 1u);
  // An empty cell, a number above 49 and text each give 0. A number with spaces around it, such as
  // " 7 ", still reads as 7.
  EXPECT_EQ(t[0].nz[0][1], 0);
  EXPECT_EQ(t[0].nz[0][2], 0);
  EXPECT_EQ(t[0].nz[0][3], 0);
  EXPECT_EQ(t[0].nz[0][0], std::stoi(grid.At(1, 1)));
  EXPECT_EQ(t[0].nz[1][5], 7);
}

// --- the shipped demo file ----------------------------------------------------------------

TEST(ShippedDemo, ReadsAndListsWithNormalAndSystemSlips) {
  // The demo file sits one folder above the shipped data folder.
  const auto file = std::filesystem::path(KW_SHIPPED_DIR) / ".." / kDemoTicketFileName;
  const TicketFileResult read = ReadTicketFile(file);
  ASSERT_EQ(read.error, "");
  ASSERT_GE(read.tickets.size(), 4u);
  const TicketListing l = ListTickets(read.tickets);
  EXPECT_GT(l.systemTickets, 0);
  EXPECT_GT(l.normalTickets, 0);
  EXPECT_EQ(l.countText, TicketCountText(l.systemTickets, l.normalTickets));
  int listedRows = 0;
  // Each read ticket is checked for a name, a seven-character slip number and a day code from 1 to
  // 3. System boxes must hold ascending numbers within 1..49 up to the system's count, with zeros
  // after that. Normal boxes whose first number is nonzero must lie within KastDef and ascend up
  // to at most 49.
  for (const TGetippt& t : read.tickets) {
    EXPECT_FALSE(t.name.empty());
    EXPECT_EQ(t.spiel77.size(), 7u);
    EXPECT_TRUE(t.VTag >= 1 && t.VTag <= 3);
    if (t.system) {
      EXPECT_TRUE(t.KastDef == 4 || t.KastDef == 6);
      for (int b = 0; b < kMaxSystemBoxes; ++b) {
        const int s = t.sysNr[std::size_t(b)];
        if (s == 0) continue;
        ASSERT_TRUE(IsSlipSystem(s));
        ++listedRows;
        const int z = ScheinSysteme()[std::size_t(s)].z;
        for (int i = 0; i < kMaxSystemNumbers; ++i) {
          const int n = t.sysz[std::size_t(b)][std::size_t(i)];
          EXPECT_TRUE(i < z ? (n >= 1 && n <= 49) : n == 0);
          if (i > 0 && i < z) {
            EXPECT_LT(t.sysz[std::size_t(b)][std::size_t(i - 1)], n);
          }
        }
      }
    } else {
      EXPECT_TRUE(t.KastDef == 10 || t.KastDef == 12 || t.KastDef == 14);
      for (int b = 0; b < kMaxNormalBoxes; ++b) {
        const auto& box = t.nz[std::size_t(b)];
        if (box[0] == 0) continue;
        EXPECT_LT(b, t.KastDef);
        ++listedRows;
        for (int i = 1; i < 6; ++i) EXPECT_LT(box[std::size_t(i - 1)], box[std::size_t(i)]);
        EXPECT_LE(box[5], 49);
      }
    }
  }
  // Each filled box counted above must give exactly one listing row, plus the heading.
  EXPECT_EQ(l.grid.rows, 1 + listedRows);
}
