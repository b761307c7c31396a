#pragma once
// The ticket tabs of the main window: one tab per opened ticket file in PC2, the hint panel
// p100 while there is none, and the two close buttons.
#include <QHash>
#include <QObject>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

class AppState;
class QPushButton;
class QWidget;
class TFrameAuswertung;

class TicketTabs : public QObject {
  Q_OBJECT
 public:
  // Takes over the main window's controls; the hint panel's buttons "BOeffnen100" and
  // "BDemo100" are found inside p100.
  TicketTabs(AppState& state, QTabWidget* PC2, QWidget* p100, QPushButton* BKr1, QPushButton* BKr2,
             QObject* parent = nullptr);

  // The frame of the active ticket tab, null when none is open.
  TFrameAuswertung* ActiveFrame() const;
  // Index into state.ticketLists of the active ticket tab (its tag t - 1), -1 when none is open.
  int ActiveTicketIndex() const;
  int Count() const;
  // Lists every open tab's tickets again, e.g. after the syndicate names or the history changed.
  void RefreshListings();
  // Lists the tabs again when the draws or quotas changed since the quota forecast was fitted;
  // a timer asks every kFactorCheckMs. Returns whether it did.
  bool RefreshFactorsIfChanged();
  static constexpr int kFactorCheckMs = 2000;

  // True when a ticket tab is open; otherwise offers the demo file and tells whether a tab is
  // open afterwards.
  bool RequireTicketTab();

 signals:
  void TicketTabOpened(TFrameAuswertung* frame);
  // After a ticket tab was closed (the frame is deleted later).
  void TicketTabClosed();

 public slots:
  // Reads the file into a new entry of state.ticketLists and a new active tab "TabAusw" + t.
  // A missing or unreadable file is told and changes nothing. Returns whether a tab was opened.
  bool OpenTicketFile(const QString& path);
  // Program folder + "demo.kgl" (installed: the shared data folder).
  bool OpenDemoFile();
  // "Öffne Lottoschein-Datei" in the data folder.
  void OpenWithDialog();
  void CloseActive();  // BKr2
  void CloseAll();     // BKr1

 private:
  void RemoveTab(int index);
  void UpdateVisibility();

  AppState& state_;
  QTabWidget* PC2_;
  QWidget* p100_;
  QPushButton* BKr1_;
  QPushButton* BKr2_;
};
