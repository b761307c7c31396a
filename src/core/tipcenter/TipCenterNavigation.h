#pragma once
// Where the tip center goes next when the player picks a system or presses "Weiter": the state
// changes happen here, the windows only do what the returned step says.
#include <string>

#include "tipcenter/TipCenterState.h"

namespace kw {

// The result window's "Wählen..." buttons: state 4, or 1 when a preselection was showing (it is
// cancelled). Returns whether a preselection was cancelled, so the browser drops its selection.
bool BeginChoosingNumbers(TipCenterState& state);

// "Vorauswahl löschen": no preselected system any more; the number pool's "Weiter" then shows.
void CancelPreselection(TipCenterState& state);

// "Weiter" in the number pool.
enum class PoolNext {
  CloseResultWindow,  // numbers were chosen from the result window
  BuildPage,          // build the page of `system` with sub-number 0; Suchlauf is already raised
  RunSearch,          // run "Tipp suchen" with its own checks
};
struct PoolContinueStep {
  PoolNext next = PoolNext::RunSearch;
  int system = 0;
};
PoolContinueStep ContinueFromNumberPool(TipCenterState& state);

// A click on a list entry of the browser or of an alternatives page (the page's own record).
void PickInBrowser(TipCenterState& state, const TGeleseneSysteme& picked);
void PickAlternative(TipCenterState& state, const TGeleseneSysteme& picked);

// "Weiter" after a pick: either the page of `system` is built at once (sub-number 1, Suchlauf
// already raised), or the number pool is shown with the notice, `request` in its hint label and
// its "Weiter" as poolWeiter says. An alternative also closes the result window in that case.
struct PickContinueStep {
  bool buildPage = false;
  int system = 0;
  std::string request;
  bool poolWeiter = false;
};
PickContinueStep ContinueFromBrowser(TipCenterState& state);
PickContinueStep ContinueFromAlternative(TipCenterState& state);

}  // namespace kw
