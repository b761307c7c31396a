/*
 * Links the syndicate table kept in AppState to the widgets. It loads the table from the data
 * folder, turns it into name maps and combo entries, reads a combo choice back and raises the
 * single shared editor window.
 */
#include "syndicate/Syndicates.h"

#include <QApplication>
#include <QComboBox>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "syndicate/TFTippgemeinschaften.h"

void LoadSyndicates(AppState& state) {
  const kw::SyndicateFileRead read = kw::LoadSyndicateFile(state.DataFile(kw::kSyndicateFile));
  // The read table is taken even when the file was refused; only a clean read records the file
  // stamp that later saves compare against.
  state.syndicates = read.table;
  state.syndicateFileError = read.error;
  if (read.error.empty()) state.fileStamps.Record(state.DataFile(kw::kSyndicateFile));
  if (!read.error.empty()) state.prompter.Error(Q(read.error));
}

std::map<int, std::string> SyndicateNamesOf(const AppState& state) {
  std::map<int, std::string> names;
  // If two syndicates shared a number, the later one's name would win.
  for (const kw::TTippG& s : state.syndicates.syndicates) names[s.nr] = s.name;
  return names;
}

void FillSyndicateCombo(QComboBox* combo, const AppState& state, int selectedNr) {
  // Blocks signals so clearing and refilling do not reach currentIndexChanged listeners with
  // intermediate indexes.
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItem(QStringLiteral("Kein TG-Schein"), 0);
  for (const kw::TTippG& s : state.syndicates.syndicates)
    combo->addItem(QString::number(s.nr) + QStringLiteral(" – ") + Q(s.name), s.nr);
  const int index = combo->findData(selectedNr);
  // A number no longer in the table, or 0, falls back to index 0, "Kein TG-Schein".
  combo->setCurrentIndex(index < 0 ? 0 : index);
}

int ChosenSyndicate(const QComboBox* combo) { return combo->currentData().toInt(); }

TFTippgemeinschaften* OpenSyndicateWindow(AppState& state, QWidget* owner) {
  // The constructor registers itself in state.windows.tippgemeinschaften, so the pointer is read
  // from there after creation.
  if (!state.windows.tippgemeinschaften) new TFTippgemeinschaften(state, owner);
  TFTippgemeinschaften* window = state.windows.tippgemeinschaften;
  window->Reload();
  // Opened from a modal dialog (a save window, the assignment) it must take the input itself.
  const Qt::WindowModality wanted = QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal;
  if (window->windowModality() != wanted) {
    // Qt applies a changed modality only when the window is shown again, so it is hidden first and
    // BringUp shows it.
    window->hide();
    window->setWindowModality(wanted);
  }
  BringUp(window);
  return window;
}
