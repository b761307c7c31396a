/*
 * Draws random rows from the choices in state_.generator, shows them in a table and offers
 * sorting, a frequency view, a spreadsheet export, opening, saving, printing and analysis of the
 * rows shown. Draw runs kw::Generate with a progress callback that pumps the event loop, so
 * running_ keeps every other action out while a drawing runs and BStop or closing ends it through
 * stopRequested_. grid_ holds the rows without the factor column, and ShowGrid hands the model a
 * copy with that column added. fromDrawing_ records whether grid_ came from the last drawing; only
 * then does sorting reorder state_.generator.result and printing carry the drawing's header lines.
 */
#include "generator/TFGenerator4.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "analysis/TFAnalyse.h"
#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/GridModel.h"
#include "common/Popularity.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "data/SaveTarget.h"
#include "data/TicketListing.h"
#include "generator/GeneratorFiles.h"
#include "generator/TFGenerator.h"
#include "generator/TFGeneratorBoard.h"
#include "printing/Printing.h"
#include "grid/RowFiles.h"
#include "grid/RowGrids.h"
#include "grid/SpreadsheetExport.h"
#include "slipentry/SlipEntry.h"
#include "statistics/TFStatistik2.h"

namespace {

// The accepted column counts are one more than the numbers per row, because the grid has one
// column besides the numbers; BOpengridClick subtracts that column again.
RowFileKind ZufallsreihenFiles() {
  RowFileKind kind{QStringLiteral("Speichern"), QStringLiteral("Zufallsreihen öffnen"),
                   QStringLiteral("Zufallsreihen (*.lotz)"), QStringLiteral("lotz")};
  kind.columns = {kw::kGeneratorMinNumbers + 1, kw::kGeneratorMaxNumbers + 1};
  return kind;
}

// A component that is absent is left out, so with only a background of (255,0,0) the result is
// "QLabel{background-color:rgb(255,0,0);}"; MakeStatistik calls this only when at least one colour
// is set.
QString ColourStyle(const std::optional<kw::Rgb>& background, const std::optional<kw::Rgb>& foreground) {
  QString style = QStringLiteral("QLabel{");
  if (foreground) style += QStringLiteral("color:rgb(%1,%2,%3);").arg(foreground->r).arg(foreground->g).arg(foreground->b);
  if (background)
    style += QStringLiteral("background-color:rgb(%1,%2,%3);").arg(background->r).arg(background->g).arg(background->b);
  return style + QLatin1Char('}');
}

}  // namespace

// The window enters itself in state_.windows.generator4, which is how the favourites board's
// forward step reaches Generate; the destructor removes the entry only while it still points here.
TFGenerator4::TFGenerator4(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), seedSource_(&kw::ClockSeed) {
  setObjectName(QStringLiteral("FGenerator4"));
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("Zufallsgenerator - Zufallsreihen"));
  state_.windows.generator4 = this;

  // Every action button goes through this helper, so each has autoDefault switched off and is
  // wired to its slot.
  auto button = [this](const char* name, const QString& caption, auto slot) {
    auto* b = Named(new QPushButton(caption, this), name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  bsSkinSpeedButton1 = button("bsSkinSpeedButton1", QStringLiteral("< Zu&rück"), &TFGenerator4::bsSkinSpeedButton1Click);
  BZufall = button("BZufall", QStringLiteral("Neue Zufallswahl"), &TFGenerator4::BZufallClick);
  bsSkinSpeedButton5 = button("bsSkinSpeedButton5", QStringLiteral("Sortieren"), &TFGenerator4::bsSkinSpeedButton5Click);
  BStatistik = button("BStatistik", QStringLiteral("Statistik"), &TFGenerator4::BStatistikClick);
  bsSkinSpeedButton4 = button("bsSkinSpeedButton4", QStringLiteral("Excel-Export"), &TFGenerator4::bsSkinSpeedButton4Click);
  BOpengrid = button("BOpengrid", QStringLiteral("Ö&ffnen..."), &TFGenerator4::BOpengridClick);
  BSavegrid = button("BSavegrid", QStringLiteral("&Speichern..."), &TFGenerator4::BSavegridClick);
  bsSkinSpeedButton3 = button("bsSkinSpeedButton3", QStringLiteral("&Drucken"), &TFGenerator4::bsSkinSpeedButton3Click);
  BAnalyse = Named(new QPushButton(QStringLiteral("Analyse"), this), "BAnalyse");
  BAnalyse->setAutoDefault(false);
  // When RowsForAnalysis reports an error its text is shown and nothing is analysed; BAnalyse is
  // still in SetBusy's list, so it is disabled during a drawing.
  connect(BAnalyse, &QPushButton::clicked, this, [this] {
    const kw::AnalysisRows rows = kw::RowsForAnalysis(kw::RowsOfGrid(grid_));
    if (!rows.error.empty()) {
      state_.prompter.Information(Q(rows.error));
      return;
    }
    AnalyseRowsInWindow(state_, rows.lines, QStringLiteral("Zufallsreihen"), this);
  });
  bsSkinSpeedButton2 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton2");
  bsSkinSpeedButton2->setAutoDefault(false);
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &QWidget::close);

  CSortierung = Named(new QComboBox(this), "CSortierung");
  // The order of the entries matters: bsSkinSpeedButton5Click treats index 1 as sorting by factor
  // and anything else as sorting by numbers.
  CSortierung->addItems({QString::fromUtf8(kw::kSortByNumbers), QString::fromUtf8(kw::kSortByFactor)});
  CSortierung->setToolTip(QStringLiteral("Wonach „Sortieren“ ordnet; nach Quote × stehen die Reihen vorn, die im "
                                         "Gewinnfall voraussichtlich am meisten auszahlen"));

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  for (QPushButton* b : {bsSkinSpeedButton1, BZufall, bsSkinSpeedButton5}) top->addWidget(b);
  top->addWidget(CSortierung);
  for (QPushButton* b : {BStatistik, bsSkinSpeedButton4, BOpengrid, BSavegrid, bsSkinSpeedButton3, BAnalyse})
    top->addWidget(b);
  top->addStretch();
  layout->addLayout(top);

  model_ = new GridModel(this);
  GZuf = Named(new QTableView(this), "GZuf");
  GZuf->setModel(model_);
  GZuf->verticalHeader()->hide();
  GZuf->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GZuf->setWordWrap(false);
  KeepGridGeometry(GZuf, {40}, 30, 17);
  layout->addWidget(GZuf, 1);

  Label1 = Named(new QLabel(this), "Label1");
  Label1->setWordWrap(true);
  Label1->setMinimumHeight(2 * Label1->fontMetrics().height());
  layout->addWidget(Label1);

  PBFortschritt = Named(new QProgressBar(this), "PBFortschritt");
  // Shows the accepted rows against the target, for example "40 von 100 Reihen" once the callback
  // has reported 40 of 100.
  PBFortschritt->setFormat(QStringLiteral("%v von %m Reihen"));
  PBFortschritt->setVisible(false);
  BStop = Named(new QPushButton(QStringLiteral("&Anhalten"), this), "BStop");
  BStop->setAutoDefault(false);
  BStop->setToolTip(QStringLiteral("Die Ziehung beenden und die bisher gezogenen Reihen behalten"));
  BStop->setEnabled(false);
  connect(BStop, &QPushButton::clicked, this, &TFGenerator4::BStopClick);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(PBFortschritt, 1);
  bottom->addWidget(BStop);
  bottom->addStretch();
  bottom->addWidget(bsSkinSpeedButton2);
  layout->addLayout(bottom);

  // Starts with an empty grid sized for the smallest row, the same grid ClearResults shows.
  grid_ = kw::ResultGrid({}, kw::kGeneratorMinNumbers);
  model_->SetGrid(grid_);
  resize(700, 396);
}

TFGenerator4::~TFGenerator4() {
  // Any drawing whose progress callback runs after this point sees the stop request.
  stopRequested_ = true;
  if (state_.windows.generator4 == this) state_.windows.generator4 = nullptr;
}

// --- drawing -------------------------------------------------------------------------

void TFGenerator4::Generate() {
  if (running_) return;
  BringUp(this);
  Draw();
}

void TFGenerator4::BZufallClick() {
  if (running_) return;
  // Before a first drawing the count and size shown in the generator window are the request.
  if (state_.generator.rows == 0 && state_.windows.generator && !state_.windows.generator->TakeChoices()) return;
  Draw();
}

void TFGenerator4::ClearResults() {
  // Also clears fromDrawing_, so sorting leaves state_.generator.result alone and printing stops
  // using the old drawing's header lines.
  fromDrawing_ = false;
  Label1->clear();
  ShowGrid(kw::ResultGrid({}, kw::kGeneratorMinNumbers), QStringLiteral("Zufallsgenerator - Zufallsreihen"));
}

bool TFGenerator4::Draw() {
  if (running_) return false;
  // The choices may have changed since they were checked: refuse before anything is drawn.
  // Old rows would stand under the new request's title: they go when the request is refused.
  if (const std::string refusal = kw::CheckRequest(state_.generator); !refusal.empty()) {
    ClearResults();
    state_.prompter.Information(Q(refusal));
    return false;
  }
  // running_ and the disabled buttons must be in place before the first processEvents, because
  // every event pumped during the drawing can run a click handler, and each handler returns early
  // while running_ is set.
  running_ = true;
  stopRequested_ = false;
  SetBusy(true);
  PBFortschritt->setRange(0, state_.generator.rows);
  PBFortschritt->setValue(0);
  // The window can be destroyed while events are pumped; alive turns null then, and nothing below
  // touches a member once it has.
  QPointer<TFGenerator4> alive(this);
  QCoreApplication::processEvents();
  // Returning false asks kw::Generate to stop. alive and stopRequested_ are checked again after
  // processEvents, because those events may have closed the window or pressed BStop. The range is
  // reset on every call from the wanted count that Generate reports.
  const kw::DrawProgress progress = [this, alive](int accepted, int wanted) {
    if (!alive || stopRequested_) return false;
    PBFortschritt->setRange(0, wanted);
    PBFortschritt->setValue(accepted);
    QCoreApplication::processEvents();
    return alive && !stopRequested_;
  };
  // The popularity model is passed only when unpopular rows are to be preferred; otherwise
  // Generate gets null.
  const kw::PopularityModel* popularity =
      state_.generator.preferUnpopular ? &PopularityModelOf(state_, false) : nullptr;
  const std::string refusal = kw::Generate(state_.generator, seedSource_(), progress, popularity);
  // Returns at once when the window is gone: running_ and the buttons belong to a destroyed
  // object.
  if (!alive) return false;
  running_ = false;
  SetBusy(false);
  // On a refusal the old rows are cleared rather than left under the new request's title.
  if (!refusal.empty()) {
    ClearResults();
    state_.prompter.Information(Q(refusal));
    return false;
  }
  const kw::GeneratorState& g = state_.generator;
  fromDrawing_ = true;
  Label1->setText(Q(g.header1 + g.header2));
  // The caption comes from the number of rows actually drawn and the numbers per row in the state.
  ShowGrid(kw::ResultGrid(g.result, g.numbers), Q(kw::ResultCaption(int(g.result.size()), g.numbers)));
  return true;
}

void TFGenerator4::BStopClick() { stopRequested_ = true; }

void TFGenerator4::SetBusy(bool busy) {
  // The close button is not in this list, so closing stays possible during a drawing and ends it
  // through closeEvent; BStop is enabled only while busy.
  for (QPushButton* b : {bsSkinSpeedButton1, BZufall, bsSkinSpeedButton5, BStatistik, bsSkinSpeedButton4, BOpengrid,
                         BSavegrid, bsSkinSpeedButton3, BAnalyse})
    b->setEnabled(!busy);
  PBFortschritt->setVisible(busy);
  BStop->setEnabled(busy);
}

void TFGenerator4::closeEvent(QCloseEvent* event) {
  stopRequested_ = true;  // a drawing in progress ends with the rows it has
  QWidget::closeEvent(event);
}

void TFGenerator4::ShowGrid(kw::TextGrid grid, const QString& caption) {
  grid_ = std::move(grid);
  // The factor column is shown only: printing, saving and exporting take the rows as they are.
  const std::vector<kw::FactorCell> factors =
      kw::FactorColumn(grid_, 1, grid_.columns - 1, PopularityModelsOf(state_), state_.locale, kw::kUnpopularMaxNumbers);
  model_->SetGrid(kw::WithFactorColumn(grid_, factors));
  ShowFactorColumn(model_, grid_.columns, TonesOf(factors), FactorLegendOf(state_, false));
  setWindowTitle(caption);
}

// --- the other buttons ---------------------------------------------------------------

void TFGenerator4::bsSkinSpeedButton1Click() {
  if (running_) return;
  // Closes first, then returns to the last wizard board when the wizard was used, else to the
  // start window.
  close();
  if (state_.generator.wizard)
    BringUp(state_.windows.generator3);
  else
    BringUp(state_.windows.generator);
}

void TFGenerator4::bsSkinSpeedButton5Click() {
  // Sorting an empty grid or during a drawing does nothing.
  if (running_ || kw::RowGridIsEmpty(grid_)) return;
  if (CSortierung->currentIndex() == 1) {
    const kw::PopularityModel* model = &PopularityModelOf(state_, false);
    kw::TextGrid sorted = grid_;
    kw::SortGridByFactor(sorted, model);
    // state_.generator.result is reordered only when the grid holds the last drawing, so its order
    // matches the table; rows from a file leave it untouched. The window title is kept.
    if (fromDrawing_) kw::SortRowsByFactor(state_.generator.result, model);
    ShowGrid(std::move(sorted), windowTitle());
    return;
  }
  kw::TextGrid sorted = kw::SortedGrid(grid_);
  if (fromDrawing_) kw::SortRows(state_.generator.result);  // the grid's order, for the next window
  ShowGrid(std::move(sorted), windowTitle());
}

// counts and cells are indexed by the number itself, so index 0 stays 0 and only 1 to 49 are
// filled. Passing the bank, killer and favourite sets lets each cell carry its colour.
TFStatistik2* TFGenerator4::MakeStatistik() {
  const kw::GeneratorState& g = state_.generator;
  const auto cells = kw::RowFrequencies(kw::RowsOfGrid(grid_), g.bank, g.killer, g.favourite);
  std::array<int, 50> counts{};
  for (int x = 1; x <= 49; ++x) counts[std::size_t(x)] = cells[std::size_t(x)].count;
  TFStatistik2* view = TFStatistik2::Create(state_, counts, this);
  for (int x = 1; x <= 49; ++x) {
    const kw::FrequencyCell& cell = cells[std::size_t(x)];
    view->PNummerWert[std::size_t(x)]->setText(Q(cell.text));
    // Cells with neither colour keep the label's default look.
    if (cell.background || cell.foreground)
      view->PNummerWert[std::size_t(x)]->setStyleSheet(ColourStyle(cell.background, cell.foreground));
  }
  return view;
}

void TFGenerator4::BStatistikClick() {
  if (running_) return;
  // The view is shown modally, parented to this window.
  MakeStatistik()->exec();
}

bool TFGenerator4::bsSkinSpeedButton4Click() {
  if (running_) return false;
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToExport));
    return false;
  }
  // Reports success only when the export returned a non-empty result.
  return !ExportGridToSpreadsheet(state_, grid_, QStringLiteral("Zufallsreihen"), 5).isEmpty();
}

void TFGenerator4::BOpengridClick() {
  if (running_) return;
  // Nothing changes when OpenRowFile yields no grid.
  std::optional<kw::TextGrid> grid = OpenRowFile(state_, ZufallsreihenFiles());
  if (!grid) return;
  // Rows of a file: the description of the last drawing does not fit them.
  fromDrawing_ = false;
  Label1->clear();
  // Both counts leave out the grid's extra row and column: a grid of 11 rows and 7 columns gives
  // the caption for 10 rows of 6 numbers.
  const int rows = grid->rows - 1, numbers = grid->columns - 1;
  ShowGrid(std::move(*grid), Q(kw::ResultCaption(rows, numbers)));
}

bool TFGenerator4::BSavegridClick() {
  if (running_) return false;
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToSave));
    return false;
  }
  int filter = 0;
  const QString name = state_.prompter.SaveFileNameOfType(QStringLiteral("Speichern"), Q(state_.folders.data.string()),
                                                          QString::fromUtf8(kw::kGeneratorSaveFilters), QString(), &filter);
  if (name.isEmpty()) return false;
  // The filter the user picked decides whether the rows go to a row file or to slips, and the
  // target may carry a question to confirm first.
  const kw::GeneratorSaveTarget target = kw::GeneratorSaveTargetFor(std::filesystem::path(name.toStdString()), filter);
  if (!target.question.empty() && !state_.prompter.Confirm(Q(target.question))) return false;
  if (target.slips) {
    // Slips can also ask a cost question; declining either question returns false without writing.
    const std::string cost = kw::SlipsCostQuestion(kw::RowsOfGrid(grid_));
    if (!cost.empty() && !state_.prompter.Confirm(Q(cost))) return false;
  }
  std::string error;
  if (!target.slips) {
    kw::TextGrid toSave = grid_;
    // The tag is cleared on a copy, so grid_ keeps its own.
    toSave.tag.clear();
    error = kw::WriteFileAtomically(target.file, kw::EncodeRowFile(toSave));
  } else {
    error = kw::WriteRowsAsSlips(target.file, kw::RowsOfGrid(grid_), kw::NormalBoxCount(state_.options.normalBoxIndex));
  }
  if (!error.empty()) {
    state_.prompter.Error(Q(error));
    return false;
  }
  return true;
}

bool TFGenerator4::bsSkinSpeedButton3Click() {
  if (running_) return false;
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToPrint));
    return false;
  }
  // The drawing's two header lines go to printing only for drawn rows; rows from a file print
  // without them.
  if (fromDrawing_) state_.printInfoLines = {state_.generator.header1, state_.generator.header2};
  // More than 16 number columns print in landscape: 17 numbers give 18 columns, and 17 > 16.
  const auto orientation = grid_.columns - 1 > 16 ? QPageLayout::Landscape : QPageLayout::Portrait;
  return PrintGrid(state_, grid_, ColumnWidths(GZuf), windowTitle(), orientation, fromDrawing_);
}
