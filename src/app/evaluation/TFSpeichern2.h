#pragma once
// "Scheine speichern": saves a grid of rows as normal tickets of the option's box count.
#include <QDialog>

#include "data/TicketListing.h"

class AppState;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SyndicateChooser;

class TFSpeichern2 : public QDialog {
  Q_OBJECT
 public:
  explicit TFSpeichern2(AppState& state, QWidget* parent = nullptr);

  // Copies a row grid (row 0 the heading, columns 1..6 the numbers) and fills the window from
  // the options; the caller then shows the window modally.
  void PrepareRowSave(const kw::TextGrid& grid);

  const kw::TextGrid& Grid() const { return grid_; }
  const kw::RowSaveCounts& Counts() const { return counts_; }

  QLineEdit* EFelder = nullptr;   // rows
  QLineEdit* EScheine = nullptr;  // tickets
  QCheckBox* cb77 = nullptr;
  QCheckBox* cb6 = nullptr;
  QCheckBox* cbMi = nullptr;
  QCheckBox* cbSa = nullptr;
  QCheckBox* cbSpirale = nullptr;  // shown only, not stored
  QComboBox* ComboLZ = nullptr;    // shown only, not stored
  QPushButton* BAendern = nullptr;
  SyndicateChooser* TG = nullptr;  // the syndicate of the saved tickets
  QPushButton* Bspeichern = nullptr;
  QPushButton* BSchliessen = nullptr;

 public slots:
  void BAendernClick();
  void BspeichernClick();

 private:
  void Recount();

  AppState& state_;
  kw::TextGrid grid_;
  kw::RowSaveCounts counts_;
};
