#pragma once
// "n über k": the binomial coefficient the lotto odds rest on.
#include <QWidget>

class AppState;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FNueberK : public QWidget {
  Q_OBJECT
 public:
  explicit FNueberK(AppState& state, QWidget* parent = nullptr);
  ~FNueberK() override;

  QLineEdit* e1 = nullptr;  // n
  QLineEdit* e2 = nullptr;  // k
  QPushButton* bsSkinSpeedButton1 = nullptr;
  QFrame* p1 = nullptr;
  QLabel* L1 = nullptr;
  QPushButton* bsSkinSpeedButton3 = nullptr;

 public slots:
  void bsSkinSpeedButton1Click();

 private:
  AppState& state_;
};

// Made once, then brought up.
FNueberK* OpenBinomialWindow(AppState& state, QWidget* owner);
