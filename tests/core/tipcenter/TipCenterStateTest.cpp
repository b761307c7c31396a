#include <gtest/gtest.h>

#include <vector>

#include "tipcenter/TipCenterState.h"

namespace kw {
namespace {

TipCenterState Chosen(const std::vector<int>& pool, const std::vector<int>& banks = {}) {
  TipCenterState s;
  for (int x : pool) TogglePoolNumber(s, x);
  for (int x : banks) EXPECT_EQ(ToggleBankNumber(s, x), "");
  return s;
}

TEST(TipCenterPools, TenNumbersTwoOfThemBankNumbersFitSystem135Only) {
  const TipCenterState s = Chosen({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {4, 9});
  EXPECT_EQ(s.PoolAnzahl, 10);
  EXPECT_EQ(s.BankAnzahl, 2);
  EXPECT_EQ(CountOf(s.Zahlenpool), 8);
  EXPECT_EQ(LookOf(s, 4), PoolLook::Bank);
  EXPECT_EQ(LookOf(s, 5), PoolLook::Pool);
  EXPECT_EQ(LookOf(s, 11), PoolLook::Plain);
  EXPECT_EQ(GeleseneSystem(135), (TGeleseneSysteme{135, 8, 14, 2}));
  EXPECT_TRUE(Fits(GeleseneSystem(135), s));
  EXPECT_FALSE(Fits(GeleseneSystem(137), s));
}

TEST(TipCenterPools, EveryClickKeepsTheCountsAndTheSetsApart) {
  struct Case {
    const char* what;
    std::vector<int> pool, banks;
    void (*act)(TipCenterState&);
    int poolCount, bankCount, zahlenpoolSize;
    PoolLook lookOf9;
  };
  const std::vector<Case> cases{
      {"a bank number clicked in the number pool leaves both sets", {1, 5, 9, 20}, {9},
       [](TipCenterState& s) { TogglePoolNumber(s, 9); }, 3, 0, 3, PoolLook::Plain},
      {"a bank number clicked in the bank pool goes back to the pool", {1, 5, 9, 20}, {9},
       [](TipCenterState& s) { EXPECT_EQ(ToggleBankNumber(s, 9), ""); }, 4, 0, 4, PoolLook::Pool},
      {"clearing the bank numbers keeps the count", {1, 5, 9, 20}, {9, 20},
       [](TipCenterState& s) { ClearBankNumbers(s); }, 4, 0, 4, PoolLook::Pool},
      {"choose all keeps the bank numbers", {1, 5, 9, 20}, {9, 20},
       [](TipCenterState& s) { ChooseAllNumbers(s); }, 49, 2, 47, PoolLook::Bank},
      {"clear all", {1, 5, 9, 20}, {9, 20}, [](TipCenterState& s) { ClearAllNumbers(s); }, 0, 0, 0,
       PoolLook::Plain},
      {"a number that is not chosen cannot become a bank number", {1, 5}, {},
       [](TipCenterState& s) { EXPECT_EQ(ToggleBankNumber(s, 9), ""); }, 2, 0, 2, PoolLook::Plain},
      {"numbers outside 1..49 are no numbers", {1, 5}, {},
       [](TipCenterState& s) { TogglePoolNumber(s, 0); TogglePoolNumber(s, 50); TogglePoolNumber(s, 63); },
       2, 0, 2, PoolLook::Plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TipCenterState s = Chosen(c.pool, c.banks);
    c.act(s);
    EXPECT_EQ(s.PoolAnzahl, c.poolCount);
    EXPECT_EQ(s.BankAnzahl, c.bankCount);
    EXPECT_EQ(CountOf(s.Zahlenpool), c.zahlenpoolSize);
    EXPECT_EQ(s.Zahlenpool & s.Bankpool, 0u);
    EXPECT_EQ(LookOf(s, 9), c.lookOf9);
  }
}

TEST(TipCenterPools, AFifthBankNumberIsRefusedAndChangesNothing) {
  TipCenterState s = Chosen({1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4});
  const TipCenterState before = s;
  EXPECT_EQ(ToggleBankNumber(s, 5), "Bitte wählen Sie nicht mehr als vier Bankzahlen.");
  EXPECT_EQ(s.Zahlenpool, before.Zahlenpool);
  EXPECT_EQ(s.Bankpool, before.Bankpool);
  EXPECT_EQ(s.BankAnzahl, 4);
  // Giving one back is still allowed at four.
  EXPECT_EQ(ToggleBankNumber(s, 4), "");
  EXPECT_EQ(s.BankAnzahl, 3);
}

TEST(TipCenterPools, WeiterRule) {
  struct Case {
    const char* what;
    int numbers, banks;
    bool notice;
    int zustand;
    int browserSystem, alternative;
    bool shown;
  };
  const std::vector<Case> cases{
      {"seven numbers are not enough", 7, 0, false, 0, 0, 0, false},
      {"eight numbers are", 8, 0, false, 0, 0, 0, true},
      {"preselected system fits", 12, 1, true, kZustandSystemVorgewaehlt, 51, 0, true},
      {"preselected system does not fit", 20, 0, true, kZustandSystemVorgewaehlt, 51, 0, false},
      {"preselected alternative fits", 10, 2, true, kZustandAlternativeVorgewaehlt, 0, 135, true},
      {"state 5 looks at the browser's system only", 10, 2, true, kZustandSystemVorgewaehlt, 2, 135, false},
      {"nothing picked yet fits no pool, not even an empty one", 0, 0, true, kZustandSystemVorgewaehlt, 0, 0, false},
      {"a list selection alone shows nothing while the notice is up", 12, 1, true, kZustandListenauswahl, 51, 51,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> pool, banks;
    for (int x = 1; x <= c.numbers; ++x) pool.push_back(x);
    for (int x = 1; x <= c.banks; ++x) banks.push_back(x);
    TipCenterState s = Chosen(pool, banks);
    s.preselectionNotice = c.notice;
    s.TippCenterZustand = c.zustand;
    s.GewaehltesSystem = GeleseneSystem(c.browserSystem);
    s.GewaehlteAlternative = GeleseneSystem(c.alternative);
    EXPECT_EQ(WeiterVisible(s), c.shown);
  }
}

TEST(TipCenterRandomFill, TargetsTheCountsOfTheState) {
  struct Case {
    const char* what;
    int zustand;
    int browserSystem, alternative;
    bool notice;
    int shownCount;
    int exactCount;  // 0: any count 7..41
    int banks;
    bool weiter;
  };
  const std::vector<Case> cases{
      {"state 5 aims at system 51", kZustandSystemVorgewaehlt, 51, 0, true, 0, 12, 1, true},
      {"state 5 with a 49-number system gives up the aim", kZustandSystemVorgewaehlt, 176, 0, true, 0, 0, 0, false},
      {"state 6 aims at the alternative", kZustandAlternativeVorgewaehlt, 2, 135, true, 0, 10, 2, true},
      {"state 4 aims at the shown count", kZustandAusErgebnisfenster, 51, 135, false, 15, 15, 0, true},
      {"state 4 ignores a shown count below 7", kZustandAusErgebnisfenster, 0, 0, false, 6, 0, 0, true},
      {"no preselection: Weiter shows whatever is drawn", kZustandKeineVorauswahl, 0, 0, false, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      TipCenterState s = Chosen({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4});
      s.TippCenterZustand = c.zustand;
      s.GewaehltesSystem = GeleseneSystem(c.browserSystem);
      s.GewaehlteAlternative = GeleseneSystem(c.alternative);
      s.preselectionNotice = c.notice;
      const bool weiter = RandomFill(s, c.shownCount, SeededRandomSource(seed));
      if (c.exactCount > 0) {
        EXPECT_EQ(s.PoolAnzahl, c.exactCount);
      } else {
        EXPECT_GE(s.PoolAnzahl, 7);
        EXPECT_LE(s.PoolAnzahl, 41);
      }
      EXPECT_EQ(s.BankAnzahl, c.banks);
      EXPECT_EQ(s.PoolAnzahl, CountOf(s.Zahlenpool | s.Bankpool));
      EXPECT_EQ(s.Zahlenpool & s.Bankpool, 0u);
      EXPECT_EQ(weiter, c.weiter);
    }
  }
}

TEST(TipCenterRandomFill, TheSameSeedGivesTheSameNumbers) {
  TipCenterState a, b;
  a.TippCenterZustand = b.TippCenterZustand = kZustandSystemVorgewaehlt;
  a.GewaehltesSystem = b.GewaehltesSystem = GeleseneSystem(135);
  RandomFill(a, 0, SeededRandomSource(7));
  RandomFill(b, 0, SeededRandomSource(7));
  EXPECT_EQ(a.Zahlenpool, b.Zahlenpool);
  EXPECT_EQ(a.Bankpool, b.Bankpool);
  // Only numbers 1..49 are ever drawn.
  EXPECT_EQ((a.Zahlenpool | a.Bankpool) & ~(((NumberSet{1} << 50) - 1) & ~NumberSet{1}), 0u);
}

}  // namespace
}  // namespace kw
