#include "common/TabWidgets.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <vector>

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
