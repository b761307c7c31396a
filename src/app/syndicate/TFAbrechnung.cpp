/*
 * Shows a statement run as one tab per syndicate, each with summary lines above a read-only table.
 * Notes about tickets with an unknown syndicate number follow, and printing and spreadsheet export
 * are offered. The run and the period are copied into members, so printing and export rebuild
 * their grids from the same data after construction. The tickets vector is used only while
 * building the notes.
 */
#include "syndicate/TFAbrechnung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "printing/Printing.h"
#include "grid/SpreadsheetExport.h"

TFAbrechnung::TFAbrechnung(AppState& state, const kw::StatementRun& run, const std::vector<kw::TGetippt>& tickets,
                           kw::DateValue from, kw::DateValue to, const QString& ticketFile, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state), run_(run), from_(from), to_(to) {
  setObjectName(QStringLiteral("TFAbrechnung"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Abrechnung – ") + ticketFile);
  auto* layout = new QVBoxLayout(this);
  PCTG = Named(new QTabWidget(this), "PCTG");
  for (const kw::SyndicateStatement& s : run_.statements) {
    auto* page = new QWidget(PCTG);
    auto* pageLayout = new QVBoxLayout(page);
    QStringList lines;
    for (const std::string& line : kw::StatementSummary(s, from_, to_, state_.locale)) lines << Q(line);
    auto* summary = new QLabel(lines.join(QLatin1Char('\n')), page);
    summary->setObjectName(QStringLiteral("LZusammenfassung"));
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pageLayout->addWidget(summary);
    const kw::TextGrid grid = kw::StatementGrid(s, state_.locale);
    // Row 0 of the grid becomes the header, so the table gets rows-1 body rows and grid row r
    // lands in table row r-1.
    auto* table = new QTableWidget(grid.rows - 1, grid.columns, page);
    table->setObjectName(QStringLiteral("GAbrechnung"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int c = 0; c < grid.columns; ++c) table->setHorizontalHeaderItem(c, new QTableWidgetItem(Q(grid.At(0, c))));
    for (int r = 1; r < grid.rows; ++r) {
      for (int c = 0; c < grid.columns; ++c) {
        auto* item = new QTableWidgetItem(Q(grid.At(r, c)));
        // Column 0 keeps default alignment; every other column is right-aligned.
        if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid's last row is set in bold.
        if (r == grid.rows - 1) {
          QFont bold = item->font();
          bold.setBold(true);
          item->setFont(bold);
        }
        table->setItem(r - 1, c, item);
      }
    }
    // Column 0 stretches to take the spare width, while the columns after it are sized to their
    // contents.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->resizeColumnsToContents();
    pageLayout->addWidget(table, 1);
    PCTG->addTab(page, QString::number(s.syndicate.nr) + QStringLiteral(" – ") + Q(s.syndicate.name));
  }
  layout->addWidget(PCTG, 1);

  QStringList notes;
  for (const int t : run_.unknownTickets)
    notes << Q(kw::UnknownSyndicateMessage(t, tickets[static_cast<std::size_t>(t - 1)].TGNR));
  notes << QStringLiteral("Kugelwerk rechnet nur; Geld sammelt und zahlt es nicht.");
  LHinweis = Named(new QLabel(notes.join(QLatin1Char('\n')), this), "LHinweis");
  LHinweis->setWordWrap(true);
  layout->addWidget(LHinweis);

  auto* buttons = new QHBoxLayout;
  BDrucken = Named(new QPushButton(QStringLiteral("Drucken"), this), "BDrucken");
  BExcel = Named(new QPushButton(QStringLiteral("Excel-Export"), this), "BExcel");
  BSchliessen = Named(new QPushButton(QStringLiteral("Schließen"), this), "BSchliessen");
  BHilfe = Named(new QPushButton(QStringLiteral("Hilfe"), this), "BHilfe");
  buttons->addWidget(BDrucken);
  buttons->addWidget(BExcel);
  buttons->addStretch();
  buttons->addWidget(BSchliessen);
  buttons->addWidget(BHilfe);
  layout->addLayout(buttons);
  setMinimumSize(620, 420);

  connect(BDrucken, &QPushButton::clicked, this, &TFAbrechnung::BDruckenClick);
  connect(BExcel, &QPushButton::clicked, this, &TFAbrechnung::BExcelClick);
  connect(BSchliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(BHilfe, &QPushButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kSyndicates); });
  SetWindowHelpTopic(state_, this, help::kSyndicates);
}

kw::TextGrid TFAbrechnung::ExportGrid() const {
  std::vector<std::vector<std::string>> rows;
  for (const kw::SyndicateStatement& s : run_.statements) {
    // Each summary line becomes a one-cell row ahead of that syndicate's table.
    for (const std::string& line : kw::StatementSummary(s, from_, to_, state_.locale)) rows.push_back({line});
    const kw::TextGrid grid = kw::StatementGrid(s, state_.locale);
    for (int r = 0; r < grid.rows; ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < grid.columns; ++c) row.push_back(grid.At(r, c));
      rows.push_back(row);
    }
    // An empty row separates one syndicate's block from the next.
    rows.push_back({});
  }
  // Five columns wide with one row per collected row. Summary and separator rows fill fewer cells
  // and leave the rest as the grid initialises them.
  kw::TextGrid out(5, static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) out.At(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
  return out;
}

bool TFAbrechnung::BDruckenClick() {
  // With no statements, nothing is printed and false is returned after the message.
  if (run_.statements.empty()) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToPrint));
    return false;
  }
  // One job, a page per syndicate: a PDF printer keeps every statement in one file.
  std::vector<kw::TextGrid> grids;
  std::vector<TitledGrid> pages;
  // The reserve is required because each page keeps a pointer to grids.back(); a reallocation
  // during push_back would leave earlier pointers dangling.
  grids.reserve(run_.statements.size());
  for (const kw::SyndicateStatement& s : run_.statements) {
    grids.push_back(kw::StatementGrid(s, state_.locale));
    QStringList title;
    for (const std::string& line : kw::StatementSummary(s, from_, to_, state_.locale)) title << Q(line);
    // The summary lines of a syndicate are joined into a single title line with " · ".
    pages.push_back({&grids.back(), title.join(QStringLiteral(" · "))});
  }
  // Passes on PrintGrids' result, which BDruckenClick returns as its own.
  return PrintGrids(state_, pages, {200, 70, 100, 110, 100}, QPageLayout::Portrait, false);
}

QString TFAbrechnung::BExcelClick() {
  if (run_.statements.empty()) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToExport));
    return {};
  }
  // Returns the path ExportGridToSpreadsheet reports, or the empty string from above when there
  // are no statements.
  return ExportGridToSpreadsheet(state_, ExportGrid(), QStringLiteral("Abrechnung"), 5);
}
