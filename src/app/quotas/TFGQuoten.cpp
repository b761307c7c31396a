/*
 * The quota window has a row of money edits above two tab pages, one per draw day. Each page holds
 * a grid of that day's quota table with save, edit, export and print buttons. The constructor
 * builds the entry row and then both pages, before loading the Wednesday file, the Saturday base
 * file and the Saturday file; each load that yields records replaces its day's grid, date list and
 * state table. Class amounts, winner counts, remark and SPIEL 77 amount are checked and written
 * into the grid row of the draw picked in the day's combo box, and saving writes the grid back to
 * the day's file only when no one changed that file since it was last loaded or saved. An event
 * filter on the entry edits limits keys, formats amounts on leaving and trims leading spaces after
 * deletions, while the paste tool sends copied page text back through TakeTransfer.
 */
#include "quotas/TFGQuoten.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QFontMetrics>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "data/QuotaFiles.h"
#include "printing/Printing.h"
#include "grid/SpreadsheetExport.h"
#include "quotas/TFGQuoten2.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace fs = std::filesystem;

namespace {

// These are pixel sizes for the hand-placed entry row and the grids; the entry row uses fixed
// geometry, so these values, not a layout, decide where each edit sits.
constexpr int kClientWidth = 912;
constexpr int kRowHeight = 18;
constexpr int kDefaultColumnWidth = 65;
constexpr int kEditHeight = 21;
constexpr int kQuotaTop = 20;
constexpr int kSecondTop = 60;
constexpr int kFirstQuotaLeft = 130;
constexpr int kQuotaGap = 5;
// This is the least width of each class edit, with index 0 for eq1; BuildEntryRow widens an edit
// when its label or its sample amount needs more room.
constexpr std::array<int, 8> kQuotaWidth = {70, 70, 65, 50, 45, 45, 40, 30};
// The largest amount each class edit shows in full.
const char* const kQuotaSamples[8] = {"00.000.000,00", "00.000.000,00", "0.000.000,00", "000.000,00",
                                      "00.000,00",     "0.000,00",      "000,00",       "000,00"};
// This is the caption of a grid's edit button while the grid is read-only; ToggleEditing swaps it
// with the next caption while editing is on.
const char* const kEditCaption = "Quoten bearbeiten";
const char* const kEditingCaption = "Bearbeiten beendet";

// The label is at least the given width but grows to its size hint, so callers that read
// label->width() afterwards get the width the text really takes; the height stays 14 px.
QLabel* SmallLabel(const QString& text, QWidget* parent, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSize(7);
  label->setFont(font);
  label->setGeometry(left, top, std::max(width, label->sizeHint().width()), 14);
  return label;
}

// The width an edit needs to show text in full.
int EditWidthFor(const QLineEdit* edit, const QString& text) {
  // A line edit's size hint is 17 widths of 'x' plus frame and margins, so subtracting those
  // widths leaves frame and margins, to which the advance of the sample text is added.
  return edit->fontMetrics().horizontalAdvance(text) + edit->sizeHint().width() -
         edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
}

}  // namespace

// The window enters itself in state_.windows.gquoten first, so OpenQuotaWindow finds it right
// after construction.
TFGQuoten::TFGQuoten(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("FGQuoten"));
  setWindowFlags(windowFlags() | Qt::Window);
  state_.windows.gquoten = this;
  SetWindowHelpTopic(state_, this, help::kQuotas);

  // The models must exist before the pages, because BuildDayPage gives each view its model and
  // puts the heading row into it.
  modelMi_ = new GridModel(this);
  modelSa_ = new GridModel(this);
  // Amounts right, winner counts centred, date and remark left.
  std::vector<Qt::Alignment> alignments(13, Qt::AlignLeft | Qt::AlignVCenter);
  // The vector has 13 entries, so columns 1..8 and columns 9 and 10 are in range; column 0 and
  // columns 11 and 12 keep the left default.
  for (int c = 1; c <= 8; ++c) alignments[std::size_t(c)] = Qt::AlignRight | Qt::AlignVCenter;
  alignments[9] = alignments[10] = Qt::AlignCenter;
  modelMi_->SetColumnAlignments(alignments);
  modelSa_->SetColumnAlignments(alignments);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  BuildEntryRow();
  layout->addWidget(PQuoten);
  PCQuoten = Named(new QTabWidget(this), QStringLiteral("PCQuoten"));
  TabMi = BuildDayPage(false);
  TabSa = BuildDayPage(true);
  // The Wednesday tab is added first, so its index 0 matches the starting value of shownDayTab_,
  // which DayTabChanged compares with.
  PCQuoten->addTab(TabMi, QStringLiteral("Mittwochs-Quoten"));
  PCQuoten->addTab(TabSa, QStringLiteral("Samstags-Quoten"));
  // This is connected only after both tabs exist, so the change signal the tab widget sends while
  // tabs are added does not reach DayTabChanged.
  connect(PCQuoten, &QTabWidget::currentChanged, this, &TFGQuoten::DayTabChanged);
  layout->addWidget(PCQuoten, 1);
  // Both date combos share one place in the entry row; this shows the one for the current tab,
  // which is Wednesday at this point.
  ShowActiveDates();

  // A result of 0 or 1 means no draw was loaded, and the user is told.
  if (LoadQuotaFile(false, state_.DataFile(kw::kWednesdayQuotaFile)) <= 1)
    state_.prompter.Information(QString::fromUtf8(kw::kNoWednesdayQuotasInfo));
  // The base quotas stand in while there is no "SaQuoten.lotq".
  LoadQuotaFile(true, state_.DataFile(kw::kSaturdayBaseQuotaFile));
  // LoadQuotaFile returns before touching grid and table when its result is 0, so a missing
  // Saturday file leaves the base quotas loaded just before in place; the message still appears
  // for 0 or 1.
  if (LoadQuotaFile(true, state_.DataFile(kw::kSaturdayQuotaFile)) <= 1)
    state_.prompter.Information(QString::fromUtf8(kw::kNoSaturdayQuotasInfo));

  setWindowTitle(QStringLiteral("%1 %2 ").arg(QLatin1String(kAppTitle), QLatin1String(kVersionText)));
  resize(kClientWidth, 640);
}

// The slot is cleared only while it still points here, so a window entered after this one keeps
// its entry.
TFGQuoten::~TFGQuoten() {
  if (state_.windows.gquoten == this) state_.windows.gquoten = nullptr;
}

// --- building ---------------------------------------------------------------------------

void TFGQuoten::BuildEntryRow() {
  PQuoten = Named(new QWidget(this), QStringLiteral("PQuoten"));
  // The height leaves room for both rows: 60 for the second row's top, 21 for its edits and 8
  // below, 89 px in all.
  PQuoten->setFixedHeight(kSecondTop + kEditHeight + 8);

  SmallLabel(QStringLiteral("Ab 04.05.2013:"), PQuoten, 5, 4, 120);
  SmallLabel(QStringLiteral("ZZ = SZ"), PQuoten, 5, 18, 120);
  // Each class edit is as wide as its largest amount and its label need.
  std::array<int, 8> quotaLeft{};
  // Each class edit starts after the previous one's width plus the gap; with the least widths, eq1
  // sits at 130 and eq2 at 130 + 70 + 5 = 205.
  int left = kFirstQuotaLeft;
  for (int k = 0; k < 8; ++k) {
    // The label sits 14 px above its edit, at y 6.
    QLabel* label = SmallLabel(Q(kw::QuotaEntryLabels()[std::size_t(k)]), PQuoten, left, kQuotaTop - 14, kQuotaWidth[k]);
    eq[k] = Named(new QLineEdit(PQuoten), QStringLiteral("eq%1").arg(k + 1));
    // The edit takes the largest of its least width, its label's final width and the width its
    // sample amount needs.
    const int width = std::max({kQuotaWidth[k], label->width(), EditWidthFor(eq[k], QLatin1String(kQuotaSamples[k]))});
    // The left edge is remembered so the winner-count and remark edits of the second row line up
    // under classes 1, 2 and 3.
    quotaLeft[std::size_t(k)] = left;
    eq[k]->setGeometry(left, kQuotaTop, width, kEditHeight);
    eq[k]->setAlignment(Qt::AlignRight);
    WatchMoneyEdit(eq[k]);
    left += width + kQuotaGap;
  }
  // The buttons start at 700 or after the last class edit, whichever is further right, so wide
  // fonts push them along instead of covering an edit.
  const int buttonLeft = std::max(700, left + kQuotaGap);
  const auto& headings = kw::QuotaGridHeadings();
  // Each second-row edit gets a label 14 px above it that is at least 90 px wide.
  auto secondRowEdit = [this](const char* name, int left, int width, const std::string& caption) {
    SmallLabel(Q(caption), PQuoten, left, kSecondTop - 14, std::max(width, 90));
    auto* edit = Named(new QLineEdit(PQuoten), QLatin1String(name));
    edit->setGeometry(left, kSecondTop, width, kEditHeight);
    return edit;
  };
  // Headings 9 and 10 belong to the grid's centred columns, the same columns whose cells these
  // counts fill.
  eqAnz1 = secondRowEdit("eqAnz1", quotaLeft[0], 30, headings[9]);
  eqAnz2 = secondRowEdit("eqAnz2", quotaLeft[1], 30, headings[10]);
  for (QLineEdit* e : {eqAnz1, eqAnz2}) {
    e->setAlignment(Qt::AlignCenter);
    // The counts get the same key filter and red minus text as the amounts, but eventFilter
    // formats only the class edits on leaving, so a count stays as typed.
    WatchMoneyEdit(e);
  }
  // Empty: a count nobody gave is stored as unknown, never as a made-up 1 or 2.
  // The remark takes any text; only the number edits filter their keys.
  // The SPIEL 77 amount ends below the last class edit; the remark takes the room up to it.
  const int spiel77Width = std::max(95, EditWidthFor(eq[0], QLatin1String(kQuotaSamples[0])));
  // QRect::right() is left + width - 1, hence the + 1, so the SPIEL 77 edit's right edge meets
  // eq8's. For eq8 at 700 and 30 px wide, right() is 729, and a 95 px edit starts at 635.
  const int spiel77Left = eq[7]->geometry().right() + 1 - spiel77Width;
  // The remark starts under class 3 and stops one gap before the SPIEL 77 edit.
  eBemerkung = secondRowEdit("eBemerkung", quotaLeft[2], spiel77Left - quotaLeft[2] - kQuotaGap, "Bemerkung");
  eBemerkung->setMaxLength(static_cast<int>(kw::kQuotaNoteLength));
  eSpiel77 = secondRowEdit("eSpiel77", spiel77Left, spiel77Width, "Spiel 77, Klasse I");
  eSpiel77->setAlignment(Qt::AlignRight);
  // This edit is not one of eq, so like the counts it is key-filtered but not formatted on
  // leaving.
  WatchMoneyEdit(eSpiel77);

  SmallLabel(QStringLiteral("Für Ausspielung:"), PQuoten, 5, kSecondTop - 14, 115);
  ComboMi = Named(new QComboBox(PQuoten), QStringLiteral("ComboMi"));
  ComboSa = Named(new QComboBox(PQuoten), QStringLiteral("ComboSa"));
  for (QComboBox* c : {ComboMi, ComboSa}) {
    // Both combos sit at the same place; ShowActiveDates keeps only the current day's combo
    // visible.
    c->setGeometry(5, kSecondTop, 115, kEditHeight + 1);
    c->setMaxVisibleItems(20);
  }

  BHinzu = Named(new QPushButton(QStringLiteral("Quoten hinzufügen"), PQuoten), QStringLiteral("BHinzu"));
  BHinzu->setGeometry(buttonLeft, kQuotaTop - 4, std::max(140, BHinzu->sizeHint().width()), 26);
  connect(BHinzu, &QPushButton::clicked, this, &TFGQuoten::BHinzuClick);
  // This button opens the paste tool, whose transfer fills the class and count edits.
  bsSkinSpeedButton6 = Named(new QPushButton(QStringLiteral("Tool aufrufen"), PQuoten), QStringLiteral("bsSkinSpeedButton6"));
  bsSkinSpeedButton6->setToolTip(QStringLiteral("Gewinnquoten aus Webseiten kopieren"));
  bsSkinSpeedButton6->setGeometry(buttonLeft, kSecondTop - 4, std::max(140, bsSkinSpeedButton6->sizeHint().width()), 26);
  connect(bsSkinSpeedButton6, &QPushButton::clicked, this, &TFGQuoten::bsSkinSpeedButton6Click);
}

// Each page's model starts with the heading row only, so an empty day still shows its column
// titles until LoadQuotaFile replaces the grid.
QWidget* TFGQuoten::BuildDayPage(bool saturday) {
  auto* page = Named(new QWidget(this), saturday ? QStringLiteral("TabSa") : QStringLiteral("TabMi"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);

  GridModel* model = saturday ? modelSa_ : modelMi_;
  kw::TextGrid heading(kw::kQuotaGridColumns, 1);
  for (int c = 0; c < kw::kQuotaGridColumns; ++c) heading.At(0, c) = kw::QuotaGridHeadings()[std::size_t(c)];
  model->SetGrid(heading);

  auto* view = Named(new QTableView(page), saturday ? QStringLiteral("GSa") : QStringLiteral("GMi"));
  view->setModel(model);
  // The grid stays read-only until ToggleEditing switches both the model and these triggers.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  view->setStyleSheet(QStringLiteral("QTableView::item { padding-left: 2px; padding-right: 2px; }"));
  // The given widths are the least; headings and cells widen their columns.
  const auto& given = kw::QuotaGridWidths();
  // Loaded at every start, shown only when asked for: the columns are measured then.
  KeepGridGeometry(view, std::vector<int>(given.begin(), given.end()), kDefaultColumnWidth, kRowHeight, true);
  layout->addWidget(view, 1);

  auto* save = Named(new QPushButton(QStringLiteral("Speichern"), page),
                     saturday ? QStringLiteral("bsSkinSpeedButton4") : QStringLiteral("bsSkinSpeedButton1"));
  auto* edit = Named(new QPushButton(QLatin1String(kEditCaption), page),
                     saturday ? QStringLiteral("BGSaEdit") : QStringLiteral("BGMiEdit"));
  auto* excel = Named(new QPushButton(QStringLiteral("Excel-Export"), page),
                      saturday ? QStringLiteral("BExcelSa") : QStringLiteral("BExcelMi"));
  excel->setToolTip(QStringLiteral("Die Quoten als Excel-Tabelle (.xlsx) speichern und öffnen"));
  auto* print = Named(new QPushButton(QStringLiteral("Drucken"), page),
                      saturday ? QStringLiteral("BDruckenSa") : QStringLiteral("BDruckenMi"));
  // The captured day flag lets the same lambda serve both pages.
  connect(excel, &QPushButton::clicked, this, [this, saturday] { ExportDay(saturday); });
  connect(print, &QPushButton::clicked, this, [this, saturday] { PrintDay(saturday); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(edit);
  buttons->addStretch();
  buttons->addWidget(excel);
  buttons->addWidget(print);
  layout->addLayout(buttons);
  (saturday ? BExcelSa : BExcelMi) = excel;
  (saturday ? BDruckenSa : BDruckenMi) = print;

  // DayOf reads these members, so it yields null pointers for a day until that day's page is
  // built.
  if (saturday) {
    GSa = view;
    bsSkinSpeedButton4 = save;
    BGSaEdit = edit;
    connect(save, &QPushButton::clicked, this, &TFGQuoten::bsSkinSpeedButton4Click);
    connect(edit, &QPushButton::clicked, this, &TFGQuoten::BGSaEditClick);
  } else {
    GMi = view;
    bsSkinSpeedButton1 = save;
    BGMiEdit = edit;
    connect(save, &QPushButton::clicked, this, &TFGQuoten::bsSkinSpeedButton1Click);
    connect(edit, &QPushButton::clicked, this, &TFGQuoten::BGMiEditClick);
  }
  return page;
}

namespace {

// The tab caption also serves as the title of the export and of the printout.
QString DayTitle(bool saturday) { return saturday ? QStringLiteral("Samstags-Quoten") : QStringLiteral("Mittwochs-Quoten"); }

}  // namespace

bool TFGQuoten::ExportDay(bool saturday) {
  // An empty returned string counts as nothing exported.
  return !ExportGridToSpreadsheet(state_, Grid(saturday), DayTitle(saturday), 0).isEmpty();
}

bool TFGQuoten::PrintDay(bool saturday) {
  // The grid is printed in landscape with the column widths of the day's view.
  return PrintGrid(state_, Grid(saturday), ColumnWidths(DayOf(saturday).grid), DayTitle(saturday),
                   QPageLayout::Landscape, false);
}

TFGQuoten::Day TFGQuoten::DayOf(bool saturday) const {
  // This bundles the four per-day widgets, so the handlers below are written once for both days.
  return saturday ? Day{GSa, modelSa_, ComboSa, BGSaEdit} : Day{GMi, modelMi_, ComboMi, BGMiEdit};
}

// This reads the tab widget's current page, so inside currentChanged it already names the newly
// chosen tab.
bool TFGQuoten::SaturdayActive() const { return PCQuoten->currentWidget() == TabSa; }

void TFGQuoten::ShowActiveDates() {
  const bool saturday = SaturdayActive();
  ComboSa->setVisible(saturday);
  ComboMi->setVisible(!saturday);
}

// The index equals shownDayTab_ when nothing really changed; shownDayTab_ is the tab whose entries
// the edits hold.
void TFGQuoten::DayTabChanged(int index) {
  if (index == shownDayTab_) return;
  std::vector<QLineEdit*> edits(eq.begin(), eq.end());
  edits.insert(edits.end(), {eqAnz1, eqAnz2, eSpiel77, eBemerkung});
  // All twelve edits are checked, the eight classes and four others; text of blanks only counts as
  // empty.
  const bool typed = std::any_of(edits.begin(), edits.end(), [](QLineEdit* e) { return !e->text().trimmed().isEmpty(); });
  if (typed) {
    // At this point SaturdayActive names the tab just chosen.
    if (!state_.prompter.Confirm(Q(kw::DaySwitchQuestion(SaturdayActive())))) {
      // Signals are blocked so that moving the tab back does not call DayTabChanged again.
      const QSignalBlocker quiet(PCQuoten);
      PCQuoten->setCurrentIndex(shownDayTab_);
      return;
    }
    // The edits are cleared only after the user agreed, so entries typed for one day never reach
    // the other day's grid.
    for (QLineEdit* e : edits) e->clear();
  }
  // This is updated only once the switch stands, so a refused switch leaves it at the tab still
  // shown.
  shownDayTab_ = index;
  ShowActiveDates();
}

// Classes 1..8 map to eq[0..7]; 0, 9 or any other number gives nullptr, which SetQuotaText skips.
QLineEdit* TFGQuoten::QuotaEdit(int cls) const { return cls >= 1 && cls <= 8 ? eq[std::size_t(cls - 1)] : nullptr; }

void TFGQuoten::SetQuotaText(int cls, const QString& text) {
  if (QLineEdit* edit = QuotaEdit(cls)) edit->setText(text);
}

void TFGQuoten::TakeTransfer(const QString& text, int column) {
  // Field i fills class i + 1, and an empty field leaves that edit as it is.
  const auto fields = kw::TransferQuotaColumn(text.toStdString(), column);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i]) SetQuotaText(static_cast<int>(i) + 1, QString::fromStdString(*fields[i]));
  // Only counts the page states; the edits keep what the user typed otherwise.
  const auto counts = kw::TransferWinnerCounts(text.toStdString());
  // The first count goes to eqAnz1 and the second to eqAnz2.
  if (counts[0]) eqAnz1->setText(QString::fromStdString(*counts[0]));
  if (counts[1]) eqAnz2->setText(QString::fromStdString(*counts[1]));
}

const kw::TextGrid& TFGQuoten::Grid(bool saturday) const { return DayOf(saturday).model->Grid(); }

// --- loading, saving, merging -----------------------------------------------------------

int TFGQuoten::LoadQuotaFile(bool saturday, const fs::path& file) {
  // The file is parsed with the current time and the state's locale.
  auto load = kw::LoadQuotaFile(file, kw::Now(), state_.locale);
  // The stamp is taken even when loading fails, so SaveDay's check compares against the file as it
  // stood at this load.
  state_.fileStamps.Record(file);
  // An error is shown but does not stop a load that still gave a result.
  if (!load.error.empty()) state_.prompter.Error(Q(load.error));
  // On a result of 0 nothing else changes: grid, table and date list keep what they held.
  if (load.result == 0) return 0;
  state_.Day(saturday).quotas = std::move(load.table);
  const Day day = DayOf(saturday);
  QStringList dates;
  // The dates must be read from the grid before the grid is moved into the model.
  for (const auto& d : kw::QuotaGridDates(load.grid)) dates << Q(d);
  day.model->SetGrid(std::move(load.grid));
  day.dates->clear();
  day.dates->addItems(dates);
  // The newest draw is preselected for hand entry; with no dates the index becomes -1, which
  // BHinzuClick treats as nothing chosen.
  day.dates->setCurrentIndex(day.dates->count() - 1);
  day.grid->scrollToBottom();
  return load.result;
}

void TFGQuoten::SaveDay(bool saturday) {
  const Day day = DayOf(saturday);
  // A cell still being edited counts.
  if (QWidget* editor = day.grid->indexWidget(day.grid->currentIndex()))
    day.grid->itemDelegate()->setModelData(editor, day.model, day.grid->currentIndex());
  auto& table = state_.Day(saturday).quotas;
  // Saving would undo what another copy or tool saved into the file since we read it.
  const fs::path file = state_.DataFile(kw::QuotaFileName(saturday));
  // A non-empty error skips the write and is shown below.
  std::string error = state_.fileStamps.CheckUnchanged(file);
  if (error.empty()) error = kw::SaveQuotaGrid(table, day.model->Grid(), saturday, state_.folders.data, state_.locale);
  // The new stamp is taken only after a successful write, so the next save does not mistake this
  // write for someone else's change.
  if (error.empty()) state_.fileStamps.Record(file);
  if (!error.empty())
    state_.prompter.Error(Q(error));
  else
    state_.prompter.Information(Q(kw::QuotaSavedMessage(saturday, table.size())));
  day.grid->scrollToBottom();
}

void TFGQuoten::bsSkinSpeedButton1Click() { SaveDay(false); }

void TFGQuoten::bsSkinSpeedButton4Click() { SaveDay(true); }

bool TFGQuoten::MergeDownloadedQuotas(bool saturday, const fs::path& downloaded) {
  auto& table = state_.Day(saturday).quotas;
  // This lets the merge ask its questions through the prompter.
  auto confirm = [this](const std::string& question) { return state_.prompter.Confirm(Q(question)); };
  const auto outcome = kw::MergeDownloadedQuotas(table, static_cast<int>(table.size()) - 1, downloaded, saturday,
                                                 state_.folders.data, confirm);
  if (!outcome.error.empty()) state_.prompter.Error(Q(outcome.error));
  // When nothing was merged, grid and table stay as they are.
  if (!outcome.merged) return false;
  // The merge wrote the day's file itself, so its stamp is taken now and the next save does not
  // refuse.
  state_.fileStamps.Record(state_.DataFile(kw::QuotaFileName(saturday)));
  // This rebuilds grid, table and date list from the merged file.
  ReloadQuotaFile(saturday);
  return true;
}

void TFGQuoten::ReloadQuotaFile(bool saturday) {
  // This always loads the day's own file, never the Saturday base file, and a missing file leaves
  // the grid as it is.
  LoadQuotaFile(saturday, state_.DataFile(kw::QuotaFileName(saturday)));
}

// --- hand entry ---------------------------------------------------------------------------

void TFGQuoten::BHinzuClick() {
  const Day day = DayOf(SaturdayActive());
  // The index is -1 when the combo is empty, as after a day without records.
  const int index = day.dates->currentIndex();
  if (index < 0) return;
  kw::QuotaEntry entry;
  for (std::size_t k = 0; k < eq.size(); ++k) {
    const QString typed = eq[k]->property("kwTyped").toString();
    // An edit showing the invalid-assignment text stands for what editExit stored as typed, so
    // that stored text is checked and quoted instead; otherwise the edit's own text is taken.
    entry.quotas[k] = S(eq[k]->text() == QString::fromUtf8(kw::kInvalidAssignment) && !typed.isEmpty() ? typed : eq[k]->text());
  }
  entry.winners1 = S(eqAnz1->text());
  entry.winners2 = S(eqAnz2->text());
  entry.remark = S(eBemerkung->text());
  entry.spiel77 = S(eSpiel77->text());
  // A refused entry leaves the grid untouched.
  if (const std::string refusal = kw::CheckQuotaEntry(entry, state_.locale); !refusal.empty()) {
    state_.prompter.Error(Q(refusal));
    return;
  }
  // Row 0 of the grid is the heading, so date index i fills grid row i + 1 from column 1 on and
  // leaves column 0 alone; the third date, index 2, fills row 3.
  day.model->SetRowCells(index + 1, 1, kw::QuotaEntryCells(entry, state_.locale));
  // The chosen draw may lie anywhere in the table: show the row just filled.
  day.grid->scrollTo(day.model->index(index, 0));
  day.grid->selectRow(index);
}

void TFGQuoten::ToggleEditing(bool saturday) {
  const Day day = DayOf(saturday);
  // The model's flag, the view's triggers and the button caption change together, all switched
  // from the model's current state.
  const bool on = !day.model->Editable();
  day.model->SetEditable(on);
  day.grid->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  day.editButton->setText(QLatin1String(on ? kEditingCaption : kEditCaption));
}

void TFGQuoten::BGMiEditClick() { ToggleEditing(false); }

void TFGQuoten::BGSaEditClick() { ToggleEditing(true); }

void TFGQuoten::bsSkinSpeedButton6Click() {
  // Only a newly made tool is connected, so a second click does not add a second connection.
  if (!state_.windows.gquoten2) {
    auto* tool = new TFGQuoten2(state_, this);
    connect(tool, &TFGQuoten2::TransferRequested, this, &TFGQuoten::TakeTransfer);
  }
  // TFGQuoten2's constructor enters itself in state_.windows.gquoten2, so the slot holds the tool
  // whether it was just made or already open.
  TFGQuoten2* tool = state_.windows.gquoten2;
  // showNormal also restores a minimised tool.
  tool->showNormal();
  tool->raise();
  tool->activateWindow();
}

// --- the money edits ------------------------------------------------------------------------

void TFGQuoten::WatchMoneyEdit(QLineEdit* edit) {
  // From here on, keys and focus changes of the edit pass through eventFilter first.
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    QPalette palette = edit->palette();
    // Any text that contains a minus sign turns red; all other text is black.
    palette.setColor(QPalette::Text, text.contains(QLatin1Char('-')) ? Qt::red : Qt::black);
    edit->setPalette(palette);
  });
}

void TFGQuoten::editExit(QLineEdit* edit) {
  // This gives the text to show after leaving and whether the input was refused.
  const auto leave = kw::MoneyEditLeaveText(S(edit->text()), state_.locale);
  // The refusal on adding quotes what was typed, not the placeholder.
  if (leave.invalid) edit->setProperty("kwTyped", edit->text());
  // The text is written back only when the formatted text differs.
  if (Q(leave.text) != edit->text()) edit->setText(Q(leave.text));
  if (leave.invalid) QApplication::beep();
}

bool TFGQuoten::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Only line edits placed directly on the entry row are handled; everything else goes to the base
  // class.
  if (!edit || edit->parent() != PQuoten) return QWidget::eventFilter(watched, event);
  const bool quotaEdit = std::find(eq.begin(), eq.end(), edit) != eq.end();
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Return and Enter are swallowed in every watched edit, and a class edit is also formatted,
      // just as on leaving.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (quotaEdit) editExit(edit);
        return true;
      }
      // Shortcuts (paste among them), navigation and Delete are no typed characters.
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
      const QString text = key->text();
      // Keys without text, and these editing and focus keys, pass on unfiltered.
      if (text.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
          key->key() == Qt::Key_Escape)
        return false;
      // Returning true drops the key; MoneyKeyAccepted judges it from the current text, the cursor
      // position and the key's first code point.
      return !kw::MoneyKeyAccepted(S(edit->text()), edit->cursorPosition(), text.toUcs4().value(0));
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
        const QString trimmed = Q(kw::WithoutLeadingSpaces(S(edit->text())));
        if (trimmed != edit->text()) {
          // The caret moves left by the number of spaces removed, never below 0, so "  12" with
          // the caret at 3 becomes "12" with the caret at 1.
          const int caret = std::max(0, edit->cursorPosition() - int(edit->text().size() - trimmed.size()));
          edit->setText(trimmed);
          edit->setCursorPosition(caret);
        }
      }
      return false;
    }
    case QEvent::FocusOut:
      // Leaving a class edit formats it, and returning false lets the focus change go on.
      if (quotaEdit) editExit(edit);
      return false;
    default:
      return false;
  }
}

TFGQuoten* OpenQuotaWindow(AppState& state, QWidget* owner) {
  // The constructor enters the window in state.windows.gquoten, so the slot is set once this line
  // has run.
  if (!state.windows.gquoten) new TFGQuoten(state, owner);
  BringUp(state.windows.gquoten);
  return state.windows.gquoten;
}
