#pragma once
// Gives the marked tickets of an open ticket file to a syndicate (or to none) and saves the file.
#include <QDialog>
#include <vector>

#include "data/TicketRecord.h"

class AppState;
class SyndicateChooser;
class QListWidget;
class QPushButton;

class TFTGZuordnen : public QDialog {
  Q_OBJECT
 public:
  // tickets: the ticket array of the tab; file: where it was read from. `selected` is marked first.
  TFTGZuordnen(AppState& state, std::vector<kw::TGetippt>& tickets, const QString& file, int selected,
               QWidget* parent);

  // Assigns, writes the file and returns true; false when nothing changed (the user was told why).
  bool BZuordnenClick();

  QListWidget* LScheine = nullptr;
  SyndicateChooser* TG = nullptr;
  QPushButton* BZuordnen = nullptr;
  QPushButton* BAbbrechen = nullptr;

 private:
  AppState& state_;
  std::vector<kw::TGetippt>& tickets_;
  QString file_;
};
