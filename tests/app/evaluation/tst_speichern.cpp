/*
 * Tests of the two ticket-saving windows. TFSpeichern sorts the entered tickets into a normal list
 * LN and a system list LS with check marks, counters, a name addition, and a save that writes only
 * the marked tickets. TFSpeichern2 packs the rows of a TextGrid into tickets holding as many boxes
 * as the options give and fills their fields from the options. The file name and yes/no answers
 * come from the test prompter's queues, which also record every message and file-dialog title. The
 * saved files are decoded again and compared field by field. Both windows ask before replacing an
 * existing file and refuse a file that changed on disk since it was recorded.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "TestSupport.h"
#include "data/TicketListing.h"
#include "evaluation/TFSpeichern.h"
#include "evaluation/TFSpeichern2.h"

namespace fs = std::filesystem;

namespace {

kw::TGetippt Ticket(int nr, const std::string& name, bool system) {
  kw::TGetippt t;
  t.Nr = nr;
  t.name = name;
  t.system = system;
  // System tickets get KastDef 6, sysNr[0] = 1 and the numbers 10 to 18. Normal tickets get
  // KastDef 12 and a last number of nr + 10, so each normal ticket differs.
  t.KastDef = system ? 6 : 12;
  t.spiel77 = "1234567";
  t.j77 = 0;
  t.VTag = 3;
  if (system) {
    t.sysNr[0] = 1;
    for (int i = 0; i < 9; ++i) t.sysz[0][std::size_t(i)] = std::uint8_t(i + 10);
  } else {
    t.nz[0] = {1, 2, 3, 4, 5, std::uint8_t(nr + 10)};
  }
  return t;
}

// The slip entry's list: N1, S1, N2.
std::vector<kw::TGetippt> EnteredTickets() { return {Ticket(1, "N1", false), Ticket(2, "S1", true), Ticket(3, "N2", false)}; }

QStringList Texts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

int Checked(const QListWidget* list) {
  int n = 0;
  // The comparison counts as 0 or 1, so the sum is the number of checked items.
  for (int i = 0; i < list->count(); ++i) n += list->item(i)->checkState() == Qt::Checked;
  return n;
}

std::vector<kw::TGetippt> ReadBack(const fs::path& file) {
  const auto bytes = kw::ReadWholeFile(file);
  // A missing or unreadable file gives an empty list, so the size checks fail plainly.
  return bytes ? kw::DecodeTickets(*bytes) : std::vector<kw::TGetippt>{};
}

QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

// Seven columns (a row number and six numbers) by n + 1 rows, with row 0 as the heading. Each
// number is (r + 7c) % 49 + 1, e.g. row 1 column 1 gives 9. The six offsets of 7 keep a row's
// numbers distinct within 1 to 49.
kw::TextGrid RowGrid(int n) {
  kw::TextGrid g(7, n + 1);
  g.At(0, 0) = "Reihe";
  for (int r = 1; r <= n; ++r) {
    g.At(r, 0) = std::to_string(r);
    for (int c = 1; c <= 6; ++c) g.At(r, c) = std::to_string((r + 7 * c) % 49 + 1);
  }
  return g;
}

}  // namespace

class TestSpeichern : public QObject {
  Q_OBJECT
 private slots:
  void additionNamesTheSavedTickets() {
    TestEnv env;
    auto tickets = EnteredTickets();
    // Created with new because the window deletes itself on close; the other tests turn
    // WA_DeleteOnClose off for windows on the stack.
    auto* w = new TFSpeichern(*env.state, tickets, 2);
    QCOMPARE(w->windowTitle(), QStringLiteral("Spielscheine speichern"));
    QCOMPARE(w->size(), QSize(262, 490));
    QCOMPARE(Texts(w->LS), QStringList{QStringLiteral("S1")});
    QCOMPARE(Texts(w->LN), (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
    QCOMPARE(Checked(w->LN), 2);
    // BGew counts the checked normal tickets and BGew2 the checked system tickets.
    QCOMPARE(w->BGew->text(), QStringLiteral("2"));
    QCOMPARE(w->BGew2->text(), QStringLiteral("1"));
    QCOMPARE(w->EZusatz->maxLength(), 12);

    w->EZusatz->setText(QStringLiteral("Hugo"));
    // The addition is prefixed with a hyphen to every name in both lists.
    w->BZuweisen2->click();
    QCOMPARE(Texts(w->LN), (QStringList{QStringLiteral("Hugo-N1"), QStringLiteral("Hugo-N2")}));
    QCOMPARE(Texts(w->LS), QStringList{QStringLiteral("Hugo-S1")});

    const fs::path file = env.state->folders.data / "hugo.kgl";
    env.prompter.fileNames << Path(file);
    w->bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.fileDialogTitles, QStringList{QStringLiteral("Speichern...")});
    QVERIFY(env.prompter.messages.isEmpty());
    const auto saved = ReadBack(file);
    // The file keeps the entry order N1, S1, N2, not the two lists' order.
    QCOMPARE(saved.size(), std::size_t(3));
    QCOMPARE(saved[0].name, std::string("Hugo-N1"));
    QCOMPARE(saved[1].name, std::string("Hugo-S1"));
    QCOMPARE(saved[2].name, std::string("Hugo-N2"));
    kw::TGetippt expected = EnteredTickets()[1];
    expected.name = "Hugo-S1";
    QVERIFY(saved[1] == expected);  // every other field as entered
    // The caller's vector is changed in place, so the new names also reach the entered tickets.
    QCOMPARE(tickets[0].name, std::string("Hugo-N1"));

    QPointer<TFSpeichern> alive(w);
    w->bsSkinSpeedButton2->click();
    // The close only schedules deletion; flushing DeferredDelete carries it out, after which the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
  }

  void unmarkedTicketsAreNotWritten() {
    TestEnv env;
    auto tickets = EnteredTickets();
    TFSpeichern w(*env.state, tickets, 2);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.LN->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(w.BGew->text(), QStringLiteral("1"));

    // Saving appends ".kgl" to a name without it, which is why the file is read back as teil.kgl.
    const fs::path file = env.state->folders.data / "teil";  // the extension is added
    env.prompter.fileNames << Path(file);
    w.bsSkinSpeedButton1->click();
    const auto saved = ReadBack(env.state->folders.data / "teil.kgl");
    QCOMPARE(saved.size(), std::size_t(2));
    QCOMPARE(saved[0].name, std::string("S1"));
    QCOMPARE(saved[1].name, std::string("N2"));
    // The unmarked N1 is left out, but N2 keeps its entry number 3.
    QCOMPARE(saved[1].Nr, 3);
  }

  void allButtonsToggleTheirList() {
    TestEnv env;
    auto tickets = EnteredTickets();
    TFSpeichern w(*env.state, tickets, 2);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // BHaken's imageIndex is 1 while all of LN is checked and 0 after it unchecks all.
    QCOMPARE(w.BHaken->property("imageIndex").toInt(), 1);
    w.BHaken->click();
    QCOMPARE(Checked(w.LN), 0);
    QCOMPARE(Checked(w.LS), 1);
    QCOMPARE(w.BGew->text(), QStringLiteral("0"));
    QCOMPARE(w.BHaken->property("imageIndex").toInt(), 0);
    w.BHaken->click();
    QCOMPARE(Checked(w.LN), 2);
    QCOMPARE(w.BGew->text(), QStringLiteral("2"));
    QCOMPARE(w.BHaken->property("imageIndex").toInt(), 1);
    // BHaken2 toggles LS alone and leaves LN's marks as they were.
    w.BHaken2->click();
    QCOMPARE(Checked(w.LS), 0);
    QCOMPARE(w.BGew2->text(), QStringLiteral("0"));
    QCOMPARE(Checked(w.LN), 2);

    // nothing marked at all: refused before the file dialog
    w.BHaken->click();
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab."));
    QVERIFY(env.prompter.fileDialogTitles.isEmpty());
  }

  void emptyAdditionIsRefusedAndStandardNamesComeBack() {
    TestEnv env;
    auto tickets = EnteredTickets();
    TFSpeichern w(*env.state, tickets, 2);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The addition field is still empty, so the press is refused with an error and no name
    // changes.
    w.BZuweisen2->click();
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Als Zusatz bitte mindestens einen Buchstaben oder eine Ziffer angeben."));
    QCOMPARE(Texts(w.LN), (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));

    w.LN->item(1)->setCheckState(Qt::Unchecked);
    w.EZusatz->setText(QStringLiteral("A"));
    w.BZuweisen2->click();
    w.BZuweisen2->click();
    // Each press prefixes again, giving "A-A-", and unchecked items are renamed too.
    QCOMPARE(Texts(w.LN), (QStringList{QStringLiteral("A-A-N1"), QStringLiteral("A-A-N2")}));
    QCOMPARE(w.LN->item(1)->checkState(), Qt::Unchecked);
    // This restores the standard names and keeps every check mark.
    w.bsSkinButton3->click();
    QCOMPARE(Texts(w.LN), (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
    QCOMPARE(Texts(w.LS), QStringList{QStringLiteral("S1")});
    QCOMPARE(w.LN->item(1)->checkState(), Qt::Unchecked);
  }

  void withoutTicketsThereIsNothingToSave() {
    TestEnv env;
    std::vector<kw::TGetippt> tickets;
    // With no tickets, the constructor itself tells the user there is nothing to save.
    TFSpeichern w(*env.state, tickets, -1);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Ich sehe nichts, was ich speichern könnte.\n\nDaher breche ich erst einmal ab."));
    QCOMPARE(w.LS->count() + w.LN->count(), 0);
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.messages[1].kind, Prompter::Kind::Error);
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab."));
    QVERIFY(env.prompter.fileDialogTitles.isEmpty());
  }

  void failedWriteIsReported() {
    TestEnv env;
    auto tickets = EnteredTickets();
    TFSpeichern w(*env.state, tickets, 2);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The folder "fehlt" does not exist; the write fails with an error and no directory or file is
    // created.
    env.prompter.fileNames << Path(env.state->folders.data / "fehlt" / "x.kgl");
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
    QVERIFY(!fs::exists(env.state->folders.data / "fehlt" / "x.kgl"));
  }

  // A name typed without ".kgl" is a file the dialog never asked about.
  void typedNameOfAnExistingFileAsksBeforeReplacingIt() {
    for (const bool rowWindow : {false, true}) {
      for (const bool yes : {false, true}) {
        TestEnv env;
        const fs::path existing = env.state->folders.data / "alt.kgl";
        const std::vector<kw::TGetippt> before = {Ticket(7, "Alt-1", false), Ticket(8, "Alt-2", true)};
        QCOMPARE(kw::WriteFileAtomically(existing, kw::EncodeTickets(before)), std::string());
        auto tickets = EnteredTickets();
        TFSpeichern save(*env.state, tickets, 2);
        save.setAttribute(Qt::WA_DeleteOnClose, false);
        TFSpeichern2 rows(*env.state);
        rows.PrepareRowSave(RowGrid(3));
        QSignalSpy saved(&save, &TFSpeichern::Saved);
        env.prompter.fileNames << Path(env.state->folders.data / "alt");
        // The first answer queued decides the replace question.
        env.prompter.answers << (yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        if (rowWindow)
          rows.Bspeichern->click();
        else
          save.bsSkinSpeedButton1->click();
        QCOMPARE(env.prompter.Texts(),
                 QStringList{QStringLiteral("Die Datei „alt.kgl“ gibt es bereits.\n\nSoll sie ersetzt werden?")});
        // On yes, the row window writes its three rows as one ticket and the save window its three
        // entered tickets. On no, the file keeps its two old tickets.
        QCOMPARE(ReadBack(existing).size(), yes ? std::size_t(rowWindow ? 1 : 3) : std::size_t(2));
        if (!yes) QVERIFY(ReadBack(existing) == before);
        // Saved is emitted only by TFSpeichern, and only after a successful write.
        QCOMPARE(saved.size(), !rowWindow && yes ? 1 : 0);
        QVERIFY(!fs::exists(env.state->folders.data / "alt"));
      }
    }
  }

  // A ticket file read here and changed since by another copy is not saved over, from either window.
  void aTicketFileChangedOnDiskIsNotSavedOver() {
    for (const bool rowWindow : {false, true}) {
      TestEnv env;
      const fs::path file = env.state->folders.data / "gemeinschaft.kgl";
      QCOMPARE(kw::WriteFileAtomically(file, kw::EncodeTickets({Ticket(7, "Alt", false)})), std::string());
      // Record keeps the file's current state; the rewrite that follows makes the file differ from
      // it.
      env.state->fileStamps.Record(file);  // as opening it in a ticket tab does
      const std::vector<kw::TGetippt> theirs = {Ticket(8, "Neu-1", false), Ticket(9, "Neu-2", true)};
      QCOMPARE(kw::WriteFileAtomically(file, kw::EncodeTickets(theirs)), std::string());
      auto tickets = EnteredTickets();
      TFSpeichern save(*env.state, tickets, 2);
      save.setAttribute(Qt::WA_DeleteOnClose, false);
      TFSpeichern2 rows(*env.state);
      rows.PrepareRowSave(RowGrid(3));
      env.prompter.fileNames << Path(file);
      env.prompter.answers << Prompter::Answer::Yes;  // replace it: yes
      if (rowWindow)
        rows.Bspeichern->click();
      else
        save.bsSkinSpeedButton1->click();
      // Even with yes queued for replacing, the save stops with the changed-on-disk message and
      // the other copy's tickets stay.
      QCOMPARE(env.prompter.LastText(), QString::fromStdString(kw::ChangedOnDiskMessage(file)));
      QVERIFY(ReadBack(file) == theirs);
    }
  }

  // The real save dialog adds the filter's extension itself, so its own question covers that file.
  void saveDialogTakesTheFiltersExtension() {
    TestEnv env;
    const QString folder = Path(env.state->folders.data);
    QCOMPARE(kw::WriteFileAtomically(env.state->folders.data / "alt.kgl", kw::EncodeTickets(EnteredTickets())),
             std::string());
    DialogPrompter prompter;
    for (const bool existing : {false, true}) {
      bool asked = false;
      QString suffix;
      QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        suffix = dialog->defaultSuffix();
        // fileNameEdit is the name field of Qt's own dialog. If it is not found, the dialog is
        // rejected and the name checks below fail.
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!typed) return dialog->reject();
        typed->setText(existing ? QStringLiteral("alt") : QStringLiteral("neu"));
        // This second timer answers yes in the overwrite question, if the dialog asks one.
        QTimer::singleShot(100, [&] {
          if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
          }
        });
        // QFileDialog::accept is protected, so it is reached through the public QDialog::accept.
        // The virtual call still runs the file dialog's own accept, with its suffix and overwrite
        // handling.
        static_cast<QDialog*>(dialog)->accept();  // as the save button does
      });
      const QString name = prompter.SaveFileName(QStringLiteral("Speichern..."), folder,
                                                 QStringLiteral("Lottoschein-Dateien (*.kgl)"), QString());
      QCOMPARE(suffix, QStringLiteral("kgl"));
      // The typed name comes back with the filter's default suffix, e.g. "neu" becomes "/neu.kgl".
      QCOMPARE(name, folder + (existing ? QStringLiteral("/alt.kgl") : QStringLiteral("/neu.kgl")));
      QCOMPARE(asked, existing);
    }
  }

  // --- TFSpeichern2 ---------------------------------------------------------------

  void rowsBecomeTicketsOfTheOptionBoxCount() {
    TestEnv env;
    env.state->options.normalBoxIndex = 1;  // 12 boxes
    env.state->options.spiel77 = false;
    env.state->options.super6 = true;
    env.state->options.wednesday = true;
    env.state->options.saturday = false;
    env.state->options.runTimeIndex = 3;
    TFSpeichern2 w(*env.state);
    const kw::TextGrid grid = RowGrid(25);
    w.PrepareRowSave(grid);
    QCOMPARE(w.windowTitle(), QStringLiteral("Scheine speichern"));
    QCOMPARE(w.EFelder->text(), QStringLiteral("25"));
    // 25 rows at 12 boxes a ticket need 3 tickets: 12 + 12 + 1.
    QCOMPARE(w.EScheine->text(), QStringLiteral("3"));
    QVERIFY(w.EFelder->isReadOnly() && w.EScheine->isReadOnly());
    QVERIFY(!w.cb77->isChecked());
    QVERIFY(w.cb6->isChecked());
    QVERIFY(w.cbMi->isChecked());
    QVERIFY(!w.cbSa->isChecked());
    QCOMPARE(w.cbMi->text(), QStringLiteral("Mittwochslotto"));
    QCOMPARE(w.cbSpirale->text(), QStringLiteral("Glücksspirale"));
    QCOMPARE(w.ComboLZ->count(), 9);
    // The combo index is runTimeIndex - 1: 3 gives 2 here, and 0 gives -1 in the next test.
    QCOMPARE(w.ComboLZ->currentIndex(), 2);
    QCOMPARE(w.ComboLZ->itemText(8), QStringLiteral("13 Ausspielungen"));

    const fs::path file = env.state->folders.data / "reihen.kgl";
    env.prompter.fileNames << Path(file);
    w.Bspeichern->click();
    QCOMPARE(env.prompter.fileDialogTitles, QStringList{QStringLiteral("Spielreihen speichern")});
    QVERIFY(env.prompter.messages.isEmpty());
    const auto saved = ReadBack(file);
    QCOMPARE(saved.size(), std::size_t(3));
    for (const kw::TGetippt& t : saved) {
      QCOMPARE(t.KastDef, 12);
      QCOMPARE(int(t.j77), 1);
      QCOMPARE(int(t.j6), 0);
      QCOMPARE(int(t.VTag), 2);
      QVERIFY(!t.system);
    }
    QCOMPARE(saved[2].Nr, 3);
    // Row 25 is the first box of the third ticket, and its other eleven boxes stay zero.
    for (int c = 0; c < 6; ++c) QCOMPARE(std::to_string(saved[2].nz[0][std::size_t(c)]), grid.At(25, c + 1));
    for (int box = 1; box < 12; ++box) QVERIFY(saved[2].nz[std::size_t(box)] == (std::array<std::uint8_t, 6>{}));
  }

  void changedBoxCountIsCountedAgain() {
    TestEnv env;
    env.state->options.runTimeIndex = 0;
    TFSpeichern2 w(*env.state);
    w.PrepareRowSave(RowGrid(25));
    QCOMPARE(w.ComboLZ->currentIndex(), -1);  // index 0 leaves the prompt
    env.state->options.normalBoxIndex = 2;     // 14 boxes
    // BAendern reads the box count from the options again: 25 rows at 14 boxes need 2 tickets.
    w.BAendern->click();
    QCOMPARE(w.EFelder->text(), QStringLiteral("25"));
    QCOMPARE(w.EScheine->text(), QStringLiteral("2"));
    QCOMPARE(w.Counts().boxes, 14);
  }

  void noRowsAreNotSaved() {
    TestEnv env;
    TFSpeichern2 w(*env.state);
    w.PrepareRowSave(RowGrid(0));
    // No rows make 0 tickets, and saving is refused before any file dialog opens.
    QCOMPARE(w.EScheine->text(), QStringLiteral("0"));
    w.Bspeichern->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab."));
    QVERIFY(env.prompter.fileDialogTitles.isEmpty());
  }
};

KW_QTEST_MAIN(TestSpeichern)
#include "tst_speichern.moc"
