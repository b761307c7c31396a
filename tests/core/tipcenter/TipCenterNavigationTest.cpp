/*
 * Tests tip-centre navigation. A system is picked in the browser or the alternatives list, then
 * the user continues from that pick and later from the number pool. A pick whose counts already
 * match the pool builds its result page at once and counts a run in Suchlauf. Otherwise the state
 * records a preselection and returns a request text, and continuing from the pool later builds the
 * page or reruns the search. TippCenterZustand, preselectionNotice and Suchlauf are the shared
 * state these calls read and change.
 */
#include <gtest/gtest.h>

#include "tipcenter/TipCenterNavigation.h"

namespace kw {
namespace {

// Picks 1..numbers, then makes the first banks of them bank numbers; each bank toggle must
// succeed.
TipCenterState WithNumbers(int numbers, int banks) {
  TipCenterState s;
  for (int x = 1; x <= numbers; ++x) TogglePoolNumber(s, x);
  for (int x = 1; x <= banks; ++x) EXPECT_EQ(ToggleBankNumber(s, x), "");
  return s;
}

TEST(TipCenterNavigation, BrowserPickThatFitsBuildsItsPageAtOnce) {
  TipCenterState s = WithNumbers(12, 1);
  // System 51 needs 12 numbers including one bank number, which is exactly what the pool holds.
  PickInBrowser(s, GeleseneSystem(51));
  EXPECT_EQ(s.TippCenterZustand, kZustandListenauswahl);
  const PickContinueStep step = ContinueFromBrowser(s);
  EXPECT_TRUE(step.buildPage);
  EXPECT_EQ(step.system, 51);
  EXPECT_EQ(s.Suchlauf, 1);
  EXPECT_FALSE(s.preselectionNotice);
}

TEST(TipCenterNavigation, BrowserPickThatDoesNotFitAsksForNumbersThenBuildsFromThePool) {
  TipCenterState s = WithNumbers(10, 0);
  PickInBrowser(s, GeleseneSystem(51));
  const PickContinueStep step = ContinueFromBrowser(s);
  EXPECT_FALSE(step.buildPage);
  EXPECT_FALSE(step.poolWeiter);
  EXPECT_EQ(step.request,
            "Bitte wählen Sie 12 Zahlen für Ihren Tipp einschließlich einer Bankzahl, die Sie dann über den Button "
            "\"Bankzahlenwahl\" bestimmen.");
  EXPECT_EQ(s.TippCenterZustand, kZustandSystemVorgewaehlt);
  EXPECT_TRUE(s.preselectionNotice);
  EXPECT_EQ(s.Suchlauf, 0);

  // Eight numbers would show "Weiter" without the notice; with it only the fitting choice does.
  EXPECT_FALSE(WeiterVisible(s));
  TogglePoolNumber(s, 11);
  TogglePoolNumber(s, 12);
  // Twelve numbers but still no bank number: the choice does not fit yet.
  EXPECT_FALSE(WeiterVisible(s));
  ASSERT_EQ(ToggleBankNumber(s, 12), "");
  EXPECT_TRUE(WeiterVisible(s));

  const PoolContinueStep next = ContinueFromNumberPool(s);
  EXPECT_EQ(next.next, PoolNext::BuildPage);
  EXPECT_EQ(next.system, 51);
  // A run is counted only once the page is actually built.
  EXPECT_EQ(s.Suchlauf, 1);
}

TEST(TipCenterNavigation, AlternativePickThatDoesNotFitWaitsInState6) {
  TipCenterState s = WithNumbers(12, 1);
  PickAlternative(s, GeleseneSystem(135));
  const PickContinueStep step = ContinueFromAlternative(s);
  EXPECT_FALSE(step.buildPage);
  EXPECT_FALSE(step.poolWeiter);
  EXPECT_EQ(s.TippCenterZustand, kZustandAlternativeVorgewaehlt);
  EXPECT_NE(step.request.find("der beiden Bankzahlen"), std::string::npos);
  EXPECT_EQ(ContinueFromNumberPool(s).system, 135);
  // Only the page built from the pool counts a run.
  EXPECT_EQ(s.Suchlauf, 1);

  // Confirmed again outside a fresh list selection while the numbers fit: state 10, Weiter shown.
  TipCenterState fitting = WithNumbers(10, 2);
  fitting.GewaehlteAlternative = GeleseneSystem(135);
  fitting.TippCenterZustand = kZustandAlternativeVorgewaehlt;
  const PickContinueStep again = ContinueFromAlternative(fitting);
  EXPECT_FALSE(again.buildPage);
  EXPECT_TRUE(again.poolWeiter);
  EXPECT_EQ(fitting.TippCenterZustand, kZustandAlternativePasst);
  EXPECT_EQ(ContinueFromNumberPool(fitting).next, PoolNext::RunSearch);
}

// BeginChoosingNumbers reports whether it dropped a preselection. Without a pending notice the
// state moves to choosing from the result window; with one, the preselection is cancelled and the
// pool continues with a search. Neither path counts a run.
TEST(TipCenterNavigation, ChoosingFromTheResultWindowCancelsAPreselection) {
  struct Case {
    bool notice;
    bool cancelled;
    int zustand;
    PoolNext next;
  };
  for (const Case c : {Case{false, false, kZustandAusErgebnisfenster, PoolNext::CloseResultWindow},
                       Case{true, true, kZustandVorauswahlAufgehoben, PoolNext::RunSearch}}) {
    SCOPED_TRACE(c.notice);
    TipCenterState s = WithNumbers(9, 0);
    s.TippCenterZustand = kZustandSystemVorgewaehlt;
    s.preselectionNotice = c.notice;
    EXPECT_EQ(BeginChoosingNumbers(s), c.cancelled);
    EXPECT_EQ(s.TippCenterZustand, c.zustand);
    EXPECT_FALSE(s.preselectionNotice);
    EXPECT_EQ(ContinueFromNumberPool(s).next, c.next);
    EXPECT_EQ(s.Suchlauf, 0);
  }
}

}  // namespace
}  // namespace kw
