#pragma once
// One slip tab: the boxes of a normal or a system slip, built at run time, with the slip-level
// choices below them. The working state lives in the window's SlipCenter.
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "slipentry/SlipEntry.h"

class AppState;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QToolButton;
class SlipEntryHost;

// A radio group with an item index, as the slip's "Ja"/"Nein" choices.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& title, const QStringList& items, QWidget* parent);
  int ItemIndex() const;
  void SetItemIndex(int index);

 private:
  QButtonGroup* group_;
};

// A number field: a label that reports clicks.
class NumberField : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TfrSSchein : public QWidget {
  Q_OBJECT
 public:
  // Builds the slip at `position` of the window's SlipCenter (its boxes and offers set there).
  TfrSSchein(SlipEntryHost& window, int position, QWidget* parent);

  int Position() const { return position_; }
  bool IsNormal() const;
  int Boxes() const;
  kw::SlipChoices Choices() const;  // caption from the tab
  // Shows the entry state, gauges and check boxes as the SlipCenter holds them.
  void ShowState();
  void SetChoices(const kw::SlipChoices& c, bool daysGiven);

  // Colours the fields of box b from the entry state (the input help uses it too).
  void PaintBox(int box);
  NumberField* Field(int box, int number) const;
  QProgressBar* Gauge(int box) const;
  QCheckBox* SystemCheckBox(int box, int position) const;

  QWidget* POben = nullptr;
  QWidget* PSpiel = nullptr;
  QLineEdit* E77 = nullptr;
  RadioGroup* RG1 = nullptr;
  RadioGroup* RG2 = nullptr;
  QToolButton* BDel = nullptr;
  QToolButton* BGo = nullptr;
  QToolButton* BSave = nullptr;
  QWidget* PSaMi = nullptr;
  QCheckBox* cb1 = nullptr;
  QCheckBox* cb2 = nullptr;
  QWidget* PLaufzeit = nullptr;
  QComboBox* ComboLZ = nullptr;
  QScrollArea* Box1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LHinweis = nullptr;
  QLabel* LHinweis2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* ETG = nullptr;
  QPushButton* BTG = nullptr;  // opens the syndicate window
  QToolButton* BHilfe = nullptr;
  QTableWidget* gSysPuf = nullptr;

 public slots:
  void BGoClick();
  void BDelClick();
  void BHilfeClick();
  void LLNClick();
  void LLClick();
  void cbSysClick(bool checked);

 private:
  void BuildBottom();
  void BuildScrollArea();
  void BuildNormalBoxes();
  void BuildSystemBoxes();
  void PresetChoices();
  void PaintGauge(int box);
  kw::TTippE& Entry();
  kw::SlipCenter::Slip& Slip();

  SlipEntryHost& window_;
  AppState& state_;
  int position_;
  int number_;
  QWidget* content_ = nullptr;
  bool applying_ = false;
};
