#pragma once
// Small helpers every window uses.
#include <QString>
#include <QWidget>
#include <string>

// Core texts are UTF-8; Qt's are QString.
inline QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string S(const QString& text) { return text.toStdString(); }

// Controls carry their name as objectName, so code and tests find them with findChild.
template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A window made once and shown again: back from minimised, in front, with the focus.
inline void BringUp(QWidget* window) {
  if (!window) return;
  window->showNormal();
  window->raise();
  window->activateWindow();
}
