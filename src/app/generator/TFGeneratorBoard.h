#pragma once
// The three selection windows of the generator: a board of 49 numbers for the bankers, the quota
// killers or the favourites. They differ only in their set, file, button names and limit.
#include <QWidget>
#include <array>

#include "generator/Generator.h"

class AppState;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class TFGeneratorBoard : public QWidget {
  Q_OBJECT
 public:
  // The board's number buttons and the back and forward buttons' names.
  struct Names {
    const char* object;
    const char* title;
    const char* prompt;
    const char* buttonPrefix;
    const char* back;
    const char* forward;
    const char* forwardCaption;
  };
  TFGeneratorBoard(AppState& state, kw::GeneratorSet which, const Names& names, QWidget* parent);
  // A choice not yet in the board's file is written there, so it is offered again next time.
  ~TFGeneratorBoard() override;

  QLabel* Label1 = nullptr;
  QWidget* p1 = nullptr;
  std::array<QPushButton*, 50> numberButtons{};  // index 1..49, named prefix + number
  QLabel* PAnzeige = nullptr;
  QPushButton* BOpen = nullptr;
  QPushButton* BSave = nullptr;
  QPushButton* bsSkinSpeedButton3 = nullptr;  // reset
  QPushButton* back = nullptr;
  QPushButton* forward = nullptr;
  QPushButton* bsSkinSpeedButton4 = nullptr;  // close

 public slots:
  void NumberClick(int number);
  void BOpenClick();
  void BSaveClick();
  void bsSkinSpeedButton3Click();
  void BackClick();
  void ForwardClick();

 protected:
  void showEvent(QShowEvent* event) override;
  // Leaving the board (back, forward, close) keeps its choice in the file.
  void closeEvent(QCloseEvent* event) override;
  // The window before and after this one; null for the results (the favourites' forward).
  virtual QWidget* Previous() const = 0;
  virtual QWidget* Next() const = 0;
  // Empty when the way forward is free, else the message.
  virtual std::string CheckForward() const { return {}; }

  // Buttons follow the set; the other sets' numbers are hidden.
  void Sync();

  AppState& state_;
  QVBoxLayout* extraRows_ = nullptr;  // room for a board's own row below the count row

 private:
  // Writes the set when it differs from what the file holds; the German message or "".
  std::string SaveIfChanged();

  kw::GeneratorSet which_;
  kw::NumberSet inFile_ = 0;  // what the board's file holds, as far as this run knows
};

class TFGenerator1 : public TFGeneratorBoard {
  Q_OBJECT
 public:
  explicit TFGenerator1(AppState& state, QWidget* parent = nullptr);
  ~TFGenerator1() override;

 protected:
  QWidget* Previous() const override;
  QWidget* Next() const override;
  std::string CheckForward() const override;
};

class TFGenerator2 : public TFGeneratorBoard {
  Q_OBJECT
 public:
  explicit TFGenerator2(AppState& state, QWidget* parent = nullptr);
  ~TFGenerator2() override;

  // "Quotenkiller aus der Statistik vorschlagen": as many as ESKiller asks for.
  QSpinBox* ESKiller = nullptr;
  QPushButton* BVorschlag = nullptr;

 public slots:
  void BVorschlagClick();

 protected:
  QWidget* Previous() const override;
  QWidget* Next() const override;
  std::string CheckForward() const override;
};

class TFGenerator3 : public TFGeneratorBoard {
  Q_OBJECT
 public:
  explicit TFGenerator3(AppState& state, QWidget* parent = nullptr);
  ~TFGenerator3() override;

 protected:
  QWidget* Previous() const override;
  QWidget* Next() const override { return nullptr; }
};
