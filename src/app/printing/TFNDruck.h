#pragma once
// "Ausdruck in Spielscheine": prints rows as crosses onto the paper slips of the chosen federal
// state: on a printer one job per slip, each confirmed by the user; into a file one page per slip.
#include <QDialog>
#include <vector>

#include "printing/SlipLayout.h"
#include "systems/RowFile.h"

class AppState;
class GridModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TFNDruck : public QDialog {
  Q_OBJECT
 public:
  explicit TFNDruck(AppState& state, QWidget* parent = nullptr);
  ~TFNDruck() override;

  // The rows of a row grid (heading in row 0) into the window, replacing what it held.
  void ShowRowsForPrinting(const kw::TextGrid& source);
  // P, S and the missing rows from the options and the grid.
  void UpdateSlipCounts();

  const kw::TextGrid& Grid() const;
  // The slip numbers of the print jobs of the last "Druckstart", in order (a repeated slip twice).
  const std::vector<int>& PrintedSlips() const { return printedSlips_; }

  QTableView* G1 = nullptr;
  QLineEdit* EBL = nullptr;       // the federal state
  QLineEdit* EFelder = nullptr;   // P
  QLineEdit* EScheine = nullptr;  // S
  QLineEdit* EHinzu = nullptr;    // rows missing on the last slip
  QLineEdit* eStart = nullptr;    // "ab Schein"
  QPushButton* BDruckstart = nullptr;
  QPushButton* BProbedruck = nullptr;
  QPushButton* BErgaenzen = nullptr;   // "manuell ergänzen"
  QPushButton* BOeffnen = nullptr;
  QPushButton* BSpeichern = nullptr;
  QPushButton* BScheine = nullptr;     // save as slips
  QPushButton* BOnline = nullptr;
  QPushButton* BAendern = nullptr;     // the state
  QPushButton* BAendern2 = nullptr;    // the boxes per slip
  QPushButton* BHilfe = nullptr;
  QPushButton* BSchliessen = nullptr;

 public slots:
  void SetStateName(const QString& name);
  bool BDruckstartClick();
  bool BProbedruckClick();
  void BErgaenzenClick();
  void BOeffnenClick();
  void BSpeichernClick();
  void BScheineClick();
  void BOnlineClick();
  void BAendernClick();
  void BAendern2Click();

 private:
  void SetGrid(kw::TextGrid grid);
  void OpenOptionsAt(int page);
  // The chosen state's slip, or null after telling the user why it cannot be printed.
  const kw::SlipLayout* UsableLayout();

  AppState& state_;
  GridModel* model_ = nullptr;
  kw::SlipCounts counts_;
  std::vector<int> printedSlips_;
};

// The print window, made on first use.
TFNDruck* SlipPrintingWindow(AppState& state, QWidget* parent);
// The same, brought up.
TFNDruck* OpenSlipPrinting(AppState& state, QWidget* owner);
// For the windows that hand rows on (the import): the rows go into the print window, which is then
// shown modally. A grid without rows is refused with "Es gibt nichts zu drucken." first.
void PrintRowsOntoSlips(AppState& state, const kw::TextGrid& rows, QWidget* parent);
