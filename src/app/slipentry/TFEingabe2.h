#pragma once
// "Spielschein-Eingabe": the slip tabs, the two row tables and the tool bar around them.
#include <QPointer>
#include <QWidget>

#include "slipentry/SlipEntry.h"
#include "slipentry/SlipEntryHost.h"

class AppState;
class ClickSound;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class TFEHilfe;
class TFSpeichern;
class TfrSSchein;

class TFEingabe2 : public QWidget, public SlipEntryHost {
  Q_OBJECT
 public:
  explicit TFEingabe2(AppState& state, QWidget* parent = nullptr);
  ~TFEingabe2() override;

  AppState& State() override { return state_; }
  kw::SlipCenter& Center() override { return center; }
  ClickSound* Sound() override { return sound; }
  QTabWidget* Pages() const override { return PC1; }
  void SaveSlips() override { BSaveClick(); }
  kw::SlipCenter center;
  ClickSound* sound = nullptr;

  // The frames of the open slip tabs, in tab order.
  TfrSSchein* NewNormalSlip(const QString& caption = QString(), int boxes = 0) override;
  TfrSSchein* NewSystemSlip(const kw::TGetippt* ticket);
  TfrSSchein* ShowTicketOnSlip(const kw::TGetippt& ticket);
  TfrSSchein* FrameAt(int tabIndex) const override;
  TfrSSchein* ActiveFrame() const;
  int TabIndexOf(const TfrSSchein* frame) const override;
  QString CaptionOf(const TfrSSchein* frame) const override;
  // After a transfer: shows the table of the slip's kind and marks its tab.
  void ShowTables(const TfrSSchein* frame) override;
  // The input help, while it is shown.
  TFEHilfe* Hilfe() const;
  void OpenInputHelp(TfrSSchein* frame) override;
  TFSpeichern* Speichern() const;

  QToolBar* ToolBar1 = nullptr;
  QToolButton* bsSkinSpeedButton1 = nullptr;  // "Systemschein"
  QToolButton* BNormalschein = nullptr;
  QToolButton* BOptionen = nullptr;
  QToolButton* bsSkinSpeedButton4 = nullptr;  // "Öffnen..."
  QToolButton* BSave = nullptr;               // "Speichern..."
  QToolButton* BGruenx = nullptr;
  QToolButton* BRotx = nullptr;
  QToolButton* BClose = nullptr;
  QTabWidget* PC1 = nullptr;
  QTabWidget* PC2 = nullptr;
  QTableWidget* GN = nullptr;
  QTableWidget* GS = nullptr;
  QLabel* LLegende = nullptr;

 public slots:
  void bsSkinSpeedButton1Click();
  void BNormalscheinClick();
  void BOptionenClick();
  void bsSkinSpeedButton4Click();
  void BSaveClick();
  void BgruenxClick();
  void BRotxClick();
  void BCloseClick();
  void PC1Change(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar();
  void BuildTables();
  QWidget* NewTab(bool normal, const QString& caption, int& position);
  void FillTable(QTableWidget* grid, const kw::RowTable& table);
  // Open slip tabs holding numbers not transferred as they stand.
  int PendingSlips() const;
  // Asks before pending slips are dropped; true when there are none or the user agrees.
  bool MayDropSlips(int pendingSlips);

  AppState& state_;
  QPointer<TFSpeichern> speichern_;
  QPointer<TFEHilfe> hilfe_;
};

// Made once, then brought up.
TFEingabe2* OpenSlipEntry(AppState& state, QWidget* owner);
