#pragma once
// "Tipp-Center - Eingabe der Tippzahlen": the number pool, and the bank pool it opens.
#include <QDialog>
#include <QPointer>
#include <functional>

class AppState;
class NumberBoard;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Tipp-Center - Eingabe der Bankzahlen": only the chosen numbers show; made on demand and
// destroyed when closed.
class FBankpool : public QDialog {
  Q_OBJECT
 public:
  explicit FBankpool(AppState& state, QWidget* parent = nullptr);

  void ShowLooks();

  NumberBoard* board = nullptr;  // buttons "TiBa1".."TiBa49"
  QLineEdit* EAnz = nullptr;
  QLabel* LHinweis = nullptr;  // says that no system has four bank numbers
  QPushButton* BDelBz = nullptr;
  QPushButton* BWeiter = nullptr;

 signals:
  // BankAnzahl changed.
  void CountsChanged();

 public slots:
  void NumberClick(int x);
  void BDelBzClick();

 private:
  AppState& state_;
};

class FTipppool : public QDialog {
  Q_OBJECT
 public:
  explicit FTipppool(AppState& state, QWidget* parent = nullptr);

  // Buttons, count and "Weiter" as the state says.
  void ShowState();
  // The notice of a preselected system with its request text; "Weiter" shows when it fits.
  void ShowPreselection(const QString& request, bool weiterVisible);
  // The bank pool, made if needed (not shown).
  FBankpool* Bankpool();

  // What the result window's count shows, for the random fill's target (state 4).
  std::function<int()> shownPoolCount;

  NumberBoard* board = nullptr;  // buttons "Ti1".."Ti49"
  QLineEdit* EAnz = nullptr;
  QToolButton* BOpen = nullptr;
  QToolButton* BSave = nullptr;
  QToolButton* BDel = nullptr;
  QPushButton* BBankPoolAufrufen = nullptr;
  QToolButton* bsSkinSpeedButton1 = nullptr;  // all numbers
  QToolButton* BZufall = nullptr;
  QPushButton* BWeiter = nullptr;
  QPushButton* BZurueck = nullptr;
  QWidget* PHinweis = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* BDelAuswahl = nullptr;

 signals:
  // PoolAnzahl or BankAnzahl changed.
  void CountsChanged();
  // "Weiter": the window has closed; the result window goes on.
  void ContinueRequested();
  // "Zurück" in state 6: the result window shows again.
  void BackToResults();
  // "Vorauswahl löschen": the browser drops its selection.
  void PreselectionCancelled();

 public slots:
  void NumberClick(int x);
  void BOpenClick();
  void BSaveClick();
  void BDelClick();
  void BBankPoolAufrufenClick();
  void bsSkinSpeedButton1Click();
  void BZufallClick();
  void BWeiterClick();
  void BZurueckClick();
  void BDelAuswahlClick();

 private:
  // The Weiter rule, after every change here and when the bank pool closes.
  void ApplyWeiterRule();
  void Changed();

  AppState& state_;
  QPointer<FBankpool> bankpool_;
};
