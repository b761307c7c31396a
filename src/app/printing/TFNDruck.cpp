/*
 * A dialog for collecting rows in an editable grid and printing them as crosses onto the paper
 * slips of the chosen federal state. The grid lives in a GridModel whose row 0 holds the headings.
 * Grid edits, option saves and the Ändern buttons rerun UpdateSlipCounts, which fills the count
 * fields and the counts_ that the print path reuses. Druckstart checks the rows, the start slip
 * and the layout before any printer is chosen, then plans the slips and hands them to PrintSlips.
 * The window registers itself in state_.windows.ndruck, so SlipPrintingWindow reuses one instance.
 */
#include "printing/TFNDruck.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <charconv>

#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "evaluation/TFSpeichern2.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "online/TFOnlineSpiel.h"
#include "printing/Printing.h"
#include "grid/RowFiles.h"
#include "grid/RowGrids.h"
#include "printing/SlipPrinting.h"
#include "settings/SettingsTables.h"
#include "settings/TFOptionen.h"

namespace {

// An index outside NormalBoxCounts falls back to 12 boxes per slip.
int BoxesPerSlip(const kw::OptionsRecord& o) {
  const std::vector<int>& counts = kw::NormalBoxCounts();
  return o.normalBoxIndex >= 0 && o.normalBoxIndex < int(counts.size()) ? counts[std::size_t(o.normalBoxIndex)] : 12;
}

// The whole trimmed text must be consumed: "7" gives 7, while "7a", "+7", an empty field or a
// value too large for int give nullopt. "-3" parses to -3, so callers check the sign themselves.
std::optional<int> WholeNumber(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

QLineEdit* ShowField(QWidget* parent, const char* name, int width) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setReadOnly(true);
  edit->setFixedWidth(width);
  return edit;
}

}  // namespace

TFNDruck::TFNDruck(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TFNDruck"));
  setWindowTitle(QStringLiteral("Ausdruck in Spielscheine "));
  SetWindowHelpTopic(state_, this, help::kSlipPrinting);
  // The registration that SlipPrintingWindow tests; the destructor clears it only if it still
  // points here.
  state_.windows.ndruck = this;
  auto* layout = new QHBoxLayout(this);

  model_ = new GridModel(this);
  model_->SetEditable(true);
  G1 = Named(new QTableView(this), "G1");
  G1->setModel(model_);
  G1->verticalHeader()->hide();
  G1->setWordWrap(false);
  KeepGridGeometry(G1, kw::RowGridColumnWidths(), 50, 20);
  G1->setMinimumWidth(45 + 6 * 50 + 24);
  layout->addWidget(G1, 1);

  auto* right = new QVBoxLayout;
  layout->addLayout(right);

  auto* slip = new QGroupBox(QStringLiteral("Spielschein"), this);
  auto* slipGrid = new QGridLayout(slip);
  EBL = ShowField(slip, "EBL", 190);
  BAendern = Named(new QPushButton(QStringLiteral("Ändern"), slip), "BAendern");
  EFelder = ShowField(slip, "EFelder", 40);
  BAendern2 = Named(new QPushButton(QStringLiteral("Ändern"), slip), "BAendern2");
  slipGrid->addWidget(new QLabel(QStringLiteral("Bundesland"), slip), 0, 0);
  slipGrid->addWidget(EBL, 0, 1);
  slipGrid->addWidget(BAendern, 0, 2);
  slipGrid->addWidget(new QLabel(QStringLiteral("Felder je Schein"), slip), 1, 0);
  slipGrid->addWidget(EFelder, 1, 1, Qt::AlignLeft);
  slipGrid->addWidget(BAendern2, 1, 2);
  right->addWidget(slip);

  auto* rows = new QGroupBox(QStringLiteral("Reihen"), this);
  auto* rowsGrid = new QGridLayout(rows);
  EScheine = ShowField(rows, "EScheine", 40);
  rowsGrid->addWidget(new QLabel(QStringLiteral("Halten Sie"), rows), 0, 0);
  rowsGrid->addWidget(EScheine, 0, 1);
  rowsGrid->addWidget(new QLabel(QStringLiteral("Spielscheine bereit"), rows), 0, 2);
  EHinzu = Named(new QLineEdit(rows), "EHinzu");
  EHinzu->setFixedWidth(40);
  BErgaenzen = Named(new QPushButton(QStringLiteral("manuell ergänzen"), rows), "BErgaenzen");
  BErgaenzen->setToolTip(QStringLiteral("So viele leere Reihen anfügen, wie auf dem letzten Schein noch frei sind"));
  rowsGrid->addWidget(new QLabel(QStringLiteral("Es fehlen"), rows), 1, 0);
  rowsGrid->addWidget(EHinzu, 1, 1);
  rowsGrid->addWidget(new QLabel(QStringLiteral("Reihen"), rows), 1, 2);
  rowsGrid->addWidget(BErgaenzen, 2, 0, 1, 3);
  right->addWidget(rows);

  auto* print = new QGroupBox(QStringLiteral("Drucken"), this);
  auto* printGrid = new QGridLayout(print);
  eStart = Named(new QLineEdit(QStringLiteral("1"), print), "eStart");
  eStart->setFixedWidth(40);
  BDruckstart = Named(new QPushButton(QStringLiteral("Druckstart"), print), "BDruckstart");
  BProbedruck = Named(new QPushButton(QStringLiteral("Probedruck"), print), "BProbedruck");
  BProbedruck->setToolTip(QStringLiteral(
      "Druckt auf normales Papier Kreise um alle Felder von Feld 1 und um die Schein-Felder, dazu eine 10-mm-Linie: "
      "Halten Sie das Blatt an einen Spielschein und stellen Sie die Druckkorrektur ein, bevor Sie Scheine bedrucken."));
  printGrid->addWidget(new QLabel(QStringLiteral("ab Schein"), print), 0, 0);
  printGrid->addWidget(eStart, 0, 1);
  printGrid->addWidget(BDruckstart, 1, 0, 1, 2);
  printGrid->addWidget(BProbedruck, 2, 0, 1, 2);
  right->addWidget(print);

  auto* files = new QGroupBox(QStringLiteral("Reihen weitergeben"), this);
  auto* filesLayout = new QVBoxLayout(files);
  BOeffnen = Named(new QPushButton(QStringLiteral("Öffnen..."), files), "BOeffnen");
  BSpeichern = Named(new QPushButton(QStringLiteral("Speichern..."), files), "BSpeichern");
  BScheine = Named(new QPushButton(QStringLiteral("Als Scheine speichern..."), files), "BScheine");
  BOnline = Named(new QPushButton(QStringLiteral("Tippreihen online spielen"), files), "BOnline");
  for (QPushButton* b : {BOeffnen, BSpeichern, BScheine, BOnline}) filesLayout->addWidget(b);
  right->addWidget(files);
  right->addStretch();

  auto* bottom = new QHBoxLayout;
  BHilfe = Named(new QPushButton(QStringLiteral("Hilfe"), this), "BHilfe");
  connect(BHilfe, &QPushButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kSlipPrinting); });
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "BSchliessen");
  bottom->addWidget(BHilfe);
  bottom->addStretch();
  bottom->addWidget(BSchliessen);
  right->addLayout(bottom);
  // Without autoDefault no button becomes the default one, so Enter while editing the grid does
  // not trigger a button.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(BDruckstart, &QPushButton::clicked, this, &TFNDruck::BDruckstartClick);
  connect(BProbedruck, &QPushButton::clicked, this, &TFNDruck::BProbedruckClick);
  connect(BErgaenzen, &QPushButton::clicked, this, &TFNDruck::BErgaenzenClick);
  connect(BOeffnen, &QPushButton::clicked, this, &TFNDruck::BOeffnenClick);
  connect(BSpeichern, &QPushButton::clicked, this, &TFNDruck::BSpeichernClick);
  connect(BScheine, &QPushButton::clicked, this, &TFNDruck::BScheineClick);
  connect(BOnline, &QPushButton::clicked, this, &TFNDruck::BOnlineClick);
  connect(BAendern, &QPushButton::clicked, this, &TFNDruck::BAendernClick);
  connect(BAendern2, &QPushButton::clicked, this, &TFNDruck::BAendern2Click);
  connect(BSchliessen, &QPushButton::clicked, this, &QDialog::reject);
  // Typed numbers change T only through added rows, but the counts follow every change anyway.
  connect(model_, &QAbstractItemModel::dataChanged, this, &TFNDruck::UpdateSlipCounts);

  // These connections exist only if the options window was already created when this dialog was
  // built.
  if (TFOptionen* options = state_.windows.optionen) {
    connect(options, &TFOptionen::StateNameChanged, this, &TFNDruck::SetStateName);
    connect(options, &TFOptionen::Saved, this, &TFNDruck::UpdateSlipCounts);
  }
  SetStateName(Q(kw::FederalStateName(state_.options.federalState)));
  // The window starts with only the heading row, so every count refers to zero rows.
  SetGrid(kw::EmptyRowGrid(0));
  resize(800, 560);
}

TFNDruck::~TFNDruck() {
  if (state_.windows.ndruck == this) state_.windows.ndruck = nullptr;
}

const kw::TextGrid& TFNDruck::Grid() const { return model_->Grid(); }

void TFNDruck::SetStateName(const QString& name) { EBL->setText(name); }

void TFNDruck::SetGrid(kw::TextGrid grid) {
  model_->SetGrid(std::move(grid));
  UpdateSlipCounts();
}

void TFNDruck::ShowRowsForPrinting(const kw::TextGrid& source) {
  // The window's own headings are kept, and rows 1 onwards are copied over the shared columns
  // only. A source holding just a heading row, or no rows at all, yields an empty grid.
  kw::TextGrid grid = kw::EmptyRowGrid(std::max(0, source.rows - 1));
  for (int r = 1; r < source.rows; ++r)
    for (int c = 0; c < std::min(grid.columns, source.columns); ++c) grid.At(r, c) = source.At(r, c);
  SetGrid(std::move(grid));
}

void TFNDruck::UpdateSlipCounts() {
  // Row 0 is the heading, so the data-row count is rows minus one.
  counts_ = kw::CountSlips(Grid().rows - 1, BoxesPerSlip(state_.options));
  EFelder->setText(QString::number(counts_.perSlip));
  EScheine->setText(QString::number(counts_.slips));
  EHinzu->setText(QString::number(counts_.missing));
}

const kw::SlipLayout* TFNDruck::UsableLayout() {
  if (const std::string problem = kw::SlipSetupProblem(state_.options.federalState, counts_.perSlip); !problem.empty()) {
    state_.prompter.Error(Q(problem));
    return nullptr;
  }
  return kw::SlipLayoutOf(state_.options.federalState);
}

bool TFNDruck::BDruckstartClick() {
  // Cleared first, so a refused attempt leaves PrintedSlips empty rather than holding the previous
  // run.
  printedSlips_.clear();
  if (kw::RowGridIsEmpty(Grid())) {
    state_.prompter.Information(QLatin1String(kw::kNothingToPrintMessage));
    return false;
  }
  // Recounted here so that counts_ matches the current grid and options before StartSlipProblem
  // and PlanSlipPrint use it.
  UpdateSlipCounts();
  // Refused before the printer is asked: a slip spoiled by a typing error costs money.
  const kw::SlipRowsResult rows = kw::ReadSlipRows(Grid());
  if (!rows.error.empty()) {
    state_.prompter.Error(Q(rows.error));
    return false;
  }
  if (const std::string problem = kw::StartSlipProblem(S(eStart->text()), counts_.slips); !problem.empty()) {
    state_.prompter.Error(Q(problem));
    return false;
  }
  const kw::SlipLayout* layout = UsableLayout();
  if (!layout) return false;
  const kw::SlipPrintChoices choices = kw::SlipPrintChoicesFrom(state_.options);
  // Said before the printer is chosen, so the player knows what to cross by hand.
  if (const std::string byHand = kw::CrossByHandMessage(*layout, choices); !byHand.empty())
    state_.prompter.Information(Q(byHand));
  if (!PrinterSetup(state_)) return false;

  const std::vector<kw::SlipPrint> slips =
      kw::PlanSlipPrint(*layout, rows.rows, counts_.perSlip, *WholeNumber(eStart->text()), choices);
  QPrinter* printer = PrinterForJob(state_);
  if (!printer) return false;
  // When the printer writes a file, all slips go into one document; otherwise each slip is its own
  // job, confirmed by the user.
  const SlipPrintOutcome printed =
      PrintSlips(state_.prompter, *printer, slips, state_.options.printCorrectionH, state_.options.printCorrectionV,
                 PrinterWritesFile(*printer));
  printedSlips_ = printed.slips;
  // True once a job began, even if the user cancelled after the first slip.
  return printed.started;
}

bool TFNDruck::BProbedruckClick() {
  const kw::SlipLayout* layout = UsableLayout();
  // PrinterSetup runs only after the layout is accepted, so an unusable state is reported before
  // any printer dialog.
  if (!layout || !PrinterSetup(state_)) return false;
  QPrinter* printer = PrinterForJob(state_);
  if (!printer) return false;
  printer->setDocName(QStringLiteral("Probedruck"));
  QPainter canvas;
  if (!canvas.begin(printer)) {
    state_.prompter.Error(QLatin1String(kw::kPrintNotStartedMessage));
    return false;
  }
  const int correctionH = state_.options.printCorrectionH;
  const int correctionV = state_.options.printCorrectionV;
  // The corrections go both into planning the sheet and into painting it, so the circles sit where
  // the crosses would with the current settings.
  PaintCalibrationPage(canvas, PrinterMetrics(*printer), kw::PlanCalibrationSheet(*layout, correctionH, correctionV),
                       correctionH, correctionV);
  canvas.end();
  return true;
}

void TFNDruck::BErgaenzenClick() {
  const std::optional<int> n = WholeNumber(EHinzu->text());
  if (!n || *n <= 0) return;
  // The count is capped so that data rows never exceed kMaxRowFileRows. For example, 10 data rows
  // and "2" in the field raise grid.rows from 11 to 13, and rows 11 and 12 get their numbers.
  const int added = std::min(*n, kw::kMaxRowFileRows - (Grid().rows - 1));
  if (added <= 0) return;
  kw::TextGrid grid = Grid();
  const int first = grid.rows;
  grid.rows += added;
  grid.cells.resize(std::size_t(grid.rows) * std::size_t(grid.columns));
  // Only column 0 is filled; the other cells of the new rows stay as resize left them.
  for (int r = first; r < grid.rows; ++r) grid.At(r, 0) = kw::RowNumberText(r);
  SetGrid(std::move(grid));
  G1->scrollToBottom();
}

void TFNDruck::BOeffnenClick() {
  std::optional<kw::TextGrid> grid = OpenRowFile(state_, SpielreihenFiles());
  if (!grid) return;
  // The tag is cleared on both open and save, so none travels between files and this window.
  grid->tag.clear();
  // The headings are the window's own, whatever the file says.
  kw::TextGrid headed = kw::EmptyRowGrid(0);
  for (int c = 0; c < std::min(grid->columns, headed.columns); ++c) grid->At(0, c) = headed.At(0, c);
  SetGrid(std::move(*grid));
}

void TFNDruck::BSpeichernClick() {
  kw::TextGrid toSave = Grid();
  toSave.tag.clear();
  SaveRowFile(state_, toSave, SpielreihenFiles());
}

void TFNDruck::BScheineClick() {
  TFSpeichern2 dialog(state_, this);
  dialog.PrepareRowSave(Grid());
  dialog.exec();
}

void TFNDruck::BOnlineClick() {
  if (kw::RowGridIsEmpty(Grid())) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToPlayOnline));
    return;
  }
  HandRowsToOnlinePlay(state_, Grid(), this);
}

void TFNDruck::OpenOptionsAt(int page) {
  TFOptionen* options = state_.windows.optionen;
  if (!options) return;
  // Page 4 selects Tab4 and any other value Tab3. The options dialog runs modally, and the counts
  // are redone afterwards because it may have changed the state or the boxes.
  options->PC1->setCurrentWidget(page == 4 ? options->Tab4 : options->Tab3);
  options->exec();
  UpdateSlipCounts();
}

void TFNDruck::BAendernClick() { OpenOptionsAt(4); }
void TFNDruck::BAendern2Click() { OpenOptionsAt(3); }

TFNDruck* SlipPrintingWindow(AppState& state, QWidget* parent) {
  // It outlives the window that asked first (a tip-center page may close).
  if (!state.windows.ndruck) new TFNDruck(state, parent ? parent->window() : nullptr);
  return state.windows.ndruck;
}

TFNDruck* OpenSlipPrinting(AppState& state, QWidget* owner) {
  TFNDruck* window = SlipPrintingWindow(state, owner);
  BringUp(window);
  return window;
}

void PrintRowsOntoSlips(AppState& state, const kw::TextGrid& rows, QWidget* parent) {
  if (kw::RowGridIsEmpty(rows)) {
    state.prompter.Error(QString::fromUtf8(kw::kNothingToPrint));
    return;
  }
  TFNDruck* window = SlipPrintingWindow(state, parent);
  window->ShowRowsForPrinting(rows);
  // Runs modally, so this returns only when the print window is closed.
  window->exec();
}
