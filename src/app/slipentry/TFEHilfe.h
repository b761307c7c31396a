#pragma once
// "Eingabehilfe": a 7 x 7 keypad that fills a normal slip box by box and slip by slip.
#include <QPointer>
#include <QWidget>

#include "slipentry/InputHelp.h"

class QLabel;
class QToolButton;
class NumberField;
class SlipEntryHost;
class TfrSSchein;

class TFEHilfe : public QWidget {
  Q_OBJECT
 public:
  // Starts on the first incomplete box of `frame`. Frees itself when closed.
  TFEHilfe(SlipEntryHost& window, QWidget* owner, TfrSSchein* frame);

  const kw::InputHelpNav& Nav() const { return nav_; }
  TfrSSchein* CurrentFrame() const { return frame_; }
  NumberField* Key(int number) const;

  QWidget* PLinks = nullptr;
  QLabel* LKastenaktuell = nullptr;
  QLabel* LHilfeschein = nullptr;
  QWidget* Panel1 = nullptr;
  QToolButton* bsSkinSpeedButton1 = nullptr;  // clear the current box
  QToolButton* BBack = nullptr;
  QToolButton* bsSkinSpeedButton3 = nullptr;  // close
  QToolButton* BForward = nullptr;

 public slots:
  void LurClick();
  void bsSkinSpeedButton1Click();
  void BBackClick();
  void BForwardClick();
  void SetHelpBox(int box);

 private:
  void PaintKeys();
  void EnterFrame(TfrSSchein* frame, int box);
  TfrSSchein* NormalNeighbour(int step) const;

  SlipEntryHost& window_;
  QPointer<TfrSSchein> frame_;
  kw::InputHelpNav nav_;
};
