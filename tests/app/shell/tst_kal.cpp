// The calendar from the main window.
#include <QAction>
#include <QCalendarWidget>
#include <QPointer>

#include "TestSupport.h"
#include "shell/TFKal.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"

class TestKal : public QObject {
  Q_OBJECT

 private slots:
  void earliestDateIs32DaysAgo() {
    // The start date 2026-03-03 minus 32 days gives the minimum: 3 days back is 28 February, 28
    // more is 31 January, and 1 more is 30 January.
    TFKal kal(nullptr, QDate(2026, 3, 3));
    // The window lives on the stack, so it must not delete itself when closed as well.
    kal.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(kal.windowTitle(), QStringLiteral("Kalender"));
    QCOMPARE(kal.MonthCalendar1->minimumDate(), QDate(2026, 1, 30));
    QCOMPARE(kal.MonthCalendar1->selectedDate(), QDate(2026, 3, 3));
    kal.MonthCalendar1->setSelectedDate(QDate(2026, 1, 29));  // one day too early: the earliest instead
    QCOMPARE(kal.MonthCalendar1->selectedDate(), QDate(2026, 1, 30));
    QVERIFY(!kal.actInhalt->isEnabled());
  }

  void oneWindowFreedWhenClosed() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    QVERIFY(w.actKalender->isEnabled());
    // Triggering the action a second time must reuse the open calendar rather than add another
    // child, which is why exactly one TFKal is expected.
    w.actKalender->trigger();
    w.actKalender->trigger();
    const QList<TFKal*> open = w.findChildren<TFKal*>();
    QCOMPARE(open.size(), 1);
    QPointer<TFKal> kal = open.first();
    QVERIFY(kal->isVisible());
    kal->close();
    // Deletion on close happens later through the event loop, so the QPointer is polled until it
    // turns null.
    QTRY_VERIFY(kal.isNull());
  }
};

KW_QTEST_MAIN(TestKal)
#include "tst_kal.moc"
