#pragma once
// Picking a catalogue system by hand: the all-systems browser and the frame of an alternatives page.
#include <QDialog>
#include <QWidget>

#include "tipcenter/SystemLists.h"

class AppState;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Tipp-Center - Alle Systeme": all 302 systems twice, filtered by four criteria.
class FAllesysteme : public QDialog {
  Q_OBJECT
 public:
  explicit FAllesysteme(AppState& state, QWidget* parent = nullptr);

  // No entry selected in either list ("Vorauswahl löschen").
  void ClearSelection();

  QComboBox* comboZ = nullptr;
  QComboBox* comboBZ = nullptr;
  QComboBox* comboR = nullptr;
  QComboBox* ComboG = nullptr;
  QListWidget* l1 = nullptr;
  QListWidget* l2 = nullptr;
  QLabel* LAnzahl = nullptr;
  QPushButton* BWeiter = nullptr;
  QPushButton* BZurueck = nullptr;
  QPushButton* bsSkinSpeedButton3 = nullptr;

 signals:
  // "Weiter" after a pick; the browser has closed.
  void ContinueRequested();

 public slots:
  void FilterCloseUp();
  void BWeiterClick();
  void BZurueckClick();

 private:
  void Pick(QListWidget* list, const kw::SystemList& records, int row);

  AppState& state_;
  kw::BrowserLists lists_;
};

// An alternatives page: three lists around the player's wishes when no system fitted the budget.
class FFrAlternativen : public QWidget {
  Q_OBJECT
 public:
  FFrAlternativen(AppState& state, int affordableRows, int numbers, int banks, QWidget* parent = nullptr);

  QComboBox* comboZ = nullptr;
  QComboBox* comboBZ = nullptr;
  QComboBox* comboR = nullptr;
  QListWidget* l1 = nullptr;
  QListWidget* l2 = nullptr;
  QListWidget* l3 = nullptr;
  QPushButton* BWeiter = nullptr;

 signals:
  // "Weiter" after a pick on this page.
  void ContinueRequested();

 private:
  void Pick(int list, int row);
  void Fill(int list);

  AppState& state_;
  kw::SystemList byNumbers_, byBanks_, byRows_;  // this page's own records
};

// Fills a list box with the texts of a system list.
void FillSystemList(QListWidget* list, const kw::SystemList& records);
