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
  const bool missing = !fs::exists(file, ec);
  kw::TicketFileResult read = kw::ReadTicketFile(file);
  if (!read.error.empty()) {
    if (missing) state_.prompter.Information(Q(read.error));
    else state_.prompter.Error(Q(read.error));
    return false;
  }
  if (!read.notice.empty()) state_.prompter.Warning(Q(read.notice));
  state_.fileStamps.Record(file);
  kw::RemoveStaleTemporaryFiles(file.parent_path());  // what a killed save left beside it

  state_.ticketLists.push_back(std::move(read.tickets));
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
  emit TicketTabOpened(frame);
  return true;
}

bool TicketTabs::OpenDemoFile() {
  const fs::path demo = kw::DemoTicketFile(state_.folders.program, state_.folders.shipped);
  std::error_code ec;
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
  if (state_.prompter.Confirm(QString::fromUtf8(kw::kNoTicketTabQuestion))) OpenDemoFile();
  return PC2_->count() > 0;
}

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

namespace {

constexpr std::size_t kPagesPerSlice = 100;

// Never now, so a handler still running inside a page is not cut off.
void DeleteInSlices(std::vector<QPointer<QWidget>> pages) {
  if (pages.empty()) return;
  QTimer::singleShot(0, [pages = std::move(pages)]() mutable {
    const std::size_t keep = pages.size() > kPagesPerSlice ? pages.size() - kPagesPerSlice : 0;
    for (std::size_t i = keep; i < pages.size(); ++i) delete pages[i].data();
    pages.resize(keep);
    DeleteInSlices(std::move(pages));
  });
}

}  // namespace

void RemoveAllTabs(QTabWidget* tabs) {
  const int n = tabs->count();
  if (n == 0) return;
  const bool wasHidden = tabs->isHidden();
  tabs->setUpdatesEnabled(false);
  tabs->hide();
  // Removing from the end while the first tab is current changes the current page only once.
  tabs->setCurrentIndex(0);
  std::vector<QWidget*> pages;
  pages.reserve(std::size_t(n));
  for (int i = n - 1; i >= 0; --i) {
    pages.push_back(tabs->widget(i));
    tabs->removeTab(i);
  }
  for (QWidget* page : pages) page->hide();
  tabs->setUpdatesEnabled(true);
  if (!wasHidden) tabs->show();
  DeleteInSlices(std::vector<QPointer<QWidget>>(pages.begin(), pages.end()));
}

BulkTabWidget::BulkTabWidget(QWidget* parent) : QTabWidget(parent) { setTabBar(new CachedSizeTabBar(this)); }

QSize CachedSizeTabBar::tabSizeHint(int index) const {
  // Position-dependent looks (first, last tab) do not change the size in the styles we meet.
  const QString key = tabText(index);
  auto it = sizes_.constFind(key);
  if (it != sizes_.constEnd()) return *it;
  const QSize size = QTabBar::tabSizeHint(index);
  sizes_.insert(key, size);
  return size;
}

QSize CachedSizeTabBar::minimumTabSizeHint(int index) const {
  const QString key = tabText(index);
  auto it = minimumSizes_.constFind(key);
  if (it != minimumSizes_.constEnd()) return *it;
  const QSize size = QTabBar::minimumTabSizeHint(index);
  minimumSizes_.insert(key, size);
  return size;
}

void CachedSizeTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    sizes_.clear();
    minimumSizes_.clear();
  }
  QTabBar::changeEvent(event);
}
