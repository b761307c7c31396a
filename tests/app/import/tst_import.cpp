/*
 * Tests the import window by scripting the file dialog and recording what the window hands on. The
 * ImportWindow fixture builds a TestEnv and a TFImport1 on it, connects the three hand-off signals
 * to store their rows and count them, and Import queues a file name in the prompter before
 * triggering an import action. Tests then read the grid, the count label and the red marks, and
 * check which hand-offs and saves go through and which are refused with which message. Modal
 * windows opened on the way are inspected and closed from zero-delay timers.
 */
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <fstream>

#include "TestSupport.h"
#include "analysis/TFAnalyse.h"
#include "evaluation/TFSpeichern2.h"
#include "online/TFOnlineSpiel.h"
#include "import/ImportRows.h"
#include "grid/SpreadsheetExport.h"
#include "import/TFImport1.h"
#include "printing/TFNDruck.h"
#include "statistics/TFStatistik2.h"
#include "systems/RowFile.h"

namespace {

// Ends in a slash, so fixture names are appended without a separator.
const QString kFixtures = QStringLiteral(KW_SOURCE_DIR "/tests/fixtures/import/");

// Writes in binary mode into the test's temporary folder, so the \r\n line ends reach the importer
// unchanged; the stream is a temporary, so the file is closed before the path is returned.
QString WriteFile(TestEnv& env, const QString& name, const std::string& bytes) {
  const QString path = env.dir.filePath(name);
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
  return path;
}

// Eight rows; rows 4 ("7,5") and 7 (a sum line) are invalid.
const std::string kCsv =
    "Zahl1;Zahl2;Zahl3;Zahl4;Zahl5;Zahl6;Schein\r\n3;11;19;27;35;43;1234567\r\n1;2;3;4;5;6;\r\n7;14;21;28;35;42;\r\n"
    "\"7,5\";8;9;10;11;12;\r\n5;10;15;20;25;30;\r\n49;48;47;46;45;44;\r\nSumme;;;;;;\r\n2;4;6;8;10;12;\r\n";

// Names row 4, the first of the two invalid rows in kCsv, and the total of 2; the same text is
// expected for every refused hand-off of that grid.
QString InvalidMessage() {
  return QString::fromUtf8(
      "Reihe 4 besteht nicht aus sechs verschiedenen ganzen Zahlen von 1 bis 49. Insgesamt sind 2 Reihen ungültig und "
      "rot markiert.\n\nBerichtigen Sie die Reihen oder entfernen Sie sie mit „Ungültige Reihen entfernen“. Ich breche "
      "ab.");
}

// env is declared before w because w is built from *env.state and members are initialised in
// declaration order.
struct ImportWindow {
  TestEnv env;
  TFImport1 w{*env.state};
  // Each vector keeps the rows of the latest hand-off of its kind; earlier ones are overwritten.
  std::vector<kw::Row6> printed, online;
  std::vector<std::string> analysed, slipNumbers;
  QString source;
  // Counts every hand-off signal, so zero after a round of commands shows that none of them passed
  // rows on.
  int handOffs = 0;

  ImportWindow() {
    // The window is the context object of all three connections, so the lambdas are dropped with
    // it.
    QObject::connect(&w, &TFImport1::RowsForSlipPrinting, &w, [this](const std::vector<kw::Row6>& rows) {
      printed = rows;
      ++handOffs;
    });
    QObject::connect(&w, &TFImport1::RowsForAnalysis, &w,
                     [this](const std::vector<std::string>& lines, const QString& from) {
                       analysed = lines;
                       source = from;
                       ++handOffs;
                     });
    QObject::connect(&w, &TFImport1::RowsForOnlinePlay, &w,
                     [this](const std::vector<kw::Row6>& rows, const std::vector<std::string>& numbers) {
                       online = rows;
                       slipNumbers = numbers;
                       ++handOffs;
                     });
  }
  // The file name is queued first because the action opens the file dialog at once and the
  // scripted prompter answers it from fileNames.
  void Import(QAction* action, const QString& file) {
    env.prompter.fileNames << file;
    action->trigger();
  }
  QString Count() const { return w.LAnzeige->text(); }
  // Takes a 1-based grid row and reads model row gridRow - 1, column 1, so Red(4) looks at model
  // row 3; true only when a foreground brush is set and its colour is exactly red.
  bool Red(int gridRow) const {
    const QVariant brush = w.G1->model()->data(w.G1->model()->index(gridRow - 1, 1), Qt::ForegroundRole);
    return brush.isValid() && brush.value<QBrush>().color() == QColor(Qt::red);
  }
  // Every hand-off command once; the scripted prompter collects the refusals.
  void HandOffAll() {
    // The order of these three calls fixes the order of the refusal messages that
    // emptyGridRefusesEveryHandOff expects.
    w.DruckScheineClick();
    w.AnalyseClick();
    w.OnlineClick();
  }
};

}  // namespace

class TestImport : public QObject {
  Q_OBJECT
 private slots:
  void invalidRowsAreMarkedAndNoHandOffTakesThem() {
    ImportWindow t;
    QCOMPARE(t.Count(), QString::fromUtf8("Hier können Tipp-Zahlen aus verschiedenen Datei-Formaten importiert werden."));
    t.Import(t.w.actCsv, WriteFile(t.env, QStringLiteral("reihen.csv"), kCsv));
    QCOMPARE(t.env.prompter.fileDialogTitles, QStringList{QString::fromUtf8("Datei öffnen")});
    // Nine grid rows: the heading line of kCsv plus its eight data rows.
    QCOMPARE(t.w.Grid().rows, 9);
    QCOMPARE(t.Count(), QString::fromUtf8("Es wurden 8 Reihen eingelesen: 6 gültig, 2 ungültig (rot markiert)."));
    QVERIFY(t.Red(4) && t.Red(7) && !t.Red(1) && !t.Red(8));

    t.HandOffAll();
    t.w.SpeichernScheineClick();
    // Three hand-offs plus saving as tickets give four refusals, each with the same message.
    QCOMPARE(t.env.prompter.Texts(), QStringList(4, InvalidMessage()));
    QCOMPARE(t.handOffs, 0);

    // Table printing and the frequency view still work on what is there.
    const QString pdf = t.env.dir.filePath(QStringLiteral("tabelle.pdf"));
    // With printToPdf set, DruckTabelleClick writes the table to that file, which must not be
    // empty.
    t.env.state->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    t.env.state->printToPdf = pdf;
    QVERIFY(t.w.DruckTabelleClick());
    QVERIFY(QFileInfo(pdf).size() > 0);
    QStringList counts;
    // The zero-delay timer fires once the event loop runs during the trigger, reads the counts for
    // 35, 8 and 1 and closes the view by its button; without an FStatistik2 child, counts stays
    // empty and the comparison fails. The expected 2 for the number 8 needs row 8 and the valid
    // cells of the invalid row 4.
    QTimer::singleShot(0, &t.w, [&] {
      auto* view = t.w.findChild<TFStatistik2*>(QStringLiteral("FStatistik2"));
      if (!view) return;
      counts << view->PNummerWert[35]->text() << view->PNummerWert[8]->text() << view->PNummerWert[1]->text();
      view->bsSkinSpeedButton2->click();
    });
    t.w.actHaeufigkeit->trigger();
    QCOMPARE(counts, (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1")}));

    // An edit mends row 4 at once; removing takes the sum line.
    t.w.G1->model()->setData(t.w.G1->model()->index(3, 1), QStringLiteral("7"));
    // Writing 7 into model row 3, column 1 turns row 4 into 7 to 12, so its red mark and one
    // invalid row go at once.
    QVERIFY(!t.Red(4));
    QCOMPARE(t.Count(), QString::fromUtf8("Es wurden 8 Reihen eingelesen: 7 gültig, 1 ungültig (rot markiert)."));
    // Removing invalid rows now takes only the sum line, leaving seven rows.
    t.w.actUngueltigEntfernen->trigger();
    QCOMPARE(t.Count(), QString::fromUtf8("Es wurden 7 Reihen eingelesen: 7 gültig."));

    t.env.prompter.messages.clear();
    t.HandOffAll();
    QVERIFY(t.env.prompter.messages.isEmpty());
    QCOMPARE(t.handOffs, 3);
    QCOMPARE(t.printed.size(), std::size_t(7));
    // With the sum line at row 7 removed, the mended row 4 is still at index 3.
    QCOMPARE(t.printed[3], (kw::Row6{7, 8, 9, 10, 11, 12}));
    QCOMPARE(t.analysed.front(), std::string("3,11,19,27,35,43"));
    QCOMPARE(t.source, QStringLiteral("Import-Reihen"));
    QCOMPARE(t.slipNumbers, std::vector<std::string>{"1234567"});  // column G of the slip's first row
  }

  void spreadsheetSlipNumbersGoOnlineWithTheirSlips() {
    ImportWindow t;
    // The import grid itself exported: 26 rows with a slip number each; the slips of rows 1, 13
    // and 25 are taken along.
    kw::TextGrid grid(8, 27);
    kw::SetImportHeadings(grid, true);
    // Row 0 is left for the headings; rows 1 to 26 get the numbers r to r + 5, all between 1 and
    // 31, and column 7 the slip number 1000000 + r.
    for (int r = 1; r <= 26; ++r) {
      for (int c = 1; c <= 6; ++c) grid.At(r, c) = std::to_string(r + c - 1);
      grid.At(r, 7) = std::to_string(1000000 + r);
    }
    // Queued for the save dialog that ExportGridToSpreadsheet opens; an empty returned path means
    // the export failed.
    t.env.prompter.fileNames << t.env.dir.filePath(QStringLiteral("scheine.xlsx"));
    const QString file = ExportGridToSpreadsheet(*t.env.state, grid, QStringLiteral("Scheine"), 5);
    QVERIFY(!file.isEmpty());
    t.Import(t.w.actExcel, file);
    QCOMPARE(t.env.prompter.fileDialogTitles.last(), QString::fromUtf8("Excel-Datei öffnen"));
    QVERIFY(t.w.SlipNumbers());
    t.w.OnlineClick();
    QCOMPARE(t.online.size(), std::size_t(26));
    // Only three slip numbers go online with the 26 rows: those of rows 1, 13 and 25, twelve rows
    // apart.
    QCOMPARE(t.slipNumbers, (std::vector<std::string>{"1000001", "1000013", "1000025"}));

    // A spreadsheet written by libxlsxwriter rather than by this program must also yield slip
    // numbers.
    t.Import(t.w.actExcel, kFixtures + QStringLiteral("libxlsxwriter.xlsx"));
    QVERIFY(t.w.SlipNumbers());
    t.w.actUngueltigEntfernen->trigger();
    t.w.OnlineClick();
    QCOMPARE(t.online.size(), std::size_t(3));
    QCOMPARE(t.slipNumbers, std::vector<std::string>{"1234567"});
  }

  void theProgramsOwnExportImportsBackUnchanged() {
    ImportWindow t;
    std::vector<kw::Row6> rows;
    // Row r holds 1 + r to 36 + r in steps of 7; at r = 13 the largest is 49, so all 14 rows are
    // valid.
    for (int r = 0; r < 14; ++r) rows.push_back({1 + r, 8 + r, 15 + r, 22 + r, 29 + r, 36 + r});
    const kw::TextGrid exported = kw::MakeRowGrid(rows);
    t.env.prompter.fileNames << t.env.dir.filePath(QStringLiteral("Zufallsreihen.xlsx"));
    const QString file = ExportGridToSpreadsheet(*t.env.state, exported, QStringLiteral("Zufallsreihen"), 5);
    QVERIFY(!file.isEmpty());
    t.Import(t.w.actExcel, file);
    const kw::TextGrid& grid = t.w.Grid();
    QCOMPARE(grid.rows, exported.rows);
    // Row 0 is compared too, so the headings must survive the round trip as well as the numbers in
    // columns 1 to 6.
    for (int r = 0; r < grid.rows; ++r)
      for (int c = 1; c <= 6; ++c) QCOMPARE(grid.At(r, c), exported.At(r, c));
    QCOMPARE(t.Count(), QString::fromUtf8("Es wurden 14 Reihen eingelesen: 14 gültig."));
  }

  void emptyGridRefusesEveryHandOff() {
    ImportWindow t;
    t.HandOffAll();
    t.w.SpeichernScheineClick();
    t.w.SpeichernTabelleClick();
    QVERIFY(!t.w.DruckTabelleClick());
    t.w.actHaeufigkeit->trigger();
    using Kind = Prompter::Kind;
    // One message per call, in call order: printing, analysis and online from HandOffAll, then
    // saving tickets, saving the table, printing the table and the frequency view; analysis, table
    // printing and the frequency view answer with Information, the rest with Error.
    const QList<QPair<Kind, QString>> expected = {
        {Kind::Error, QStringLiteral("Es gibt nichts zu drucken.\n\nIch breche ab.")},
        {Kind::Information, QStringLiteral("Es gibt nichts zu analysieren.\n\nIch breche ab.")},
        {Kind::Error, QStringLiteral("Es gibt nichts online zu spielen.\n\nIch breche ab.")},
        {Kind::Error, QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab.")},
        {Kind::Error, QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab.")},
        {Kind::Information, QStringLiteral("Es gibt nichts zu drucken.\n\nIch breche ab.")},
        {Kind::Information, QStringLiteral("Es gibt nichts auszuwerten.\n\nIch breche ab.")},
    };
    QCOMPARE(t.env.prompter.messages.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
      QCOMPARE(t.env.prompter.messages[i].kind, expected[i].first);
      QCOMPARE(t.env.prompter.messages[i].text, expected[i].second);
    }
    QCOMPARE(t.handOffs, 0);
  }

  void openedOnceAndBroughtBack() {
    TestEnv env;
    TFImport1* first = OpenImportWindow(*env.state, nullptr);
    QCOMPARE(env.state->windows.import1, first);
    // A second call returns the same window instead of opening another.
    QCOMPARE(OpenImportWindow(*env.state, nullptr), first);
    QCOMPARE(first->windowTitle(), QString::fromUtf8("Import für Normalscheine"));
    // Deleting the window must clear its pointer in the shared state.
    delete first;
    QVERIFY(!env.state->windows.import1);
  }

  // The program's import window hands its rows to the real windows.
  void handOffsReachTheSlipPrintingTheAnalysisAndOnlinePlay() {
    TestEnv env;
    // Opened with a null owner, so the test deletes the window itself at the end.
    TFImport1* w = OpenImportWindow(*env.state, nullptr);
    env.prompter.fileNames << WriteFile(env, QStringLiteral("gut.csv"), "1;2;3;4;5;6\r\n7;14;21;28;35;42\r\n");
    w->actCsv->trigger();
    // Two data rows plus the heading row, although the file has no heading line.
    QCOMPARE(w->Grid().rows, 3);

    w->actAnalyse->trigger();
    QVERIFY(env.state->windows.analyse);
    QCOMPARE(env.state->windows.analyse->Input().R(), 2);

    w->actOnline->trigger();
    QVERIFY(env.state->windows.onlineSpiel);
    QCOMPARE(int(env.state->windows.onlineSpiel->Slips().size()), 1);
    // Both rows go onto one slip; boxes[1] holds the second row.
    QCOMPARE(env.state->windows.onlineSpiel->Slips()[0].boxes[1], (std::array<int, 6>{7, 14, 21, 28, 35, 42}));
    // No slip number in the file: the slip keeps its random one.
    const QString number = QString::fromStdString(env.state->windows.onlineSpiel->Slips()[0].number);
    // Seven digits without a leading zero.
    QVERIFY2(QRegularExpression(QStringLiteral("^[1-9][0-9]{6}$")).match(number).hasMatch(), qPrintable(number));

    int printRows = -1;
    // The timer fires while the slip printing window is open, records its rows without the heading
    // and rejects it so the trigger returns; printRows stays -1 if no such window appeared.
    QTimer::singleShot(0, w, [&] {
      if (env.state->windows.ndruck) {
        printRows = env.state->windows.ndruck->Grid().rows - 1;
        env.state->windows.ndruck->reject();
      }
    });
    w->actDruckScheine->trigger();
    QCOMPARE(printRows, 2);
    delete w;
  }

  void damagedAndMissingFilesAreReportedAndTheGridStays() {
    ImportWindow t;
    // The 11 rows this Tippfuchs file gives are the baseline that every failed import below must
    // leave in place.
    t.Import(t.w.actTippfuchs, WriteFile(t.env, QStringLiteral("reihen.rei"), std::string(60, '\x05')));
    QCOMPARE(t.w.Grid().rows, 11);
    t.Import(t.w.actExcel, kFixtures + QStringLiteral("cut.xlsx"));
    QCOMPARE(t.env.prompter.LastText(),
             QString::fromUtf8("Ich kann die Tabelle cut.xlsx nicht einlesen: sie ist beschädigt.\n\nIch breche ab."));
    t.Import(t.w.actCsv, t.env.dir.filePath(QStringLiteral("fehlt.csv")));
    QCOMPARE(t.env.prompter.LastText(), QStringLiteral("Ich habe die Datei ") + t.env.dir.filePath(QStringLiteral("fehlt.csv")) +
                                            QStringLiteral(" nicht gefunden.\n\nDaher muss ich erst einmal abbrechen."));
    QCOMPARE(t.w.Grid().rows, 11);
    // A CSV with only a heading line is an error of its own and also leaves the grid.
    t.Import(t.w.actCsv, WriteFile(t.env, QStringLiteral("kopf.csv"), "Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6\r\n"));
    QCOMPARE(t.env.prompter.messages.last().kind, Prompter::Kind::Error);
    QCOMPARE(t.env.prompter.LastText(), QString::fromUtf8("Die Datei kopf.csv enthält keine Reihen."));
    QCOMPARE(t.w.Grid().rows, 11);
  }

  void savedAsTableAndAsTicketsAndSorted() {
    ImportWindow t;
    t.Import(t.w.actCsv, WriteFile(t.env, QStringLiteral("reihen.csv"),
                                   "9;3;1;4;5;2;B\r\n6;5;4;3;2;1;A\r\n1;2;3;4;5;7;C\r\n"));
    QCOMPARE(t.w.Grid().rows, 4);  // the first line is a row, not a heading
    // Sorting orders the numbers within each row and then the rows, the slip letter moving with
    // its row: 6;5;4;3;2;1;A becomes row 1, and 9;3;1;4;5;2;B becomes 1 to 5 and 9 in row 3.
    t.w.actSortieren->trigger();
    QCOMPARE(t.w.Grid().At(1, 7), std::string("A"));
    QCOMPARE(t.w.Grid().At(3, 6), std::string("9"));

    const QString lotz = t.env.dir.filePath(QStringLiteral("normal.lotz"));
    t.env.prompter.fileNames << lotz;
    t.w.actSpeichernTabelle->trigger();
    QCOMPARE(t.env.prompter.fileDialogTitles.last(), QStringLiteral("Normalreihen speichern"));
    // Reading the saved file back without error and with identical cells shows that the table
    // round-trips.
    const kw::RowFileResult read = kw::ReadRowFile(lotz.toStdString(), {8, 8});
    QCOMPARE(read.error, std::string());
    QCOMPARE(read.grid.cells, t.w.Grid().cells);

    std::vector<std::string> ticketRow;
    // Reads row 3 of the ticket dialog's grid and rejects the dialog; after 3 in column 0 comes
    // the sorted row ending in 9.
    QTimer::singleShot(0, &t.w, [&] {
      auto* dialog = t.w.findChild<TFSpeichern2*>();
      if (!dialog) return;
      for (int c = 0; c <= 6; ++c) ticketRow.push_back(dialog->Grid().At(3, c));
      dialog->reject();
    });
    t.w.actSpeichernScheine->trigger();
    // Cancelling the ticket dialog must not produce a message.
    QVERIFY(t.env.prompter.messages.isEmpty());
    QCOMPARE(ticketRow, (std::vector<std::string>{"3", "1", "2", "3", "4", "5", "9"}));
  }
};

KW_QTEST_MAIN(TestImport)
#include "tst_import.moc"
