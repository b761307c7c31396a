#pragma once
// The tip suggestion frame of one result page: the rows of a catalogue system over the player's
// numbers, its description, and what can be done with the rows.
#include <QWidget>

#include "grid/RowFiles.h"
#include "systems/RowFile.h"
#include "tipcenter/ResultPage.h"

class AppState;
class GridModel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class FFrTipp1 : public QWidget {
  Q_OBJECT
 public:
  // Shows the page's rows and description; the page keeps its system, P and B for good.
  FFrTipp1(AppState& state, kw::ResultPage page, QWidget* parent = nullptr);

  const kw::ResultPage& Page() const { return page_; }
  const kw::TextGrid& Grid() const { return grid_; }
  // The page's catalogue system (the tool bar's Tag).
  int Tag() const { return page_.system; }

  QWidget* frTool1 = nullptr;
  QTableView* GTipp = nullptr;
  QPlainTextEdit* MBez = nullptr;
  QLabel* LKosten = nullptr;  // rows and price, and whether that is more than the budget
  QPushButton* BAnalyse = nullptr;
  QPushButton* bsSkinSpeedButton5 = nullptr;   // "Drucken"
  QPushButton* bsSkinSpeedButton8 = nullptr;   // slips
  QPushButton* BOpengrid = nullptr;
  QPushButton* BSavegrid = nullptr;
  QPushButton* BOnline = nullptr;
  QPushButton* bsSkinSpeedButton1 = nullptr;   // "Statistik"
  QPushButton* bsSkinSpeedButton4 = nullptr;   // "Excel-Export"
  QPushButton* bsSkinSpeedButton6 = nullptr;   // "Sortieren"
  QComboBox* CSortierung = nullptr;            // by numbers or by "Quote ×"
  QPushButton* bsSkinSpeedButton3 = nullptr;   // "Neu zuordnen"

 public slots:
  bool bsSkinSpeedButton5Click();
  void bsSkinSpeedButton8Click();
  void BOpengridClick();
  void BSavegridClick();
  void bsSkinSpeedButton1Click();
  bool bsSkinSpeedButton4Click();
  void bsSkinSpeedButton6Click();
  void bsSkinSpeedButton3Click();
  void BOnlineClick();

 private:
  void ShowGrid(kw::TextGrid grid);

  AppState& state_;
  kw::ResultPage page_;
  kw::TextGrid grid_;
  GridModel* model_ = nullptr;
};

// "Tippreihen" row files (*.6kgl).
RowFileKind TippreihenFiles();
