/*
 * Analyses sets of lottery rows in one top-level window. The rows come from a ticket file (shown
 * in Ga1, with the systems table in the hidden GridPufAna), from memo text turned into rows by
 * Transfer, or from other windows through the hand-off functions at the end. Each source replaces
 * input_, clears complete_ and redraws the 49-number frequency board. "Analysieren" runs
 * kw::AnalyseRows on a copy of input_ while pumping events for the progress bar and the abort
 * button, then fills the result table, the rating label and the summary memo. The constructor
 * registers the window in state.windows.analyse, and OpenAnalysisWindow reuses that one instance.
 */
#include "analysis/TFAnalyse.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/TFLuecken.h"
#include "charts/TFDiagrammTreffer.h"
#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "data/TicketListing.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "printing/Printing.h"
#include "systems/Expansion.h"
#include "systems/NOverK.h"
#include "systems/TFSystemdetail.h"

namespace {

// Row height in pixels for both Ga1 and GE1.
constexpr int kRowHeight = 18;
// ShowResultTable gives column 0 the first width and columns 1 to 4 the second, and the result
// group box is fixed at 132 + 4 * 66 + 28 = 424 pixels to hold exactly these.
constexpr int kResultWidths[] = {132, 66};  // GE1: titles, then each column of t
// Asked before BOpen2, TippreihenUebertragen and the holes dialog's hand-off replace a memo that
// holds any text.
const QString kOverwriteQuestion = QStringLiteral("Das Memo-Feld ist nicht leer. Soll es überschrieben werden?");

// Word wrap is on by default; labels that sit inside a row of widgets pass false so they stay on
// one line.
QLabel* Text(const QString& text, QWidget* parent, bool wrap = true) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(wrap);
  return label;
}

// Wrapped labels would let the area's height follow its width and shrink below what the board
// and the result table need; the areas take their minimum height instead.
class FixedHeightArea : public QWidget {
 public:
  using QWidget::QWidget;
  bool hasHeightForWidth() const override { return false; }
};

// A wrapped label whose height does not follow its width: the upper areas keep their heights.
QLabel* FixedLines(QLabel* label, int lines) {
  // Switching off height-for-width in the policy keeps the label's height independent of its
  // width. The minimum height then reserves the given number of lines plus 2 pixels; for example,
  // a line spacing of 15 with 3 lines gives 47 pixels.
  QSizePolicy policy = label->sizePolicy();
  policy.setHeightForWidth(false);
  label->setSizePolicy(policy);
  label->setMinimumHeight(lines * label->fontMetrics().lineSpacing() + 2);
  return label;
}

// Every push button of the window is made here, so none of them takes the auto-default role.
QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
  auto* b = Named(new QPushButton(text, parent), name);
  b->setAutoDefault(false);
  return b;
}

// Keeps the order of the lines; callers join the result with '\n' to fill a memo.
QStringList Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const auto& l : lines) out << Q(l);
  return out;
}

// Splits memo text for saving. Empty text gives no lines rather than one empty line, while "a\n"
// gives the two lines "a" and "".
std::vector<std::string> LinesOf(const QString& text) {
  std::vector<std::string> out;
  if (text.isEmpty()) return out;
  for (const QString& l : text.split(QLatin1Char('\n'))) out.push_back(S(l));
  return out;
}

}  // namespace

// The three Build calls create every widget, so they must run before the check boxes, the table,
// the grid and the board are first filled. SetIdle comes last because it reads undoText_ and
// complete_.
TFAnalyse::TFAnalyse(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("TFAnalyse"));
  setWindowTitle(QStringLiteral("Spielreihen-Analyse"));
  // OpenAnalysisWindow discards the pointer from new and relies on this registration to find the
  // window.
  state_.windows.analyse = this;
  resize(1016, 734);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  // Three stacked areas whose minimum heights are fixed in showEvent; the top and middle areas get
  // no stretch.
  auto* top = new FixedHeightArea(this);
  auto* middle = new FixedHeightArea(this);
  auto* bottom = new FixedHeightArea(this);
  // The board and the result table need their full height; the summary takes the rest.
  layout->addWidget(top, 0);
  layout->addWidget(middle, 0);
  layout->addWidget(bottom, 1);
  BuildTopArea(top);
  BuildMiddleArea(middle);
  BuildBottomArea(bottom);
  // Only top_ and middle_ are kept, for showEvent; the bottom area gets a fixed floor of 150
  // pixels instead.
  top_ = top;
  middle_ = middle;
  bottom->setMinimumHeight(150);

  // The two check boxes start from the stored options. The placeholder table gives GE1 its shape
  // and column widths, and the board is drawn for the still-empty input_.
  cbBZ->setChecked(state_.options.analysisStart1);
  cbKomplett->setChecked(state_.options.analysisStart2);
  ShowResultTable(kw::PlaceholderTable());
  ClearGrid();
  RefreshBoard();
  // Because complete_ is still false, the idle state leaves Lücken and Diagramm disabled.
  SetIdle(true);
}

void TFAnalyse::showEvent(QShowEvent* event) {
  // The heights the board and the table need, measured once the style has sized every control.
  for (QWidget* area : {top_, middle_}) area->setMinimumHeight(area->minimumSizeHint().height());
  // Invalidating and activating the layout makes the new minimum heights take effect for this
  // show.
  layout()->invalidate();
  layout()->activate();
  QWidget::showEvent(event);
}

TFAnalyse::~TFAnalyse() {
  abort_ = true;
  // The registry is cleared only while it still points at this window.
  if (state_.windows.analyse == this) state_.windows.analyse = nullptr;
}

// Builds three groups from left to right: the ticket list Ga1, the memo m1 with its buttons, and
// the 7x7 board. It also builds the pop-up menu of Ga1 and wires the buttons. The first two groups
// share the width 4:4; the board keeps its own width.
void TFAnalyse::BuildTopArea(QWidget* host) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);

  auto* tickets = new QGroupBox(QStringLiteral("Spielreihen aus einer Spielschein-Datei"), host);
  auto* tl = new QVBoxLayout(tickets);
  auto* tb = new QHBoxLayout;
  BOpen1 = Button("BOpen1", QStringLiteral("Spielschein einlesen"), tickets);
  BOpen1->setToolTip(QStringLiteral("Öffnen..."));
  bsSkinSpeedButton5 = Button("bsSkinSpeedButton5", QStringLiteral("Löschen"), tickets);
  LEingelesen = Named(new QLabel(tickets), "LEingelesen");
  tb->addWidget(BOpen1);
  tb->addWidget(bsSkinSpeedButton5);
  tb->addWidget(LEingelesen, 1);
  tl->addLayout(tb);
  // Ga1 shows gridModel_. ShowTicketLayout, ShowMemoLayout and BBackClick always replace
  // gridModel_ and bufferModel_ together.
  Ga1 = Named(new QTableView(tickets), "Ga1");
  gridModel_ = new GridModel(this);
  Ga1->setModel(gridModel_);
  Ga1->verticalHeader()->hide();
  Ga1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  Ga1->setSelectionMode(QAbstractItemView::SingleSelection);
  Ga1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tl->addWidget(Ga1, 1);
  // GridPufAna is parented to the window and stays hidden. Its model only feeds
  // SystemOfAnalysisRow in Ga1SelectCell and the three pop-up actions.
  GridPufAna = Named(new QTableView(this), "GridPufAna");
  bufferModel_ = new GridModel(this);
  GridPufAna->setModel(bufferModel_);
  GridPufAna->hide();
  row->addWidget(tickets, 4);

  pop1 = Named(new QMenu(this), "pop1");
  TippreihenAnzeigen = pop1->addAction(QStringLiteral("Tippreihen des Systems anzeigen"));
  TippreihenAnzeigen->setObjectName(QStringLiteral("TippreihenAnzeigen"));
  TippreihenUebertragen = pop1->addAction(QStringLiteral("Tippreihen des Systems nach rechts übertragen"));
  TippreihenUebertragen->setObjectName(QStringLiteral("TippreihenUebertragen"));
  TippreihenDrucken = pop1->addAction(QStringLiteral("Tippreihen des Systems ausdrucken"));
  TippreihenDrucken->setObjectName(QStringLiteral("TippreihenDrucken"));
  connect(TippreihenAnzeigen, &QAction::triggered, this, &TFAnalyse::TippreihenAnzeigenClick);
  connect(TippreihenUebertragen, &QAction::triggered, this, &TFAnalyse::TippreihenUebertragenClick);
  connect(TippreihenDrucken, &QAction::triggered, this, &TFAnalyse::TippreihenDruckenClick);
  Ga1->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right-click first makes the cell under the pointer current. Through currentChanged this
  // updates selectedRow_ and the enabled state of the actions before the menu opens. On empty
  // space the menu opens for the previous selection.
  connect(Ga1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex index = Ga1->indexAt(pos);
    if (index.isValid()) Ga1->setCurrentIndex(index);
    pop1->popup(Ga1->viewport()->mapToGlobal(pos));
  });
  // Passes the model row plus one, so the first visible row gives 1; it passes 0 when there is no
  // valid current cell.
  connect(Ga1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { Ga1SelectCell(current.isValid() ? current.row() + 1 : 0); });

  auto* memo = new QGroupBox(QStringLiteral("Spielreihen als Text"), host);
  auto* ml = new QVBoxLayout(memo);
  auto* memoRow = new QHBoxLayout;
  // The explanation stands left of the memo it speaks of.
  auto* hints = new QVBoxLayout;
  hints->addWidget(Text(QStringLiteral("Rechts können Sie Ihre Tippreihen wie folgt einfügen:"), memo));
  hints->addWidget(Text(QStringLiteral("(1,2,3,4,5,6),(7,8,9,10,11,12)"), memo));
  hints->addWidget(Text(QStringLiteral("Die Reihen werden erkannt, wenn sie durch Klammern wie oben oder durch "
                                       "Zeilenschaltungen, wie rechts separiert werden."),
                        memo));
  hints->addStretch();
  auto* hintBox = new QWidget(memo);
  hintBox->setLayout(hints);
  hints->setContentsMargins(0, 0, 0, 0);
  // The hint column is fixed at 150 pixels, so the memo gets all the extra width.
  hintBox->setFixedWidth(150);
  memoRow->addWidget(hintBox);
  m1 = Named(new QPlainTextEdit(memo), "m1");
  m1->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoRow->addWidget(m1, 1);
  auto* mb = new QVBoxLayout;
  BTransfer = Button("BTransfer", QStringLiteral("Übertragen"), memo);
  BBack = Button("BBack", QStringLiteral("Rückgängig"), memo);
  BOpen2 = Button("BOpen2", QStringLiteral("Öffnen"), memo);
  BSave1 = Button("BSave1", QStringLiteral("Speichern"), memo);
  bsSkinSpeedButton8 = Button("bsSkinSpeedButton8", QStringLiteral("Löschen"), memo);
  for (QPushButton* b : {BTransfer, BBack, BOpen2, BSave1, bsSkinSpeedButton8}) mb->addWidget(b);
  mb->addStretch();
  memoRow->addLayout(mb);
  ml->addLayout(memoRow, 1);
  row->addWidget(memo, 4);

  // Board of the numbers 1 to 49. Each cell is a small yellow number label above a value label
  // that RefreshBoard fills.
  PObenRechts = Named(new QGroupBox(QStringLiteral("Häufigkeit der gespielten Zahlen"), host), "PObenRechts");
  auto* board = new QVBoxLayout(PObenRechts);
  auto* cells = new QGridLayout;
  cells->setHorizontalSpacing(2);
  cells->setVerticalSpacing(1);
  QFont small(QStringLiteral("Arial"));
  small.setPixelSize(9);
  QFont bold(QStringLiteral("Arial"));
  bold.setPixelSize(11);
  bold.setBold(true);
  // From about a thousand rows the counts have four digits: the cells fit them (longer ones shrink the font).
  const int cellW = std::max(28, QFontMetrics(bold).horizontalAdvance(QStringLiteral("8888")) + 4);
  for (int x = 1; x <= 49; ++x) {
    // Seven numbers per row: x = 1 goes to (0,0), x = 8 to (1,0) and x = 49 to (6,6).
    const int r = (x - 1) / 7, c = (x - 1) % 7;
    auto* number = new QLabel(QString::number(x), PObenRechts);
    number->setFont(small);
    number->setAlignment(Qt::AlignCenter);
    number->setFixedSize(cellW, 12);
    number->setStyleSheet(QStringLiteral("color: yellow; background: rgb(98,116,157);"));
    auto* value = Named(new QLabel(PObenRechts), QStringLiteral("PNummerWert%1").arg(x));
    value->setFont(bold);
    value->setAlignment(Qt::AlignCenter);
    value->setFixedSize(cellW, 16);
    // PNummerWert is indexed by the number itself, 1 to 49, so index 0 stays unused; RefreshBoard
    // indexes the board cells the same way.
    PNummerWert[std::size_t(x)] = value;
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(number);
    pair->addWidget(value);
    cells->addLayout(pair, r, c);
  }
  board->addLayout(cells);
  Label1 = Named(Text(QString(), PObenRechts), "Label1");
  // The label is as wide as the seven cells with their 2-pixel spacing, e.g. 7 * (28 + 2) = 210
  // pixels at the minimum cell width.
  Label1->setFixedWidth(7 * (cellW + 2));
  FixedLines(Label1, 3);
  board->addWidget(Label1);
  board->addStretch();
  row->addWidget(PObenRechts, 0);

  connect(BOpen1, &QPushButton::clicked, this, &TFAnalyse::BOpen1Click);
  connect(bsSkinSpeedButton5, &QPushButton::clicked, this, &TFAnalyse::bsSkinSpeedButton5Click);
  connect(BTransfer, &QPushButton::clicked, this, &TFAnalyse::BTransferClick);
  connect(BBack, &QPushButton::clicked, this, &TFAnalyse::BBackClick);
  connect(BOpen2, &QPushButton::clicked, this, &TFAnalyse::BOpen2Click);
  connect(BSave1, &QPushButton::clicked, this, &TFAnalyse::BSave1Click);
  connect(bsSkinSpeedButton8, &QPushButton::clicked, this, &TFAnalyse::bsSkinSpeedButton8Click);
  // Only Transfer turns undo on, and only when the memo held text.
  BBack->setEnabled(false);
}

// Builds the run controls with the rating, the fixed explanatory note, and the result table GE1.
void TFAnalyse::BuildMiddleArea(QWidget* host) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);

  auto* controls = new QGroupBox(QStringLiteral("Analyse"), host);
  auto* cl = new QGridLayout(controls);
  BAnalyseNeu = Button("BAnalyseNeu", QStringLiteral("&Analysieren"), controls);
  BAbbruch = Button("BAbbruch", QStringLiteral("A&bbrechen"), controls);
  Gauge1 = Named(new QProgressBar(controls), "Gauge1");
  Gauge1->setTextVisible(false);
  cbBZ = Named(new QCheckBox(QStringLiteral("Analyse für getroffene"), controls), "cbBZ");
  cbKomplett = Named(new QCheckBox(QStringLiteral("Komplette Trefferanalyse"), controls), "cbKomplett");
  // Only one of the two buttons shows at a time.
  auto* run = new QHBoxLayout;
  run->addWidget(BAnalyseNeu);
  run->addWidget(BAbbruch);
  run->addWidget(Gauge1, 1);
  cl->addLayout(run, 0, 0, 1, 2);
  // Each check box reads on in its label.
  const auto checkRow = [controls](QCheckBox* box, const QString& more) {
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(box);
    line->addWidget(Text(more, controls, false));
    line->addStretch();
    return line;
  };
  cl->addLayout(checkRow(cbBZ, QStringLiteral("Bankzahl(en)")), 2, 0, 1, 2);
  auto* complete = new QVBoxLayout;
  complete->setSpacing(0);
  complete->addWidget(cbKomplett);
  auto* otherwise = Text(QStringLiteral("(sonst nur Kombianalyse)"), controls, false);
  // The indent places the second line of the label to the right of the check box's indicator.
  otherwise->setIndent(22);
  complete->addWidget(otherwise);
  cl->addLayout(complete, 3, 0, 1, 2);
  auto* ratingRow = new QHBoxLayout;
  ratingRow->addWidget(Text(QStringLiteral("kww:"), controls, false));
  Label2 = Named(new QLabel(QStringLiteral("0,0"), controls), "Label2");
  QFont big = Label2->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  Label2->setFont(big);
  ratingRow->addWidget(Label2);
  ratingRow->addSpacing(8);
  ratingRow->addWidget(Text(QStringLiteral("kww = Kugelwerkwert\n(s. links)"), controls, false));
  ratingRow->addStretch();
  cl->addLayout(ratingRow, 4, 0, 1, 2);
  LMeldung1 = Named(Text(QString(), controls), "LMeldung1");
  LMeldung1->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  FixedLines(LMeldung1, 2);
  LMeldung1->setMaximumWidth(260);
  cl->addWidget(LMeldung1, 6, 0, 1, 2);
  cl->addWidget(Text(QStringLiteral("Bitte die Hinweise links beachten."), controls, false), 9, 0, 1, 2);
  auto* holes = new QHBoxLayout;
  BLuecken = Button("BLuecken", QStringLiteral("Lücken anzeigen"), controls);
  BLuecken->setToolTip(QStringLiteral("Die Kombinationen Ihres Pools, die in keiner Reihe stehen"));
  ComboLuecken = Named(new QComboBox(controls), "ComboLuecken");
  // The item data is the combination size t from 3 to 6; BLueckenClick reads it with currentData,
  // so index 0 means 3.
  for (int t = 3; t <= 6; ++t) ComboLuecken->addItem(QStringLiteral("aus %1 Zahlen").arg(t), t);
  ComboLuecken->setCurrentIndex(0);
  holes->addWidget(BLuecken);
  holes->addWidget(ComboLuecken);
  BDiagramm = Button("BDiagramm", QStringLiteral("&Diagramm"), controls);
  BDiagramm->setToolTip(QStringLiteral("Die Trefferverteilung der Tabelle als Balken"));
  holes->addWidget(BDiagramm);
  cl->addLayout(holes, 7, 0, 1, 2);
  // Grid rows are placed by number, not by order of insertion. Row 8 takes the spare height, which
  // pushes the hint in row 9 to the bottom.
  cl->setRowStretch(8, 1);
  row->addWidget(controls, 0);

  auto* note = new QGroupBox(QStringLiteral("Wichtiger Hinweis zum Analyse-Ergebnis"), host);
  auto* nl = new QVBoxLayout(note);
  R1 = Named(new QTextEdit(note), "R1");
  R1->setReadOnly(true);
  R1->setPlainText(QStringLiteral(
      "Die Prozentwerte der Tabelle sagen, wie sicher Ihnen eine Zahl von Richtigen ist, wenn 3, 4, 5 oder 6 der "
      "Gewinnzahlen in Ihren Zahlenpool fallen: Für jeden solchen Fall zählt die beste Ihrer Reihen.\n\n"
      "Eine Treffer-Garantie besteht, wenn in der Spalte einer Anzahl getroffener Zahlen genau diese Anzahl "
      "Richtige zu 100,0 % sicher ist.\n\n"
      "Mit \"Analyse für getroffene Bankzahl(en)\" zählen nur die Fälle, in denen alle Bankzahlen getroffen sind, "
      "und in der Kombi-Deckung nur die Kombinationen, die alle Bankzahlen enthalten; \"n. a.\" steht dort, wo es "
      "keine solche gibt.\n\n"
      "Der kww (Kugelwerkwert) fasst die Kombi-Deckung der 3er-, 4er- und 5er-Kombinationen im Verhältnis zur Zahl "
      "der Reihen in einem Wert von 0 bis 10 zusammen. Er vergleicht Reihen-Sätze mit ähnlich vielen Reihen."));
  nl->addWidget(R1);
  row->addWidget(note, 1);

  auto* table = new QGroupBox(QStringLiteral("Analyse-Ergebnis in Tabellenform"), host);
  auto* tl = new QVBoxLayout(table);
  GE1 = Named(new QTableView(table), "GE1");
  resultModel_ = new GridModel(this);
  // The title column is left-aligned and the four value columns are right-aligned, matching the
  // five widths that ShowResultTable sets.
  resultModel_->SetColumnAlignments({Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                     Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                     Qt::AlignRight | Qt::AlignVCenter});
  GE1->setModel(resultModel_);
  GE1->verticalHeader()->hide();
  GE1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  GE1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // There are no scroll bars and no eliding, because the fixed box width below is calculated to
  // fit all five columns.
  GE1->horizontalHeader()->setStretchLastSection(false);
  GE1->setTextElideMode(Qt::ElideNone);
  GE1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GE1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tl->addWidget(GE1);
  table->setFixedWidth(kResultWidths[0] + 4 * kResultWidths[1] + 28);
  row->addWidget(table, 0);

  connect(BAnalyseNeu, &QPushButton::clicked, this, &TFAnalyse::BAnalyseNeuClick);
  connect(BAbbruch, &QPushButton::clicked, this, &TFAnalyse::BAbbruchClick);
  connect(BLuecken, &QPushButton::clicked, this, &TFAnalyse::BLueckenClick);
  // The chart is built from result_, input_ and resultOptions_. Each place that assigns input_
  // (TakeTickets, Transfer, BBackClick) also clears complete_ and disables this button, so a
  // pressed button always belongs to the last complete run. Every click opens a new chart owned by
  // this window, and the chart deletes itself when closed.
  connect(BDiagramm, &QPushButton::clicked, this, [this] {
    auto* chart = new TFDiagrammTreffer(state_, kw::HitShares(result_, input_, resultOptions_), QString::fromStdString(input_.sourceName), this);
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->show();
  });
}

// Builds the summary memo M2 with its buttons and the n-over-k calculator, together with the help
// and close buttons.
void TFAnalyse::BuildBottomArea(QWidget* host) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);

  auto* summary = new QGroupBox(QStringLiteral("Zusammenfassung"), host);
  auto* sl = new QVBoxLayout(summary);
  sl->setContentsMargins(6, 4, 6, 4);
  sl->setSpacing(2);
  sl->addWidget(Text(QStringLiteral("Unten wurde die Analyse noch einmal verbal zusammengefasst. Sie können den Text "
                                    "über die Button rechts speichern oder ausdrucken."),
                     summary));
  auto* sr = new QHBoxLayout;
  M2 = Named(new QPlainTextEdit(summary), "M2");
  sr->addWidget(M2, 1);
  auto* sb = new QVBoxLayout;
  BDel = Button("BDel", QStringLiteral("Löschen"), summary);
  BSave2 = Button("BSave2", QStringLiteral("S&peichern"), summary);
  BOpen3 = Button("BOpen3", QStringLiteral("Ö&ffnen"), summary);
  BM2Drucken = Button("BM2Drucken", QStringLiteral("&Drucken"), summary);
  sb->setSpacing(2);
  for (QPushButton* b : {BDel, BSave2, BOpen3, BM2Drucken}) sb->addWidget(b);
  sb->addStretch();
  sr->addLayout(sb);
  sl->addLayout(sr, 1);
  row->addWidget(summary, 3);

  auto* nk = new QGroupBox(QStringLiteral("n über k"), host);
  auto* nl = new QVBoxLayout(nk);
  nl->setContentsMargins(6, 4, 6, 4);
  nl->setSpacing(2);
  nl->addWidget(Text(QStringLiteral("Der sogenannte Binomialkoeffizient n über k beschreibt, wie viele Möglichkeiten "
                                    "es gibt, aus n vorgegebenen Elementen eine Teilmenge von k Elementen auszuwählen."),
                     nk));
  nl->addWidget(Text(QStringLiteral("Zu wissen, wie viele Möglichkeiten es für Teilmengen gibt, ist beispielsweise für "
                                    "die Errechnung der Chancen für 6 Richtige im Lotto wichtig."),
                     nk));
  nl->addWidget(Text(QStringLiteral("Geben Sie dafür 49 als n und 6 als k ein."), nk));
  auto* inputs = new QHBoxLayout;
  // The fields take at most two digits, so n and k arrive at ComputeNOverK as empty text or as a
  // number from 0 to 99.
  auto makeEdit = [nk](const char* name) {
    auto* edit = Named(new QLineEdit(nk), name);
    edit->setMaxLength(2);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(36);
    return edit;
  };
  e0 = makeEdit("e0");
  e2 = makeEdit("e2");
  bsSkinSpeedButton4 = Button("bsSkinSpeedButton4", QStringLiteral("="), nk);
  L2 = Named(new QLabel(nk), "L2");
  L2->setTextInteractionFlags(Qt::TextSelectableByMouse);
  inputs->addWidget(Text(QStringLiteral("n"), nk, false));
  inputs->addWidget(e0);
  inputs->addWidget(Text(QStringLiteral("k"), nk, false));
  inputs->addWidget(e2);
  inputs->addWidget(bsSkinSpeedButton4);
  inputs->addStretch(1);
  nl->addLayout(inputs);
  // The result on a line of its own: up to 29 digits must not push the fields aside.
  nl->addWidget(L2);
  // The help and close buttons join the input row after its stretch, so they sit at its right end.
  auto* close = inputs;
  bsSkinSpeedButton19 = Named(new QToolButton(nk), "bsSkinSpeedButton19");
  bsSkinSpeedButton19->setText(QStringLiteral("?"));
  bsSkinSpeedButton19->setToolTip(QStringLiteral("Programm-Hilfe"));
  BSchliessen = Button("BSchliessen", QStringLiteral("Sch&ließen"), nk);
  close->addWidget(bsSkinSpeedButton19);
  close->addWidget(BSchliessen);
  nl->addStretch();
  row->addWidget(nk, 2);

  connect(BDel, &QPushButton::clicked, this, &TFAnalyse::BDelClick);
  connect(BSave2, &QPushButton::clicked, this, &TFAnalyse::BSave2Click);
  connect(BOpen3, &QPushButton::clicked, this, &TFAnalyse::BOpen3Click);
  connect(BM2Drucken, &QPushButton::clicked, this, &TFAnalyse::BM2DruckenClick);
  connect(bsSkinSpeedButton4, &QPushButton::clicked, this, &TFAnalyse::bsSkinSpeedButton4Click);
  // Pressing Return in either field calculates, just like the "=" button.
  for (QLineEdit* edit : {e0, e2}) connect(edit, &QLineEdit::returnPressed, this, &TFAnalyse::bsSkinSpeedButton4Click);
  connect(BSchliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(bsSkinSpeedButton19, &QToolButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kAnalysis); });
  SetWindowHelpTopic(state_, this, help::kAnalysis);
}

// --- the rows -----------------------------------------------------------------------------

void TFAnalyse::ShowTicketLayout(const kw::AnalysisTicketGrid& grid) {
  // The visible grid and the systems table are set together because SystemOfAnalysisRow reads
  // both. Columns 0 to 2 get 35, 78 and 70 pixels; every later column gets 22. After
  // Ga1SelectCell(0), selectedRow_ is 0 whatever the system check returns.
  gridModel_->SetGrid(grid.grid);
  bufferModel_->SetGrid(grid.systems);
  const int widths[] = {35, 78, 70};
  for (int c = 0; c < grid.grid.columns; ++c) Ga1->setColumnWidth(c, c < 3 ? widths[c] : 22);
  Ga1SelectCell(0);
}

// Seven columns of 70 pixels, with an empty 2x1 table in place of the systems table.
void TFAnalyse::ShowMemoLayout(const std::vector<std::array<int, 6>>& rows) {
  gridModel_->SetGrid(kw::MemoRowGrid(rows));
  bufferModel_->SetGrid(kw::TextGrid(2, 1));
  for (int c = 0; c < 7; ++c) Ga1->setColumnWidth(c, 70);
  Ga1SelectCell(0);
}

// Only the two grid models change here; input_, the board and LEingelesen keep their contents.
void TFAnalyse::ClearGrid() { ShowMemoLayout({}); }

// Each value starts at an 11-pixel font, which shrinks one pixel at a time until the text fits the
// label width minus 2, stopping at 6. With a 28-pixel cell the text must fit in 26 pixels. The
// colour is also stored as the int property "colour".
void TFAnalyse::RefreshBoard() {
  const auto cells = kw::FrequencyBoard(input_);
  for (int x = 1; x <= 49; ++x) {
    const kw::BoardCell& cell = cells[std::size_t(x)];
    QLabel* value = PNummerWert[std::size_t(x)];
    value->setText(Q(cell.text));
    QFont font = value->font();
    font.setPixelSize(11);
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(value->text()) > value->width() - 2)
      font.setPixelSize(font.pixelSize() - 1);
    value->setFont(font);
    value->setProperty("colour", int(cell.colour));
    switch (cell.colour) {
      case kw::BoardColour::Plain: value->setStyleSheet(QStringLiteral("color: black; background: rgb(205,213,225);")); break;
      case kw::BoardColour::Missing: value->setStyleSheet(QStringLiteral("color: white; background: rgb(255,0,0);")); break;
      case kw::BoardColour::Banker: value->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,0);")); break;
    }
  }
  // A sentence about the row count of the current input.
  Label1->setText(Q(kw::RowCountSentence(input_)));
}

// Ignored during a run. Only the file name without its folder is shown and used as the source of
// input_. The undo snapshot stays as it was, while holes and chart are disabled until the next
// complete run.
void TFAnalyse::TakeTickets(const std::vector<kw::TGetippt>& tickets, const QString& file) {
  if (running_) return;
  const QString name = QFileInfo(file).fileName();
  ShowTicketLayout(kw::ListTicketsForAnalysis(tickets));
  LEingelesen->setText(name);
  input_ = kw::InputFromTickets(tickets, S(name));
  complete_ = false;
  BLuecken->setEnabled(false);
  BDiagramm->setEnabled(false);
  RefreshBoard();
}

void TFAnalyse::BOpen1Click() {
  if (running_) return;
  const QString file = state_.prompter.OpenFileName(QStringLiteral("Öffne Lottoschein-Dateien"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Lottoschein-Dateien (*.kgl)"));
  if (file.isEmpty()) return;
  // An error stops the load. A notice is shown, but the tickets are still taken.
  const kw::TicketFileResult read = kw::ReadTicketFile(S(file));
  if (!read.error.empty()) {
    state_.prompter.Information(Q(read.error));
    return;
  }
  if (!read.notice.empty()) state_.prompter.Information(Q(read.notice));
  TakeTickets(read.tickets, file);
}

void TFAnalyse::bsSkinSpeedButton5Click() { ClearGrid(); }

// Any character counts, so a memo holding a single space is not empty.
bool TFAnalyse::MemoEmpty() const { return m1->toPlainText().isEmpty(); }

// On a message from TransferMemo it shows the message and returns false with nothing changed.
// Otherwise it first snapshots the memo text, input_, both grids and Ga1's column widths for
// BBackClick. It then rewrites the memo with the lines TransferMemo returns and replaces the grid
// and input_. The bool lets AnalyseMemoRows stop before analysing.
bool TFAnalyse::Transfer(const std::string& sourceName) {
  const QString text = m1->toPlainText();
  const kw::MemoTransfer t = kw::TransferMemo(S(text));
  if (!t.message.empty()) {
    state_.prompter.Information(Q(t.message));
    return false;
  }
  undoText_ = text;
  undoInput_ = input_;
  undoGrid_ = gridModel_->Grid();
  undoBuffer_ = bufferModel_->Grid();
  undoWidths_.clear();
  // Widths are recorded for exactly the columns of the saved grid, and BBackClick restores that
  // many.
  for (int c = 0; c < undoGrid_.columns; ++c) undoWidths_.push_back(Ga1->columnWidth(c));
  // Undo stays off when the memo was empty, since SetIdle and BBackClick both test undoText_ for
  // emptiness.
  BBack->setEnabled(!text.isEmpty());
  m1->setPlainText(Lines(t.memoLines).join(QLatin1Char('\n')));
  ShowMemoLayout(t.rows);
  input_ = kw::InputFromMemoRows(t.rows, sourceName);
  complete_ = false;
  BLuecken->setEnabled(false);
  BDiagramm->setEnabled(false);
  RefreshBoard();
  return true;
}

void TFAnalyse::BTransferClick() {
  if (running_) return;
  // Typed rows have no source; rows of a memo file keep its name while its text is unchanged.
  const bool fromFile = !memoFileName_.isEmpty() && m1->toPlainText() == memoFileText_;
  // For example, after a.nkgl has been opened and left unchanged, the rows carry "a.nkgl"; after
  // any edit they carry an empty name.
  Transfer(fromFile ? S(memoFileName_) : std::string());
}

// A single level of undo: clearing undoText_ keeps BBack disabled until the next transfer.
void TFAnalyse::BBackClick() {
  if (running_) return;
  m1->setPlainText(undoText_);
  undoText_.clear();
  BBack->setEnabled(false);
  // The grid, the board, the row count and what "Analysieren" uses go back together.
  input_ = undoInput_;
  gridModel_->SetGrid(undoGrid_);
  bufferModel_->SetGrid(undoBuffer_);
  for (int c = 0; c < int(undoWidths_.size()); ++c) Ga1->setColumnWidth(c, undoWidths_[std::size_t(c)]);
  Ga1SelectCell(0);
  complete_ = false;
  BLuecken->setEnabled(false);
  BDiagramm->setEnabled(false);
  RefreshBoard();
}

// Loads text into the memo only; the rows change when Übertragen is pressed. isFile rejects
// folders and names that do not exist.
void TFAnalyse::BOpen2Click() {
  if (running_) return;
  if (!MemoEmpty() && !state_.prompter.Confirm(kOverwriteQuestion)) return;
  const QString file = state_.prompter.OpenFileName(QStringLiteral("Öffne Normalreihen-Datei"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Normalreihen-Datei (*.nkgl)"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const auto text = kw::ReadMemoFile(S(file));
  if (!text) {
    state_.prompter.Error(Q(kw::ReadFailedMessage(S(file))));
    return;
  }
  m1->setPlainText(Q(*text));
  memoFileName_ = QFileInfo(file).fileName();
  // The text is read back from the editor after setPlainText, so BTransferClick compares it with
  // the editor's own form of the same text.
  memoFileText_ = m1->toPlainText();
}

// Adds the extension only when the chosen name has none: "rows" becomes "rows.nkgl", while
// "rows.txt" stays as it is.
QString TFAnalyse::SaveName(const QString& title, const QString& filter, const QString& extension) {
  QString file = state_.prompter.SaveFileName(title, Q(state_.folders.data.string()), filter, QString());
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += extension;
  return file;
}

// An empty memo is refused before any dialog opens. The lines are encoded and written in one step;
// a non-empty return value is the error text shown.
void TFAnalyse::BSave1Click() {
  if (MemoEmpty()) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToSave));
    return;
  }
  const QString file = SaveName(QStringLiteral("Normalreihen-Datei speichern"),
                                QStringLiteral("Normalreihen-Datei (*.nkgl)"), QStringLiteral(".nkgl"));
  if (file.isEmpty()) return;
  if (auto e = kw::WriteFileAtomically(S(file), kw::EncodeMemoFile(LinesOf(m1->toPlainText()))); !e.empty())
    state_.prompter.Error(Q(e));
}

void TFAnalyse::bsSkinSpeedButton8Click() { m1->clear(); }

// --- the analysis -------------------------------------------------------------------------

void TFAnalyse::SetIdle(bool idle) {
  BAbbruch->setVisible(!idle);
  BAnalyseNeu->setVisible(idle);
  M2->setVisible(idle);
  for (QWidget* w : {static_cast<QWidget*>(Ga1), static_cast<QWidget*>(m1), static_cast<QWidget*>(cbBZ),
                     static_cast<QWidget*>(cbKomplett), static_cast<QWidget*>(ComboLuecken)})
    w->setEnabled(idle);
  for (QPushButton* b : {BOpen1, bsSkinSpeedButton5, BTransfer, BOpen2, BSave1, bsSkinSpeedButton8, BDel, BSave2,
                         BOpen3, BM2Drucken})
    b->setEnabled(idle);
  BBack->setEnabled(idle && !undoText_.isEmpty());
  BLuecken->setEnabled(idle && complete_);
  BDiagramm->setEnabled(idle && complete_);
}

// Refused when input_ has neither P() nor R(). Otherwise it sets running_, which most row-changing
// entry points check, and resets the table, rating, message and gauge (0 to 1000). processEvents
// lets these changes show before the long call.
void TFAnalyse::BAnalyseNeuClick() {
  if (running_) return;
  const kw::AnalysisOptions options{cbBZ->isChecked(), cbKomplett->isChecked()};
  if (input_.P() == 0 && input_.R() == 0) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToAnalyseMessage));
    return;
  }
  running_ = true;
  abort_ = false;
  complete_ = false;
  SetIdle(false);
  ShowResultTable(kw::PlaceholderTable());
  Label2->setText(QStringLiteral("0,0"));
  LMeldung1->clear();
  Gauge1->setRange(0, 1000);
  Gauge1->setValue(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();

  // The input may change under a pending event (a hand-off); the run works on its own copy.
  const kw::AnalysisInput input = input_;
  // The callback scales progress to 0 to 1000, multiplying in 64 bits before dividing; for example
  // 3 of 8 done gives 375, and a total of 0 gives 0. Pressing Abbrechen during processEvents sets
  // abort_, so the next callback returns false and asks the run to stop.
  const kw::AnalysisResult result =
      kw::AnalyseRows(input, options, [this](std::uint64_t done, std::uint64_t total) {
        Gauge1->setValue(total == 0 ? 0 : int(done * 1000 / total));
        QApplication::processEvents();
        return !abort_;
      });
  QApplication::restoreOverrideCursor();
  // The result is kept even after an abort, but only a full run sets complete_. After an abort the
  // gauge keeps its last value and LMeldung1 shows the abort note.
  result_ = result;
  resultOptions_ = options;
  running_ = false;
  if (!result.aborted) Gauge1->setValue(1000);
  complete_ = !result.aborted;
  ShowResult();
  LMeldung1->setText(result.aborted ? QString::fromUtf8(kw::kAbortNote) : QString());
  // Cleared again so the next run starts without a pending abort.
  abort_ = false;
  SetIdle(true);
}

void TFAnalyse::ShowResult() {
  // The table, the rating and the summary all come from result_, and the summary also uses input_
  // and the options of that run.
  ShowResultTable(kw::ResultTable(result_));
  Label2->setText(Q(result_.rating));
  M2->setPlainText(Lines(kw::SummaryLines(input_, result_, resultOptions_)).join(QLatin1Char('\n')));
}

void TFAnalyse::ShowResultTable(const kw::TextGrid& table) {
  resultModel_->SetGrid(table);
  // Widths are set again after each SetGrid: column 0 gets 132 pixels and columns 1 to 4 get 66.
  for (int c = 0; c < 5; ++c) GE1->setColumnWidth(c, kResultWidths[c == 0 ? 0 : 1]);
}

// Only sets the flag; the run stops at its next progress callback.
void TFAnalyse::BAbbruchClick() { abort_ = true; }

// --- summary -----------------------------------------------------------------------------

void TFAnalyse::BDelClick() { M2->clear(); }

// Works like BSave1Click, but for the summary memo and the .akgl extension.
void TFAnalyse::BSave2Click() {
  if (M2->toPlainText().isEmpty()) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToSave));
    return;
  }
  const QString file =
      SaveName(QStringLiteral("Analyse-Datei speichern"), QStringLiteral("Analyse-Datei (*.akgl)"), QStringLiteral(".akgl"));
  if (file.isEmpty()) return;
  if (auto e = kw::WriteFileAtomically(S(file), kw::EncodeMemoFile(LinesOf(M2->toPlainText()))); !e.empty())
    state_.prompter.Error(Q(e));
}

// Replaces the summary without asking first, unlike the row memo.
void TFAnalyse::BOpen3Click() {
  const QString file = state_.prompter.OpenFileName(
      QStringLiteral("Öffne Analyse-Datei"), Q(state_.folders.data.string()), QStringLiteral("Analyse-Datei (*.akgl)"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  const auto text = kw::ReadMemoFile(S(file));
  if (!text) {
    state_.prompter.Error(Q(kw::ReadFailedMessage(S(file))));
    return;
  }
  M2->setPlainText(Q(*text));
}

void TFAnalyse::BM2DruckenClick() {
  const QStringList lines = M2->toPlainText().split(QLatin1Char('\n'));
  QFont font(QStringLiteral("Arial"), 10);
  // Prints the summary lines in Arial 10, and reports the page count only when it is positive.
  const int pages = PrintString(state_, lines, &font, false, kw::TextPrintSettings{}, {}, ReportFooter());
  if (pages > 0) state_.prompter.Information(QStringLiteral("%1 Seite ausgedruckt").arg(pages));
}

// --- n over k ------------------------------------------------------------------------------

void TFAnalyse::bsSkinSpeedButton4Click() {
  // The raw field text goes to ComputeNOverK together with the locale. On a message the old result
  // is cleared, so it cannot stand next to inputs it does not belong to.
  const kw::NOverKResult r = kw::ComputeNOverK(S(e0->text()), S(e2->text()), state_.locale);
  if (!r.message.empty()) {
    L2->clear();
    state_.prompter.Information(Q(r.message));
    return;
  }
  L2->setText(Q(r.value));
}

// --- the pop-up of Ga1 --------------------------------------------------------------------

void TFAnalyse::Ga1SelectCell(int row) {
  // row is 1-based as passed from currentChanged, with 0 for no cell. selectedRow_ keeps the row
  // only when it belongs to a system (s > 0) and is otherwise 0; the three actions follow the same
  // test.
  const int s = kw::SystemOfAnalysisRow(gridModel_->Grid(), bufferModel_->Grid(), row);
  selectedRow_ = s > 0 ? row : 0;
  for (QAction* a : {TippreihenAnzeigen, TippreihenUebertragen, TippreihenDrucken}) a->setEnabled(s > 0);
}

TFSystemdetail* TFAnalyse::DetailWindow() {
  return SystemDetailWindow(state_, this);
}

void TFAnalyse::TippreihenAnzeigenClick() {
  // The system is read again from the current grids rather than relying on the action's enabled
  // state.
  const int s = kw::SystemOfAnalysisRow(gridModel_->Grid(), bufferModel_->Grid(), selectedRow_);
  if (s == 0) return;
  TFSystemdetail* detail = DetailWindow();
  BringUp(detail);
  detail->ShowSlipSystem(s, kw::NumbersOfAnalysisRow(gridModel_->Grid(), selectedRow_, s));
}

void TFAnalyse::TippreihenUebertragenClick() {
  const int s = kw::SystemOfAnalysisRow(gridModel_->Grid(), bufferModel_->Grid(), selectedRow_);
  if (s == 0 || running_) return;
  if (!MemoEmpty() && !state_.prompter.Confirm(kOverwriteQuestion)) return;
  // Expands the system with the numbers of its row and writes the resulting rows as memo text;
  // they become the analysed rows only after Übertragen.
  const auto rows = kw::ExpandSlipSystem(s, kw::NumbersOfAnalysisRow(gridModel_->Grid(), selectedRow_, s));
  m1->setPlainText(Lines(kw::MemoLinesOfRows(rows)).join(QLatin1Char('\n')));
}

void TFAnalyse::TippreihenDruckenClick() {
  const int s = kw::SystemOfAnalysisRow(gridModel_->Grid(), bufferModel_->Grid(), selectedRow_);
  if (s == 0) return;
  // The detail window expands the rows without being shown, then prints them.
  TFSystemdetail* detail = DetailWindow();
  detail->ShowSlipSystem(s, kw::NumbersOfAnalysisRow(gridModel_->Grid(), selectedRow_, s));
  detail->bsSkinSpeedButton1Click();
}

// --- holes ----------------------------------------------------------------------------------

void TFAnalyse::BLueckenClick() {
  // Works only after a complete run, and uses the bankersHit option of that run so the holes match
  // its result. t is 3 to 6 from the combo box.
  if (running_ || !complete_) return;
  const int t = ComboLuecken->currentData().toInt();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const kw::HoleList holes = kw::FindHoles(input_, t, resultOptions_.bankersHit);
  QApplication::restoreOverrideCursor();
  auto* dialog = new TFLuecken(state_, input_, t, resultOptions_.bankersHit, holes, this);
  // The dialog's hand-off follows the same rules as the other memo writers (no run, confirm
  // overwrite), then brings this window to the front. The dialog deletes itself when closed.
  connect(dialog, &TFLuecken::RowsToMemo, this, [this](const QStringList& lines) {
    if (running_) return;
    if (!MemoEmpty() && !state_.prompter.Confirm(kOverwriteQuestion)) return;
    m1->setPlainText(lines.join(QLatin1Char('\n')));
    BringUp(this);
  });
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  emit HolesShown();
}

// --- hand-offs ----------------------------------------------------------------------------

void TFAnalyse::AnalyseMemoRows(const std::vector<std::string>& lines, const QString& sourceName) {
  // The lines are appended to a copy of the memo text, so the rows analysed are the memo's rows
  // followed by the handed-over ones. For example, a memo of one row plus two lines gives three
  // rows. The memo is restored to its earlier text before the run, while undoText_ holds the
  // combined text. A failed transfer stops before analysing.
  if (running_) return;
  const QString kept = m1->toPlainText();
  QString text = kept;
  for (const std::string& l : lines) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += Q(l);
  }
  m1->setPlainText(text);
  const bool ok = Transfer(S(sourceName));
  m1->setPlainText(kept);
  if (!ok) return;
  BAnalyseNeuClick();
}

TFAnalyse* OpenAnalysisWindow(AppState& state, QWidget* owner) {
  // The constructor stores the new window in state.windows.analyse, which is what is brought up
  // and returned here.
  if (!state.windows.analyse) new TFAnalyse(state, owner);  // registers itself
  BringUp(state.windows.analyse);
  return state.windows.analyse;
}

TFAnalyse* AnalyseRowsInWindow(AppState& state, const std::vector<std::string>& lines, const QString& sourceName,
                               QWidget* owner) {
  // Opens or reuses the window, then transfers and analyses the lines right away; during a run the
  // lines are ignored.
  TFAnalyse* w = OpenAnalysisWindow(state, owner);
  w->AnalyseMemoRows(lines, sourceName);
  return w;
}

TFAnalyse* AnalyseTicketsInWindow(AppState& state, const std::vector<kw::TGetippt>& tickets, const QString& file,
                                  QWidget* owner) {
  // Only loads the tickets into the window; the analysis starts when the user presses Analysieren.
  // During a run TakeTickets ignores them.
  TFAnalyse* w = OpenAnalysisWindow(state, owner);
  w->TakeTickets(tickets, file);
  return w;
}
