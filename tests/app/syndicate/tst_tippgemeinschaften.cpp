/*
 * Drives the syndicate windows against a temporary TestEnv: the editor TFTippgemeinschaften, the
 * syndicate chooser inside the ticket save and assign dialogs, and the statement window
 * TFAbrechnung. Each test writes or loads the syndicate file, builds a window over the shared
 * env.state, acts through its buttons and edits, and then checks three things: what lands on disk,
 * what the fake prompter recorded, and the callbacks on the state. The file is semicolon
 * separated. A "TG" line holds number, name, shares, price and provision, and each "M" line holds
 * the syndicate number, a member name and that member's shares.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "TestSupport.h"
#include "data/TicketListing.h"
#include "evaluation/TFSpeichern.h"
#include "syndicate/SyndicateChooser.h"
#include "syndicate/Syndicates.h"
#include "syndicate/TFAbrechnung.h"
#include "syndicate/TFTGZuordnen.h"
#include "syndicate/TFTippgemeinschaften.h"

namespace fs = std::filesystem;

namespace {

// Two syndicates in the file format. Syndicate 1 has 7 shares, of which Anna holds 3 and Ben 2,
// leaving 2 free; syndicate 2 has 4 shares, all held by Oma.
const char* const kTable = "TG;1;Büro;7;2,50;10\nM;1;Anna;3\nM;1;Ben;2\nTG;2;Familie;4;1,20;0\nM;2;Oma;4\n";

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  grid->item(row, column)->setText(text);
}

// Builds a ticket with the given number and syndicate. Its first field of six numbers holds 1, 2
// and 3, so it scores three right against a draw of 1 to 6.
kw::TGetippt Ticket(int nr, int syndicate) {
  kw::TGetippt t;
  t.Nr = nr;
  t.name = "Schein " + std::to_string(nr);
  t.KastDef = 12;
  t.spiel77 = "0000017";
  t.j77 = 0;
  t.TGNR = syndicate;
  t.nz[0] = {1, 2, 3, 40, 41, 42};
  return t;
}

}  // namespace

class TestTippgemeinschaften : public QObject {
  Q_OBJECT
 private slots:
  // The main path: a syndicate with members is made, saved, and the listings hear of it.
  void editAndSave() {
    TestEnv env;
    int refreshed = 0;
    // Counts the calls, so the test can check that exactly one save tells the listings.
    env.state->syndicatesChanged = [&] { ++refreshed; };
    TFTippgemeinschaften w(*env.state, nullptr);
    QCOMPARE(w.LTG->count(), 0);
    QVERIFY(!w.EName->isEnabled());
    w.BNeu->click();
    w.EName->setText(QStringLiteral("Büro; 3. Stock"));
    // Setting the text alone does not commit the name; the window acts on editingFinished, so each
    // edit emits it by hand.
    emit w.EName->editingFinished();
    w.EAnteile->setValue(7);
    w.EPreis->setText(QStringLiteral("2,5"));
    emit w.EPreis->editingFinished();
    // The price is normalised to two decimals, so "2,5" becomes "2,50".
    QCOMPARE(w.EPreis->text(), QStringLiteral("2,50"));
    w.EProvision->setText(QStringLiteral("12,5"));
    emit w.EProvision->editingFinished();
    w.BMitspielerNeu->click();
    SetCell(w.GMitspieler, 0, 0, QStringLiteral("Anna"));
    SetCell(w.GMitspieler, 0, 1, QStringLiteral("3"));
    // The third column shows the member's share of the syndicate in percent: 3 of 7 shares is
    // 42.857, shown as 42,86.
    QCOMPARE(w.GMitspieler->item(0, 2)->text(), QStringLiteral("42,86"));
    // 7 shares minus Anna's 3 leaves 4 unassigned.
    QVERIFY(w.LFrei->text().contains(QStringLiteral("Nicht vergebene Anteile: 4")));
    QVERIFY(w.Dirty());

    QVERIFY(w.BSpeichernClick());
    // The name contains the separator, so it is written in quotes. The provision keeps the text as
    // typed ("12,5"), while the price was normalised.
    QCOMPARE(ReadAll(env.state->DataFile(kw::kSyndicateFile)),
             QByteArray("TG;1;\"Büro; 3. Stock\";7;2,50;12,5\nM;1;Anna;3\n"));
    QCOMPARE(env.state->syndicates.syndicates.size(), std::size_t(1));
    QCOMPARE(refreshed, 1);
    QCOMPARE(SyndicateNamesOf(*env.state).at(1), std::string("Büro; 3. Stock"));

    // A bad price keeps the old one.
    w.EPreis->setText(QStringLiteral("zwei"));
    // A rejected price produces one message and restores the last accepted text rather than
    // clearing the edit.
    emit w.EPreis->editingFinished();
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("\"zwei\" ist kein Betrag in Euro wie 2,50.\n\nIch lasse den alten Preis stehen."));
    QCOMPARE(w.EPreis->text(), QStringLiteral("2,50"));
  }

  // Nothing is written over a file the program could not read, a file changed by someone else,
  // or members holding more shares than the syndicate.
  void refusalsChangeNothing() {
    TestEnv env;
    const fs::path file = env.state->DataFile(kw::kSyndicateFile);
    // A file that is not a syndicate table: loading reports it once, and LFehler stays visible in
    // the window.
    WriteAll(file, "<html>keine Tabelle</html>\n");
    LoadSyndicates(*env.state);
    QCOMPARE(env.prompter.messages.size(), 1);
    TFTippgemeinschaften w(*env.state, nullptr);
    QVERIFY(!w.LFehler->isHidden());
    w.BNeu->click();
    // Saving is refused while the loaded file was unreadable, and the file's bytes stay untouched.
    QVERIFY(!w.BSpeichernClick());
    QVERIFY(env.prompter.LastText().contains(QStringLiteral("ich überschreibe sie nicht")));
    QCOMPARE(ReadAll(file), QByteArray("<html>keine Tabelle</html>\n"));

    WriteAll(file, kTable);
    // Rereading a now valid file clears the error and lists both syndicates.
    w.BNeuEinlesen->click();
    QVERIFY(w.LFehler->isHidden());
    QCOMPARE(w.LTG->count(), 2);
    // Anna 6 plus Ben 2 makes 8 shares, more than the 7 the syndicate has, so saving is refused.
    SetCell(w.GMitspieler, 0, 1, QStringLiteral("6"));  // 6 + 2 of 7 shares
    QVERIFY(!w.BSpeichernClick());
    QVERIFY(env.prompter.LastText().contains(QStringLiteral("haben zusammen mehr als ihre 7 Anteile")));
    QCOMPARE(ReadAll(file), QByteArray(kTable));

    SetCell(w.GMitspieler, 0, 1, QStringLiteral("1"));
    // The pause lets the external write below get a later modification time, so the window can
    // tell that the file changed since it was read.
    QTest::qWait(20);  // a later modification time
    WriteAll(file, QByteArray(kTable) + "M;2;Opa;0\n");
    QVERIFY(!w.BSpeichernClick());
    QVERIFY(env.prompter.LastText().contains(QStringLiteral("geändert")));
    QCOMPARE(ReadAll(file), QByteArray(kTable) + "M;2;Opa;0\n");

    // Closing with unsaved changes asks; "Abbrechen" keeps the window and the changes.
    w.show();
    // The prompter answers Cancel to the unsaved-changes question, so close() must leave the
    // window open and still dirty.
    env.prompter.answers = {Prompter::Answer::Cancel};
    w.close();
    QVERIFY(w.isVisible());
    QVERIFY(w.Dirty());
  }

  // Deleting a syndicate that tickets of an open file use asks first.
  void deletingAUsedSyndicateAsks() {
    TestEnv env;
    WriteAll(env.state->DataFile(kw::kSyndicateFile), kTable);
    LoadSyndicates(*env.state);
    // Two tickets of syndicate 1 sit in an open ticket list, so the delete question counts them.
    env.state->ticketLists.push_back({Ticket(1, 1), Ticket(2, 1)});
    TFTippgemeinschaften w(*env.state, nullptr);
    // No keeps both syndicates. The message names the syndicate, its member count and the two
    // tickets that will lose their name.
    env.prompter.answers = {Prompter::Answer::No};
    w.BLoeschenClick();
    QCOMPARE(w.LTG->count(), 2);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Soll ich die Tippgemeinschaft \"Büro\" mit ihren 2 Mitspielern löschen?\n\n2 Spielscheine in "
                            "geöffneten Dateien gehören zu ihr; sie behalten die Nummer 1, zeigen aber keinen Namen "
                            "mehr."));
    env.prompter.answers = {Prompter::Answer::Yes};
    w.BLoeschenClick();
    QCOMPARE(w.LTG->count(), 1);
    // After deletion only Oma, the member of syndicate 2, remains.
    QCOMPARE(w.Table().members.size(), std::size_t(1));
  }

  // Tickets get their syndicate when saved and afterwards in the ticket tab; the listing names it.
  void assigningTickets() {
    TestEnv env;
    WriteAll(env.state->DataFile(kw::kSyndicateFile), kTable);
    LoadSyndicates(*env.state);

    std::vector<kw::TGetippt> entered{Ticket(1, 0), Ticket(2, 0)};
    TFSpeichern save(*env.state, entered, 1, nullptr);
    // The chooser's items carry the syndicate number as data, so findData(2) finds "Familie".
    // Index 0 is the "no syndicate" entry, which is why the found index must be above 0.
    const int family = save.TG->ComboTG->findData(2);
    QVERIFY(family > 0);
    QCOMPARE(save.TG->ComboTG->itemText(0), QStringLiteral("Kein TG-Schein"));
    save.TG->ComboTG->setCurrentIndex(family);
    const fs::path file = env.state->DataFile("tg.kgl");
    env.prompter.fileNames = {NativePath(file)};
    // The prompter supplies the file name, so the save button writes both entered tickets with
    // syndicate 2 without showing a real dialog.
    save.bsSkinSpeedButton1->click();
    kw::TicketFileResult read = kw::ReadTicketFile(file);
    QCOMPARE(read.tickets.size(), std::size_t(2));
    QCOMPARE(read.tickets[0].TGNR, 2);
    // The listing name joins the ticket name and the syndicate name with a slash.
    QCOMPARE(kw::ListingName(read.tickets[0], SyndicateNamesOf(*env.state)), std::string("Schein 1/Familie"));

    // Records the file's current stamp for the assign window, which writes back into the same
    // file.
    env.state->fileStamps.Record(file);
    TFTGZuordnen assign(*env.state, read.tickets, NativePath(file), 1, nullptr);
    assign.TG->ComboTG->setCurrentIndex(assign.TG->ComboTG->findData(1));
    QVERIFY(assign.BZuordnenClick());
    read = kw::ReadTicketFile(file);
    // Only the second ticket is reassigned to syndicate 1; the first keeps 2.
    QCOMPARE(read.tickets[0].TGNR, 2);
    QCOMPARE(read.tickets[1].TGNR, 1);
  }

  // The statement on screen, as a sheet and on paper.
  void statement() {
    TestEnv env;
    WriteAll(env.state->DataFile(kw::kSyndicateFile), kTable);
    LoadSyndicates(*env.state);
    kw::TGewZahlen draw;
    draw.datum = kw::DateFromYmd(2024, 6, 1);
    draw.GZ = {1, 2, 3, 4, 5, 6};
    draw.SZ = 9;
    draw.spiel77 = "1234517";
    draw.super6 = "999999";
    kw::TGQuoten quota;
    quota.datum = draw.datum;
    // W[7] is the quota the test's own comment names as three right, at 10,90 €.
    quota.W[7] = 109000;  // 10,90 € for three right
    const kw::QuotaTable saturday{quota};
    // Ticket 2 names syndicate 7, which the table lacks. The statement has to point this out in
    // LHinweis instead of dropping the ticket silently.
    const std::vector<kw::TGetippt> tickets{Ticket(1, 1), Ticket(2, 7), Ticket(3, 2)};
    const kw::StatementRun run = kw::MakeStatements(env.state->syndicates, tickets, {draw}, {&saturday, nullptr});
    TFAbrechnung w(*env.state, run, tickets, draw.datum, draw.datum, QStringLiteral("tg.kgl"), nullptr);
    // One tab per syndicate in the table, so there are 2 tabs. The orphaned syndicate 7 gets no
    // tab.
    QCOMPARE(w.PCTG->count(), 2);
    QCOMPARE(w.PCTG->tabText(0), QStringLiteral("1 – Büro"));
    QVERIFY(w.LHinweis->text().contains(QStringLiteral("Spielschein 2 gehört zur Tippgemeinschaft 7")));
    auto* grid = w.PCTG->widget(0)->findChild<QTableWidget*>(QStringLiteral("GAbrechnung"));
    QVERIFY(grid);
    // Amounts are formatted with a non-breaking space before the euro sign, so the expected text
    // swaps its blank for U+00A0.
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("10,76 €").replace(QLatin1Char(' '), QChar(0xA0)));
    QCOMPARE(grid->item(2, 3)->text(), QStringLiteral("7,18 €").replace(QLatin1Char(' '), QChar(0xA0)));

    const fs::path sheet = env.state->DataFile("abrechnung.xlsx");
    env.prompter.fileNames = {NativePath(sheet)};
    QCOMPARE(w.BExcelClick(), NativePath(sheet));
    // Only checks that a non-trivial xlsx was written; its contents are not inspected.
    QVERIFY(fs::file_size(sheet) > 1000);

    // Both statements in one document, a page each.
    const QString pdf = NativePath(env.state->DataFile("abrechnung.pdf"));
    // Redirects printing to this PDF, so BDruckenClick prints without a printer dialog.
    env.state->printToPdf = pdf;
    QVERIFY(w.BDruckenClick());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(10000));
    // pdfinfo must be installed. A page count of 2 confirms one page per syndicate statement.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
  }
};

KW_QTEST_MAIN(TestTippgemeinschaften)
#include "tst_tippgemeinschaften.moc"
