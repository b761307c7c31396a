#pragma once
// "Spielscheine speichern": writes the entered tickets, chosen and renamed, into a ticket file.
#include <QDialog>
#include <vector>

#include "data/TicketListing.h"

class AppState;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class SyndicateChooser;

class TFSpeichern : public QDialog {
  Q_OBJECT
 public:
  // tickets: the slip entry's ticket list, valid up to lastIndex (below 0: nothing to save).
  // Names of saved tickets are written back into it. Frees itself when closed.
  TFSpeichern(AppState& state, std::vector<kw::TGetippt>& tickets, int lastIndex, QWidget* parent = nullptr);

  QListWidget* LS = nullptr;  // system tickets
  QListWidget* LN = nullptr;  // normal tickets
  QPushButton* BGew = nullptr;   // marked entries of LN
  QPushButton* BGew2 = nullptr;  // marked entries of LS
  QToolButton* BHaken = nullptr;   // "alle" for LN; property "imageIndex" 1 = all marked
  QToolButton* BHaken2 = nullptr;  // "alle" for LS
  QLineEdit* EZusatz = nullptr;
  QPushButton* BZuweisen2 = nullptr;
  QPushButton* bsSkinButton3 = nullptr;        // "Standard zuweisen"
  SyndicateChooser* TG = nullptr;              // the syndicate of the saved tickets
  QPushButton* bsSkinSpeedButton1 = nullptr;   // "Speichern..."
  QPushButton* bsSkinSpeedButton2 = nullptr;   // "Schließen"

 signals:
  // The file was written.
  void Saved();

 public slots:
  void BHakenClick();
  void BHaken2Click();
  void LNCheckButtonClick();
  void LSClick();
  void BZuweisen2Click();
  void bsSkinButton3Click();
  void bsSkinSpeedButton1Click();
  void bsSkinSpeedButton2Click();

 private:
  kw::SaveLists CurrentLists() const;
  void ShowLists(const kw::SaveLists& lists);
  void ToggleAll(QToolButton* button, QListWidget* list);

  AppState& state_;
  std::vector<kw::TGetippt>& tickets_;
  int lastIndex_;
  kw::SaveLists remembered_;
};
