/*
 * Tests the n-over-k calculator window FNueberK. It checks the texts and registration of the
 * window, binomial results formatted with the locale's thousands separator, the refusal messages
 * for a missing or too small n, Enter in either edit starting the calculation, and the edits'
 * input filter. Each test builds a fresh TestEnv and types through QTest, so key handling and
 * validators take part just as they do for a user.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "TestSupport.h"
#include "systems/FNueberK.h"

namespace {

// Expected refusal when n is empty or zero.
const QString kNoN =
    QStringLiteral("Sie müssen für \"n\" eine Zahl größer Null eingeben.\n\nIch breche erst einmal ab.");
// Expected refusal when n is smaller than k.
const QString kNBelowK =
    QStringLiteral("Die Zahl für \"n\" darf nicht kleiner als die für \"k\" sein.\n\nIch breche erst einmal ab.");

}  // namespace

class TestNueberK : public QObject {
  Q_OBJECT
 private slots:
  void window() {
    TestEnv env;
    FNueberK w(*env.state);
    // The window registers itself in the shared window table on construction.
    QCOMPARE(env.state->windows.nueberK, &w);
    QCOMPARE(w.objectName(), QStringLiteral("FNueberK"));
    QCOMPARE(w.windowTitle(), QStringLiteral("n über k"));
    QVERIFY(w.p1->isAncestorOf(w.L1));
    QStringList texts;
    for (const QLabel* label : w.findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Geben Sie dafür 49 als n und 6 als k ein.")));
    QVERIFY(texts.contains(QStringLiteral(
        "Der sogenannte Binomialkoeffizient n über k beschreibt, wie viele Möglichkeiten es gibt, aus n vorgegebenen "
        "Elementen eine Teilmenge von k Elementen auszuwählen.")));
  }

  void compute_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("k");
    // Set as the locale's group separator before the window is built, so the result uses it. With
    // "," the number 13983816 reads 13,983,816.
    QTest::addColumn<QString>("group");  // the user's thousands separator
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("lotto odds") << "49"
                                << "6"
                                << "."
                                << "13.983.816"
                                << "";
    QTest::newRow("n = k") << "6"
                           << "6"
                           << "."
                           << "1"
                           << "";
    // An empty k is taken as 0, and 6 over 0 is 1.
    QTest::newRow("k empty") << "6"
                             << ""
                             << "."
                             << "1"
                             << "";
    QTest::newRow("k = 0") << "1"
                           << "0"
                           << "."
                           << "1"
                           << "";
    // 99 over 49 has 29 digits, which needs more than 64-bit arithmetic.
    QTest::newRow("29 digits") << "99"
                               << "49"
                               << "."
                               << "50.445.672.272.782.096.667.406.248.628"
                               << "";
    QTest::newRow("other separator") << "49"
                                     << "6"
                                     << ","
                                     << "13,983,816"
                                     << "";
    // 5 over 6 is refused rather than shown as 0.
    QTest::newRow("n below k") << "5"
                               << "6"
                               << "."
                               << "" << kNBelowK;
    QTest::newRow("n empty") << ""
                             << "6"
                             << "."
                             << "" << kNoN;
    // "00" counts as zero, and the n message comes even though k is also empty.
    QTest::newRow("n zero") << "00"
                            << ""
                            << "."
                            << "" << kNoN;
  }
  void compute() {
    QFETCH(QString, n);
    QFETCH(QString, k);
    QFETCH(QString, group);
    QFETCH(QString, result);
    QFETCH(QString, message);
    TestEnv env;
    env.state->locale.groupSeparator = group.toStdString();
    FNueberK w(*env.state);
    // A stale text set beforehand proves that a refusal clears the result label.
    w.L1->setText(QStringLiteral("vorher"));
    QTest::keyClicks(w.e1, n);
    QTest::keyClicks(w.e2, k);
    w.bsSkinSpeedButton1->click();
    if (message.isEmpty()) {
      QVERIFY(env.prompter.messages.isEmpty());
      QCOMPARE(w.L1->text(), result);
    } else {
      QCOMPARE(env.prompter.messages.size(), 1);
      QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Information);
      QCOMPARE(env.prompter.LastText(), message);
      QCOMPARE(w.L1->text(), QString());  // no result of earlier numbers next to the refusal
    }
  }

  void enterInEitherEditComputes() {
    TestEnv env;
    FNueberK w(*env.state);
    QTest::keyClicks(w.e1, QStringLiteral("49"));
    QTest::keyClicks(w.e2, QStringLiteral("6"));
    QTest::keyClick(w.e2, Qt::Key_Return);
    // Return in the k edit computes 49 over 6.
    QCOMPARE(w.L1->text(), QStringLiteral("13.983.816"));
    w.e2->setText(QStringLiteral("2"));
    // Enter on the keypad in the n edit computes too: 49 over 2 is 49 times 48 divided by 2, which
    // is 1176, shown as "1.176".
    QTest::keyClick(w.e1, Qt::Key_Enter);
    QCOMPARE(w.L1->text(), QStringLiteral("1.176"));
    QVERIFY(env.prompter.messages.isEmpty());
  }

  // Each typed string is fed to both edits; only digits survive, and at most two of them.
  void editsTakeTwoDigitsAndNothingElse_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters between digits") << "4a9"
                                            << "49";
    QTest::newRow("signs and blanks") << "-+ ,.7"
                                      << "7";
    QTest::newRow("third digit") << "123"
                                 << "12";
    QTest::newRow("letters only") << "nk"
                                  << "";
  }
  void editsTakeTwoDigitsAndNothingElse() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TestEnv env;
    FNueberK w(*env.state);
    for (QLineEdit* edit : {w.e1, w.e2}) {
      QTest::keyClicks(edit, typed);
      QCOMPARE(edit->text(), kept);
    }
    // Backspace still works on the filtered text and removes its last kept digit.
    QTest::keyClick(w.e1, Qt::Key_Backspace);
    QCOMPARE(w.e1->text(), kept.left(kept.size() - 1));
  }
};

KW_QTEST_MAIN(TestNueberK)
#include "tst_nueberk.moc"
