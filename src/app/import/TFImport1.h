#pragma once
// "Import für Normalscheine": rows from CSV/text, spreadsheet and Tippfuchs files in one editable
// grid, checked before they are handed on; invalid rows are shown in red.
#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

#include "import/ImportRows.h"

class AppState;
class ImportGridModel;
class QAction;
class QLabel;
class QTableView;
class QToolBar;

class TFImport1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFImport1(AppState& state, QWidget* parent = nullptr);
  ~TFImport1() override;

  void ConnectHandOffs();

  const kw::TextGrid& Grid() const;
  // Replaces the grid (as an import does) and updates the marking and the count line.
  void ShowGrid(kw::TextGrid grid, bool slipNumbers);
  bool SlipNumbers() const { return slipNumbers_; }

  // What the slip printing, the analysis and online play receive: every row checked, with the slip
  // text in column G of rows 1, 13, 25, … with slipNumbers (online play). Nullopt after the refusal
  // (nothing to hand on, or the first invalid row and the count) was shown as an error.
  std::optional<kw::ImportHandOff> RowsForHandOff(const char* emptyMessage, bool slipNumbers = false);

  QTableView* G1 = nullptr;
  QLabel* LAnzeige = nullptr;
  QLabel* LInfo = nullptr;
  QToolBar* ToolBar1 = nullptr;

  QAction* actExcel = nullptr;      // "Aus Excel-Tabelle importieren..."
  QAction* actTippfuchs = nullptr;  // "Aus Tippfuchs-Datei importieren..."
  QAction* actCsv = nullptr;        // "Aus CSV- oder Text-Datei importieren.."
  QAction* actSpeichernTabelle = nullptr;
  QAction* actSpeichernScheine = nullptr;
  QAction* actDruckTabelle = nullptr;
  QAction* actDruckScheine = nullptr;
  QAction* actDruckereinrichtung = nullptr;
  QAction* actAnalyse = nullptr;
  QAction* actHaeufigkeit = nullptr;
  QAction* actSortieren = nullptr;
  QAction* actOnline = nullptr;
  QAction* actUngueltigEntfernen = nullptr;
  QAction* actInhalt = nullptr;
  QAction* actThema = nullptr;
  QAction* actInfo = nullptr;
  QAction* actSchliessen = nullptr;

 signals:
  // The hand-offs; the windows that take them connect here and enable the commands.
  void RowsForSlipPrinting(const std::vector<kw::Row6>& rows);
  void RowsForAnalysis(const std::vector<std::string>& lines, const QString& source);
  void RowsForOnlinePlay(const std::vector<kw::Row6>& rows, const std::vector<std::string>& slipNumbers);

 public slots:
  void ExcelImportClick();
  void TippfuchsImportClick();
  void CsvImportClick();
  void SpeichernTabelleClick();
  void SpeichernScheineClick();
  bool DruckTabelleClick();
  void DruckScheineClick();
  void AnalyseClick();
  void HaeufigkeitClick();
  void SortierenClick();
  void OnlineClick();
  void UngueltigEntfernenClick();

 private:
  void BuildActions();
  void BuildControls();
  // After an import: the grid shown, or the message and what was read up to it.
  void TakeImport(kw::ImportResult result, bool slipNumbers);
  void Refresh();

  AppState& state_;
  ImportGridModel* model_ = nullptr;
  bool slipNumbers_ = false;
};

// The program's import window: made on first use, its rows handed on to the slip printing, the
// analysis and online play; then brought up.
TFImport1* OpenImportWindow(AppState& state, QWidget* owner);
