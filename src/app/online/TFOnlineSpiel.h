#pragma once
// "online spielen": rows on online slips of twelve boxes, their choices and cost, and the hand-off of
// every checked slip to the online agency's shopping cart in the browser.
#include <QDialog>
#include <vector>

#include "online/OnlinePlay.h"
#include "systems/RowFile.h"

class AppState;
class GridModel;
class OptionsRadioGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTableView;

// One online slip: its twelve boxes and its own choices ("frSchein" + k, tag k).
class TFrameOnlineSpiel : public QWidget {
  Q_OBJECT
 public:
  TFrameOnlineSpiel(int k, QWidget* parent = nullptr);
  int Tag() const { return tag_; }
  // The shown rows: six cells per row, at most twelve rows.
  void ShowRows(const std::vector<std::string>& cells);

  QTableView* G1 = nullptr;
  OptionsRadioGroup* RGV = nullptr;
  QLineEdit* ENummer = nullptr;
  QPushButton* bsSkinSpeedButton1 = nullptr;  // "Neu"
  QCheckBox* cb77 = nullptr;
  QCheckBox* cb6 = nullptr;
  QCheckBox* cbGS = nullptr;
  QCheckBox* cbDauer = nullptr;

 private:
  int tag_;
  GridModel* model_ = nullptr;
};

class TFOnlineSpiel : public QDialog {
  Q_OBJECT
 public:
  explicit TFOnlineSpiel(AppState& state, QWidget* parent = nullptr);
  ~TFOnlineSpiel() override;

  // The rows of a row grid onto new online slips (the slips of earlier hand-offs stay). Returns the
  // number of slips made; 0 when a row is bad (the user is told) or no row has numbers.
  // With slipNumbersInColumn7 (an import) a new slip takes its number from column 7 of its first
  // row (rows 1, 13, 25, ...) when that holds seven digits, else it keeps its random number.
  int HandRowsToOnlinePlay(const kw::TextGrid& grid, bool slipNumbersInColumn7 = false);
  // Recomputes and shows the cost of the checked slips.
  void RecalcOnlineCost();
  float Cost() const { return cost_; }
  const std::vector<kw::OnlineSlip>& Slips() const { return slips_; }
  TFrameOnlineSpiel* Frame(int k) const;
  // The agency the slips go to ("optionen.ini", section [Online]).
  kw::OnlineAgencyConfig AgencyConfig() const;

  QTabWidget* PC1 = nullptr;
  QListWidget* l1 = nullptr;
  QLabel* LKosten = nullptr;
  QLabel* LHinweis = nullptr;  // the agency note
  QPushButton* bsSkinButton1 = nullptr;  // "Scheine online spielen"
  QGroupBox* Gr1 = nullptr;
  QPushButton* B77 = nullptr;
  QPushButton* B6 = nullptr;
  QPushButton* BGS = nullptr;
  OptionsRadioGroup* RGV = nullptr;
  QCheckBox* cbDauer = nullptr;
  QPushButton* BHilfe = nullptr;
  QPushButton* BSchliessen = nullptr;

 public slots:
  // "Scheine online spielen": true when the addresses were opened.
  bool bsSkinButton1Click();
  void B77Click();
  void B6Click();
  void BGSClick();
  void RGVClick(int index);
  void cbDauerClick(bool on);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AddOnlineSlip(int k, TFrameOnlineSpiel* frame);
  void ConnectFrame(TFrameOnlineSpiel* frame);
  // Every frame's box follows the button's state; the button flips.
  void ToggleAll(QPushButton* button, QCheckBox* TFrameOnlineSpiel::*box);
  void UpdateGroupEnabled();
  std::vector<bool> CheckedSlips() const;

  AppState& state_;
  std::vector<kw::OnlineSlip> slips_;
  std::vector<TFrameOnlineSpiel*> frames_;
  float cost_ = 0;
};

// The online play window, made on first use.
TFOnlineSpiel* OnlinePlayWindow(AppState& state, QWidget* parent);
// The entry point for every window that hands rows on: the rows go onto new online slips and the
// window shows. Returns the number of slips made.
int HandRowsToOnlinePlay(AppState& state, const kw::TextGrid& grid, QWidget* parent, bool slipNumbersInColumn7 = false);
