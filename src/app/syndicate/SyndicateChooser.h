#pragma once
// "Tippgemeinschaft: [list] [...]": the syndicate for tickets about to be saved, with a button that
// opens the syndicate window; the list follows the table when that window saves.
#include <QWidget>

class AppState;
class QComboBox;
class QPushButton;

class SyndicateChooser : public QWidget {
  Q_OBJECT
 public:
  SyndicateChooser(AppState& state, int selectedNr, QWidget* parent);

  // 0 for "Kein TG-Schein".
  int Chosen() const;

  QComboBox* ComboTG = nullptr;
  QPushButton* BTippgemeinschaften = nullptr;

 private:
  AppState& state_;
};
