/*
 * Builds the widgets of the result tabs: TFrameG2 for one draw (ticket lines, day and running
 * totals, hit counts), TFrameAuswGesamt for a period total with an optional chart, and
 * DetailListFrame, a list of draws that shows the chosen one in a TFrameG2 of its own. Ticket
 * lines live in TicketLinesModel. It builds its texts only when a view asks for a cell and drops
 * them when the frame is hidden, so many hidden tabs keep little. The New… functions wrap a frame
 * in a numbered tab, and Table and the ResultTab… functions read a tab back as a text grid and
 * column widths.
 */
#include "evaluation/ResultFrames.h"

#include "syndicate/Statement.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/TFDiagrammZeitraum.h"
#include "common/GridModel.h"
#include "common/WidgetSupport.h"
#include "evaluation/ResultLines.h"

namespace {

// Counts centred, money right-aligned; selection drawn like any other cell.
template <typename View = QTableWidget>
View* NewGrid(QWidget* parent, const char* name, int defaultWidth) {
  // Read-only, no selection, no focus. Rows are 20 pixels high, and columns are defaultWidth until
  // set or widened.
  auto* grid = new View(parent);
  grid->setObjectName(QLatin1String(name));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setDefaultSectionSize(defaultWidth);
  grid->verticalHeader()->setDefaultSectionSize(20);
  return grid;
}

// The column count follows the headings, so SetRow later drops any cells beyond them.
void SetHeadings(QTableWidget* grid, const std::vector<std::string>& headings) {
  grid->setColumnCount(static_cast<int>(headings.size()));
  QStringList labels;
  for (const auto& h : headings) labels << Q(h);
  grid->setHorizontalHeaderLabels(labels);
}

// The given widths are the least; headings and cells widen their columns as far as they need.
void SetWidths(QTableView* grid, std::initializer_list<std::pair<int, int>> widths) {
  // Columns past the model's count are skipped, so a list of widths never reaches outside the
  // model.
  for (auto [column, width] : widths)
    if (column < grid->model()->columnCount()) grid->setColumnWidth(column, width);
  WidenColumnsToContent({grid});
}

// The hit table shows both its columns without a scroll bar.
void FitHitTable(QTableWidget* g3) {
  WidenColumnsToContent({g3});
  // Fixed to the two columns plus the frame on both sides, which leaves no room for a scroll bar.
  g3->setFixedWidth(g3->columnWidth(0) + g3->columnWidth(1) + 2 * g3->frameWidth());
}

void SetRow(QTableWidget* grid, int row, const std::vector<std::string>& cells, int firstMoneyColumn) {
  // Cells past the grid's columns are dropped. Each cell gets a new item, replacing any item
  // already in that place.
  for (int c = 0; c < static_cast<int>(cells.size()) && c < grid->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(Q(cells[static_cast<std::size_t>(c)]));
    // A firstMoneyColumn beyond the cells, as 9 in the hit table, centres every cell.
    item->setTextAlignment((c >= firstMoneyColumn ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    grid->setItem(row, c, item);
  }
}

// Columns from the SPIEL 77 one on hold money.
int FirstMoneyColumn(kw::PrizePlan plan) { return 1 + kw::ClassCount(plan); }

// One line per note, hidden while there is none.
QLabel* NewNotes(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("LHinweis"));
  label->setWordWrap(true);
  label->hide();
  return label;
}

void SetNotes(QLabel* label, const std::vector<std::string>& notes) {
  QStringList lines;
  for (const auto& n : notes) lines << Q(n);
  label->setText(lines.join(QLatin1Char('\n')));
  // Without notes the label is hidden and takes no space.
  label->setVisible(!lines.isEmpty());
}

// A table whose columns are its headings.
class HeadedTableModel : public QAbstractTableModel {
 public:
  HeadedTableModel(const std::vector<std::string>& headings, QObject* parent) : QAbstractTableModel(parent) {
    for (const auto& h : headings) headings_ << Q(h);
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    // A valid parent gives 0, so views see a flat table.
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Horizontal display headings come from the list; everything else falls back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
      return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  QStringList headings_;
};

}  // namespace

// The ticket lines of a result tab: built from the line source when a cell is first asked for,
// given up by Release.
class TicketLinesModel : public HeadedTableModel {
 public:
  TicketLinesModel(kw::PrizePlan plan, QObject* parent)
      : HeadedTableModel(kw::TicketGridHeadings(plan), parent), plan_(plan) {}

  // With shown non-null the cells are built at once from it. With null only the row count and
  // source are kept, and the cells wait for the first display request. The reset makes attached
  // views drop their cached state.
  void Reset(const kw::DrawEvaluation* shown, int rows, TFrameG2::LineSource source, const kw::NumberLocale& loc,
             kw::ShareText share) {
    beginResetModel();
    rows_ = rows;
    source_ = std::move(source);
    share_ = std::move(share);
    loc_ = loc;
    cells_ = shown ? kw::TicketGridCells(*shown, plan_, loc_, share_) : kw::TextGrid();
    built_ = shown != nullptr;
    endResetModel();
  }
  // A model without a source keeps its cells, since it could not build them again.
  void Release() {
    if (!source_) return;
    cells_ = kw::TextGrid();
    built_ = false;
  }

  bool Built() const { return built_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    // Alignment depends only on the column, so it is answered without building any cells.
    if (role == Qt::TextAlignmentRole)
      return static_cast<int>((index.column() >= FirstMoneyColumn(plan_) ? Qt::AlignRight : Qt::AlignHCenter) |
                              Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // The first display request for any cell builds all cells from source_. cells_ and built_ are
    // mutable because data is const.
    if (!built_ && source_) {
      cells_ = kw::TicketGridCells(source_(), plan_, loc_, share_);
      built_ = true;
    }
    // A source giving fewer cells than rows_ leaves the extra rows blank instead of reading
    // outside cells_.
    if (index.row() >= cells_.rows || index.column() >= cells_.columns) return {};
    return Q(cells_.At(index.row(), index.column()));
  }

 private:
  kw::PrizePlan plan_;
  int rows_ = 0;
  TFrameG2::LineSource source_;
  kw::ShareText share_;
  kw::NumberLocale loc_;
  mutable kw::TextGrid cells_;
  mutable bool built_ = false;
};

TFrameG2::TFrameG2(kw::PrizePlan plan, QWidget* parent) : QWidget(parent), plan_(plan) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Gewinne"), this));
  g2 = NewGrid<QTableView>(this, "g2", 32);
  lines_ = new TicketLinesModel(plan, this);
  g2->setModel(lines_);
  g2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // keeps thousands of lines cheap
  // The plans differ by one column: Old sets column 1 and the odd columns up to 7 to 26, New
  // shifts each of these and the money columns one to the right.
  if (plan == kw::PrizePlan::Old)
    SetWidths(g2, {{0, 26}, {1, 26}, {3, 26}, {5, 26}, {7, 26}, {9, 65}, {10, 65}, {11, 90}, {12, 90}});
  else
    SetWidths(g2, {{0, 26}, {2, 26}, {4, 26}, {6, 26}, {8, 26}, {10, 59}, {11, 59}, {12, 79}, {13, 79}});
  left->addWidget(g2, 1);
  auto* totals = new QHBoxLayout;
  totals->addWidget(new QLabel(QStringLiteral("Tagesgewinn"), this));
  LTagesgewinn = new QLabel(this);
  LTagesgewinn->setObjectName(QStringLiteral("LTagesgewinn"));
  totals->addWidget(LTagesgewinn);
  totals->addSpacing(20);
  totals->addWidget(new QLabel(QStringLiteral("Gesamtgewinn"), this));
  // Label2 takes "bis" plus the date, and LGesamtgewinn the amount. Both stay empty until
  // ShowRunningTotal, and Table relies on that.
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  totals->addWidget(Label2);
  LGesamtgewinn = new QLabel(this);
  LGesamtgewinn->setObjectName(QStringLiteral("LGesamtgewinn"));
  totals->addWidget(LGesamtgewinn);
  totals->addStretch();
  left->addLayout(totals);
  LHinweis = NewNotes(this);
  left->addWidget(LHinweis);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Trefferanzahl"), this));
  g3 = NewGrid(this, "g3", 45);
  g3->setColumnCount(2);
  g3->setRowCount(6);
  g3->setHorizontalHeaderLabels({QStringLiteral("Treffer"), QStringLiteral("Anzahl")});
  g3->setColumnWidth(0, 45);
  g3->setColumnWidth(1, 49);
  // Six rows for 1 to 6 hits, each label indented by four spaces. 9 as first money column keeps
  // both columns centred.
  for (int r = 0; r < 6; ++r) SetRow(g3, r, {"    " + std::to_string(r + 1), ""}, 9);
  FitHitTable(g3);
  right->addWidget(g3);
  right->addStretch();
  layout->addLayout(right);
}

void TFrameG2::ShowEvaluation(const kw::DrawEvaluation& evaluation, LineSource lines, const kw::NumberLocale& loc,
                              kw::ShareText share) {
  // A tab shown now takes the lines at hand; a hidden one builds them when it is shown.
  const bool shown = isVisible() || !lines;
  // A hidden tab passes a null evaluation, so only the row count and source are set and the lines
  // wait until the tab is shown. Without a line source the lines must be built now.
  lines_->Reset(shown ? &evaluation : nullptr, static_cast<int>(evaluation.tickets.size()), std::move(lines), loc,
                std::move(share));
  // widened_ tells whether g2's columns were fitted to the current lines. A hidden tab fits them
  // at its next showEvent.
  widened_ = false;
  if (shown) {
    WidenColumnsToContent({g2});
    widened_ = true;
  }
  // hits is indexed by hit count, so entries 1 to 6 fill rows 0 to 5.
  const auto hits = kw::HitCountTable(evaluation.counters, plan_);
  for (int r = 1; r <= 6; ++r)
    SetRow(g3, r - 1, {"    " + std::to_string(r), std::to_string(hits[static_cast<std::size_t>(r)])}, 9);
  FitHitTable(g3);
  LTagesgewinn->setText(Q(kw::AmountText(evaluation.day.Sum(), loc)));
  // Kept so that ShowNotes can rebuild the notes when only the running total changes.
  estimated_ = evaluation.day.Sum().estimated;
  ownScheme_ = evaluation.ownScheme;
  ShowNotes();
}

void TFrameG2::ShowRunningTotal(const kw::Amount& total, const QString& date, const kw::NumberLocale& loc) {
  Label2->setText(QStringLiteral("bis ") + date);
  LGesamtgewinn->setText(Q(kw::AmountText(total, loc)));
  // The running total's estimated flag is combined with the day's, so either one brings up the
  // note.
  totalEstimated_ = total.estimated;
  ShowNotes();
}

void TFrameG2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Fitting happens once per evaluation, at the first show after it.
  if (!widened_) {
    WidenColumnsToContent({g2});
    widened_ = true;
  }
}

bool TFrameG2::LinesHeld() const { return lines_->Built(); }

void TFrameG2::hideEvent(QHideEvent* event) {
  // A hidden tab holds no lines: a detailed run keeps thousands of tabs.
  lines_->Release();
  QWidget::hideEvent(event);
}

void TFrameG2::ShowNotes() { SetNotes(LHinweis, kw::ResultNotes(estimated_ || totalEstimated_, ownScheme_)); }

TFrameAuswGesamt::TFrameAuswGesamt(kw::PrizePlan plan, QWidget* parent) : QWidget(parent), plan_(plan) {
  auto* layout = new QVBoxLayout(this);
  g1 = NewGrid(this, "g1", 33);
  g1->setRowCount(1);
  g1->setFixedHeight(2 * 22 + 6);
  g2 = NewGrid(this, "g2", 33);
  SetHeadings(g1, kw::PeriodSummaryHeadings(plan));
  SetHeadings(g2, kw::PeriodLineHeadings(plan));
  for (QTableWidget* g : {g1, g2}) {
    if (plan == kw::PrizePlan::Old)
      SetWidths(g, {{0, 65}, {1, 26}, {3, 26}, {5, 26}, {7, 26}, {9, 79}, {10, 70}, {11, 95}, {12, 120}});
    else
      SetWidths(g, {{0, 62}, {2, 26}, {4, 26}, {6, 26}, {8, 26}, {10, 77}, {11, 70}, {12, 90}, {13, 100}});
  }
  // The summary row moves with the lines below it; a scroll bar of its own would cover it.
  g1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Only g2 drives the offset: scrolling g2 sideways moves g1 with it, while g1, having no scroll
  // bar, never moves g2.
  connect(g2->horizontalScrollBar(), &QScrollBar::valueChanged, g1->horizontalScrollBar(), &QScrollBar::setValue);
  WidenColumnsToContent({g1, g2});
  layout->addWidget(g1);
  layout->addWidget(g2, 1);
  auto* bottom = new QHBoxLayout;
  LHinweis = NewNotes(this);
  BDiagramm = new QPushButton(QStringLiteral("&Diagramm"), this);
  BDiagramm->setObjectName(QStringLiteral("BDiagramm"));
  BDiagramm->setToolTip(QStringLiteral("Gewinne und Einsatz über den Zeitraum als Diagramm"));
  // Stays disabled until SetChartSource supplies a non-empty source.
  BDiagramm->setEnabled(false);
  bottom->addWidget(LHinweis, 1);
  bottom->addWidget(BDiagramm, 0, Qt::AlignTop);
  layout->addLayout(bottom);
  connect(BDiagramm, &QPushButton::clicked, this, [this] {
    // A click before SetChartSource, or with an empty source, does nothing.
    if (!state_ || !chartSource_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The balance is computed on the spot, hence the wait cursor around the call.
    kw::PeriodBalance balance = chartSource_();
    QApplication::restoreOverrideCursor();
    // The dialog belongs to the top-level window and deletes itself when closed, so each click
    // opens a new one.
    auto* dialog = new TFDiagrammZeitraum(*state_, std::move(balance), period_, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  });
}

void TFrameAuswGesamt::SetChartSource(AppState& state, std::function<kw::PeriodBalance()> source,
                                      const QString& period) {
  state_ = &state;
  chartSource_ = std::move(source);
  period_ = period;
  BDiagramm->setEnabled(static_cast<bool>(chartSource_));
}

void TFrameAuswGesamt::ShowPeriod(const kw::PeriodResult& result, bool anySyndicate, const kw::NumberLocale& loc,
                                  const kw::SyndicateTable* syndicates) {
  // Without a syndicate table the share cell stays empty.
  const auto share = [&](const std::map<int, kw::Amount>& gains) {
    return syndicates ? kw::SyndicateShareText(gains, *syndicates, loc) : std::string();
  };
  SetRow(g1, 0, kw::PeriodSummaryLine(result, anySyndicate, loc, share(result.syndicateGains)),
         FirstMoneyColumn(plan_));
  g2->setRowCount(static_cast<int>(result.lines.size()));
  // One row per draw line, each with its own syndicate share cell.
  for (std::size_t i = 0; i < result.lines.size(); ++i)
    SetRow(g2, static_cast<int>(i), kw::PeriodDrawLine(result.lines[i], plan_, loc, share(result.lines[i].syndicateGains)), FirstMoneyColumn(plan_));
  WidenColumnsToContent({g1, g2});
  SetNotes(LHinweis, kw::ResultNotes(result.totals.Sum().estimated, result.ownScheme));
}

// The draws of a long detailed run, a line each; the texts are built only for the lines in view.
class DetailDrawModel : public HeadedTableModel {
 public:
  DetailDrawModel(const kw::NumberLocale& loc, QObject* parent)
      : HeadedTableModel(kw::DetailListHeadings(), parent), loc_(loc) {}
  void Append(kw::DetailDraw draw) {
    const int row = static_cast<int>(draws_.size());
    // The insert notification lets a view showing the list add the line without a full reset.
    beginInsertRows(QModelIndex(), row, row);
    draws_.push_back(std::move(draw));
    endInsertRows();
  }
  const kw::DetailDraw* At(int i) const {
    return i >= 0 && i < static_cast<int>(draws_.size()) ? &draws_[static_cast<std::size_t>(i)] : nullptr;
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(draws_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const kw::DetailDraw* draw = index.isValid() ? At(index.row()) : nullptr;
    if (!draw) return {};
    if (role == Qt::TextAlignmentRole)
      return static_cast<int>((index.column() == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // The whole line is formatted for every cell asked for. Views ask only for cells in view, so a
    // long list costs little until it is scrolled.
    const auto line = kw::DetailListLine(*draw, loc_);
    return index.column() < static_cast<int>(line.size()) ? Q(line[static_cast<std::size_t>(index.column())])
                                                          : QVariant();
  }

 private:
  kw::NumberLocale loc_;
  std::vector<kw::DetailDraw> draws_;
};

DetailListFrame::DetailListFrame(int k, std::shared_ptr<const kw::EvaluationInputs> inputs, kw::ShareText share,
                                 const kw::NumberLocale& loc, QWidget* parent)
    : QWidget(parent), k_(k), inputs_(std::move(inputs)), share_(std::move(share)), loc_(loc) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  gZiehungen = NewGrid<QTableView>(this, "gZiehungen", 90);
  model_ = new DetailDrawModel(loc, this);
  gZiehungen->setModel(model_);
  gZiehungen->setSelectionMode(QAbstractItemView::SingleSelection);
  gZiehungen->setSelectionBehavior(QAbstractItemView::SelectRows);
  gZiehungen->setFocusPolicy(Qt::StrongFocus);  // arrow keys walk through the draws
  gZiehungen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SetWidths(gZiehungen, {{0, 80}, {1, 95}, {2, 105}});
  // Fixed to the three minimum widths plus the vertical scroll bar and the frame. The result frame
  // beside it gets the rest of the width.
  gZiehungen->setFixedWidth(80 + 95 + 105 + gZiehungen->verticalScrollBar()->sizeHint().width() +
                            2 * gZiehungen->frameWidth());
  layout->addWidget(gZiehungen);
  // Moving the current row, by click or arrow key, shows that draw's result.
  connect(gZiehungen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowDraw(current.row()); });
}

void DetailListFrame::AddDraw(kw::DetailDraw draw) {
  model_->Append(std::move(draw));
  // The first draw added becomes current, which shows its result while the run goes on.
  if (model_->rowCount() == 1) ChooseDraw(0);
}

int DetailListFrame::DrawCount() const { return model_->rowCount(); }

void DetailListFrame::ChooseDraw(int i) {
  // An index outside the list is ignored.
  if (!model_->At(i)) return;
  gZiehungen->setCurrentIndex(model_->index(i, 0));
}

void DetailListFrame::ShowDraw(int i) {
  const kw::DetailDraw* draw = model_->At(i);
  if (!draw) return;
  // A frame per plan: the columns of the result differ.
  if (!result_ || result_->Plan() != draw->plan) {
    // A change of plan builds the other plan's frame and swaps it into the same place in the
    // layout. The old frame is deleted at once.
    TFrameG2* frame = draw->plan == kw::PrizePlan::New ? new TFrameG2n(this) : new TFrameG2(kw::PrizePlan::Old, this);
    frame->setObjectName(QStringLiteral("frG%1").arg(k_));
    if (result_) {
      layout()->replaceWidget(result_, frame);
      delete result_;
    } else {
      static_cast<QHBoxLayout*>(layout())->addWidget(frame, 1);
    }
    result_ = frame;
  }
  // Each entry keeps only the winning input, plan and totals, so the full evaluation is computed
  // again every time a draw is shown.
  const kw::DrawEvaluation evaluation =
      kw::EvaluateDraw(inputs_->rows, inputs_->tickets, draw->win, draw->plan, inputs_->Quotas());
  result_->ShowEvaluation(evaluation, kw::DrawLineSource(inputs_, draw->win, draw->plan), loc_, share_);
  // The running total is the one stored with the draw: the sum up to and including it.
  result_->ShowRunningTotal(draw->runningTotal, Q(kw::DateText(draw->win.draw.datum)), loc_);
}

namespace {

// Appends the heading and the cells of a grid as rows of table, from row `at` on.
void AppendGrid(kw::TextGrid& table, int& at, const QTableView* grid) {
  // Reading cells through the model asks TicketLinesModel for display data, which builds a hidden
  // tab's lines. Columns the table lacks are dropped. Cells are trimmed but headings are not, so
  // the hit labels lose their indent.
  const QAbstractItemModel* model = grid->model();
  for (int c = 0; c < model->columnCount() && c < table.columns; ++c)
    table.At(at, c) = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
  ++at;
  for (int r = 0; r < model->rowCount(); ++r, ++at)
    for (int c = 0; c < model->columnCount() && c < table.columns; ++c)
      table.At(at, c) = model->data(model->index(r, c), Qt::DisplayRole).toString().trimmed().toStdString();
}

int Columns(const QTableView* grid) { return grid->model()->columnCount(); }
int Rows(const QTableView* grid) { return grid->model()->rowCount(); }

}  // namespace

// Reads the tab back as text rows: the heading and lines of g2, an empty row, the day total, the
// running total if one is shown, an empty row, then the heading and rows of g3. For 10 lines with
// a total that is 1+10+2+1+1+1+6 = 22 rows. At least two columns are kept for a label and its
// amount.
kw::TextGrid TFrameG2::Table() const {
  // A running total counts as shown once LGesamtgewinn has text, which only ShowRunningTotal sets.
  const bool total = !LGesamtgewinn->text().isEmpty();
  kw::TextGrid table(std::max(2, Columns(g2)), 1 + Rows(g2) + 2 + (total ? 1 : 0) + 1 + 1 + g3->rowCount());
  int at = 0;
  AppendGrid(table, at, g2);
  ++at;
  table.At(at, 0) = "Tagesgewinn";
  table.At(at++, 1) = LTagesgewinn->text().toStdString();
  if (total) {
    table.At(at, 0) = ("Gesamtgewinn " + Label2->text()).trimmed().toStdString();
    table.At(at++, 1) = LGesamtgewinn->text().toStdString();
  }
  ++at;
  AppendGrid(table, at, g3);
  return table;
}

kw::TextGrid TFrameAuswGesamt::Table() const {
  // The summary heading and row, an empty row, then the heading and lines of g2, as wide as the
  // wider grid.
  kw::TextGrid table(std::max(g1->columnCount(), g2->columnCount()), 1 + g1->rowCount() + 1 + 1 + g2->rowCount());
  int at = 0;
  AppendGrid(table, at, g1);
  ++at;
  AppendGrid(table, at, g2);
  return table;
}

kw::TextGrid ResultTabTable(QWidget* tab) {
  if (!tab) return {};
  // findChild searches all descendants, and the day frame is tried first. A detail list tab
  // therefore gives the table of the draw it currently shows.
  if (auto* day = tab->findChild<TFrameG2*>()) return day->Table();
  if (auto* period = tab->findChild<TFrameAuswGesamt*>()) return period->Table();
  return {};
}

// Widths of the line grid of the day or period frame found the same way. Any other tab gives an
// empty vector.
std::vector<int> ResultTabColumnWidths(QWidget* tab) {
  const QTableView* grid = nullptr;
  if (!tab) return {};
  if (auto* day = tab->findChild<TFrameG2*>()) grid = day->g2;
  else if (auto* period = tab->findChild<TFrameAuswGesamt*>()) grid = period->g2;
  std::vector<int> widths;
  if (grid)
    for (int c = 0; c < Columns(grid); ++c) widths.push_back(grid->columnWidth(c));
  return widths;
}

namespace {

// Wraps frame in a margin-free page named TabG plus k, with k as its "tag" property, and names the
// frame prefix plus k. k 7 with "frG" gives TabG7 and frG7.
template <typename Frame>
Frame* AddTab(QTabWidget* pages, Frame* frame, int k, const char* framePrefix, const QString& caption) {
  auto* tab = new QWidget(pages);
  tab->setObjectName(QStringLiteral("TabG%1").arg(k));
  tab->setProperty("tag", k);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  frame->setParent(tab);
  frame->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(framePrefix)).arg(k));
  layout->addWidget(frame);
  const int index = pages->addTab(tab, caption);
  // Making a page current touches every page of the stack; a bulk run shows its last one at the end.
  if (!pages->isHidden()) pages->setCurrentIndex(index);
  return frame;
}

}  // namespace

TFrameG2* NewResultTab(QTabWidget* pages, int k, kw::PrizePlan plan, const QString& caption) {
  // The New plan has its own frame class, and every other plan gets the Old-plan frame.
  // NewPeriodTab chooses the same way.
  TFrameG2* frame = plan == kw::PrizePlan::New ? new TFrameG2n : new TFrameG2(kw::PrizePlan::Old);
  return AddTab(pages, frame, k, "frG", caption);
}

TFrameAuswGesamt* NewPeriodTab(QTabWidget* pages, int k, kw::PrizePlan plan, const QString& caption) {
  TFrameAuswGesamt* frame =
      plan == kw::PrizePlan::New ? new TFrameAuswGesamtGPneu : new TFrameAuswGesamt(kw::PrizePlan::Old);
  return AddTab(pages, frame, k, "frGesamt", caption);
}

DetailListFrame* NewDetailListTab(QTabWidget* pages, int k, const QString& caption,
                                  std::shared_ptr<const kw::EvaluationInputs> inputs, kw::ShareText share,
                                  const kw::NumberLocale& loc) {
  // The frame shares inputs, so the list can evaluate its draws again after the run has ended.
  auto* frame = new DetailListFrame(k, std::move(inputs), std::move(share), loc);
  return AddTab(pages, frame, k, "frDetail", caption);
}
