/*
 * Drives the quota window TFGQuoten, which holds Wednesday and Saturday prize quotas, against
 * quota files written into a temporary data folder. The helpers encode quota tables into those
 * files, read them back and compute draw dates. Each test sets up files, builds the window, acts
 * through its edits, buttons and grid model, then compares the grid, the prompter's messages, the
 * tables kept in the state and the bytes on disk. Files are written before the window is
 * constructed, because the window loads them when it is built; a file changed after that is
 * detected on saving.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

#include "TestSupport.h"
#include "data/QuotaFiles.h"
#include "evaluation/Evaluation.h"
#include "quotas/TFGQuoten.h"
#include "quotas/TFGQuoten2.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"

namespace fs = std::filesystem;

namespace {

// Reads the display text of one cell through the view's model, the text a user sees.
QString Cell(QTableView* view, int row, int column) { return view->model()->index(row, column).data().toString(); }

QStringList RowTexts(QTableView* view, int row) {
  QStringList out;
  // Takes every column of the row, so a comparison covers the whole row, empty cells included.
  for (int c = 0; c < view->model()->columnCount(); ++c) out << Cell(view, row, c);
  return out;
}

void WriteQuotas(const fs::path& file, const kw::QuotaTable& table) {
  // WriteFileAtomically returns an error text that is empty on success; QCOMPARE inside this void
  // helper only returns from the helper, so a failed write is reported but the calling test goes
  // on.
  QCOMPARE(QString::fromStdString(kw::WriteFileAtomically(file, kw::EncodeQuotas(table))), QString());
}

kw::QuotaTable ReadQuotas(const fs::path& file) {
  const auto bytes = kw::ReadWholeFile(file);
  // An unreadable file gives an empty table, which then fails any comparison against stored
  // records.
  return bytes ? kw::DecodeQuotas(*bytes) : kw::QuotaTable{};
}

kw::TGQuoten Quota(kw::DateValue date) {
  kw::TGQuoten q;
  q.datum = date;
  // Amounts are in stored units: 42144000 shows as 4.214,40 in column 4, so one euro is 10000
  // units.
  q.W = {0, 14845649000, 166015000, 42144000, 1915000, 465000, 217000, 103000};
  // Two winner counts; saved rows below show -1 where a count was not given.
  q.GAnz = {0, 1};
  return q;
}

void CopyShipped(TestEnv& env, std::initializer_list<const char*> names) {
  // Copies files as they are shipped into this test's data folder; the throwing overload of
  // copy_file fails if the target already exists.
  for (auto n : names) fs::copy_file(fs::path(KW_SHIPPED_DIR) / n, env.state->DataFile(n));
}

// The latest Wednesday on or before date: the Wednesday grid takes only Wednesdays.
kw::DateValue WednesdayBefore(kw::DateValue date) {
  const auto day = static_cast<long long>(date);
  // Since day % 7 == 4 is a Wednesday, day 10 has 10 % 7 = 3, steps back (3 - 4 + 7) % 7 = 6 days
  // and lands on day 4, while a Wednesday steps back 0; the cast drops any fraction of the day
  // first.
  return static_cast<kw::DateValue>(day - ((day % 7) - 4 + 7) % 7);  // day 0 was a Saturday
}

kw::DateValue SaturdayBefore(kw::DateValue date) {
  const auto day = static_cast<long long>(date);
  // day % 7 is the number of days since the last Saturday: day 10 gives day 7, and a Saturday
  // gives itself.
  return static_cast<kw::DateValue>(day - day % 7);
}

// Rows the grid shows after the last record: the following weeks up to now.
int WeeksSince(kw::DateValue last) { return static_cast<int>(std::floor((kw::Now() - last) / 7)); }

// The notes shown when a quota file is missing, compared with the prompter's texts.
const QString kWednesdayInfo = QString::fromUtf8(kw::kNoWednesdayQuotasInfo);
const QString kSaturdayInfo = QString::fromUtf8(kw::kNoSaturdayQuotasInfo);

}  // namespace

class TestGQuoten : public QObject {
  Q_OBJECT
 private slots:
  void shippedQuotasLoadIntoGridsAndTables() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);  // seeds the quota files like the draw files
    TFGQuoten w(*env.state);
    // Every file is found, so no message appears, and the window registers itself in the state.
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(env.state->windows.gquoten, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Kugelwerk 4.5.0.0 "));
    QCOMPARE(w.width(), 912);
    QCOMPARE(w.PCQuoten->tabText(0), QStringLiteral("Mittwochs-Quoten"));
    QCOMPARE(w.PCQuoten->tabText(1), QStringLiteral("Samstags-Quoten"));

    QCOMPARE(env.state->Day(DrawDay::Saturday).quotas.size(), std::size_t(3683));
    QCOMPARE(env.state->Day(DrawDay::Wednesday).quotas.size(), std::size_t(1328));
    // The grid adds one empty row per week since the last shipped record; the combo box lists
    // every grid row and selects the newest.
    const int satRows = 3683 + WeeksSince(kw::DateFromYmd(2026, 5, 9));
    QCOMPARE(w.GSa->model()->rowCount(), satRows);
    QCOMPARE(w.GMi->model()->rowCount(), 1328 + WeeksSince(kw::DateFromYmd(2026, 5, 13)));
    QCOMPARE(w.ComboSa->count(), satRows);
    QCOMPARE(w.ComboSa->currentIndex(), satRows - 1);
    QCOMPARE(w.ComboMi->itemText(0), QStringLiteral("06.12.2000"));

    QCOMPARE(w.GSa->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("  6 Richtige"));
    QCOMPARE(w.GSa->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Spiel 77, Klasse I"));
    QVERIFY(w.GSa->columnWidth(1) >= 90);  // at least the given widths; more where the font needs it
    QCOMPARE(w.GSa->columnWidth(11), 135);
    // Row 2607 is a stored Saturday record: amounts get thousands dots and a decimal comma,
    // columns 9 and 10 hold the winner counts, 11 the empty remark and 12 the game-77 amount.
    QCOMPARE(RowTexts(w.GSa, 2607),
             (QStringList{"01.10.2005", "0,00", "1.275.614,20", "122.655,20", "3.878,10", "200,20", "55,10", "26,60",
                          "12,00", "0", "2", "", "870.000,00"}));
    QCOMPARE(RowTexts(w.GSa, 0).mid(9, 2), (QStringList{"", "0"}));  // no class-I count in 1955
    // Amounts are right-aligned and the count column 9 is centred.
    QCOMPARE(w.GSa->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(w.GSa->model()->index(0, 9).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Read-only until "Quoten bearbeiten".
    QVERIFY(!(w.GSa->model()->flags(w.GSa->model()->index(0, 1)) & Qt::ItemIsEditable));

    // No made-up winner counts: what nobody gave stays empty.
    QCOMPARE(w.eqAnz1->text(), QString());
    QCOMPARE(w.eqAnz2->text(), QString());
    // eq[k] fills grid column k + 1; eq[7] feeds column 8 in the tests below.
    QCOMPARE(w.eq[4]->objectName(), QStringLiteral("eq5"));
    QCOMPARE(w.eq[4]->y(), 20);
    QVERIFY(w.eq[4]->width() >= 45);  // at least the given width; more where an amount needs it
  }

  void anAddedRowIsScrolledIntoView() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFGQuoten w(*env.state);
    // The window must really be shown, because visualRect and the viewport only give usable
    // geometry once the widget is laid out on screen.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.PCQuoten->setCurrentWidget(w.TabSa);
    const auto rowShown = [&w](int row) {
      return w.GSa->viewport()->rect().contains(w.GSa->visualRect(w.GSa->model()->index(row, 0)));
    };
    // A row near the top, one in the middle and the last, so scrolling is checked at different
    // distances from the start.
    for (int row : {10, w.ComboSa->count() / 2, w.ComboSa->count() - 1}) {
      w.ComboSa->setCurrentIndex(row);
      w.eq[7]->setText(QStringLiteral("11,35"));
      const QString before = Cell(w.GSa, row, 8);
      // Adding writes the edits into the selected row; the changed cell in column 8 shows that
      // eq[7] arrived before visibility is checked.
      w.BHinzu->click();
      QVERIFY(Cell(w.GSa, row, 8) != before);
      QVERIFY2(rowShown(row), qPrintable(QString::number(row)));
    }
  }

  void futureDatesAreSavedAsUnknown() {
    TestEnv env;
    // last is the Wednesday on or before 21 days ago, so now - last lies between 21 and 28 days
    // and WeeksSince gives 3: the grid shows the 2 stored rows plus 3 following Wednesdays, 5
    // rows, with the newest selected.
    const kw::DateValue last = WednesdayBefore(std::floor(kw::Now()) - 21);
    const kw::QuotaTable stored = {Quota(last - 7), Quota(last)};
    WriteQuotas(env.state->DataFile(kw::kWednesdayQuotaFile), stored);
    WriteQuotas(env.state->DataFile(kw::kSaturdayQuotaFile), stored);
    TFGQuoten w(*env.state);
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(w.GMi->model()->rowCount(), 5);
    QCOMPARE(w.ComboMi->currentText(), QString::fromStdString(kw::DateText(last + 21)));
    QCOMPARE(RowTexts(w.GMi, 4), (QStringList{QString::fromStdString(kw::DateText(last + 21)), "", "", "", "", "", "",
                                              "", "", "", "", "", ""}));
    // Showing the empty future rows does not add them to the stored table; only saving does.
    QCOMPARE(env.state->Day(DrawDay::Wednesday).quotas, stored);

    // Saving takes every grid row, the empty ones included.
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Die Mittwochs-Quoten sind gespeichert (5 Ausspielungen)."));
    const auto saved = ReadQuotas(env.state->DataFile(kw::kWednesdayQuotaFile));
    QCOMPARE(saved.size(), std::size_t(5));
    QCOMPARE(env.state->Day(DrawDay::Wednesday).quotas, saved);
    QCOMPARE(saved[1], stored[1]);
    for (int i = 2; i < 5; ++i) {
      const auto& q = saved[std::size_t(i)];
      // Rows 2 to 4 get last + 7, last + 14 and last + 21.
      QCOMPARE(q.datum, last + 7 * (i - 1));
      // A winner count nobody gave is saved as -1.
      QCOMPARE(q.GAnz, (std::array<std::int32_t, 2>{-1, -1}));
      QCOMPARE(q.W, (std::array<std::int64_t, 8>{}));  // unknown until published
    }
  }

  // Another copy saved newer quotas after the window read the file: saving the grid would drop them.
  void aQuotaFileChangedOnDiskIsNotSavedOver() {
    TestEnv env;
    const kw::DateValue last = std::floor(kw::Now()) - 21;
    const fs::path file = env.state->DataFile(kw::kWednesdayQuotaFile);
    WriteQuotas(file, {Quota(last - 7), Quota(last)});
    WriteQuotas(env.state->DataFile(kw::kSaturdayQuotaFile), {Quota(last)});
    // The window reads both files here; the rewrite that follows changes the Wednesday file behind
    // the window's back.
    TFGQuoten w(*env.state);
    const kw::QuotaTable theirs = {Quota(last - 7), Quota(last), Quota(last + 7)};
    WriteQuotas(file, theirs);

    // Saving notices the change, shows the changed-on-disk message and leaves the three-record
    // file as it is.
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.LastText(), QString::fromStdString(kw::ChangedOnDiskMessage(file)));
    QCOMPARE(ReadQuotas(file), theirs);
  }

  void missingQuotaFilesAreReportedAndTheBaseQuotasStandIn() {
    TestEnv env;
    // Only the Saturday base file exists, so both regular files are missing: two information
    // notes, and the Saturday table falls back to the 2608 base records.
    CopyShipped(env, {kw::kSaturdayBaseQuotaFile});
    TFGQuoten w(*env.state);
    QCOMPARE(env.prompter.Texts(), (QStringList{kWednesdayInfo, kSaturdayInfo}));
    QVERIFY(env.prompter.messages[1].kind == Prompter::Kind::Information);
    QCOMPARE(env.state->Day(DrawDay::Saturday).quotas.size(), std::size_t(2608));
    QCOMPARE(kw::DateText(env.state->Day(DrawDay::Saturday).quotas.back().datum), std::string("01.10.2005"));
    QCOMPARE(Cell(w.GSa, 2607, 2), QStringLiteral("1.275.614,20"));
    QVERIFY(env.state->Day(DrawDay::Wednesday).quotas.empty());
    QCOMPARE(w.GMi->model()->rowCount(), 0);
    QCOMPARE(w.ComboMi->count(), 0);
    w.BHinzu->click();  // no date to add to
    QCOMPARE(w.GMi->model()->rowCount(), 0);
  }

  void addingTakesTheTypedQuotasOrTheDefaults() {
    TestEnv env;
    // Wednesday holds one record a week back and Saturday the last two Saturdays, so Saturday grid
    // row 0 is the Saturday before last.
    const kw::DateValue last = std::floor(kw::Now()) - 7;
    WriteQuotas(env.state->DataFile(kw::kWednesdayQuotaFile), {Quota(last)});
    const kw::DateValue saturday = SaturdayBefore(std::floor(kw::Now()));
    WriteQuotas(env.state->DataFile(kw::kSaturdayQuotaFile), {Quota(saturday - 7), Quota(saturday)});
    TFGQuoten w(*env.state);
    w.PCQuoten->setCurrentWidget(w.TabSa);
    // Each day has its own date combo box, and only the one on the current tab is visible.
    QVERIFY(w.ComboSa->isVisibleTo(&w) && !w.ComboMi->isVisibleTo(&w));
    w.ComboSa->setCurrentIndex(0);

    // The euro sign cannot be typed; leaving with Enter formats the rest.
    QTest::keyClicks(w.eq[3], QStringLiteral("3.150,00 "));
    // A key event whose text the filter does not accept leaves the edit unchanged.
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"));
    QApplication::sendEvent(w.eq[3], &euro);
    QCOMPARE(w.eq[3]->text(), QStringLiteral("3.150,00 "));
    QTest::keyClick(w.eq[3], Qt::Key_Return);
    // Return formats the amount: the thousands dot and the trailing blank are dropped and two
    // decimals kept.
    QCOMPARE(w.eq[3]->text(), QStringLiteral("3150,00"));
    const QStringList typed = {"unbesetzt", "274750,30", "12210,60", "", "50", "46,20", "21,30", "10,80"};
    for (int k = 0; k < 8; ++k)
      if (k != 3) w.eq[std::size_t(k)]->setText(typed[k]);
    w.eBemerkung->setText(QStringLiteral("Jackpot: 12 Mio. €"));
    w.eSpiel77->setText(QStringLiteral("777,00"));
    // Adding fills only the selected row: unbesetzt becomes an empty cell, the 50 for column 5 is
    // replaced by 166,47, and the remark and game-77 edits fill columns 11 and 12.
    w.BHinzuClick();
    // 3150 is a real five-hit quota; the class-4 range runs from above 100 to below 100 000.
    QCOMPARE(RowTexts(w.GSa, 0).mid(1),
             (QStringList{"", "274.750,30", "12.210,60", "3.150,00", "166,47", "46,20", "21,30", "10,80", "", "",
                          "Jackpot: 12 Mio. €", "777,00"}));
    QCOMPARE(Cell(w.GSa, 0, 0), QString::fromStdString(kw::DateText(saturday - 7)));
    QCOMPARE(Cell(w.GSa, 1, 4), QStringLiteral("4.214,40"));  // other rows untouched

    // A typed 100 is replaced by a default, while 169,95 further down is kept, so the lower bound
    // of "above 100" excludes 100 itself.
    w.eq[3]->setText(QStringLiteral("100"));
    w.BHinzuClick();
    QCOMPARE(Cell(w.GSa, 0, 4), QStringLiteral("2.705,20"));  // the old plan's default
    w.eq[3]->setText(QStringLiteral("169,95"));
    w.BHinzuClick();
    QCOMPARE(Cell(w.GSa, 0, 4), QStringLiteral("169,95"));
    QCOMPARE(env.state->Day(DrawDay::Saturday).quotas.size(), std::size_t(2));  // nothing stored before "Speichern"

    // A typo is refused by name and changes nothing.
    w.eq[7]->setText(QStringLiteral("1O,80"));
    // The valid count in eqAnz1 is not taken either: one bad field refuses the whole row, so
    // columns 8 and 9 keep their old texts.
    w.eqAnz1->setText(QStringLiteral("3"));
    w.BHinzuClick();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Die Eingabe \"1O,80\" im Feld \"3 Ri.\" ist keine gültige Zahl."
                                                     "\n\nBitte korrigieren Sie sie. Ich übernehme nichts."));
    QCOMPARE(Cell(w.GSa, 0, 8), QStringLiteral("10,80"));
    QCOMPARE(Cell(w.GSa, 0, 9), QString());

    // bsSkinSpeedButton4 saves the Saturday quotas; counts not given go out as -1 and the empty
    // class as 0.
    w.bsSkinSpeedButton4->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Die Samstags-Quoten sind gespeichert (2 Ausspielungen)."));
    const auto saved = ReadQuotas(env.state->DataFile(kw::kSaturdayQuotaFile));
    QCOMPARE(saved.size(), std::size_t(2));
    QCOMPARE(saved[0].GAnz, (std::array<std::int32_t, 2>{-1, -1}));
    QCOMPARE(saved[0].W[0], std::int64_t(0));  // not given: stored as unknown

    // A typo in the grid itself is refused by row and column; nothing is written.
    w.BGSaEdit->click();
    QVERIFY(w.GSa->model()->setData(w.GSa->model()->index(1, 6), QStringLiteral("4O,00")));
    w.bsSkinSpeedButton4->click();
    QCOMPARE(env.prompter.messages.last().kind, Prompter::Kind::Error);
    // Row index 1 is reported as Zeile 2 because messages count rows from 1.
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Der Betrag \"4O,00\" in Zeile 2, Spalte \"4 Ri.\", ist ungültig."
                                                     "\n\nIch speichere nichts und breche ab."));
    QCOMPARE(ReadQuotas(env.state->DataFile(kw::kSaturdayQuotaFile)), saved);
    // 169,95 times 10000 is stored as 1699500.
    QCOMPARE(saved[0].W[3], std::int64_t(1699500));
    QCOMPARE(saved[0].Notiz, std::string("Jackpot: 12 Mio. €"));
    QCOMPARE(saved[0].spiel77, 777.0f);
    QCOMPARE(env.state->Day(DrawDay::Saturday).quotas, saved);
  }

  void pastedResultsFillTheClassEdits() {
    TestEnv env;
    TFGQuoten w(*env.state);
    // bsSkinSpeedButton6 opens the copy tool, which is registered in the state's window list.
    w.bsSkinSpeedButton6->click();
    TFGQuoten2* tool = env.state->windows.gquoten2;
    QVERIFY(tool);
    QCOMPARE(tool->windowTitle(), QStringLiteral("Gewinnquoten aus Webseiten kopieren"));
    QCOMPARE(tool->spin2->value(), 4);
    QCOMPARE(tool->spin2->minimum(), 2);
    QCOMPARE(tool->spin2->maximum(), 6);
    QVERIFY(tool->bsSkinSpeedButton2->isEnabled());  // "Links bearbeiten": the quick links
    // The text box comes filled with nine tab-separated lines in the form of a results page, so a
    // transfer can run without pasting.
    const QStringList lines = tool->M1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[1], QStringLiteral("2\t6 Richtige\t6 x\t274.750,30 €"));

    // The transfer parses the lines into the window's edits, writing amounts without thousands
    // dots or euro sign.
    tool->bsSkinSpeedButton1->click();
    QStringList edits;
    for (auto* e : w.eq) edits << e->text();
    QCOMPARE(edits, (QStringList{"unbesetzt", "274750,30", "12210,60", "3150,00", "193,40", "46,20", "21,30", "10,80"}));
    // The winner counts as the page states them ("0 x", "6 x").
    QCOMPARE(w.eqAnz1->text(), QStringLiteral("0"));
    QCOMPARE(w.eqAnz2->text(), QStringLiteral("6"));
    QVERIFY(env.prompter.messages.size() == 2);  // only the two missing-file notes

    w.bsSkinSpeedButton6->click();
    QCOMPARE(env.state->windows.gquoten2, tool);  // shown again, not made anew
    tool->BDel->click();
    QVERIFY(tool->M1->toPlainText().isEmpty());
    w.eq[0]->clear();
    // With the text box empty the transfer is refused, and the other edits keep the values from
    // the first transfer.
    tool->bsSkinSpeedButton1->click();
    QVERIFY(env.prompter.messages.last().kind == Prompter::Kind::Error);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Das Textfeld ist leer. Es gibt nichts zu übertragen.\n\nIch breche erst einmal ab."));
    QCOMPARE(w.eq[1]->text(), QStringLiteral("274750,30"));
  }

  void moneyEditsFilterKeysAndFormatOnLeaving() {
    TestEnv env;
    TFGQuoten w(*env.state);
    QLineEdit* e = w.eq[7];
    // Each case sets the text without passing the key filter and then leaves the field: shown is
    // the formatted result, and red marks a negative or unreadable value.
    const struct {
      const char* text;
      const char* shown;
      bool red;
    } cases[] = {
        {"1.234,5", "1234,50", false},
        {"-12", "-12,00", true},
        {"abc", "- Zuweisung ungültig -", true},
        {"10,8 €", "10,80", false},
    };
    for (const auto& c : cases) {
      e->setText(QString::fromUtf8(c.text));
      // A focus-out event formats the field just as leaving it with Tab would.
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(e, &out);
      QCOMPARE(e->text(), QString::fromUtf8(c.shown));
      QCOMPARE(e->palette().color(QPalette::Text) == QColor(Qt::red), c.red);
    }

    e->clear();
    // Only digits and a single comma get through as typed: the blank, a, minus and the second and
    // third comma are dropped, leaving 12,34.
    QTest::keyClicks(e, QStringLiteral(" a1-2,3,4"));
    QCOMPARE(e->text(), QStringLiteral("12,34"));
    e->setText(QStringLiteral("1  5"));
    e->setCursorPosition(1);
    // Backspace at position 1 removes the 1; the blanks left in front go too, so only 5 remains.
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(e->text(), QStringLiteral("5"));

    // The winner counts filter keys too but keep their text on leaving; the remark takes any text.
    w.eqAnz1->clear();
    // The x is dropped, and Return leaves the count as typed, without amount formatting.
    QTest::keyClicks(w.eqAnz1, QStringLiteral("x3"));
    QTest::keyClick(w.eqAnz1, Qt::Key_Return);
    QCOMPARE(w.eqAnz1->text(), QStringLiteral("3"));
    QTest::keyClicks(w.eBemerkung, QStringLiteral("Sonderauslosung"));
    QCOMPARE(w.eBemerkung->text(), QStringLiteral("Sonderauslosung"));
  }

  // A refused entry quotes what was typed; switching the day with typed entries asks first.
  void refusalQuotesTheTypedTextAndADaySwitchAsks() {
    TestEnv env;
    WriteQuotas(env.state->DataFile(kw::kWednesdayQuotaFile), {Quota(std::floor(kw::Now()) - 7)});
    const kw::DateValue saturday = SaturdayBefore(std::floor(kw::Now()));
    WriteQuotas(env.state->DataFile(kw::kSaturdayQuotaFile), {Quota(saturday)});
    TFGQuoten w(*env.state);
    w.PCQuoten->setCurrentWidget(w.TabSa);  // nothing typed: no question
    const int before = int(env.prompter.messages.size());
    QCOMPARE(w.PCQuoten->currentWidget(), w.TabSa);

    // The letter O makes the amount unreadable, so leaving the field replaces it with the
    // invalid-assignment text.
    w.eq[7]->setText(QStringLiteral("1O,8"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.eq[7], &out);
    QCOMPARE(w.eq[7]->text(), QString::fromUtf8(kw::kInvalidAssignment));
    // The refusal quotes 1O,8, the text typed before leaving, not the replacement shown in the
    // edit.
    w.BHinzuClick();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Die Eingabe \"1O,8\" im Feld \"3 Ri.\" ist keine gültige Zahl."
                                                     "\n\nBitte korrigieren Sie sie. Ich übernehme nichts."));

    // The prompter answers queued questions in order; No keeps the Saturday tab, its combo box and
    // the typed entry.
    env.prompter.answers << Prompter::Answer::No;
    w.PCQuoten->setCurrentWidget(w.TabMi);
    QCOMPARE(env.prompter.LastText(), QString::fromStdString(kw::DaySwitchQuestion(false)));
    QCOMPARE(w.PCQuoten->currentWidget(), w.TabSa);
    QVERIFY(!w.eq[7]->text().isEmpty());
    QVERIFY(w.ComboSa->isVisibleTo(&w));

    // Yes switches to Wednesday and clears the typed entries.
    env.prompter.answers << Prompter::Answer::Yes;
    w.PCQuoten->setCurrentWidget(w.TabMi);
    QCOMPARE(w.PCQuoten->currentWidget(), w.TabMi);
    QVERIFY(w.eq[7]->text().isEmpty());
    QVERIFY(w.ComboMi->isVisibleTo(&w));
    QCOMPARE(int(env.prompter.messages.size()), before + 3);  // the refusal and two questions
  }

  void editingInTheGridIsSwitchedOnAndOff() {
    TestEnv env;
    // last is the Wednesday on or before three days ago.
    const kw::DateValue last = WednesdayBefore(std::floor(kw::Now()) - 3);
    WriteQuotas(env.state->DataFile(kw::kWednesdayQuotaFile), {Quota(last)});
    TFGQuoten w(*env.state);
    QAbstractItemModel* model = w.GMi->model();
    // Before editing is switched on, the model refuses changes.
    QVERIFY(!model->setData(model->index(0, 8), QStringLiteral("12,00")));
    w.BGMiEdit->click();
    QCOMPARE(w.BGMiEdit->text(), QStringLiteral("Bearbeiten beendet"));
    QCOMPARE(w.BGSaEdit->text(), QStringLiteral("Quoten bearbeiten"));
    QVERIFY(model->flags(model->index(0, 8)) & Qt::ItemIsEditable);
    QVERIFY(model->setData(model->index(0, 8), QStringLiteral("12,00")));
    // 31 February does not exist; saving refuses it by row and leaves the file untouched.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("31.02.2026")));
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Das Datum \"31.02.2026\" in Zeile 1 ist ungültig.\n\nIch speichere nichts und breche ab."));
    QCOMPARE(ReadQuotas(env.state->DataFile(kw::kWednesdayQuotaFile)).front().W[7], std::int64_t(103000));
    QVERIFY(model->setData(model->index(0, 0), QString::fromStdString(kw::DateText(last))));
    w.bsSkinSpeedButton1->click();
    // 12,00 in column 8 is stored in W[7] as 120000.
    QCOMPARE(ReadQuotas(env.state->DataFile(kw::kWednesdayQuotaFile)).front().W[7], std::int64_t(120000));
    // A second click switches editing off again.
    w.BGMiEdit->click();
    QCOMPARE(w.BGMiEdit->text(), QStringLiteral("Quoten bearbeiten"));
    QVERIFY(!(model->flags(model->index(0, 8)) & Qt::ItemIsEditable));
  }

  // Clearing one date cell used to save the rows above it only, dropping every later quota.
  void aGridWithAGapOrAWrongWeekdayIsNotSaved() {
    TestEnv env;
    // Three consecutive Wednesdays, the newest on or before today.
    const kw::DateValue last = WednesdayBefore(std::floor(kw::Now()));
    const kw::QuotaTable stored = {Quota(last - 14), Quota(last - 7), Quota(last)};
    const fs::path file = env.state->DataFile(kw::kWednesdayQuotaFile);
    WriteQuotas(file, stored);
    // The bytes read before the window exists let the test prove that a refused save writes
    // nothing.
    const auto bytes = kw::ReadWholeFile(file);
    TFGQuoten w(*env.state);
    QAbstractItemModel* model = w.GMi->model();
    w.BGMiEdit->click();
    // Saving refuses a row without a date, since its quotas and all later ones would be lost.
    QVERIFY(model->setData(model->index(1, 0), QString()));
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.messages.last().kind, Prompter::Kind::Error);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Zeile 2 hat kein Datum. Beim Speichern gingen ihre Quoten und alle folgenden verloren.\n\n"
                            "Bitte tragen Sie das Datum wieder ein.\n\nIch speichere nichts und breche ab."));
    QCOMPARE(kw::ReadWholeFile(file), bytes);
    QCOMPARE(env.state->Day(DrawDay::Wednesday).quotas, stored);

    // Two days before a Wednesday is a Monday; a valid date on the wrong weekday is refused as
    // well.
    const QString monday = QString::fromStdString(kw::DateText(last - 2));
    QVERIFY(model->setData(model->index(1, 0), monday));
    w.bsSkinSpeedButton1->click();
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Das Datum \"%1\" in Zeile 2 ist kein Mittwoch, die Quoten gehören "
                                                     "aber zu den Mittwochs-Ausspielungen.\n\nIch speichere nichts und "
                                                     "breche ab.").arg(monday));
    QCOMPARE(kw::ReadWholeFile(file), bytes);
  }

  void mergingADownloadNeverDropsStoredQuotas() {
    TestEnv env;
    CopyShipped(env, {kw::kSaturdayQuotaFile, kw::kWednesdayQuotaFile});
    TFGQuoten w(*env.state);
    const auto stored = env.state->Day(DrawDay::Saturday).quotas;
    // The download is placed in the temp folder and handed to the merge by path.
    const fs::path download = env.state->folders.temp / "tempSaQuo.lotq";

    // A shorter download brings nothing: no question, and the newer quotas stay.
    WriteQuotas(download, kw::QuotaTable(stored.begin(), stored.begin() + 10));
    // true selects the Saturday table and false the Wednesday one; the first ten records bring
    // nothing the stored table lacks, so the merge returns false, asks nothing and writes nothing.
    QVERIFY(!w.MergeDownloadedQuotas(true, download));
    QVERIFY(env.prompter.Texts().isEmpty());
    QCOMPARE(env.state->Day(DrawDay::Saturday).quotas, stored);
    QCOMPARE(ReadQuotas(env.state->DataFile(kw::kSaturdayQuotaFile)), stored);

    // Not a quota file at all: refused, nothing changes.
    const auto wednesday = env.state->Day(DrawDay::Wednesday).quotas;
    const int rows = w.GMi->model()->rowCount();
    WriteQuotas(env.state->folders.temp / "tempMiQuo.lotq", {});
    // An empty table is refused with the reason "Sie ist leer."; the table, the grid rows and the
    // file stay as they were.
    QVERIFY(!w.MergeDownloadedQuotas(false, env.state->folders.temp / "tempMiQuo.lotq"));
    QCOMPARE(env.prompter.LastText(), QString::fromStdString(kw::DownloadedQuotaFileRefusedMessage("Sie ist leer.")));
    QCOMPARE(env.state->Day(DrawDay::Wednesday).quotas, wednesday);
    QCOMPARE(w.GMi->model()->rowCount(), rows);
    QCOMPARE(ReadQuotas(env.state->DataFile(kw::kWednesdayQuotaFile)), wednesday);
  }

  // Junk where a quota file belongs is refused at load and left as it is; the base quotas stay.
  void junkQuotaFilesAreRefusedAtLoad() {
    TestEnv env;
    CopyShipped(env, {kw::kSaturdayBaseQuotaFile});
    const QByteArray page = "<!DOCTYPE html><html><head><title>Anmeldung</title></head><body>" + QByteArray(3000, '.') +
                            "</body></html>";
    // A fixed byte pattern that does not form a valid quota file, so after loading it can be
    // compared byte for byte.
    QByteArray random(168 * 20, Qt::Uninitialized);
    for (int i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) % 251);
    WriteAll(env.state->DataFile(kw::kSaturdayQuotaFile), page);
    WriteAll(env.state->DataFile(kw::kWednesdayQuotaFile), random);
    // Loading refuses both files, reports each once and leaves them unchanged; Saturday falls back
    // to the base file and Wednesday stays empty.
    TFGQuoten w(*env.state);
    QCOMPARE(env.state->Day(DrawDay::Saturday).quotas, ReadQuotas(env.state->DataFile(kw::kSaturdayBaseQuotaFile)));
    QVERIFY(env.state->Day(DrawDay::Wednesday).quotas.empty());
    const QStringList texts = env.prompter.Texts();
    // On failure QVERIFY2 prints all prompter texts, which shows the refusal text that differed.
    QVERIFY2(texts.filter(QStringLiteral("Die Datei SaQuoten.lotq enthält keine gültigen Gewinnquoten. Datensatz 1 hat "
                                         "kein gültiges Datum.\n\nIch lese sie nicht ein und lasse sie unverändert."))
                     .size() == 1,
             qPrintable(texts.join(" | ")));
    QCOMPARE(texts.filter(QStringLiteral("Die Datei MiQuoten.lotq enthält keine gültigen Gewinnquoten.")).size(), 1);
    QCOMPARE(ReadAll(env.state->DataFile(kw::kSaturdayQuotaFile)), page);
    QCOMPARE(ReadAll(env.state->DataFile(kw::kWednesdayQuotaFile)), random);
  }

  void quotaGridsAreExportedAndPrinted() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFGQuoten w(*env.state);
    QCOMPARE(w.BExcelSa->text(), QStringLiteral("Excel-Export"));
    QCOMPARE(w.BDruckenMi->text(), QStringLiteral("Drucken"));
    QList<QUrl> opened;
    // openUrl is replaced so the export records the file it would open instead of starting a
    // viewer.
    env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    const QString xlsx = QString::fromStdString(env.state->DataFile("quoten.xlsx").string());
    // The prompter answers the save dialog with this path.
    env.prompter.fileNames << xlsx;
    w.BExcelSa->click();
    QCOMPARE(opened.size(), 1);
    // An xlsx file is a zip archive; unzip -p writes one member to standard output.
    auto member = [&xlsx](const char* name) {
      QProcess p;
      p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QLatin1String(name)});
      p.waitForFinished(30000);
      return QString::fromUtf8(p.readAllStandardOutput());
    };
    QVERIFY(member("xl/workbook.xml").contains(QStringLiteral("<sheet name=\"Samstags-Quoten\"")));
    const QString sheet = member("xl/worksheets/sheet1.xml");
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:")));
    // Dates and amounts of the rows are numbers, the heading is text.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"A1\" t=\"s\">")));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A3683\" s=\"\\d+\"><v>\\d+</v></c>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C3683\" s=\"\\d+\"><v>[0-9.]+</v></c>"))));

    const QString pdf = env.dir.filePath(QStringLiteral("quoten.pdf"));
    // Same printer setup as in the printing tests: A4, with output to a PDF file.
    env.state->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    env.state->printer->setPageSize(QPageSize(QPageSize::A4));
    env.state->printToPdf = pdf;
    w.BDruckenMi->click();
    QVERIFY(env.prompter.messages.isEmpty());
    QProcess p;
    // -l 1 limits pdftotext to page 1, where the title and date appear.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000));
    const QString first = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY(first.contains(QStringLiteral("Mittwochs-Quoten")));
    QVERIFY(first.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
  }

  void mainWindowMenuShowsTheQuotaWindow() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    QVERIFY(main.actQuoten->isEnabled());
    // The menu action creates the window and registers it in the state.
    main.actQuoten->trigger();
    TFGQuoten* w = env.state->windows.gquoten;
    QVERIFY(w);
    QVERIFY(w->isVisible());
    w->hide();
    // Triggering again reuses the registered window and shows it after it was hidden.
    main.actQuoten->trigger();
    QCOMPARE(env.state->windows.gquoten, w);
    QVERIFY(w->isVisible());
  }
};

KW_QTEST_MAIN(TestGQuoten)
#include "tst_gquoten.moc"
