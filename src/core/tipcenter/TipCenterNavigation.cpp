/*
 * Moves the shared tip-center state through its picking stages and tells the windows what to do
 * next through the returned step structs. A pick records the chosen record and sets state 7. The
 * Continue functions then either ask for the page at once, when the pick fits the chosen numbers,
 * or switch to a preselected state and raise the notice, so that the number pool asks for matching
 * numbers. Suchlauf is raised exactly when a page build is returned.
 */
#include "tipcenter/TipCenterNavigation.h"

#include "tipcenter/SystemLists.h"

namespace kw {

bool BeginChoosingNumbers(TipCenterState& state) {
  // State 4 is set first, so that without a notice the pool's "Weiter" later closes the result
  // window; a showing notice replaces it with 1.
  state.TippCenterZustand = kZustandAusErgebnisfenster;
  if (!state.preselectionNotice) return false;
  CancelPreselection(state);
  state.TippCenterZustand = kZustandVorauswahlAufgehoben;
  return true;
}

void CancelPreselection(TipCenterState& state) {
  state.TippCenterZustand = kZustandKeineVorauswahl;
  state.preselectionNotice = false;
}

PoolContinueStep ContinueFromNumberPool(TipCenterState& state) {
  switch (state.TippCenterZustand) {
    case kZustandAusErgebnisfenster:
      return {PoolNext::CloseResultWindow, 0};
    case kZustandSystemVorgewaehlt:
      // Only states 5 and 6 build a page from the pool; 0, 1, 7 and 10 fall to the search.
      ++state.Suchlauf;
      return {PoolNext::BuildPage, state.GewaehltesSystem.nr};
    case kZustandAlternativeVorgewaehlt:
      ++state.Suchlauf;
      return {PoolNext::BuildPage, state.GewaehlteAlternative.nr};
    default:
      return {PoolNext::RunSearch, 0};
  }
}

void PickInBrowser(TipCenterState& state, const TGeleseneSysteme& picked) {
  state.GewaehltesSystem = picked;
  state.TippCenterZustand = kZustandListenauswahl;
}

void PickAlternative(TipCenterState& state, const TGeleseneSysteme& picked) {
  state.GewaehlteAlternative = picked;
  state.TippCenterZustand = kZustandListenauswahl;
}

PickContinueStep ContinueFromBrowser(TipCenterState& state) {
  const TGeleseneSysteme& s = state.GewaehltesSystem;
  const bool fits = Fits(s, state);
  // The page is built only straight after a list pick (state 7). A second "Weiter" from state 5
  // goes back to the pool even when the numbers fit, and then returns poolWeiter true.
  if (state.TippCenterZustand == kZustandListenauswahl && fits) {
    ++state.Suchlauf;
    return {true, s.nr, {}, false};
  }
  state.preselectionNotice = true;
  state.TippCenterZustand = kZustandSystemVorgewaehlt;
  return {false, s.nr, RequestText(s), fits};
}

PickContinueStep ContinueFromAlternative(TipCenterState& state) {
  const TGeleseneSysteme& s = state.GewaehlteAlternative;
  const bool fits = Fits(s, state);
  if (state.TippCenterZustand == kZustandListenauswahl && fits) {
    ++state.Suchlauf;
    return {true, s.nr, {}, false};
  }
  state.preselectionNotice = true;
  // State 10 is matched by no case in ContinueFromNumberPool, so the pool's "Weiter" then runs the
  // search; state 6 builds the alternative's page.
  state.TippCenterZustand = fits ? kZustandAlternativePasst : kZustandAlternativeVorgewaehlt;
  return {false, s.nr, RequestText(s), fits};
}

}  // namespace kw
