#pragma once
// The winning numbers clicked on the main window's number panel.
#include "common/NumberSet.h"
#include "data/DrawRecord.h"

namespace kw {

enum class NumberLook { Normal, Selected, Zusatzzahl };

struct NumberPanel {
  NumberSet numbers = 0;   // never holds the Zusatzzahl
  int count = 0;           // numbers plus Zusatzzahl
  int zusatzzahl = 0;      // 0 = none
  int superzahl = 10;      // 10 = none
  bool superzahlEmphasized = false;  // the selected digit's red bold caption

  NumberLook LookOf(int n) const;
  void Clear();            // numbers and Zusatzzahl
  void ClearSuperzahl();

  // Returns true when the click changed the selection. Under the old plan a seventh
  // selection becomes the Zusatzzahl.
  bool ClickNumber(int n, bool oldPlan);
  // Returns true when another digit became the Superzahl (a re-click only toggles the look).
  bool ClickSuperzahl(int digit);

  void ShowDraw(const TGewZahlen& draw);
};

}  // namespace kw
