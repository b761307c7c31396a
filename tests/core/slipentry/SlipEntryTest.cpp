#include <gtest/gtest.h>

#include "slipentry/ClickWave.h"
#include "slipentry/InputHelp.h"
#include "slipentry/SlipEntry.h"

namespace kw {
namespace {

constexpr int k609 = 1, k612 = 3, k610 = 4;

std::array<int, kSystemOfferCount> DefaultOffers() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }

void Fill(TTippE& e, int box, std::initializer_list<int> numbers) {
  for (int n : numbers) CrossNormal(e, box, n);
}

SlipChoices Choices(const std::string& caption = "N1") {
  SlipChoices c;
  c.caption = caption;
  c.spiel77 = "1234567";
  c.rg1 = 0;
  c.rg2 = 1;
  c.saturday = true;
  c.wednesday = true;
  c.syndicate = "Kein TG-Schein";
  return c;
}

TEST(SlipCrossing, NormalBoxTakesSixAndRemovesOnSecondClick) {
  TTippE e;
  Fill(e, 3, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(CrossNormal(e, 3, 7), CrossResult::Unchanged);
  EXPECT_EQ(e.ZahlAnz[3], 6);
  EXPECT_EQ(CrossNormal(e, 3, 4), CrossResult::Removed);
  EXPECT_EQ(e.ZahlAnz[3], 5);
  EXPECT_FALSE(Contains(e.gewaehlt[3], 4));
  EXPECT_EQ(CrossNormal(e, 3, 7), CrossResult::Crossed);
  EXPECT_EQ(CrossNormal(e, 15, 7), CrossResult::Unchanged);
  EXPECT_EQ(CrossNormal(e, 1, 50), CrossResult::Unchanged);
}

TEST(SlipCrossing, SystemBoxNeedsASystemAndStopsAtItsCount) {
  TTippE e;
  SystemGauge g;
  EXPECT_EQ(CrossSystem(e, g, 1, 5), CrossResult::NeedsSystem);
  ChooseSystem(e, g, 1, k610, true);
  EXPECT_EQ(g.maximum, 10);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(CrossSystem(e, g, 1, n), CrossResult::Crossed);
  EXPECT_EQ(CrossSystem(e, g, 1, 11), CrossResult::Unchanged);
  EXPECT_EQ(e.ZahlAnz[1], 10);
  EXPECT_EQ(g.progress, 10);
}

TEST(SlipCrossing, TooManyNumbersTurnTheBarRedUntilEnoughAreRemoved) {
  TTippE e;
  SystemGauge g;
  ChooseSystem(e, g, 2, k612, true);
  for (int n = 1; n <= 12; ++n) CrossSystem(e, g, 2, n);
  // The group unchecks 612 before 609 is checked.
  ChooseSystem(e, g, 2, k612, false);
  EXPECT_EQ(g.maximum, kNoSystemGauge);
  ChooseSystem(e, g, 2, k609, true);
  EXPECT_TRUE(g.red);
  EXPECT_TRUE(e.ZuHoch[2]);
  EXPECT_EQ(g.maximum, 9);
  EXPECT_EQ(g.progress, 12);
  EXPECT_EQ(CrossSystem(e, g, 2, 40), CrossResult::Unchanged);
  CrossSystem(e, g, 2, 1);
  CrossSystem(e, g, 2, 2);
  EXPECT_TRUE(g.red);
  EXPECT_EQ(CrossSystem(e, g, 2, 3), CrossResult::Removed);
  EXPECT_FALSE(g.red);
  EXPECT_FALSE(e.ZuHoch[2]);
  EXPECT_EQ(g.progress, 9);
  EXPECT_EQ(e.SysWahl[2], k609);
}

TEST(SlipCrossing, RedBarIsJudgedAnewOnEverySystemChange) {
  TTippE e;
  SystemGauge g;
  ChooseSystem(e, g, 2, k612, true);
  for (int n = 1; n <= 12; ++n) CrossSystem(e, g, 2, n);
  ChooseSystem(e, g, 2, k612, false);
  ChooseSystem(e, g, 2, k609, true);
  ASSERT_TRUE(g.red);
  // Back to a system the twelve numbers fit: the bar is no longer red.
  ChooseSystem(e, g, 2, k609, false);
  EXPECT_FALSE(g.red);
  ChooseSystem(e, g, 2, k612, true);
  EXPECT_FALSE(g.red);
  EXPECT_FALSE(e.ZuHoch[2]);
  EXPECT_EQ(g.progress, 12);
  EXPECT_EQ(CrossSystem(e, g, 2, 13), CrossResult::Unchanged);
}

TEST(SlipCrossing, CrossesComeOffWithoutASystem) {
  TTippE e;
  SystemGauge g;
  ChooseSystem(e, g, 1, k610, true);
  for (int n = 1; n <= 10; ++n) CrossSystem(e, g, 1, n);
  ChooseSystem(e, g, 1, k610, false);
  EXPECT_EQ(CrossSystem(e, g, 1, 4), CrossResult::Removed);
  EXPECT_EQ(e.ZahlAnz[1], 9);
  EXPECT_FALSE(Contains(e.gewaehlt[1], 4));
  EXPECT_EQ(g.progress, 9);
  EXPECT_EQ(CrossSystem(e, g, 1, 4), CrossResult::NeedsSystem);  // adding still needs one
  EXPECT_EQ(e.ZahlAnz[1], 9);
}

TEST(SlipCrossing, UncheckedSystemIsNoSystem) {
  TTippE e;
  SystemGauge g;
  ChooseSystem(e, g, 1, k610, true);
  for (int n = 1; n <= 10; ++n) CrossSystem(e, g, 1, n);
  ChooseSystem(e, g, 1, k610, false);
  EXPECT_EQ(e.SysWahl[1], 0);
  EXPECT_EQ(CheckSlipBoxes(e, 6, false), kSystemForgottenMessage);
}

TEST(SlipOffers, RowsEndAtTheFirstEmptyOffer) {
  std::array<int, kSystemOfferCount> offers{1, 4, 0, 5, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const auto shown = OfferedSystems(offers);
  ASSERT_EQ(shown.size(), 11u);
  EXPECT_EQ(shown[1].system, k610);
  EXPECT_EQ(shown[1].position, 2);
  EXPECT_EQ(shown[2].position, 10);
  EXPECT_EQ(shown[2].system, 12);  // "007"
  EXPECT_EQ(shown.back().position, 18);
  EXPECT_EQ(shown.back().system, 20);
}

TEST(SlipChecks, GameNumberLengths) {
  struct Case {
    int rg1, rg2;
    const char* number;
    const char* message;
  } cases[] = {
      {1, 0, "123456", ""},
      {0, 1, "123456", kGameNumberMessage77},
      {0, 0, "1234567", ""},
      {1, 0, "12345", kGameNumberMessage6},
      {1, 1, "", ""},
  };
  for (const Case& c : cases) {
    SlipChoices s;
    s.rg1 = c.rg1;
    s.rg2 = c.rg2;
    s.spiel77 = c.number;
    EXPECT_EQ(CheckGameNumber(s), c.message) << c.rg1 << c.rg2 << c.number;
  }
}

TEST(SlipChecks, DrawDaysAndTheirTexts) {
  EXPECT_EQ(DrawDayCode(false, false), 0);
  EXPECT_EQ(DrawDayCode(true, false), 1);
  EXPECT_EQ(DrawDayCode(false, true), 2);
  EXPECT_EQ(DrawDayCode(true, true), 3);
  EXPECT_EQ(DayCodeText(3), "Sa. + Mi.");
}

TEST(SlipChecks, Boxes) {
  TTippE e;
  EXPECT_EQ(CheckSlipBoxes(e, 12, true), kNoCompleteBoxMessage);
  Fill(e, 1, {1, 2, 3, 4, 5, 6});
  Fill(e, 2, {1, 2, 3});
  EXPECT_EQ(CheckSlipBoxes(e, 12, true), kForgottenNumberMessage);
  CrossNormal(e, 2, 1), CrossNormal(e, 2, 2), CrossNormal(e, 2, 3);
  EXPECT_EQ(CheckSlipBoxes(e, 12, true), "");

  TTippE s;
  EXPECT_EQ(CheckSlipBoxes(s, 6, false), kNoSystemBoxMessage);
  SystemGauge g;
  ChooseSystem(s, g, 2, k609, true);
  for (int n = 1; n <= 8; ++n) CrossSystem(s, g, 2, n);
  EXPECT_EQ(CheckSlipBoxes(s, 6, false), kSystemForgottenMessage);
  CrossSystem(s, g, 2, 9);
  EXPECT_EQ(CheckSlipBoxes(s, 6, false), "");
}

TEST(SlipCenterTransfer, NormalSlipRowsAndTicket) {
  SlipCenter c;
  const int p = c.NewNormalSlip(12);
  EXPECT_EQ(c.DefaultCaption(p), "N1");
  Fill(c.entries[0], 2, {49, 1, 7, 13, 22, 30});
  Fill(c.entries[0], 5, {2, 3, 4, 5, 6, 8});
  EXPECT_EQ(c.Transfer(p, Choices()), "");
  ASSERT_EQ(c.GN.rows.size(), 3u);
  EXPECT_EQ(c.GN.counter, 3);
  const TableRow& r1 = c.GN.rows[1];
  EXPECT_EQ(r1, (TableRow{"1", "N1", "1", "7", "13", "22", "30", "49", "1234567", "ja", "nein", "Sa. + Mi.",
                          "Kein TG-Schein"}));
  EXPECT_EQ(c.GN.rows[2][1], "");
  EXPECT_EQ(c.GN.rows[2][8], "");
  EXPECT_EQ(c.GN.rows[2][0], "2");
  ASSERT_EQ(c.tickets.size(), 1u);
  const TGetippt& t = c.tickets[0];
  EXPECT_EQ(t.Nr, 1);
  EXPECT_EQ(t.KastDef, 12);
  EXPECT_FALSE(t.system);
  EXPECT_EQ(t.VTag, 3);
  EXPECT_EQ(t.j77, 0);
  EXPECT_EQ(t.j6, 1);
  EXPECT_EQ(t.nz[1], (std::array<std::uint8_t, 6>{1, 7, 13, 22, 30, 49}));
  EXPECT_EQ(t.nz[4], (std::array<std::uint8_t, 6>{2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(t.nz[0], (std::array<std::uint8_t, 6>{}));
  EXPECT_TRUE(c.entries[0].normal);
}

TEST(SlipCenterTransfer, RefusalChangesNothing) {
  SlipCenter c;
  c.NewNormalSlip(10);
  Fill(c.entries[0], 1, {1, 2, 3, 4, 5, 6});
  SlipChoices noDays = Choices();
  noDays.saturday = noDays.wednesday = false;
  EXPECT_EQ(c.Transfer(0, noDays), kDrawDaysMessage);
  EXPECT_EQ(c.ticketCounter, -1);
  EXPECT_TRUE(c.tickets.empty());
  EXPECT_EQ(c.GN.rows.size(), 1u);
  EXPECT_FALSE(c.IsTransferred(0));
}

TEST(SlipCenterTransfer, RepeatedTransferReplacesRowsAndTicketInPlace) {
  SlipCenter c;
  c.NewNormalSlip(10);
  c.NewNormalSlip(10);
  Fill(c.entries[0], 1, {1, 2, 3, 4, 5, 6});
  Fill(c.entries[1], 1, {11, 12, 13, 14, 15, 16});
  Fill(c.entries[1], 2, {21, 22, 23, 24, 25, 26});
  ASSERT_EQ(c.Transfer(0, Choices("N1")), "");
  ASSERT_EQ(c.Transfer(1, Choices("N2")), "");
  EXPECT_EQ(c.GN.rows.size(), 4u);
  // N1 grows by a box and is sent again: its rows stay first, N2's follow, one ticket each.
  Fill(c.entries[0], 3, {31, 32, 33, 34, 35, 36});
  ASSERT_EQ(c.Transfer(0, Choices("Neu")), "");
  ASSERT_EQ(c.GN.rows.size(), 5u);
  EXPECT_EQ(c.GN.rows[1][1], "Neu");
  EXPECT_EQ(c.GN.rows[2][2], "31");
  EXPECT_EQ(c.GN.rows[3][1], "N2");
  EXPECT_EQ(c.GN.rows[4][0], "4");
  ASSERT_EQ(c.tickets.size(), 2u);
  EXPECT_EQ(c.tickets[0].name, "Neu");
  EXPECT_EQ(c.tickets[0].Nr, 1);
  EXPECT_EQ(c.tickets[1].Nr, 2);
  // Shrinking on a repeated transfer leaves no stale rows behind.
  for (int n : {31, 32, 33, 34, 35, 36}) CrossNormal(c.entries[0], 3, n);
  ASSERT_EQ(c.Transfer(0, Choices("Neu")), "");
  EXPECT_EQ(c.GN.rows.size(), 4u);
}

TEST(SlipCenterTransfer, SystemSlipRowsOffersAndNarrowColumns) {
  SlipCenter c;
  std::array<int, kSystemOfferCount> offers = DefaultOffers();
  offers[6] = 0;  // positions 7..9 end with it
  const int p = c.NewSystemSlip(6, offers);
  EXPECT_EQ(c.DefaultCaption(p), "S1");
  TTippE& e = c.entries[0];
  auto& gauges = c.slips[0].gauges;
  ChooseSystem(e, gauges[1], 1, k610, true);
  for (int n = 40; n >= 31; --n) CrossSystem(e, gauges[1], 1, n);
  ChooseSystem(e, gauges[3], 3, k612, true);
  for (int n = 1; n <= 12; ++n) CrossSystem(e, gauges[3], 3, n);
  ASSERT_EQ(c.Transfer(p, Choices("S1")), "");
  ASSERT_EQ(c.GS.rows.size(), 3u);
  const TableRow& r1 = c.GS.rows[1];
  EXPECT_EQ(r1[2], "610");
  EXPECT_EQ(r1[3], "10");
  EXPECT_EQ(r1[4], "30");
  EXPECT_EQ(r1[5], "31");
  EXPECT_EQ(r1[14], "40");
  EXPECT_EQ(r1[15], "");
  EXPECT_EQ(r1[31], "1234567");
  EXPECT_EQ(r1[34], "Sa. + Mi.");
  EXPECT_EQ(c.GS.rows[2][2], "612");
  EXPECT_EQ(c.GS.rows[2][16], "12");
  EXPECT_EQ(NarrowColumnsFrom(c.GS), 17);
  const TGetippt& t = c.tickets[0];
  EXPECT_TRUE(t.system);
  EXPECT_EQ(t.KastDef, 6);
  EXPECT_EQ(t.sysNr, (std::array<std::uint8_t, 6>{k610, 0, k612, 0, 0, 0}));
  EXPECT_EQ(t.sysz[0][0], 31);
  EXPECT_EQ(t.sysz[0][9], 40);
  EXPECT_EQ(t.sysz[0][10], 0);
  EXPECT_EQ(t.sysAngebot, (std::array<std::uint8_t, 18>{1, 2, 3, 4, 5, 6, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(c.entries[0].normal);
}

TEST(SlipCenterTransfer, ClearedSlipKeepsItsRowsInTheirOwnTable) {
  SlipCenter c;
  c.NewNormalSlip(10);
  c.NewSystemSlip(6, DefaultOffers());
  Fill(c.entries[0], 1, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(c.Transfer(0, Choices("N1")), "");
  c.ClearSlip(0);
  auto& g = c.slips[1].gauges;
  ChooseSystem(c.entries[1], g[1], 1, k609, true);
  for (int n = 1; n <= 9; ++n) CrossSystem(c.entries[1], g[1], 1, n);
  ASSERT_EQ(c.Transfer(1, Choices("S1")), "");
  ASSERT_EQ(c.Transfer(1, Choices("S1")), "");  // a rebuild of GS
  EXPECT_EQ(c.GS.rows.size(), 2u);
  EXPECT_EQ(c.GN.rows.size(), 2u);
  EXPECT_EQ(c.slips[1].offers[0], 1);
  c.ClearSlip(1);
  EXPECT_EQ(c.slips[1].gauges[1].maximum, kNoSystemGauge);
  EXPECT_EQ(c.entries[1].ZahlAnz[1], 0);
}

TEST(SlipRestore, TicketsComeBackAsTheyWereEntered) {
  SlipCenter c;
  c.NewSystemSlip(6, DefaultOffers());
  auto& g = c.slips[0].gauges;
  ChooseSystem(c.entries[0], g[2], 2, k612, true);
  for (int n = 38; n <= 49; ++n) CrossSystem(c.entries[0], g[2], 2, n);
  ASSERT_EQ(c.Transfer(0, Choices("S1")), "");
  const RestoredSlip r = RestoreTicket(c.tickets[0], 10);
  EXPECT_EQ(r.boxes, 6);
  EXPECT_EQ(r.entry.gewaehlt, c.entries[0].gewaehlt);
  EXPECT_EQ(r.entry.ZahlAnz[2], 12);
  EXPECT_EQ(r.entry.ZahlAnz[1], 0);
  EXPECT_EQ(r.entry.SysWahl[2], k612);
  EXPECT_EQ(r.gauges[2].maximum, 12);
  EXPECT_EQ(r.gauges[2].progress, 12);
  EXPECT_EQ(r.gauges[1].maximum, kNoSystemGauge);
  EXPECT_EQ(r.choices.caption, "S1");
  EXPECT_TRUE(r.daysGiven);
  EXPECT_TRUE(r.choices.saturday && r.choices.wednesday);
}

TEST(SlipCenterOpened, OpenedTicketsAreSavedAndATransferReplacesThem) {
  SlipCenter c;
  c.NewNormalSlip(10);
  Fill(c.entries[0], 1, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(c.Transfer(0, Choices("N1")), "");
  EXPECT_TRUE(c.unsavedTickets);
  c.unsavedTickets = false;  // saved

  // A file with two tickets is opened: both join the list at once, nothing is unsaved.
  TGetippt a, b;
  a.Nr = 1;
  a.name = "Alt-1";
  a.nz[0] = {7, 8, 9, 10, 11, 12};
  b.Nr = 2;
  b.name = "Alt-2";
  b.nz[0] = {13, 14, 15, 16, 17, 18};
  for (const TGetippt* t : {&a, &b}) {
    const int p = c.NewNormalSlip(10);
    c.entries[std::size_t(p)] = RestoreTicket(*t, 10).entry;
    c.AdoptTicket(p, *t);
  }
  ASSERT_EQ(c.tickets.size(), 3u);
  EXPECT_EQ(c.ticketCounter, 2);
  EXPECT_EQ(c.tickets[2].name, "Alt-2");
  EXPECT_EQ(c.TicketIndexOf(1), 1);
  EXPECT_FALSE(c.IsPending(1));
  EXPECT_FALSE(c.unsavedTickets);
  EXPECT_EQ(c.GN.rows.size(), 2u);  // not in the table until transferred

  // Changing the first opened slip makes it pending; its transfer replaces its own ticket.
  CrossNormal(c.entries[1], 1, 12);
  CrossNormal(c.entries[1], 1, 40);
  EXPECT_TRUE(c.IsPending(1));
  ASSERT_EQ(c.Transfer(1, Choices("Alt-1")), "");
  EXPECT_FALSE(c.IsPending(1));
  ASSERT_EQ(c.tickets.size(), 3u);
  EXPECT_EQ(c.tickets[1].Nr, 1);
  EXPECT_EQ(c.tickets[1].nz[0], (std::array<std::uint8_t, 6>{7, 8, 9, 10, 11, 40}));
  EXPECT_EQ(c.tickets[2].name, "Alt-2");  // untouched, still there to be saved
  EXPECT_TRUE(c.unsavedTickets);
  EXPECT_EQ(c.GN.rows.size(), 3u);
}

TEST(SlipCenterOpened, PendingSlipsAndTheCloseQuestion) {
  SlipCenter c;
  c.NewNormalSlip(10);
  EXPECT_FALSE(c.IsPending(0));  // nothing crossed
  CrossNormal(c.entries[0], 3, 7);
  EXPECT_TRUE(c.HoldsNumbers(0));
  EXPECT_TRUE(c.IsPending(0));
  c.ClearSlip(0);
  EXPECT_FALSE(c.HoldsNumbers(0));
  EXPECT_FALSE(c.IsPending(0));

  const struct {
    int slips;
    bool unsaved;
    std::string text;
  } cases[] = {
      {0, false, ""},
      {1, false, "Ein Spielschein ist noch nicht in die Tabelle übertragen.\n\nTrotzdem schließen?"},
      {3, true,
       "3 Spielscheine sind noch nicht in die Tabelle übertragen.\n"
       "Die übertragenen Spielscheine sind noch nicht gespeichert.\n\nTrotzdem schließen?"},
      {0, true, "Die übertragenen Spielscheine sind noch nicht gespeichert.\n\nTrotzdem schließen?"},
  };
  for (const auto& k : cases) EXPECT_EQ(CloseQuestion(k.slips, k.unsaved), k.text) << k.slips << k.unsaved;
}

TEST(SlipRestore, NormalTicketKeepsItsOwnBoxCount) {
  TGetippt t;
  t.KastDef = 14;
  t.nz[13] = {1, 2, 3, 4, 5, 6};
  t.nz[0] = {7, 8, 60, 0, 9, 10};  // a foreign byte is dropped, a 0 ends the box
  EXPECT_EQ(RestoreTicket(t, 10).boxes, 14);
  EXPECT_EQ(RestoreTicket(t, 10).entry.ZahlAnz[1], 2);
  t.KastDef = 12;
  t.nz[13] = {};
  EXPECT_EQ(RestoreTicket(t, 14).boxes, 14);
  EXPECT_EQ(RestoreTicket(t, 10).boxes, 12);
  t.KastDef = 200;
  EXPECT_EQ(RestoreTicket(t, 10).boxes, 10);
}

TEST(InputHelpNavigation, SkipsCompleteBoxesAndOpensTheNextSlipAfterTheLast) {
  TTippE e;
  for (int b = 1; b <= 3; ++b) Fill(e, b, {1, 2, 3, 4, 5, 6});
  Fill(e, 5, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(HelpStartBox(e, 12), 4);
  InputHelpNav nav;
  HelpEnterSlip(nav, 0, 12, 4);
  Fill(e, 4, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(AfterCompletedBox(nav, e, false), HelpGo::Box);
  EXPECT_EQ(nav.box, 6);
  nav.box = 12;
  EXPECT_EQ(AfterCompletedBox(nav, e, false), HelpGo::NewSlip);
  EXPECT_EQ(AfterCompletedBox(nav, e, true), HelpGo::NextSlip);

  TTippE full;
  for (int b = 1; b <= 10; ++b) Fill(full, b, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(HelpStartBox(full, 10), 10);
}

TEST(InputHelpNavigation, BackOverASlipAndForwardAgain) {
  InputHelpNav nav;
  HelpEnterSlip(nav, 1, 12, 1);
  EXPECT_FALSE(HelpForwardEnabled(nav));
  EXPECT_FALSE(HelpBackEnabled(nav, false));
  EXPECT_EQ(HelpBack(nav), HelpGo::PreviousSlip);
  EXPECT_EQ(nav.steppedBack, 1);
  HelpEnterSlip(nav, 0, 12, 12);
  EXPECT_TRUE(HelpForwardEnabled(nav));
  // Completing that last box goes on to the existing second slip.
  TTippE e;
  EXPECT_EQ(AfterCompletedBox(nav, e, true), HelpGo::NextSlip);
  EXPECT_EQ(nav.steppedBack, 0);
  HelpEnterSlip(nav, 1, 12, 1);
  nav.backSteps = 1;
  HelpEnterSlip(nav, 1, 12, 11);
  EXPECT_EQ(HelpForward(nav), HelpGo::Box);
  EXPECT_EQ(nav.box, 12);
  EXPECT_FALSE(HelpForwardEnabled(nav));
  // With slips stepped back, complete boxes are not skipped.
  nav.steppedBack = 1;
  HelpEnterSlip(nav, 0, 12, 2);
  TTippE done;
  for (int b = 1; b <= 12; ++b) Fill(done, b, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(AfterCompletedBox(nav, done, true), HelpGo::Box);
  EXPECT_EQ(nav.box, 3);
}

TEST(SlipSound, ClickIsAShortPcmWave) {
  const auto wav = ClickWave();
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  const auto le32 = [&](std::size_t i) { return wav[i] | wav[i + 1] << 8 | wav[i + 2] << 16 | wav[i + 3] << 24; };
  EXPECT_EQ(std::size_t(le32(4)) + 8, wav.size());
  EXPECT_EQ(std::size_t(le32(40)) + 44, wav.size());
}

TEST(SlipRestore, SyndicateText) {
  EXPECT_EQ(SyndicateText(0), "Kein TG-Schein");
  EXPECT_EQ(SyndicateText(2, {{2, "Büro"}}), "Büro");
  EXPECT_EQ(SyndicateText(3, {{2, "Büro"}}), "");
}

}  // namespace
}  // namespace kw
