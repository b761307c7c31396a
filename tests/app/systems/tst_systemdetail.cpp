/*
 * Tests the system expansion window TFSystemdetail and the windows it opens or that open it.
 * Choosing a scheme in Combo1, or calling ShowSlipSystem with a slip's numbers, replaces the
 * model's rows. The first column numbers the rows, six columns hold the numbers, and Tag() names
 * the system shown. The same rows feed the Excel export, the row files written and read by
 * BSavegrid and BOpengrid, and the modal frequency view TFStatistik2 opened by BStatistik. The
 * fake prompter supplies file names and records messages and dialog titles, so file handling runs
 * without real dialogs. The last tests cover the opacity slider and the main window's menu
 * actions, which reuse one window of each kind.
 */
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>

#include "TestSupport.h"
#include "common/GridModel.h"
#include "shell/TFAuswertung.h"
#include "statistics/TFStatistik2.h"
#include "systems/Descriptions.h"
#include "systems/FNueberK.h"
#include "systems/RowFile.h"
#include "systems/TFSystemdetail.h"

namespace fs = std::filesystem;

namespace {

const QString kInitialText = QStringLiteral(
    "Schemata für die Abwicklung der Lottosysteme können entweder über die rechte Maustaste in Tabellen "
    "aufgerufen werden, in die Systemscheine eingelesen wurden, oder allgemein, über obiges Klappfeld (Combobox).");

// Row k (1-based) of the view as "a b c d e f".
QString ShownRow(const TFSystemdetail& w, int k) {
  // Column 0 holds the row number, so columns 1 to 6 are joined with blanks. An empty row
  // therefore gives five blanks.
  QStringList cells;
  for (int c = 1; c <= 6; ++c) cells << w.Model()->index(k - 1, c).data().toString();
  return cells.join(QLatin1Char(' '));
}

// What the combo shows: its entry, or the placeholder naming a system it does not offer.
QString ComboShows(const TFSystemdetail& w) {
  // A system the combo does not offer leaves currentIndex at -1, and its name then appears only as
  // the placeholder text.
  return w.Combo1->currentIndex() >= 0 ? w.Combo1->currentText() : w.Combo1->placeholderText();
}

QString Label(int s) { return QString::fromStdString(kw::SlipSystemLabel(s)); }

QString Number(const TFSystemdetail& w, int k) { return w.Model()->index(k - 1, 0).data().toString(); }

void ChooseEntry(TFSystemdetail& w, int entry) {
  w.Combo1->setCurrentIndex(entry);
  // setCurrentIndex alone does not emit activated, and the window expands on activated, so the
  // signal is emitted by hand.
  emit w.Combo1->activated(entry);
}

std::vector<int> Ascending(int from, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(from + i);
  return v;
}

void WriteBytes(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A row file of the given rows of six numbers, with a tag line.
std::string RowFileText(const std::vector<kw::Row6>& rows, const std::string& tag) {
  // Builds the file through the same grid and encoder the window uses, so tests can write valid or
  // truncated files.
  kw::TextGrid grid = kw::MakeRowGrid(rows);
  grid.tag = tag;
  const kw::Bytes b = kw::EncodeRowFile(grid);
  return std::string(b.begin(), b.end());
}

// Presses BStatistik, reads the modal view's 49 cells and closes it with its button.
QStringList FrequenciesShownBy(TFSystemdetail& w, QPointer<TFStatistik2>* seen = nullptr,
                               const std::function<void(TFStatistik2&)>& whileOpen = {}) {
  QStringList texts;
  bool wasModal = false;
  // The zero timer fires inside the modal event loop that the click below starts. It reads the 49
  // values, runs the caller's hook and closes the dialog, which ends that loop.
  QTimer::singleShot(0, &w, [&] {
    auto* view = w.findChild<TFStatistik2*>(QStringLiteral("FStatistik2"));
    if (!view) return;
    wasModal = view->isModal() && view->isVisible();
    for (int x = 1; x <= 49; ++x) texts << view->findChild<QLabel*>(QStringLiteral("PNummerWert%1").arg(x))->text();
    if (seen) *seen = view;
    if (whileOpen) whileOpen(*view);
    view->bsSkinSpeedButton2->click();
  });
  w.BStatistik->click();
  // If the view never showed modally, the empty list makes the caller's comparison fail.
  if (!wasModal) return {};
  return texts;
}

// A frequency board in which every number shows " -" unless it is listed with its count.
QStringList Frequencies(std::initializer_list<std::pair<int, QString>> nonEmpty) {
  QStringList texts;
  for (int x = 1; x <= 49; ++x) texts << QStringLiteral(" -");
  for (const auto& [x, text] : nonEmpty) texts[x - 1] = text;
  return texts;
}

}  // namespace

class TestSystemdetail : public QObject {
  Q_OBJECT
 private slots:
  void rowsAreExportedAsNumbersOrRefusedWhenEmpty() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    QCOMPARE(w.BExcel->text(), QStringLiteral("Excel-Export"));
    // Exporting the initial empty grid is refused before any file dialog opens.
    QVERIFY(!w.BExcelClick());
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gibt nichts zu exportieren.\n\nIch breche ab."));
    QVERIFY(env.prompter.fileDialogTitles.isEmpty());

    // Selects entry 4 as if it were picked from the drop-down list, giving rows to export.
    w.Combo1CloseUp(4);
    const QString xlsx = QString::fromStdString(env.state->DataFile("system.xlsx").string());
    env.prompter.fileNames << xlsx;
    QList<QUrl> opened;
    // Replaces URL opening, so the test records that the written file would be opened afterwards.
    env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    w.actExcel->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(xlsx)});
    QProcess p;
    // Reads the first worksheet out of the xlsx archive with the unzip tool.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY(p.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(p.readAllStandardOutput());
    // Cell A2, the first data row's number, is stored as a numeric value, not as a string.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\" s=\"\\d+\"><v>1</v></c>"))));
    // Seven shared strings, one per heading column, so every row cell after the heading is a
    // number.
    QCOMPARE(sheet.count(QStringLiteral("t=\"s\"")), 7);  // the heading only
  }

  // --- the window before any expansion ---------------------------------------------

  void freshWindowShowsThirteenEmptyRowsAndTheExplanation() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    QCOMPARE(env.state->windows.systemdetail, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Spielreihen aus der Systemabwicklung"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Tag 0 means no system is shown yet.
    QCOMPARE(w.Tag(), 0);
    QCOMPARE(w.Label2->text(), kInitialText);
    QCOMPARE(w.Label3->text(), QStringLiteral("V = Vollsystem, A = VEW-System"));
    QCOMPARE(w.Model()->rowCount(), 13);
    QCOMPARE(w.Model()->columnCount(), 7);
    QCOMPARE(w.Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reihe"));
    QCOMPARE(w.Model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Zahl 6"));
    // The 13 placeholder rows are empty in all six number columns.
    QCOMPARE(ShownRow(w, 13), QStringLiteral("     "));

    // 18 schemes plus the heading entry at index 0.
    QCOMPARE(w.Combo1->count(), 19);
    QCOMPARE(w.Combo1->currentIndex(), 0);
    QCOMPARE(w.Combo1->itemText(0), QStringLiteral("Abwicklungsschemata"));
    QCOMPARE(w.Combo1->itemText(1), QStringLiteral("A: 9 Zahlen in 12 Reihen"));
    QCOMPARE(w.Combo1->itemText(10), QStringLiteral("A: 10 Zahlen in 50 Reihen"));
    QCOMPARE(w.Combo1->itemText(18), QStringLiteral("V: 13 Zahlen in 1716 Reihen"));

    QVERIFY(w.bsSkinSpeedButton1->isEnabled());
    QVERIFY(w.actDrucken->isEnabled());
    QVERIFY(w.actDruckereinrichtung->isEnabled());
    QVERIFY(w.bsSkinSpeedButton19->isEnabled());  // help, opened in the help test
    QCOMPARE(w.actOeffnen->text(), QStringLiteral("Ö&ffnen..."));
    QCOMPARE(w.actSpeichern->text(), QStringLiteral("Speichern &unter..."));

    // Choosing the heading entry leaves the placeholder rows and text in place.
    ChooseEntry(w, 0);  // the heading does nothing
    QCOMPARE(w.Model()->rowCount(), 13);
    QCOMPARE(w.Label2->text(), kInitialText);
  }

  // --- expansion ---------------------------------------------------------------------

  void choosingAnEntryShowsTheSchemeAsPositions_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("description");
    // Entry 1 is 9 numbers in 12 rows. The full system would need 9 over 6, which is 84 rows, and
    // the description quotes that.
    QTest::newRow("A 609") << 1 << 12 << "1 2 3 4 5 6"
                           << "3 4 5 6 7 8"
                           << "9 Zahlen werden in 12 Reihen als VEW-System kombiniert. In einem Vollsystem wären aus "
                              "9 Zahlen 84 Reihen zu bilden.";
    // 7 over 6 gives 7 rows; the last row leaves out position 1.
    QTest::newRow("V 007") << 12 << 7 << "1 2 3 4 5 6"
                           << "2 3 4 5 6 7"
                           << "7 Zahlen werden in 7 Reihen als Vollsystem kombiniert.";
    // 13 over 6 gives 1716 rows, ending with the last six positions.
    QTest::newRow("V 013") << 18 << 1716 << "1 2 3 4 5 6"
                           << "8 9 10 11 12 13"
                           << "13 Zahlen werden in 1716 Reihen als Vollsystem kombiniert.";
  }
  void choosingAnEntryShowsTheSchemeAsPositions() {
    QFETCH(int, entry);
    QFETCH(int, rows);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, description);
    TestEnv env;
    TFSystemdetail w(*env.state);
    ChooseEntry(w, entry);
    QCOMPARE(w.Tag(), entry);
    QCOMPARE(w.Label2->text(), description);
    QCOMPARE(w.Model()->rowCount(), rows);
    // The grid holds one row more than the model, for the heading.
    QCOMPARE(w.Grid().rows, rows + 1);
    QCOMPARE(ShownRow(w, 1), first);
    QCOMPARE(ShownRow(w, rows), last);
    QCOMPARE(Number(w, 1), QStringLiteral("1"));
    QCOMPARE(Number(w, rows), QString::number(rows));
    // The view keeps its geometry through the model reset.
    QCOMPARE(w.GDetail->horizontalHeader()->sectionSize(0), 45);
    QCOMPARE(w.GDetail->horizontalHeader()->sectionSize(6), 50);
    QCOMPARE(w.GDetail->verticalHeader()->sectionSize(rows - 1), 18);
  }

  void anEmptyFieldOfASlipShowsAsZero() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    // A 0 on the slip is kept as an entry and shown as 0. It appears in the six rows that include
    // the first position.
    w.ShowSlipSystem(12, {0, 5, 9, 17, 23, 31, 44});
    QCOMPARE(w.Tag(), 12);
    QCOMPARE(w.Model()->rowCount(), 7);
    QCOMPARE(ShownRow(w, 1), QStringLiteral("0 5 9 17 23 31"));
    for (int k = 1; k <= 6; ++k) QCOMPARE(w.Model()->index(k - 1, 1).data().toString(), QStringLiteral("0"));
    QCOMPARE(ShownRow(w, 7), QStringLiteral("5 9 17 23 31 44"));
  }

  void aSlipThatDoesNotFitChangesNothing() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    // Too few numbers for system 12, and system 22 with seven numbers does not fit either. Both
    // calls are ignored, and the initial state remains.
    w.ShowSlipSystem(12, {1, 2, 3});  // system 12 takes seven numbers
    w.ShowSlipSystem(22, Ascending(1, 7));
    QCOMPARE(w.Tag(), 0);
    QCOMPARE(w.Model()->rowCount(), 13);
    QCOMPARE(w.Label2->text(), kInitialText);
  }

  void aLargeSystemFillsCompletelyAndALaterOneTakesOver() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    // 16 over 6 gives 8008 rows; the last one holds the six highest numbers, 11 to 16.
    w.ShowSlipSystem(21, Ascending(1, 16));
    QCOMPARE(w.Model()->rowCount(), 8008);
    QCOMPARE(w.Combo1->currentIndex(), -1);  // not offered for choosing, but named
    QCOMPARE(ComboShows(w), Label(21));
    QCOMPARE(ShownRow(w, 8008), QStringLiteral("11 12 13 14 15 16"));
    QCOMPARE(Number(w, 8008), QStringLiteral("8008"));

    // Another system chosen while the big one is still being shown: only the later one remains.
    int laterCalls = 0;
    // This timer fires while the second large expansion is still running, which shows that the
    // fill processes events. The call it makes must replace the large result instead of being
    // overwritten by it.
    QTimer::singleShot(0, &w, [&] {
      ++laterCalls;
      w.ShowSlipSystem(12, Ascending(20, 7));
    });
    w.ShowSlipSystem(21, Ascending(30, 16));
    // laterCalls equal to 1 shows the timer ran during the outer call, before the checks below.
    QCOMPARE(laterCalls, 1);
    QCOMPARE(w.Tag(), 12);
    QCOMPARE(w.Model()->rowCount(), 7);
    // 7 rows plus the heading; nothing of the 8008-row system is left.
    QCOMPARE(w.Grid().rows, 8);
    QCOMPARE(ShownRow(w, 7), QStringLiteral("21 22 23 24 25 26"));
    QCOMPARE(w.Label2->text(), QStringLiteral("7 Zahlen werden in 7 Reihen als Vollsystem kombiniert."));
    QCOMPARE(ComboShows(w), Label(12));
    // System 12 is offered in the combo at index 12, so the combo selects it again instead of
    // showing a placeholder.
    QCOMPARE(w.Combo1->currentIndex(), 12);
  }

  // --- row files ------------------------------------------------------------------------

  void emptyGridIsNotSaved() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    // Saving the initial empty grid gives one error message and opens no file dialog.
    w.BSavegrid->click();
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab."));
    QVERIFY(env.prompter.fileDialogTitles.isEmpty());
  }

  void savedRowsOpenAgainWithTheirSystem() {
    TestEnv env;
    const fs::path file = env.state->DataFile("zwoelf.lot6");
    {
      TFSystemdetail w(*env.state);
      w.ShowSlipSystem(14, {2, 7, 11, 19, 23, 31, 38, 42, 49});
      // The prompter hands this name to the save dialog.
      env.prompter.fileNames << QString::fromStdString(file.string());
      w.actSpeichern->trigger();
      QCOMPARE(env.prompter.fileDialogTitles, QStringList{QStringLiteral("Spielreihen speichern")});
      QVERIFY(env.prompter.messages.isEmpty());
    }
    const std::string text = ReadBytes(file);
    // The file starts with the column count 7, the row count 85 (84 rows plus heading) and the tag
    // 14, followed by the cells column by column, beginning with the heading "Reihe" and row
    // number 1.
    QVERIFY(text.starts_with("7\r\n85\r\n14\r\nReihe\r\n1\r\n"));

    TFSystemdetail again(*env.state);
    env.prompter.fileNames << QString::fromStdString(file.string());
    again.BOpengrid->click();
    QCOMPARE(env.prompter.fileDialogTitles.last(), QStringLiteral("Spielreihen öffnen"));
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(again.Tag(), 14);
    QCOMPARE(ComboShows(again), Label(14));
    QCOMPARE(again.Label2->text(), QStringLiteral("9 Zahlen werden in 84 Reihen als Vollsystem kombiniert."));
    QCOMPARE(again.Model()->rowCount(), 84);
    QCOMPARE(ShownRow(again, 1), QStringLiteral("2 7 11 19 23 31"));
    QCOMPARE(ShownRow(again, 84), QStringLiteral("19 23 31 38 42 49"));
    QCOMPARE(again.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Zahl 1"));

    // Saved again unchanged, the file is the same.
    const fs::path copy = env.state->DataFile("kopie");  // no extension given: the filter's is added
    // Without an extension, the dialog's filter adds .lot6, so the copy is compared at kopie.lot6.
    env.prompter.fileNames << QString::fromStdString(copy.string());
    again.BSavegrid->click();
    QCOMPARE(ReadBytes(env.state->DataFile("kopie.lot6")), text);
  }

  void aFailedWriteIsReported() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    w.ShowSlipSystem(12, Ascending(1, 7));
    // The folder "fehlt" is never created, so the write fails and the error names the file.
    env.prompter.fileNames << QString::fromStdString((env.state->folders.data / "fehlt" / "x.lot6").string());
    w.BSavegrid->click();
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Ich kann die Datei x.lot6 nicht speichern")));
  }

  void openingAnImperfectFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("message");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<bool>("description");  // Label2 describes slip system 12
    // A valid two-row file tagged 12, used as the source for the truncated variants.
    const QByteArray whole = QByteArray::fromStdString(RowFileText({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, "12"));
    // Cut after the first two columns (3 cells each): no row is complete, nothing changes.
    const QByteArray cut = whole.left(whole.indexOf("Zahl 2"));
    QTest::newRow("cut short: nothing complete, nothing changes") << cut << true << 12 << 7 << "2 3 4 5 6 7" << true;
    // Cut inside the last column: the complete first row opens, and a cut file claims no system.
    const QByteArray lastCut = whole.left(whole.size() - int(strlen("12\r\n")));
    // A file cut short still opens its complete rows but reports an error and takes tag 0.
    QTest::newRow("cut in the last column: complete rows, no system") << lastCut << true << 0 << 1 << "1 2 3 4 5 6"
                                                                     << false;
    // A huge row count in a tiny file is refused before any rows are allocated.
    QTest::newRow("30 bytes announcing 571,000 rows: nothing changes")
        << QByteArray("7\r\n571001\r\n12\r\nReihe\r\n1\r\n2\r\n") << true << 12 << 7 << "2 3 4 5 6 7" << true;
    QTest::newRow("twelve columns: nothing changes")
        << QByteArray("12\r\n2\r\n\r\n") + QByteArray(24, '1').replace("1", "1\r\n") << true << 12 << 7
        << "2 3 4 5 6 7" << true;
    QTest::newRow("a ticket file: nothing changes") << QByteArray(456, '\0') << true << 12 << 7 << "2 3 4 5 6 7" << true;
    // A file just over kMaxRowFileBytes is refused by its size.
    QTest::newRow("huge: nothing changes") << QByteArray(int(kw::kMaxRowFileBytes) + 10, '7') << true << 12 << 7
                                           << "2 3 4 5 6 7" << true;
    QTest::newRow("counts not numbers: nothing changes")
        << QByteArray("sieben\r\n3\r\n12\r\n") << true << 12 << 7 << "2 3 4 5 6 7" << true;
    QTest::newRow("empty file: nothing changes") << QByteArray() << true << 12 << 7 << "2 3 4 5 6 7" << true;
    QTest::newRow("no tag: no description") << QByteArray::fromStdString(RowFileText({{1, 2, 3, 4, 5, 6}}, "")) << false
                                            << 0 << 1 << "1 2 3 4 5 6" << false;
    QTest::newRow("tag of no slip system") << QByteArray::fromStdString(RowFileText({{1, 2, 3, 4, 5, 6}}, "302"))
                                           << false << 0 << 1 << "1 2 3 4 5 6" << false;
  }
  void openingAnImperfectFile() {
    QFETCH(QByteArray, content);
    QFETCH(bool, message);
    QFETCH(int, tag);
    QFETCH(int, rows);
    QFETCH(QString, lastRow);
    QFETCH(bool, description);
    TestEnv env;
    TFSystemdetail w(*env.state);
    w.ShowSlipSystem(12, Ascending(1, 7));
    const fs::path file = env.state->DataFile("kaputt.lot6");
    WriteBytes(file, content.toStdString());
    env.prompter.fileNames << QString::fromStdString(file.string());
    w.BOpengrid->click();

    if (message) {
      QCOMPARE(env.prompter.messages.size(), 1);
      QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
      // The expected text comes from the decoder itself, so the test checks that the window shows
      // the decoder's message unchanged.
      const kw::RowFileResult expected = kw::DecodeRowFile(kw::Bytes(content.begin(), content.end()));
      QCOMPARE(env.prompter.LastText(), QString::fromStdString(expected.error));
    } else {
      QVERIFY(env.prompter.messages.isEmpty());
    }
    // On refusal the earlier system 12 with positions 1 to 7 must remain: tag 12, seven rows, last
    // row "2 3 4 5 6 7".
    QCOMPARE(w.Tag(), tag);
    QCOMPARE(w.Model()->rowCount(), rows);
    QCOMPARE(ShownRow(w, rows), lastRow);
    QCOMPARE(w.Label2->text(),
             description ? QStringLiteral("7 Zahlen werden in 7 Reihen als Vollsystem kombiniert.") : QString());
    // Tag 0 puts the combo back on its heading entry.
    QCOMPARE(ComboShows(w), tag ? Label(tag) : QStringLiteral("Abwicklungsschemata"));
  }

  void aFileThatCannotBeReadIsNamedAndNothingChanges() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    w.ShowSlipSystem(12, Ascending(1, 7));
    env.prompter.fileNames << QString::fromStdString(env.state->DataFile("weg.lot6").string());
    w.BOpengrid->click();
    QCOMPARE(env.prompter.messages.size(), 1);
    // A file that does not exist is named in the error, and the shown rows stay.
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Ich kann die Datei weg.lot6 nicht lesen")));
    QCOMPARE(w.Tag(), 12);
    QCOMPARE(w.Model()->rowCount(), 7);
  }

  void aCancelledDialogDoesNothing() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    w.ShowSlipSystem(12, Ascending(1, 7));
    // No file names are queued, so both dialogs count as cancelled. Their titles are still
    // recorded.
    w.BOpengrid->click();
    w.BSavegrid->click();
    QCOMPARE(env.prompter.fileDialogTitles.size(), 2);
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(w.Model()->rowCount(), 7);
    // Nothing was written into the data folder.
    QVERIFY(fs::is_empty(env.state->folders.data));
  }

  // --- frequencies ----------------------------------------------------------------------

  void statistikCountsTheRowsOfTheGrid() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    // With the placeholder rows, every number shows " -".
    QCOMPARE(FrequenciesShownBy(w), Frequencies({}));

    // Seven numbers in 7 rows of six: each row leaves out one number, so each number appears in 6
    // rows.
    w.ShowSlipSystem(12, {3, 8, 15, 22, 30, 41, 47});  // each number in six of the seven rows
    QCOMPARE(FrequenciesShownBy(w),
             Frequencies({{3, "6"}, {8, "6"}, {15, "6"}, {22, "6"}, {30, "6"}, {41, "6"}, {47, "6"}}));

    // 12 rows of 6 give 72 cells over 9 positions, so each position appears 8 times. The counts
    // are for positions, not drawn numbers.
    ChooseEntry(w, 1);  // 609: 12 rows over the positions 1..9, each position in 8 of them
    QCOMPARE(FrequenciesShownBy(w),
             Frequencies({{1, "8"}, {2, "8"}, {3, "8"}, {4, "8"}, {5, "8"}, {6, "8"}, {7, "8"}, {8, "8"}, {9, "8"}}));
  }

  void frequencyViewShowsSixRowsAndStartsFreshEachTime() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    const fs::path file = env.state->DataFile("sechs.lot6");
    // Six identical rows: numbers 1 to 6 each appear 6 times.
    WriteBytes(file, RowFileText(std::vector<kw::Row6>(6, kw::Row6{1, 2, 3, 4, 5, 6}), ""));
    env.prompter.fileNames << QString::fromStdString(file.string());
    w.BOpengrid->click();

    QPointer<TFStatistik2> first;
    auto markCell = [](TFStatistik2& view) {
      // A caller may colour cells; the next opening must not show it.
      view.PNummerWert[7]->setStyleSheet(QStringLiteral("QLabel{background-color:red;}"));
      // PNummerWert is indexed by the number itself, so index 7 is the cell for number 7.
      view.PNummerWert[7]->setText(QStringLiteral("99"));
    };
    QCOMPARE(FrequenciesShownBy(w, &first, markCell),
             Frequencies({{1, "6"}, {2, "6"}, {3, "6"}, {4, "6"}, {5, "6"}, {6, "6"}}));
    // The view deletes itself on close, which takes effect only once deferred deletes are
    // processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());  // destroyed when closed

    QString styleSeven;
    QPointer<TFStatistik2> second;
    QCOMPARE(
        FrequenciesShownBy(w, &second, [&](TFStatistik2& view) { styleSeven = view.PNummerWert[7]->styleSheet(); }),
        Frequencies({{1, "6"}, {2, "6"}, {3, "6"}, {4, "6"}, {5, "6"}, {6, "6"}}));
    // A new view is built each time, so styling from the previous one does not carry over.
    QVERIFY(!styleSeven.contains(QStringLiteral("red")));
  }

  void frequencyBoardLayout() {
    TestEnv env;
    // Index 49 is number 49; index 0 is unused.
    std::array<int, 50> counts{};
    counts[49] = 1234;
    QPointer<TFStatistik2> view = TFStatistik2::Create(*env.state, counts, nullptr);
    QCOMPARE(view->objectName(), QStringLiteral("FStatistik2"));
    QCOMPARE(view->windowTitle(), QStringLiteral("Häufigkeitsverteilung"));
    QVERIFY(view->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(view->P1->geometry().size(), QSize(224, 245));
    QCOMPARE(view->P1->x(), 5);
    QCOMPARE(view->Tool1Caption->text(), QStringLiteral("Verteilung der Zahlen auf die Reihen"));
    QVERIFY(view->Tool1->isAncestorOf(view->Tool1Caption));
    QVERIFY(view->Tool2->isAncestorOf(view->bsSkinSpeedButton2));
    struct Cell {
      int x;
      QRect label, value;
    };
    // The labels are 32 wide, and each number takes 35 in height (label 15, value 20), laid out
    // seven to a row. Number 9 is column 1, row 1, at (32, 35). Number 49 is column 6, row 6, at
    // (192, 210). The board is 7×32 by 7×35, which is 224 by 245.
    for (const Cell& c : {Cell{1, {0, 0, 32, 15}, {0, 15, 32, 20}}, Cell{9, {32, 35, 32, 15}, {32, 50, 32, 20}},
                          Cell{49, {192, 210, 32, 15}, {192, 225, 32, 20}}}) {
      auto* label = view->P1->findChild<QLabel*>(QStringLiteral("LNummer%1").arg(c.x));
      auto* value = view->P1->findChild<QLabel*>(QStringLiteral("PNummerWert%1").arg(c.x));
      QVERIFY(label && value);
      QCOMPARE(label->geometry(), c.label);
      QCOMPARE(value->geometry(), c.value);
      QCOMPARE(label->text(), QString::number(c.x));
      QCOMPARE(label->font().family(), QStringLiteral("Arial"));
      QCOMPARE(label->font().pointSize(), 8);
      QVERIFY(value->font().bold());
    }
    QCOMPARE(view->PNummerWert[49]->text(), QStringLiteral("1234"));
    // A count of zero shows as " -".
    QCOMPARE(view->PNummerWert[48]->text(), QStringLiteral(" -"));
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view.isNull());
  }

  // --- transparency ---------------------------------------------------------------------

  void sliderSetsTheWindowsAlpha_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("alpha");
    QTest::newRow("far right") << 150 << 50;
    QTest::newRow("middle") << 75 << 125;
    QTest::newRow("back to 0: opaque") << 0 << 255;
  }
  void sliderSetsTheWindowsAlpha() {
    QFETCH(int, value);
    QFETCH(int, alpha);
    TestEnv env;
    TFSystemdetail w(*env.state);
    QCOMPARE(w.Slider1->minimum(), 0);
    QCOMPARE(w.Slider1->maximum(), 150);
    // Moving to 100 first makes the next setValue a real change even for 0, so the slider's signal
    // fires.
    w.Slider1->setValue(100);
    w.Slider1->setValue(value);
    // The expected values are 50 at 150 and 125 at 75, and 0 is fully opaque at 255.
    QCOMPARE(qRound(w.windowOpacity() * 255), alpha);
  }

  // --- main window ----------------------------------------------------------------------

  void menuEntriesOpenOneWindowEach() {
    TestEnv env;
    TFAuswertung main(*env.state);
    QVERIFY(main.actSchemata->isEnabled());
    QVERIFY(main.actNueberK->isEnabled());
    // No detail window exists until the menu asks for one.
    QVERIFY(!env.state->windows.systemdetail);

    main.actSchemata->trigger();
    TFSystemdetail* detail = env.state->windows.systemdetail;
    QVERIFY(detail && detail->isVisible());
    detail->ShowSlipSystem(12, Ascending(1, 7));
    detail->showMinimized();
    detail->close();
    // The second trigger reuses the registered window and brings it back from minimized and
    // closed.
    main.actSchemata->trigger();
    QCOMPARE(env.state->windows.systemdetail, detail);
    QVERIFY(detail->isVisible());
    QVERIFY(!detail->isMinimized());
    // Tag 12 shows that the rows from before closing are still there.
    QCOMPARE(detail->Tag(), 12);  // the same window with its last rows

    main.actNueberK->trigger();
    FNueberK* calc = env.state->windows.nueberK;
    QVERIFY(calc && calc->isVisible());
    calc->close();
    main.actNueberK->trigger();
    // The calculator is likewise one window, reused after closing.
    QCOMPARE(env.state->windows.nueberK, calc);
    QVERIFY(calc->isVisible());
  }
};

KW_QTEST_MAIN(TestSystemdetail)
#include "tst_systemdetail.moc"
