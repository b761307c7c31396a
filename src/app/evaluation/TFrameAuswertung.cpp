/*
 * Shows one ticket tab: a listing of the tickets in state_.ticketLists[tag_ - 1] above a set of
 * result tabs below. ShowListing fills the visible listing model and a hidden system model with
 * the same rows. Moving the current cell calls g1SelectCell, which enables the two pop-up commands
 * only for a row that has a slip system. Those commands hand the row's numbers to the shared
 * system detail window. A detailed run must call BeginLongRun, then StepLongRun any number of
 * times, then EndLongRun. "Abrechnung" settles only the period last passed to SetLastPeriod.
 */
#include "evaluation/TFrameAuswertung.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/TFAnalyse.h"
#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Popularity.h"
#include "common/WidgetSupport.h"
#include "evaluation/ResultFrames.h"
#include "printing/Printing.h"
#include "grid/SpreadsheetExport.h"
#include "shell/TFAuswertung.h"
#include "common/TabWidgets.h"
#include "systems/TFSystemdetail.h"
#include "common/Prompter.h"
#include "syndicate/Statement.h"
#include "syndicate/Syndicates.h"
#include "syndicate/TFAbrechnung.h"
#include "syndicate/TFTGZuordnen.h"

namespace {

constexpr int kNumberColumnWidth = 26;
constexpr int kRowHeight = 18;
constexpr int kRightPanelWidth = 118;

}  // namespace

// t is 1-based, and each handler that indexes state_.ticketLists first checks it against the list
// size.
TFrameAuswertung::TFrameAuswertung(AppState& state, int t, const QString& file, QWidget* parent)
    : QWidget(parent), state_(state), tag_(t) {
  setObjectName(QStringLiteral("Ausw%1").arg(t));
  setProperty("tag", t);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // The listing above, the result tabs below; the user may move the border.
  auto* split = new QSplitter(Qt::Vertical, this);
  layout->addWidget(split);
  auto* upper = new QWidget(split);
  auto* lower = new QWidget(split);
  split->addWidget(upper);
  split->addWidget(lower);
  // These are the starting heights in pixels of the listing and result halves.
  split->setSizes({200, 300});

  auto* top = new QHBoxLayout(upper);
  top->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  LBez = Named(new QLabel(upper), "LBez");
  g1 = Named(new QTableView(upper), "g1");
  g1->setProperty("tag", t);
  listModel_ = new GridModel(this);
  g1->setModel(listModel_);
  g1->setSelectionBehavior(QAbstractItemView::SelectItems);
  g1->setSelectionMode(QAbstractItemView::SingleSelection);
  g1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g1->verticalHeader()->hide();
  // The slip number column is 50 pixels unless the font needs more for its seven digits.
  std::vector<int> widths = kw::ListingColumnWidths();
  widths[3] = std::max(widths[3], g1->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  KeepGridGeometry(g1, widths, kNumberColumnWidth, kRowHeight);
  left->addWidget(LBez);
  left->addWidget(g1, 1);
  top->addLayout(left, 1);

  PObenRechts = Named(new QWidget(upper), "PObenRechts");
  PObenRechts->setFixedWidth(kRightPanelWidth);
  auto* right = new QVBoxLayout(PObenRechts);
  right->setContentsMargins(4, 0, 0, 0);
  PAnalyse = Named(new QPushButton(QStringLiteral("Analyse"), PObenRechts), "PAnalyse");
  PAnalyse->setToolTip(QStringLiteral("Die Reihen dieser Spielscheine analysieren"));
  // tag_ is 1-based, so tab 1 reads ticketLists[0]; a tag outside the list does nothing.
  connect(PAnalyse, &QPushButton::clicked, this, [this] {
    const std::size_t index = std::size_t(tag_ - 1);
    if (tag_ < 1 || index >= state_.ticketLists.size()) return;
    AnalyseTicketsInWindow(state_, state_.ticketLists[index], LDatei->text(), window());
  });
  right->addWidget(PAnalyse);
  BTG = Named(new QPushButton(QStringLiteral("Tippgemeinschaft..."), PObenRechts), "BTG");
  BTG->setToolTip(QStringLiteral("Spielscheine einer Tippgemeinschaft zuordnen und die Datei speichern"));
  connect(BTG, &QPushButton::clicked, this, &TFrameAuswertung::BTGClick);
  right->addWidget(BTG);
  BAbrechnung = Named(new QPushButton(QStringLiteral("Abrechnung"), PObenRechts), "BAbrechnung");
  BAbrechnung->setToolTip(
      QStringLiteral("Was jede Tippgemeinschaft im zuletzt ausgewerteten Zeitraum gewonnen hat und jedem zusteht"));
  connect(BAbrechnung, &QPushButton::clicked, this, &TFrameAuswertung::BAbrechnungClick);
  right->addWidget(BAbrechnung);
  right->addStretch();
  // As wide as the longest caption needs in this font.
  int panelWidth = kRightPanelWidth;
  // If a caption's size hint is 130 pixels wide, the panel becomes 136; it is never narrower than
  // 118.
  for (QPushButton* b : {PAnalyse, BTG, BAbrechnung}) panelWidth = std::max(panelWidth, b->sizeHint().width() + 6);
  PObenRechts->setFixedWidth(panelWidth);
  top->addWidget(PObenRechts);

  // Hidden companions: the file and, per listed row, its slip system.
  LDatei = Named(new QLabel(file, this), "LDatei");
  // Its text is the ticket file path, used for analysis, syndicate assignment, the print title and
  // the statement.
  LDatei->hide();
  GridPufAna1 = Named(new QTableView(this), "GridPufAna1");
  systemModel_ = new GridModel(this);
  GridPufAna1->setModel(systemModel_);
  GridPufAna1->hide();

  auto* results = new QVBoxLayout(lower);
  results->setContentsMargins(0, 0, 0, 0);
  auto* resultBar = new QHBoxLayout;
  PBLauf = Named(new QProgressBar(lower), "PBLauf");
  // %v and %m are the bar's value and maximum, so this shows e.g. "Ausspielung 3 von 10".
  PBLauf->setFormat(QStringLiteral("Ausspielung %v von %m"));
  PBLauf->hide();
  BStop = Named(new QPushButton(QStringLiteral("Stopp"), lower), "BStop");
  BStop->setToolTip(QStringLiteral("Die Auswertung hier anhalten; die fertigen Reiter bleiben"));
  BStop->hide();
  // The button only emits the signal; whoever runs the evaluation must stop and call EndLongRun.
  connect(BStop, &QPushButton::clicked, this, &TFrameAuswertung::StopRequested);
  resultBar->addWidget(PBLauf, 1);
  resultBar->addWidget(BStop);
  resultBar->addStretch();
  bsSkinSpeedButton1 = Named(new QToolButton(lower), "bsSkinSpeedButton1");
  bsSkinSpeedButton1->setText(QStringLiteral("Aktiven Reiter schließen"));
  bsSkinSpeedButton2 = Named(new QToolButton(lower), "bsSkinSpeedButton2");
  bsSkinSpeedButton2->setText(QStringLiteral("Alle Reiter schließen"));
  BExcel = Named(new QToolButton(lower), "BExcel");
  BExcel->setText(QStringLiteral("Excel-Export"));
  BExcel->setToolTip(QStringLiteral("Den aktiven Reiter als Excel-Tabelle (.xlsx) speichern und öffnen"));
  BDrucken = Named(new QToolButton(lower), "BDrucken");
  BDrucken->setText(QStringLiteral("Drucken"));
  BDrucken->setToolTip(QStringLiteral("Den aktiven Reiter drucken"));
  resultBar->addWidget(BExcel);
  resultBar->addWidget(BDrucken);
  resultBar->addSpacing(12);
  resultBar->addWidget(bsSkinSpeedButton1);
  resultBar->addWidget(bsSkinSpeedButton2);
  results->addLayout(resultBar);
  PCG2 = Named(new BulkTabWidget(lower), "PCG2");
  results->addWidget(PCG2, 1);
  connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &TFrameAuswertung::bsSkinSpeedButton1Click);
  connect(bsSkinSpeedButton2, &QToolButton::clicked, this, &TFrameAuswertung::bsSkinSpeedButton2Click);
  connect(BExcel, &QToolButton::clicked, this, &TFrameAuswertung::BExcelClick);
  connect(BDrucken, &QToolButton::clicked, this, &TFrameAuswertung::BDruckenClick);
  connect(PCG2, &QTabWidget::currentChanged, this, &TFrameAuswertung::UpdateResultButtons);
  // There are no tabs yet, so export and print start disabled.
  UpdateResultButtons();

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  TippreihendesSystemsanzeigen1 = PopupMenu1->addAction(QStringLiteral("Tippreihen des Systems anzeigen"));
  TippreihendesSystemsanzeigen1->setObjectName(QStringLiteral("TippreihendesSystemsanzeigen1"));
  TippreihendesSystemsausdrucken1 = PopupMenu1->addAction(QStringLiteral("Tippreihen des Systems ausdrucken"));
  TippreihendesSystemsausdrucken1->setObjectName(QStringLiteral("TippreihendesSystemsausdrucken1"));
  // Both stay disabled until a row with a slip system becomes current.
  TippreihendesSystemsanzeigen1->setEnabled(false);
  TippreihendesSystemsausdrucken1->setEnabled(false);
  connect(TippreihendesSystemsanzeigen1, &QAction::triggered, this,
          &TFrameAuswertung::TippreihendesSystemsanzeigen1Click);
  connect(TippreihendesSystemsausdrucken1, &QAction::triggered, this,
          &TFrameAuswertung::TippreihendesSystemsausdrucken1Click);
  g1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g1, &QWidget::customContextMenuRequested, this, &TFrameAuswertung::ShowPopup);
  connect(g1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { g1SelectCell(current.isValid() ? current.row() + 1 : 0); });
}

void TFrameAuswertung::ShowListing(const kw::TicketListing& listing) {
  listModel_->SetGrid(listing.grid);
  // The factor column is the grid's last column and is shown only when tones exist; it is then
  // moved before the first number column.
  if (!listing.factorTones.empty()) {
    ShowFactorColumn(listModel_, listing.grid.columns - 1, listing.factorTones, FactorLegendOf(state_, false));
    ShowBeforeNumbers(g1, listing.grid.columns - 1, kw::kListingFirstNumberColumn);
  }
  systemModel_->SetGrid(listing.systems);
  LBez->setText(QString::fromStdString(listing.countText));
  // A new listing resets the pop-up target, which disables both commands until a row is chosen.
  g1SelectCell(0);
}

const kw::TextGrid& TFrameAuswertung::Grid() const { return listModel_->Grid(); }
const kw::TextGrid& TFrameAuswertung::SystemGrid() const { return systemModel_->Grid(); }

void TFrameAuswertung::g1SelectCell(int row) {
  // s is the row's slip system, 0 when it has none; selectedRow_ keeps the row only when s is
  // positive.
  const int s = kw::ListedSystemOfRow(Grid(), SystemGrid(), row);
  selectedRow_ = s > 0 ? row : 0;
  TippreihendesSystemsanzeigen1->setEnabled(s > 0);
  TippreihendesSystemsausdrucken1->setEnabled(s > 0);
}

void TFrameAuswertung::ShowPopup(const QPoint& pos) {
  const QModelIndex index = g1->indexAt(pos);
  // Moving the current cell to the clicked one first updates selectedRow_ and the command states
  // before the menu opens; a click outside any cell keeps the previous state.
  if (index.isValid()) g1->setCurrentIndex(index);
  PopupMenu1->popup(g1->viewport()->mapToGlobal(pos));
}

TFSystemdetail* TFrameAuswertung::DetailWindow() {
  // The detail window belongs to the evaluation window when that exists, otherwise to this frame's
  // top-level window.
  QWidget* owner = state_.windows.auswertung ? static_cast<QWidget*>(state_.windows.auswertung) : window();
  return SystemDetailWindow(state_, owner);
}

void TFrameAuswertung::TippreihendesSystemsanzeigen1Click() {
  // The system is looked up again from the grids, and a row without one returns silently.
  const int s = kw::ListedSystemOfRow(Grid(), SystemGrid(), selectedRow_);
  if (s == 0) return;
  const std::vector<int> numbers = kw::ListedNumbersOfRow(Grid(), selectedRow_, s);
  TFSystemdetail* detail = DetailWindow();
  // showNormal restores a minimized window before it is raised and focused.
  detail->showNormal();
  detail->raise();
  detail->activateWindow();
  detail->ShowSlipSystem(s, numbers);
}

void TFrameAuswertung::TippreihendesSystemsausdrucken1Click() {
  const int s = kw::ListedSystemOfRow(Grid(), SystemGrid(), selectedRow_);
  if (s == 0) return;
  const std::vector<int> numbers = kw::ListedNumbersOfRow(Grid(), selectedRow_, s);
  // The detail window expands the rows without being shown, then prints them.
  TFSystemdetail* detail = DetailWindow();
  detail->ShowSlipSystem(s, numbers);
  detail->bsSkinSpeedButton1Click();
}

void TFrameAuswertung::bsSkinSpeedButton1Click() {
  // currentIndex is -1 when there are no tabs.
  const int i = PCG2->currentIndex();
  if (i < 0) return;
  QWidget* page = PCG2->widget(i);
  PCG2->removeTab(i);
  // removeTab does not delete the page, so it is deleted once control returns to the event loop.
  page->deleteLater();
  emit ResultTabClosed();
}

void TFrameAuswertung::bsSkinSpeedButton2Click() {
  // Unlike closing a single tab, this path refreshes the export and print buttons explicitly.
  RemoveAllTabs(PCG2);
  UpdateResultButtons();
  emit AllResultTabsClosed();
}

void TFrameAuswertung::UpdateResultButtons() {
  // While the progress bar is shown, export and print stay off even if tabs exist; isVisibleTo
  // works even when the frame itself is hidden.
  const bool any = PCG2->count() > 0 && !PBLauf->isVisibleTo(this);
  BExcel->setEnabled(any);
  BDrucken->setEnabled(any);
}

bool TFrameAuswertung::BExcelClick() {
  QWidget* tab = PCG2->currentWidget();
  const kw::TextGrid table = ResultTabTable(tab);
  // An empty table returns false and exports nothing.
  if (table.rows == 0) return false;
  const QString sheet = PCG2->tabText(PCG2->currentIndex()).trimmed();
  // A non-empty result from the export counts as success.
  return !ExportGridToSpreadsheet(state_, table, sheet, 0).isEmpty();
}

bool TFrameAuswertung::BDruckenClick() {
  QWidget* tab = PCG2->currentWidget();
  const kw::TextGrid table = ResultTabTable(tab);
  if (table.rows == 0) return false;
  // With tab "3" and file "/x/a.kgl", the title becomes "Auswertung 3 – a.kgl".
  const QString title = QStringLiteral("Auswertung ") + PCG2->tabText(PCG2->currentIndex()).trimmed() +
                        QStringLiteral(" – ") + LDatei->text().section(QLatin1Char('/'), -1);
  return PrintGrid(state_, table, ResultTabColumnWidths(tab), title, QPageLayout::Landscape, false);
}

void TFrameAuswertung::BeginLongRun(int draws, bool hideResults) {
  // With hideResults false, the tabs stay visible and only the progress controls appear.
  if (hideResults) {
    PCG2->hide();
    // A hidden tab bar is not measured again for every tab added.
    PCG2->tabBar()->hide();
  }
  PBLauf->setRange(0, draws);
  PBLauf->setValue(0);
  PBLauf->show();
  BStop->show();
  // Closing tabs is disabled for the run, so tabs being added cannot be removed meanwhile.
  bsSkinSpeedButton1->setEnabled(false);
  bsSkinSpeedButton2->setEnabled(false);
  UpdateResultButtons();
}

void TFrameAuswertung::StepLongRun(int done) { PBLauf->setValue(done); }

void TFrameAuswertung::EndLongRun() {
  PBLauf->hide();
  BStop->hide();
  bsSkinSpeedButton1->setEnabled(true);
  bsSkinSpeedButton2->setEnabled(true);
  PCG2->tabBar()->show();
  // The newest tab, which is the last one added, becomes current.
  if (PCG2->count() > 0) PCG2->setCurrentIndex(PCG2->count() - 1);
  PCG2->show();
  UpdateResultButtons();
}

void TFrameAuswertung::SetLastPeriod(bool wednesday, double from, double to) {
  periodWednesday_ = wednesday;
  periodFrom_ = from;
  periodTo_ = to;
}

void TFrameAuswertung::BTGClick() {
  // The same 1-based bounds check as the analysis button.
  const std::size_t index = std::size_t(tag_ - 1);
  if (tag_ < 1 || index >= state_.ticketLists.size()) return;
  // The ticket of the selected listing row is marked first.
  int selected = -1;
  if (g1->currentIndex().isValid()) {
    const auto& grid = Grid();
    // The search walks upward from the current row to the nearest row whose first cell is a
    // number. It stops at row 1, so the heading is never read. If row 5's first cell is blank and
    // row 4's is "2", the dialog marks 0-based ticket 1; -1 marks none.
    for (int r = g1->currentIndex().row(); r >= 1 && selected < 0; --r) {
      bool ok = false;
      const int nr = Q(grid.At(r, 0)).toInt(&ok);
      if (ok) selected = nr - 1;
    }
  }
  TFTGZuordnen dialog(state_, state_.ticketLists[index], LDatei->text(), selected, window());
  // Only an accepted assignment rebuilds the listing, since the tickets' syndicates may have
  // changed.
  if (dialog.exec() == QDialog::Accepted)
    ShowListing(ListTicketsWithFactors(state_, state_.ticketLists[index]));
}

void TFrameAuswertung::BAbrechnungClick() {
  const std::size_t index = std::size_t(tag_ - 1);
  if (tag_ < 1 || index >= state_.ticketLists.size()) return;
  const auto& tickets = state_.ticketLists[index];
  // A statement needs at least one ticket with a positive syndicate number.
  if (std::none_of(tickets.begin(), tickets.end(), [](const kw::TGetippt& t) { return t.TGNR > 0; })) {
    state_.prompter.Information(Q(kw::kNoSyndicateTicketsMessage));
    return;
  }
  // The defaults are from 0 to -1, so before any SetLastPeriod call this refuses.
  if (periodTo_ < periodFrom_) {
    state_.prompter.Information(Q(kw::kNoPeriodForStatementMessage));
    return;
  }
  std::vector<kw::TGewZahlen> draws;
  // Only draws whose dates fall inside the inclusive range from periodFrom_ to periodTo_ are
  // passed on.
  for (const kw::TGewZahlen& d : state_.Day(!periodWednesday_).draws)
    if (d.datum >= periodFrom_ && d.datum <= periodTo_) draws.push_back(d);
  const kw::StatementRun run =
      kw::MakeStatements(state_.syndicates, tickets, draws, {&state_.Day(DrawDay::Saturday).quotas, &state_.Day(DrawDay::Wednesday).quotas});
  if (run.statements.empty()) {
    QStringList unknown;
    // unknownTickets holds 1-based ticket positions, hence t - 1; each yields one message line.
    for (const int t : run.unknownTickets) unknown << Q(kw::UnknownSyndicateMessage(t, tickets[std::size_t(t - 1)].TGNR));
    state_.prompter.Information(unknown.join(QLatin1Char('\n')));
    return;
  }
  // The statement opens as a separate window owned by this frame's top-level window, with only the
  // file name shown.
  auto* statement = new TFAbrechnung(state_, run, tickets, periodFrom_, periodTo_,
                                     QString::fromStdString(std::filesystem::path(LDatei->text().toStdString())
                                                                .filename()
                                                                .string()),
                                     window());
  statement->show();
}

