#pragma once
// "Abrechnung": what each syndicate of a ticket file won over a period and what each member gets.
#include <QWidget>

#include "syndicate/Statement.h"

class AppState;
class QLabel;
class QPushButton;
class QTabWidget;

class TFAbrechnung : public QWidget {
  Q_OBJECT
 public:
  TFAbrechnung(AppState& state, const kw::StatementRun& run, const std::vector<kw::TGetippt>& tickets,
               kw::DateValue from, kw::DateValue to, const QString& ticketFile, QWidget* owner);

  // One page per syndicate; false when nothing was printed.
  bool BDruckenClick();
  // All statements in one sheet; the file's path, empty when nothing was written.
  QString BExcelClick();
  // The sheet as exported: per syndicate its summary, the table and an empty row.
  kw::TextGrid ExportGrid() const;

  QTabWidget* PCTG = nullptr;
  QLabel* LHinweis = nullptr;
  QPushButton* BDrucken = nullptr;
  QPushButton* BExcel = nullptr;
  QPushButton* BSchliessen = nullptr;
  QPushButton* BHilfe = nullptr;

 private:
  AppState& state_;
  kw::StatementRun run_;
  kw::DateValue from_, to_;
};
