// Qt's own dialogs and our message boxes speak German; libraries see a "." decimal point.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <clocale>
#include <cstdio>

#include "TestSupport.h"

class TestGermanUi : public QObject {
  Q_OBJECT
 private slots:
  // translate() hands back the source text when no loaded translator covers the context, so
  // getting German here shows that Qt's own catalogs are installed for both the file-dialog and
  // the platform-theme contexts.
  void QtDialogsAreTranslated() {
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
  }

  void MessageBoxButtonsAreGerman() {
    struct Case {
      int which;
      QStringList captions;
    } cases[] = {{0, {"OK"}}, {1, {"Ja", "Nein"}}, {2, {"Ja", "Nein", "Abbrechen"}}};
    DialogPrompter prompter;
    for (const Case& c : cases) {
      QStringList seen;
      // The zero-delay timer fires inside the modal box's own event loop, reads the captions of
      // the box that is showing, and rejects it so the prompter call below can return.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        box->reject();
      });
      if (c.which == 0) prompter.Information(QStringLiteral("Hinweis"));
      if (c.which == 1) prompter.Confirm(QStringLiteral("Frage"));
      if (c.which == 2) prompter.ConfirmYesNoCancel(QStringLiteral("Frage"));
      // Both lists are sorted because the button order depends on the platform's dialog layout,
      // not on the call.
      seen.sort();
      QStringList expected = c.captions;
      expected.sort();
      QCOMPARE(seen, expected);
    }
  }

  void NumericLocaleStaysC() {
    // setlocale with nullptr only reads the current setting; "C" makes printf write 5.25 as "5.25"
    // instead of "5,25".
    QCOMPARE(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)), QStringLiteral("C"));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", 5.25);
    QCOMPARE(QString::fromLatin1(buf), QStringLiteral("5.25"));
  }
};

KW_QTEST_MAIN(TestGermanUi)
#include "tst_germanui.moc"
