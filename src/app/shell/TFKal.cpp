/*
 * Shows a German month calendar in a window of its own, with a help menu. OpenCalendar keeps one
 * calendar per owner as a direct child and wires its help actions, which the constructor leaves
 * disabled.
 */
#include "shell/TFKal.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QMenuBar>
#include <QVBoxLayout>

#include "common/WidgetSupport.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

TFKal::TFKal(QWidget* parent, const QDate& today) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("TFKal"));
  // Closing deletes the window, so OpenCalendar's lookup then finds nothing and builds a fresh
  // one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Kalender"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  QMenu* hilfe = menu->addMenu(QStringLiteral("&Hilfe"));
  actInhalt = Named(hilfe->addAction(QStringLiteral("&Inhalt...")), QStringLiteral("actInhalt"));
  actSuchen = Named(hilfe->addAction(QStringLiteral("Suchen...")), QStringLiteral("actSuchen"));
  actInhalt->setEnabled(false);
  actSuchen->setEnabled(false);
  layout->setMenuBar(menu);
  MonthCalendar1 = Named(new QCalendarWidget(this), QStringLiteral("MonthCalendar1"));
  MonthCalendar1->setLocale(QLocale(QLocale::German, QLocale::Germany));
  MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
  // Dates more than 32 days back cannot be chosen; later dates have no limit.
  MonthCalendar1->setMinimumDate(today.addDays(-32));
  MonthCalendar1->setSelectedDate(today);
  layout->addWidget(MonthCalendar1);
  // The menu bar takes its height out of the layout, so that height is added to the calendar's
  // 362.
  resize(457, 362 + menu->sizeHint().height());
}

TFKal* OpenCalendar(AppState& state, QWidget* owner) {
  // Only direct children are searched, so a calendar that belongs to some other widget is not
  // reused.
  TFKal* calendar = owner->findChild<TFKal*>(QString(), Qt::FindDirectChildrenOnly);
  if (!calendar) {
    calendar = new TFKal(owner);
    calendar->actInhalt->setEnabled(true);
    calendar->actSuchen->setEnabled(true);
    SetWindowHelpTopic(state, calendar, help::kCalendar);
    // The lambdas keep state by reference, so it must outlive the calendar.
    QObject::connect(calendar->actInhalt, &QAction::triggered, calendar,
                     [&state, calendar] { ShowHelpTopic(state, calendar, help::kContents); });
    QObject::connect(calendar->actSuchen, &QAction::triggered, calendar,
                     [&state, calendar] { ShowHelpSearch(state, calendar); });
  }
  BringUp(calendar);
  return calendar;
}
