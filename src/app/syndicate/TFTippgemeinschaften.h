#pragma once
// "Tippgemeinschaften": the syndicates with their shares, price and commission, and their members.
// Edits stay in the window until "Speichern" writes the table.
#include <QWidget>
#include <optional>

#include "syndicate/SyndicateTable.h"

class AppState;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TFTippgemeinschaften : public QWidget {
  Q_OBJECT
 public:
  TFTippgemeinschaften(AppState& state, QWidget* owner);
  ~TFTippgemeinschaften() override;

  // Reads the table from disk again, unless there are unsaved changes.
  void Reload();
  const kw::SyndicateTable& Table() const { return table_; }
  bool Dirty() const { return dirty_; }

  QListWidget* LTG = nullptr;
  QPushButton* BNeu = nullptr;
  QPushButton* BLoeschen = nullptr;
  QLabel* LNr = nullptr;
  QLineEdit* EName = nullptr;
  QSpinBox* EAnteile = nullptr;
  QLineEdit* EPreis = nullptr;
  QLineEdit* EProvision = nullptr;
  QTableWidget* GMitspieler = nullptr;
  QPushButton* BMitspielerNeu = nullptr;
  QPushButton* BMitspielerLoeschen = nullptr;
  QLabel* LFrei = nullptr;
  QLabel* LFehler = nullptr;
  QPushButton* BNeuEinlesen = nullptr;
  QPushButton* BImport = nullptr;
  QPushButton* BExport = nullptr;
  QPushButton* BSpeichern = nullptr;
  QPushButton* BSchliessen = nullptr;
  QPushButton* BHilfe = nullptr;

 signals:
  void Saved();

 public slots:
  void BNeuClick();
  void BLoeschenClick();
  void BMitspielerNeuClick();
  void BMitspielerLoeschenClick();
  void BImportClick();
  void BExportClick();
  // False when nothing was saved (the user has been told why).
  bool BSpeichernClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowTable(int select);
  void ShowCurrent();
  void ShowFreeShares();
  void NameEdited();
  void SharesEdited(int shares);
  void PriceEdited();
  void CommissionEdited();
  void MemberEdited(int row, int column);
  kw::TTippG* Current();
  void Changed();

  AppState& state_;
  kw::SyndicateTable table_;
  int current_ = -1;
  bool dirty_ = false;
  bool filling_ = false;
};
