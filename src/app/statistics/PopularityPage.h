#pragma once
// The statistics page "Beliebtheit": the day's quota forecast, its check and the 49 number effects.
#include <QWidget>
#include <array>

class AppState;
class QChartView;
class QLabel;
class QPushButton;

class PopularityPage : public QWidget {
  Q_OBJECT
 public:
  PopularityPage(AppState& state, bool wednesday, QWidget* parent = nullptr);

  // Fits the model when the draws or quotas changed and shows it; done whenever the page is shown.
  void ShowModel();

  QLabel* LBeliebtheit = nullptr;                // the summary, or why there is no model
  std::array<QLabel*, 3> LR2{};                  // R² of "3 Richtige", "4 Richtige", "5 Richtige"
  QLabel* LBeliebt = nullptr;                    // the numbers played most, what the chart shows
  QChartView* ChartBeliebtheit = nullptr;
  QPushButton* BHilfeBeliebtheit = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppState& state_;
  bool wednesday_;
  QWidget* figures_ = nullptr;  // hidden while there is no model
};
