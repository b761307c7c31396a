/*
 * Moves the input help through the boxes of one slip and across slips. Each step returns a HelpGo
 * that tells the window to stay on the slip or to switch tabs, and the window then reports the
 * slip it switched to through HelpEnterSlip. steppedBack counts slips left behind by going back,
 * and backSteps counts back presses not yet undone by forward presses.
 */
#include "slipentry/InputHelp.h"

#include <algorithm>

namespace kw {

int HelpStartBox(const TTippE& e, int boxes) {
  for (int b = 1; b <= boxes && b <= kMaxNormalBoxes; ++b)
    if (e.ZahlAnz[std::size_t(b)] < 6) return b;
  return std::max(1, std::min(boxes, kMaxNormalBoxes));
}

HelpGo AfterCompletedBox(InputHelpNav& nav, const TTippE& e, bool nextTabIsNormal) {
  // On the last box the slip is finished; a normal next tab is reused, otherwise a new slip is
  // needed and the stepped-back count is void.
  if (nav.box >= nav.boxes) {
    if (nextTabIsNormal) {
      if (nav.steppedBack > 0) --nav.steppedBack;
      return HelpGo::NextSlip;
    }
    nav.steppedBack = 0;
    return HelpGo::NewSlip;
  }
  int next = nav.box + 1;
  // Full boxes are skipped only while not stepped back, e.g. with 10 boxes, box 2 just finished
  // and boxes 3 and 4 full, the help goes to box 5; the loop stops at the last box even when it is
  // full.
  if (nav.steppedBack == 0)
    while (next < nav.boxes && next <= kMaxNormalBoxes && e.ZahlAnz[std::size_t(next)] >= 6) ++next;
  nav.box = std::min(next, nav.boxes);
  return HelpGo::Box;
}

HelpGo HelpBack(InputHelpNav& nav) {
  ++nav.backSteps;
  if (nav.box > 1) {
    --nav.box;
    return HelpGo::Box;
  }
  ++nav.steppedBack;
  return HelpGo::PreviousSlip;
}

HelpGo HelpForward(InputHelpNav& nav) {
  if (nav.backSteps > 0) --nav.backSteps;
  if (nav.box < nav.boxes) {
    ++nav.box;
    return HelpGo::Box;
  }
  if (nav.steppedBack > 0) --nav.steppedBack;
  return HelpGo::NextSlip;
}

void HelpEnterSlip(InputHelpNav& nav, int position, int boxes, int box) {
  nav.slip = position;
  nav.boxes = boxes;
  nav.box = std::clamp(box, 1, std::max(1, boxes));
}

}  // namespace kw
