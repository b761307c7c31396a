#pragma once
// "Häufigkeitsverteilung": how often each number 1..49 occurs in a set of rows. The caller counts;
// the window only shows. Created on demand, modal, destroyed when closed.
#include <QDialog>
#include <array>

class AppState;
class QLabel;
class QPushButton;
class QWidget;

class TFStatistik2 : public QDialog {
  Q_OBJECT
 public:
  explicit TFStatistik2(AppState& state, QWidget* parent = nullptr);

  // counts[x] for x = 1..49; index 0 is ignored.
  void ShowCounts(const std::array<int, 50>& counts);

  // A new view filled with the counts, not yet shown (deletes itself when closed).
  static TFStatistik2* Create(AppState& state, const std::array<int, 50>& counts, QWidget* parent);
  // Create, then show it modally.
  static void ShowFrequencies(AppState& state, const std::array<int, 50>& counts, QWidget* parent);

  QWidget* Tool1 = nullptr;
  QLabel* Tool1Caption = nullptr;
  QWidget* P1 = nullptr;
  QWidget* Tool2 = nullptr;
  QPushButton* bsSkinSpeedButton2 = nullptr;
  std::array<QLabel*, 50> LNummer{};      // "LNummer" + x
  std::array<QLabel*, 50> PNummerWert{};  // "PNummerWert" + x

 private:
  AppState& state_;
};
