#pragma once
// The tip center's shared state: the chosen numbers, the bank numbers among them and where the
// player is in picking a system. One instance lives for the whole run; windows show what it holds.
#include <cstdint>
#include <functional>
#include <string>

#include "common/NumberSet.h"
#include "tipcenter/BudgetSearch.h"

namespace kw {

// A catalogue entry as the lists name it.
struct TGeleseneSysteme {
  int nr = 0;  // catalogue number 1..302, 0 = none
  int z = 0;   // numbers besides the bank numbers
  int r = 0;   // rows
  int bz = 0;  // bank numbers
  bool operator==(const TGeleseneSysteme&) const = default;
};

// The entry for catalogue system n; all zero when n is not in the catalogue.
TGeleseneSysteme GeleseneSystem(int n);

// Values of TippCenterZustand.
enum : int {
  kZustandKeineVorauswahl = 0,
  kZustandVorauswahlAufgehoben = 1,  // numbers chosen after a preselection was cancelled
  kZustandAusErgebnisfenster = 4,    // numbers chosen from the result window
  kZustandSystemVorgewaehlt = 5,     // the browser's system waits for fitting numbers
  kZustandAlternativeVorgewaehlt = 6,
  kZustandListenauswahl = 7,         // an entry of a list is selected
  kZustandAlternativePasst = 10,     // an alternative was confirmed while the numbers fitted
};

struct TipCenterState {
  NumberSet Zahlenpool = 0;  // chosen numbers that are not bank numbers
  NumberSet Bankpool = 0;    // chosen bank numbers, disjoint from Zahlenpool
  int PoolAnzahl = 0;        // all chosen numbers, bank numbers included
  int BankAnzahl = 0;
  int TippCenterZustand = kZustandKeineVorauswahl;
  TGeleseneSysteme GewaehltesSystem;      // last pick in the all-systems browser
  TGeleseneSysteme GewaehlteAlternative;  // last pick on an alternatives page
  int Suchlauf = 0;        // result-page builds, numbers the page captions
  int Alternativlauf = 0;  // alternatives pages
  // The number pool's notice of a preselected system (PHinweis) is showing; the budget search asks too.
  bool preselectionNotice = false;
};

// True when system s takes exactly the chosen numbers: z + bz = PoolAnzahl and bz = BankAnzahl.
// An empty record (nr 0) never fits.
bool Fits(const TGeleseneSysteme& s, const TipCenterState& state);

enum class PoolLook { Plain, Pool, Bank };
PoolLook LookOf(const TipCenterState& state, int x);

// A click on x (1..49) in the number pool: a bank number leaves both sets, any other number flips.
void TogglePoolNumber(TipCenterState& state, int x);
// A click on x in the bank pool: a bank number goes back to the pool, any other becomes a bank
// number. Returns the German refusal for a fifth bank number (nothing changes), else "".
std::string ToggleBankNumber(TipCenterState& state, int x);

// Bank numbers return to the pool; PoolAnzahl stays.
void ClearBankNumbers(TipCenterState& state);
// No number chosen at all.
void ClearAllNumbers(TipCenterState& state);
// Every number 1..49 chosen; bank numbers stay bank numbers.
void ChooseAllNumbers(TipCenterState& state);
// Clear all, then the given numbers (only 1..49 count) become the pool; those of them also in bank
// become bank numbers, the lowest kMaxBankNumbers when there are more.
void SetPoolNumbers(TipCenterState& state, NumberSet numbers, NumberSet bank = 0);

// Whether the number pool's "Weiter" shows: with the notice showing only when the preselected
// system fits (state 5: the browser's, state 6: the alternative), otherwise from eight numbers on.
bool WeiterVisible(const TipCenterState& state);

// A uniform integer 0..n-1 for n >= 1. Tests seed it; the windows seed it from the clock.
using RandomSource = std::function<int(int n)>;
RandomSource SeededRandomSource(std::uint64_t seed);

// Fills the pools at random as "Zufallszahlen" does. shownPoolCount is what the result window's
// count display showed before the fill (state 4 aims at it when it is 7 or more). Returns whether
// "Weiter" shows afterwards.
bool RandomFill(TipCenterState& state, int shownPoolCount, const RandomSource& random);

}  // namespace kw
