#pragma once
// What a slip frame and the input help need from the slip-entry window. The window implements
// it, so neither of them depends on the window itself.
#include <QString>

#include "slipentry/SlipEntry.h"

class AppState;
class ClickSound;
class QTabWidget;
class TfrSSchein;

class SlipEntryHost {
 public:
  virtual AppState& State() = 0;
  virtual kw::SlipCenter& Center() = 0;
  virtual ClickSound* Sound() = 0;
  virtual QTabWidget* Pages() const = 0;  // the slip tabs
  virtual TfrSSchein* FrameAt(int tabIndex) const = 0;
  virtual int TabIndexOf(const TfrSSchein* frame) const = 0;
  virtual QString CaptionOf(const TfrSSchein* frame) const = 0;
  virtual TfrSSchein* NewNormalSlip(const QString& caption, int boxes) = 0;
  // After a transfer: shows the table of the slip's kind and marks its tab.
  virtual void ShowTables(const TfrSSchein* frame) = 0;
  virtual void OpenInputHelp(TfrSSchein* frame) = 0;
  virtual void SaveSlips() = 0;  // "Speichern..."

 protected:
  ~SlipEntryHost() = default;
};
