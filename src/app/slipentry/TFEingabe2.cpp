/*
 * Slip-entry window: a tab widget PC1 with one TfrSSchein per tab above a second tab widget PC2
 * holding the normal-row table GN and the system table GS. It owns the kw::SlipCenter center,
 * where all slip data sits in vectors indexed by position; frames and the input help reach it
 * through the SlipEntryHost methods. A new slip is first registered in center, then gets a tab
 * whose "tag" encodes slip number and kind, then its frame. After a transfer ShowTables fills a
 * table from center.GN or center.GS and marks the tab. Closing a tab, all tabs or the window first
 * asks the question kw::CloseQuestion returns, if any. state_.windows.eingabe points to the one
 * instance, set by the constructor and cleared by the destructor.
 */
#include "slipentry/TFEingabe2.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Popularity.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "evaluation/TFSpeichern.h"
#include "settings/TFOptionen.h"
#include "slipentry/ClickSound.h"
#include "syndicate/Syndicates.h"
#include "slipentry/ColourSchemes.h"
#include "slipentry/TFEHilfe.h"
#include "slipentry/TfrSSchein.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace {

// Colour number passed through kw::ToRgb for the window background.
constexpr int kWindowColour = 15134207;
// Tall enough for six system boxes with the red instruction below them, without scrolling.
constexpr int kSlipPagesHeight = 440;
// Width of every system number column after ShowTables; number columns past the largest system get
// the narrow width below.
constexpr int kNumberColumnWidth = 20;
constexpr int kNarrowColumnWidth = 5;
// NewSystemSlip switches between these widths: the wide one only for six system boxes, whose
// content is 1117 pixels wide.
constexpr int kNormalWidth = 798, kWideWidth = 1132;

QColor Colour(kw::TColor c) {
  const kw::Rgb rgb = kw::ToRgb(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

}  // namespace

// Registering in state_.windows.eingabe is what lets OpenSlipEntry find this window; the click
// sound is a child, so it goes with the window.
TFEingabe2::TFEingabe2(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("FEingabe2"));
  setWindowTitle(QStringLiteral("Spielschein-Eingabe"));
  SetWindowHelpTopic(state_, this, help::kSlipEntry);
  state_.windows.eingabe = this;
  sound = new ClickSound(state_.folders.temp, this);
  QPalette p = palette();
  p.setColor(QPalette::Window, Colour(kWindowColour));
  setPalette(p);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  BuildToolBar();
  layout->addWidget(ToolBar1);
  PC1 = Named(new QTabWidget(this), "PC1");
  // PC1 has a fixed height, so the tables added with stretch 1 below take all the height that is
  // left.
  PC1->setFixedHeight(kSlipPagesHeight);
  QPalette pc = PC1->palette();
  pc.setColor(QPalette::Window, Colour(kw::SchemeColour(state_.schemeInEffect, 1)));
  PC1->setPalette(pc);
  layout->addWidget(PC1);
  connect(PC1, &QTabWidget::currentChanged, this, &TFEingabe2::PC1Change);
  BuildTables();
  layout->addWidget(PC2, 1);
  resize(kWideWidth, 720);
}

// Clears the registration only if it still points here, so a newer window's entry is left alone.
TFEingabe2::~TFEingabe2() {
  if (state_.windows.eingabe == this) state_.windows.eingabe = nullptr;
}

// The lambda only creates the buttons; six are added on the left, then an expanding spacer pushes
// the green and the red cross to the right end of the bar.
void TFEingabe2::BuildToolBar() {
  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  auto tool = [this](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
    b = Named(new QToolButton(ToolBar1), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  };
  tool(bsSkinSpeedButton1, "bsSkinSpeedButton1", QStringLiteral("Systemschein"), QStringLiteral("Neuer Systemschein"));
  tool(BNormalschein, "BNormalschein", QStringLiteral("Normalschein"), QStringLiteral("Neuer Normalschein"));
  tool(BOptionen, "BOptionen", QStringLiteral("Optionen"), QStringLiteral("Einstellungen"));
  tool(bsSkinSpeedButton4, "bsSkinSpeedButton4", QStringLiteral("Öffnen..."), QStringLiteral("Lottoschein-Datei öffnen"));
  tool(BSave, "BSave", QStringLiteral("Speichern..."), QStringLiteral("Lottoscheine speichern"));
  tool(BGruenx, "BGruenx", QStringLiteral("✗"), QStringLiteral("Ausgewählten Tab mit Schein-Datei schließen."));
  tool(BRotx, "BRotx", QStringLiteral("✗✗"), QStringLiteral("Alle Tabs mit den Schein-Dateien schließen."));
  tool(BClose, "BClose", QStringLiteral("Sch&ließen"), QStringLiteral("Beenden"));
  BRotx->setStyleSheet(QStringLiteral("color: red;"));
  BGruenx->setStyleSheet(QStringLiteral("color: green;"));
  for (QToolButton* b : {bsSkinSpeedButton1, BNormalschein, BOptionen, bsSkinSpeedButton4, BSave, BClose})
    ToolBar1->addWidget(b);
  auto* spacer = new QWidget(ToolBar1);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ToolBar1->addWidget(spacer);
  ToolBar1->addWidget(BGruenx);
  ToolBar1->addWidget(BRotx);
  connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &TFEingabe2::bsSkinSpeedButton1Click);
  connect(BNormalschein, &QToolButton::clicked, this, &TFEingabe2::BNormalscheinClick);
  connect(BOptionen, &QToolButton::clicked, this, &TFEingabe2::BOptionenClick);
  connect(bsSkinSpeedButton4, &QToolButton::clicked, this, &TFEingabe2::bsSkinSpeedButton4Click);
  connect(BSave, &QToolButton::clicked, this, &TFEingabe2::BSaveClick);
  connect(BGruenx, &QToolButton::clicked, this, &TFEingabe2::BgruenxClick);
  connect(BRotx, &QToolButton::clicked, this, &TFEingabe2::BRotxClick);
  connect(BClose, &QToolButton::clicked, this, &TFEingabe2::BCloseClick);
}

// Both grids are read-only, have no row header and end in the factor column added by withFactor.
void TFEingabe2::BuildTables() {
  PC2 = Named(new QTabWidget(this), "PC2");
  auto makeGrid = [this](const char* name, const std::vector<std::string>& headings) {
    auto* g = Named(new QTableWidget(0, int(headings.size()), this), name);
    QStringList labels;
    for (const auto& h : headings) labels << Q(h);
    g->setHorizontalHeaderLabels(labels);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
  };
  // The tables end in the column "Quote ×", which the window adds to the entered rows.
  auto withFactor = [](std::vector<std::string> headings) {
    headings.push_back(kw::kFactorHeading);
    return headings;
  };
  GN = makeGrid("GN", withFactor(kw::NormalTableHeadings()));
  // Columns 2 to 7 hold the six numbers of a normal row; the widths that follow are starting
  // widths that WidenColumnsToContent may enlarge.
  for (int c = 2; c <= 7; ++c) GN->setColumnWidth(c, 45);
  for (const auto& [c, w] : {std::pair{0, 30}, {1, 65}, {8, 50}, {9, 80}, {10, 80}, {11, 80}, {12, 100}})
    GN->setColumnWidth(c, w);
  GN->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  WidenColumnsToContent({GN});
  PC2->addTab(GN, QStringLiteral("Normalreihen"));

  auto* systems = new QWidget(this);
  auto* sl = new QVBoxLayout(systems);
  sl->setContentsMargins(0, 0, 0, 0);
  // The system table has many number columns, so it uses a 7-point font, no eliding and 20-pixel
  // columns, with wider ones for the columns listed next.
  GS = makeGrid("GS", withFactor(kw::SystemTableHeadings()));
  GS->horizontalHeader()->setMinimumSectionSize(kNarrowColumnWidth);
  QFont small = GS->font();
  small.setPointSize(7);
  GS->setFont(small);
  GS->setTextElideMode(Qt::ElideNone);
  for (int c = 0; c < GS->columnCount(); ++c) GS->setColumnWidth(c, kNumberColumnWidth);
  for (const auto& [c, w] :
       {std::pair{0, 30}, {1, 65}, {2, 35}, {3, 40}, {4, 40}, {31, 50}, {32, 30}, {33, 30}, {34, 50}, {35, 100}})
    GS->setColumnWidth(c, w);
  WidenColumnsToContent({GS});
  // The legend sits below the system table on the same tab.
  LLegende = Named(new QLabel(Q(kw::SystemLegendText()), systems), "LLegende");
  sl->addWidget(GS, 1);
  sl->addWidget(LLegende);
  PC2->addTab(systems, QStringLiteral("Spielsysteme"));
}

// The tag is number*10000 plus 1 for a normal or 2 for a system slip, e.g. system slip 3 gives
// 30002, which PC1Change decodes with % 10000. An empty caption is replaced by the center's
// default caption for the position.
QWidget* TFEingabe2::NewTab(bool normal, const QString& caption, int& position) {
  const int n = center.slips[std::size_t(position)].number;
  auto* tab = new QWidget(PC1);
  tab->setObjectName(QStringLiteral("Tab%1").arg(n));
  tab->setProperty("tag", n * 10000 + (normal ? 1 : 2));
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(0, 0, 0, 0);
  const QString text = caption.isEmpty() ? Q(center.DefaultCaption(position)) : caption;
  PC1->addTab(tab, text);
  return tab;
}

// The slot in center must exist before the frame is made, because the TfrSSchein constructor reads
// the slip at `position`; zero or fewer boxes means the box count from the options. Making the tab
// current fires PC1Change.
TfrSSchein* TFEingabe2::NewNormalSlip(const QString& caption, int boxes) {
  PC2->setCurrentIndex(0);
  if (boxes <= 0) boxes = kw::NormalBoxCount(state_.options.normalBoxIndex);
  int position = center.NewNormalSlip(boxes);
  QWidget* tab = NewTab(true, caption, position);
  auto* frame = new TfrSSchein(*this, position, tab);
  tab->layout()->addWidget(frame);
  PC1->setCurrentWidget(tab);
  return frame;
}

// Options give the box count and offers unless a ticket is restored; with six boxes the window
// moves to the left edge and widens, since the third pair of system boxes reaches 881 + 236
// pixels.
TfrSSchein* TFEingabe2::NewSystemSlip(const kw::TGetippt* ticket) {
  int boxes = kw::SystemBoxCount(state_.options.systemBoxIndex);
  std::array<int, kw::kSystemOfferCount> offers{};
  for (int p = 0; p < kw::kSystemOfferCount; ++p) offers[std::size_t(p)] = state_.options.systemOffers[std::size_t(p)];
  QString caption;
  if (ticket) {
    const kw::RestoredSlip r = kw::RestoreTicket(*ticket, 0, SyndicateNamesOf(state_));
    boxes = r.boxes;
    offers = r.offers;
    caption = Q(ticket->name);
  }
  PC2->setCurrentIndex(1);
  if (boxes == 6) {
    move(5, y());
    resize(kWideWidth, height());
  } else {
    resize(kNormalWidth, height());
  }
  int position = center.NewSystemSlip(boxes, offers);
  QWidget* tab = NewTab(false, caption, position);
  auto* frame = new TfrSSchein(*this, position, tab);
  tab->layout()->addWidget(frame);
  PC1->setCurrentWidget(tab);
  return frame;
}

// The entry must be stored in center before ShowState, which paints from it; a system ticket goes
// through NewSystemSlip, which takes boxes, offers and caption from the ticket itself.
TfrSSchein* TFEingabe2::ShowTicketOnSlip(const kw::TGetippt& ticket) {
  const kw::RestoredSlip r = kw::RestoreTicket(ticket, kw::NormalBoxCount(state_.options.normalBoxIndex), SyndicateNamesOf(state_));
  TfrSSchein* frame = ticket.system ? NewSystemSlip(&ticket) : NewNormalSlip(Q(ticket.name), r.boxes);
  const int position = frame->Position();
  kw::TTippE entry = r.entry;
  center.entries[std::size_t(position)] = entry;
  if (ticket.system) center.slips[std::size_t(position)].gauges = r.gauges;
  center.AdoptTicket(position, ticket);
  frame->ShowState();
  frame->SetChoices(r.choices, r.daysGiven);
  return frame;
}

// Returns nullptr for an index without a tab and for a tab without a frame.
TfrSSchein* TFEingabe2::FrameAt(int tabIndex) const {
  QWidget* tab = PC1->widget(tabIndex);
  return tab ? tab->findChild<TfrSSchein*>() : nullptr;
}

TfrSSchein* TFEingabe2::ActiveFrame() const { return FrameAt(PC1->currentIndex()); }

int TFEingabe2::TabIndexOf(const TfrSSchein* frame) const {
  for (int i = 0; i < PC1->count(); ++i)
    if (FrameAt(i) == frame) return i;
  return -1;
}

// Gives an empty caption when the frame is on no tab.
QString TFEingabe2::CaptionOf(const TfrSSchein* frame) const {
  const int i = TabIndexOf(frame);
  return i < 0 ? QString() : PC1->tabText(i);
}

// Row 0 of the table is skipped; rows 1 to n-1 fill grid rows 0 to n-2, e.g. four table rows give
// three grid rows. std::max keeps an empty table at zero rows. Existing items are reused and only
// their text is set.
void TFEingabe2::FillTable(QTableWidget* grid, const kw::RowTable& table) {
  const int rows = int(table.rows.size()) - 1;
  grid->setRowCount(std::max(rows, 0));
  const int factorColumn = grid->columnCount() - 1;
  const std::vector<kw::FactorCell> factors =
      kw::SlipTableFactors(table.rows, grid == GS, PopularityModelsOf(state_), state_.locale);
  for (int r = 1; r <= rows; ++r) {
    const kw::TableRow& row = table.rows[std::size_t(r)];
    for (int c = 0; c < grid->columnCount(); ++c) {
      QString text = std::size_t(c) < row.size() ? Q(row[std::size_t(c)]) : QString();
      if (c == factorColumn && std::size_t(r) < factors.size()) text = Q(factors[std::size_t(r)].text);
      QTableWidgetItem* item = grid->item(r - 1, c);
      if (!item) grid->setItem(r - 1, c, item = new QTableWidgetItem);
      item->setText(text);
      // The factor cell takes the tone's background with black text, or the default brush when the
      // tone gives no valid colour.
      if (c == factorColumn && std::size_t(r) < factors.size()) {
        const QColor tone = FactorBackground(factors[std::size_t(r)].tone);
        item->setBackground(tone.isValid() ? QBrush(tone) : QBrush());
        if (tone.isValid()) item->setForeground(QBrush(Qt::black));
        item->setTextAlignment(Qt::AlignCenter);
      }
    }
  }
  if (QTableWidgetItem* heading = grid->horizontalHeaderItem(factorColumn))
    heading->setToolTip(FactorLegendOf(state_, false));
  // Beside the numbers: after "Zahl 6" of a normal row, before the numbers of a system.
  ShowBeforeNumbers(grid, factorColumn, grid == GS ? 5 : 8);
}

// For a system slip the number columns are first reset to their normal width before widening, then
// the columns past the largest system are narrowed; narrowing after WidenColumnsToContent keeps it
// from widening them again. The tab icon and imageIndex 0 mark the slip as transferred.
void TFEingabe2::ShowTables(const TfrSSchein* frame) {
  if (frame->IsNormal()) {
    FillTable(GN, center.GN);
    WidenColumnsToContent({GN});
    PC2->setCurrentIndex(0);
  } else {
    FillTable(GS, center.GS);
    for (int c = kw::kFirstNarrowCandidate; c <= kw::kLastNumberColumn; ++c) GS->setColumnWidth(c, kNumberColumnWidth);
    WidenColumnsToContent({GS});
    // Number columns past the largest system stay narrow, headings and all.
    for (int c = kw::NarrowColumnsFrom(center.GS); c <= kw::kLastNumberColumn; ++c)
      GS->setColumnWidth(c, kNarrowColumnWidth);
    PC2->setCurrentIndex(1);
  }
  const int i = TabIndexOf(frame);
  if (i >= 0) {
    PC1->setTabIcon(i, style()->standardIcon(QStyle::SP_DialogApplyButton));
    PC1->widget(i)->setProperty("imageIndex", 0);
  }
}

// Null when no help window is open, since it deletes itself on close.
TFEHilfe* TFEingabe2::Hilfe() const { return hilfe_; }
TFSpeichern* TFEingabe2::Speichern() const { return speichern_; }

// The help window is made only when none is open; an open one keeps its own slip and `frame` is
// then not used. It is placed 100 pixels in from the left, its bottom 20 pixels above this
// window's bottom, never above y 0.
void TFEingabe2::OpenInputHelp(TfrSSchein* frame) {
  if (!hilfe_) hilfe_ = new TFEHilfe(*this, this, frame);
  hilfe_->move(geometry().left() + 100, std::max(0, geometry().bottom() - 20 - hilfe_->sizeHint().height()));
  hilfe_->show();
  hilfe_->raise();
}

void TFEingabe2::bsSkinSpeedButton1Click() { NewSystemSlip(nullptr); }
void TFEingabe2::BNormalscheinClick() { NewNormalSlip(); }

// Does nothing when no options window is registered.
void TFEingabe2::BOptionenClick() {
  if (!state_.windows.optionen) return;
  state_.windows.optionen->show();
  state_.windows.optionen->raise();
}

// A cancelled dialog gives an empty name and ends here; a read error is shown and no slip is made.
// Only a file read without error has its stamp recorded.
void TFEingabe2::bsSkinSpeedButton4Click() {
  const QString file = state_.prompter.OpenFileName(QStringLiteral("Öffne Lottoschein-Dateien"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Lottoschein-Dateien (*.kgl)"));
  if (file.isEmpty()) return;
  const kw::TicketFileResult read = kw::ReadTicketFile(file.toStdString());
  if (!read.error.empty()) {
    state_.prompter.Error(Q(read.error));
    return;
  }
  state_.fileStamps.Record(file.toStdString());
  // The tickets become slips and join the ticket list behind the tickets already entered, so a
  // save holds them even when they are not transferred again.
  for (const kw::TGetippt& t : read.tickets) ShowTicketOnSlip(t);
}

// The save window is made once while it lives and works on center.tickets; its Saved signal clears
// unsavedTickets, which closeEvent asks about.
void TFEingabe2::BSaveClick() {
  if (!speichern_) {
    speichern_ = new TFSpeichern(state_, center.tickets, center.ticketCounter, this);
    speichern_->setAttribute(Qt::WA_DeleteOnClose);
    connect(speichern_, &TFSpeichern::Saved, this, [this] { center.unsavedTickets = false; });
  }
  speichern_->move(geometry().left() + 100, geometry().top() + 25);
  speichern_->setWindowModality(Qt::ApplicationModal);
  speichern_->show();
  speichern_->raise();
}

// Asks only when the current slip is pending; deleting the tab widget removes its tab and the
// frame inside it.
void TFEingabe2::BgruenxClick() {
  if (PC1->count() == 0) return;
  const TfrSSchein* f = ActiveFrame();
  if (!MayDropSlips(f && center.IsPending(f->Position()) ? 1 : 0)) return;
  delete PC1->currentWidget();
}

void TFEingabe2::BRotxClick() {
  if (!MayDropSlips(PendingSlips())) return;
  // Deleting from the last tab down keeps the remaining indexes valid.
  for (int i = PC1->count() - 1; i >= 0; --i) delete PC1->widget(i);
}

int TFEingabe2::PendingSlips() const {
  int pending = 0;
  for (int i = 0; i < PC1->count(); ++i)
    if (const TfrSSchein* f = FrameAt(i); f && center.IsPending(f->Position())) ++pending;
  return pending;
}

// False is passed for unsaved tickets, so only pending slips cause a question here.
bool TFEingabe2::MayDropSlips(int pendingSlips) {
  // A closed tab cannot be transferred any more; its rows and tickets already transferred stay.
  const std::string question = kw::CloseQuestion(pendingSlips, false);
  return question.empty() || state_.prompter.Confirm(Q(question));
}

void TFEingabe2::BCloseClick() { close(); }

// Unlike closing tabs, the question also counts unsaved tickets; ignoring the event keeps the
// window open.
void TFEingabe2::closeEvent(QCloseEvent* event) {
  const std::string question = kw::CloseQuestion(PendingSlips(), center.unsavedTickets);
  if (!question.empty() && !state_.prompter.Confirm(Q(question))) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// A tag of kind 2 shows the system table, anything else the normal one, e.g. 30002 % 10000 = 2
// gives index 1; index -1 after the last tab is removed has no widget and returns.
void TFEingabe2::PC1Change(int index) {
  QWidget* tab = PC1->widget(index);
  if (!tab) return;
  PC2->setCurrentIndex(tab->property("tag").toInt() % 10000 == 2 ? 1 : 0);
}

// The constructor stores the new window in state.windows.eingabe, which is why its result is not
// kept here.
TFEingabe2* OpenSlipEntry(AppState& state, QWidget* owner) {
  if (!state.windows.eingabe) new TFEingabe2(state, owner);
  BringUp(state.windows.eingabe);
  return state.windows.eingabe;
}
