/*
 * Qt Test cases for the TFOptionen settings dialog. Each test builds a fresh TestEnv, whose state
 * holds the options record and data folder and whose prompter records every message and returns
 * scripted answers. Most tests write an options file with WriteRecord before constructing the
 * dialog, because the constructor reads the file or, on a first run, creates it. The tests then
 * change controls found by object name, call Save or click the save and close buttons, and compare
 * the re-read file and env.state->options with an expected OptionsRecord. Several checks depend on
 * the current tab page or on signals the dialog emits, so the order of steps inside a test
 * matters.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "settings/SettingsTables.h"
#include "settings/TFOptionen.h"

namespace fs = std::filesystem;

namespace {

// The exact closing question; tests compare the prompter's texts with it, so any change of wording
// in the dialog must be made here too.
const QString kCloseQuestion = QStringLiteral(
    "Die Änderungen werden im Programm erst mit dem Speichern wirksam.\n\n"
    "Wollen Sie die Änderungen jetzt speichern?");

// Resolved through the state's DataFile, so redirecting folders.data, as the unwritable-folder
// test does, also moves this path.
fs::path OptionsFile(const TestEnv& env) { return env.state->DataFile(kw::kOptionsFileName); }

// WriteOptionsFile returns an empty string on success and a message otherwise; a failing QCOMPARE
// here returns only from this helper, not from the calling test.
void WriteRecord(const TestEnv& env, const kw::OptionsRecord& r) {
  QCOMPARE(kw::WriteOptionsFile(OptionsFile(env), r), std::string());
}

// A missing or unreadable file gives the default record, so comparing with OptionsRecord{} cannot
// tell defaults on disk from nothing read; tests that need the file itself check fs::exists or
// file_size.
kw::OptionsRecord ReadRecord(const TestEnv& env) {
  auto r = kw::ReadOptionsFile(OptionsFile(env));
  return r ? *r : kw::OptionsRecord{};
}

// The offer lists are named ComboBox1 onwards, and list i shows systemOffers[i - 1]: list 1 is
// index 0 and list 12 is index 11. Unlike Find, this does not stop the run when the widget is
// missing and returns null instead.
QComboBox* OfferList(TFOptionen& dlg, int i) {
  return dlg.findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(i));
}

template <typename T>
T* Find(TFOptionen& dlg, const char* name) {
  // A missing control ends the whole run through qFatal rather than failing one check, so a
  // renamed widget shows at once.
  T* widget = dlg.findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("control %s missing", name);
  return widget;
}

// Some handlers act only on a given page, such as the state lists on Tab4 and Tab5, so tests
// switch the PC1 tab before using them.
void ShowPage(TFOptionen& dlg, const char* tab) {
  auto* pc = Find<QTabWidget>(dlg, "PC1");
  pc->setCurrentWidget(Find<QWidget>(dlg, tab));
}

// setCurrentIndex alone never emits activated, which Qt reserves for user choices; emitting it by
// hand runs the handlers connected to a user's pick.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

}  // namespace

// The tests run in declaration order, but none depends on another: each builds its own TestEnv.
class TstOptionen : public QObject {
  Q_OBJECT

 private slots:
  // With no options file, construction writes the defaults: 432 bytes that read back as the
  // default record, with no message and nothing marked changed. The offer lists sit in two columns
  // 38 pixels apart: list 9, the ninth of the left column, is at y = 90 + 8 * 38 = 394, and list
  // 10 opens the right column at x 185.
  void firstStartWritesTheDefaults() {
    TestEnv env;
    TFOptionen dlg(*env.state);

    QVERIFY(fs::exists(OptionsFile(env)));
    QCOMPARE(fs::file_size(OptionsFile(env)), std::uintmax_t{432});
    QVERIFY(ReadRecord(env) == kw::OptionsRecord{});
    QVERIFY(!env.state->optionsFileExisted);
    QVERIFY(env.prompter.messages.isEmpty());
    QVERIFY(!dlg.Changed());

    QCOMPARE(dlg.windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(Find<QComboBox>(dlg, "ComboBL2")->currentText(), QStringLiteral("Sachsen"));
    QCOMPARE(Find<QComboBox>(dlg, "ComboBL")->itemText(0), QStringLiteral("Bundesland wählen"));
    QCOMPARE(Find<OptionsRadioGroup>(dlg, "rg1")->ItemIndex(), 1);
    QCOMPARE(Find<OptionsRadioGroup>(dlg, "rg2")->ItemIndex(), 1);
    QCOMPARE(Find<OptionsRadioGroup>(dlg, "RG3")->Count(), 7);
    QCOMPARE(Find<QComboBox>(dlg, "ComboLZ")->count(), 10);
    QCOMPARE(Find<QComboBox>(dlg, "ComboLZ")->currentIndex(), 1);
    QVERIFY(Find<QCheckBox>(dlg, "cb77")->isChecked());
    QVERIFY(!Find<QCheckBox>(dlg, "cbSpirale")->isChecked());
    QCOMPARE(OfferList(dlg, 1)->count(), 12);
    QCOMPARE(OfferList(dlg, 10)->count(), 11);
    QCOMPARE(OfferList(dlg, 9)->currentText(), QStringLiteral("12 Zahlen in 132 Reihen"));
    QCOMPARE(OfferList(dlg, 18)->currentText(), QStringLiteral("15 Zahlen in 5005 Reihen"));
    QCOMPARE(OfferList(dlg, 10)->geometry(), QRect(185, 90, 155, 22));
    QCOMPARE(OfferList(dlg, 9)->geometry().topLeft(), QPoint(10, 90 + 8 * 38));
  }

  // Changes made on the first run, before any file existed, still reach the file: list 1's index 0
  // lands in systemOffers[0] and list 12's index 7 in systemOffers[11].
  void offersChangedInTheFirstRunAreSaved() {
    TestEnv env;
    TFOptionen dlg(*env.state);
    QVERIFY(!env.state->optionsFileExisted);
    OfferList(dlg, 1)->setCurrentIndex(0);
    OfferList(dlg, 12)->setCurrentIndex(7);
    QVERIFY(dlg.Changed());
    QVERIFY(dlg.Save());
    QCOMPARE(ReadRecord(env).systemOffers[0], 0);
    QCOMPARE(ReadRecord(env).systemOffers[11], 7);
  }

  // Out-of-range values are shown repaired without marking the dialog changed. A negative state
  // falls back to index 13, which is also written into env.state->options. A normal box index of
  // -1 selects rg1 item 0, and run time 9 is the last of the ten ComboLZ entries. A zero offer in
  // the left lists becomes the list's own number (list 1 shows 1, list 6 shows 6), while list 16's
  // zero stays 0. generatorRowCount, which the dialog has no control for, keeps its value.
  void storedRecordIsShownAndRepaired() {
    TestEnv env;
    kw::OptionsRecord r;
    r.federalState = -3;
    r.normalBoxIndex = -1;
    r.colourScheme = 5;
    r.runTimeIndex = 9;
    r.printCorrectionH = -12;
    r.sofort = true;
    r.generatorRowCount = 77;
    r.systemOffers[0] = 0;
    r.systemOffers[5] = 0;  // an older file: left offers missing
    r.systemOffers[15] = 0; // right row shortened on purpose
    WriteRecord(env, r);

    TFOptionen dlg(*env.state);
    QVERIFY(env.state->optionsFileExisted);
    QVERIFY(!dlg.Changed());
    QCOMPARE(Find<QComboBox>(dlg, "ComboBL2")->currentIndex(), 13);
    QCOMPARE(env.state->options.federalState, 13);
    QCOMPARE(Find<OptionsRadioGroup>(dlg, "rg1")->ItemIndex(), 0);
    QCOMPARE(Find<OptionsRadioGroup>(dlg, "RG3")->ItemIndex(), 5);
    QCOMPARE(Find<QComboBox>(dlg, "ComboLZ")->currentText(), QStringLiteral("Dauer/Abo"));
    QCOMPARE(Find<QSpinBox>(dlg, "SpH")->value(), -12);
    QVERIFY(Find<QCheckBox>(dlg, "cbSofort")->isChecked());
    QCOMPARE(OfferList(dlg, 1)->currentIndex(), 1);
    QCOMPARE(OfferList(dlg, 6)->currentIndex(), 6);
    QCOMPARE(OfferList(dlg, 16)->currentIndex(), 0);
    QCOMPARE(env.state->options.generatorRowCount, 77);
  }

  // The 18-byte text is no valid record: one warning is shown, the defaults stay in memory, and
  // the file keeps its 18 bytes because it is not rewritten.
  void unreadableFileWarnsAndIsLeftAlone() {
    TestEnv env;
    { std::ofstream(OptionsFile(env), std::ios::binary) << "kein Optionsrecord"; }
    TFOptionen dlg(*env.state);
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Warning);
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Die Einstellungsdatei optionen.lop")));
    QVERIFY(env.state->options == kw::OptionsRecord{});
    QCOMPARE(fs::file_size(OptionsFile(env)), std::uintmax_t{18});
  }

  // Picking the state on the systems page through activated loads that state's standard offers
  // into all lists. Lists 16 to 18 then show "Kein System", and BSpeichern2 stores exactly
  // StandardOffers(kSachsen) and clears Changed.
  void sachsenOnSystemsPageLoadsItsOffers() {
    TestEnv env;
    kw::OptionsRecord r;
    r.federalState = 2;
    WriteRecord(env, r);
    TFOptionen dlg(*env.state);

    ShowPage(dlg, "Tab5");
    Choose(Find<QComboBox>(dlg, "ComboBL2"), kw::kSachsen);
    for (int i : {16, 17, 18}) QCOMPARE(OfferList(dlg, i)->currentText(), QStringLiteral("Kein System"));
    QCOMPARE(OfferList(dlg, 5)->currentText(), QStringLiteral("10 Zahlen in 50 Reihen"));
    QVERIFY(dlg.Changed());

    Find<QPushButton>(dlg, "BSpeichern2")->click();
    const kw::OptionsRecord saved = ReadRecord(env);
    QCOMPARE(saved.federalState, kw::kSachsen);
    QVERIFY(saved.systemOffers == kw::StandardOffers(kw::kSachsen));
    QVERIFY(!dlg.Changed());
  }

  // The print-page list ComboBL and the systems-page list ComboBL2 mirror each other, and each
  // pick emits StateNameChanged with the state's name.
  void bothStateListsShowOneState() {
    TestEnv env;
    WriteRecord(env, kw::OptionsRecord{});
    TFOptionen dlg(*env.state);
    QSignalSpy names(&dlg, &TFOptionen::StateNameChanged);
    auto* print = Find<QComboBox>(dlg, "ComboBL");
    auto* systems = Find<QComboBox>(dlg, "ComboBL2");

    ShowPage(dlg, "Tab4");
    Choose(print, 2);
    QCOMPARE(names.takeFirst().at(0).toString(), QStringLiteral("Bayern"));
    QCOMPARE(systems->currentIndex(), 2);

    // Saved from any page, the state is the one both lists show.
    for (const char* page : {"Tab1", "Tab5"}) {
      ShowPage(dlg, page);
      QVERIFY(dlg.Save());
      QCOMPARE(ReadRecord(env).federalState, 2);
    }
    ShowPage(dlg, "Tab5");
    Choose(systems, kw::kSachsen);
    QCOMPARE(print->currentIndex(), kw::kSachsen);
    QCOMPARE(names.takeFirst().at(0).toString(), QStringLiteral("Sachsen"));
    ShowPage(dlg, "Tab4");
    // BSpeichern is the tool button on the print page; it saves the state just as the systems
    // page's push button does.
    Find<QToolButton>(dlg, "BSpeichern")->click();
    QCOMPARE(ReadRecord(env).federalState, kw::kSachsen);
  }

  // schemeInEffect is set after construction, so the test can see whether the colour-scheme click,
  // which acts at once, is taken back when the close question is answered No.
  void declinedChangesAreNotSavedLater() {
    TestEnv env;
    WriteRecord(env, kw::OptionsRecord{});
    TFOptionen dlg(*env.state);
    env.state->schemeInEffect = 4;
    QSignalSpy sofort(&dlg, &TFOptionen::SofortChanged);
    Find<QCheckBox>(dlg, "cbSpirale")->setChecked(true);
    Find<QCheckBox>(dlg, "cbSofort")->setChecked(true);
    Find<QComboBox>(dlg, "ComboBL")->setCurrentIndex(2);
    OfferList(dlg, 3)->setCurrentIndex(0);
    Find<OptionsRadioGroup>(dlg, "RG3")->Item(2)->click();
    env.prompter.answers << Prompter::Answer::No;
    Find<QPushButton>(dlg, "BSchliessen")->click();
    QCOMPARE(env.prompter.Texts(), QStringList{kCloseQuestion});

    // The controls show the stored record again and what acted at once is undone.
    QVERIFY(!dlg.Changed());
    QVERIFY(!Find<QCheckBox>(dlg, "cbSpirale")->isChecked());
    QCOMPARE(Find<QComboBox>(dlg, "ComboBL2")->currentIndex(), kw::kSachsen);
    QCOMPARE(OfferList(dlg, 3)->currentIndex(), 3);
    QCOMPARE(env.state->schemeInEffect, 4);
    QCOMPARE(sofort.size(), 2);
    QCOMPARE(sofort.last().at(0).toBool(), false);

    // An unrelated change later saves only itself.
    Find<QCheckBox>(dlg, "cb77")->setChecked(false);
    QVERIFY(dlg.Save());
    kw::OptionsRecord expected;
    expected.spiel77 = false;
    QVERIFY(ReadRecord(env) == expected);
  }

  // Only Ł and ź are listed as characters the file cannot hold, so ó passes. The refusal returns
  // false, leaves both file and state untouched, keeps Changed set and switches to Tab1, where
  // EFile sits.
  void startTicketPathTheFileCannotHoldIsRefused() {
    TestEnv env;
    WriteRecord(env, kw::OptionsRecord{});
    TFOptionen dlg(*env.state);
    Find<QCheckBox>(dlg, "cbSpirale")->setChecked(true);
    Find<QLineEdit>(dlg, "EFile")->setText(QStringLiteral("/daten/Łódź.kgl"));
    QVERIFY(!dlg.Save());
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Der Pfad der Spielschein-Datei enthält Zeichen, die die Einstellungsdatei nicht speichern "
                            "kann: „Łź“.\n\nBitte wählen Sie eine Datei, deren Pfad ohne diese Zeichen auskommt. Die "
                            "Einstellungen wurden nicht gespeichert."));
    QVERIFY(ReadRecord(env) == kw::OptionsRecord{});
    QVERIFY(env.state->options == kw::OptionsRecord{});
    QVERIFY(dlg.Changed());
    QCOMPARE(Find<QTabWidget>(dlg, "PC1")->currentWidget(), Find<QWidget>(dlg, "Tab1"));

    // A path longer than the file holds used to be cut and then ignored at start.
    Find<QLineEdit>(dlg, "EFile")->setText(QStringLiteral("/daten/") + QString(300, QLatin1Char('a')) +
                                            QStringLiteral(".kgl"));
    QVERIFY(!dlg.Save());
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Der Pfad der Spielschein-Datei ist 311 Zeichen lang")));
    QVERIFY(ReadRecord(env) == kw::OptionsRecord{});
    QVERIFY(env.state->options == kw::OptionsRecord{});

    // Closing with "Ja" stays open on the refusal, so the path can be corrected.
    QSignalSpy finished(&dlg, &QDialog::finished);
    env.prompter.answers << Prompter::Answer::Yes;
    Find<QPushButton>(dlg, "BSchliessen")->click();
    QCOMPARE(finished.size(), 0);
    // After a path the file can hold, a second Yes closes the dialog once and saves both the path
    // and the earlier Glücksspirale tick.
    Find<QLineEdit>(dlg, "EFile")->setText(QStringLiteral("/daten/Lodz.kgl"));
    env.prompter.answers << Prompter::Answer::Yes;
    Find<QPushButton>(dlg, "BSchliessen")->click();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(ReadRecord(env).startTicketFile, std::string("/daten/Lodz.kgl"));
    QVERIFY(ReadRecord(env).gluecksspirale);
  }

  // Run once with No and once with Yes. RG3 item 2 switches schemeInEffect to 3 at once but stores
  // colourScheme 2. Both answers close the dialog once; only Yes writes the 2, and No leaves the
  // default 0 on disk.
  void colourSchemeActsAtOnceAndClosingAsks() {
    for (const bool answerYes : {false, true}) {
      TestEnv env;
      WriteRecord(env, kw::OptionsRecord{});
      TFOptionen dlg(*env.state);
      env.state->schemeInEffect = 4;
      env.prompter.answers << (answerYes ? Prompter::Answer::Yes : Prompter::Answer::No);

      Find<OptionsRadioGroup>(dlg, "RG3")->Item(2)->click();
      QCOMPARE(env.state->schemeInEffect, 3);
      QVERIFY(dlg.Changed());

      QSignalSpy finished(&dlg, &QDialog::finished);
      Find<QPushButton>(dlg, "BSchliessen")->click();
      QCOMPARE(env.prompter.Texts(), QStringList{kCloseQuestion});
      QCOMPARE(finished.size(), 1);
      QCOMPARE(ReadRecord(env).colourScheme, answerYes ? 2 : 0);
    }
  }

  // Without changes, closing asks nothing but still emits StateNameChanged once with the shown
  // state.
  void closingWithoutChangesDoesNotAsk() {
    TestEnv env;
    TFOptionen dlg(*env.state);
    QSignalSpy names(&dlg, &TFOptionen::StateNameChanged);
    Find<QPushButton>(dlg, "BSchliessen")->click();
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Sachsen"));
  }

  // Changed compares each control with its stored value instead of keeping a flag: cb77 ticked
  // again clears it, but after the rg1 click it stays set.
  void checkBoxBackToItsValueKeepsOtherChanges() {
    TestEnv env;
    TFOptionen dlg(*env.state);
    auto* cb77 = Find<QCheckBox>(dlg, "cb77");
    cb77->setChecked(false);
    QVERIFY(dlg.Changed());
    cb77->setChecked(true);
    QVERIFY(!dlg.Changed());

    Find<OptionsRadioGroup>(dlg, "rg1")->Item(2)->click();
    cb77->setChecked(false);
    cb77->setChecked(true);
    QVERIFY(dlg.Changed());
  }

  // generatorNumbersChoice has no control in the dialog; the expected record starts from before,
  // so a save must carry such fields over from the record it read.
  void savingWritesTheControls() {
    TestEnv env;
    kw::OptionsRecord before;
    before.generatorNumbersChoice = 4;  // the generator's fields are not the dialog's
    WriteRecord(env, before);
    TFOptionen dlg(*env.state);
    QSignalSpy saved(&dlg, &TFOptionen::Saved);
    QSignalSpy sofort(&dlg, &TFOptionen::SofortChanged);

    Find<QCheckBox>(dlg, "cb77")->setChecked(false);
    Find<QCheckBox>(dlg, "cbSofort")->setChecked(true);
    Find<QCheckBox>(dlg, "cbAnaStart2")->setChecked(true);
    Find<OptionsRadioGroup>(dlg, "rg1")->Item(2)->click();
    Find<OptionsRadioGroup>(dlg, "rg2")->Item(0)->click();
    Find<QComboBox>(dlg, "ComboLZ")->setCurrentIndex(5);
    Find<QSpinBox>(dlg, "SpH")->setValue(-50);
    Find<QSpinBox>(dlg, "spV")->setValue(7);
    Find<QLineEdit>(dlg, "EFile")->setText(QStringLiteral("/tmp/Müller.kgl"));
    OfferList(dlg, 12)->setCurrentIndex(10);
    // Only the cbSofort tick emits SofortChanged; the other controls wait for the save.
    QCOMPARE(sofort.size(), 1);

    dlg.Save();
    kw::OptionsRecord expected = before;
    expected.spiel77 = false;
    expected.sofort = true;
    expected.analysisStart2 = true;
    expected.normalBoxIndex = 2;
    expected.systemBoxIndex = 0;
    expected.runTimeIndex = 5;
    expected.printCorrectionH = -50;
    expected.printCorrectionV = 7;
    expected.startTicketFile = "/tmp/Müller.kgl";
    expected.systemOffers[11] = 10;
    QVERIFY(ReadRecord(env) == expected);
    QVERIFY(env.state->options == expected);
    // Saved fires once per successful save, and Changed is cleared because the controls now match
    // the stored record.
    QCOMPARE(saved.size(), 1);
    QVERIFY(!dlg.Changed());
  }

  // A second copy saved its options after we read ours: our save must not undo that, and after
  // our own save the next one goes through.
  void optionsChangedOnDiskAreNotOverwritten() {
    // The first save succeeds silently and records the file as ours. Then another writer replaces
    // it, and the next save leaves their record on disk and reports ChangedOnDiskMessage.
    TestEnv env;
    WriteRecord(env, kw::OptionsRecord{});
    TFOptionen dlg(*env.state);
    QVERIFY(dlg.Save());
    QVERIFY(env.prompter.messages.isEmpty());
    kw::OptionsRecord theirs;
    theirs.federalState = 3;
    WriteRecord(env, theirs);

    Find<QCheckBox>(dlg, "cb77")->setChecked(false);
    dlg.Save();
    QVERIFY(ReadRecord(env) == theirs);
    QCOMPARE(env.prompter.LastText(), QString::fromStdString(kw::ChangedOnDiskMessage(OptionsFile(env))));
    QVERIFY(dlg.Changed());  // closing asks again
  }

  // OpenStartTicketFile asks for the file to be opened only while it exists. BOeffnen takes the
  // name from the prompter's file dialog, titled "Spielschein-Datei", fills EFile, requests
  // opening once and marks the dialog changed. BLoeschen empties the field.
  void startTicketFile() {
    TestEnv env;
    const fs::path ticket = env.state->folders.data / "tipps.kgl";
    { std::ofstream(ticket) << "x"; }
    kw::OptionsRecord r;
    r.startTicketFile = ticket.string();
    WriteRecord(env, r);
    TFOptionen dlg(*env.state);
    QSignalSpy open(&dlg, &TFOptionen::OpenTicketFileRequested);

    dlg.OpenStartTicketFile();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.takeFirst().at(0).toString(), QString::fromStdString(ticket.string()));

    fs::remove(ticket);
    dlg.OpenStartTicketFile();  // gone: skipped without a word
    QCOMPARE(open.size(), 0);
    QVERIFY(env.prompter.messages.isEmpty());

    env.prompter.fileNames << QStringLiteral("/daten/neu.kgl");
    Find<QPushButton>(dlg, "BOeffnen")->click();
    QCOMPARE(env.prompter.fileDialogTitles, QStringList{QStringLiteral("Spielschein-Datei")});
    QCOMPARE(Find<QLineEdit>(dlg, "EFile")->text(), QStringLiteral("/daten/neu.kgl"));
    QCOMPARE(open.size(), 1);
    QVERIFY(dlg.Changed());

    Find<QPushButton>(dlg, "BLoeschen")->click();
    QVERIFY(Find<QLineEdit>(dlg, "EFile")->text().isEmpty());
  }

  // The data folder points at a subfolder that does not exist, so the first-run write fails with
  // one error and the defaults stay in memory.
  void unwritableDataFolderReportsAndKeepsValues() {
    TestEnv env;
    env.state->folders.data = env.state->folders.data / "fehlt";
    TFOptionen dlg(*env.state);
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Ich kann die Datei optionen.lop nicht speichern")));
    QVERIFY(env.state->options == kw::OptionsRecord{});

    Find<QCheckBox>(dlg, "cbSpirale")->setChecked(true);
    // The failed save still puts the new values into env.state->options, and the error is the
    // second message.
    dlg.Save();
    QCOMPARE(env.prompter.messages.size(), 2);
    QCOMPARE(env.prompter.messages[1].kind, Prompter::Kind::Error);
    QVERIFY(env.state->options.gluecksspirale);
    QVERIFY(dlg.Changed());  // still unsaved, so closing offers another try

    Find<QPushButton>(dlg, "BSchliessen")->click();
    // The third message is the close question, because the failed save left the dialog changed.
    QCOMPARE(env.prompter.messages[2].text, kCloseQuestion);
  }
};

// Q_OBJECT in a .cpp needs the generated tst_optionen.moc included after the class, as the next
// line does.
KW_QTEST_MAIN(TstOptionen)
#include "tst_optionen.moc"
