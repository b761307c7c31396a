/*
 * Builds the "Online-Aktualisierung" window and carries out its updates. A button or the automatic
 * check downloads a day's draw or quota file into the temp folder and merges it into the tables
 * held in AppState, then reports the result. After a merge, draw changes go through DrawsChanged,
 * which records the file stamps, refreshes the loaded count, emits DrawsMerged to the main window
 * and redraws the gap labels. Quota changes replace the day's table and are passed to the quota
 * window when it is open. The window enters itself in state.windows.aktuell when built and clears
 * that entry when destroyed, so OnlineUpdateWindow builds one only when none is registered.
 */
#include "online/TFAktuell.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <system_error>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "online/Download.h"
#include "online/GapCheck.h"
#include "online/OfficialResults.h"
#include "online/OnlineUpdate.h"
#include "shell/TFAuswertung.h"
#include "quotas/TFGQuoten.h"
#include "settings/TFOptionen.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include <QTabWidget>

namespace fs = std::filesystem;

namespace {

// The hourglass while a download runs; the window keeps repainting.
class WaitCursor {
 public:
  // Pending events are handled here so that the hourglass is actually shown before the work that
  // follows begins.
  WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
  }
  // Events that piled up during the work are handled before the cursor returns. Because the object
  // is scoped, the cursor is back before any message box that follows.
  ~WaitCursor() {
    QApplication::processEvents();
    QApplication::restoreOverrideCursor();
  }
};

// An empty table gives date 0, so a day without any draws is compared as if its last draw lay at
// date 0.
kw::DateValue LastDate(const std::vector<kw::TGewZahlen>& table) { return table.empty() ? 0 : table.back().datum; }
kw::DateValue LastDate(const kw::QuotaTable& table) { return table.empty() ? 0 : table.back().datum; }

}  // namespace

TFAktuell::TFAktuell(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("TFAktuell"));
  // The window registers before anything else, so OnlineUpdateWindow can return
  // state.windows.aktuell as soon as the constructor ends.
  state_.windows.aktuell = this;
  setWindowTitle(QStringLiteral("Online-Aktualisierung"));
  SetWindowHelpTopic(state_, this, help::kOnlineUpdate);

  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* datei = menu->addMenu(QStringLiteral("&Datei"));
  actAusDatei = Named(datei->addAction(QStringLiteral("Gewinnzahlen aus &Datei übernehmen...")), QStringLiteral("actAusDatei"));
  datei->addSeparator();
  actSchliessen = Named(datei->addAction(QStringLiteral("Sch&ließen")), QStringLiteral("actSchliessen"));
  layout->setMenuBar(menu);
  auto* tools = new QToolBar(this);
  tools->addAction(actSchliessen);
  layout->addWidget(tools);

  LHinweis = Named(new QLabel(Q(kw::kUpdateWindowNote), this), QStringLiteral("LHinweis"));
  LHinweis->setWordWrap(true);
  layout->addWidget(LHinweis);

  // Builds one day's group: the status label, the "Zahlen" and "Quoten" buttons in a row, and the
  // gap label. Each widget is written into the member passed by reference and named after it.
  // Every box has stretch 1, so the two days share the extra height.
  auto makeDay = [this, layout](const QString& caption, QLabel*& status, const char* statusName, QPushButton*& draws,
                                const char* drawsName, QPushButton*& quotas, const char* quotasName, QLabel*& gaps,
                                const char* gapsName) {
    auto* box = new QGroupBox(caption, this);
    auto* v = new QVBoxLayout(box);
    status = Named(new QLabel(box), QString::fromLatin1(statusName));
    v->addWidget(status);
    auto* row = new QHBoxLayout;
    draws = Named(new QPushButton(QStringLiteral("Zahlen"), box), QString::fromLatin1(drawsName));
    quotas = Named(new QPushButton(QStringLiteral("Quoten"), box), QString::fromLatin1(quotasName));
    row->addWidget(draws);
    row->addWidget(quotas);
    row->addStretch();
    v->addLayout(row);
    gaps = Named(new QLabel(box), QString::fromLatin1(gapsName));
    gaps->setWordWrap(true);
    // A long gap list takes the room it needs, read from the top; a centred label lost its first
    // and last lines.
    gaps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // MinimumExpanding lets the label grow taller than its hint but never shrink below its minimum
    // height, which ShowGaps sets to what the wrapped text needs.
    gaps->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    v->addWidget(gaps, 1);
    layout->addWidget(box, 1);
  };
  makeDay(QStringLiteral("Mittwoch"), LStatus, "LStatus", BAktMi, "BAktMi", BQuoAktMi, "BQuoAktMi", LLueckenMi,
          "LLueckenMi");
  makeDay(QStringLiteral("Samstag"), LStatus2, "LStatus2", BAktSa, "BAktSa", BQuoAktSa, "BQuoAktSa", LLueckenSa,
          "LLueckenSa");
  auto* bottom = new QHBoxLayout;
  BEinstellung = Named(new QPushButton(QStringLiteral("Einstellung ändern"), this), QStringLiteral("BEinstellung"));
  bottom->addWidget(BEinstellung);
  bottom->addStretch();
  layout->addLayout(bottom);
  layout->addStretch();
  resize(460, 420);

  connect(BAktMi, &QPushButton::clicked, this, &TFAktuell::BAktMiClick);
  connect(BAktSa, &QPushButton::clicked, this, &TFAktuell::BAktSaClick);
  connect(BQuoAktMi, &QPushButton::clicked, this, &TFAktuell::BQuoAktMiClick);
  connect(BQuoAktSa, &QPushButton::clicked, this, &TFAktuell::BQuoAktSaClick);
  connect(BEinstellung, &QPushButton::clicked, this, &TFAktuell::BEinstellungClick);
  connect(actAusDatei, &QAction::triggered, this, &TFAktuell::actAusDateiClick);
  connect(actSchliessen, &QAction::triggered, this, &QWidget::close);

  // The labels show the options and tables as they are at construction; RunAutomaticCheck and
  // BEinstellungClick refresh them later.
  ShowCheckStatus(state_.options.autoCheckMi, state_.options.autoCheckSa);
  ShowGaps(kw::Now());
}

// Wednesday is handled before Saturday. The calls are not interactive, so being offline or a
// failed download produces no message; only refusals and draws inserted into the history are
// reported.
void TFAktuell::RunAutomaticCheck(kw::DateValue now) {
  if (state_.options.autoCheckMi) {
    if (kw::DrawUpdateDue(LastDate(state_.Day(DrawDay::Wednesday).draws), now)) UpdateDraws(false, false);
    // Compared again: the update may have brought a later draw.
    if (kw::QuotaUpdateDue(LastDate(state_.Day(DrawDay::Wednesday).draws), now)) UpdateQuotas(false, false);
  }
  // Lets the window repaint and take events between the two days' downloads.
  QApplication::processEvents();
  if (state_.options.autoCheckSa) {
    if (kw::DrawUpdateDue(LastDate(state_.Day(DrawDay::Saturday).draws), now)) UpdateDraws(true, false);
    if (kw::QuotaUpdateDue(LastDate(state_.Day(DrawDay::Saturday).draws), now)) UpdateQuotas(true, false);
  }
  ShowCheckStatus(state_.options.autoCheckMi, state_.options.autoCheckSa);
  ShowGaps(now);
}

void TFAktuell::ShowCheckStatus(bool wednesdayOn, bool saturdayOn) {
  LStatus->setText(Q(kw::CheckStatusText(false, wednesdayOn)));
  LStatus2->setText(Q(kw::CheckStatusText(true, saturdayOn)));
}

// For each day the label shows the due text. When days are missing, the gap list comes first,
// followed by a line break and then the due text.
void TFAktuell::ShowGaps(kw::DateValue now) {
  for (bool saturday : {false, true}) {
    const kw::DrawGaps gaps = kw::FindDrawGaps(state_.Day(saturday).draws, saturday, now);
    QString text = Q(kw::DueText(gaps, saturday));
    if (!gaps.missing.empty()) text = Q(kw::GapsText(gaps, saturday)) + QLatin1Char('\n') + text;
    (saturday ? LLueckenSa : LLueckenMi)->setText(text);
  }
  // Wrapped gap lists need more height than the window was made with: grow so nothing is cut off.
  if (QLayout* l = layout()) {
    l->activate();  // lays the labels out at the window's width
    // Each gap label gets a minimum height equal to the height of its wrapped text at its current
    // width. The second activate makes the layout use these minima before the total height is
    // read.
    for (QLabel* gaps : {LLueckenMi, LLueckenSa}) gaps->setMinimumHeight(gaps->heightForWidth(gaps->width()));
    l->activate();
    // A layout whose height depends on its width is asked for the height at the current width, any
    // other for its size hint. The window only ever grows here, it never shrinks.
    const int need = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
    if (need > height()) resize(width(), need);
  }
}

// Steps in order: offline check (interactive only), download to the temp folder, check that the
// draw files are unchanged, merge, then report. Every early exit returns false with nothing
// merged.
bool TFAktuell::UpdateDraws(bool saturday, bool interactive) {
  if (interactive && !IsOnline(state_)) {
    state_.prompter.Information(Q(kw::kUpdateOfflineText));
    return false;
  }
  const std::string name = kw::NewDrawFileName(saturday);
  const fs::path staged = state_.folders.temp / name;
  bool fetched = false;
  {
    WaitCursor wait;
    // The download runs inside this block so that the cursor is restored before any message
    // appears.
    fetched = DownloadFile(state_, QUrl(state_.downloadBaseUrl + Q(name)), staged);
  }
  if (!fetched) {
    if (interactive) state_.prompter.Information(Q(kw::UpdateFailedMessage("")));
    return false;
  }
  // The draws in memory are what gets merged: a file another tool changed meanwhile is not undone.
  if (const std::string changed = state_.CheckDrawFiles(saturday); !changed.empty()) {
    state_.prompter.Information(Q(kw::UpdateFailedMessage(changed)));
    return false;
  }
  auto& table = state_.Day(saturday).draws;
  // The merge works on the table in memory and the day's baseCount, given the data folder and the
  // current time; its outcome gives the counts of appended and inserted draws.
  const kw::MergeOutcome outcome = kw::MergeDownloadedDraws(table, state_.Day(saturday).baseCount, staged,
                                                            saturday, state_.folders.data, kw::Now());
  // A refusal is reported by the automatic check too: the user should learn why nothing came.
  if (!outcome.error.empty()) {
    state_.prompter.Information(Q(kw::UpdateFailedMessage(outcome.error)));
    return false;
  }
  if (outcome.merged) {
    // Only Saturday takes a new baseCount from the outcome.
    if (saturday) state_.Day(DrawDay::Saturday).baseCount = outcome.baseCount;
    DrawsChanged(saturday);
  }
  // New draws at the end are what the automatic check is for; draws put into the history are said.
  if (interactive || outcome.inserted > 0) {
    const kw::DrawGaps gaps = kw::FindDrawGaps(table, saturday, kw::Now());
    std::string text = kw::DrawsMergedText(saturday, outcome.appended, LastDate(table), outcome.inserted);
    if (!gaps.missing.empty()) text += "\n\n" + kw::GapsText(gaps, saturday);
    state_.prompter.Information(Q(text));
  }
  return outcome.merged;
}

void TFAktuell::DrawsChanged(bool saturday) {
  // The stamps must be recorded first; otherwise the next CheckDrawFiles would take this merge for
  // a change made elsewhere.
  state_.RecordDrawFiles(saturday);  // our own merge is no change by another copy
  if (saturday) {
    // Saturday's table was already merged in memory, so only its loaded count follows its size;
    // Wednesday's table is read again from the data folder.
    state_.Day(DrawDay::Saturday).loadedCount = static_cast<int>(state_.Day(DrawDay::Saturday).draws.size());
  } else {
    state_.Day(DrawDay::Wednesday).draws = kw::LoadWednesdayDraws(state_.folders.data, nullptr);
    state_.Day(DrawDay::Wednesday).loadedCount = static_cast<int>(state_.Day(DrawDay::Wednesday).draws.size());
  }
  emit DrawsMerged(saturday);
  ShowGaps(kw::Now());
}

// Unlike UpdateDraws, the offline check always runs here; in the automatic check it fails quietly.
bool TFAktuell::UpdateQuotas(bool saturday, bool interactive) {
  if (!IsOnline(state_)) {
    if (interactive) state_.prompter.Information(Q(kw::kUpdateOfflineText));
    return false;
  }
  const fs::path staged =
      state_.folders.temp / kw::QuotaDownloadName(saturday);
  std::error_code ignored;
  // Deletes any earlier file at the staged path; if removal fails, the error is ignored.
  fs::remove(staged, ignored);
  const std::string server = kw::QuotaFileName(saturday);
  bool fetched = false;
  {
    WaitCursor wait;
    fetched = DownloadFile(state_, QUrl(state_.downloadBaseUrl + Q(server)), staged);
  }
  if (!fetched) {
    if (interactive) state_.prompter.Information(Q(kw::UpdateFailedMessage("")));
    return false;
  }
  // The file is the truth to merge into: the quota window may not have loaded it yet.
  std::string error;
  // A read error is handled like a merge error and is reported even in the automatic check.
  kw::QuotaTable table = kw::ReadStoredQuotas(state_.folders.data, saturday, error);
  kw::MergeOutcome outcome;
  if (error.empty())
    outcome = kw::MergeDownloadedQuotas(table, staged, saturday, state_.folders.data, kw::Now());
  else
    outcome.error = error;
  if (!outcome.error.empty()) {
    state_.prompter.Information(Q(kw::UpdateFailedMessage(outcome.error)));
    return false;
  }
  if (outcome.merged) {
    // After a merge the stamp is recorded, AppState gets the merged table, and the quota window,
    // if open, reloads its file.
    state_.fileStamps.Record(state_.DataFile(kw::QuotaFileName(saturday)));
    state_.Day(saturday).quotas = table;
    if (state_.windows.gquoten) state_.windows.gquoten->ReloadQuotaFile(saturday);
  }
  if (interactive || outcome.inserted > 0)
    state_.prompter.Information(
        Q(kw::QuotasMergedText(saturday, outcome.appended, LastDate(table), outcome.inserted)));
  return outcome.merged;
}

// Reads the file, checks both days' draw files, then reads both quota files; any failure is
// reported and returns false before anything is merged.
bool TFAktuell::MergeResultsFile(const QString& file) {
  const kw::OfficialResults results = kw::ReadOfficialResults(fs::path(file.toStdString()), kw::Now());
  if (!results.error.empty()) {
    state_.prompter.Information(Q(results.error));
    return false;
  }
  for (bool saturday : {true, false}) {
    if (const std::string changed = state_.CheckDrawFiles(saturday); !changed.empty()) {
      state_.prompter.Information(Q(changed));
      return false;
    }
  }
  // The quota files are the truth to merge into (the quota window may not have loaded them yet).
  kw::QuotaTable quotas[2];
  for (bool saturday : {true, false}) {
    std::string error;
    // Index 0 holds Saturday and index 1 Wednesday, the order in which HistoryTables takes them.
    quotas[saturday ? 0 : 1] = kw::ReadStoredQuotas(state_.folders.data, saturday, error);
    if (!error.empty()) {
      state_.prompter.Information(Q(error));
      return false;
    }
  }
  const kw::HistoryTables tables{&state_.Day(DrawDay::Saturday).draws, state_.Day(DrawDay::Saturday).baseCount, &state_.Day(DrawDay::Wednesday).draws, &quotas[0],
                                 &quotas[1]};
  kw::OfficialMerge merge;
  {
    WaitCursor wait;
    merge = kw::MergeOfficialResults(results, tables, state_.folders.data);
  }
  if (!merge.error.empty()) {
    state_.prompter.Information(Q(merge.error));
    return false;
  }
  // Saturday's base count is taken from the merge whether or not draws changed.
  state_.Day(DrawDay::Saturday).baseCount = merge.saturdayBaseCount;
  // A day's draws are refreshed when the merge added draws or filled gaps in them.
  if (merge.saturdayDraws || merge.saturdayDrawGaps) DrawsChanged(true);
  if (merge.wednesdayDraws || merge.wednesdayDrawGaps) DrawsChanged(false);
  for (bool saturday : {true, false}) {
    const bool changed = saturday ? merge.saturdayQuotas || merge.saturdayQuotaGaps
                                  : merge.wednesdayQuotas || merge.wednesdayQuotaGaps;
    if (!changed) continue;
    state_.fileStamps.Record(state_.DataFile(kw::QuotaFileName(saturday)));
    state_.Day(saturday).quotas = quotas[saturday ? 0 : 1];
    if (state_.windows.gquoten) state_.windows.gquoten->ReloadQuotaFile(saturday);
  }
  std::string text = kw::OfficialMergeText(merge, tables);
  for (bool saturday : {true, false}) {
    const kw::DrawGaps gaps = kw::FindDrawGaps(state_.Day(saturday).draws, saturday, kw::Now());
    if (!gaps.missing.empty()) text += "\n\n" + kw::GapsText(gaps, saturday);
  }
  state_.prompter.Information(Q(text));
  // The report is always shown; the result is true only when merge.Added() is positive.
  return merge.Added() > 0;
}

// The buttons run interactively, so being offline, a failed download and every result are
// reported.
void TFAktuell::BAktMiClick() { UpdateDraws(false, true); }
void TFAktuell::BAktSaClick() { UpdateDraws(true, true); }
void TFAktuell::BQuoAktMiClick() { UpdateQuotas(false, true); }
void TFAktuell::BQuoAktSaClick() { UpdateQuotas(true, true); }

// When the options window exists, it opens modally on its first tab. The status labels are read
// again either way, since the automatic check options may have changed.
void TFAktuell::BEinstellungClick() {
  if (TFOptionen* options = state_.windows.optionen) {
    options->PC1->setCurrentWidget(options->Tab1);
    options->exec();
  }
  ShowCheckStatus(state_.options.autoCheckMi, state_.options.autoCheckSa);
}

void TFAktuell::actAusDateiClick() {
  const QString file = state_.prompter.OpenFileName(QStringLiteral("Gewinnzahlen aus Datei übernehmen"),
                                                    QString(), QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
  // A cancelled file dialog returns an empty name and nothing happens.
  if (!file.isEmpty()) MergeResultsFile(file);
}

TFAktuell::~TFAktuell() {
  // The entry is cleared only while it still points at this window.
  if (state_.windows.aktuell == this) state_.windows.aktuell = nullptr;
}

// A window is built only when none is registered. DrawsMerged is tied to the main window only if
// that window exists at this moment. The pointer returned is the one the constructor registered.
TFAktuell* OnlineUpdateWindow(AppState& state, QWidget* owner) {
  if (!state.windows.aktuell) {
    auto* window = new TFAktuell(state, owner);
    if (TFAuswertung* main = state.windows.auswertung)
      QObject::connect(window, &TFAktuell::DrawsMerged, main, &TFAuswertung::ShowMergedDraws);
  }
  return state.windows.aktuell;
}

TFAktuell* OpenOnlineUpdate(AppState& state, QWidget* owner) {
  TFAktuell* window = OnlineUpdateWindow(state, owner);
  BringUp(window);
  return window;
}
