/*
 * Drives the slip entry window TFEingabe2 the way a user would: crosses on normal and system
 * slips, either directly or through the input help TFEHilfe, transfers with BGo into the tables GN
 * and GS, saving through TFSpeichern into a ticket file, and opening that file again. Questions
 * and messages go to env.prompter, which records their texts and takes answers queued in advance,
 * so each test queues an answer before any action that asks. Fields are compared by background
 * colour, with scheme colour 4 for a crossed field and 2 for an empty one. Slips are found by
 * object name, their numbers counting every slip made in the window.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "TestSupport.h"
#include "evaluation/TFSpeichern.h"
#include "evaluation/TFrameAuswertung.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "slipentry/ClickSound.h"
#include "slipentry/ColourSchemes.h"
#include "common/Popularity.h"
#include "data/QuotaFiles.h"
#include "slipentry/TFEHilfe.h"
#include "slipentry/TFEingabe2.h"
#include "slipentry/TfrSSchein.h"

namespace fs = std::filesystem;

namespace {

// Scheme 4 is the one every comparison here uses; the result is compared with palette colours, so
// it is turned into a QColor.
QColor SchemeColour(int colour) {
  const kw::Rgb c = kw::SchemeRgb(4, colour);
  return QColor(c.r, c.g, c.b);
}

// Fields show their state through the Window role of their palette, not through text.
QColor FieldColour(QWidget* w) { return w->palette().color(QPalette::Window); }

void Click(QWidget* w) {
  // On a missing widget QVERIFY fails the test and leaves only this helper.
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton);
}

// Slips are numbered by creation across the window's life, so slips opened from a file after three
// were made are Schein4 and Schein5.
TfrSSchein* Slip(TFEingabe2& w, int n) { return w.findChild<TfrSSchein*>(QStringLiteral("Schein%1").arg(n)); }

// System slip n, box b, number x.
QLabel* SysField(TFEingabe2& w, int n, int box, int x) {
  // Slip 3, box 1, number 5 gives the name "l3105".
  return w.findChild<QLabel*>(QStringLiteral("l%1").arg(n * 1000 + box * 100 + x));
}

QString Cell(QTableWidget* g, int row, int column) {
  const QTableWidgetItem* item = g->item(row, column);
  // A missing item reads as an empty string, so blank cells compare equal to QString().
  return item ? item->text() : QString();
}

QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

// Numbers of box b on the keypad: b, b + 7, ..., b + 35.
int KeyOf(int box, int k) { return box + 7 * k; }

}  // namespace

class TestEingabe : public QObject {
  Q_OBJECT
 private slots:
  // The tables end in "Quote ×" after the Saturday quotas, the system's the mean over its rows.
  void transferredRowsShowTheirQuotaFactor() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    std::string error;
    // The shipped quotas are loaded into Saturday's day data so the factor column has values to
    // show.
    env.state->Day(DrawDay::Saturday).quotas = kw::ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
    TFAuswertung main(*env.state);
    main.actEingabe->trigger();
    TFEingabe2* w = env.state->windows.eingabe;
    w->BNormalschein->click();
    TfrSSchein* n1 = Slip(*w, 1);
    n1->BHilfe->click();
    for (int k = 0; k < 6; ++k) Click(w->Hilfe()->Key(KeyOf(1, k)));  // 1 8 15 22 29 36
    w->Hilfe()->close();
    // Seven digits are needed; six are refused in the next test.
    n1->E77->setText(QStringLiteral("1234567"));
    n1->BGo->click();
    const int last = w->GN->columnCount() - 1;
    QCOMPARE(w->GN->horizontalHeaderItem(last)->text(), QStringLiteral("Quote ×"));
    QVERIFY(w->GN->horizontalHeaderItem(last)->toolTip().contains(QStringLiteral("Rot unter 0,85")));
    // The expected cell comes from the same FactorCellOf on the crossed set, so the test checks
    // the wiring into the table, not the factor itself.
    const kw::FactorCell expected = kw::FactorCellOf(&PopularityModelOf(*env.state, false), kw::SetOf({1, 8, 15, 22, 29, 36}));
    // Guards against both sides being empty and comparing equal.
    QVERIFY(expected.value);
    QCOMPARE(Cell(w->GN, 0, last), QString::fromStdString(expected.text));
    QCOMPARE(Cell(w->GN, 0, 2), QStringLiteral("1"));  // the numbers stay where they were
  }

  void slipEntryToTicketFileAndBack() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    env.state->options.normalBoxIndex = 1;  // 12 boxes
    env.state->options.systemBoxIndex = 1;  // 6 boxes
    // Index 3 is the fourth entry of the run-time list, shown below as "4 Ausspielungen".
    env.state->options.runTimeIndex = 3;
    TFAuswertung main(*env.state);
    QVERIFY(main.actEingabe->isEnabled());
    main.actEingabe->trigger();
    TFEingabe2* w = env.state->windows.eingabe;
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Spielschein-Eingabe"));

    // A 12-box normal slip through the input help: 72 clicks fill it and open N2.
    w->BNormalschein->click();
    TfrSSchein* n1 = Slip(*w, 1);
    QVERIFY(n1);
    QCOMPARE(w->PC1->tabText(0), QStringLiteral("N1"));
    QCOMPARE(w->PC1->widget(0)->objectName(), QStringLiteral("Tab1"));
    QCOMPARE(w->PC1->widget(0)->property("tag").toInt(), 10001);
    QCOMPARE(n1->property("tag").toInt(), 11);
    QCOMPARE(n1->BDel->property("tag").toInt(), 12);
    QCOMPARE(n1->ComboLZ->count(), 9);
    QCOMPARE(n1->ComboLZ->currentText(), QStringLiteral("4 Ausspielungen"));
    // The panels run up to the box count: P10012 exists for 12 boxes and P10013 does not.
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("P10012")));
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("P10013")));
    n1->BHilfe->click();
    TFEHilfe* help = w->Hilfe();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Eingabehilfe"));
    QCOMPARE(help->LKastenaktuell->text(), QStringLiteral("1"));
    // At box 1 of the first slip there is nowhere to go back to.
    QVERIFY(!help->BBack->isEnabled());
    // Six keys complete a box and move the help on, so 12 boxes take 72 clicks, each playing one
    // click sound, as counted below.
    for (int box = 1; box <= 12; ++box) {
      for (int k = 0; k < 6; ++k) Click(help->Key(KeyOf(box, k)));
      if (box < 12) QCOMPARE(help->Nav().box, box + 1);
    }
    QCOMPARE(w->PC1->count(), 2);
    QCOMPARE(w->PC1->tabText(1), QStringLiteral("N2"));
    QCOMPARE(w->PC1->currentIndex(), 1);
    QCOMPARE(help->LHilfeschein->text(), QStringLiteral("N2"));
    QCOMPARE(help->LKastenaktuell->text(), QStringLiteral("1"));
    QCOMPARE(w->sound->Plays(), 72);
    // Box 12 with KeyOf(12, 5) = 47 gives the name "l11247", the last number crossed on N1.
    QLabel* crossed = w->findChild<QLabel*>(QStringLiteral("l%1").arg(10000 + 12 * 100 + KeyOf(12, 5)));
    QVERIFY(crossed);
    QCOMPARE(FieldColour(crossed), SchemeColour(4));
    QCOMPARE(FieldColour(help->Key(1)), SchemeColour(2));
    // Back from box 1 of N2 is the last box of N1.
    help->BBack->click();
    QCOMPARE(help->CurrentFrame(), n1);
    QCOMPARE(help->Nav().box, 12);
    QVERIFY(help->BForward->isEnabled());
    help->close();

    // A system slip: 610 in box 1, 612 in box 2.
    w->bsSkinSpeedButton1->click();
    // Slips 1 and 2 are N1 and N2, so the system slip is number 3.
    TfrSSchein* s1 = Slip(*w, 3);
    QVERIFY(s1);
    QCOMPARE(w->PC1->tabText(2), QStringLiteral("S1"));
    QCOMPARE(w->PC2->currentIndex(), 1);
    QCOMPARE(s1->property("tag").toInt(), 32);
    QVERIFY(w->width() >= 1132);
    // The whole slip, its red instruction included, shows without scrolling.
    QTRY_VERIFY(s1->Box1->viewport()->height() > 0);
    QVERIFY2(s1->Box1->widget()->height() <= s1->Box1->viewport()->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(s1->Box1->widget()->height()).arg(s1->Box1->viewport()->height())));
    QVERIFY(s1->Box1->widget()->width() <= s1->Box1->viewport()->width());
    // Crossing before a system is chosen only brings the message and crosses nothing.
    Click(SysField(*w, 3, 1, 5));
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Bitte wählen Sie erst ein System."));
    QCheckBox* sys610 = s1->findChild<QCheckBox*>(QStringLiteral("cbSys14"));
    QCheckBox* sys612 = s1->findChild<QCheckBox*>(QStringLiteral("cbSys23"));
    QVERIFY(sys610 && sys612);
    QCOMPARE(sys610->property("tag").toInt(), 3000 + 100 + 4);
    sys610->click();
    QProgressBar* gauge1 = s1->findChild<QProgressBar*>(QStringLiteral("gau3100"));
    QVERIFY(gauge1);
    QCOMPARE(gauge1->maximum(), 10);
    // Eleven clicks, but system 610 holds 10: the gauge stops at 10 and field 11 stays uncrossed.
    for (int x = 1; x <= 11; ++x) Click(SysField(*w, 3, 1, x));
    QCOMPARE(gauge1->value(), 10);
    QCOMPARE(FieldColour(SysField(*w, 3, 1, 11)), SchemeColour(2));
    sys612->click();
    // Thirty to 41 are twelve numbers, filling system 612.
    for (int x = 30; x <= 41; ++x) Click(SysField(*w, 3, 2, x));

    // Checks on the transfer, then both slips go over.
    const int before = env.prompter.messages.size();
    // The letter is dropped as typed, leaving "123".
    QTest::keyClicks(n1->E77, QStringLiteral("12a3"));
    QCOMPARE(n1->E77->text(), QStringLiteral("123"));  // digits only
    n1->E77->setText(QStringLiteral("123456"));
    n1->RG1->SetItemIndex(0);
    n1->BGo->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Wenn Sie SPIEL 77 mitspielen, geben Sie bitte die Zahl von Ihrem "
                                                     "Spielschein ein."));
    n1->E77->setText(QStringLiteral("1234567"));
    n1->BGo->click();
    // Only the SPIEL 77 warning was added; the successful transfer shows nothing.
    QCOMPARE(env.prompter.messages.size(), before + 1);
    // One row per box; the slip name and the game number appear on the first row only, and column
    // 0 holds the box number.
    QCOMPARE(w->GN->rowCount(), 12);
    QCOMPARE(Cell(w->GN, 0, 1), QStringLiteral("N1"));
    QCOMPARE(Cell(w->GN, 0, 2), QStringLiteral("1"));
    QCOMPARE(Cell(w->GN, 0, 8), QStringLiteral("1234567"));
    QCOMPARE(Cell(w->GN, 11, 0), QStringLiteral("12"));
    QCOMPARE(Cell(w->GN, 11, 1), QString());
    Slip(*w, 2)->E77->setText(QStringLiteral("7654321"));
    Slip(*w, 2)->BGo->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es wurde nicht ein komplettes Spielfeld getippt."));
    s1->E77->setText(QStringLiteral("7654321"));
    s1->BGo->click();
    QCOMPARE(w->GS->rowCount(), 2);
    QCOMPARE(Cell(w->GS, 0, 2), QStringLiteral("610"));
    // Numbers start at column 5 here: the tenth, 10, is in column 14, and the twelfth, 41, in
    // column 16.
    QCOMPARE(Cell(w->GS, 0, 14), QStringLiteral("10"));
    QCOMPARE(Cell(w->GS, 1, 2), QStringLiteral("612"));
    QCOMPARE(Cell(w->GS, 1, 16), QStringLiteral("41"));
    QCOMPARE(w->GS->columnWidth(30), 5);
    // One ticket per transferred slip, N1 and S1; the empty N2 was refused.
    QCOMPARE(w->center.tickets.size(), std::size_t(2));

    // Switching tabs follows with the tables; closing all tabs keeps the rows.
    w->PC1->setCurrentIndex(0);
    QCOMPARE(w->PC2->currentIndex(), 0);
    // Entries are indexed by creation, N1 at 0, N2 at 1, S1 at 2; their crosses are kept to
    // compare after reopening.
    const auto n1Crosses = w->center.entries[0].gewaehlt;
    const auto s1Crosses = w->center.entries[2].gewaehlt;

    // Saved through the save window as a ticket file.
    const fs::path file = env.state->DataFile("eingabe.kgl");
    w->BSave->click();
    TFSpeichern* save = w->Speichern();
    QVERIFY(save);
    // The file name is queued before the click, because the save dialog asks at once.
    env.prompter.fileNames << Path(file);
    save->bsSkinSpeedButton1->click();
    QVERIFY(fs::exists(file));
    save->close();

    // The file evaluates in the main window.
    QVERIFY(main.ticketTabs->OpenTicketFile(Path(file)));
    main.BAuswerten->click();
    QVERIFY(main.ticketTabs->ActiveFrame());
    QCOMPARE(main.ticketTabs->ActiveFrame()->PCG2->count(), 1);

    // Opened again in the slip entry: the same crosses.
    w->BRotx->click();
    QCOMPARE(w->PC1->count(), 0);
    QCOMPARE(w->GN->rowCount(), 12);
    // Queued for the open dialog that the next button shows.
    env.prompter.fileNames << Path(file);
    w->bsSkinSpeedButton4->click();
    QCOMPARE(env.prompter.fileDialogTitles.last(), QStringLiteral("Öffne Lottoschein-Dateien"));
    QCOMPARE(w->PC1->count(), 2);
    TfrSSchein* again1 = Slip(*w, 4);
    TfrSSchein* again2 = Slip(*w, 5);
    QVERIFY(again1 && again2);
    // The order in which the two slips come back is not relied on, so they are told apart by kind.
    TfrSSchein* normal = again1->IsNormal() ? again1 : again2;
    TfrSSchein* system = again1->IsNormal() ? again2 : again1;
    // Position() indexes the same entries list, letting the reopened crosses be compared with the
    // saved ones.
    QCOMPARE(w->center.entries[std::size_t(normal->Position())].gewaehlt, n1Crosses);
    QCOMPARE(w->center.entries[std::size_t(system->Position())].gewaehlt, s1Crosses);
    QCOMPARE(normal->E77->text(), QStringLiteral("1234567"));
    QCOMPARE(normal->ETG->text(), QStringLiteral("Kein TG-Schein"));
    QCOMPARE(FieldColour(normal->Field(12, KeyOf(12, 5))), SchemeColour(4));
    QVERIFY(system->findChild<QCheckBox*>(QStringLiteral("cbSys14"))->isChecked());
    QVERIFY(system->findChild<QCheckBox*>(QStringLiteral("cbSys23"))->isChecked());
    QCOMPARE(system->Gauge(2)->maximum(), 12);
    QCOMPARE(system->Gauge(2)->value(), 12);
    QCOMPARE(FieldColour(system->Field(2, 41)), SchemeColour(4));
    // Not in the tables until transferred; a transfer adds its rows once.
    QCOMPARE(w->GS->rowCount(), 2);
    system->BGo->click();
    QCOMPARE(w->GS->rowCount(), 4);
    // Transferring the same slip again replaces its rows instead of adding them.
    system->BGo->click();
    QCOMPARE(w->GS->rowCount(), 4);
    // The opened tickets joined the list at once; the transfer replaced its own one.
    QCOMPARE(w->center.tickets.size(), std::size_t(4));
  }

  void openedTicketsAreNotLostWhenSavedAgain() {
    TestEnv env;
    const fs::path file = env.state->DataFile("zwei.kgl");
    {
      // b copies a and then differs only in number, name and first box.
      kw::TGetippt a, b;
      a.Nr = 1;
      a.name = "Erster";
      a.KastDef = 10;
      a.VTag = 1;
      a.nz[0] = {1, 2, 3, 4, 5, 6};
      b = a;
      b.Nr = 2;
      b.name = "Zweiter";
      b.nz[0] = {11, 12, 13, 14, 15, 16};
      // An empty error string means the write succeeded.
      QCOMPARE(kw::WriteFileAtomically(file, kw::EncodeTickets({a, b})), std::string());
    }
    TFEingabe2 w(*env.state);
    env.prompter.fileNames << Path(file);
    w.bsSkinSpeedButton4->click();
    QCOMPARE(w.PC1->count(), 2);
    // Only the first is changed and transferred, then everything is saved over the same file.
    TfrSSchein* first = Slip(w, 1);
    // Clicking the crossed 6 removes it and clicking 40 adds it, so the first box becomes 1, 2, 3,
    // 4, 5, 40 as checked below.
    Click(first->Field(1, 6));
    Click(first->Field(1, 40));
    first->BGo->click();
    QCOMPARE(env.prompter.messages.size(), 0);
    w.BSave->click();
    // Each click on the save button asks for a file name again, so a second one is queued.
    env.prompter.fileNames << Path(file);
    w.Speichern()->bsSkinSpeedButton1->click();
    const auto bytes = kw::ReadWholeFile(file);
    QVERIFY(bytes);
    const auto saved = kw::DecodeTickets(*bytes);
    QCOMPARE(saved.size(), std::size_t(2));
    QCOMPARE(saved[0].name, std::string("Erster"));
    QCOMPARE(saved[0].nz[0], (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 40}));
    QCOMPARE(saved[1].name, std::string("Zweiter"));
    QCOMPARE(saved[1].nz[0], (std::array<std::uint8_t, 6>{11, 12, 13, 14, 15, 16}));
    w.Speichern()->close();

    // Saved and unchanged: closing asks nothing.
    w.show();
    QVERIFY(w.close());
    QCOMPARE(env.prompter.unscriptedQuestions, 0);
  }

  void clearingAndClosingAskWhileNumbersWouldBeLeftBehind() {
    TestEnv env;
    TFEingabe2 w(*env.state);
    w.BNormalschein->click();
    TfrSSchein* n1 = Slip(w, 1);
    n1->BDel->click();  // nothing crossed: cleared without a question
    QVERIFY(env.prompter.messages.isEmpty());
    for (int x = 1; x <= 6; ++x) Click(n1->Field(1, x));

    // Refusing keeps all six crosses and their colour.
    env.prompter.answers << Prompter::Answer::No;
    n1->BDel->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Alle Zahlen dieses Spielscheins löschen?"));
    QCOMPARE(w.center.entries[0].ZahlAnz[1], 6);
    QCOMPARE(FieldColour(n1->Field(1, 1)), SchemeColour(4));

    // Closing its tab would drop it as well.
    env.prompter.answers << Prompter::Answer::No << Prompter::Answer::No;
    w.BGruenx->click();
    w.BRotx->click();
    QCOMPARE(w.PC1->count(), 1);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Ein Spielschein ist noch nicht in die Tabelle übertragen.\n\nTrotzdem schließen?"));

    w.show();
    env.prompter.answers << Prompter::Answer::No;
    // A refused close returns false and leaves the window shown.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Ein Spielschein ist noch nicht in die Tabelle übertragen.\n\nTrotzdem schließen?"));
    // Once transferred, the question changes to the unsaved one, and Yes then lets the window
    // close.
    n1->E77->setText(QStringLiteral("1234567"));
    n1->BGo->click();
    env.prompter.answers << Prompter::Answer::No;
    QVERIFY(!w.close());
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Die übertragenen Spielscheine sind noch nicht gespeichert.\n\nTrotzdem schließen?"));
    env.prompter.answers << Prompter::Answer::Yes;
    QVERIFY(w.close());

    // The slip widgets still exist after the close, so clearing can be tested on them.
    env.prompter.answers << Prompter::Answer::Yes;
    n1->BDel->click();
    QCOMPARE(w.center.entries[0].ZahlAnz[1], 0);
    QCOMPARE(FieldColour(n1->Field(1, 1)), SchemeColour(2));
    QCOMPARE(env.prompter.unscriptedQuestions, 0);
  }

  void quittingTheProgramAsksForTheSlipEntry() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    main.show();
    main.actEingabe->trigger();
    TFEingabe2* w = env.state->windows.eingabe;
    w->BNormalschein->click();
    Click(Slip(*w, 1)->Field(1, 7));
    w->hide();  // closed earlier: the slips still go with the program

    env.prompter.answers << Prompter::Answer::No;
    // The main window asks about slips of the hidden slip entry before it closes.
    QVERIFY(!main.close());
    QVERIFY(main.isVisible());
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Ein Spielschein ist noch nicht in die Tabelle übertragen.\n\nTrotzdem schließen?"));
    env.prompter.answers << Prompter::Answer::Yes;
    QVERIFY(main.close());
    QCOMPARE(env.prompter.unscriptedQuestions, 0);
  }

  void inputHelpArrowsHaveTheColoursItsTextNames() {
    TestEnv env;
    TFEingabe2 w(*env.state);
    w.BNormalschein->click();
    Slip(w, 1)->BHilfe->click();
    TFEHilfe* help = w.Hilfe();
    QVERIFY(help);
    QVERIFY(help->BBack->styleSheet().contains(QStringLiteral("color:red")));
    QVERIFY(help->BForward->styleSheet().contains(QStringLiteral("color:green")));
    help->close();
  }

  void inputHelpGoesBackAndContinuesOnTheExistingSlip() {
    TestEnv env;
    env.state->options.normalBoxIndex = 0;  // 10 boxes
    TFEingabe2 w(*env.state);
    w.BNormalschein->click();
    TfrSSchein* n1 = Slip(w, 1);
    // Boxes 1..3 complete already: the help starts at box 4.
    for (int box = 1; box <= 3; ++box)
      for (int k = 0; k < 6; ++k) Click(n1->Field(box, KeyOf(box, k)));
    n1->BHilfe->click();
    TFEHilfe* help = w.Hilfe();
    QCOMPARE(help->Nav().box, 4);
    // Completing box 10, the last of 10, opens slip 2 and moves the help there.
    for (int box = 4; box <= 10; ++box)
      for (int k = 0; k < 6; ++k) Click(help->Key(KeyOf(box, k)));
    QCOMPARE(w.PC1->count(), 2);
    QCOMPARE(help->CurrentFrame(), Slip(w, 2));
    help->BBack->click();
    QCOMPARE(help->CurrentFrame(), n1);
    QCOMPARE(help->LKastenaktuell->text(), QStringLiteral("10"));
    // Clears the help's current box, box 10 of N1, shown by its first number turning back to
    // colour 2.
    help->bsSkinSpeedButton1->click();
    QCOMPARE(FieldColour(n1->Field(10, KeyOf(10, 0))), SchemeColour(2));
    // Keys 40 down to 35 refill box 10; completing it moves the help to slip 2 again, without
    // opening a third tab.
    for (int k = 0; k < 6; ++k) Click(help->Key(40 - k));
    QCOMPARE(w.PC1->count(), 2);
    QCOMPARE(help->CurrentFrame(), Slip(w, 2));
    QCOMPARE(help->Nav().box, 1);
    // A seventh number is ignored on the slip itself.
    for (int x = 1; x <= 7; ++x) Click(n1->Field(4, x));
    // Box 4 already holds six numbers from the help, so the count must end at six whatever these
    // clicks do.
    QCOMPARE(w.center.entries[0].ZahlAnz[4], 6);
  }

  void overfullSystemBoxTurnsRedAndClearingResetsIt() {
    TestEnv env;
    TFEingabe2 w(*env.state);
    w.bsSkinSpeedButton1->click();
    TfrSSchein* s = Slip(w, 1);
    QCheckBox* sys612 = s->SystemCheckBox(1, 3);
    QCheckBox* sys609 = s->SystemCheckBox(1, 1);
    sys612->click();
    // Twelve crosses fill the system the variable sys612 names.
    for (int x = 1; x <= 12; ++x) Click(SysField(w, 1, 1, x));
    // Choosing the smaller system unchecks the other one and leaves 12 crosses against a maximum
    // of 9, so the gauge turns red.
    sys609->click();
    QVERIFY(!sys612->isChecked());
    QProgressBar* g = s->Gauge(1);
    QVERIFY(g->property("red").toBool());
    QCOMPARE(g->maximum(), 9);
    // While the box is over its maximum, a new cross is refused.
    Click(SysField(w, 1, 1, 20));
    QCOMPARE(FieldColour(SysField(w, 1, 1, 20)), SchemeColour(2));
    // Removing three leaves 9, exactly the maximum, so the red goes away.
    for (int x = 1; x <= 3; ++x) Click(SysField(w, 1, 1, x));
    QVERIFY(!g->property("red").toBool());
    QCOMPARE(g->value(), 9);

    // Too many again, then back to a system they fit: the bar is no longer red.
    sys612->click();
    // Back to 12 crosses before switching to the smaller system once more.
    for (int x = 1; x <= 3; ++x) Click(SysField(w, 1, 1, x));
    sys609->click();
    QVERIFY(g->property("red").toBool());
    sys612->click();
    QVERIFY(!g->property("red").toBool());
    QCOMPARE(g->maximum(), 12);
    QCOMPARE(g->value(), 12);
    // Without a system crosses still come off; new ones still need a system.
    sys612->click();
    QVERIFY(!sys612->isChecked());
    const int messages = env.prompter.messages.size();
    // Removing a cross works without a system and brings no message, leaving 11.
    Click(SysField(w, 1, 1, 12));
    QCOMPARE(FieldColour(SysField(w, 1, 1, 12)), SchemeColour(2));
    QCOMPARE(w.center.entries[0].ZahlAnz[1], 11);
    QCOMPARE(env.prompter.messages.size(), messages);
    Click(SysField(w, 1, 1, 12));
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Bitte wählen Sie erst ein System."));
    sys609->click();

    env.prompter.answers << Prompter::Answer::Yes;
    // With Yes queued, clearing also drops the system choice, and the gauge falls back to a
    // maximum of 100 and a value of 0.
    s->BDelClick();
    QVERIFY(!sys609->isChecked());
    QCOMPARE(g->maximum(), 100);
    QCOMPARE(g->value(), 0);
    QCOMPARE(FieldColour(SysField(w, 1, 1, 5)), SchemeColour(2));
    s->E77->setText(QStringLiteral("7654321"));
    // A slip with nothing crossed is refused on transfer.
    s->BGo->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Überhaupt kein komplettes Spielfeld getippt"));
  }

  void storedTicketWithMoreBoxesKeepsThem() {
    TestEnv env;
    env.state->options.normalBoxIndex = 0;  // 10 boxes
    env.state->options.runTimeIndex = 9;     // beyond the shown entries
    TFEingabe2 w(*env.state);
    kw::TGetippt t;
    t.name = "Alt";
    // Fourteen boxes, more than the 10 the options give; the slip keeps all 14.
    t.KastDef = 14;
    t.VTag = 2;
    // nz is counted from 0, so index 13 is box 14, checked by its 41 below.
    t.nz[13] = {3, 9, 17, 25, 33, 41};
    TfrSSchein* f = w.ShowTicketOnSlip(t);
    QCOMPARE(f->Boxes(), 14);
    QCOMPARE(w.PC1->tabText(0), QStringLiteral("Alt"));
    // Index 9 lies past the nine entries of the list, so the combo box shows no choice.
    QCOMPARE(f->ComboLZ->currentIndex(), -1);
    QVERIFY(!f->cb1->isChecked());
    QVERIFY(f->cb2->isChecked());
    QCOMPARE(FieldColour(f->Field(14, 41)), SchemeColour(4));
  }
};

KW_QTEST_MAIN(TestEingabe)
#include "tst_eingabe.moc"
