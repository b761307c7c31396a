/*
 * Scans the application's top-level widgets for one whose objectName equals the given name.
 */
#include "common/FormIsOpen.h"

#include <QApplication>
#include <QWidget>

bool FormIsOpen(const QString& formName) {
  const auto windows = QApplication::topLevelWidgets();
  for (const QWidget* w : windows)
    if (w->objectName() == formName) return true;
  return false;
}
