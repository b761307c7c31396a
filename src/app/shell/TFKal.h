#pragma once
// "Kalender": a month calendar from 32 days ago on; frees itself when closed.
#include <QDate>
#include <QWidget>

class AppState;

class QAction;
class QCalendarWidget;

class TFKal : public QWidget {
  Q_OBJECT
 public:
  explicit TFKal(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

  QCalendarWidget* MonthCalendar1 = nullptr;
  QAction* actInhalt = nullptr;  // help contents and search: disabled until the help exists
  QAction* actSuchen = nullptr;
};

// The calendar beside owner, made once with its help wired, then brought up.
TFKal* OpenCalendar(AppState& state, QWidget* owner);
