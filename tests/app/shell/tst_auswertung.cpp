/*
 * Qt Test cases for the main evaluation window TFAuswertung, the start screen TFStart and the
 * helper that places a window on a screen. In the shown tests, TestEnv(true) with
 * PrepareDataFolder gives the shipped draw history, while TestEnv(false) leaves the draw files out
 * or lets a test write its own with WriteDraws. The window reads the Saturday base and new files
 * and the Wednesday file while it is constructed. It fills the draw lists and the UpSa counter and
 * shows the chosen draw on 49 number buttons and the Superzahl buttons, each carrying a "look"
 * property. Entering, changing and saving draws goes through the prompter's scripted answers, and
 * the results are checked in memory with Day(...).draws and on disk with ReadDrawFile or
 * ReadWholeFile.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <fstream>

#include "TestSupport.h"
#include "common/FormIsOpen.h"
#include "data/DrawHistory.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TFInfo.h"
#include "shell/TFStart.h"

namespace fs = std::filesystem;

namespace {

// The number buttons are named lot1 to lot49 and the Superzahl buttons superzahl plus the digit;
// both lookups return null for a name that does not exist.
QPushButton* Lot(TFAuswertung& w, int n) { return w.findChild<QPushButton*>(QStringLiteral("lot%1").arg(n)); }
QPushButton* Sz(TFAuswertung& w, int d) { return w.findChild<QPushButton*>(QStringLiteral("superzahl%1").arg(d)); }
// The "look" property holds the button's state as text: "selected", "zusatzzahl" or "normal".
QString Look(TFAuswertung& w, int n) { return Lot(w, n)->property("look").toString(); }

// Selected numbers are listed in ascending order, separated by single spaces, for example "7 16 22
// 28 30 31". A Zusatzzahl has its own look and is never included.
QString PanelText(TFAuswertung& w) {
  QStringList out;
  for (int n = 1; n <= 49; ++n)
    if (Look(w, n) == QLatin1String("selected")) out << QString::number(n);
  return out.join(QLatin1Char(' '));
}

// Writes the encoded table straight to disk, bypassing the window's own save checks, so tests can
// prepare files or play a second copy of the program.
void WriteDraws(const fs::path& file, const kw::DrawTable& t) {
  const kw::Bytes b = kw::EncodeDraws(t);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

class TestAuswertung : public QObject {
  Q_OBJECT
 private slots:
  // Separators and unnamed actions are skipped, and exactly 19 named actions must each have an
  // icon and a tooltip that differs from the object name. The program icon must match the window
  // icon, the application icon and the 64 by 64 picture in the info dialog.
  void toolBarShowsPicturesWithGermanTipsAndTheBallIsTheProgramsIcon() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    const QList<QAction*> actions = w.bsSkinToolBar2->actions();
    int buttons = 0;
    for (QAction* a : actions) {
      if (a->isSeparator() || a->objectName().isEmpty()) continue;
      ++buttons;
      QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
      QVERIFY2(!a->toolTip().isEmpty() && a->toolTip() != a->objectName(), qPrintable(a->objectName()));
    }
    QCOMPARE(buttons, 19);
    QCOMPARE(w.actBeenden->toolTip(), QStringLiteral("Programm beenden"));
    // Our own pictures are compiled in.
    for (const char* name : {"kugelwerk", "slip", "tipcenter", "schemes", "generator", "quotas", "binomial"})
      QVERIFY2(!QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name))).availableSizes().isEmpty(), name);
    const QImage ball = ProgramIcon().pixmap(32, 32).toImage();
    QVERIFY(!ball.isNull());
    QCOMPARE(w.windowIcon().pixmap(32, 32).toImage(), ball);
    QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage(), ball);
    TFInfo info(*env.state, &w);
    QVERIFY(!info.LIcon->pixmap().isNull());
    QCOMPARE(info.LIcon->pixmap().size(), QSize(64, 64));
  }

  // PrepareDataFolder writes the start position 200,200 into the ini. Constructing the window
  // registers it with FormIsOpen and shows the latest Saturday draw without any question. UpSa and
  // the draw lists count from zero, so with sat draws the last one is index sat - 1, and ComboVSa
  // starts four draws earlier at sat - 4.
  void firstStartShowsTheShippedHistoryWithoutAnyQuestion() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    QSettings ini(env.state->IniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("Auswertung/left").toInt(), 200);
    QCOMPARE(ini.value("Auswertung/top").toInt(), 200);

    QVERIFY(!FormIsOpen(QStringLiteral("TFAuswertung")));
    TFAuswertung w(*env.state);
    QVERIFY(FormIsOpen(QStringLiteral("TFAuswertung")));
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("Kugelwerk 4.5.0.0"));
    QCOMPARE(w.pos(), QPoint(200, 200));
    QCOMPARE(w.size(), QSize(1024, 756));
    const int sat = static_cast<int>(env.state->Day(DrawDay::Saturday).draws.size());
    QVERIFY(sat > 3600);
    QCOMPARE(w.comboNr->count(), sat);
    QCOMPARE(w.ComboBSa->count(), sat);
    QCOMPARE(w.ComboVSa->currentIndex(), sat - 4);
    QCOMPARE(w.comboNr->currentText(), QStringLiteral("%1: 22.08.2026").arg(sat));
    QCOMPARE(w.ComboNr1->currentText().right(10), QStringLiteral("19.08.2026"));
    QCOMPARE(w.BAktuellSa->text(), QStringLiteral("22.08.2026"));
    QCOMPARE(w.UpSa->maximum(), sat - 1);
    QCOMPARE(w.UpSa->value(), sat - 1);
    QCOMPARE(w.PCV->currentIndex(), TFAuswertung::kTabSamstag);
    QCOMPARE(w.PCV0->currentIndex(), TFAuswertung::kTabSamstag);
    QCOMPARE(PCV0TabText(w), QStringLiteral("Samstag"));
    // 22.08.2026: 7 16 22 28 30 31, Superzahl 4
    QCOMPARE(PanelText(w), QStringLiteral("7 16 22 28 30 31"));
    // Bold 12-point type marks the shown draw's Superzahl; clicking it drops back to 8-point
    // regular.
    QVERIFY(Sz(w, 4)->font().bold());
    QCOMPARE(Sz(w, 4)->font().pointSize(), 12);
    QCOMPARE(w.E77->text(), QString());
    QVERIFY(w.p100->isVisibleTo(&w));
    // later windows are not there yet: their entries stay disabled
    QVERIFY(w.actAnalyse->isEnabled());
    w.actAnalyse->trigger();
    QVERIFY(env.state->windows.analyse);
    QVERIFY(w.actTippCenter->isEnabled());
    QVERIFY(w.actEinstellungen->isEnabled());
    QVERIFY(w.actBeenden->isEnabled());
    QVERIFY(w.actInfo->isEnabled());  // carries the attributions the data licences ask for
  }

  // The questions come in a fixed order: Saturday base file, new Saturday file, Wednesday file. As
  // the test name says, they count as No here, so every list and the panel stay empty.
  void missingFilesAskThreeTimesAndNoLeavesEverythingEmpty() {
    TestEnv env(false);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    QCOMPARE(env.prompter.Texts(),
             QStringList({"Ich kann die Datei LoSaBasis.tpp nicht finden.\n\nSoll die Datei heruntergeladen werden?",
                          "Ich kann die Datei LoSaNeu.tpp nicht finden.\n\nSoll die Datei heruntergeladen werden?",
                          "Ich kann die Datei mit den Mittwochs-Gewinnzahlen nicht finden.\n\nSoll die Datei mit den "
                          "Zahlen heruntergeladen werden?"}));
    QCOMPARE(w.comboNr->count(), 0);
    QCOMPARE(w.ComboNr1->count(), 0);
    QCOMPARE(PanelText(w), QString());
    QCOMPARE(w.BAktuellSa->text(), QString());
  }

  // The Saturday files hold only early draws, where a seventh number becomes the Zusatzzahl and an
  // eighth is ignored. On the Wednesday tab a seventh click does nothing, leaving six, and
  // clicking a selected number removes it, leaving five.
  void seventhClickIsTheZusatzzahlOnlyUnderTheOldPlan() {
    TestEnv env(false);
    WriteDraws(env.state->DataFile(kw::kSaturdayBaseFile),
               {Draw(kw::DateFromYmd(2010, 1, 2)), Draw(kw::DateFromYmd(2010, 1, 9))});
    WriteDraws(env.state->DataFile(kw::kSaturdayNewFile), {});
    WriteDraws(env.state->DataFile(kw::kWednesdayFile), {Draw(kw::DateFromYmd(2026, 8, 19))});
    TFAuswertung w(*env.state);
    w.BDel->click();
    for (int n : {3, 5, 8, 13, 21, 34, 40}) Lot(w, n)->click();
    QCOMPARE(Look(w, 40), QStringLiteral("zusatzzahl"));
    QCOMPARE(w.Panel().zusatzzahl, 40);
    Lot(w, 41)->click();
    QCOMPARE(Look(w, 41), QStringLiteral("normal"));

    w.PCV0->setCurrentIndex(TFAuswertung::kTabMittwoch);  // new plan
    w.BDel->click();
    for (int n : {3, 5, 8, 13, 21, 34, 40}) Lot(w, n)->click();
    QCOMPARE(Look(w, 40), QStringLiteral("normal"));
    QCOMPARE(w.Panel().count, 6);
    Lot(w, 3)->click();
    QCOMPARE(Look(w, 3), QStringLiteral("normal"));
    QCOMPARE(w.Panel().count, 5);
  }

  // BHinzuSa adds a pending entry for the next Saturday and clears the panel. A second click while
  // that entry is incomplete only warns, and saving five numbers is refused without touching the
  // history.
  void addAndSaveASaturdayDrawByHand() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    const int sat = static_cast<int>(env.state->Day(DrawDay::Saturday).draws.size());
    w.BHinzuSa->click();
    QVERIFY(env.prompter.messages.isEmpty());  // 29.08.2026 lies in the past
    QCOMPARE(w.comboNr->count(), sat + 1);
    QCOMPARE(w.comboNr->currentText(), QStringLiteral("%1: 29.08.2026").arg(sat + 1));
    QVERIFY(env.state->Day(DrawDay::Saturday).pending);
    QCOMPARE(PanelText(w), QString());

    w.BHinzuSa->click();  // the pending entry is not complete
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Bitte komplettieren Sie die Angaben für die Ausspielung vom 29.08.2026.\n\nIch breche "
                            "erst einmal ab."));

    for (int n : {4, 9, 17, 23, 38}) Lot(w, n)->click();
    w.BSpeichernSa->click();
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Es können nur komplette Gewinnreihen gespeichert werden.\n\nIch breche ab."));
    QCOMPARE(static_cast<int>(env.state->Day(DrawDay::Saturday).draws.size()), sat);

    Lot(w, 44)->click();
    Sz(w, 6)->click();
    // keyClicks types "12 34 567"; the field drops the spaces and keeps "1234567".
    QTest::keyClicks(w.E77, "12 34 567");
    QCOMPARE(w.E77->text(), QStringLiteral("1234567"));
    const auto messagesBefore = env.prompter.messages.size();
    w.BSpeichernSa->click();
    QCOMPARE(env.prompter.messages.size(), messagesBefore + 1);
    QCOMPARE(env.prompter.messages.last().kind, Prompter::Kind::Information);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Die Ausspielung vom 29.08.2026 wurde in der Datei LoSaNeu.tpp gespeichert."));
    QCOMPARE(static_cast<int>(env.state->Day(DrawDay::Saturday).draws.size()), sat + 1);
    // The new file holds only draws after the 2608 in the base file, so it has sat + 1 - 2608
    // entries; the base file keeps exactly 2608.
    const auto file = kw::ReadDrawFile(env.state->DataFile(kw::kSaturdayNewFile));
    QCOMPARE(static_cast<int>(file.size()), sat + 1 - 2608);
    QCOMPARE(file.back().SZ, 6);
    QCOMPARE(file.back().spiel77, std::string("1234567"));
    QCOMPARE(QString::fromStdString(kw::DateText(file.back().datum)), QStringLiteral("29.08.2026"));
    // the saved draw is in the period lists, and the next one is ready for entry
    QCOMPARE(w.ComboBSa->count(), sat + 1);
    QCOMPARE(w.comboNr->count(), sat + 2);
    QCOMPARE(w.comboNr->currentText(), QStringLiteral("%1: 05.09.2026").arg(sat + 2));
    QVERIFY(env.state->Day(DrawDay::Saturday).pending);
    QCOMPARE(kw::ReadDrawFile(env.state->DataFile(kw::kSaturdayBaseFile)).size(), std::size_t{2608});
  }

  // The panel follows the left day tab, so "Speichern" on "Mittwoch" never takes Saturday's
  // numbers; a stored draw changes only after "Ja".
  void dayTabShowsItsDrawAndReplacingAStoredDrawAsks() {
    // The panel is compared with the last stored Wednesday numbers, and the file's bytes are kept
    // so the test can show that an unchanged save rewrites nothing different.
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    const auto wednesdayFile = kw::ReadWholeFile(env.state->DataFile(kw::kWednesdayFile));
    const kw::TGewZahlen lastWednesday = env.state->Day(DrawDay::Wednesday).draws.back();
    w.PCV0->setCurrentIndex(TFAuswertung::kTabMittwoch);
    QCOMPARE(PanelText(w), QString::fromStdString(kw::NumberText(kw::SetOf({lastWednesday.GZ.begin(), lastWednesday.GZ.end()}))));
    QCOMPARE(w.E77->text(), QString::fromStdString(lastWednesday.spiel77));

    w.BSpeichernMi->click();  // unchanged: saved without a question
    QCOMPARE(env.prompter.unscriptedQuestions, 0);
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Die Ausspielung vom 19.08.2026 wurde in der Datei "
                                                     "LoMiZahlen.tpp gespeichert."));
    QVERIFY(kw::ReadWholeFile(env.state->DataFile(kw::kWednesdayFile)) == wednesdayFile);

    // The next draw is due, so the save went on to a new entry; back to the stored one.
    const int last = static_cast<int>(env.state->Day(DrawDay::Wednesday).draws.size()) - 1;
    QCOMPARE(w.ComboNr1->currentIndex(), last + 1);
    // setCurrentIndex does not run the close-up handler, so the test calls ComboNr1CloseUp itself
    // to load the stored draw into the panel.
    w.ComboNr1->setCurrentIndex(last);
    w.ComboNr1CloseUp(last);
    // One drawn number is swapped for the highest number from 49 down that was not drawn, so the
    // new set always differs from the stored one.
    const int dropped = lastWednesday.GZ[0];
    const kw::NumberSet drawn = kw::SetOf({lastWednesday.GZ.begin(), lastWednesday.GZ.end()});
    int added = 49;
    while (kw::Contains(drawn, added)) --added;
    Lot(w, dropped)->click();
    Lot(w, added)->click();
    env.prompter.messages.clear();
    env.prompter.answers = {Prompter::Answer::No};
    w.BSpeichernMi->click();
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Confirmation);
    QVERIFY(env.prompter.messages[0].text.startsWith(
        QStringLiteral("Für die Ausspielung vom 19.08.2026 sind schon Gewinnzahlen gespeichert.")));
    QVERIFY(env.state->Day(DrawDay::Wednesday).draws.back() == lastWednesday);
    QVERIFY(kw::ReadWholeFile(env.state->DataFile(kw::kWednesdayFile)) == wednesdayFile);

    env.prompter.answers = {Prompter::Answer::Yes};
    w.BSpeichernMi->click();
    QVERIFY(kw::Contains(kw::SetOf({env.state->Day(DrawDay::Wednesday).draws.back().GZ.begin(), env.state->Day(DrawDay::Wednesday).draws.back().GZ.end()}), added));
    QCOMPARE(kw::ReadDrawFile(env.state->DataFile(kw::kWednesdayFile)).back(), env.state->Day(DrawDay::Wednesday).draws.back());
    QCOMPARE(env.state->Day(DrawDay::Saturday).draws.back().datum, kw::DateFromYmd(2026, 8, 22));  // Saturday untouched

    // Back on Saturday the panel shows Saturday's draw again.
    w.PCV0->setCurrentIndex(TFAuswertung::kTabSamstag);
    QCOMPARE(PanelText(w), QStringLiteral("7 16 22 28 30 31"));
  }

  // A draw up to 01.10.2005 is saved into "LoSaBasis.tpp".
  void changingAnOldSaturdayDrawWritesTheBaseFile() {
    // comboNr index 2607 is the last of the 2608 base-file draws. Changing its Spiel 77 field
    // needs a Yes to the confirmation, rewrites only the base file and leaves the new file's bytes
    // unchanged.
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    QCOMPARE(env.state->Day(DrawDay::Saturday).baseCount, 2608);
    const auto newFile = kw::ReadWholeFile(env.state->DataFile(kw::kSaturdayNewFile));
    w.comboNr->setCurrentIndex(2607);
    w.comboNrCloseUp(2607);  // 01.10.2005: 9 14 20 37 44 47, ZZ 4, SZ 0
    w.E77->setText(QStringLiteral("2909733"));
    env.prompter.answers = {Prompter::Answer::Yes};
    w.BSpeichernSa->click();
    QCOMPARE(env.prompter.messages.first().kind, Prompter::Kind::Confirmation);
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Die Ausspielung vom 01.10.2005 wurde in der Datei "
                                                     "LoSaBasis.tpp gespeichert."));
    const auto base = kw::ReadDrawFile(env.state->DataFile(kw::kSaturdayBaseFile));
    QCOMPARE(base.size(), std::size_t{2608});
    QCOMPARE(base[2607].spiel77, std::string("2909733"));
    QCOMPARE(int(base[2607].ZZ), 4);
    QVERIFY(kw::ReadWholeFile(env.state->DataFile(kw::kSaturdayNewFile)) == newFile);
  }

  // A file that is no draw file is named at start, left out and left alone.
  void aDrawFileThatIsNoDrawFileIsRefusedAtStart() {
    // An HTML page stored as the new Saturday file fails at record 1's date. It is reported once
    // as an error, the window keeps the 2608 base draws, and the file's bytes stay as written.
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    const QByteArray page = "<html><head><title>Anmeldung</title></head><body>Bitte melden Sie sich an.</body></html>";
    QFile file(QString::fromStdString(env.state->DataFile(kw::kSaturdayNewFile).string()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(page);
    file.close();
    TFAuswertung w(*env.state);
    QCOMPARE(env.prompter.Texts(),
             QStringList{QStringLiteral("Die Datei LoSaNeu.tpp enthält keine gültigen Ausspielungen. Datensatz 1 hat "
                                        "kein gültiges Datum.\n\nIch lese sie nicht ein und lasse sie unverändert.")});
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(w.comboNr->count(), 2608);
    QCOMPARE(env.state->Day(DrawDay::Saturday).baseCount, 2608);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), page);
  }

  // Without any history (downloads declined) the first draw can still be entered by hand.
  void anEmptyHistoryTakesItsFirstDrawByHand() {
    // The messages from the declined downloads are cleared first, so the empty check covers only
    // BHinzuSa. With no history, the first entry takes the last draw day up to now, is saved into
    // the new file alone and never creates the base file.
    TestEnv env(false);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    env.prompter.messages.clear();
    w.BHinzuSa->click();
    QVERIFY(env.prompter.messages.isEmpty());
    const QString date = QString::fromStdString(kw::DateText(kw::LastDrawDayUpTo(kw::Now(), true)));
    QCOMPARE(w.comboNr->count(), 1);
    QCOMPARE(w.comboNr->currentText(), QStringLiteral("1: ") + date);
    for (int n : {2, 11, 19, 27, 38, 45}) Lot(w, n)->click();
    Sz(w, 3)->click();
    w.BSpeichernSa->click();
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Die Ausspielung vom %1 wurde in der Datei LoSaNeu.tpp gespeichert.").arg(date));
    const auto saved = kw::ReadDrawFile(env.state->DataFile(kw::kSaturdayNewFile));
    QCOMPARE(saved.size(), std::size_t{1});
    QCOMPARE(int(saved[0].SZ), 3);
    QCOMPARE(w.ComboBSa->count(), 1);
    QVERIFY(!QFileInfo::exists(QString::fromStdString(env.state->DataFile(kw::kSaturdayBaseFile).string())));
  }

  void aSaveThatCannotBeWrittenIsReportedAndChangesNothing() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    const auto before = env.state->Day(DrawDay::Wednesday).draws;
    // Pointing the data folder at an existing file makes any write there fail.
    env.state->folders.data = env.state->folders.data / "LoSaBasis.tpp";  // a file, not a folder
    w.PCV0->setCurrentIndex(TFAuswertung::kTabMittwoch);
    w.BSpeichernMi->click();  // the last Wednesday draw, unchanged numbers
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Ich kann die Datei LoMiZahlen.tpp nicht speichern")));
    QVERIFY(env.prompter.LastText().endsWith(QStringLiteral("Ich breche ab.")));
    // The failure is reported and the in-memory Wednesday history stays as it was before the save.
    QVERIFY(env.state->Day(DrawDay::Wednesday).draws == before);
  }

  // Another copy added a draw after we read the file: our save would have undone it.
  void aDrawFileChangedOnDiskIsNotSavedOver() {
    // The appended copy moves the date seven days on; DateValue counts days, so += 7 is the
    // following Wednesday.
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    const fs::path file = env.state->DataFile(kw::kWednesdayFile);
    kw::DrawTable theirs = kw::ReadDrawFile(file);
    theirs.push_back(theirs.back());
    theirs.back().datum += 7;
    WriteDraws(file, theirs);
    const auto onDisk = kw::ReadWholeFile(file);
    w.PCV0->setCurrentIndex(TFAuswertung::kTabMittwoch);
    w.BSpeichernMi->click();
    QCOMPARE(env.prompter.LastText(), QString::fromStdString(kw::ChangedOnDiskMessage(file)));
    QVERIFY(kw::ReadWholeFile(file) == onDisk);
  }

  // comboNr and UpSa share one zero-based index. The Spiel 77 and Spiel 6 fields keep their
  // leading zeros, as "045885" shows.
  void pickingADrawMovesTheSelectorAndBack() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    w.comboNr->setCurrentIndex(2607);
    w.comboNrCloseUp(2607);  // 01.10.2005: 9 14 20 37 44 47, ZZ 4, SZ 0
    QCOMPARE(w.UpSa->value(), 2607);
    QCOMPARE(w.BAktuellSa->text(), QStringLiteral("01.10.2005"));
    QCOMPARE(PanelText(w), QStringLiteral("9 14 20 37 44 47"));
    QCOMPARE(Look(w, 4), QStringLiteral("zusatzzahl"));
    QCOMPARE(w.E77->text(), QStringLiteral("2909732"));
    QCOMPARE(w.E6->text(), QStringLiteral("045885"));

    w.UpSa->setValue(2608);
    QCOMPARE(w.comboNr->currentIndex(), 2608);
    QCOMPARE(w.BAktuellSa->text(), QStringLiteral("08.10.2005"));
    QCOMPARE(PanelText(w), QStringLiteral("5 6 14 25 43 49"));

    // With syncDay on, the left and right day tabs follow each other. Turning it off lets them
    // differ.
    w.PCV->setCurrentIndex(TFAuswertung::kTabMittwoch);  // the day follows on both sides
    QCOMPARE(w.PCV0->currentIndex(), TFAuswertung::kTabMittwoch);
    env.state->options.syncDay = false;
    w.PCV0->setCurrentIndex(TFAuswertung::kTabSamstag);
    QCOMPARE(w.PCV->currentIndex(), TFAuswertung::kTabMittwoch);

    // With syncDraw off, UpSa no longer moves comboNr, but BAktuellSa still shows the date of the
    // draw UpSa points at.
    env.state->options.syncDraw = false;
    w.UpSa->setValue(100);
    QCOMPARE(w.comboNr->currentIndex(), 2608);
    QCOMPARE(w.BAktuellSa->text(), QString::fromStdString(kw::DateText(env.state->Day(DrawDay::Saturday).draws[100].datum)));
  }

  // Clicking another digit selects it in 12-point type. E6 keeps digits only, so "1a2 3" becomes
  // "123". BDel2 clears the game fields and sets the Superzahl to 10, outside the digits, but
  // keeps the numbers, which only BDel clears.
  void superzahlAndGameFields() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    Sz(w, 4)->click();  // the shown draw's Superzahl: only its look toggles
    QCOMPARE(Sz(w, 4)->font().pointSize(), 8);
    QVERIFY(!Sz(w, 4)->font().bold());
    QCOMPARE(w.Panel().superzahl, 4);
    Sz(w, 7)->click();
    QCOMPARE(w.Panel().superzahl, 7);
    QCOMPARE(Sz(w, 7)->font().pointSize(), 12);
    QTest::keyClicks(w.E6, "1a2 3");
    QCOMPARE(w.E6->text(), QStringLiteral("123"));
    w.BDel2->click();
    QCOMPARE(w.E6->text(), QString());
    QCOMPARE(w.Panel().superzahl, 10);
    QCOMPARE(PanelText(w), QStringLiteral("7 16 22 28 30 31"));
    w.BDel->click();
    QCOMPARE(PanelText(w), QString());
  }

  // The inner scope destroys the window after close, so the ini is read only once the position
  // under Auswertung/left and top has been written.
  void closingStoresThePositionForTheNextStart() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    {
      TFAuswertung w(*env.state);
      w.move(321, 123);
      w.close();
    }
    QSettings ini(env.state->IniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("Auswertung/left").toInt(), 321);
    QCOMPARE(ini.value("Auswertung/top").toInt(), 123);
    TFAuswertung again(*env.state);
    QCOMPARE(again.pos(), QPoint(321, 123));
  }

  // The window may reach past an edge as long as its title bar is on a screen. A position off
  // every screen moves to the first screen's bottom-right, for example 5000,300 becomes 1920 -
  // 1024 = 896 and 1040 - 756 = 284. A title bar above the top is moved down to y 0.
  void aPositionOffEveryScreenComesBackOntoTheFirst_data() {
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QPoint>("placed");
    // Two screens side by side; the window is 1024 x 756.
    QTest::newRow("on the first") << QPoint(200, 200) << QPoint(200, 200);
    QTest::newRow("on the second") << QPoint(2500, 100) << QPoint(2500, 100);
    QTest::newRow("partly off the right edge, title bar on screen") << QPoint(1500, 100) << QPoint(1500, 100);
    QTest::newRow("title bar above the screens") << QPoint(300, -40) << QPoint(300, 0);
    QTest::newRow("screen no longer attached, far right") << QPoint(5000, 300) << QPoint(1920 - 1024, 1040 - 756);
    QTest::newRow("far left and below") << QPoint(-3000, 4000) << QPoint(0, 1040 - 756);
  }
  // PositionOnScreen gets the screen list as input, so these rows do not depend on the machine's
  // real monitors.
  void aPositionOffEveryScreenComesBackOntoTheFirst() {
    QFETCH(QPoint, saved);
    QFETCH(QPoint, placed);
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(PositionOnScreen(saved, QSize(1024, 756), screens), placed);
  }

  // Unlike the data-driven test, this one uses the real primary screen: a far-off ini position
  // must still end up inside its available area.
  void theMainWindowStartsOnScreenWhateverTheIniSays() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    {
      QSettings ini(env.state->IniPath(), QSettings::IniFormat);
      ini.setValue(QStringLiteral("Auswertung/left"), -6000);
      ini.setValue(QStringLiteral("Auswertung/top"), 9000);
    }
    TFAuswertung w(*env.state);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(w.pos()), qPrintable(QStringLiteral("%1,%2").arg(w.pos().x()).arg(w.pos().y())));
  }

  // Without Online/WebSite in the ini the actBild action is hidden. With the address set, and
  // isOnline and openUrl replaced so nothing leaves the test, triggering it passes exactly the
  // configured address to openUrl.
  void theWebSiteLinkShowsOnlyWithAConfiguredAddress() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    {
      TFAuswertung w(*env.state);
      QVERIFY(!w.actBild->isVisible());
    }
    {
      QSettings ini(env.state->IniPath(), QSettings::IniFormat);
      ini.setValue(QStringLiteral("Online/WebSite"), QStringLiteral("https://example.org/lotto"));
    }
    PrepareDataFolder(*env.state);
    QUrl opened;
    env.state->isOnline = [] { return true; };
    env.state->openUrl = [&opened](const QUrl& url) {
      opened = url;
      return true;
    };
    TFAuswertung w(*env.state);
    QVERIFY(w.actBild->isVisible());
    w.actBild->trigger();
    QCOMPARE(opened, QUrl(QStringLiteral("https://example.org/lotto")));
  }

  void theNewsHintFollowsTheOption() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    // POffline holds a QLabel; the cast fails on any other widget, which the next check catches.
    auto* hint = qobject_cast<QLabel*>(w.POffline);
    QVERIFY(hint);
    w.SetNewsLoading(false);
    QCOMPARE(hint->text(), QStringLiteral("Die aktuellen Nachrichten werden nicht geladen.\n"
                                          "Sie lassen sich unter Extras / Einstellungen einschalten."));
    w.SetNewsLoading(true);  // offline in tests
    QCOMPARE(hint->text(), QStringLiteral("Für die aktuellen Nachrichten muss eine Verbindung zum Internet bestehen."));
  }

  // singleShot(0) runs once exec's event loop has started, so the close or the click happens
  // inside exec. Closing leaves Continued false, and only BWeiter sets it. The ini file already
  // exists after construction. FadeInto with duration 0 shows the target at once at full opacity.
  void startScreenGoesOnOnlyWithWeiter() {
    TestEnv env(true);
    TFStart start(*env.state);
    QCOMPARE(start.windowTitle(), QStringLiteral("Kugelwerk 4.5.0.0"));
    QCOMPARE(start.size(), QSize(400, 500));
    QCOMPARE(start.BWeiter->y(), 430);
    QVERIFY(QFileInfo::exists(env.state->IniPath()));
    QTimer::singleShot(0, &start, [&] { start.close(); });
    start.exec();
    QVERIFY(!start.Continued());

    TFStart again(*env.state);
    QTimer::singleShot(0, &again, [&] { again.BWeiter->click(); });
    again.exec();
    QVERIFY(again.Continued());
    QWidget mainWindow;
    again.FadeInto(&mainWindow, 0);
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(mainWindow.windowOpacity(), 1.0);
  }

  // Answering Yes to the first-start question calls openOnlineUpdate once. A second start asks
  // nothing, so the message count stays at one. FirstStartQuestionDue accepts half a day past the
  // given date but not the day before it.
  void firstStartQuestionOnlyOnceAndOnlyWithTheUpdateWindow() {
    TestEnv env(true);
    int opened = 0;
    {
      TFStart start(*env.state);
      start.openOnlineUpdate = [&] { ++opened; };
      env.prompter.answers << Prompter::Answer::Yes;
      QTimer::singleShot(50, &start, [&] { start.BWeiter->click(); });
      start.exec();
    }
    QCOMPARE(env.prompter.Texts(), QStringList{QString::fromUtf8(kFirstStartQuestion)});
    QCOMPARE(opened, 1);
    TFStart second(*env.state);
    second.openOnlineUpdate = [&] { ++opened; };
    QTimer::singleShot(50, &second, [&] { second.BWeiter->click(); });
    second.exec();
    QCOMPARE(env.prompter.messages.size(), 1);
    QVERIFY(FirstStartQuestionDue(kw::DateFromYmd(2025, 6, 3) + 0.5));
    QVERIFY(!FirstStartQuestionDue(kw::DateFromYmd(2025, 6, 2)));
  }

 private:
  // Every built draw has the same numbers 1 to 6, Superzahl 1 and Zusatzzahl 7; only the date
  // differs, so tests depend on which file and plan a date falls under, not on the numbers.
  static kw::TGewZahlen Draw(kw::DateValue date) {
    kw::TGewZahlen d;
    d.datum = date;
    d.GZ = {1, 2, 3, 4, 5, 6};
    d.SZ = 1;
    d.ZZ = 7;
    return d;
  }
  // Returns the label of the left day tab that is currently shown.
  static QString PCV0TabText(TFAuswertung& w) { return w.PCV0->tabText(w.PCV0->currentIndex()); }
};

// The generated tst_auswertung.moc must be included after the Q_OBJECT class, as the next line
// does.
KW_QTEST_MAIN(TestAuswertung)
#include "tst_auswertung.moc"
