/*
 * Keeps the chosen numbers and bank numbers as bit sets of 1..49, and every edit ends in Recount,
 * which trims them to that range, keeps them disjoint and refreshes both counts. Fits and
 * WeiterVisible compare those counts with a picked system. RandomFill clears the pools, then draws
 * through the same toggle functions that clicks use, with a random source the caller passes in, so
 * tests can seed it.
 */
#include "tipcenter/TipCenterState.h"

#include <memory>
#include <random>
#include <vector>

#include "systems/CenterCatalog.h"

namespace kw {

namespace {

constexpr bool IsNumber(int x) { return x >= 1 && x <= 49; }

// (1 << 50) - 1 sets bits 0..49; clearing bit 0 leaves exactly the bits 1..49.
constexpr NumberSet kAllNumbers = ((NumberSet{1} << 50) - 1) & ~NumberSet{1};  // 1..49

// When a number is in both sets, the bank wins. Example: Zahlenpool {3,5} and Bankpool {5} become
// Zahlenpool {3}, BankAnzahl 1 and PoolAnzahl 2.
void Recount(TipCenterState& s) {
  s.Zahlenpool &= kAllNumbers;
  s.Bankpool &= kAllNumbers;
  s.Zahlenpool &= ~s.Bankpool;
  s.BankAnzahl = CountOf(s.Bankpool);
  s.PoolAnzahl = CountOf(s.Zahlenpool) + s.BankAnzahl;
}

}  // namespace

TGeleseneSysteme GeleseneSystem(int n) {
  const TCenterSystem* s = CenterSystem(n);
  if (!s) return {};
  return {n, s->z, s->r, s->bz};
}

bool Fits(const TGeleseneSysteme& s, const TipCenterState& state) {
  // No system picked yet must not fit an empty pool.
  return s.nr != 0 && s.z + s.bz == state.PoolAnzahl && s.bz == state.BankAnzahl;
}

PoolLook LookOf(const TipCenterState& state, int x) {
  // The bank is checked first, so a bank number always looks like one.
  if (Contains(state.Bankpool, x)) return PoolLook::Bank;
  if (Contains(state.Zahlenpool, x)) return PoolLook::Pool;
  return PoolLook::Plain;
}

void TogglePoolNumber(TipCenterState& state, int x) {
  if (!IsNumber(x)) return;
  if (Contains(state.Bankpool, x)) {
    state.Bankpool = Without(state.Bankpool, x);
    state.Zahlenpool = Without(state.Zahlenpool, x);
  } else if (Contains(state.Zahlenpool, x)) {
    state.Zahlenpool = Without(state.Zahlenpool, x);
  } else {
    state.Zahlenpool = With(state.Zahlenpool, x);
  }
  Recount(state);
}

std::string ToggleBankNumber(TipCenterState& state, int x) {
  if (!IsNumber(x)) return {};
  if (Contains(state.Bankpool, x)) {
    state.Bankpool = Without(state.Bankpool, x);
    state.Zahlenpool = With(state.Zahlenpool, x);
  } else {
    // The limit is checked before pool membership, so at kMaxBankNumbers any number not already in
    // the bank gets the refusal, chosen or not.
    if (state.BankAnzahl >= kMaxBankNumbers) return kTooManyBankNumbersMessage;
    // Only chosen numbers are offered; a number outside the pool would change PoolAnzahl unseen.
    if (!Contains(state.Zahlenpool, x)) return {};
    state.Zahlenpool = Without(state.Zahlenpool, x);
    state.Bankpool = With(state.Bankpool, x);
  }
  Recount(state);
  return {};
}

void ClearBankNumbers(TipCenterState& state) {
  // The numbers move rather than vanish, so PoolAnzahl is unchanged.
  state.Zahlenpool |= state.Bankpool;
  state.Bankpool = 0;
  Recount(state);
}

void ClearAllNumbers(TipCenterState& state) {
  state.Zahlenpool = 0;
  state.Bankpool = 0;
  Recount(state);
}

void ChooseAllNumbers(TipCenterState& state) {
  state.Zahlenpool = kAllNumbers & ~state.Bankpool;
  Recount(state);
}

void SetPoolNumbers(TipCenterState& state, NumberSet numbers, NumberSet bank) {
  ClearAllNumbers(state);
  // Values outside 1..49 in numbers are dropped by the final Recount.
  state.Zahlenpool = numbers;
  // Only chosen numbers become bank numbers, and no more than the bank pool takes.
  for (int x : SortedNumbers(bank & numbers))
    if (CountOf(state.Bankpool) < kMaxBankNumbers) state.Bankpool = With(state.Bankpool, x);
  Recount(state);
}

bool WeiterVisible(const TipCenterState& state) {
  if (state.preselectionNotice)
    return (state.TippCenterZustand == kZustandSystemVorgewaehlt && Fits(state.GewaehltesSystem, state)) ||
           (state.TippCenterZustand == kZustandAlternativeVorgewaehlt && Fits(state.GewaehlteAlternative, state));
  // From eight numbers on, since a system needs at least seven plus one.
  return state.PoolAnzahl > 7;
}

RandomSource SeededRandomSource(std::uint64_t seed) {
  auto engine = std::make_shared<std::mt19937_64>(seed);
  // Rejection keeps every value equally likely, and the same on every standard library.
  return [engine](int n) {
    // For n of 0 or 1 the result is 0 and the engine is not advanced.
    if (n <= 1) return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    // limit is the largest multiple of n not above max. For n = 2, max % 2 is 1, so limit is 2^64
    // - 2, and the 2^64 - 2 accepted values split evenly between 0 and 1.
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
    std::uint64_t v;
    do v = (*engine)();
    while (v >= limit);
    return static_cast<int>(v % range);
  };
}

bool RandomFill(TipCenterState& state, int shownPoolCount, const RandomSource& random) {
  ClearAllNumbers(state);
  int n = 0, b = 0;
  if (state.TippCenterZustand == kZustandAusErgebnisfenster) {
    n = shownPoolCount >= 7 ? shownPoolCount : 0;
  } else {
    // Every state except 4 takes its target from here: state 5 uses the browser's pick, any other
    // state uses the alternative, and an empty record gives n = 0.
    const TGeleseneSysteme& target = state.TippCenterZustand == kZustandSystemVorgewaehlt
                                         ? state.GewaehltesSystem
                                         : state.GewaehlteAlternative;
    n = target.z + target.bz;
    b = target.bz;
  }
  // A missing or impossible count becomes 7 + random(35), that is 7..41.
  if (n < 7 || n > 42) n = 7 + random(35);
  if (b > n) b = n;
  if (b > kMaxBankNumbers) b = kMaxBankNumbers;

  std::vector<int> drawn;
  NumberSet seen = 0;
  // seen skips repeated draws, because toggling a number twice would remove it again; since the
  // pools were cleared, each toggle adds.
  while (static_cast<int>(drawn.size()) < n) {
    const int x = 1 + random(49);
    if (Contains(seen, x)) continue;
    seen = With(seen, x);
    drawn.push_back(x);
    TogglePoolNumber(state, x);
  }
  std::vector<bool> picked(static_cast<std::size_t>(n), false);
  // Distinct indexes into the drawn numbers; each is in Zahlenpool and b is at most
  // kMaxBankNumbers, so each ToggleBankNumber succeeds.
  for (int k = 0; k < b;) {
    const int i = random(n);
    if (picked[static_cast<std::size_t>(i)]) continue;
    picked[static_cast<std::size_t>(i)] = true;
    ToggleBankNumber(state, drawn[static_cast<std::size_t>(i)]);
    ++k;
  }
  // Only with the notice showing does the result depend on whether the preselected system fits.
  return state.preselectionNotice ? WeiterVisible(state) : true;
}

}  // namespace kw
