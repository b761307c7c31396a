#pragma once
// Where the input help goes next: the current slip and box, back and forward over the slips.
#include "slipentry/SlipEntry.h"

namespace kw {

struct InputHelpNav {
  int slip = 0;         // position of the current slip
  int box = 1;          // 1..boxes
  int boxes = 0;        // box count of the current slip
  int steppedBack = 0;  // slips stepped back over, lying ahead
  int backSteps = 0;    // enables the forward button while above 0
};

enum class HelpGo { Box, NextSlip, NewSlip, PreviousSlip };

// The first box with fewer than six numbers; the last box when all are complete.
int HelpStartBox(const TTippE& e, int boxes);

// After the current box got its sixth number. Box: nav.box is the next box. NextSlip: the next
// tab (a normal slip) takes over at box 1; NewSlip: a new normal slip does.
HelpGo AfterCompletedBox(InputHelpNav& nav, const TTippE& e, bool nextTabIsNormal);
// Box: nav.box moved. PreviousSlip: the previous slip takes over at its last box.
HelpGo HelpBack(InputHelpNav& nav);
// Box: nav.box moved. NextSlip: the next slip takes over at box 1.
HelpGo HelpForward(InputHelpNav& nav);
// The window calls this once it has switched slips.
void HelpEnterSlip(InputHelpNav& nav, int position, int boxes, int box);

inline bool HelpBackEnabled(const InputHelpNav& nav, bool hasPreviousSlip) { return nav.box > 1 || hasPreviousSlip; }
inline bool HelpForwardEnabled(const InputHelpNav& nav) { return nav.backSteps > 0; }

}  // namespace kw
