/*
 * Tests for the series-analysis window TFAnalyse, driven only through its buttons, memo, grids and
 * labels. Each test builds a fresh TestEnv, whose prompter records the last message and hands out
 * queued file names and Yes/No answers. Rows reach the window in three ways: pasted or typed into
 * the memo and transferred, loaded from a ticket file, or passed in through AnalyseTicketsInWindow
 * and AnalyseRowsInWindow. The tests then compare the input grid Ga1, the result grid GE1, the
 * number board, the summary memo M2 and the progress bar with values worked out by hand.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <random>

#include "../TestSupport.h"
#include "analysis/TFAnalyse.h"
#include "analysis/TFLuecken.h"
#include "common/AtomicFile.h"
#include "common/GridModel.h"
#include "data/TicketRecord.h"

namespace {

// An index outside the model is invalid, so its data converts to an empty string rather than
// failing.
QString Cell(QTableView* view, int row, int column) {
  return view->model()->index(row, column).data().toString();
}

// Ga1 and GE1 show grid row 0 as their heading; data row r is model row r - 1.
QString Data(QTableView* view, int row, int column) { return Cell(view, row - 1, column); }

// One system box holding the numbers 1 to 9 expands to C(9,6) = 84 six-number rows. The tests
// below expect that count from Input().R().
kw::TGetippt FullSystemOverNine() {
  kw::TGetippt t;
  t.Nr = 4;
  t.name = "Neuner";
  t.system = true;
  t.sysNr[0] = 14;  // 009
  for (int i = 0; i < 9; ++i) t.sysz[0][std::size_t(i)] = std::uint8_t(i + 1);
  return t;
}

// This is the text GE1 shows in a cell that has no figure. The tests compare cells with it to tell
// "no value" from a number.
QString kBar = QString::fromUtf8(kw::kPlaceholderCell);

}  // namespace

class TestAnalyse : public QObject {
  Q_OBJECT
 private slots:
  // The two start options set cbBZ and cbKomplett when the window is built. With no input,
  // analysis, transfer and saving each refuse with their own message, and the Analysieren button
  // stays in view.
  void startsFromTheOptionsAndRefusesAnEmptyInput() {
    TestEnv env;
    env.state->options.analysisStart1 = true;
    env.state->options.analysisStart2 = false;
    TFAnalyse w(*env.state);
    // Constructing the window registers it in the shared state, so other windows can reach it.
    QCOMPARE(env.state->windows.analyse, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Spielreihen-Analyse"));
    QVERIFY(w.cbBZ->isChecked());
    QVERIFY(!w.cbKomplett->isChecked());
    w.BAnalyseNeu->click();
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Es gibt nichts zu analysieren. Bitte öffnen Sie eine Spielscheindatei oben links oder eine "
                            "Spielreihendatei oben rechts.\n\nIch breche ab."));
    QVERIFY(!w.BAnalyseNeu->isHidden());
    QVERIFY(w.BAbbruch->isHidden());
    w.BTransfer->click();
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Es wurden keine Zahlen eingelesen bzw. eingetragen.\n\nIch breche ab."));
    w.BSave1->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab."));
    w.e0->setText(QStringLiteral("49"));
    w.e2->setText(QStringLiteral("6"));
    w.bsSkinSpeedButton4->click();
    // C(49,6) = 13983816, grouped with German thousands dots.
    QCOMPARE(w.L2->text(), QStringLiteral("13.983.816"));
    QVERIFY(w.bsSkinSpeedButton19->isEnabled());
    // The largest result keeps the fields in view.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // C(99,49) is about 5.04e28, which has 29 digits. Grouping them in threes adds 9 dots, giving
    // the 38 characters checked below.
    w.e0->setText(QStringLiteral("99"));
    w.e2->setText(QStringLiteral("49"));
    w.bsSkinSpeedButton4->click();
    QCOMPARE(w.L2->text().size(), 38);
    // Lets the pending relayout run before the geometry is read.
    QApplication::processEvents();
    for (QWidget* shown : {static_cast<QWidget*>(w.e0), static_cast<QWidget*>(w.e2), static_cast<QWidget*>(w.L2)}) {
      const QRect box = shown->parentWidget()->rect();
      QVERIFY2(box.contains(shown->geometry()), qPrintable(shown->objectName()));
    }
    // The label must not be narrower than it asks to be, or the 38-character number would be cut.
    QVERIFY(w.L2->width() >= w.L2->sizeHint().width());
  }

  // Two overlapping rows: the numbers 1 to 5 occur twice and 6 and 7 once each, giving 7 distinct
  // numbers. The board colours the numbers played twice as Banker and marks unplayed numbers such
  // as 8 with " -".
  void pastedMemoIsTransferredAnalysedAndUndone() {
    TestEnv env;
    TFAnalyse w(*env.state);
    w.cbBZ->setChecked(false);
    w.cbKomplett->setChecked(true);
    w.m1->setPlainText(QStringLiteral("(1,2,3,4,5,6),(1,2,3,4,5,7)"));
    w.BTransfer->click();
    // The transfer rewrites the bracketed pairs as one comma-separated row per line.
    QCOMPARE(w.m1->toPlainText(), QStringLiteral("1,2,3,4,5,6\n1,2,3,4,5,7"));
    QCOMPARE(w.Ga1->model()->rowCount(), 2);
    QCOMPARE(w.Ga1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("    Zahl 1"));
    // In data row 2, column 6 holds that row's sixth number, which is 7.
    QCOMPARE(Data(w.Ga1, 2, 6), QStringLiteral("7"));
    QCOMPARE(w.Label1->text(), QStringLiteral("In insgesamt 2 Spielreihen werden 7 verschiedene Zahlen gespielt."));
    QCOMPARE(w.PNummerWert[1]->text(), QStringLiteral("2"));
    QCOMPARE(w.PNummerWert[1]->property("colour").toInt(), int(kw::BoardColour::Banker));
    QCOMPARE(w.PNummerWert[6]->property("colour").toInt(), int(kw::BoardColour::Plain));
    QCOMPARE(w.PNummerWert[8]->text(), QStringLiteral(" -"));
    QCOMPARE(w.PNummerWert[8]->property("colour").toInt(), int(kw::BoardColour::Missing));
    QVERIFY(w.BBack->isEnabled());

    w.BAnalyseNeu->click();
    // 85,7143 % is 6/7 with a German decimal comma.
    QCOMPARE(Data(w.GE1, 3, 1), QStringLiteral("85,7143 %"));
    QCOMPARE(Data(w.GE1, 8, 4), QStringLiteral("2"));
    QCOMPARE(Data(w.GE1, 6, 1), kBar);
    QCOMPARE(w.GE1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Im Pool getroffen:"));
    // Every 3-subset counts without cbBZ: w5 = 11 / 2 / 6 * 10, w4 = 25 / 2 / 15 * 5, w3 = 30 / 2 / 20 * 3.
    QCOMPARE(Data(w.GE1, 8, 1), QStringLiteral("30"));
    QCOMPARE(w.Label2->text(), QStringLiteral("8,7"));
    QVERIFY(w.M2->toPlainText().contains(
        QStringLiteral("In den Spielreihen wurden 5 Bankzahlen gesetzt, die in der Häufigkeitstabelle grün gefärbt wurden.")));
    // A complete run leaves the message label empty; only an abort fills it.
    QVERIFY(w.LMeldung1->text().isEmpty());
    QVERIFY(w.BLuecken->isEnabled());

    // A word with letters refuses the transfer; rows, grid and memo stay.
    w.m1->setPlainText(QStringLiteral("1 2 3 4 5 6\n7 8 9 zehn 11 12"));
    // The refusal is all or nothing. Row 1 was valid, yet neither row is taken, and the earlier
    // input stays in place.
    w.BTransfer->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("In Zeile 2 steht \"zehn\", und das ist keine Zahl.\n\nIch übernehme "
                                                     "keine Reihe und breche ab."));
    QCOMPARE(w.Input().R(), 2);
    QCOMPARE(w.Ga1->model()->rowCount(), 2);
    QCOMPARE(w.m1->toPlainText(), QStringLiteral("1 2 3 4 5 6\n7 8 9 zehn 11 12"));

    // Undo restores the memo exactly as it was pasted, brackets included. After this single step
    // BBack is disabled again.
    w.BBack->click();
    QCOMPARE(w.m1->toPlainText(), QStringLiteral("(1,2,3,4,5,6),(1,2,3,4,5,7)"));
    QVERIFY(!w.BBack->isEnabled());
    QCOMPARE(w.Ga1->model()->rowCount(), 0);
    // Undo takes back the rows "Analysieren" uses, the board and the row count with the grid.
    QCOMPARE(w.Input().R(), 0);
    QCOMPARE(w.PNummerWert[1]->text(), QStringLiteral(" -"));
    QCOMPARE(w.Label1->text(), QStringLiteral("In insgesamt 0 Spielreihen werden 0 verschiedene Zahlen gespielt."));
    QVERIFY(!w.BLuecken->isEnabled());

    // The summary is saved as an analysis file in Windows-1252 with CR LF.
    const auto file = env.state->folders.data / "analyse";
    env.prompter.fileNames << QString::fromStdString(file.string());
    w.BSave2->click();
    const auto bytes = kw::ReadWholeFile(env.state->folders.data / "analyse.akgl");
    QVERIFY(bytes.has_value());
    const std::string text(bytes->begin(), bytes->end());
    // rfind with position 0 tests for a prefix. \xFC is "ü" in Windows-1252, and each line ends in
    // CR LF. Nothing follows the colon because pasted rows have no source.
    QVERIFY(text.rfind("Tippquelle f\xFCr die Analyse: \r\n \r\n", 0) == 0);

    // Printed, then the page count.
    const QString pdf = QString::fromStdString((env.state->folders.temp / "m2.pdf").string());
    // Printing goes into this PDF file instead of to a printer.
    env.state->printToPdf = pdf;
    w.BM2Drucken->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("1 Seite ausgedruckt"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // ... and the analysis file opens into the cleared summary again.
    w.BDel->click();
    QVERIFY(w.M2->toPlainText().isEmpty());
    env.prompter.fileNames << QString::fromStdString((env.state->folders.data / "analyse.akgl").string());
    w.BOpen3->click();
    QVERIFY(w.M2->toPlainText().startsWith(QStringLiteral("Tippquelle für die Analyse: \n \nIn insgesamt 2 Spielreihen")));
  }

  void ticketFileIsLoadedListedAndAnalysed() {
    TestEnv env;
    const auto file = env.state->folders.data / "neun.kgl";
    // WriteFileAtomically returns an error text, which is empty on success.
    QCOMPARE(kw::WriteFileAtomically(file, kw::EncodeTickets({FullSystemOverNine()})), std::string());
    TFAnalyse w(*env.state);
    w.cbBZ->setChecked(false);
    w.cbKomplett->setChecked(true);
    env.prompter.fileNames << QString::fromStdString(file.string());
    w.BOpen1->click();
    // The title of the last file dialog shows which open action ran.
    QCOMPARE(env.prompter.fileDialogTitles.last(), QStringLiteral("Öffne Lottoschein-Dateien"));
    QCOMPARE(w.LEingelesen->text(), QStringLiteral("neun.kgl"));
    QCOMPARE(w.Ga1->model()->columnCount(), 29);
    QCOMPARE(Data(w.Ga1, 1, 2), QStringLiteral("009"));
    // The one system box gives 84 rows.
    QCOMPARE(w.Input().R(), 84);
    w.BAnalyseNeu->click();
    QCOMPARE(w.Label2->text(), QStringLiteral("5,8"));
    QCOMPARE(Data(w.GE1, 6, 4), QStringLiteral("100,0 %"));
    QCOMPARE(Data(w.GE1, 9, 4), QStringLiteral("100,00 %"));
    const QStringList summary = w.M2->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(summary.first(), QStringLiteral("Tippquelle für die Analyse: neun.kgl"));
    QVERIFY(summary[3].startsWith(QStringLiteral(" Alle 6er-Reihen resultieren aus einem Vollsystem mit 9 Zahlen")));

    // The pop-up hands the box's rows to the memo after asking to overwrite it.
    w.m1->setPlainText(QStringLiteral("alt"));
    // Selecting grid row 1 enables the pop-up action for that box.
    w.Ga1SelectCell(1);
    QVERIFY(w.TippreihenUebertragen->isEnabled());
    // The queued Yes answers the question about overwriting the non-empty memo. The box's 84 rows
    // replace "alt", starting with the lowest one.
    env.prompter.answers << Prompter::Answer::Yes;
    w.TippreihenUebertragen->trigger();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Das Memo-Feld ist nicht leer. Soll es überschrieben werden?"));
    const QStringList lines = w.m1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 84);
    QCOMPARE(lines.first(), QStringLiteral("1,2,3,4,5,6"));

    // A missing file is refused and changes nothing.
    env.prompter.fileNames << QString::fromStdString((env.state->folders.data / "fehlt.kgl").string());
    // Opening a file that does not exist brings up an error starting "Die Datei " and leaves the
    // 84 loaded rows in place.
    w.BOpen1->click();
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Die Datei ")));
    QCOMPARE(w.Input().R(), 84);
  }

  void handOffAnalysesTheRowsAndGivesTheMemoBack() {
    TestEnv env;
    env.state->options.analysisStart2 = true;
    TFAnalyse* w = AnalyseTicketsInWindow(*env.state, {FullSystemOverNine()}, QStringLiteral("/x/demo.kgl"), nullptr);
    QCOMPARE(w->LEingelesen->text(), QStringLiteral("demo.kgl"));
    QCOMPARE(w->Input().R(), 84);
    w->m1->setPlainText(QStringLiteral("7 8 9 10 11 12"));
    // The hand-off returns the window already open instead of a new one and leaves the memo text
    // alone. Three rows over 12 numbers result: the two rows handed over cover 1 to 7, so the
    // third row supplies 8 to 12, which is what the memo row holds.
    QCOMPARE(AnalyseRowsInWindow(*env.state, {"1,2,3,4,5,6", "1,2,3,4,5,7"}, QStringLiteral("Zufallsreihen"), nullptr), w);
    QCOMPARE(w->m1->toPlainText(), QStringLiteral("7 8 9 10 11 12"));
    QCOMPARE(w->Input().R(), 3);
    QCOMPARE(w->M2->toPlainText().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Tippquelle für die Analyse: Zufallsreihen"));
    QCOMPARE(w->Label1->text(), QStringLiteral("In insgesamt 3 Spielreihen werden 12 verschiedene Zahlen gespielt."));

    // The holes of six: shown, and their rows go to the memo.
    w->ComboLuecken->setCurrentIndex(3);
    // The spy counts how often HolesShown is emitted.
    QSignalSpy shown(w, &TFAnalyse::HolesShown);
    w->BLuecken->click();
    QCOMPARE(shown.count(), 1);
    auto* holes = w->findChild<TFLuecken*>();
    QVERIFY(holes);
    // The pool of 12 numbers has C(12,6) = 924 six-number combinations. Three are played, so 921
    // are missing.
    QCOMPARE(holes->LKopf->text(), QStringLiteral("921 Kombinationen aus 6 Zahlen Ihres Pools stehen in keiner Ihrer Reihen."));
    // 1 2 3 4 5 6 and 1 2 3 4 5 7 are played, so the first missing combination in order ends in 8.
    QCOMPARE(holes->ListeLuecken->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("1 2 3 4 5 8"));
    env.prompter.answers << Prompter::Answer::Yes;
    holes->BInsMemo->click();
    QCOMPARE(w->m1->toPlainText().split(QLatin1Char('\n')).size(), 921);
    // The window came from the hand-off function, so the test deletes it.
    delete w;
  }

  // Typed rows have no source; undo brings back the rows, grid and source of before.
  void typedTransferClearsTheSourceAndUndoRestoresIt() {
    TestEnv env;
    TFAnalyse* w = AnalyseTicketsInWindow(*env.state, {FullSystemOverNine()}, QStringLiteral("/x/demo.kgl"), nullptr);
    QCOMPARE(w->Input().sourceName, std::string("demo.kgl"));
    // The grid size and the text of board cell 9 are saved now so they can be compared after the
    // undo.
    const int gridRows = w->Ga1->model()->rowCount();
    const QString nine = w->PNummerWert[9]->text();
    w->m1->setPlainText(QStringLiteral("1 2 3 4 5 6"));
    w->BTransfer->click();
    // Rows typed into the memo clear the source name that the ticket file had set.
    QCOMPARE(w->Input().sourceName, std::string());
    QCOMPARE(w->Input().R(), 1);
    w->BAnalyseNeu->click();
    QCOMPARE(w->M2->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Tippquelle für die Analyse: "));

    // Undo brings back the source, the 84 rows, the grid and the board all together.
    w->BBack->click();
    QCOMPARE(w->Input().sourceName, std::string("demo.kgl"));
    QCOMPARE(w->Input().R(), 84);
    QCOMPARE(w->Ga1->model()->rowCount(), gridRows);
    QCOMPARE(w->Label1->text(), QStringLiteral("In insgesamt 84 Spielreihen werden 9 verschiedene Zahlen gespielt."));
    QCOMPARE(w->PNummerWert[9]->text(), nine);

    // A memo file's name is the source while its text is unchanged.
    const auto file = env.state->folders.data / "reihen.nkgl";
    QVERIFY(kw::WriteFileAtomically(file, kw::EncodeMemoFile({"1,2,3,4,5,6"})).empty());
    // The Yes is queued for a question that opening into the non-empty memo may ask.
    env.prompter.answers << Prompter::Answer::Yes;
    env.prompter.fileNames << QString::fromStdString(file.string());
    w->BOpen2->click();
    // Text opened from a memo file and left unedited keeps that file's name as its source.
    w->BTransfer->click();
    QCOMPARE(w->Input().sourceName, std::string("reihen.nkgl"));
    w->m1->setPlainText(QStringLiteral("1,2,3,4,5,6\n7,8,9,10,11,12"));
    // After the text is edited, the transfer has no source again.
    w->BTransfer->click();
    QCOMPARE(w->Input().sourceName, std::string());
    delete w;
  }

  // Four-digit counts fit their cells on the board.
  void boardCellsFitFourDigitCounts() {
    TestEnv env;
    TFAnalyse w(*env.state);
    QStringList lines;
    // Even values of i start their row with 7, odd ones with 1. So 2 appears in all 1234 rows, and
    // 1 and 7 in 617 rows each.
    for (int i = 0; i < 1234; ++i) lines << QStringLiteral("%1,2,3,4,5,6").arg(i % 2 ? 1 : 7);
    w.m1->setPlainText(lines.join(QLatin1Char('\n')));
    w.BTransfer->click();
    QCOMPARE(w.PNummerWert[2]->text(), QStringLiteral("1234"));
    for (int x : {1, 2, 7}) {
      QLabel* cell = w.PNummerWert[std::size_t(x)];
      // The two pixels allow for the cell's margin.
      QVERIFY2(QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <= cell->width() - 2, qPrintable(cell->text()));
    }
  }

  void progressAndAbort() {
    TestEnv env;
    TFAnalyse w(*env.state);
    w.cbKomplett->setChecked(true);
    // The fixed seed makes the 300 random rows the same on every run. With that many rows, all 49
    // numbers occur, which P() confirms.
    std::mt19937 rng(3);
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
      std::vector<int> all(49);
      for (int x = 0; x < 49; ++x) all[std::size_t(x)] = x + 1;
      std::shuffle(all.begin(), all.end(), rng);
      QStringList row;
      for (int c = 0; c < 6; ++c) row << QString::number(all[std::size_t(c)]);
      lines << row.join(QLatin1Char(','));
    }
    w.m1->setPlainText(lines.join(QLatin1Char('\n')));
    w.BTransfer->click();
    QCOMPARE(w.Input().P(), 49);
    w.show();
    QList<int> values;
    bool abortShown = false, analyseHidden = false;
    // The handler runs while the analysis is still going. It records each progress value and
    // whether the buttons had swapped. Once the value reaches 100, it clicks abort, but only while
    // the analysis is running, so the click happens once.
    connect(w.Gauge1, &QProgressBar::valueChanged, &w, [&](int v) {
      values << v;
      abortShown = abortShown || w.BAbbruch->isVisible();
      analyseHidden = analyseHidden || w.BAnalyseNeu->isHidden();
      if (v >= 100 && w.Running()) w.BAbbruch->click();
    });
    w.BAnalyseNeu->click();
    QVERIFY(abortShown);
    QVERIFY(analyseHidden);
    QVERIFY(values.size() > 2);
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    // The bar never reached the top value of 1000 because the run was stopped early.
    QVERIFY(values.last() < 1000);
    QCOMPARE(w.LMeldung1->text(), QStringLiteral("Die Analyse wurde auf Ihren Wunsch abgebrochen, die Ergebnisse sind "
                                                 "unvollständig."));
    QVERIFY(w.BAbbruch->isHidden());
    QVERIFY(!w.BAnalyseNeu->isHidden());
    // 13983816 = C(49,6), shown here without grouping dots.
    QCOMPARE(Data(w.GE1, 7, 4), QStringLiteral("13983816"));
    // An aborted run leaves unfinished cells on the placeholder and keeps the gap search disabled.
    QCOMPARE(Data(w.GE1, 1, 4), kBar);
    QVERIFY(!w.BLuecken->isEnabled());

    // Again without abort: the bar reaches its end and the hit column is filled.
    values.clear();
    // The progress handler is removed so the second run can finish.
    disconnect(w.Gauge1, nullptr, &w, nullptr);
    w.BAnalyseNeu->click();
    QCOMPARE(w.Gauge1->value(), w.Gauge1->maximum());
    QVERIFY(w.LMeldung1->text().isEmpty());
    QVERIFY(Data(w.GE1, 1, 4) != kBar);
  }
};

KW_QTEST_MAIN(TestAnalyse)
#include "tst_analyse.moc"
