/*
 * Builds the statistics window for one draw day, with tabs for single numbers, free combination
 * search, best combinations, gaps, neighbours, charts and popularity. Sets() keeps a cached
 * kw::DrawSets in step with state_.Day(day_).draws and recomputes gaps_ whenever the number of
 * draws changes. EvaluatePeriod reads the period from RG1 and recomputes single_ and runs_, then
 * redraws the boards, charts and combination texts. Best combinations and free searches are
 * computed only on their buttons. The constructor registers the window in state.windows, and
 * OpenStatistics relies on that to reuse the window.
 */
#include "statistics/TFStatistik1.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QChartView>

#include "charts/ChartSupport.h"
#include "common/AppState.h"
#include "statistics/PopularityPage.h"
#include "common/Binomial.h"
#include "common/WidgetSupport.h"
#include "data/DrawHistory.h"
#include "grid/SpreadsheetExport.h"
#include "shell/TFAuswertung.h"
#include "tipcenter/FTippshow1.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace {

// Cell sizes in pixels: a board of 49 numbers is 7 columns wide, and each row of 7 numbers takes
// two cell rows, one for the number and one for its value, so 14 rows in all.
constexpr int kCellW = 42;
constexpr int kCellH = 17;
constexpr int kHeaderH = 24;
// Neighbour cells are wider than number cells because they show a run of numbers rather than a
// single one.
constexpr int kNeighbourW = 53;
const char* const kHeaderStyle = "QLabel{background-color:rgb(208,208,232);font-weight:bold;}";
const char* const kNumberStyle = "QLabel{color:yellow;background-color:rgb(0,0,64);font-weight:bold;}";

// One colour class: the background RGB and the name of the text colour drawn on it.
struct ClassColour {
  int r, g, b;
  const char* text;
};
// Classes 0 to 7. The legend uses classes 1 to 7, value cells start out in class 4, and ShowCharts
// turns the same eight backgrounds into chart colours.
constexpr std::array<ClassColour, 8> kClassColours{{{0, 0, 0, "black"},
                                                    {0, 64, 128, "white"},
                                                    {143, 143, 203, "black"},
                                                    {202, 202, 230, "black"},
                                                    {155, 255, 155, "black"},
                                                    {255, 132, 132, "black"},
                                                    {255, 0, 0, "black"},
                                                    {128, 0, 0, "white"}}};

// cls must be within 0 to 7, because the array is indexed without a check.
QString ClassStyle(int cls, bool bold) {
  const ClassColour& c = kClassColours[std::size_t(cls)];
  return QStringLiteral("QLabel{color:%1;background-color:rgb(%2,%3,%4);%5}")
      .arg(QLatin1String(c.text))
      .arg(c.r)
      .arg(c.g)
      .arg(c.b)
      .arg(bold ? QStringLiteral("font-weight:bold;") : QString());
}

// Places a centred label at a fixed position inside parent, outside any layout; the boards are
// built entirely from such cells.
QLabel* Cell(QWidget* parent, const QString& name, const QString& style, int x, int y, int w, int h) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(style);
  label->setGeometry(x, y, w, h);
  return label;
}

// The label has no parent until it is added to a layout, and its fixed height of kHeaderH keeps
// all captions equal.
QLabel* Header(const QString& name, const QString& text = QString()) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setFixedHeight(kHeaderH);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QLatin1String(kHeaderStyle));
  return label;
}

// Turning off autoDefault keeps Enter in the window from pressing the button.
QPushButton* Button(const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Builds a list of kw::kComboListSize rows; column 0 holds the fixed positions 1, 2, ..., and
// RunBestCombos fills columns 1 and 2.
QTableWidget* ComboGrid(const QString& name) {
  auto* g = new QTableWidget(kw::kComboListSize, 3);
  g->setObjectName(name);
  g->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Kombination"), QStringLiteral("Häufigkeit")});
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(16);
  g->setColumnWidth(0, 30);
  g->setColumnWidth(1, 102);
  // The header of the count column needs more room than its 60 pixels in a bold German font.
  g->setColumnWidth(2, std::max(60, g->horizontalHeader()->sectionSizeHint(2)));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int p = 0; p < kw::kComboListSize; ++p) {
    auto* item = new QTableWidgetItem(QString::number(p + 1));
    item->setTextAlignment(Qt::AlignCenter);
    g->setItem(p, 0, item);
  }
  return g;
}

}  // namespace

// The Qt::Window flag makes this a top-level window of its own even though it has a parent.
TFStatistik1::TFStatistik1(AppState& state, DrawDay day, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), day_(day) {
  const bool mi = day == DrawDay::Wednesday;
  setObjectName(mi ? QStringLiteral("FStatistikMi") : QStringLiteral("FStatistik1"));
  setWindowTitle(mi ? QStringLiteral("Statistische Auswertungen der Mittwochsausspielungen")
                    : QStringLiteral("Statistische Auswertungen der Samstagsausspielungen"));
  // The window stores itself in its day's slot in state.windows; OpenStatistics reads the window
  // from that slot after constructing it.
  if (mi) state.windows.statistikMi = this; else state.windows.statistik1 = this;

  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral(
      "Hier können verschiedene statistische Auswertungen aller oder eines Teils der Ausspielungen vorgenommen werden."));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  layout->addWidget(Label1);

  auto* rg1Box = new QGroupBox(
      QStringLiteral("Wählen Sie die Anzahl der auszuwertenden Ausspielungen: Alle - oder die letzten..."));
  rg1Box->setObjectName(QStringLiteral("RG1"));
  auto* rg1Layout = new QHBoxLayout(rg1Box);
  RG1 = new QButtonGroup(this);
  // Button ids equal their index into kPeriods, and Period() maps the checked id back; index 0 is
  // shown as "Alle".
  for (int i = 0; i < int(kPeriods.size()); ++i) {
    auto* b = new QRadioButton(i == 0 ? QStringLiteral("Alle") : QString::number(kPeriods[std::size_t(i)]));
    b->setObjectName(QStringLiteral("RG1_%1").arg(i));
    RG1->addButton(b, i);
    rg1Layout->addWidget(b);
  }
  RG1->button(0)->setChecked(true);
  layout->addWidget(rg1Box);

  PC1 = new QTabWidget;
  PC1->setObjectName(QStringLiteral("PC1"));
  PC1->addTab(BuildSingleNumbersPage(), QStringLiteral("Einzelnummern"));
  PC1->addTab(BuildFreeCombosPage(), QStringLiteral("Freie Kombis"));
  PC1->addTab(BuildBestCombosPage(), QStringLiteral("Beste Kombis"));
  PC1->addTab(BuildGapsPage(), QStringLiteral("Ausgeblieben"));
  PC1->addTab(BuildNeighboursPage(), QStringLiteral("Nachbarn"));
  PC1->addTab(BuildChartPage(), QStringLiteral("Diagramm"));
  PC1->addTab(new PopularityPage(state_, mi), QStringLiteral("Beliebtheit"));
  // With scroll buttons off, the tab bar has to fit all seven tabs in its width.
  PC1->setUsesScrollButtons(false);  // every page's tab in sight
  layout->addWidget(PC1, 1);

  auto* bottom = new QHBoxLayout;
  BTipp = Button(QStringLiteral("BTipp"), QStringLiteral("Tippcenter"));
  bsSkinSpeedButton2 = Button(QStringLiteral("bsSkinSpeedButton2"), QStringLiteral("&Hilfe"));
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this,
          [this] { ShowHelpTopic(state_, this, help::kStatistics); });
  SetWindowHelpTopic(state_, this, help::kStatisticsBasics);
  bsSkinSpeedButton1 = Button(QStringLiteral("bsSkinSpeedButton1"), QStringLiteral("Sch&ließen"));
  bottom->addWidget(BTipp);
  bottom->addStretch();
  bottom->addWidget(bsSkinSpeedButton2);
  bottom->addWidget(bsSkinSpeedButton1);
  layout->addLayout(bottom);

  // Any click on a period button recomputes every period-dependent result.
  connect(RG1, &QButtonGroup::idClicked, this, [this] { EvaluatePeriod(); });
  connect(BTipp, &QPushButton::clicked, this, [this] { OpenTipCenter(state_, parentWidget()); });
  // The close button only hides the window, so its state survives and OpenStatistics can show it
  // again.
  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &QWidget::hide);

  // The pages must exist before Sets, ShowGaps and EvaluatePeriod run, because those write
  // straight into the board labels and charts.
  resize(490, 600);
  Sets();
  ShowGaps();
  EvaluatePeriod();
}

// Appends "Mi" for the Wednesday window so its widget names differ from those of the Saturday
// window.
QString TFStatistik1::Name(const char* base) const {
  return QLatin1String(base) + (day_ == DrawDay::Wednesday ? QStringLiteral("Mi") : QString());
}

// Only a change in the number of draws, or gaps_ still having no order, triggers a gap
// recomputation. The null checks let this run before the gap board or the chart page have been
// built.
const kw::DrawSets& TFStatistik1::Sets() {
  const auto& table = state_.Day(day_).draws;
  const int before = sets_.Size();
  sets_.Refresh(table);
  if (before != sets_.Size() || gaps_.order.empty()) {
    gaps_ = kw::ComputeGaps(sets_);
    if (PNummerWertA[1]) ShowGaps();
    if (ChartAusgeblieben) ShowCharts();
  }
  return sets_;
}

// Only the draw count is compared, so a table that grew while the window was hidden is evaluated
// again on show.
void TFStatistik1::showEvent(QShowEvent* event) {
  // A download or a draw entered by hand may have grown the table while the window was hidden.
  const auto& table = state_.Day(day_).draws;
  if (int(table.size()) != sets_.Size()) EvaluatePeriod();
  QWidget::showEvent(event);
}

// checkedId() returns -1 when no button is checked, and std::max turns that into 0. RunLength maps
// ids 0 to 4 to runs of 2 to 6 numbers, and ComboSize maps ids 0 to 3 to 2 to 5 numbers.
int TFStatistik1::Period() const { return kPeriods[std::size_t(std::max(0, RG1->checkedId()))]; }
int TFStatistik1::RunLength() const { return std::max(0, RGNachbarn->checkedId()) + 2; }
int TFStatistik1::ComboSize() const { return std::max(0, RGKombi->checkedId()) + 2; }

QWidget* TFStatistik1::BuildSingleNumbersPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* tools = new QHBoxLayout;
  bsSkinSpeedButton5 = Button(QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("Neu sortieren"));
  BExcel1 = Button(QStringLiteral("BExcel1"), QStringLiteral("Excel-Export"));
  tools->addWidget(bsSkinSpeedButton5);
  tools->addWidget(BExcel1);
  tools->addStretch();
  v->addLayout(tools);

  auto* panels = new QHBoxLayout;
  auto* p1 = new QWidget;
  p1->setObjectName(QStringLiteral("P1"));
  auto* p1l = new QVBoxLayout(p1);
  p1l->setContentsMargins(0, 0, 0, 0);
  p1l->setSpacing(0);
  Ptop1 = Header(QStringLiteral("Ptop1"));
  p1l->addWidget(Ptop1);
  singleBoard_ = new QWidget;
  // 7 × 42 = 294 pixels wide and 14 × 17 = 238 pixels high.
  singleBoard_->setFixedSize(7 * kCellW, 14 * kCellH);
  for (int x = 1; x <= 49; ++x) {
    // Example: x = 10 gives i = 1 and j = 2, so the number cell sits at (84, 34) and its value
    // cell at (84, 51).
    const int i = (x - 1) / 7, j = (x - 1) % 7;
    // PNummer is indexed by slot, while PNummerWert is indexed by number; ShowSingleNumbers moves
    // each value label under the slot its number occupies.
    PNummer[std::size_t(x)] = Cell(singleBoard_, Name("PNummer") + QString::number(x), QLatin1String(kNumberStyle),
                                   j * kCellW, 2 * i * kCellH, kCellW, kCellH);
    PNummerWert[std::size_t(x)] = Cell(singleBoard_, Name("PNummer") + QStringLiteral("Wert%1").arg(x),
                                       ClassStyle(4, true), j * kCellW, (2 * i + 1) * kCellH, kCellW, kCellH);
  }
  p1l->addWidget(singleBoard_);
  p1l->addStretch();
  panels->addWidget(p1);

  auto* p2 = new QWidget;
  p2->setObjectName(QStringLiteral("P2"));
  auto* p2l = new QVBoxLayout(p2);
  p2l->setContentsMargins(0, 0, 0, 0);
  p2l->setSpacing(4);
  Ptop2 = Header(QStringLiteral("Ptop2"));
  p2l->addWidget(Ptop2);
  // Seven legend labels, one for each colour class 1 to 7; their texts come from
  // single_.bandLabel.
  for (int c = 1; c <= 7; ++c) {
    auto* d = new QLabel;
    d->setObjectName(Name("PDelta") + QString::number(c));
    d->setFixedSize(120, 22);
    d->setAlignment(Qt::AlignCenter);
    d->setStyleSheet(ClassStyle(c, true));
    PDelta[std::size_t(c)] = d;
    p2l->addWidget(d);
  }
  static1 = Header(QStringLiteral("static1"));
  static1->setToolTip(QStringLiteral("Erwartungswert"));
  auto* unten = new QWidget;
  unten->setObjectName(QStringLiteral("PUnten"));
  auto* ul = new QVBoxLayout(unten);
  ul->setContentsMargins(0, 0, 0, 0);
  ul->addWidget(static1);
  p2l->addWidget(unten);
  p2l->addStretch();
  panels->addWidget(p2);
  panels->addStretch();
  v->addLayout(panels);
  v->addStretch();

  // Each click toggles between natural order and the order by count and redraws the board; the
  // flag stays as it is when the period changes.
  connect(bsSkinSpeedButton5, &QPushButton::clicked, this, [this] {
    singleSorted_ = !singleSorted_;
    ShowSingleNumbers();
  });
  connect(BExcel1, &QPushButton::clicked, this, &TFStatistik1::ExportSingleNumbers);
  return page;
}

QWidget* TFStatistik1::BuildGapsPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* tools = new QHBoxLayout;
  bsSkinSpeedButton3 = Button(QStringLiteral("bsSkinSpeedButton3"), QStringLiteral("Neu sortieren"));
  BExcel4 = Button(QStringLiteral("BExcel4"), QStringLiteral("Excel-Export"));
  tools->addWidget(bsSkinSpeedButton3);
  tools->addWidget(BExcel4);
  tools->addStretch();
  v->addLayout(tools);
  auto* p9 = new QWidget;
  p9->setObjectName(QStringLiteral("P9"));
  auto* pl = new QVBoxLayout(p9);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->setSpacing(0);
  pl->addWidget(Header(QStringLiteral("PTop9"), QStringLiteral("So oft sind Zahlen ausgeblieben (0 = aktuell):")));
  auto* board = new QWidget;
  board->setFixedSize(7 * kCellW, 14 * kCellH);
  // Same grid as the single-number board, but here both PNummerA and PNummerWertA are indexed by
  // slot, and ShowGaps rewrites their texts.
  for (int x = 1; x <= 49; ++x) {
    const int i = (x - 1) / 7, j = (x - 1) % 7;
    PNummerA[std::size_t(x)] = Cell(board, Name("PNummer") + QStringLiteral("A%1").arg(x), QLatin1String(kNumberStyle),
                                    j * kCellW, 2 * i * kCellH, kCellW, kCellH);
    PNummerWertA[std::size_t(x)] = Cell(board, Name("PNummer") + QStringLiteral("WertA%1").arg(x),
                                        ClassStyle(4, true), j * kCellW, (2 * i + 1) * kCellH, kCellW, kCellH);
  }
  pl->addWidget(board, 0, Qt::AlignLeft);
  v->addWidget(p9, 0, Qt::AlignLeft);
  LAlleZiehungen = new QLabel;
  LAlleZiehungen->setObjectName(QStringLiteral("LAlleZiehungen"));
  LAlleZiehungen->setWordWrap(true);
  v->addWidget(LAlleZiehungen);
  v->addStretch();
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, [this] {
    gapsSorted_ = !gapsSorted_;
    ShowGaps();
  });
  connect(BExcel4, &QPushButton::clicked, this, &TFStatistik1::ExportGaps);
  return page;
}

QWidget* TFStatistik1::BuildNeighboursPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* tools = new QHBoxLayout;
  BNachbarnUmsortieren = Button(QStringLiteral("BNachbarnUmsortieren"), QStringLiteral("Neu sortieren"));
  bsSkinSpeedButton4 = Button(QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Excel-Export"));
  tools->addWidget(BNachbarnUmsortieren);
  tools->addWidget(bsSkinSpeedButton4);
  tools->addStretch();
  v->addLayout(tools);
  auto* box = new QGroupBox(QStringLiteral("Kombinationen der Nachbarn aus..."));
  box->setObjectName(QStringLiteral("RGNachbarn"));
  auto* bl = new QHBoxLayout(box);
  RGNachbarn = new QButtonGroup(this);
  // Five buttons with ids 0 to 4, for runs of 2 to 6 consecutive numbers.
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(QStringLiteral("%1 Zahlen").arg(i + 2));
    b->setObjectName(QStringLiteral("RGNachbarn_%1").arg(i));
    RGNachbarn->addButton(b, i);
    bl->addWidget(b);
  }
  RGNachbarn->button(0)->setChecked(true);
  v->addWidget(box);
  auto* p10 = new QWidget;
  p10->setObjectName(QStringLiteral("P10"));
  auto* pl = new QVBoxLayout(p10);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->setSpacing(0);
  PTop10 = Header(QStringLiteral("PTop10"));
  pl->addWidget(PTop10);
  auto* board = new QWidget;
  // 48 slots in 8 rows of 6, each row taking two cell rows: 318 × 272 pixels.
  board->setFixedSize(6 * kNeighbourW, 16 * kCellH);
  // 48 is the most runs there can be, reached at length 2 (1–2 through 48–49); ShowNeighbours
  // hides the slots beyond 50 − length.
  for (int s = 1; s <= 48; ++s) {
    const int i = (s - 1) / 6, j = (s - 1) % 6;
    PNachbar[std::size_t(s)] = Cell(board, Name("PNachbar") + QString::number(s), QLatin1String(kNumberStyle),
                                    j * kNeighbourW, 2 * i * kCellH, kNeighbourW, kCellH);
    PNachbarWert[std::size_t(s)] =
        Cell(board, Name("PNachbar") + QStringLiteral("Wert%1").arg(s),
             QStringLiteral("QLabel{color:black;background-color:rgb(132,195,255);font-weight:bold;}"),
             j * kNeighbourW, (2 * i + 1) * kCellH, kNeighbourW, kCellH);
  }
  pl->addWidget(board);
  v->addWidget(p10, 0, Qt::AlignLeft);
  v->addStretch();
  connect(BNachbarnUmsortieren, &QPushButton::clicked, this, [this] {
    neighboursSorted_ = !neighboursSorted_;
    ShowNeighbours();
  });
  // Changing the run length recomputes only runs_; the sort flag is left as it is.
  connect(RGNachbarn, &QButtonGroup::idClicked, this, [this] {
    runs_ = kw::ComputeNeighbours(Sets(), Period(), RunLength());
    ShowNeighbours();
  });
  connect(bsSkinSpeedButton4, &QPushButton::clicked, this, &TFStatistik1::ExportNeighbours);
  return page;
}

QWidget* TFStatistik1::BuildFreeCombosPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PKombi"));
  auto* v = new QVBoxLayout(page);
  v->addWidget(new QLabel(QStringLiteral("Wählen Sie maximal 6 Zahlen für die zu suchende Kombination")));
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* gr1 = new QGroupBox(QStringLiteral("Gesuchte Kombination"));
  gr1->setObjectName(QStringLiteral("GR1"));
  gr1->setFixedSize(180, 200);
  QFont numberFont = font();
  numberFont.setPointSize(8);
  for (int x = 1; x <= 49; ++x) {
    // i and j count from 1, so the buttons span x = 3 to 153 and y = 23 to 173 inside the 180 ×
    // 200 box, clear of its title.
    const int i = (x - 1) / 7 + 1, j = (x - 1) % 7 + 1;
    auto* b = new QPushButton(QString::number(x), gr1);
    b->setObjectName(Name("lot") + QString::number(x));
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setFont(numberFont);
    b->setGeometry(25 * j - 22, 25 * i - 2, 24, 19);
    b->setProperty("Tag", x);
    lot[std::size_t(x)] = b;
    // A seventh number is unchecked again at once and chosen_ stays as it was; otherwise chosen_
    // gains or loses x. chosen_ is 0 when nothing is picked.
    connect(b, &QPushButton::clicked, this, [this, b, x, gr1](bool checked) {
      if (checked && kw::CountOf(chosen_) >= 6) b->setChecked(false);  // a seventh number is refused
      else chosen_ = checked ? kw::With(chosen_, x) : kw::Without(chosen_, x);
      gr1->setFocus();
    });
  }
  // The delete button sits in the top right corner of the group box, on its title line.
  BDel = new QPushButton(QStringLiteral("×"), gr1);
  BDel->setObjectName(QStringLiteral("BDel"));
  BDel->setToolTip(QStringLiteral("Auswahl löschen"));
  BDel->setAutoDefault(false);
  BDel->setGeometry(180 - 24, 0, 22, 18);
  // setChecked does not emit clicked, so chosen_ has to be reset here directly rather than through
  // the buttons' handlers.
  connect(BDel, &QPushButton::clicked, this, [this] {
    for (int x = 1; x <= 49; ++x) lot[std::size_t(x)]->setChecked(false);
    chosen_ = 0;
  });
  left->addWidget(gr1);
  BStart = Button(QStringLiteral("BStart"), QStringLiteral("&Suchen"));
  left->addWidget(BStart);
  left->addStretch();
  top->addLayout(left);

  auto* gr2 = new QGroupBox(QStringLiteral("Such-Ergebnis im Detail"));
  gr2->setObjectName(QStringLiteral("GR2"));
  auto* g2l = new QVBoxLayout(gr2);
  auto* closers = new QHBoxLayout;
  closers->addStretch();
  BKrGreen1 = Button(QStringLiteral("BKrGreen1"), QStringLiteral("×"));
  BKrGreen1->setToolTip(QStringLiteral("Aktiven Reiter schließen"));
  BKrRot1 = Button(QStringLiteral("BKrRot1"), QStringLiteral("××"));
  BKrRot1->setToolTip(QStringLiteral("Alle Reiter schließen"));
  BKrGreen1->setFixedWidth(30);
  BKrRot1->setFixedWidth(36);
  closers->addWidget(BKrGreen1);
  closers->addWidget(BKrRot1);
  g2l->addLayout(closers);
  PC2 = new QTabWidget;
  PC2->setObjectName(QStringLiteral("PC2"));
  g2l->addWidget(PC2, 1);
  top->addWidget(gr2, 1);
  v->addLayout(top, 1);

  auto* gr3 = new QGroupBox(QStringLiteral("Such-Ergebnisse gesamt"));
  gr3->setObjectName(QStringLiteral("GR3"));
  auto* g3l = new QHBoxLayout(gr3);
  // Row titles go in column 0, and each free search adds one column; the table starts with 2
  // columns, and ClearSummary brings it back to that.
  g2 = new QTableWidget(5, 2);
  g2->setObjectName(QStringLiteral("g2"));
  g2->horizontalHeader()->hide();
  g2->verticalHeader()->hide();
  g2->verticalHeader()->setDefaultSectionSize(18);
  g2->setColumnWidth(0, 90);
  g2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The fixed height fits exactly five 18-pixel rows, plus the frame and a horizontal scroll bar.
  g2->setFixedHeight(5 * 18 + 2 * g2->frameWidth() + g2->horizontalScrollBar()->sizeHint().height());
  for (int r = 0; r < 5; ++r) {
    auto* title = new QTableWidgetItem(QLatin1String(kw::kFreeSearchRowTitles[std::size_t(r)]));
    // With only ItemIsEnabled set, the title cells can be neither selected nor edited.
    title->setFlags(Qt::ItemIsEnabled);
    g2->setItem(r, 0, title);
  }
  g2->resizeColumnToContents(0);  // "Ausspielungen" is wider than 90 pixels in some fonts
  g2->setColumnWidth(0, std::max(90, g2->columnWidth(0)));
  g3l->addWidget(g2, 1);
  bsSkinSpeedButton6 = Button(QStringLiteral("bsSkinSpeedButton6"), QStringLiteral("Leeren"));
  bsSkinSpeedButton6->setToolTip(QStringLiteral("Such-Ergebnisse gesamt leeren"));
  g3l->addWidget(bsSkinSpeedButton6, 0, Qt::AlignTop);
  v->addWidget(gr3);

  connect(BStart, &QPushButton::clicked, this, &TFStatistik1::RunFreeSearch);
  // Deleting a page widget removes its tab from PC2 as well; with no tabs left, currentWidget() is
  // null and nothing happens.
  connect(BKrGreen1, &QPushButton::clicked, this, [this] {
    if (QWidget* tab = PC2->currentWidget()) delete tab;
  });
  connect(BKrRot1, &QPushButton::clicked, this, [this] {
    while (PC2->count() > 0) delete PC2->widget(0);
  });
  connect(bsSkinSpeedButton6, &QPushButton::clicked, this, &TFStatistik1::ClearSummary);
  return page;
}

QWidget* TFStatistik1::BuildBestCombosPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  auto* box = new QGroupBox(QStringLiteral("Kombinationen aus..."));
  box->setObjectName(QStringLiteral("RGKombi"));
  auto* bl = new QVBoxLayout(box);
  RGKombi = new QButtonGroup(this);
  // The four labels together read as "2, 3, 4 or 5 numbers"; the button ids 0 to 3 map to those
  // sizes through ComboSize.
  const std::array<QString, 4> items{QStringLiteral("2 oder"), QStringLiteral("3 oder"), QStringLiteral("4 oder"),
                                     QStringLiteral("5 Zahlen")};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(items[std::size_t(i)]);
    b->setObjectName(QStringLiteral("RGKombi_%1").arg(i));
    RGKombi->addButton(b, i);
    bl->addWidget(b);
  }
  RGKombi->button(0)->setChecked(true);
  top->addWidget(box);
  auto* buttons = new QVBoxLayout;
  BStart2 = Button(QStringLiteral("BStart2"), QStringLiteral("&Start"));
  BStop = Button(QStringLiteral("BStop"), QStringLiteral("Stop"));
  BStop->hide();
  BExcel5 = Button(QStringLiteral("BExcel5"), QStringLiteral("Excel-Export"));
  buttons->addWidget(BStart2);
  buttons->addWidget(BStop);
  buttons->addWidget(BExcel5);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* labels = new QVBoxLayout;
  LD = new QLabel;
  LD->setObjectName(QStringLiteral("LD"));
  LKombis = new QLabel;
  LKombis->setObjectName(QStringLiteral("LKombis"));
  LDauer = new QLabel(QStringLiteral("Dauer: "));
  LDauer->setObjectName(QStringLiteral("LDauer"));
  labels->addWidget(LD);
  labels->addWidget(LKombis);
  labels->addWidget(LDauer);
  labels->addStretch();
  top->addLayout(labels);
  Gauge1 = new QProgressBar;
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setOrientation(Qt::Vertical);
  Gauge1->setTextVisible(false);
  Gauge1->setFixedWidth(16);
  top->addWidget(Gauge1);
  v->addLayout(top);

  auto* grids = new QHBoxLayout;
  for (int t = 0; t < 2; ++t) {
    auto* panel = new QWidget;
    panel->setObjectName(t == 0 ? QStringLiteral("PGK1") : QStringLiteral("PGK2"));
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    QLabel* caption = Header(t == 0 ? QStringLiteral("PGK1Caption") : QStringLiteral("PGK2Caption"),
                             QString::fromStdString(kw::ComboListCaption(t == 0, 0, 0)));
    // Room for two lines of caption text plus 6 pixels of padding.
    caption->setFixedHeight(2 * caption->fontMetrics().lineSpacing() + 6);
    PGKCaption[std::size_t(t)] = caption;
    pl->addWidget(caption);
    QTableWidget* g = ComboGrid(t == 0 ? QStringLiteral("gk1") : QStringLiteral("GK2"));
    (t == 0 ? gk1 : GK2) = g;
    pl->addWidget(g);
    grids->addWidget(panel);
  }
  v->addLayout(grids, 1);

  // Changing the size only updates the expectation texts; the lists keep the last run's results
  // until Start is pressed again.
  connect(RGKombi, &QButtonGroup::idClicked, this, &TFStatistik1::ShowComboTexts);
  connect(BStart2, &QPushButton::clicked, this, &TFStatistik1::RunBestCombos);
  connect(BExcel5, &QPushButton::clicked, this, &TFStatistik1::ExportCombos);
  return page;
}

// Gaps do not depend on the period and are left to Sets(). The neighbour sort is reset, while the
// single-number sort is kept. Best combinations are not recomputed here.
void TFStatistik1::EvaluatePeriod() {
  Sets();
  single_ = kw::ComputeSingleNumbers(sets_, Period());
  ShowSingleNumbers();
  ShowCharts();
  runs_ = kw::ComputeNeighbours(sets_, Period(), RunLength());
  neighboursSorted_ = false;
  ShowNeighbours();
  ShowComboTexts();
}

void TFStatistik1::ShowSingleNumbers() {
  const int n = single_.period;
  Ptop1->setText(QString::fromStdString(kw::SingleNumbersHeader(n)));
  Ptop2->setText(QString::fromStdString(kw::SingleNumbersLegendHeader(n)));
  static1->setText(QString::fromStdString(kw::ExpectationText(n)));
  for (int c = 1; c <= 7; ++c) PDelta[std::size_t(c)]->setText(QString::fromStdString(single_.bandLabel[std::size_t(c)]));
  // order[slot - 1] is the number shown in that slot: the numbers by count when sorted, or 1 to 49
  // otherwise.
  std::vector<int> order(49);
  if (singleSorted_) order = kw::NumbersByCount(single_);
  else
    for (int x = 1; x <= 49; ++x) order[std::size_t(x - 1)] = x;
  for (int slot = 1; slot <= 49; ++slot) {
    const int x = order[std::size_t(slot - 1)];
    const int i = (slot - 1) / 7, j = (slot - 1) % 7;
    PNummer[std::size_t(slot)]->setText(QString::number(x));
    // The value label travels with its number, so its count and class colour stay right under the
    // number cell wherever sorting puts it.
    QLabel* value = PNummerWert[std::size_t(x)];
    value->move(j * kCellW, (2 * i + 1) * kCellH);
    value->setText(QString::number(single_.count[std::size_t(x)]));
    value->setStyleSheet(ClassStyle(single_.cls[std::size_t(x)], true));
  }
}

QWidget* TFStatistik1::BuildChartPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Both charts in one box, which is also what is saved as a picture.
  chartBox_ = new QWidget(page);
  auto* charts = new QVBoxLayout(chartBox_);
  charts->setContentsMargins(0, 0, 0, 0);
  ChartHaeufigkeit = NewNumberBarChart(chartBox_, Name("ChartHaeufigkeit"));
  ChartAusgeblieben = NewNumberBarChart(chartBox_, Name("ChartAusgeblieben"));
  charts->addWidget(ChartHaeufigkeit, 3);
  charts->addWidget(ChartAusgeblieben, 2);
  layout->addWidget(chartBox_, 1);
  auto* buttons = new QHBoxLayout;
  BDiagrammSpeichern = Button(Name("BDiagrammSpeichern"), QStringLiteral("Als &Bild speichern..."));
  BDiagrammDrucken = Button(Name("BDiagrammDrucken"), QStringLiteral("D&rucken"));
  buttons->addStretch();
  buttons->addWidget(BDiagrammSpeichern);
  buttons->addWidget(BDiagrammDrucken);
  layout->addLayout(buttons);
  connect(BDiagrammSpeichern, &QPushButton::clicked, this, [this] {
    SaveChartAs(state_, chartBox_, ChartTitle());
  });
  connect(BDiagrammDrucken, &QPushButton::clicked, this, [this] {
    PrintCharts(state_, {chartBox_}, ChartTitle());
  });
  return page;
}

QString TFStatistik1::ChartTitle() const {
  return day_ == DrawDay::Wednesday ? QStringLiteral("Statistik der Mittwochsziehungen")
                                    : QStringLiteral("Statistik der Samstagsziehungen");
}

void TFStatistik1::ShowCharts() {
  std::array<QColor, 8> colours;
  for (std::size_t c = 0; c < colours.size(); ++c)
    colours[c] = QColor(kClassColours[c].r, kClassColours[c].g, kClassColours[c].b);
  ShowNumberBarChart(ChartHaeufigkeit, kw::FrequencyChart(single_), colours);
  ShowNumberBarChart(ChartAusgeblieben, kw::GapChart(gaps_), colours);
}

// The null check lets Sets() call this before the gaps page exists.
void TFStatistik1::ShowGaps() {
  if (LAlleZiehungen) LAlleZiehungen->setText(QString::fromStdString(kw::GapsScopeText(gaps_.draws)));
  for (int slot = 1; slot <= 49; ++slot) {
    // When sorting is on but gaps_.order has fewer entries than slots, the slot shows its own
    // number instead.
    const int x = gapsSorted_ && slot <= int(gaps_.order.size()) ? gaps_.order[std::size_t(slot - 1)] : slot;
    const int g = gaps_.gap[std::size_t(x)];
    PNummerA[std::size_t(slot)]->setText(QString::number(x));
    PNummerWertA[std::size_t(slot)]->setText(QString::number(g));
    PNummerWertA[std::size_t(slot)]->setStyleSheet(ClassStyle(kw::GapClass(g), true));
  }
}

// slotCount is the number of runs of the given length among 1 to 49: 48 for length 2, 44 for
// length 6.
void TFStatistik1::ShowNeighbours() {
  const int length = RunLength();
  const int slotCount = 50 - length;
  // When sorted, neighbourSlots_ must hold at least slotCount entries, because the loop below
  // reads that many from it.
  if (neighboursSorted_) neighbourSlots_ = kw::RunsByCount(runs_);
  else {
    neighbourSlots_.resize(std::size_t(slotCount));
    for (int s = 1; s <= slotCount; ++s) neighbourSlots_[std::size_t(s - 1)] = s;
  }
  PTop10->setText(QString::fromStdString(kw::NeighboursHeader(single_.period)));
  // Slots beyond slotCount are hidden; for each shown slot, s is the run placed there and runs_[s]
  // is its count.
  for (int slot = 1; slot <= 48; ++slot) {
    const bool shown = slot <= slotCount;
    PNachbar[std::size_t(slot)]->setVisible(shown);
    PNachbarWert[std::size_t(slot)]->setVisible(shown);
    if (!shown) continue;
    const int s = neighbourSlots_[std::size_t(slot - 1)];
    PNachbar[std::size_t(slot)]->setText(QString::fromStdString(kw::NeighbourLabel(s, length)));
    PNachbarWert[std::size_t(slot)]->setText(QString::number(runs_[std::size_t(s)]));
  }
}

void TFStatistik1::ShowComboTexts() {
  // n is the number of draws in the chosen period; both texts depend on it and on the combination
  // size.
  const int n = Sets().PeriodLength(Period());
  LD->setText(QString::fromStdString(kw::ComboExpectationText(n, ComboSize())));
  LKombis->setText(QString::fromStdString(kw::ComboChecksText(n, ComboSize())));
}

// Does nothing while no number is chosen. searchCounter_ numbers the result tabs and only ever
// grows, while summaryColumns_ is reset by ClearSummary, so tab names and summary columns can
// differ.
void TFStatistik1::RunFreeSearch() {
  if (chosen_ == 0) return;
  const int n = ++searchCounter_;
  const int column = ++summaryColumns_;
  const kw::DrawSets& sets = Sets();
  const auto& table = state_.Day(day_).draws;
  const std::vector<int> found = kw::FindDrawsWith(sets, Period(), chosen_);

  auto* tab = new QWidget;
  tab->setObjectName(Name("TabKombiAusw") + QString::number(n));
  tab->setProperty("Tag", n);
  auto* tl = new QVBoxLayout(tab);
  tl->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QWidget;
  frame->setObjectName(Name("AuswKombi") + QString::number(n));
  auto* fl = new QVBoxLayout(frame);
  fl->setContentsMargins(0, 0, 0, 0);
  // The table is created with at least one row and is cut to zero rows when nothing was found.
  auto* g1 = new QTableWidget(std::max(1, int(found.size())), 3);
  g1->setObjectName(QStringLiteral("g1"));
  g1->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Ausspielung"), QStringLiteral("Gewinnzahlen")});
  g1->verticalHeader()->hide();
  g1->verticalHeader()->setDefaultSectionSize(18);
  g1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (found.empty()) g1->setRowCount(0);
  for (int r = 0; r < int(found.size()); ++r) {
    const int i = found[std::size_t(r)];
    // found holds indices that are used for both the draw table and sets.Sets(), so the two must
    // list the draws in the same order.
    const kw::TGewZahlen& draw = table[std::size_t(i)];
    const std::array<QString, 3> texts{QString::number(r + 1), QString::fromStdString(kw::DrawItemText(i, draw.datum)),
                                       QString::fromStdString(kw::NumberText(sets.Sets()[std::size_t(i)]))};
    const std::array<Qt::Alignment, 3> align{Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(texts[std::size_t(c)]);
      item->setTextAlignment(align[std::size_t(c)]);
      g1->setItem(r, c, item);
    }
  }
  // Dates and six numbers need more than the base widths in a German desktop font.
  const std::array<int, 3> baseWidths{31, 92, 97};
  g1->resizeColumnsToContents();
  // Each column gets the wider of its base width and its content width.
  for (int c = 0; c < 3; ++c) g1->setColumnWidth(c, std::max(baseWidths[std::size_t(c)], g1->columnWidth(c)));
  fl->addWidget(g1);
  tl->addWidget(frame);
  PC2->addTab(tab, QStringLiteral("Suche %1").arg(n));
  PC2->setCurrentWidget(tab);

  // FreeSearchColumn yields the five cells of this search's summary column, one for each row
  // title.
  const auto cells = kw::FreeSearchColumn(n, chosen_, sets.PeriodLength(Period()), int(found.size()));
  // Example: the third search after a clear writes column 3, so the table grows to 4 columns.
  g2->setColumnCount(column + 1);
  for (int r = 0; r < 5; ++r) {
    auto* item = new QTableWidgetItem(QString::fromStdString(cells[std::size_t(r)]));
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(Qt::white);
    g2->setItem(r, column, item);
  }
  // The width follows the text in row 2 plus 10 pixels, and is never less than 40.
  g2->setColumnWidth(column, std::max(40, g2->fontMetrics().horizontalAdvance(g2->item(2, column)->text()) + 10));
}

// setColumnCount(2) drops every search column except the first, whose items are deleted one by
// one; the next search then writes column 1 again.
void TFStatistik1::ClearSummary() {
  g2->setColumnCount(2);
  for (int r = 0; r < 5; ++r) delete g2->takeItem(r, 1);
  summaryColumns_ = 0;
}

void TFStatistik1::RunBestCombos() {
  // The counting takes milliseconds, so a run is over before Stop could be pressed.
  QElapsedTimer clock;
  clock.start();
  ShowComboTexts();
  const int k = ComboSize();
  // combosK_ records the size of these lists, so an export still labels them right after the radio
  // choice changes.
  combos_ = kw::BestCombinations(Sets(), Period(), k);
  combosK_ = k;
  // The captions keep saying what the lists hold while the buttons change.
  for (int t = 0; t < 2; ++t)
    PGKCaption[std::size_t(t)]->setText(
        QString::fromStdString(kw::ComboListCaption(t == 0, k, Sets().PeriodLength(Period()))));
  const kw::ComboLists& lists = combos_;
  // The gauge shows the count of all k-number combinations, which is C(49, 5) = 1906884 for k = 5,
  // and it is set full because the run is already over.
  const int all = static_cast<int>(kw::Binomial(49, k));
  Gauge1->setMaximum(all);
  Gauge1->setValue(all);
  for (int t = 0; t < 2; ++t) {
    QTableWidget* g = t == 0 ? gk1 : GK2;
    const auto& list = t == 0 ? lists.top : lists.flop;
    for (int p = 0; p < kw::kComboListSize; ++p) {
      // Rows beyond the list's length get empty texts, so entries left from a longer earlier run
      // are cleared.
      const bool filled = p < int(list.size());
      for (int c = 1; c <= 2; ++c) {
        QString text;
        if (filled)
          text = c == 1 ? QString::fromStdString(kw::NumberText(list[std::size_t(p)].combo))
                        : QString::number(list[std::size_t(p)].count);
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        g->setItem(p, c, item);
      }
    }
  }
  // The elapsed time also covers filling the grids, not only the counting.
  LDauer->setText(QString::fromStdString(kw::DurationText(clock.elapsed())));
}

void TFStatistik1::ExportSingleNumbers() {
  ExportGridToSpreadsheet(state_, kw::SingleNumbersExportGrid(single_), QStringLiteral("Einzelnummern"), 5);
}

void TFStatistik1::ExportGaps() {
  ExportGridToSpreadsheet(state_, kw::GapsExportGrid(gaps_), QStringLiteral("Ausgeblieben"), 5);
}

// The last argument is the number of columns of the export grid.
void TFStatistik1::ExportNeighbours() {
  // In the order the board shows, sorted or not.
  ExportGridToSpreadsheet(state_, kw::NeighboursExportGrid(runs_, neighbourSlots_, RunLength()),
                          QStringLiteral("%1 Nachbarn").arg(RunLength()), 3);
}

void TFStatistik1::ExportCombos() {
  for (int t = 0; t < 2; ++t) {
    // While combosK_ is 0, the current radio choice supplies the size for the export.
    const kw::TextGrid grid = kw::ComboExportGrid(t == 0 ? combos_.top : combos_.flop, combosK_ > 0 ? combosK_ : ComboSize());
    // An empty result from the first export ends the loop, so the flop list is not exported.
    if (ExportGridToSpreadsheet(state_, grid, t == 0 ? QStringLiteral("Tops") : QStringLiteral("Flops"), 5).isEmpty())
      return;
  }
}

// window is a reference to the day's slot, and the constructor fills that slot itself, which is
// why the result of new is not kept.
TFStatistik1* OpenStatistics(AppState& state, DrawDay day, QWidget* owner) {
  TFStatistik1*& window = day == DrawDay::Wednesday ? state.windows.statistikMi : state.windows.statistik1;
  if (!window) new TFStatistik1(state, day, owner);
  BringUp(window);
  return window;
}
