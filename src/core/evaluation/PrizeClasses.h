#pragma once
// The prize classes of LOTTO 6aus49 under both plans, and the hit counters a ticket's rows are
// counted in. Everything that maps hits to counters, counters to classes or names a class column
// reads it from here.
#include <array>
#include <cstddef>
#include <span>

namespace kw {

enum class PrizePlan { Old, New };

// What a row needs besides its hits: the Zusatzzahl in the row (old plan) or the Superzahl on
// the ticket's slip number.
enum class PrizeExtra { None, Zusatzzahl, Superzahl };

struct PrizeClass {
  int counter;        // index into HitCounters, 1..
  int hits;           // winning numbers in the row, 1..6
  PrizeExtra extra;
  int cls;            // prize class 1..9; 0 pays nothing
  const char* name;   // column heading, "" for the counters that pay nothing
};

// In counter order. Under the old plan the Superzahl splits only six hits and the Zusatzzahl
// three to five; under the new plan the Superzahl splits two to six hits.
inline constexpr std::array<PrizeClass, 10> kOldPlanClasses{{
    {1, 1, PrizeExtra::None, 0, ""},
    {2, 2, PrizeExtra::None, 0, ""},
    {3, 3, PrizeExtra::None, 8, "  3"},
    {4, 3, PrizeExtra::Zusatzzahl, 7, "3+ZZ"},
    {5, 4, PrizeExtra::None, 6, "  4"},
    {6, 4, PrizeExtra::Zusatzzahl, 5, "4+ZZ"},
    {7, 5, PrizeExtra::None, 4, "  5"},
    {8, 5, PrizeExtra::Zusatzzahl, 3, "5+ZZ"},
    {9, 6, PrizeExtra::None, 2, "  6"},
    {10, 6, PrizeExtra::Superzahl, 1, "6+SZ"},
}};
inline constexpr std::array<PrizeClass, 11> kNewPlanClasses{{
    {1, 1, PrizeExtra::None, 0, ""},
    {2, 2, PrizeExtra::None, 0, ""},
    {3, 2, PrizeExtra::Superzahl, 9, "2+SZ"},
    {4, 3, PrizeExtra::None, 8, "  3"},
    {5, 3, PrizeExtra::Superzahl, 7, "3+SZ"},
    {6, 4, PrizeExtra::None, 6, "  4"},
    {7, 4, PrizeExtra::Superzahl, 5, "4+SZ"},
    {8, 5, PrizeExtra::None, 4, "  5"},
    {9, 5, PrizeExtra::Superzahl, 3, "5+SZ"},
    {10, 6, PrizeExtra::None, 2, "  6"},
    {11, 6, PrizeExtra::Superzahl, 1, "6+SZ"},
}};

constexpr std::span<const PrizeClass> PrizeClasses(PrizePlan plan) {
  if (plan == PrizePlan::Old) return kOldPlanClasses;
  return kNewPlanClasses;
}

// The classes that pay: 8 (old plan) or 9 (new plan), one column each in the result grids.
constexpr int ClassCount(PrizePlan plan) {
  int n = 0;
  for (const PrizeClass& p : PrizeClasses(plan)) n += p.cls != 0 ? 1 : 0;
  return n;
}

// The counter a row with `hits` winning numbers counts in (hits 1..6; 0 for none), with or
// without the Zusatzzahl in the row and the Superzahl on the ticket. Where the plan does not
// tell the two apart, the plain counter: an old-plan row with two hits and the Zusatzzahl counts
// in counter 2, a new-plan row with one hit and the Superzahl in counter 1.
constexpr int CounterOf(PrizePlan plan, int hits, bool zusatzzahl, bool superzahl) {
  int plain = 0;
  for (const PrizeClass& p : PrizeClasses(plan)) {
    if (p.hits != hits) continue;
    if (p.extra == PrizeExtra::None) plain = p.counter;
    if ((p.extra == PrizeExtra::Zusatzzahl && zusatzzahl) || (p.extra == PrizeExtra::Superzahl && superzahl))
      return p.counter;
  }
  return plain;
}

// The counter of prize class 1..9; 0 when the plan has no such class (class 9 under the old plan).
constexpr int CounterOfClass(PrizePlan plan, int cls) {
  for (const PrizeClass& p : PrizeClasses(plan))
    if (cls >= 1 && p.cls == cls) return p.counter;
  return 0;
}

}  // namespace kw
