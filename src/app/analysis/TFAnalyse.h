#pragma once
// "Spielreihen-Analyse": coverage, hits and guarantees of the rows of a ticket file or a memo.
#include <QWidget>
#include <array>
#include <vector>

#include "analysis/AnalysisInput.h"
#include "analysis/RowAnalysis.h"
#include "data/TicketRecord.h"

class AppState;
class GridModel;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTextEdit;
class QToolButton;
class TFSystemdetail;

class TFAnalyse : public QWidget {
  Q_OBJECT
 public:
  explicit TFAnalyse(AppState& state, QWidget* parent = nullptr);
  ~TFAnalyse() override;

  // Memo hand-off: the lines (six numbers joined by ",") go after what m1 holds, all of it is
  // transferred under the source name, m1 gets its text back and the analysis runs.
  void AnalyseMemoRows(const std::vector<std::string>& lines, const QString& sourceName);
  // Ticket hand-off: the tickets of a ticket tab and its file; the user starts the analysis.
  void TakeTickets(const std::vector<kw::TGetippt>& tickets, const QString& file);

  const kw::AnalysisInput& Input() const { return input_; }
  const kw::AnalysisResult& Result() const { return result_; }
  bool Running() const { return running_; }

  // Rows from a ticket file
  QPushButton* BOpen1 = nullptr;
  QPushButton* bsSkinSpeedButton5 = nullptr;  // "Löschen" of Ga1
  QLabel* LEingelesen = nullptr;
  QTableView* Ga1 = nullptr;
  QTableView* GridPufAna = nullptr;  // hidden
  QMenu* pop1 = nullptr;
  QAction* TippreihenAnzeigen = nullptr;
  QAction* TippreihenUebertragen = nullptr;
  QAction* TippreihenDrucken = nullptr;
  // Rows from text
  QPlainTextEdit* m1 = nullptr;
  QPushButton* BTransfer = nullptr;
  QPushButton* BBack = nullptr;
  QPushButton* BOpen2 = nullptr;
  QPushButton* BSave1 = nullptr;
  QPushButton* bsSkinSpeedButton8 = nullptr;  // "Löschen" of m1
  // Frequency board
  QWidget* PObenRechts = nullptr;
  std::array<QLabel*, 50> PNummerWert{};  // index 1..49
  QLabel* Label1 = nullptr;
  // Analysis
  QPushButton* BAnalyseNeu = nullptr;
  QPushButton* BAbbruch = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QCheckBox* cbBZ = nullptr;
  QCheckBox* cbKomplett = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LMeldung1 = nullptr;
  QTextEdit* R1 = nullptr;
  QTableView* GE1 = nullptr;
  // Holes
  QComboBox* ComboLuecken = nullptr;
  QPushButton* BLuecken = nullptr;
  QPushButton* BDiagramm = nullptr;  // the hit table as a chart
  // Summary
  QPlainTextEdit* M2 = nullptr;
  QPushButton* BDel = nullptr;
  QPushButton* BSave2 = nullptr;
  QPushButton* BOpen3 = nullptr;
  QPushButton* BM2Drucken = nullptr;
  // n over k
  QLineEdit* e0 = nullptr;
  QLineEdit* e2 = nullptr;
  QPushButton* bsSkinSpeedButton4 = nullptr;
  QLabel* L2 = nullptr;
  QToolButton* bsSkinSpeedButton19 = nullptr;  // help
  QPushButton* BSchliessen = nullptr;

 public slots:
  void BOpen1Click();
  void bsSkinSpeedButton5Click();
  void BTransferClick();
  void BBackClick();
  void BOpen2Click();
  void BSave1Click();
  void bsSkinSpeedButton8Click();
  void BAnalyseNeuClick();
  void BAbbruchClick();
  void BDelClick();
  void BSave2Click();
  void BOpen3Click();
  void BM2DruckenClick();
  void bsSkinSpeedButton4Click();
  void BLueckenClick();
  void TippreihenAnzeigenClick();
  void TippreihenUebertragenClick();
  void TippreihenDruckenClick();
  // row: grid row of Ga1 (1 = first data row).
  void Ga1SelectCell(int row);

 signals:
  // The hole list of the last BLueckenClick was shown (tests wait for it).
  void HolesShown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTopArea(QWidget* host);
  void BuildMiddleArea(QWidget* host);
  void BuildBottomArea(QWidget* host);
  void ShowTicketLayout(const kw::AnalysisTicketGrid& grid);
  void ShowMemoLayout(const std::vector<std::array<int, 6>>& rows);
  void ClearGrid();
  void RefreshBoard();
  void SetIdle(bool idle);
  void ShowResult();
  void ShowResultTable(const kw::TextGrid& table);
  // The transfer behind "Übertragen" under the given source name; false when refused.
  bool Transfer(const std::string& sourceName);
  bool MemoEmpty() const;
  TFSystemdetail* DetailWindow();
  QString SaveName(const QString& title, const QString& filter, const QString& extension);

  AppState& state_;
  QWidget* top_ = nullptr;
  QWidget* middle_ = nullptr;
  GridModel* gridModel_ = nullptr;
  GridModel* bufferModel_ = nullptr;
  GridModel* resultModel_ = nullptr;
  kw::AnalysisInput input_;
  kw::AnalysisResult result_;
  kw::AnalysisOptions resultOptions_;
  bool complete_ = false;  // a finished, not aborted analysis of the current input
  QString undoText_;
  // What "Rückgängig" puts back besides the memo: the rows, the grid and the source before the transfer.
  kw::AnalysisInput undoInput_;
  kw::TextGrid undoGrid_, undoBuffer_;
  std::vector<int> undoWidths_;
  // The memo file last opened and the text it gave: its name is the source only while the text is unchanged.
  QString memoFileName_, memoFileText_;
  int selectedRow_ = 0;
  bool running_ = false;
  bool abort_ = false;
};

// Opens the analysis window (made on first use) and brings it up.
TFAnalyse* OpenAnalysisWindow(AppState& state, QWidget* owner);
// The hand-offs other windows use: rows as memo lines with a source name ("Zufallsreihen"), or
// the tickets of a ticket tab with its file.
TFAnalyse* AnalyseRowsInWindow(AppState& state, const std::vector<std::string>& lines, const QString& sourceName,
                               QWidget* owner);
TFAnalyse* AnalyseTicketsInWindow(AppState& state, const std::vector<kw::TGetippt>& tickets, const QString& file,
                                  QWidget* owner);
