#pragma once
// The main window: draw selection, number panel, ticket area and every menu of the program.
#include <QMainWindow>
#include <array>

#include "data/DrawDay.h"
#include "data/DrawHistory.h"
#include "data/NumberPanel.h"

class AppState;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QWidget;
class TicketTabs;
class EvaluationController;
class NewsPanel;

using DrawDay = kw::DrawDay;

class TFAuswertung : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFAuswertung(AppState& state, QWidget* parent = nullptr);

  // Draw tables and lists
  void FillSaturdayLists();
  void FillWednesdayLists();
  void ClearWednesdayLists();
  // After a merge into the day's table: the lists anew (the Wednesday ones cleared first).
  void ShowMergedDraws(bool saturday);
  // After a new draw: what the syndicates of the start ticket file won on it, in the hint line.
  // index: the draw in the day's table, -1 for the newest.
  void ShowSyndicateHint(bool saturday, int index = -1);
  void ShowDraw(DrawDay day, int index);

  // One day's controls: its draw list, period, selector and evaluation buttons.
  struct DayControls {
    QComboBox* drawList;
    QComboBox* from;
    QComboBox* to;
    QSpinBox* selector;
    QPushButton* current;
    QCheckBox* detail;
    QPushButton* go;
    QPushButton* stop;
  };
  DayControls Controls(DrawDay day) const;
  // The day whose tab is in front on the left.
  DrawDay LeftDay() const;
  const kw::NumberPanel& Panel() const { return panel_; }

  // Mirrors of the options
  void SetSofortChecked(bool on);
  void SetDetailMiChecked(bool on);
  void SetDetailSaChecked(bool on);
  void SetNewsLoading(bool on);

  // Tab index of the day page controls: 0 = "Mittwoch", 1 = "Samstag"
  static constexpr int kTabMittwoch = 0;
  static constexpr int kTabSamstag = 1;

  // Controls named as in the program's layout
  QMenuBar* MM1 = nullptr;
  QToolBar* bsSkinToolBar2 = nullptr;
  QGroupBox* Gr1 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* Tool1 = nullptr;
  QWidget* Tool2 = nullptr;
  QTabWidget* PCV0 = nullptr;
  QTabWidget* PCV = nullptr;
  QComboBox* comboNr = nullptr;
  QComboBox* ComboNr1 = nullptr;
  QComboBox* ComboVSa = nullptr;
  QComboBox* ComboBSa = nullptr;
  QComboBox* ComboVMi = nullptr;
  QComboBox* ComboBMi = nullptr;
  QSpinBox* UpSa = nullptr;
  QSpinBox* UpMi = nullptr;
  QPushButton* BAktuellSa = nullptr;
  QPushButton* BAktuellMi = nullptr;
  QPushButton* BHinzuSa = nullptr;
  QPushButton* BHinzuMi = nullptr;
  QPushButton* BSpeichernSa = nullptr;
  QPushButton* BSpeichernMi = nullptr;
  QPushButton* BDel = nullptr;
  QPushButton* BDel2 = nullptr;
  QPushButton* BAuswerten = nullptr;
  QCheckBox* cbSofort = nullptr;
  QLabel* LNachJederZahl = nullptr;
  QLabel* LTGHinweis = nullptr;  // in the status bar, shown once a syndicate won or lost on a new draw
  QLineEdit* E77 = nullptr;
  QLineEdit* E6 = nullptr;
  QCheckBox* cbDetailSa = nullptr;
  QCheckBox* cbDetailMi = nullptr;
  QPushButton* BLosSa = nullptr;
  QPushButton* BLosMi = nullptr;
  QPushButton* BStopSa = nullptr;
  QPushButton* BStopMi = nullptr;
  QGroupBox* PQuoten = nullptr;
  QPushButton* BAufrufen = nullptr;
  QPushButton* BAufrufenA = nullptr;
  QWidget* POffline = nullptr;
  NewsPanel* news = nullptr;  // Wb1, BEinstAendern and the retry timer in PQuoten
  QTabWidget* PC2 = nullptr;
  QWidget* p100 = nullptr;
  QPushButton* BKr1 = nullptr;
  QPushButton* BKr2 = nullptr;

  // Menu and tool-bar actions, by their menu captions
  QAction* actOeffnen = nullptr;
  QAction* actDemo = nullptr;
  QAction* actImport = nullptr;
  QAction* actEingabe = nullptr;
  QAction* actBeenden = nullptr;
  QAction* actStatMi = nullptr;
  QAction* actStatSa = nullptr;
  QAction* actAnalyse = nullptr;
  QAction* actTippCenter = nullptr;
  QAction* actDruck = nullptr;
  QAction* actSchemata = nullptr;
  QAction* actGenerator = nullptr;
  QAction* actNueberK = nullptr;
  QAction* actKalender = nullptr;
  QAction* actEinstellungen = nullptr;
  QAction* actOnline = nullptr;
  QAction* actQuoten = nullptr;
  QAction* actTippgemeinschaften = nullptr;
  QAction* actUpdate = nullptr;
  QAction* actInhalt = nullptr;
  QAction* actSuchen = nullptr;
  QAction* actInfo = nullptr;
  QAction* actRechner = nullptr;
  QAction* actHilfe = nullptr;
  QAction* actBild = nullptr;

  // The tabs of the opened ticket files in PC2, with p100 and the close buttons.
  TicketTabs* ticketTabs = nullptr;
  EvaluationController* evaluation = nullptr;

 signals:
  // The panel changed while "Sofort-Auswertung" is on and a ticket tab is open.
  void PanelEvaluationRequested();
  void OptionsRequested();
  // A draw was shown or the panel cleared: the next panel evaluation opens a new result tab.
  void PanelReset();

 public slots:
  void BLotUrClick();
  void BSZUrClick();
  void BDelClick();
  void BDelallClick();
  void comboNrCloseUp(int index);
  void ComboNr1CloseUp(int index);
  void UpSaUpButtonClick(int position);
  void UpMiDownButtonClick(int position);
  void BHinzuSaClick();
  void BHinzuMiClick();
  void BSpeichernSaClick();
  void BSpeichernMiClick();
  void E77Change(const QString& text);
  void E6Change(const QString& text);
  void BAufrufenAClick();
  void Image5Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  kw::DrawTable& Table(DrawDay day);
  bool& Pending(DrawDay day);

  void BuildMenus();
  void BuildLeftArea(QWidget* host);
  void BuildRightArea(QWidget* host);
  void BuildNumberButtons();
  void FillLists(DrawDay day);
  void RefreshPanelLooks();
  void ClearPanelAndGames();
  void AddDraw(DrawDay day);
  void SaveDraw(DrawDay day);
  void PickDraw(DrawDay day, int index);
  void StepSelector(DrawDay day, int position);
  void UpdateCurrentCaption(DrawDay day);
  void MaybeEvaluateAtOnce();
  void RestorePosition();

  AppState& state_;
  kw::NumberPanel panel_;
  std::array<QPushButton*, 50> lot_{};
  std::array<QPushButton*, 10> superzahl_{};
};
