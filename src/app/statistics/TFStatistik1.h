#pragma once
// The draw statistics of one draw day: counts and bands, gaps, neighbour runs and the best
// combinations. One class serves both days; the Wednesday window's controls carry "Mi" in their names.
#include <QWidget>
#include <array>
#include <vector>

#include "statistics/DrawStatistics.h"

class AppState;
class QButtonGroup;
class QChartView;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

#include "data/DrawDay.h"
using DrawDay = kw::DrawDay;

class TFStatistik1 : public QWidget {
  Q_OBJECT
 public:
  TFStatistik1(AppState& state, DrawDay day, QWidget* parent = nullptr);

  static constexpr std::array<int, 9> kPeriods{-1, 4, 5, 13, 26, 52, 522, 1000, 2000};  // -1 = "Alle"

  QLabel* Label1 = nullptr;
  QButtonGroup* RG1 = nullptr;  // ids = index into kPeriods
  QPushButton* BTipp = nullptr;
  QPushButton* bsSkinSpeedButton2 = nullptr;  // "&Hilfe"
  QPushButton* bsSkinSpeedButton1 = nullptr;  // "Sch&ließen"
  QTabWidget* PC1 = nullptr;

  // "Einzelnummern"
  QPushButton* bsSkinSpeedButton5 = nullptr;
  QPushButton* BExcel1 = nullptr;
  QLabel* Ptop1 = nullptr;
  QLabel* Ptop2 = nullptr;
  QLabel* static1 = nullptr;
  std::array<QLabel*, 50> PNummer{};      // by slot
  std::array<QLabel*, 50> PNummerWert{};  // by number
  std::array<QLabel*, 8> PDelta{};

  // "Ausgeblieben"
  QPushButton* bsSkinSpeedButton3 = nullptr;
  QPushButton* BExcel4 = nullptr;
  std::array<QLabel*, 50> PNummerA{};
  std::array<QLabel*, 50> PNummerWertA{};

  // "Diagramm"
  QChartView* ChartHaeufigkeit = nullptr;
  QChartView* ChartAusgeblieben = nullptr;
  QPushButton* BDiagrammSpeichern = nullptr;
  QPushButton* BDiagrammDrucken = nullptr;

  // "Nachbarn"
  QPushButton* BNachbarnUmsortieren = nullptr;
  QPushButton* bsSkinSpeedButton4 = nullptr;
  QButtonGroup* RGNachbarn = nullptr;  // ids 0..4 = run length 2..6
  QLabel* PTop10 = nullptr;
  QLabel* LAlleZiehungen = nullptr;  // the gap page counts every draw
  std::array<QLabel*, 2> PGKCaption{};  // what the TOP and FLOP lists were computed for
  std::array<QLabel*, 49> PNachbar{};
  std::array<QLabel*, 49> PNachbarWert{};

  // "Freie Kombis"
  std::array<QPushButton*, 50> lot{};  // "lot" + x
  QPushButton* BDel = nullptr;
  QPushButton* BStart = nullptr;
  QTabWidget* PC2 = nullptr;
  QPushButton* BKrGreen1 = nullptr;
  QPushButton* BKrRot1 = nullptr;
  QTableWidget* g2 = nullptr;
  QPushButton* bsSkinSpeedButton6 = nullptr;

  // "Beste Kombis"
  QButtonGroup* RGKombi = nullptr;  // ids 0..3 = k 2..5
  QPushButton* BStart2 = nullptr;
  QPushButton* BStop = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QLabel* LD = nullptr;
  QLabel* LKombis = nullptr;
  QLabel* LDauer = nullptr;
  QTableWidget* gk1 = nullptr;
  QTableWidget* GK2 = nullptr;
  QPushButton* BExcel5 = nullptr;

  int Period() const;  // the chosen N (-1 = all)
  int RunLength() const;
  int ComboSize() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildSingleNumbersPage();
  QWidget* BuildGapsPage();
  QWidget* BuildNeighboursPage();
  QWidget* BuildBestCombosPage();
  QWidget* BuildFreeCombosPage();
  QWidget* BuildChartPage();
  void ShowCharts();
  QString ChartTitle() const;
  void EvaluatePeriod();
  void ShowSingleNumbers();
  void ShowGaps();
  void ShowNeighbours();
  void ShowComboTexts();
  void RunBestCombos();
  void RunFreeSearch();
  void ClearSummary();
  void ExportSingleNumbers();
  void ExportGaps();
  void ExportNeighbours();
  void ExportCombos();
  const kw::DrawSets& Sets();
  QString Name(const char* base) const;  // "PNummer" -> "PNummerMi" on Wednesday

  AppState& state_;
  DrawDay day_;
  kw::DrawSets sets_;
  kw::SingleNumberStats single_;
  kw::GapStats gaps_;
  std::vector<std::int32_t> runs_;
  kw::ComboLists combos_;  // the lists the grids show, for the export
  int combosK_ = 0;
  bool singleSorted_ = false, gapsSorted_ = false, neighboursSorted_ = false;
  std::vector<int> neighbourSlots_;  // start number shown in each slot
  QWidget* singleBoard_ = nullptr;
  QWidget* chartBox_ = nullptr;
  kw::NumberSet chosen_ = 0;
  int searchCounter_ = 0;
  int summaryColumns_ = 0;
};

// The day's statistics window, made once, then brought up.
TFStatistik1* OpenStatistics(AppState& state, DrawDay day, QWidget* owner);
