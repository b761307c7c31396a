#pragma once
// The frame of one ticket tab: the listed tickets, the analysis button and the result tabs.
#include <QWidget>

#include "data/TicketListing.h"

class AppState;
class GridModel;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTabWidget;
class QToolButton;
class TFSystemdetail;

class TFrameAuswertung : public QWidget {
  Q_OBJECT
 public:
  // t: the tab number (1-based position in state.ticketLists); file: the ticket file's path.
  TFrameAuswertung(AppState& state, int t, const QString& file, QWidget* parent = nullptr);

  // Fills g1, GridPufAna1 and LBez.
  void ShowListing(const kw::TicketListing& listing);

  int Tag() const { return tag_; }
  // The period of the last period evaluation in this tab, which "Abrechnung" settles.
  void SetLastPeriod(bool wednesday, double from, double to);
  const kw::TextGrid& Grid() const;        // g1, row 0 the heading
  const kw::TextGrid& SystemGrid() const;  // GridPufAna1, parallel to g1
  // The grid row the pop-up commands act on, 0 when they are disabled.
  int SelectedSystemRow() const { return selectedRow_; }

  // A detailed period run adds one result tab per draw. While it runs the result tabs are hidden
  // (so adding a tab does not lay out all the others) and the progress bar with "Stopp" shows;
  // at the end the last tab is shown. A long run shown as one list keeps its results in view.
  void BeginLongRun(int draws, bool hideResults = true);
  void StepLongRun(int done);
  void EndLongRun();

  QLabel* LBez = nullptr;
  QTableView* g1 = nullptr;
  QTableView* GridPufAna1 = nullptr;  // hidden
  QLabel* LDatei = nullptr;           // hidden: the ticket file
  QWidget* PObenRechts = nullptr;
  QPushButton* PAnalyse = nullptr;
  QPushButton* BTG = nullptr;          // "Tippgemeinschaft...": assign tickets to a syndicate
  QPushButton* BAbrechnung = nullptr;  // the syndicates' statement over the last period
  QTabWidget* PCG2 = nullptr;  // the result tabs
  QToolButton* bsSkinSpeedButton1 = nullptr;  // "Aktiven Reiter schließen"
  QToolButton* bsSkinSpeedButton2 = nullptr;  // "Alle Reiter schließen"
  QToolButton* BExcel = nullptr;    // "Excel-Export" of the active result tab
  QToolButton* BDrucken = nullptr;  // "Drucken" of the active result tab
  QProgressBar* PBLauf = nullptr;  // progress of a detailed period run, shown only while it runs
  QPushButton* BStop = nullptr;    // "Stopp": ends that run
  QMenu* PopupMenu1 = nullptr;
  QAction* TippreihendesSystemsanzeigen1 = nullptr;
  QAction* TippreihendesSystemsausdrucken1 = nullptr;

 signals:
  // After a result tab was closed by the button "Aktiven Reiter schließen".
  void ResultTabClosed();
  // After "Alle Reiter schließen": the result counter goes back to 0.
  void AllResultTabsClosed();
  // "Stopp" during a detailed period run.
  void StopRequested();

 public slots:
  // row: grid row of g1 (1 = first ticket row).
  void g1SelectCell(int row);
  void TippreihendesSystemsanzeigen1Click();
  void TippreihendesSystemsausdrucken1Click();
  void bsSkinSpeedButton1Click();
  void bsSkinSpeedButton2Click();
  // The active result tab as an .xlsx file / on the printer; false when nothing happened.
  bool BExcelClick();
  bool BDruckenClick();

 private:
  void ShowPopup(const QPoint& pos);
  void UpdateResultButtons();
  // The system detail window, created on first use.
  TFSystemdetail* DetailWindow();

  void BTGClick();
  void BAbrechnungClick();

  AppState& state_;
  int tag_;
  bool periodWednesday_ = false;
  double periodFrom_ = 0, periodTo_ = -1;
  GridModel* listModel_ = nullptr;
  GridModel* systemModel_ = nullptr;
  int selectedRow_ = 0;
};
