/*
 * One page of tip-center results. The constructor lays out two rows of tool buttons, a cost line,
 * the row grid and the page's read-only description, then shows page_.rows. grid_ holds the bare
 * rows used by printing, saving, exporting, statistics, analysis and online play, while the view
 * gets a copy with a popularity factor column that ShowGrid adds. Opening, sorting and reassigning
 * each build a new grid and pass it through ShowGrid, so the factors are recomputed every time.
 * Row files here are .6kgl files, and their tag is cleared both when opening and when saving.
 */
#include "tipcenter/FFrTipp1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

#include "analysis/TFAnalyse.h"
#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Popularity.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "evaluation/TFSpeichern2.h"
#include "generator/GeneratorFiles.h"
#include "online/TFOnlineSpiel.h"
#include "printing/Printing.h"
#include "grid/RowFiles.h"
#include "grid/RowGrids.h"
#include "grid/SpreadsheetExport.h"
#include "statistics/TFStatistik2.h"
#include "tipcenter/SystemLists.h"

RowFileKind TippreihenFiles() {
  return {QStringLiteral("Tippreihen speichern"), QStringLiteral("Tippvorschlags-Datei öffnen"),
          QStringLiteral("Tippreihen (*.6kgl)"), QStringLiteral("6kgl")};
}

FFrTipp1::FFrTipp1(AppState& state, kw::ResultPage page, QWidget* parent)
    : QWidget(parent), state_(state), page_(std::move(page)) {
  setObjectName(QStringLiteral("FFrTipp1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  frTool1 = Named(new QWidget(this), "frTool1");
  frTool1->setProperty("Tag", page_.system);
  auto* tools = new QGridLayout(frTool1);
  tools->setContentsMargins(0, 0, 0, 0);
  // Every tool button is parented to frTool1 with autoDefault off, so none of them acts as a
  // default button pressed by Enter.
  auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = Named(new QPushButton(caption, frTool1), name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
  };
  BAnalyse = button("BAnalyse", QStringLiteral("Analysieren"), QStringLiteral("Die Reihen analysieren"));
  connect(BAnalyse, &QPushButton::clicked, this, [this] {
    // RowsForAnalysis either fills lines or sets error; on error only the message is shown and no
    // analysis window opens.
    const kw::AnalysisRows rows = kw::RowsForAnalysis(kw::RowsOfGrid(grid_));
    if (!rows.error.empty()) {
      state_.prompter.Information(QString::fromStdString(rows.error));
      return;
    }
    // The analysis window's name is "Kugel" followed by the page's system number.
    AnalyseRowsInWindow(state_, rows.lines, QStringLiteral("Kugel%1").arg(page_.system), this);
  });
  bsSkinSpeedButton5 = button("bsSkinSpeedButton5", QStringLiteral("Drucken"), QStringLiteral("Die Reihen drucken"));
  bsSkinSpeedButton8 = button("bsSkinSpeedButton8", QStringLiteral("Als Scheine speichern..."),
                              QStringLiteral("Die Reihen als Spielscheine speichern"));
  BOpengrid = button("BOpengrid", QStringLiteral("Ö&ffnen..."), QStringLiteral("Tippreihen öffnen"));
  BSavegrid = button("BSavegrid", QStringLiteral("&Speichern..."), QStringLiteral("Tippreihen speichern"));
  BOnline = button("BOnline", QStringLiteral("Tippreihen online spielen"), QStringLiteral("Tippreihen online spielen"));
  bsSkinSpeedButton1 = button("bsSkinSpeedButton1", QStringLiteral("Statistik"),
                              QStringLiteral("Wie oft jede Zahl in den Reihen vorkommt"));
  bsSkinSpeedButton4 = button("bsSkinSpeedButton4", QStringLiteral("Excel-Export"),
                              QStringLiteral("Die Reihen als Excel-Tabelle (.xlsx) speichern und öffnen"));
  bsSkinSpeedButton6 = button("bsSkinSpeedButton6", QStringLiteral("Sortieren"), QStringLiteral("Die Reihen sortieren"));
  bsSkinSpeedButton3 = button("bsSkinSpeedButton3", QStringLiteral("Neu zuordnen"),
                              QStringLiteral("Die Zahlen dem System neu zufällig zuordnen"));
  // Each widget's position in these lists is its column in the layout row.
  const QList<QPushButton*> row1{BOpengrid, BSavegrid, bsSkinSpeedButton8, bsSkinSpeedButton5, bsSkinSpeedButton4};
  CSortierung = Named(new QComboBox(frTool1), "CSortierung");
  // Item order matters: index 1 is the factor sort that bsSkinSpeedButton6Click checks for.
  CSortierung->addItems({QString::fromUtf8(kw::kSortByNumbers), QString::fromUtf8(kw::kSortByFactor)});
  CSortierung->setToolTip(QStringLiteral("Wonach „Sortieren“ ordnet; nach Quote × stehen die Reihen vorn, die im "
                                         "Gewinnfall voraussichtlich am meisten auszahlen"));
  const QList<QWidget*> row2{bsSkinSpeedButton6, CSortierung, bsSkinSpeedButton3, bsSkinSpeedButton1, BAnalyse, BOnline};
  for (int i = 0; i < row1.size(); ++i) tools->addWidget(row1[i], 0, i);
  for (int i = 0; i < row2.size(); ++i) tools->addWidget(row2[i], 1, i);
  layout->addWidget(frTool1);
  // Built once from the page's row count and budget with the app locale; it is not updated when
  // other rows are opened.
  LKosten = Named(new QLabel(Q(kw::PageCostText(static_cast<int>(page_.rows.size()), page_.budget, state_.locale)), this),
                  "LKosten");
  LKosten->setWordWrap(true);
  layout->addWidget(LKosten);

  auto* body = new QHBoxLayout;
  model_ = new GridModel(this);
  GTipp = Named(new QTableView(this), "GTipp");
  GTipp->setModel(model_);
  GTipp->verticalHeader()->hide();
  GTipp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GTipp->setWordWrap(false);
  KeepGridGeometry(GTipp, {50}, 50, 18);
  GTipp->setMinimumWidth(50 + 7 * 50 + 24);
  body->addWidget(GTipp, 3);

  auto* group = new QGroupBox(QStringLiteral("Beschreibung"), this);
  auto* groupLayout = new QVBoxLayout(group);
  MBez = Named(new QPlainTextEdit(group), "MBez");
  MBez->setReadOnly(true);
  QStringList lines;
  // The description lines are joined with newlines into one text.
  for (const std::string& line : page_.description) lines << Q(line);
  MBez->setPlainText(lines.join(QLatin1Char('\n')));
  groupLayout->addWidget(MBez);
  body->addWidget(group, 2);
  layout->addLayout(body, 1);

  connect(bsSkinSpeedButton5, &QPushButton::clicked, this, &FFrTipp1::bsSkinSpeedButton5Click);
  connect(bsSkinSpeedButton8, &QPushButton::clicked, this, &FFrTipp1::bsSkinSpeedButton8Click);
  connect(BOpengrid, &QPushButton::clicked, this, &FFrTipp1::BOpengridClick);
  connect(BSavegrid, &QPushButton::clicked, this, &FFrTipp1::BSavegridClick);
  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &FFrTipp1::bsSkinSpeedButton1Click);
  connect(bsSkinSpeedButton4, &QPushButton::clicked, this, &FFrTipp1::bsSkinSpeedButton4Click);
  connect(bsSkinSpeedButton6, &QPushButton::clicked, this, &FFrTipp1::bsSkinSpeedButton6Click);
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &FFrTipp1::bsSkinSpeedButton3Click);
  connect(BOnline, &QPushButton::clicked, this, &FFrTipp1::BOnlineClick);

  // page_ is never changed afterwards, so later reassigning always works from the page as built.
  ShowGrid(kw::MakeRowGrid(page_.rows));
}

void FFrTipp1::ShowGrid(kw::TextGrid grid) {
  // grid_ keeps the rows without the factor column.
  grid_ = std::move(grid);
  // The factor column is shown only: printing, saving and exporting take the rows as they are.
  const kw::PopularityModels models = PopularityModelsOf(state_);
  // Factors are computed over columns 1 through the last, leaving column 0 out, using the app's
  // popularity models and locale.
  const std::vector<kw::FactorCell> factors = kw::FactorColumn(grid_, 1, grid_.columns - 1, models, state_.locale);
  model_->SetGrid(kw::WithFactorColumn(grid_, factors));
  // The factor column's index is grid_.columns, just past the row columns; its tones and legend
  // are set here.
  ShowFactorColumn(model_, grid_.columns, TonesOf(factors), FactorLegendOf(state_, false));
}

bool FFrTipp1::bsSkinSpeedButton5Click() {
  // An empty grid is refused with an error and false; otherwise PrintGrid's result is returned.
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToPrint));
    return false;
  }
  return PrintGrid(state_, grid_, kw::RowGridColumnWidths(), QStringLiteral("Ausdruck des Tippvorschlages"),
                   QPageLayout::Portrait, false);
}

void FFrTipp1::bsSkinSpeedButton8Click() {
  TFSpeichern2 dialog(state_, this);
  // The modal dialog gets the plain rows, without the factor column.
  dialog.PrepareRowSave(grid_);
  dialog.exec();
}

void FFrTipp1::BOpengridClick() {
  std::optional<kw::TextGrid> grid = OpenRowFile(state_, TippreihenFiles());
  if (!grid) return;
  grid->tag.clear();  // the page stays what it was built as
  ShowGrid(std::move(*grid));
}

void FFrTipp1::BSavegridClick() {
  kw::TextGrid toSave = grid_;
  // The saved file carries no tag, matching the open path, which drops any tag it finds.
  toSave.tag.clear();
  SaveRowFile(state_, toSave, TippreihenFiles());
}

void FFrTipp1::bsSkinSpeedButton1Click() {
  // Counts are indexed by the number itself, from 1 to 49.
  const std::array<int, 50> counts = kw::CountNumbersInRows(grid_);
  TFStatistik2* view = TFStatistik2::Create(state_, counts, this);
  // Numbers in every row (the bank numbers among them) stand out in green.
  const int rows = grid_.rows - 1;
  // A number turns green when its count equals the row count, for example 7 counted 10 times in 10
  // rows. The rows > 0 check stops a grid without tip rows from marking all 49 numbers, whose
  // counts of 0 would otherwise match.
  for (int x = 1; x <= 49; ++x)
    if (rows > 0 && counts[std::size_t(x)] == rows)
      view->PNummerWert[x]->setStyleSheet(QStringLiteral("QLabel{color:white;background-color:rgb(0,128,0);}"));
  // Modal; the counts are fixed when the view is created.
  view->exec();
}

bool FFrTipp1::bsSkinSpeedButton4Click() {
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToExport));
    return false;
  }
  // True only when the export returns a non-empty string.
  return !ExportGridToSpreadsheet(state_, grid_, QStringLiteral("Tippreihen"), 5).isEmpty();
}

void FFrTipp1::bsSkinSpeedButton6Click() {
  // Sorting works on a copy, so grid_ changes only through ShowGrid, which also recomputes the
  // factors in the new order.
  kw::TextGrid sorted = grid_;
  // Index 1 sorts by factor using the app's popularity model; any other index sorts by the
  // numbers.
  if (CSortierung->currentIndex() == 1)
    kw::SortGridByFactor(sorted, &PopularityModelOf(state_, false));
  else
    kw::SortResultRows(sorted);
  ShowGrid(std::move(sorted));
}

void FFrTipp1::bsSkinSpeedButton3Click() {
  // Rows are drawn anew from page_ with the shared tip-center random source, so after a file was
  // opened this replaces its rows with rows built from page_. An empty result leaves the grid as
  // it is.
  const std::vector<kw::Row6> rows = kw::ReassignRows(page_, state_.tipCenterRandom);
  if (rows.empty()) return;
  ShowGrid(kw::MakeRowGrid(rows));
}

void FFrTipp1::BOnlineClick() {
  if (kw::RowGridIsEmpty(grid_)) {
    // An empty grid is refused with an error before anything is handed on.
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToPlayOnline));
    return;
  }
  HandRowsToOnlinePlay(state_, grid_, this);
}
