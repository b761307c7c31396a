#pragma once
// "Zufallsgenerator - Zufallsreihen": draws the rows, shows, sorts, saves, opens, prints and
// exports them.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "systems/RowFile.h"

class AppState;
class GridModel;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class TFStatistik2;

class TFGenerator4 : public QWidget {
  Q_OBJECT
 public:
  explicit TFGenerator4(AppState& state, QWidget* parent = nullptr);
  ~TFGenerator4() override;

  // Shows the window and draws with the state's choices; does nothing while a drawing runs.
  void Generate();
  bool Drawing() const { return running_; }
  const kw::TextGrid& Grid() const { return grid_; }
  // Where each drawing's seed comes from; the clock unless replaced (tests).
  void SetSeedSource(std::function<std::uint64_t()> source) { seedSource_ = std::move(source); }
  // The frequency view of the rows shown, filled and coloured, not yet shown.
  TFStatistik2* MakeStatistik();

  QPushButton* bsSkinSpeedButton1 = nullptr;  // back
  QPushButton* BZufall = nullptr;
  QPushButton* bsSkinSpeedButton5 = nullptr;  // sort
  QComboBox* CSortierung = nullptr;           // by numbers or by "Quote ×"
  QPushButton* BStatistik = nullptr;
  QPushButton* bsSkinSpeedButton4 = nullptr;  // "Excel-Export"
  QPushButton* BOpengrid = nullptr;
  QPushButton* BSavegrid = nullptr;
  QPushButton* bsSkinSpeedButton3 = nullptr;  // print
  QPushButton* BAnalyse = nullptr;
  QPushButton* bsSkinSpeedButton2 = nullptr;  // close
  QTableView* GZuf = nullptr;
  QLabel* Label1 = nullptr;
  QProgressBar* PBFortschritt = nullptr;
  QPushButton* BStop = nullptr;

 public slots:
  void bsSkinSpeedButton1Click();
  void BZufallClick();
  void bsSkinSpeedButton5Click();
  void BStatistikClick();
  bool bsSkinSpeedButton4Click();
  void BOpengridClick();
  bool BSavegridClick();
  bool bsSkinSpeedButton3Click();
  void BStopClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs the drawing with progress and stop; false when it did not run.
  bool Draw();
  void ShowGrid(kw::TextGrid grid, const QString& caption);
  void SetBusy(bool busy);
  // An empty grid and no description.
  void ClearResults();

  AppState& state_;
  GridModel* model_ = nullptr;
  kw::TextGrid grid_;
  bool fromDrawing_ = false;  // the grid holds the last drawing, not rows of a file
  bool running_ = false;
  bool stopRequested_ = false;
  std::function<std::uint64_t()> seedSource_;
};
