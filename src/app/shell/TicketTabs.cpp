/*
 * Manages the ticket-file tabs in the main window's PC2. OpenTicketFile reads a file, appends its
 * tickets to state.ticketLists and adds a page whose "tag" property is the new list size, so tag −
 * 1 indexes that list. After each open or close, UpdateVisibility swaps PC2 with the hint panel
 * p100 and enables or disables the close buttons. A timer relists every tab when the popularity
 * model was fitted again.
 */
#include "shell/TicketTabs.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <vector>

#include "common/AppState.h"
#include "common/Popularity.h"
#include "common/Prompter.h"
#include "common/TabWidgets.h"
#include "common/WidgetSupport.h"
#include "data/TicketListing.h"
#include "evaluation/TFrameAuswertung.h"
#include "syndicate/Syndicates.h"

namespace fs = std::filesystem;

TicketTabs::TicketTabs(AppState& state, QTabWidget* PC2, QWidget* p100, QPushButton* BKr1, QPushButton* BKr2,
                       QObject* parent)
    : QObject(parent), state_(state), PC2_(PC2), p100_(p100), BKr1_(BKr1), BKr2_(BKr2) {
  connect(BKr1_, &QPushButton::clicked, this, &TicketTabs::CloseAll);
  connect(BKr2_, &QPushButton::clicked, this, &TicketTabs::CloseActive);
  // The hint panel's buttons are found by name; one that is missing is simply not wired.
  if (auto* open = p100_->findChild<QPushButton*>(QStringLiteral("BOeffnen100"))) {
    open->setEnabled(true);
    connect(open, &QPushButton::clicked, this, &TicketTabs::OpenWithDialog);
  }
  if (auto* demo = p100_->findChild<QPushButton*>(QStringLiteral("BDemo100"))) {
    demo->setEnabled(true);
    connect(demo, &QPushButton::clicked, this, &TicketTabs::OpenDemoFile);
  }
  UpdateVisibility();
  // The draws and quotas change in many windows (update, results file, hand entry, quota window):
  // the column "Quote ×" follows when the model had to be fitted again. Comparing is cheap.
  auto* factorCheck = new QTimer(this);
  factorCheck->setInterval(kFactorCheckMs);
  connect(factorCheck, &QTimer::timeout, this, &TicketTabs::RefreshFactorsIfChanged);
  factorCheck->start();
}

// Fits() serves as a refit counter: PopularityModelsOf may fit the model again, and only a changed
// count leads to relisting. With no tabs open, nothing is checked.
bool TicketTabs::RefreshFactorsIfChanged() {
  if (PC2_->count() == 0) return false;
  const int before = state_.popularity.Fits();
  PopularityModelsOf(state_);
  if (state_.popularity.Fits() == before) return false;
  RefreshListings();
  return true;
}

int TicketTabs::Count() const { return PC2_->count(); }

void TicketTabs::RefreshListings() {
  for (int i = 0; i < PC2_->count(); ++i) {
    QWidget* page = PC2_->widget(i);
    auto* frame = page ? page->findChild<TFrameAuswertung*>() : nullptr;
    // A page whose tag is missing, or whose index lies outside ticketLists, is skipped rather than
    // listed.
    const int index = page ? page->property("tag").toInt() - 1 : -1;
    if (frame && index >= 0 && index < static_cast<int>(state_.ticketLists.size()))
      frame->ShowListing(ListTicketsWithFactors(state_, state_.ticketLists[static_cast<std::size_t>(index)]));
  }
}

TFrameAuswertung* TicketTabs::ActiveFrame() const {
  QWidget* page = PC2_->currentWidget();
  return page ? page->findChild<TFrameAuswertung*>() : nullptr;
}

int TicketTabs::ActiveTicketIndex() const {
  QWidget* page = PC2_->currentWidget();
  return page ? page->property("tag").toInt() - 1 : -1;
}

bool TicketTabs::OpenTicketFile(const QString& path) {
  const fs::path file(path.toStdString());
  std::error_code ec;
  // Existence is checked before reading, so a missing file is reported as information and an
  // unreadable one as an error.
  const bool missing = !fs::exists(file, ec);
  kw::TicketFileResult read = kw::ReadTicketFile(file);
  if (!read.error.empty()) {
    if (missing) state_.prompter.Information(Q(read.error));
    else state_.prompter.Error(Q(read.error));
    return false;
  }
  if (!read.notice.empty()) state_.prompter.Warning(Q(read.notice));
  // The file's stamp is recorded and stale temporary files beside it are removed only after a
  // successful read.
  state_.fileStamps.Record(file);
  kw::RemoveStaleTemporaryFiles(file.parent_path());  // what a killed save left beside it

  state_.ticketLists.push_back(std::move(read.tickets));
  // Example: with two lists already held, t = 3, so the page is "TabAusw3" with tag 3, and
  // ActiveTicketIndex later gives 2.
  const int t = static_cast<int>(state_.ticketLists.size());
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabAusw%1").arg(t));
  page->setProperty("tag", t);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new TFrameAuswertung(state_, t, path, page);
  frame->ShowListing(ListTicketsWithFactors(state_, state_.ticketLists.back()));
  layout->addWidget(frame);
  const int index = PC2_->addTab(page, Q(file.filename().string()));
  PC2_->setCurrentIndex(index);
  UpdateVisibility();
  // Emitted after the tab is current and visibility is updated, so receivers find the new frame
  // active.
  emit TicketTabOpened(frame);
  return true;
}

bool TicketTabs::OpenDemoFile() {
  const fs::path demo = kw::DemoTicketFile(state_.folders.program, state_.folders.shipped);
  std::error_code ec;
  // A missing demo file is told as information, and nothing is opened.
  if (!fs::is_regular_file(demo, ec)) {
    state_.prompter.Information(QString::fromUtf8(kw::kDemoMissingMessage));
    return false;
  }
  return OpenTicketFile(Q(demo.string()));
}

void TicketTabs::OpenWithDialog() {
  const QString name = state_.prompter.OpenFileName(QStringLiteral("Öffne Lottoschein-Datei"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Lottoschein-Dateien (*.kgl *.nkgl)"));
  // "*.nkgl": the generator's slips; the ticket reader takes a file by its content.
  if (!name.isEmpty()) OpenTicketFile(name);
}

bool TicketTabs::RequireTicketTab() {
  if (PC2_->count() > 0) return true;
  // Only a confirmed question opens the demo file; the count is read again because opening can
  // fail.
  if (state_.prompter.Confirm(QString::fromUtf8(kw::kNoTicketTabQuestion))) OpenDemoFile();
  return PC2_->count() > 0;
}

// Leaves state.ticketLists untouched, so the remaining tabs' tags still point at their lists.
void TicketTabs::RemoveTab(int index) {
  QWidget* page = PC2_->widget(index);
  PC2_->removeTab(index);
  // Later, so a handler still running inside the frame is not cut off.
  page->deleteLater();
}

void TicketTabs::CloseActive() {
  const int index = PC2_->currentIndex();
  if (index < 0) return;
  RemoveTab(index);
  UpdateVisibility();
  emit TicketTabClosed();
}

void TicketTabs::CloseAll() {
  if (PC2_->count() == 0) return;
  RemoveAllTabs(PC2_);
  UpdateVisibility();
  emit TicketTabClosed();
}

void TicketTabs::UpdateVisibility() {
  const bool any = PC2_->count() > 0;
  PC2_->setVisible(any);
  p100_->setVisible(!any);
  BKr1_->setEnabled(any);
  BKr2_->setEnabled(any);
}
