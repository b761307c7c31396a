#pragma once
// A period's winnings and stake over its draws, per ticket or for all tickets together.
#include <QDialog>

#include "charts/ChartSeries.h"

class AppState;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TFDiagrammZeitraum : public QDialog {
  Q_OBJECT
 public:
  TFDiagrammZeitraum(AppState& state, kw::PeriodBalance balance, const QString& period, QWidget* parent = nullptr);

  QComboBox* CBSchein = nullptr;
  QCheckBox* CBLog = nullptr;  // a logarithmic axis: after a big win the small amounts stay visible
  QChartView* ChartBilanz = nullptr;
  QLabel* LBilanz = nullptr;
  QPushButton* BSpeichern = nullptr;
  QPushButton* BDrucken = nullptr;
  QPushButton* BSchliessen = nullptr;

  // The series shown now: 0 = all tickets, i = ticket i.
  const kw::BalanceSeries& Shown() const;

 private:
  void ShowSeries();

  AppState& state_;
  kw::PeriodBalance balance_;
  QString period_;
  QWidget* chartBox_ = nullptr;
};
