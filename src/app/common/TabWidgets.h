#pragma once
// Tab widgets for the thousands of result tabs a detailed evaluation can open.
#include <QHash>
#include <QSize>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

// Removes every tab of tabs in one pass. The widget is hidden meanwhile and the first tab made
// current, so neither the tab bar nor the page stack lays out or shows a page per removed tab:
// thousands of tabs go in a fraction of a second. The pages are deleted afterwards, a slice per
// turn of the event loop, so the window stays responsive while they go.
void RemoveAllTabs(QTabWidget* tabs);

// A tab widget for thousands of tabs. Qt lays out every tab again for each tab added, asking each
// for its size; this one remembers the size per caption, so each caption is measured once instead
// of once per tab added after it.
class BulkTabWidget : public QTabWidget {
  Q_OBJECT
 public:
  explicit BulkTabWidget(QWidget* parent = nullptr);
};

class CachedSizeTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit CachedSizeTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void changeEvent(QEvent* event) override;

 private:
  mutable QHash<QString, QSize> sizes_;
  mutable QHash<QString, QSize> minimumSizes_;
};
