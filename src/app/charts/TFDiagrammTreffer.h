#pragma once
// The hit table of a row-set analysis as grouped bars: per count of winning numbers in the pool,
// the share of cases with 1..6 Richtige.
#include <QDialog>

#include "charts/ChartSeries.h"

class AppState;
class QChartView;
class QLabel;
class QPushButton;

class TFDiagrammTreffer : public QDialog {
  Q_OBJECT
 public:
  TFDiagrammTreffer(AppState& state, const kw::HitShareChart& data, const QString& source, QWidget* parent = nullptr);

  QChartView* ChartTreffer = nullptr;
  QLabel* LHinweis = nullptr;
  QPushButton* BSpeichern = nullptr;
  QPushButton* BDrucken = nullptr;
  QPushButton* BSchliessen = nullptr;

 private:
  AppState& state_;
  QWidget* chartBox_ = nullptr;
};
