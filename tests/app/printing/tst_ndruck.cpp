/*
 * Tests the slip printing window TFNDruck and PrintSlips. PrintEnv sends every job to one A4 PDF
 * and reads it back, pages with pdfinfo and words with their positions with pdftotext, so crosses
 * can be found in millimetres. The cases trace slip counts from rows and options, the checks that
 * refuse bad rows and start slips before the printer setup is shown, one page per slip in a file
 * against one confirmed job per slip on paper, crosses moved by the print correction, and the
 * calibration sheet. The rest hands rows to files, online play, the options dialog, the main
 * window and a modal import.
 */
#include <QAction>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTabWidget>
#include <QComboBox>

#include "TestSupport.h"
#include "online/TFOnlineSpiel.h"
#include "printing/SlipLayout.h"
#include "printing/SlipPrinting.h"
#include "printing/TFNDruck.h"
#include "settings/TFOptionen.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "systems/RowFile.h"

namespace {

// Every print job goes into one PDF file (a later job replaces it) on A4 paper.
struct PrintEnv {
  TestEnv env;
  QString pdf;
  PrintEnv() {
    pdf = env.dir.filePath(QStringLiteral("slip.pdf"));
    // A high-resolution printer on A4; printToPdf sends its jobs to the file.
    env.state->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    env.state->printer->setPageSize(QPageSize(QPageSize::A4));
    env.state->printToPdf = pdf;
    env.state->options.federalState = 13;  // Sachsen
    env.state->options.normalBoxIndex = 1;  // 12 boxes
  }
  AppState& state() { return *env.state; }
  ScriptedPrompter& prompter() { return env.prompter; }

  struct Word {
    QString text;
    double x, y;  // millimetres from the page's corner
  };
  // The words of the PDF with their positions.
  QList<Word> Words() const {
    QProcess p;
    // -bbox prints every word with its box in points; 60 s without finishing gives no words.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      // The top-left corner of each box is turned from points into millimetres: 72 pt times 25.4 /
      // 72 gives 25.4 mm.
      words.append({m.captured(3), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    }
    return words;
  }
  int Pages() const {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000)) return -1;
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    // -1 when pdfinfo times out or prints no page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  bool CrossNear(double x, double y) const {
    for (const Word& w : Words())
      if (w.text == QLatin1String("X") && std::abs(w.x - x) < 0.6 && std::abs(w.y - y) < 0.6) return true;
    return false;
  }
};

// count rows; the first is 7 8 16 24 32 49 (one number on each line of the box), the others differ.
kw::TextGrid RowsGrid(int count) {
  std::vector<kw::Row6> rows;
  for (int i = 0; i < count; ++i) rows.push_back({1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40, 5 + i % 40, 6 + i % 40});
  if (count > 0) rows[0] = {7, 8, 16, 24, 32, 49};
  return kw::MakeRowGrid(rows);
}

// The question asked after each paper job; the tests expect it word for word.
const QString kQuestion = QString::fromStdString(kw::SlipPrintedQuestion());

}  // namespace

class TestNDruck : public QObject {
  Q_OBJECT
 private slots:
  void countsFollowTheRowsAndTheOptions() {
    PrintEnv p;
    TFNDruck w(p.state());
    QCOMPARE(w.windowTitle(), QStringLiteral("Ausdruck in Spielscheine "));
    QCOMPARE(w.EBL->text(), QStringLiteral("Sachsen"));
    // 15 rows on 12-box slips need 2 slips, leaving 24 - 15 = 9 boxes to add.
    w.ShowRowsForPrinting(RowsGrid(15));
    QCOMPARE(w.EFelder->text(), QStringLiteral("12"));
    QCOMPARE(w.EScheine->text(), QStringLiteral("2"));
    QCOMPARE(w.EHinzu->text(), QStringLiteral("9"));

    // "manuell ergänzen" fills the last slip with empty, numbered rows.
    w.BErgaenzen->click();
    QCOMPARE(w.Grid().rows, 25);
    // Row labels are right-aligned to five characters; the added rows have no numbers.
    QCOMPARE(w.Grid().At(24, 0), std::string("   24"));
    QCOMPARE(w.Grid().At(24, 1), std::string());
    QCOMPARE(w.EHinzu->text(), QStringLiteral("0"));
    QCOMPARE(w.EScheine->text(), QStringLiteral("2"));

    p.state().options.normalBoxIndex = 0;  // 10 boxes
    // Options changed directly show only after UpdateSlipCounts; with 10 boxes the 24 rows need 3
    // slips and 6 more rows.
    w.UpdateSlipCounts();
    QCOMPARE(w.EScheine->text(), QStringLiteral("3"));
    QCOMPARE(w.EHinzu->text(), QStringLiteral("6"));
  }

  void badRowsAndStartSlipsAreRefusedBeforeThePrinterIsAsked() {
    PrintEnv p;
    TFNDruck w(p.state());
    // With no rows the print is refused at once.
    QVERIFY(!w.BDruckstartClick());
    QCOMPARE(p.prompter().LastText(), QStringLiteral("Es gibt nichts zu drucken, ich breche ab."));

    w.ShowRowsForPrinting(RowsGrid(15));
    // After filling, row 16 is the first empty row and the one named.
    w.BErgaenzenClick();  // row 16 stays empty
    QVERIFY(!w.BDruckstartClick());
    QCOMPARE(p.prompter().LastText(),
             QStringLiteral("Die Reihe 16 lässt sich nicht drucken: Es fehlt die 1. Zahl.\n\nIch breche ab."));

    kw::TextGrid typo = RowsGrid(15);
    typo.At(3, 4) = "4o";
    typo.At(9, 2) = "77";
    // Both row 3 and row 9 are bad, but only row 3, the first, is named.
    w.ShowRowsForPrinting(typo);
    QVERIFY(!w.BDruckstartClick());
    QCOMPARE(p.prompter().LastText(),
             QStringLiteral("Die Reihe 3 lässt sich nicht drucken: „4o“ ist keine Zahl von 1 bis 49.\n\nIch breche ab."));

    w.ShowRowsForPrinting(RowsGrid(15));
    // With 2 slips, 3, 0 and a non-number are all refused as start slip, each quoted in the
    // message.
    for (const char* start : {"3", "0", "eins"}) {
      w.eStart->setText(QLatin1String(start));
      QVERIFY(!w.BDruckstartClick());
      QCOMPARE(p.prompter().LastText(),
               QStringLiteral("Bei „ab Schein“ steht „%1“: Der Ausdruck kann nur mit einem der Scheine 1 bis 2 beginnen."
                              "\n\nIch breche ab.")
                   .arg(QLatin1String(start)));
    }
    w.eStart->setText(QStringLiteral("1"));
    p.state().options.federalState = 10;  // Nordrhein-Westfalen has 12 boxes
    p.state().options.normalBoxIndex = 2;
    // Asking for more boxes than the chosen state's slip has is refused.
    QVERIFY(!w.BDruckstartClick());
    QVERIFY(p.prompter().LastText().startsWith(QStringLiteral("Der Spielschein von Nordrhein-Westfalen hat nur 12 Felder")));
    // None of the refusals showed the printer setup or wrote the PDF.
    QCOMPARE(p.prompter().printerSetups, 0);
    QVERIFY(!QFile::exists(p.pdf));
  }

  // A printer that writes a file gets every slip as a page of one document; there is nothing to confirm.
  void aFileTakesEverySlipAsAPage() {
    PrintEnv p;
    TFNDruck w(p.state());
    w.ShowRowsForPrinting(RowsGrid(15));
    QVERIFY(w.BDruckstartClick());
    QCOMPARE(p.prompter().printerSetups, 1);
    QCOMPARE(w.PrintedSlips(), (std::vector<int>{1, 2}));
    QVERIFY(p.prompter().messages.isEmpty());
    QCOMPARE(p.Pages(), 2);
    QStringList counters;
    for (const auto& word : p.Words())
      if (word.text.contains(QLatin1Char('/'))) counters << word.text;
    QCOMPARE(counters, (QStringList{QStringLiteral("1/2"), QStringLiteral("2/2")}));

    w.eStart->setText(QStringLiteral("2"));
    QVERIFY(w.BDruckstartClick());
    QCOMPARE(w.PrintedSlips(), (std::vector<int>{2}));
    // Starting at slip 2 prints only that slip; the new job replaces the file, which now has one
    // page.
    QCOMPARE(p.Pages(), 1);

    p.prompter().printerSetupResult = false;  // cancelled printer setup: nothing is printed
    QVERIFY(!w.BDruckstartClick());
    QVERIFY(w.PrintedSlips().empty());
  }

  // On paper every slip is a job of its own, confirmed by the user: No prints it again, Cancel stops.
  void everySlipIsConfirmedAndNoPrintsItAgain() {
    PrintEnv p;
    std::vector<kw::Row6> rows;
    for (int r = 1; r < 16; ++r) rows.push_back({r, r + 1, r + 2, r + 3, r + 4, r + 5});
    // Plans the 15 rows on the layout of state 13, which gives two slips, as the counter 2/2 below
    // shows.
    const auto slips = kw::PlanSlipPrint(*kw::SlipLayoutOf(13), rows, 12, 1, kw::SlipPrintChoices{});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(p.pdf);  // every job replaces the file, as a new sheet replaces the last
    // Yes after slip 1 moves on, No after slip 2 prints it again and Yes then ends: slips 1, 2, 2,
    // with one question after each job.
    p.prompter().answers = {Prompter::Answer::Yes, Prompter::Answer::No, Prompter::Answer::Yes};
    SlipPrintOutcome printed = PrintSlips(p.prompter(), printer, slips, 0, 0, false);
    QVERIFY(printed.started);
    QCOMPARE(printed.slips, (std::vector<int>{1, 2, 2}));
    QCOMPARE(p.prompter().Texts(), (QStringList{kQuestion, kQuestion, kQuestion}));
    QCOMPARE(p.prompter().unscriptedQuestions, 0);
    QCOMPARE(p.Pages(), 1);  // the last job: the second slip
    bool counter = false;
    for (const auto& word : p.Words()) counter = counter || word.text == QLatin1String("2/2");
    QVERIFY(counter);

    p.prompter().answers = {Prompter::Answer::Cancel};
    // Cancel after the first job stops with only slip 1 printed.
    QCOMPARE(PrintSlips(p.prompter(), printer, slips, 0, 0, false).slips, (std::vector<int>{1}));
    QVERIFY(PrinterWritesFile(printer));
    // A default QPrinter does not count as writing a file.
    QVERIFY(!PrinterWritesFile(QPrinter()));
  }

  // Run-time and day fields that lie on the numbers are named before printing and left blank.
  void fieldsOnTheNumbersAreNamedAndNotCrossed() {
    PrintEnv p;
    p.state().options.federalState = 4;  // Brandenburg
    // Run-time index 1 is "2 Ausspielungen", which the message names as a field to cross by hand.
    p.state().options.runTimeIndex = 1;
    TFNDruck w(p.state());
    w.ShowRowsForPrinting(RowsGrid(1));
    QVERIFY(w.BDruckstartClick());
    // The only message is that information; no question follows a job written to a file.
    QCOMPARE(p.prompter().messages.size(), 1);
    QCOMPARE(p.prompter().messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(p.prompter().messages[0].text,
             QString::fromStdString(kw::CrossByHandMessage(*kw::SlipLayoutOf(4), kw::SlipPrintChoicesFrom(p.state().options))));
    QVERIFY(p.prompter().messages[0].text.contains(QStringLiteral("- Laufzeit „2 Ausspielungen“")));
    QVERIFY(p.CrossNear(56, 78) || p.CrossNear(66, 78));  // SPIEL 77 is clear of the numbers
    // No cross is printed where the fields on the numbers lie.
    QVERIFY(!p.CrossNear(27, 67));
    QVERIFY(!p.CrossNear(131, 67) && !p.CrossNear(156, 67));
  }

  void crossesLandWhereTheSlipHasItsFieldsAndFollowTheCorrection() {
    PrintEnv p;
    TFNDruck w(p.state());
    w.ShowRowsForPrinting(RowsGrid(1));
    p.prompter().answers = {Prompter::Answer::Yes};
    QVERIFY(w.BDruckstartClick());
    QVERIFY(p.CrossNear(34, 14));  // the 7 of box 1
    QVERIFY(p.CrossNear(34, 37));  // the 49
    QVERIFY(p.CrossNear(66, 82));  // SPIEL 77 ja

    p.state().options.printCorrectionH = -10;
    p.state().options.printCorrectionV = 5;
    p.prompter().answers = {Prompter::Answer::Yes};
    QVERIFY(w.BDruckstartClick());
    // The corrections are in tenths of a millimetre: -10 moves crosses 1 mm left and 5 moves them
    // 0.5 mm down, so 34,14 becomes 33,14.5 and 66,82 becomes 65,82.5.
    QVERIFY(p.CrossNear(33, 14.5));
    QVERIFY(!p.CrossNear(34, 14));
    QVERIFY(p.CrossNear(65, 82.5));
  }

  void calibrationSheetNeedsNoRows() {
    PrintEnv p;
    TFNDruck w(p.state());
    // A calibration sheet prints without any rows.
    QVERIFY(w.BProbedruckClick());
    QVERIFY(QFile::exists(p.pdf));
    QString text;
    for (const auto& word : p.Words()) text += word.text + QLatin1Char(' ');
    QVERIFY2(text.contains(QStringLiteral("Probedruck Sachsen")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("10 mm")));
    QVERIFY(p.prompter().messages.isEmpty());  // no question after a calibration sheet
  }

  void rowsGoOnToFilesSlipsAndOnlinePlay() {
    PrintEnv p;
    TFNDruck w(p.state());
    w.BOnlineClick();
    QCOMPARE(p.prompter().LastText(), QStringLiteral("Es gibt nichts online zu spielen.\n\nIch breche ab."));
    QCOMPARE(p.prompter().messages.last().kind, Prompter::Kind::Error);
    // An error leaves no online play window behind.
    QVERIFY(!p.state().windows.onlineSpiel);

    w.ShowRowsForPrinting(RowsGrid(13));
    const QString file = p.env.dir.filePath(QStringLiteral("reihen.lot6"));
    // Two file names are queued: the save dialog takes the first, the open dialog the second.
    p.prompter().fileNames << file << file;
    w.BSpeichernClick();
    const kw::TextGrid saved = w.Grid();
    w.ShowRowsForPrinting(RowsGrid(2));
    w.BOeffnenClick();
    // Opening restores the saved 13 rows over the 2 shown in between; 13 rows need 2 slips.
    QCOMPARE(w.Grid().cells, saved.cells);
    QCOMPARE(w.EScheine->text(), QStringLiteral("2"));
    QCOMPARE(p.prompter().fileDialogTitles,
             (QStringList{QStringLiteral("Spielreihen speichern"), QStringLiteral("Spielreihen öffnen")}));

    w.BOnlineClick();
    QVERIFY(p.state().windows.onlineSpiel);
    // The 13 rows become 2 online slips, of 12 and 1 rows.
    QCOMPARE(p.state().windows.onlineSpiel->Slips().size(), std::size_t(2));
    // The window recorded in the state is deleted so it does not outlive the test.
    delete p.state().windows.onlineSpiel;
  }

  void theOptionsDialogRefreshesTheStateName() {
    PrintEnv p;
    TFOptionen options(p.state());
    p.state().windows.optionen = &options;
    TFNDruck w(p.state());
    // Choosing a state in the dialog shows its name at once, before anything is saved.
    emit options.ComboBL->activated(2);
    QCOMPARE(w.EBL->text(), QStringLiteral("Bayern"));
    options.reject();  // not saved: the state in force is shown again
    QCOMPARE(w.EBL->text(), QString::fromStdString(kw::FederalStateName(p.state().options.federalState)));
    // Cleared so the state keeps no address of the dialog once this scope ends.
    p.state().windows.optionen = nullptr;
  }

  void mainWindowShowsTheWindowWithItsRows() {
    PrintEnv p;
    PrepareDataFolder(p.state());
    TFAuswertung main(p.state());
    auto* act = main.findChild<QAction*>(QStringLiteral("actDruck"));
    QVERIFY(act && act->isEnabled());
    act->trigger();
    TFNDruck* w = p.state().windows.ndruck;
    QVERIFY(w && w->isVisible());
    w->ShowRowsForPrinting(RowsGrid(3));
    // Hiding keeps the window; the second trigger shows the same one with its rows, 4 being the
    // heading plus 3 rows.
    w->hide();
    act->trigger();
    QCOMPARE(p.state().windows.ndruck, w);
    QCOMPARE(w->Grid().rows, 4);
  }

  void importHandsRowsToTheModalWindow() {
    PrintEnv p;
    QWidget importWindow;
    // An empty grid is refused without creating the window.
    PrintRowsOntoSlips(p.state(), kw::EmptyRowGrid(0), &importWindow);
    QCOMPARE(p.prompter().LastText(), QStringLiteral("Es gibt nichts zu drucken.\n\nIch breche ab."));
    QVERIFY(!p.state().windows.ndruck);
    // Queued before the call, which shows the window modally and returns only once it closes; the
    // timer rejects it from inside that loop.
    QTimer::singleShot(0, [&p] { p.state().windows.ndruck->reject(); });
    PrintRowsOntoSlips(p.state(), RowsGrid(5), &importWindow);
    QVERIFY(p.state().windows.ndruck);
    QCOMPARE(p.state().windows.ndruck->Grid().rows, 6);
    // 5 rows on a 12-box slip leave 7 to add; the grid holds them plus the heading row, 6.
    QCOMPARE(p.state().windows.ndruck->EHinzu->text(), QStringLiteral("7"));
  }
};

KW_QTEST_MAIN(TestNDruck)
#include "tst_ndruck.moc"
