#pragma once
// "Zufallsgenerator - Start": numbers per row and row count, then the wizard or the direct drawing.
#include <QWidget>
#include <array>

class AppState;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Creates the generator's five windows on first use and shows the start window.
void OpenGenerator(AppState& state, QWidget* owner);

class TFGenerator : public QWidget {
  Q_OBJECT
 public:
  explicit TFGenerator(AppState& state, QWidget* parent = nullptr);
  ~TFGenerator() override;

  // Entry index of RG1: n - 6.
  int ItemIndex() const;
  void SetItemIndex(int index);

  QGroupBox* RG1 = nullptr;
  std::array<QRadioButton*, 27> RG1Items{};  // "RG1Item" + index
  QGroupBox* GTipps = nullptr;
  QLineEdit* ETipps = nullptr;
  QPushButton* Label1 = nullptr;  // shows the last rows when clicked
  QCheckBox* cbUnbeliebt = nullptr;  // "unbeliebte Reihen bevorzugen"
  QPushButton* BSave = nullptr;
  QPushButton* bsSkinSpeedButton1 = nullptr;  // wizard
  QPushButton* bsSkinSpeedButton2 = nullptr;  // generate at once
  QPushButton* bsSkinSpeedButton3 = nullptr;  // close

  // The numbers per row and the row count as shown into the generator's state; false (with the
  // message shown) when the count is no whole number 1..9999.
  bool TakeChoices();

 public slots:
  void Label1Click();
  void BSaveClick();
  void bsSkinSpeedButton1Click();
  void bsSkinSpeedButton2Click();

 private:
  AppState& state_;
  QButtonGroup* group_ = nullptr;
};
