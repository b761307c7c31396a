#pragma once
// The 7 x 7 board of number buttons both pool windows show, with the three looks.
#include <QWidget>
#include <array>
#include <functional>

#include "tipcenter/TipCenterState.h"

class QPushButton;

class NumberBoard : public QWidget {
  Q_OBJECT
 public:
  // Buttons are named prefix + number ("Ti7", "TiBa7").
  NumberBoard(const QString& prefix, QWidget* parent = nullptr);

  // Every button takes the look the state gives its number; hideOthers hides the plain ones.
  void ShowLooks(const kw::TipCenterState& state, bool hideOthers);
  QPushButton* Button(int x) const { return buttons_[std::size_t(x)]; }

 signals:
  void NumberClicked(int x);

 private:
  std::array<QPushButton*, 50> buttons_{};
};
