/*
 * Qt tests for the ticket tabs of the evaluation window. They cover opening ticket files into
 * numbered tabs and the listing grid each tab's frame fills, the messages for missing, bad or
 * cut-off files, and finding the demo file. They also cover closing ticket tabs, the system-detail
 * popup and closing result tabs one at a time or all together. The helpers encode tickets and
 * write them with WriteFileAtomically, and MainWindowEnv builds a main window over a prepared
 * TestEnv. The env's prompter records each message and dialog title and hands out scripted file
 * names and answers. Every slot builds its own env, so no state passes from one test to the next.
 */
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "analysis/TFAnalyse.h"
#include "TestSupport.h"
#include "common/GridModel.h"
#include "data/QuotaFiles.h"
#include "data/TicketListing.h"
#include "evaluation/ResultFrames.h"
#include "evaluation/TFrameAuswertung.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "systems/Expansion.h"
#include "systems/TFSystemdetail.h"

namespace fs = std::filesystem;

namespace {

// Builds a normal ticket from (box, numbers) pairs. Boxes are numbered from 1, and boxes not
// listed keep their default contents.
kw::TGetippt Normal(int nr, const std::string& name, std::vector<std::pair<int, std::array<std::uint8_t, 6>>> boxes) {
  kw::TGetippt t;
  t.Nr = nr;
  t.name = name;
  t.spiel77 = "1234567";
  t.KastDef = 12;
  t.VTag = 1;
  // Box numbers are 1-based, so {2, {...}} fills nz[1].
  for (const auto& [box, numbers] : boxes) t.nz[std::size_t(box - 1)] = numbers;
  return t;
}

// System 610 (slip system 4) in box 2 over 3, 6, ..., 30; box 1 unused.
kw::TGetippt System610(int nr) {
  kw::TGetippt t;
  t.Nr = nr;
  t.name = "S1";
  t.spiel77 = "7654321";
  t.system = true;
  t.KastDef = 6;
  t.VTag = 3;
  // Index 1 is box 2; slip system 4 is the value that shows as "610" in the listing and as the
  // detail window's tag.
  t.sysNr[1] = 4;
  // For i = 0..9 this stores 3, 6, ..., 30, ten numbers.
  for (int i = 0; i < 10; ++i) t.sysz[1][std::size_t(i)] = std::uint8_t(3 * (i + 1));
  return t;
}

// One system and two normal tickets: rows 1-2 (N1), 3 (S1), 4 (N2).
fs::path WriteFamilyFile(const TestEnv& env, const std::string& name = "familie.kgl") {
  // The name may include a subfolder, but that folder must already exist.
  const fs::path file = env.state->folders.data / name;
  const std::vector<kw::TGetippt> tickets = {
      Normal(1, "N1", {{2, {1, 2, 3, 4, 5, 6}}, {5, {7, 8, 9, 10, 11, 12}}}),
      System610(2),
      Normal(3, "N2", {{1, {13, 14, 15, 16, 17, 18}}}),
  };
  // WriteFileAtomically returns an empty string on success and an error text otherwise; qFatal
  // ends the whole run, because no test can go on without this file.
  if (!kw::WriteFileAtomically(file, kw::EncodeTickets(tickets)).empty()) qFatal("cannot write %s", name.c_str());
  return file;
}

// Converts a path to the QString that the tab API and the prompter expect.
QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

// Counts the pages that are shown; a close that walks through the tabs shows each one in turn.
struct ShowCounter : QObject {
  int shows = 0;
  // Returns false, so every event still reaches the page; the filter only counts.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++shows;
    return false;
  }
};

struct MainWindowEnv {
  TestEnv env{true};
  std::unique_ptr<TFAuswertung> window;
  // The data folder is prepared before the window is built from the same state.
  MainWindowEnv() {
    PrepareDataFolder(*env.state);
    window = std::make_unique<TFAuswertung>(*env.state);
  }
  TicketTabs& tabs() { return *window->ticketTabs; }
  QTabWidget* PC2() { return window->PC2; }
  // Looks up a start-panel button by object name; it gives nullptr if the name does not match, and
  // the test's click would then crash.
  QPushButton* Button100(const char* name) { return window->p100->findChild<QPushButton*>(QLatin1String(name)); }
  // Copies the demo file from one level above the shipped folder into the program folder.
  // std::filesystem::copy_file fails if the target exists, so call this once per env.
  void CopyDemoIntoProgramFolder() {
    fs::copy_file(fs::path(KW_SHIPPED_DIR) / ".." / kw::kDemoTicketFileName,
                  env.state->folders.program / kw::kDemoTicketFileName);
  }
};

}  // namespace

// Each slot is run by QtTest as its own test case.
class TestTicketTabs : public QObject {
  Q_OBJECT
 private slots:
  // Each box's "Quote ×" after the shipped Saturday quotas; without quotas "–", and back.
  void factorColumnShowsTheForecastAndFollowsTheQuotas() {
    MainWindowEnv m;
    std::string error;
    // The error text is an out-parameter and stays empty on success.
    m.env.state->Day(DrawDay::Saturday).quotas = kw::ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
    QCOMPARE(error, std::string());
    const fs::path file = m.env.state->folders.data / "beliebt.kgl";
    // Box 1 holds commonly played numbers, box 2 high numbers and box 3 a mix, giving rows 0, 1
    // and 2 of the grid.
    const std::vector<kw::TGetippt> tickets{
        Normal(1, "N1", {{1, {3, 7, 9, 11, 17, 19}}, {2, {33, 35, 38, 42, 44, 47}}, {3, {4, 15, 23, 30, 37, 48}}})};
    QCOMPARE(kw::WriteFileAtomically(file, kw::EncodeTickets(tickets)), std::string());
    QVERIFY(m.tabs().OpenTicketFile(Path(file)));
    // Column 30 is the last of the 31 columns, the "Quote ×" forecast.
    auto cell = [&m](int row) { return m.tabs().ActiveFrame()->g1->model()->index(row, 30); };
    QCOMPARE(m.tabs().ActiveFrame()->g1->model()->headerData(30, Qt::Horizontal).toString(), QStringLiteral("Quote ×"));
    const QString legend = m.tabs().ActiveFrame()->g1->model()->headerData(30, Qt::Horizontal, Qt::ToolTipRole).toString();
    QVERIFY2(legend.contains(QStringLiteral("Beliebte und unbeliebte Reihen")), qPrintable(legend));
    // The most played numbers pay least, high numbers most (the help page names 0,41 and 1,33).
    const QLocale german(QLocale::German);
    bool ok = false;
    // The cell shows a decimal comma, so it is parsed with a German locale; "0,41" reads as 0.41.
    const double popular = german.toDouble(cell(0).data().toString(), &ok);
    QVERIFY2(ok && popular > 0.3 && popular < 0.55, qPrintable(cell(0).data().toString()));
    const double rare = german.toDouble(cell(1).data().toString(), &ok);
    QVERIFY2(ok && rare > 1.2 && rare < 1.5, qPrintable(cell(1).data().toString()));
    // Low factors get a red background and high factors a green one.
    QCOMPARE(cell(0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 199, 199));
    QCOMPARE(cell(1).data(Qt::BackgroundRole).value<QColor>(), QColor(198, 239, 206));
    // Kept so the test can check that the same value returns once the quotas are back.
    const QString middle = cell(2).data().toString();
    // Nothing has changed since the tab opened, so no refresh happens and the call returns false.
    QVERIFY(!m.tabs().RefreshFactorsIfChanged());

    // The table is moved out and then cleared, so the day's quotas are surely empty whatever a
    // moved-from table holds.
    kw::QuotaTable kept = std::move(m.env.state->Day(DrawDay::Saturday).quotas);
    m.env.state->Day(DrawDay::Saturday).quotas.clear();
    // Now the quotas differ, so the factors are rebuilt and the call returns true.
    QVERIFY(m.tabs().RefreshFactorsIfChanged());
    QCOMPARE(cell(0).data().toString(), QStringLiteral("–"));
    QVERIFY(!cell(0).data(Qt::BackgroundRole).isValid());
    // With no quotas the tooltip explains that at least 200 draws are needed.
    QVERIFY(m.tabs().ActiveFrame()->g1->model()->headerData(30, Qt::Horizontal, Qt::ToolTipRole).toString().contains(
        QStringLiteral("brauche ich mindestens 200 Ziehungen")));

    m.env.state->Day(DrawDay::Saturday).quotas = std::move(kept);
    // Restoring the quotas counts as another change and rebuilds the column.
    QVERIFY(m.tabs().RefreshFactorsIfChanged());
    QCOMPARE(cell(2).data().toString(), middle);
  }

  void openedFileBecomesTheActiveTabWithItsListing() {
    MainWindowEnv m;
    const fs::path file = WriteFamilyFile(m.env);
    // Before any tab exists, the start panel p100 shows and the close button BKr1 is disabled.
    QVERIFY(m.window->p100->isVisibleTo(m.window.get()));
    QVERIFY(!m.window->BKr1->isEnabled());
    QVERIFY(m.window->actOeffnen->isEnabled());

    // The prompter hands this name to the open-file dialog the action raises.
    m.env.prompter.fileNames << Path(file);
    m.window->actOeffnen->trigger();
    QCOMPARE(m.env.prompter.fileDialogTitles, QStringList{QStringLiteral("Öffne Lottoschein-Datei")});
    QVERIFY(m.env.prompter.messages.isEmpty());

    // The first ticket tab is numbered 1 in its object name, in its tag property and in the frame
    // name "Ausw1".
    QCOMPARE(m.PC2()->count(), 1);
    QWidget* page = m.PC2()->widget(0);
    QCOMPARE(page->objectName(), QStringLiteral("TabAusw1"));
    QCOMPARE(page->property("tag").toInt(), 1);
    QCOMPARE(m.PC2()->tabText(0), QStringLiteral("familie.kgl"));
    QCOMPARE(m.PC2()->currentIndex(), 0);
    QVERIFY(!m.window->p100->isVisibleTo(m.window.get()));
    QVERIFY(m.PC2()->isVisibleTo(m.window.get()));
    QVERIFY(m.window->BKr1->isEnabled() && m.window->BKr2->isEnabled());

    auto* frame = page->findChild<TFrameAuswertung*>(QStringLiteral("Ausw1"));
    QVERIFY(frame);
    QCOMPARE(m.tabs().ActiveFrame(), frame);
    QCOMPARE(m.tabs().ActiveTicketIndex(), 0);
    QCOMPARE(m.env.state->ticketLists.size(), std::size_t(1));
    QCOMPARE(m.env.state->ticketLists[0].size(), std::size_t(3));
    // The label counts one system ticket and two normal tickets.
    QCOMPARE(frame->LBez->text(), QStringLiteral("Eingelesen: ein Systemschein und 2 Normalscheine"));
    // Four rows: two for N1's boxes 2 and 5, one for S1 and one for N2.
    QCOMPARE(frame->g1->model()->rowCount(), 4);
    QCOMPARE(frame->g1->model()->columnCount(), 31);  // the numbers, then "Quote ×"
    QCOMPARE(frame->g1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name/Tippgem."));
    // The given widths are the least; a name or heading wider in this font widens its column.
    QVERIFY(frame->g1->columnWidth(0) >= 35);
    QVERIFY(frame->g1->columnWidth(1) >= 100);
    // Column 2 reads "normal" on a ticket's first row, an indented "Reihe n" on its further rows,
    // and the system name on a system row.
    QCOMPARE(frame->g1->model()->index(0, 2).data().toString(), QStringLiteral("normal"));
    QCOMPARE(frame->g1->model()->index(1, 2).data().toString(), QStringLiteral("    Reihe 2"));
    QCOMPARE(frame->g1->model()->index(2, 2).data().toString(), QStringLiteral("610"));
    // Column 13 of the system row holds 30, the last of S1's ten numbers.
    QCOMPARE(frame->g1->model()->index(2, 13).data().toString(), QStringLiteral("30"));
    // The hidden helper grid keeps the slip system number 4 on the same row.
    QCOMPARE(frame->GridPufAna1->model()->index(2, 0).data().toString(), QStringLiteral("4"));
    QVERIFY(frame->GridPufAna1->isHidden());
    QVERIFY(frame->LDatei->isHidden());
    QCOMPARE(frame->LDatei->text(), Path(file));
    // At least its 118 pixels, and as wide as its longest caption needs.
    QVERIFY(frame->PObenRechts->width() >= 118);
    QVERIFY(frame->PObenRechts->width() >= frame->BTG->sizeHint().width());
    // "Analyse" hands the tab's tickets to the analysis window.
    frame->PAnalyse->click();
    QVERIFY(m.env.state->windows.analyse);
    QCOMPARE(m.env.state->windows.analyse->LEingelesen->text(), QStringLiteral("familie.kgl"));
    // The analysis window gets as many rows as BuildAllTicketRows expands from this tab's ticket
    // list.
    QCOMPARE(m.env.state->windows.analyse->Input().R(),
             int(kw::BuildAllTicketRows(m.env.state->ticketLists[0]).rows.size()));  // the rows the evaluation plays
    QVERIFY(m.env.state->windows.analyse->Input().R() > 0);
    QCOMPARE(frame->PCG2->count(), 0);
    QCOMPARE(frame->g1->property("tag").toInt(), 1);
  }

  void missingOrUnreadableFileOpensNoTab() {
    MainWindowEnv m;
    // A missing file gives one Information message and no tab.
    QVERIFY(!m.tabs().OpenTicketFile(Path(m.env.state->folders.data / "weg.kgl")));
    QCOMPARE(m.env.prompter.messages.size(), 1);
    QCOMPARE(m.env.prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(m.env.prompter.LastText(), QStringLiteral("Die Datei weg.kgl wurde nicht gefunden.\n\nIch breche ab."));

    const fs::path empty = m.env.state->folders.data / "leer.kgl";
    // 100 zero bytes are less than one 228-byte record, so the file cannot be read and an Error
    // message follows.
    QVERIFY(kw::WriteFileAtomically(empty, kw::Bytes(100, 0)).empty());  // not one whole record
    QVERIFY(!m.tabs().OpenTicketFile(Path(empty)));
    QCOMPARE(m.env.prompter.messages.size(), 2);
    QCOMPARE(m.env.prompter.messages[1].kind, Prompter::Kind::Error);

    // After both failures nothing is open: there is no tab and no ticket list, the start panel
    // shows, there is no active frame and the index is -1.
    QCOMPARE(m.PC2()->count(), 0);
    QVERIFY(m.env.state->ticketLists.empty());
    QVERIFY(m.window->p100->isVisibleTo(m.window.get()));
    QCOMPARE(m.tabs().ActiveFrame(), nullptr);
    QCOMPARE(m.tabs().ActiveTicketIndex(), -1);
  }

  // A bad record opens nothing and names the record; a partial last record is told, the
  // whole tickets before it open.
  void aTicketFileWithABadRecordOpensNothing() {
    MainWindowEnv m;
    const fs::path file = WriteFamilyFile(m.env, "kaputt.kgl");
    kw::Bytes bytes = *kw::ReadWholeFile(file);
    // The offset skips two whole records into N2's record; 101 is out of range, and the message
    // names record 3, counted from 1.
    bytes[2 * kw::kTicketRecordSize + 45 + 3] = 101;  // N2, box 1, fourth number
    QVERIFY(kw::WriteFileAtomically(file, bytes).empty());
    QVERIFY(!m.tabs().OpenTicketFile(Path(file)));
    QCOMPARE(m.env.prompter.Texts(),
             QStringList{QStringLiteral("Die Datei kaputt.kgl ist keine gültige Spielschein-Datei: Datensatz 3 hat im "
                                        "Kasten 1 die ungültige Zahl 101.\n\nIch breche ab.")});
    QCOMPARE(m.env.prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(m.PC2()->count(), 0);
    QVERIFY(m.env.state->ticketLists.empty());

    const fs::path cut = WriteFamilyFile(m.env, "kurz.kgl");
    bytes = *kw::ReadWholeFile(cut);
    // Cutting 28 bytes leaves the third record at 200 of its 228 bytes.
    bytes.resize(bytes.size() - 28);
    QVERIFY(kw::WriteFileAtomically(cut, bytes).empty());
    m.env.prompter.messages.clear();
    // The open still succeeds, with the two whole tickets before the cut.
    QVERIFY(m.tabs().OpenTicketFile(Path(cut)));
    QCOMPARE(m.env.prompter.Texts(),
             QStringList{QStringLiteral("Die Datei kurz.kgl endet mit einem unvollständigen Spielschein (200 von 228 "
                                        "Bytes).\n\nIch lese nur die 2 vollständigen Spielscheine davor ein.")});
    QCOMPARE(m.env.state->ticketLists.at(0).size(), std::size_t(2));
  }

  void demoFileFromTheProgramFolder() {
    MainWindowEnv m;
    m.Button100("BDemo100")->click();
    // Without a demo file in the program folder, BDemo100 only reports it and opens no tab.
    QCOMPARE(m.env.prompter.LastText(),
             QStringLiteral("Bedauere, die Demo-Datei wurde nicht gefunden. Da sie zum Installationsumfang von "
                            "Kugelwerk gehört, wurde sie offensichtlich gelöscht.\n\nIch muss leider abbrechen."));
    QCOMPARE(m.env.prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(m.PC2()->count(), 0);

    m.CopyDemoIntoProgramFolder();
    // Once the file is copied in, the demo action opens it as demo.kgl without adding a message,
    // so the count stays at 1.
    m.window->actDemo->trigger();
    QCOMPARE(m.PC2()->count(), 1);
    QCOMPARE(m.PC2()->tabText(0), QStringLiteral("demo.kgl"));
    QVERIFY(m.tabs().ActiveFrame()->LBez->text().startsWith(QStringLiteral("Eingelesen: ")));
    QVERIFY(m.tabs().ActiveFrame()->g1->model()->rowCount() > 10);
    QCOMPARE(m.env.prompter.messages.size(), 1);
  }

  void installedDemoLiesBesideTheShippedData() {
    // A bare TestEnv with no main window; the demo is placed in a share folder beside the program
    // folder and set as the shipped folder.
    TestEnv env;
    const fs::path share = env.state->folders.program / ".." / "share";
    fs::create_directories(share);
    fs::copy_file(fs::path(KW_SHIPPED_DIR) / ".." / kw::kDemoTicketFileName, share / kw::kDemoTicketFileName);
    env.state->folders.shipped = share;
    QTabWidget pc2;
    QWidget p100;
    QPushButton b1, b2;
    // TicketTabs also works over plain widgets: a tab widget, a start panel and two buttons.
    TicketTabs tabs(*env.state, &pc2, &p100, &b1, &b2);
    // The demo is found in the shipped folder, and no message is raised.
    QVERIFY(tabs.OpenDemoFile());
    QVERIFY(env.prompter.messages.isEmpty());
  }

  // Opening a ticket file remembers how it was (a later save over another's change is refused) and
  // clears what a killed save left beside it.
  void openingRemembersTheFileAndClearsLeftovers() {
    MainWindowEnv m;
    const fs::path folder = m.env.state->folders.data / "Tippgemeinschaft";
    fs::create_directories(folder);
    const fs::path file = WriteFamilyFile(m.env, "Tippgemeinschaft/familie.kgl");
    // A leftover temporary file of the form name.kwtmp..., next to the ticket file.
    const fs::path leftover = folder / "familie.kgl.kwtmp123-0";
    QVERIFY(kw::WriteFileAtomically(leftover, kw::Bytes{1}).empty());
    // Backdated by two hours before the open; the open is expected to delete it.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(2));
    QVERIFY(m.tabs().OpenTicketFile(Path(file)));
    QVERIFY(!fs::exists(leftover));
    // Just after opening, the stored stamp matches the file on disk.
    QCOMPARE(m.env.state->fileStamps.CheckUnchanged(file), std::string());
    // Rewritten with the same bytes, and CheckUnchanged still reports the file as changed on disk.
    WriteFamilyFile(m.env, "Tippgemeinschaft/familie.kgl");
    QCOMPARE(m.env.state->fileStamps.CheckUnchanged(file), kw::ChangedOnDiskMessage(file));
  }

  void closedTabNumbersAreNotReused() {
    MainWindowEnv m;
    const fs::path file = WriteFamilyFile(m.env);
    m.env.prompter.fileNames << Path(file);
    m.Button100("BOeffnen100")->click();
    QCOMPARE(m.PC2()->count(), 1);
    QSignalSpy closed(&m.tabs(), &TicketTabs::TicketTabClosed);
    // BKr2 closes the active ticket tab, emits TicketTabClosed once and brings back the start
    // panel.
    m.window->BKr2->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(m.PC2()->count(), 0);
    QVERIFY(m.window->p100->isVisibleTo(m.window.get()));
    QVERIFY(!m.PC2()->isVisibleTo(m.window.get()));

    // The new tab is number 2, and its ticket index is 1 because the closed tab's list stays in
    // ticketLists.
    QVERIFY(m.tabs().OpenTicketFile(Path(file)));
    QCOMPARE(m.PC2()->widget(0)->objectName(), QStringLiteral("TabAusw2"));
    QVERIFY(m.PC2()->widget(0)->findChild<TFrameAuswertung*>(QStringLiteral("Ausw2")));
    QCOMPARE(m.tabs().ActiveTicketIndex(), 1);
    QCOMPARE(m.env.state->ticketLists.size(), std::size_t(2));  // the closed tab's tickets stay

    QVERIFY(m.tabs().OpenTicketFile(Path(WriteFamilyFile(m.env, "zwei.kgl"))));
    QCOMPARE(m.PC2()->count(), 2);
    QCOMPARE(m.PC2()->currentIndex(), 1);
    QCOMPARE(m.tabs().ActiveTicketIndex(), 2);
    // Switching tabs changes the active ticket index to that page's list, here 1.
    m.PC2()->setCurrentIndex(0);
    QCOMPARE(m.tabs().ActiveTicketIndex(), 1);

    // BKr1 closes every ticket tab and disables BKr2; all three ticket lists remain.
    m.window->BKr1->click();
    QCOMPARE(m.PC2()->count(), 0);
    QVERIFY(m.window->p100->isVisibleTo(m.window.get()));
    QVERIFY(!m.window->BKr2->isEnabled());
    QCOMPARE(m.env.state->ticketLists.size(), std::size_t(3));
  }

  void requireTicketTabOffersTheDemo() {
    MainWindowEnv m;
    m.CopyDemoIntoProgramFolder();
    const QString question = QStringLiteral(
        "Sie haben keinen Spielschein für die Auswertung eingelesen.\n\nSoll ich einen Demo-Schein laden? "
        "Andernfalls breche ich erst einmal ab.");
    // Answering No to the demo question leaves nothing open and returns false.
    m.env.prompter.answers << Prompter::Answer::No;
    QVERIFY(!m.tabs().RequireTicketTab());
    QCOMPARE(m.env.prompter.LastText(), question);
    QCOMPARE(m.PC2()->count(), 0);

    m.env.prompter.answers << Prompter::Answer::Yes;
    // Answering Yes loads demo.kgl and returns true.
    QVERIFY(m.tabs().RequireTicketTab());
    QCOMPARE(m.PC2()->tabText(0), QStringLiteral("demo.kgl"));

    const int asked = m.env.prompter.messages.size();
    // With a tab already open it returns true without asking again.
    QVERIFY(m.tabs().RequireTicketTab());
    QCOMPARE(m.env.prompter.messages.size(), asked);
  }

  void popupShowsTheRowsOfTheSelectedSystemBox() {
    MainWindowEnv m;
    QVERIFY(m.tabs().OpenTicketFile(Path(WriteFamilyFile(m.env))));
    TFrameAuswertung* frame = m.tabs().ActiveFrame();
    // Both system actions stay disabled until a system row is current.
    QVERIFY(!frame->TippreihendesSystemsanzeigen1->isEnabled());
    QVERIFY(!frame->TippreihendesSystemsausdrucken1->isEnabled());

    frame->g1->setCurrentIndex(frame->g1->model()->index(0, 5));  // a normal row
    QVERIFY(!frame->TippreihendesSystemsanzeigen1->isEnabled());
    // SelectedSystemRow gives 0 on a normal row; on the 610 row, model row 2, it gives 3.
    QCOMPARE(frame->SelectedSystemRow(), 0);
    frame->g1->setCurrentIndex(frame->g1->model()->index(2, 1));  // the 610 row
    QVERIFY(frame->TippreihendesSystemsanzeigen1->isEnabled());
    QVERIFY(frame->TippreihendesSystemsausdrucken1->isEnabled());
    QCOMPARE(frame->SelectedSystemRow(), 3);

    QVERIFY(!m.env.state->windows.systemdetail);
    frame->TippreihendesSystemsanzeigen1->trigger();
    TFSystemdetail* detail = m.env.state->windows.systemdetail;
    QVERIFY(detail);
    QVERIFY(detail->isVisible());
    QCOMPARE(detail->Tag(), 4);
    std::vector<int> numbers;
    for (int i = 1; i <= 10; ++i) numbers.push_back(3 * i);
    // Expands slip system 4 over 3, 6, ..., 30 in the same way the detail window must, giving 30
    // rows.
    const std::vector<kw::Row6> rows = kw::ExpandSlipSystem(4, numbers);
    QCOMPARE(detail->Grid().rows, int(rows.size()) + 1);
    // The grid has 31 rows: a heading row 0 and the 30 expanded rows.
    QCOMPARE(detail->Grid().rows, 31);
    for (int c = 0; c < 6; ++c) {
      // Grid rows 1 and 30, columns 1 to 6, must equal the first and last expanded rows.
      QCOMPARE(detail->Grid().At(1, c + 1), std::to_string(rows[0][std::size_t(c)]));
      QCOMPARE(detail->Grid().At(30, c + 1), std::to_string(rows[29][std::size_t(c)]));
    }

    // an existing detail window is used again
    frame->TippreihendesSystemsanzeigen1->trigger();
    QCOMPARE(m.env.state->windows.systemdetail, detail);
  }

  void resultTabsCloseOneOrAll() {
    MainWindowEnv m;
    QVERIFY(m.tabs().OpenTicketFile(Path(WriteFamilyFile(m.env))));
    TFrameAuswertung* frame = m.tabs().ActiveFrame();
    QSignalSpy one(frame, &TFrameAuswertung::ResultTabClosed);
    QSignalSpy all(frame, &TFrameAuswertung::AllResultTabsClosed);
    // With no result tabs, the close button emits nothing.
    frame->bsSkinSpeedButton1->click();  // nothing to close
    QCOMPARE(one.count(), 0);
    for (int k = 1; k <= 3; ++k) frame->PCG2->addTab(new QWidget, QStringLiteral("T%1").arg(k));
    // Makes T2 current, so closing the active tab leaves T1 and T3.
    frame->PCG2->setCurrentIndex(1);
    QCOMPARE(frame->bsSkinSpeedButton1->text(), QStringLiteral("Aktiven Reiter schließen"));
    frame->bsSkinSpeedButton1->click();
    QCOMPARE(one.count(), 1);
    QCOMPARE(frame->PCG2->count(), 2);
    QCOMPARE(frame->PCG2->tabText(1), QStringLiteral("T3"));
    QCOMPARE(frame->bsSkinSpeedButton2->text(), QStringLiteral("Alle Reiter schließen"));
    frame->bsSkinSpeedButton2->click();
    QCOMPARE(all.count(), 1);
    QCOMPARE(frame->PCG2->count(), 0);
  }

  void manyResultTabsAreBuiltAndClosedInBulk() {
    MainWindowEnv m;
    // The window is shown so that isVisible checks real visibility.
    m.window->show();
    QVERIFY(m.tabs().OpenTicketFile(Path(WriteFamilyFile(m.env))));
    TFrameAuswertung* frame = m.tabs().ActiveFrame();
    QTabWidget* pages = frame->PCG2;
    constexpr int kTabs = 1000;
    QSignalSpy building(pages, &QTabWidget::currentChanged);
    // BeginLongRun hides the result pages and shows the progress bar and Stop button while the
    // tabs are built.
    frame->BeginLongRun(kTabs);
    QVERIFY(!pages->isVisible());
    QVERIFY(frame->PBLauf->isVisible());
    QVERIFY(frame->BStop->isVisible());
    for (int k = 1; k <= kTabs; ++k) {
      NewResultTab(pages, k, kw::PrizePlan::New, QStringLiteral("T%1").arg(k));
      frame->StepLongRun(k);
      QCoreApplication::processEvents();
    }
    QCOMPARE(frame->PBLauf->value(), kTabs);
    // currentChanged fires once, for the first tab added, since no page is made current per tab.
    QCOMPARE(building.count(), 1);  // the first tab only: no page is made current per tab
    // EndLongRun shows the pages again, and the last tab is current.
    frame->EndLongRun();
    QVERIFY(pages->isVisible());
    QVERIFY(!frame->PBLauf->isVisible());
    QCOMPARE(pages->count(), kTabs);
    QCOMPARE(pages->currentIndex(), kTabs - 1);
    QCoreApplication::processEvents();

    ShowCounter counter;
    // Every page counts its Show events, so a close that walked the tabs would show up here.
    for (int i = 0; i < pages->count(); ++i) pages->widget(i)->installEventFilter(&counter);
    // QPointer turns null once the page is deleted.
    const QPointer<QWidget> somePage = pages->widget(kTabs / 2);
    QSignalSpy closing(pages, &QTabWidget::currentChanged);
    frame->bsSkinSpeedButton2->click();
    QCOMPARE(pages->count(), 0);
    // One pass: no page but the first is ever made current, none is shown on the way.
    QVERIFY2(closing.count() <= 2, qPrintable(QString::number(closing.count())));
    QCOMPARE(counter.shows, 0);
    QVERIFY(pages->isVisible());
    // QTRY_VERIFY processes events until the page is gone, which allows for deletion that happens
    // later.
    QTRY_VERIFY(somePage.isNull());
  }
};

// The class with Q_OBJECT lives in this source file, so the moc output included below provides its
// meta-object code.
KW_QTEST_MAIN(TestTicketTabs)
#include "tst_tickettabs.moc"
