/*
 * Holds the panel's clicked winning numbers, its Zusatzzahl and its Superzahl. The numbers live in
 * a NumberSet, and count adds one for a set Zusatzzahl. Clicks go through ClickNumber and
 * ClickSuperzahl. ShowDraw refills the panel from a stored draw after clearing it.
 */
#include "data/NumberPanel.h"

namespace kw {

NumberLook NumberPanel::LookOf(int n) const {
  // The n != 0 guard matters because 0 marks "no Zusatzzahl".
  if (n == zusatzzahl && n != 0) return NumberLook::Zusatzzahl;
  return Contains(numbers, n) ? NumberLook::Selected : NumberLook::Normal;
}

void NumberPanel::Clear() {
  numbers = 0;
  count = 0;
  zusatzzahl = 0;
}

void NumberPanel::ClearSuperzahl() {
  superzahl = 10;
  superzahlEmphasized = false;
}

bool NumberPanel::ClickNumber(int n, bool oldPlan) {
  if (n < 1 || n > 49) return false;
  // A click on a chosen number or on the Zusatzzahl deselects it. Removing the Zusatzzahl also
  // resets it to 0.
  if (Contains(numbers, n) || n == zusatzzahl) {
    numbers = Without(numbers, n);
    if (n == zusatzzahl) zusatzzahl = 0;
    --count;
    return true;
  }
  const int limit = oldPlan ? 7 : 6;
  if (count >= limit) return false;
  ++count;
  // Old plan, six numbers chosen, click on 13: count becomes 7 and 13 becomes the Zusatzzahl
  // rather than a seventh number.
  if (oldPlan && count == 7 && zusatzzahl == 0)
    zusatzzahl = n;
  else
    numbers = With(numbers, n);
  return true;
}

bool NumberPanel::ClickSuperzahl(int digit) {
  // Re-clicking the current digit only toggles its emphasis and reports no change.
  if (digit == superzahl) {
    superzahlEmphasized = !superzahlEmphasized;
    return false;
  }
  superzahl = digit;
  superzahlEmphasized = true;
  return true;
}

void NumberPanel::ShowDraw(const TGewZahlen& draw) {
  // A draw without Zusatzzahl or Superzahl clears them too, so that no hidden value
  // from an earlier draw is saved or evaluated with this one.
  Clear();
  ClearSuperzahl();
  // Values outside 1..49, such as 0 or kNotGiven, and repeated numbers are skipped, so count
  // matches the set.
  for (auto n : draw.GZ) {
    if (n >= 1 && n <= 49 && !Contains(numbers, n)) {
      numbers = With(numbers, n);
      ++count;
    }
  }
  // A Zusatzzahl equal to one of the six numbers is dropped, so it is never counted twice.
  if (draw.ZZ >= 1 && draw.ZZ <= 49 && !Contains(numbers, draw.ZZ)) {
    zusatzzahl = draw.ZZ;
    ++count;
  }
  if (draw.SZ < 10) {
    superzahl = draw.SZ;
    superzahlEmphasized = true;
  }
}

}  // namespace kw
