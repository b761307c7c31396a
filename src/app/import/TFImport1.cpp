/*
 * Provides the import window for normal slips. Rows read from spreadsheet, Tippfuchs or delimited
 * text files land in an editable grid whose model marks invalid rows, and the window can save,
 * print, sort, count or hand on those rows. Every grid change goes through ShowGrid or a cell
 * edit, and both end in Refresh, which re-checks validity and updates the count label. Hand-offs
 * leave as signals that ConnectHandOffs links to slip printing, analysis and online play, so
 * OpenImportWindow calls it once after creating the window. The window registers itself in
 * state.windows.import1, which keeps it a single instance.
 */
#include "import/TFImport1.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <set>

#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "analysis/TFAnalyse.h"
#include "evaluation/TFSpeichern2.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "online/TFOnlineSpiel.h"
#include "printing/Printing.h"
#include "printing/TFNDruck.h"
#include "grid/RowFiles.h"
#include "grid/RowGrids.h"
#include "shell/TFInfo.h"
#include "statistics/TFStatistik2.h"

// The grid's model: invalid rows in red, edits re-checked at once.
class ImportGridModel : public GridModel {
 public:
  using GridModel::GridModel;
  // Replaces the whole set of invalid grid rows; duplicates in the vector collapse. A single
  // dataChanged over all cells, naming only ForegroundRole, repaints the colours without setting
  // off the window's re-check, which ignores that role.
  void SetInvalid(const std::vector<int>& rows) {
    invalid_ = std::set<int>(rows.begin(), rows.end());
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
  }
  // Takes a grid row number, where 0 is the heading, not a model row.
  bool IsInvalid(int gridRow) const { return invalid_.count(gridRow) > 0; }
  QVariant data(const QModelIndex& index, int role) const override {
    // Model row r is grid row r + 1 (row 0 is the heading).
    if (role == Qt::ForegroundRole && index.isValid() && index.column() > 0 && IsInvalid(index.row() + 1))
      return QBrush(QColor(Qt::red));
    // The pale background covers every column of an invalid row, while the red text covers only
    // the columns after the first.
    if (role == Qt::BackgroundRole && index.isValid() && IsInvalid(index.row() + 1))
      return QBrush(QColor(255, 228, 228));
    return GridModel::data(index, role);
  }

 private:
  // Grid row numbers as returned by kw::InvalidImportRows.
  std::set<int> invalid_;
};

namespace {

const QColor kCountColour(0, 64, 0);  // dark green, colour value 16384

// This window's row files are named "Normalreihen" and use the suffix lotz; the column selection
// keeps its default.
RowFileKind NormalreihenFiles() {
  return {QStringLiteral("Normalreihen speichern"), QStringLiteral("Normalreihen öffnen"),
          QStringLiteral("Normalreihen (*.lotz)"), QStringLiteral("lotz")};
}

// Shown above the grid; it explains where a spreadsheet import expects the numbers and the
// optional slip number in column G.
QString InfoText() {
  return QStringLiteral(
      "In Tabellen wird die erste Zahl in Zelle A1 erwartet, die sechs Zahlen einer Reihe stehen in den Spalten A "
      "bis F. Eine siebenstellige Scheinnummer für SPIEL 77 und SUPER 6 kann in Spalte G der ersten Zeile jedes "
      "Online-Scheins stehen (Zeile 1, 13, 25 …); ein Schein ohne sie bekommt eine zufällige Nummer.");
}

}  // namespace

// BuildActions must run before BuildControls, whose tool bar copies the actions. The constructor
// sets the intro text directly instead of calling Refresh.
TFImport1::TFImport1(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName(QStringLiteral("FImport1"));
  setWindowFlags(windowFlags() | Qt::Window);
  setWindowTitle(QStringLiteral("Import für Normalscheine"));
  // Registering here lets OpenImportWindow find the window again; the destructor clears the slot.
  state_.windows.import1 = this;
  BuildActions();
  BuildControls();
  // A grid of one row holds only the headings; Refresh counts a grid as imported only when it has
  // more than one row.
  kw::TextGrid grid(kw::kImportColumns, 1);
  kw::SetImportHeadings(grid, false);
  model_->SetGrid(grid);
  LAnzeige->setText(QString::fromUtf8(kw::kImportIntroText));
  resize(960, 560);
}

TFImport1::~TFImport1() {
  // The slot is cleared only when it still points here, so a newer window registered in the
  // meantime is not forgotten.
  if (state_.windows.import1 == this) state_.windows.import1 = nullptr;
}

TFImport1* OpenImportWindow(AppState& state, QWidget* owner) {
  // A window is created, and its hand-offs connected, only when none exists. Later calls reuse it,
  // so the connections are never doubled.
  if (!state.windows.import1) (new TFImport1(state, owner))->ConnectHandOffs();
  BringUp(state.windows.import1);
  return state.windows.import1;
}

void TFImport1::ConnectHandOffs() {
  // The rows go on to the slip printing, the analysis and online play.
  connect(this, &TFImport1::RowsForSlipPrinting, this, [this](const std::vector<kw::Row6>& rows) {
    PrintRowsOntoSlips(state_, kw::MakeRowGrid(rows), this);
  });
  connect(this, &TFImport1::RowsForAnalysis, this, [this](const std::vector<std::string>& lines, const QString& source) {
    AnalyseRowsInWindow(state_, lines, source, this);
  });
  connect(this, &TFImport1::RowsForOnlinePlay, this,
          [this](const std::vector<kw::Row6>& rows, const std::vector<std::string>& slipNumbers) {
            HandRowsToOnlinePlay(state_, kw::OnlineHandOffGrid(rows, slipNumbers), this, true);
          });
}

void TFImport1::BuildActions() {
  // Creates a named action owned by the window. A tool tip is set only when one is given, so the
  // tool bar can fall back to the caption.
  auto make = [this](QAction*& act, const char* name, const QString& caption, const QString& tip = QString()) {
    act = Named(new QAction(caption, this), name);
    if (!tip.isEmpty()) act->setToolTip(tip);
  };
  make(actExcel, "actExcel", QStringLiteral("Aus Excel-Tabelle importieren..."));
  make(actTippfuchs, "actTippfuchs", QStringLiteral("Aus Tippfuchs-Datei importieren..."));
  make(actCsv, "actCsv", QStringLiteral("Aus CSV- oder Text-Datei importieren.."));
  make(actSpeichernTabelle, "actSpeichernTabelle", QStringLiteral("Speichern als Tabelle &unter..."));
  make(actSpeichernScheine, "actSpeichernScheine", QStringLiteral("Speichern als &Normalscheine..."));
  make(actDruckTabelle, "actDruckTabelle", QStringLiteral("&Drucken in Tabelle..."),
       QStringLiteral("Druck in Tabellenform"));
  make(actDruckScheine, "actDruckScheine", QStringLiteral("D&rucken in Spielscheine..."));
  make(actDruckereinrichtung, "actDruckereinrichtung", QStringLiteral("Drucker&einrichtung..."));
  make(actAnalyse, "actAnalyse", QStringLiteral("Spielreihen analysieren..."));
  make(actHaeufigkeit, "actHaeufigkeit", QStringLiteral("Häufigkeitsverteilung"));
  make(actSortieren, "actSortieren", QStringLiteral("Aufsteigen sortieren"));
  make(actOnline, "actOnline", QStringLiteral("Tippreihen online spielen"));
  make(actUngueltigEntfernen, "actUngueltigEntfernen", QStringLiteral("Ungültige Reihen entfernen"),
       QStringLiteral("Die rot markierten Reihen löschen"));
  make(actInhalt, "actInhalt", QStringLiteral("&Inhalt"));
  make(actThema, "actThema", QStringLiteral("Thema aufrufen..."));
  make(actInfo, "actInfo", QStringLiteral("In&fo..."));
  make(actSchliessen, "actSchliessen", QStringLiteral("Sch&ließen"));

  QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
  for (QAction* a : {actExcel, actTippfuchs, actCsv}) datei->addAction(a);
  datei->addSeparator();
  datei->addAction(actSpeichernTabelle);
  datei->addAction(actSpeichernScheine);
  datei->addSeparator();
  datei->addAction(actDruckTabelle);
  datei->addAction(actDruckScheine);
  datei->addAction(actDruckereinrichtung);
  datei->addSeparator();
  datei->addAction(actSchliessen);
  QMenu* extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
  for (QAction* a : {actAnalyse, actHaeufigkeit, actSortieren, actUngueltigEntfernen, actOnline}) extras->addAction(a);
  QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
  for (QAction* a : {actInhalt, actThema, actInfo}) hilfe->addAction(a);

  connect(actExcel, &QAction::triggered, this, &TFImport1::ExcelImportClick);
  connect(actTippfuchs, &QAction::triggered, this, &TFImport1::TippfuchsImportClick);
  connect(actCsv, &QAction::triggered, this, &TFImport1::CsvImportClick);
  connect(actSpeichernTabelle, &QAction::triggered, this, &TFImport1::SpeichernTabelleClick);
  connect(actSpeichernScheine, &QAction::triggered, this, &TFImport1::SpeichernScheineClick);
  connect(actDruckTabelle, &QAction::triggered, this, &TFImport1::DruckTabelleClick);
  connect(actDruckScheine, &QAction::triggered, this, &TFImport1::DruckScheineClick);
  connect(actDruckereinrichtung, &QAction::triggered, this, [this] { PrinterSetup(state_); });
  connect(actAnalyse, &QAction::triggered, this, &TFImport1::AnalyseClick);
  connect(actHaeufigkeit, &QAction::triggered, this, &TFImport1::HaeufigkeitClick);
  connect(actSortieren, &QAction::triggered, this, &TFImport1::SortierenClick);
  connect(actOnline, &QAction::triggered, this, &TFImport1::OnlineClick);
  connect(actUngueltigEntfernen, &QAction::triggered, this, &TFImport1::UngueltigEntfernenClick);
  connect(actSchliessen, &QAction::triggered, this, &QWidget::close);
  // The info dialog runs modally on the stack and is destroyed when it closes.
  connect(actInfo, &QAction::triggered, this, [this] {
    TFInfo info(state_, this);
    info.exec();
  });

  connect(actInhalt, &QAction::triggered, this, [this] { ShowHelpTopic(state_, this, help::kContents); });
  connect(actThema, &QAction::triggered, this, [this] { ShowHelpTopic(state_, this, help::kImport); });
  // F1 anywhere in the window opens the import topic, the same page as "Thema aufrufen...".
  SetWindowHelpTopic(state_, this, help::kImport);
}

void TFImport1::BuildControls() {
  ToolBar1 = Named(new QToolBar(QStringLiteral("Werkzeuge"), this), "ToolBar1");
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolBar1->setMovable(false);
  // Null entries mark separators; each other entry pairs a menu action with its short button
  // caption.
  const std::pair<QAction*, const char*> buttons[] = {
      {actExcel, "Excel"}, {actTippfuchs, "Tippfuchs"}, {actCsv, "CSV/Text"}, {nullptr, nullptr},
      {actSpeichernTabelle, "Speichern"}, {actSpeichernScheine, "Als Scheine"}, {actDruckTabelle, "Drucken"},
      {actDruckScheine, "Auf Scheine"}, {nullptr, nullptr}, {actAnalyse, "Analyse"},
      {actHaeufigkeit, "Häufigkeit"}, {actSortieren, "Sortieren"}, {actUngueltigEntfernen, "Ungültige entfernen"},
      {actOnline, "Online"}};
  for (const auto& [action, text] : buttons) {
    if (!action) {
      ToolBar1->addSeparator();
      continue;
    }
    // Short captions on the buttons; the full command shows as tool tip.
    auto* button = new QAction(QString::fromUtf8(text), ToolBar1);
    // Each button's object name is the action's name plus "Button", e.g. "actExcelButton".
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    // An action without its own tool tip shows its menu caption without the & marker, so
    // "Speichern als Tabelle &unter..." becomes "Speichern als Tabelle unter...".
    button->setToolTip(action->toolTip().isEmpty() ? action->text().remove(QLatin1Char('&')) : action->toolTip());
    button->setEnabled(action->isEnabled());
    // Triggering the button triggers the action, so menu and tool bar share one handler, and the
    // button's enabled state follows the action's changed signal.
    connect(button, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    ToolBar1->addAction(button);
  }
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  LInfo = Named(new QLabel(InfoText(), central), "LInfo");
  LInfo->setWordWrap(true);
  layout->addWidget(LInfo);

  // The grid is editable so the user can correct a red row by hand.
  model_ = new ImportGridModel(this);
  model_->SetEditable(true);
  G1 = Named(new QTableView(central), "G1");
  G1->setModel(model_);
  G1->verticalHeader()->hide();
  G1->setWordWrap(false);
  KeepGridGeometry(G1, {45, 50, 50, 50, 50, 50, 50, 62}, 62, 18);
  layout->addWidget(G1, 1);
  // An edited cell is checked again at once.
  connect(model_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // Text edits and whole-grid changes set off a re-check. The colour-only signal from
            // SetInvalid names ForegroundRole alone and is ignored here, which keeps Refresh from
            // calling itself.
            if (roles.isEmpty() || roles.contains(Qt::EditRole) || roles.contains(Qt::DisplayRole)) Refresh();
          });

  LAnzeige = Named(new QLabel(central), "LAnzeige");
  layout->addWidget(LAnzeige);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  auto* close = Named(new QPushButton(QStringLiteral("Sch&ließen"), central), "BSchliessen");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  setCentralWidget(central);
}

// Returns a reference into the model. A later SetGrid replaces what it refers to, so the commands
// copy it before changing it.
const kw::TextGrid& TFImport1::Grid() const { return model_->Grid(); }

void TFImport1::ShowGrid(kw::TextGrid grid, bool slipNumbers) {
  // The slip-number flag is stored with the grid, so later sorts and removals keep it.
  slipNumbers_ = slipNumbers;
  model_->SetGrid(std::move(grid));
  Refresh();
}

void TFImport1::Refresh() {
  const kw::TextGrid& grid = model_->Grid();
  // Only a grid with more than its heading row counts as imported. Then the label shows the count
  // at size 10 in kCountColour; otherwise it shows the intro at size 8.
  const bool imported = grid.rows > 1;
  model_->SetInvalid(kw::InvalidImportRows(grid));
  QFont font = LAnzeige->font();
  font.setPointSize(imported ? 10 : 8);
  LAnzeige->setFont(font);
  // The palette starts from the application's palette each time, so the colour is dropped again
  // when the grid falls back to its headings.
  QPalette palette = QApplication::palette(LAnzeige);
  if (imported) palette.setColor(QPalette::WindowText, kCountColour);
  LAnzeige->setPalette(palette);
  LAnzeige->setText(imported ? Q(kw::ImportCountText(grid)) : QString::fromUtf8(kw::kImportIntroText));
}

void TFImport1::TakeImport(kw::ImportResult result, bool slipNumbers) {
  // An error is shown even when part of the file was read, and that part still replaces the grid.
  if (!result.error.empty()) state_.prompter.Error(Q(result.error));
  if (result.grid.rows < 1) return;  // nothing read: the grid stays as it was
  ShowGrid(std::move(result.grid), slipNumbers);
}

// --- imports -----------------------------------------------------------------------

void TFImport1::ExcelImportClick() {
  const QString name = state_.prompter.OpenFileName(
      QStringLiteral("Excel-Datei öffnen"), Q(state_.folders.data.string()),
      QStringLiteral("Exceltabelle (*.xls *.xlsx *.ods)"));
  if (name.isEmpty()) return;
  // The wait cursor covers only the reading, not the file dialog.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kw::SheetImport sheet = kw::ImportSpreadsheetFile(S(name));
  QApplication::restoreOverrideCursor();
  // A failed import leaves grid and slip-number flag as they were.
  TakeImport(std::move(sheet.result), sheet.slipNumbers);
}

void TFImport1::TippfuchsImportClick() {
  const QString name = state_.prompter.OpenFileName(QStringLiteral("Tippfuchs-Datei öffnen"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Tippfuchs-Normalreihen-Datei (*.rei)"));
  if (name.isEmpty()) return;
  // Tippfuchs and text imports keep the current slip-number flag; only a spreadsheet import takes
  // it from the file.
  TakeImport(kw::ImportReiFile(S(name)), slipNumbers_);
}

void TFImport1::CsvImportClick() {
  const QString name = state_.prompter.OpenFileName(
      QStringLiteral("Datei öffnen"), Q(state_.folders.data.string()),
      QStringLiteral("CSV-Datei (*.csv);;txt-Datei (*.txt);;Alle Dateien (*)"));
  if (name.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kw::ImportResult result = kw::ImportDelimitedFile(S(name));
  QApplication::restoreOverrideCursor();
  TakeImport(std::move(result), slipNumbers_);
}

// --- hand-offs ---------------------------------------------------------------------

std::optional<kw::ImportHandOff> TFImport1::RowsForHandOff(const char* emptyMessage, bool slipNumbers) {
  // Builds the rows to hand on from the current grid. Any error, such as the given empty-grid
  // message, is shown, and nullopt is returned.
  kw::ImportHandOff handOff = kw::ImportRowsForHandOff(Grid(), slipNumbers, emptyMessage);
  if (!handOff.error.empty()) {
    state_.prompter.Error(Q(handOff.error));
    return std::nullopt;
  }
  return handOff;
}

void TFImport1::SpeichernTabelleClick() {
  // An empty grid is refused before the save dialog opens.
  if (kw::RowGridIsEmpty(Grid())) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToSave));
    return;
  }
  kw::TextGrid toSave = Grid();
  // The tag is cleared on a copy, so the saved file has an empty tag while the grid on screen
  // keeps its own.
  toSave.tag.clear();
  SaveRowFile(state_, toSave, NormalreihenFiles());
}

void TFImport1::SpeichernScheineClick() {
  // Only rows that pass the hand-off check reach the save dialog, rebuilt into a row grid for it.
  auto handOff = RowsForHandOff(kw::kNothingToSave);
  if (!handOff) return;
  TFSpeichern2 dialog(state_, this);
  dialog.PrepareRowSave(kw::MakeRowGrid(handOff->rows));
  dialog.exec();
}

bool TFImport1::DruckTabelleClick() {
  if (kw::RowGridIsEmpty(Grid())) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToPrint));
    return false;
  }
  // Passes the column widths currently on screen and the window title to the table printout.
  return PrintGrid(state_, Grid(), ColumnWidths(G1), windowTitle(), QPageLayout::Portrait, false);
}

void TFImport1::DruckScheineClick() {
  // Printing on slips goes through the signal, so it takes effect only once ConnectHandOffs has
  // run.
  if (auto handOff = RowsForHandOff(kw::kNothingToPrint)) emit RowsForSlipPrinting(handOff->rows);
}

void TFImport1::AnalyseClick() {
  // The empty check comes first, so an empty grid gets an information box. A grid that is not
  // empty but has no usable rows reaches the hand-off check, which reports an error.
  if (kw::RowGridIsEmpty(Grid())) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToAnalyse));
    return;
  }
  if (auto handOff = RowsForHandOff(kw::kNothingToAnalyse))
    emit RowsForAnalysis(kw::AnalysisLines(handOff->rows), QString::fromUtf8(kw::kImportAnalysisSource));
}

void TFImport1::OnlineClick() {
  // Column G goes along from every import; a slip whose first row has no seven digits there keeps
  // its random number.
  if (auto handOff = RowsForHandOff(kw::kNothingToPlayOnline, true))
    emit RowsForOnlinePlay(handOff->rows, handOff->slipNumbers);
}

// --- grid commands -------------------------------------------------------------------

void TFImport1::HaeufigkeitClick() {
  // An empty grid gets an information box and opens no statistics window.
  if (kw::RowGridIsEmpty(Grid())) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToEvaluate));
    return;
  }
  // Cells that are no numbers 1..49 are not counted.
  TFStatistik2::ShowFrequencies(state_, kw::CountNumbersInRows(Grid()), this);
}

void TFImport1::SortierenClick() {
  if (kw::RowGridIsEmpty(Grid())) return;
  kw::TextGrid grid = Grid();
  // The grid is shown even when an error is reported, in whatever order SortImportRows left it.
  const std::string error = kw::SortImportRows(grid);
  if (!error.empty()) state_.prompter.Error(Q(error));
  ShowGrid(std::move(grid), slipNumbers_);
}

void TFImport1::UngueltigEntfernenClick() {
  kw::TextGrid grid = Grid();
  // The return value counts the removed rows; when none were removed, the grid and its display
  // stay untouched.
  if (kw::RemoveInvalidImportRows(grid) == 0) return;
  ShowGrid(std::move(grid), slipNumbers_);
}
