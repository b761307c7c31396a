#pragma once
// "Online-Aktualisierung": downloads the day files of draws and quotas and merges them, the
// automatic check at start, the official results file, and the gaps in the history.
#include <QWidget>

#include "common/Dates.h"

class AppState;
class QAction;
class QLabel;
class QPushButton;

class TFAktuell : public QWidget {
  Q_OBJECT
 public:
  explicit TFAktuell(AppState& state, QWidget* parent = nullptr);
  ~TFAktuell() override;

  // Runs once after creation: the draw update of a day whose check is on when now - 8 days
  // reached its last draw, then its quota update at now - 9 days. Quiet, except that a refused
  // file and draws put into a gap are reported.
  void RunAutomaticCheck(kw::DateValue now);
  void ShowCheckStatus(bool wednesdayOn, bool saturdayOn);
  // The missing draw days and the due draws of both days, from the tables as they are.
  void ShowGaps(kw::DateValue now);

  // The four operations; true when something was merged.
  bool UpdateDraws(bool saturday, bool interactive);
  bool UpdateQuotas(bool saturday, bool interactive);
  // Merges the draws and quotas of an official results file; true when something was added.
  bool MergeResultsFile(const QString& file);

  QLabel* LHinweis = nullptr;
  QLabel* LStatus = nullptr;   // Wednesday
  QLabel* LStatus2 = nullptr;  // Saturday
  QLabel* LLueckenMi = nullptr;
  QLabel* LLueckenSa = nullptr;
  QPushButton* BAktMi = nullptr;
  QPushButton* BQuoAktMi = nullptr;
  QPushButton* BAktSa = nullptr;
  QPushButton* BQuoAktSa = nullptr;
  QPushButton* BEinstellung = nullptr;  // "Einstellung ändern": the options on their first page
  QAction* actAusDatei = nullptr;       // "Gewinnzahlen aus Datei übernehmen..."
  QAction* actSchliessen = nullptr;

 signals:
  // The day's draw table changed: the main window fills its lists anew.
  void DrawsMerged(bool saturday);

 public slots:
  void BAktMiClick();
  void BAktSaClick();
  void BQuoAktMiClick();
  void BQuoAktSaClick();
  void BEinstellungClick();
  void actAusDateiClick();

 private:
  void DrawsChanged(bool saturday);
  AppState& state_;
};

// The window made once (at start) and tied to the main window's draw lists; Open… brings it up.
TFAktuell* OnlineUpdateWindow(AppState& state, QWidget* owner);
TFAktuell* OpenOnlineUpdate(AppState& state, QWidget* owner);
