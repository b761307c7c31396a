/*
 * Lists the rows of one slip system. Picking a system in the combo expands it over positions 1 to
 * its count, and ShowSlipSystem does the same over a slip's real numbers. Every grid reaches the
 * view through ShowGrid, which sets the heading first and appends the rest in chunks while events
 * are processed; fillGeneration_ lets a newer fill, or the window's destruction, end an older one.
 * tag_ holds the system shown. It is written into saved row files, read back on opening, and sets
 * the description, the combo, the print title and the sheet name. Menu actions and tool buttons
 * share the same QAction objects, so both reach the same slots.
 */
#include "systems/TFSystemdetail.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "printing/Printing.h"
#include "grid/SpreadsheetExport.h"
#include "grid/RowFiles.h"
#include "grid/RowGrids.h"
#include "statistics/TFStatistik2.h"
#include "systems/Descriptions.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace {

// Combo indexes 1 to 18 stand directly for slip systems 1 to 18; index 0 is the
// "Abwicklungsschemata" item.
constexpr int kOfferedSystems = 18;  // the combo offers slip systems 1..18
// Size of the empty grid shown before any system or file is loaded.
constexpr int kEmptyRowsAtStart = 13;
// ShowGrid appends this many rows per step. For a heading plus 1200 rows, the steps start at rows
// 1, 501 and 1001, with events processed only after the first two.
constexpr int kRowsPerChunk = 500;
// Upper end of Slider1; since single and page steps equal it, keyboard steps and clicks on the
// groove jump straight between 0 and 150.
constexpr int kSliderMax = 150;
// Slider1Change sets the opacity to (200 - value) / 255, so a value of 150 gives about 0.20.
constexpr int kAlphaBase = 200;
// Placeholder the combo shows at index -1. It is restored once a large full system's own label no
// longer needs that place.
const char* const kComboPlaceholder = "Spielsysteme";

QString InitialDescription() {
  return QStringLiteral(
      "Schemata für die Abwicklung der Lottosysteme können entweder über die rechte Maustaste in Tabellen "
      "aufgerufen werden, in die Systemscheine eingelesen wurden, oder allgemein, über obiges Klappfeld "
      "(Combobox).");
}

}  // namespace

TFSystemdetail::TFSystemdetail(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName(QStringLiteral("FSystemdetail"));
  // Kept above other windows while open.
  setWindowFlags(windowFlags() | Qt::Window | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Spielreihen aus der Systemabwicklung"));
  state_.windows.systemdetail = this;

  // BuildMenu must run first because BuildControls hands the actions it creates to the tool
  // buttons; BuildControls in turn creates model_, which the grid is set on below.
  BuildMenu();
  BuildControls();
  // tag_ stays 0 until a system or file is shown.
  grid_ = kw::EmptyRowGrid(kEmptyRowsAtStart);
  model_->SetGrid(grid_);
  resize(440, 600);
}

TFSystemdetail::~TFSystemdetail() {
  // Changes the generation that a running ShowGrid loop compares against, in addition to the
  // QPointer check there.
  ++fillGeneration_;
  if (state_.windows.systemdetail == this) state_.windows.systemdetail = nullptr;
}

void TFSystemdetail::BuildMenu() {
  auto make = [this](QAction*& act, const char* name, const QString& caption) {
    act = Named(new QAction(caption, this), name);
  };
  make(actOeffnen, "actOeffnen", QStringLiteral("Ö&ffnen..."));
  make(actSpeichern, "actSpeichern", QStringLiteral("Speichern &unter..."));
  make(actDrucken, "actDrucken", QStringLiteral("&Drucken"));
  make(actExcel, "actExcel", QStringLiteral("E&xcel-Export..."));
  actExcel->setToolTip(QStringLiteral("Die Reihen als Excel-Tabelle (.xlsx) speichern und öffnen"));
  make(actDruckereinrichtung, "actDruckereinrichtung", QStringLiteral("Drucker&einrichtung..."));
  make(actSchliessen, "actSchliessen", QStringLiteral("Sch&ließen"));
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  file->addAction(actOeffnen);
  file->addAction(actSpeichern);
  file->addSeparator();
  file->addAction(actDrucken);
  file->addAction(actDruckereinrichtung);
  file->addAction(actExcel);
  file->addSeparator();
  file->addAction(actSchliessen);

  // The print slot returns bool; that value is dropped when it is called through the signal.
  connect(actOeffnen, &QAction::triggered, this, &TFSystemdetail::BOpengridClick);
  connect(actSpeichern, &QAction::triggered, this, &TFSystemdetail::BSavegridClick);
  connect(actDrucken, &QAction::triggered, this, &TFSystemdetail::bsSkinSpeedButton1Click);
  connect(actExcel, &QAction::triggered, this, &TFSystemdetail::BExcelClick);
  connect(actDruckereinrichtung, &QAction::triggered, this, &TFSystemdetail::DruckereinrichtungClick);
  connect(actSchliessen, &QAction::triggered, this, &QWidget::close);
}

void TFSystemdetail::BuildControls() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  // Item 0 is a neutral entry and items 1 to 18 match system numbers, so a combo index can be
  // passed on as the system number.
  Combo1 = Named(new QComboBox(central), "Combo1");
  Combo1->setMaxVisibleItems(16);
  Combo1->setPlaceholderText(QString::fromUtf8(kComboPlaceholder));
  Combo1->addItem(QStringLiteral("Abwicklungsschemata"));
  for (int s = 1; s <= kOfferedSystems; ++s) Combo1->addItem(Q(kw::SlipSystemLabel(s)));
  Combo1->setCurrentIndex(0);
  // activated fires only on a user's choice, not on the setCurrentIndex calls in
  // ShowSystemInCombo, so showing a system does not expand it a second time.
  connect(Combo1, &QComboBox::activated, this, &TFSystemdetail::Combo1CloseUp);

  auto toolButton = [central](const char* name, QAction* action) {
    auto* button = Named(new QToolButton(central), name);
    // Each tool button takes its caption, enabled state and click from the shared menu action.
    button->setDefaultAction(action);
    return button;
  };
  BOpengrid = toolButton("BOpengrid", actOeffnen);
  BSavegrid = toolButton("BSavegrid", actSpeichern);
  bsSkinSpeedButton1 = toolButton("bsSkinSpeedButton1", actDrucken);
  BExcel = toolButton("BExcel", actExcel);
  BExcel->setToolButtonStyle(Qt::ToolButtonTextOnly);
  BExcel->setText(QStringLiteral("Excel-Export"));
  BStatistik = Named(new QPushButton(QStringLiteral("Statistik"), central), "BStatistik");
  connect(BStatistik, &QPushButton::clicked, this, &TFSystemdetail::BStatistikClick);

  auto* top = new QHBoxLayout;
  top->addWidget(Combo1, 1);
  top->addWidget(BOpengrid);
  top->addWidget(BSavegrid);
  top->addWidget(bsSkinSpeedButton1);
  top->addWidget(BExcel);
  top->addWidget(BStatistik);
  layout->addLayout(top);

  Label2 = Named(new QLabel(InitialDescription(), central), "Label2");
  Label2->setWordWrap(true);
  // Keeps room for at least two lines of description.
  Label2->setMinimumHeight(2 * Label2->fontMetrics().height());
  layout->addWidget(Label2);

  model_ = new GridModel(this);
  GDetail = Named(new QTableView(central), "GDetail");
  GDetail->setModel(model_);
  GDetail->verticalHeader()->hide();
  // Read-only view; rows come only from an expansion or a row file.
  GDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GDetail->setWordWrap(false);
  KeepGridGeometry(GDetail, {45}, 50, 18);
  layout->addWidget(GDetail, 1);

  Label3 = Named(new QLabel(QStringLiteral("V = Vollsystem, A = VEW-System"), central), "Label3");
  layout->addWidget(Label3);

  LTransparenz = Named(new QLabel(QStringLiteral("Fenstertransparenz"), central), "LTransparenz");
  Slider1 = Named(new QSlider(Qt::Horizontal, central), "Slider1");
  Slider1->setRange(0, kSliderMax);
  Slider1->setSingleStep(kSliderMax);
  Slider1->setPageStep(kSliderMax);
  Slider1->setFixedWidth(100);
  connect(Slider1, &QSlider::valueChanged, this, &TFSystemdetail::Slider1Change);

  bsSkinSpeedButton19 = Named(new QToolButton(central), "bsSkinSpeedButton19");
  bsSkinSpeedButton19->setText(QStringLiteral("?"));
  bsSkinSpeedButton19->setToolTip(QStringLiteral("Programm-Hilfe"));
  connect(bsSkinSpeedButton19, &QToolButton::clicked, this,
          [this] { ShowHelpTopic(state_, this, help::kSystemDetail); });
  SetWindowHelpTopic(state_, this, help::kSystemDetail);
  bsSkinSpeedButton3 = Named(new QPushButton(QStringLiteral("Sch&ließen"), central), "bsSkinSpeedButton3");
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &QWidget::close);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LTransparenz);
  bottom->addWidget(Slider1);
  bottom->addStretch();
  bottom->addWidget(bsSkinSpeedButton19);
  bottom->addWidget(bsSkinSpeedButton3);
  layout->addLayout(bottom);

  setCentralWidget(central);
}

// --- expansion -----------------------------------------------------------------

void TFSystemdetail::ShowSlipSystem(int s, const std::vector<int>& numbers) {
  std::vector<kw::Row6> rows = kw::ExpandSlipSystem(s, numbers);
  if (rows.empty()) return;  // not a slip system, or the wrong count of numbers
  // Set only after a successful expansion. On failure, tag_, label, combo and grid keep showing
  // the previous system.
  tag_ = s;
  Label2->setText(Q(kw::SlipSystemLongDescription(s)));
  ShowSystemInCombo(s);
  ShowGrid(kw::MakeRowGrid(rows));
}

void TFSystemdetail::ShowSystemInCombo(int s) {
  if (s >= 1 && s <= kOfferedSystems) {
    Combo1->setCurrentIndex(s);
  } else if (kw::IsSlipSystem(s)) {
    // The largest full systems are not offered for choosing, but their rows still say what they are.
    Combo1->setPlaceholderText(Q(kw::SlipSystemLabel(s)));
    // Index -1 lets the combo show its placeholder, now set to this system's label; the return
    // keeps the default placeholder from overwriting it.
    Combo1->setCurrentIndex(-1);
    return;
  } else {
    Combo1->setCurrentIndex(0);  // rows of unknown origin
  }
  // Restores the default placeholder after an earlier large system had replaced it.
  Combo1->setPlaceholderText(QString::fromUtf8(kComboPlaceholder));
}

void TFSystemdetail::Combo1CloseUp(int index) {
  // Ignores item 0 and the no-selection index -1.
  if (index < 1 || index > kOfferedSystems) return;
  // The bare scheme uses positions 1, 2, … up to the entry's z in place of real numbers, so it
  // goes through the same path as a real slip.
  std::vector<int> positions(static_cast<std::size_t>(kw::ScheinSysteme()[index].z));
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i) + 1;
  ShowSlipSystem(index, positions);
}

void TFSystemdetail::ShowGrid(kw::TextGrid grid) {
  // Each call takes a new generation number. A call whose number no longer matches after
  // processEvents stops appending, because grid_ has since been replaced.
  const unsigned generation = ++fillGeneration_;
  grid_ = std::move(grid);

  // Holds only a copy of row 0, or no rows at all when grid_ is empty, so the view shows the
  // columns at once.
  kw::TextGrid heading(grid_.columns, grid_.rows > 0 ? 1 : 0);
  for (int c = 0; c < heading.columns && heading.rows > 0; ++c) heading.At(0, c) = grid_.At(0, c);
  model_->SetGrid(heading);

  QPointer<TFSystemdetail> alive(this);
  // Row 0 is already shown, so appending starts at row 1. With 1201 rows, the third append (at
  // 1001) reaches the end and the break leaves the loop without processing events.
  for (int first = 1; first < grid_.rows; first += kRowsPerChunk) {
    model_->AppendRows(grid_, first, kRowsPerChunk);
    if (first + kRowsPerChunk >= grid_.rows) break;
    // Large systems take a moment to show; the window stays usable meanwhile.
    QCoreApplication::processEvents();
    // After processEvents the window may have been closed and deleted, so alive is checked before
    // any member is touched.
    if (!alive || generation != fillGeneration_) return;  // closed, or another grid took over
  }
}

// --- files ---------------------------------------------------------------------

void TFSystemdetail::BSavegridClick() {
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToSave));
    return;
  }
  kw::TextGrid toSave = grid_;
  // The system number goes into the file's tag as decimal text, 0 when unknown; ShowTag reads it
  // back on opening.
  toSave.tag = std::to_string(tag_);
  SaveRowFile(state_, toSave, SpielreihenFiles());
}

void TFSystemdetail::BOpengridClick() {
  std::optional<kw::TextGrid> grid = OpenRowFile(state_, SpielreihenFiles());
  if (!grid) return;
  // The tag is read before the grid is shown, so label and combo already match the rows.
  ShowTag(grid->tag);
  ShowGrid(std::move(*grid));
}

void TFSystemdetail::ShowTag(const std::string& tagLine) {
  bool ok = false;
  // Surrounding spaces are ignored; text that is not an integer leaves ok false.
  const int s = Q(tagLine).trimmed().toInt(&ok);
  if (ok && kw::IsSlipSystem(s)) {
    tag_ = s;
    Label2->setText(Q(kw::SlipSystemLongDescription(s)));
  } else {
    // Rows of unknown origin: no description rather than a wrong one.
    tag_ = 0;
    Label2->clear();
  }
  // The combo follows tag_, including when tag_ was just reset to 0.
  ShowSystemInCombo(tag_);
}

// --- other controls --------------------------------------------------------------

void TFSystemdetail::BStatistikClick() { TFStatistik2::ShowFrequencies(state_, kw::CountNumbersInRows(grid_), this); }

bool TFSystemdetail::bsSkinSpeedButton1Click() {
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToPrint));
    return false;
  }
  // Without a known system the printout has no title.
  const QString title = tag_ > 0 ? Q(kw::SlipSystemShortDescription(tag_)) : QString();
  return PrintGrid(state_, grid_, kw::RowGridColumnWidths(), title, QPageLayout::Portrait, false);
}

bool TFSystemdetail::BExcelClick() {
  if (kw::RowGridIsEmpty(grid_)) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToExport));
    return false;
  }
  // Returns true only when the export call returns a non-empty string.
  const QString sheet = tag_ > 0 ? Q(kw::SlipSystemShortDescription(tag_)) : QStringLiteral("Systemabwicklung");
  return !ExportGridToSpreadsheet(state_, grid_, sheet, 5).isEmpty();
}

void TFSystemdetail::DruckereinrichtungClick() { PrinterSetup(state_); }

void TFSystemdetail::Slider1Change(int value) { setWindowOpacity(value == 0 ? 1.0 : (kAlphaBase - value) / 255.0); }

TFSystemdetail* SystemDetailWindow(AppState& state, QWidget* owner) {
  // The constructor registers itself in state.windows.systemdetail, so the new window is read back
  // from there; it is created but not shown.
  if (!state.windows.systemdetail) new TFSystemdetail(state, owner);
  return state.windows.systemdetail;
}

TFSystemdetail* OpenSystemDetail(AppState& state, QWidget* owner) {
  TFSystemdetail* window = SystemDetailWindow(state, owner);
  // BringUp presents the same single window on every call.
  BringUp(window);
  return window;
}
