#pragma once
// "Spielreihen aus der Systemabwicklung": the rows of one slip system, as its bare scheme or over
// the numbers of a stored system slip; saves and reopens them as a row file.
#include <QMainWindow>
#include <vector>

#include "systems/RowFile.h"

class AppState;
class GridModel;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableView;
class QToolButton;

class TFSystemdetail : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFSystemdetail(AppState& state, QWidget* parent = nullptr);
  ~TFSystemdetail() override;

  // Expands slip system s (1..21) over its numbers (0 for an empty field). Returns when the grid
  // is complete, unless another expansion or file took over meanwhile. Does not show the window.
  void ShowSlipSystem(int s, const std::vector<int>& numbers);

  // The slip system shown, 0 when none is known.
  int Tag() const { return tag_; }
  // Everything the grid holds (the view may still be catching up).
  const kw::TextGrid& Grid() const { return grid_; }
  GridModel* Model() const { return model_; }

  QComboBox* Combo1 = nullptr;
  QTableView* GDetail = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QToolButton* BOpengrid = nullptr;
  QToolButton* BSavegrid = nullptr;
  QToolButton* bsSkinSpeedButton1 = nullptr;  // print
  QToolButton* BExcel = nullptr;              // "Excel-Export"
  QPushButton* BStatistik = nullptr;
  QSlider* Slider1 = nullptr;
  QLabel* LTransparenz = nullptr;
  QToolButton* bsSkinSpeedButton19 = nullptr;  // help
  QPushButton* bsSkinSpeedButton3 = nullptr;   // close

  QAction* actOeffnen = nullptr;
  QAction* actSpeichern = nullptr;
  QAction* actDrucken = nullptr;
  QAction* actExcel = nullptr;
  QAction* actDruckereinrichtung = nullptr;
  QAction* actSchliessen = nullptr;

 public slots:
  void Combo1CloseUp(int index);
  void BOpengridClick();
  void BSavegridClick();
  void BStatistikClick();
  // Prints the grid with the short description of the system shown as title; false when there was
  // nothing to print or the printer refused.
  bool bsSkinSpeedButton1Click();
  void DruckereinrichtungClick();
  // The grid as an .xlsx file named after the system shown; false when there was nothing to export
  // or the export did not happen.
  bool BExcelClick();
  void Slider1Change(int value);

 private:
  void BuildMenu();
  void BuildControls();
  // Shows grid in the view chunk by chunk, letting the window repaint in between.
  void ShowGrid(kw::TextGrid grid);
  void ShowTag(const std::string& tagLine);
  // The combo names system s (0: none known).
  void ShowSystemInCombo(int s);

  AppState& state_;
  GridModel* model_ = nullptr;
  kw::TextGrid grid_;
  int tag_ = 0;
  unsigned fillGeneration_ = 0;
};

// Made once (it registers itself in state.windows); Open… also brings it up.
TFSystemdetail* SystemDetailWindow(AppState& state, QWidget* owner);
TFSystemdetail* OpenSystemDetail(AppState& state, QWidget* owner);
