#pragma once
// The syndicate table in the program: loaded at start, offered in lists, edited in its window.
#include <map>
#include <string>

class AppState;
class QComboBox;
class QWidget;
class TFTippgemeinschaften;

// Reads "Tippgemeinschaften.csv" from the data folder into the state; a refused file is reported
// and kept as it is.
void LoadSyndicates(AppState& state);
// Number -> name, for the ticket listings and the slip entry.
std::map<int, std::string> SyndicateNamesOf(const AppState& state);

// "Kein TG-Schein" (0) and every syndicate ("1 – Büro"), the given number chosen when it exists.
void FillSyndicateCombo(QComboBox* combo, const AppState& state, int selectedNr);
// The chosen syndicate's number, 0 for "Kein TG-Schein".
int ChosenSyndicate(const QComboBox* combo);

// The window "Tippgemeinschaften", made once and brought to the front.
TFTippgemeinschaften* OpenSyndicateWindow(AppState& state, QWidget* owner);
