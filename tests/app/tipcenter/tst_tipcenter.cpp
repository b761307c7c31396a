/*
 * Drives the tip center through its widgets: the number and bank pools, the search that builds
 * result pages as tabs, the system browser, the alternatives pages, and each page's actions for
 * sorting, reassigning, statistics, saving and passing rows on to analysis, online play or ticket
 * tabs. Tests click buttons or emit list and combo signals directly, then compare texts, tab
 * captions, grid cells and fields of the shared state. Random choices come from seeded sources
 * placed on the state before a click, so a second source with the same seed rebuilds the expected
 * result. Modal dialogs are answered from zero-delay timers, and file dialogs take names queued on
 * the test prompter.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <set>

#include "TestSupport.h"
#include "analysis/TFAnalyse.h"
#include "online/TFOnlineSpiel.h"
#include "common/GridModel.h"
#include "data/TicketListing.h"
#include "evaluation/TFSpeichern2.h"
#include "common/Popularity.h"
#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "tipcenter/FFrTipp1.h"
#include "tipcenter/FTippshow1.h"
#include "tipcenter/FTipppool.h"
#include "tipcenter/NumberBoard.h"
#include "tipcenter/SystemPickers.h"

namespace fs = std::filesystem;

namespace {

QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

// Buttons are found by object name, prefix plus number: "Ti" reaches the number pool and "TiBa"
// reaches the bank pool.
QPushButton* Ti(QWidget* window, const QString& prefix, int x) {
  return window->findChild<QPushButton*>(prefix + QString::number(x));
}

void Choose(FTipppool* pool, std::initializer_list<int> numbers) {
  // Clicks toggle, so choosing a number that is already chosen removes it again.
  for (int x : numbers) Ti(pool, QStringLiteral("Ti"), x)->click();
}

QStringList Captions(const QTabWidget* tabs) {
  QStringList out;
  for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
  return out;
}

FFrTipp1* Frame(const QTabWidget* tabs, int i) { return qobject_cast<FFrTipp1*>(tabs->widget(i)); }

// Row 0 of a grid is the header and column 0 the row label, so only rows from 1 and columns 1 to 6
// are read. Each row is sorted and kept in a set, which makes a comparison ignore both the order
// of rows and the order of numbers within a row.
std::set<std::vector<int>> RowsOf(const kw::TextGrid& grid) {
  std::set<std::vector<int>> rows;
  for (int r = 1; r < grid.rows; ++r) {
    std::vector<int> row;
    for (int c = 1; c <= 6; ++c) row.push_back(std::stoi(grid.At(r, c)));
    std::sort(row.begin(), row.end());
    rows.insert(row);
  }
  return rows;
}

// A tip center on its own, without the main window.
struct TipEnv {
  TestEnv env;
  // Declared after env on purpose: members are built in declaration order, and the window's
  // initializer dereferences env.state.
  FTippshow1 window{*env.state};
  // Seed 11 makes any random choice the tip center makes repeatable from run to run.
  TipEnv() { env.state->tipCenterRandom = kw::SeededRandomSource(11); }
  FTipppool* pool() { return window.NumberPool(); }
  // Numbers chosen in the number pool, then "Tipp suchen" with budget.
  void Search(std::initializer_list<int> numbers, int budget) {
    Choose(pool(), numbers);
    window.spin3->setValue(budget);
    window.BSuche->click();
  }
};

}  // namespace

class TestTipCenter : public QObject {
  Q_OBJECT
 private slots:
  // "Quote ×" beside the rows, shown only; "Sortieren" by it puts the best payout first.
  void resultPageShowsAndSortsByTheQuotaFactor() {
    TestEnv env;
    std::string error;
    env.state->Day(DrawDay::Saturday).draws = kw::LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr);
    env.state->Day(DrawDay::Saturday).quotas = kw::ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
    QCOMPARE(error, std::string());
    // The page is built straight from a ten-number set with tag 31, so no search is needed.
    FFrTipp1 page(*env.state, kw::BuildResultPage(1, 2, 31, kw::SetOf({3, 7, 11, 18, 22, 25, 29, 33, 36, 40}), 0));
    QAbstractItemModel* shown = page.GTipp->model();
    // The grid keeps 7 columns (row label plus six numbers), while the view shows an eighth
    // column, the quota factor, which exists only in the model.
    QCOMPARE(page.Grid().columns, 7);
    QCOMPARE(shown->columnCount(), 8);
    QCOMPARE(shown->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Quote ×"));
    const std::set<std::vector<int>> built = RowsOf(page.Grid());

    // Sort mode 1 orders rows by factor, best first. The set of rows must not change, only their
    // order.
    page.CSortierung->setCurrentIndex(1);
    page.bsSkinSpeedButton6->click();
    QCOMPARE(RowsOf(page.Grid()), built);
    const kw::PopularityModel& model = PopularityModelOf(*env.state, false);
    QCOMPARE(model.error, std::string());
    // Starts far above any factor, so the first row always passes the non-increasing check.
    double previous = 1e9;
    for (int r = 1; r < page.Grid().rows; ++r) {
      const kw::FactorCell f = kw::FactorCellOf(&model, kw::GridRowNumbers(page.Grid(), r, 1, 6));
      QVERIFY(f.value && *f.value <= previous);
      previous = *f.value;
      // The view's row r-1 shows grid row r, because the grid's header row has no row in the view.
      QCOMPARE(shown->index(r - 1, 7).data().toString(), QString::fromStdString(f.text));
    }
  }

  // Menu -> numbers -> Tipp suchen -> sort -> reassign -> slips -> the slips open in a ticket tab.
  void mainPathFromTheMenuToSlipsInATicketTab() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    QVERIFY(main.actTippCenter->isEnabled());
    QCOMPARE(main.actTippCenter->toolTip(), QStringLiteral("Tipp-Center mit über 250 Systemen"));
    // Triggering the action opens the tip center, which registers itself in
    // state.windows.tippshow.
    main.actTippCenter->trigger();
    FTippshow1* show = env.state->windows.tippshow;
    QVERIFY(show && show->isVisible());
    QCOMPARE(show->windowTitle(), QStringLiteral("Tipp-Center - Anzeige der Vorschläge oder Alternativen"));
    QCOMPARE(show->spin3->value(), 20);

    show->bsSkinSpeedButton1->click();
    FTipppool* pool = show->NumberPool();
    QVERIFY(pool->isVisible());
    QCOMPARE(pool->windowTitle(), QStringLiteral("Tipp-Center - Eingabe der Tippzahlen"));
    Choose(pool, {3, 7, 11, 18, 22, 25, 29});
    QCOMPARE(pool->EAnz->text(), QStringLiteral("7"));
    // The continue button stays hidden while the pool holds seven numbers. After three more, ten
    // are chosen and it appears.
    QVERIFY(!pool->BWeiter->isVisibleTo(pool));  // seven are not enough to go on
    Choose(pool, {33, 36, 40});
    QCOMPARE(show->EPZ->text(), QStringLiteral("10"));
    QCOMPARE(Ti(pool, QStringLiteral("Ti"), 40)->property("look").toString(), QStringLiteral("pool"));
    QVERIFY(pool->BWeiter->isVisible());
    // From the result window "Weiter" only returns to it; "Tipp suchen" builds the pages.
    pool->BWeiter->click();
    QVERIFY(!pool->isVisible());
    QCOMPARE(show->PC1->count(), 0);
    show->BSuche->click();
    // With ten numbers and budget 20, two pages are built, tags 2 and 31, and the last one becomes
    // current.
    QCOMPARE(Captions(show->PC1), (QStringList{QStringLiteral("Sucherg. 1.1"), QStringLiteral("Sucherg. 1.2")}));
    QCOMPARE(Frame(show->PC1, 0)->Tag(), 2);
    QCOMPARE(Frame(show->PC1, 1)->Tag(), 31);
    QCOMPARE(show->PC1->currentIndex(), 1);
    FFrTipp1* page = Frame(show->PC1, 1);
    QCOMPARE(page->GTipp->model()->rowCount(), 20);
    QVERIFY(page->MBez->toPlainText().startsWith(QStringLiteral("Das System verarbeitet 10 Zahlen in 20 Reihen.")));
    const std::set<std::vector<int>> built = RowsOf(page->Grid());

    page->bsSkinSpeedButton6->click();
    const kw::TextGrid sorted = page->Grid();
    QCOMPARE(RowsOf(sorted), built);
    for (int r = 1; r < sorted.rows; ++r) {
      // Sorting also renumbers the label column: row r reads three spaces followed by r, so row 1
      // is "   1".
      QCOMPARE(sorted.At(r, 0), std::string("   ") + std::to_string(r));
      std::vector<int> row, previous;
      for (int c = 1; c <= 6; ++c) row.push_back(std::stoi(sorted.At(r, c)));
      QVERIFY(std::is_sorted(row.begin(), row.end()));
      if (r > 1) {
        for (int c = 1; c <= 6; ++c) previous.push_back(std::stoi(sorted.At(r - 1, c)));
        // Rows compare lexicographically, so after sorting each row is no smaller than the one
        // above it.
        QVERIFY(previous <= row);
      }
    }

    // The state and the expected result both use seed 4, so the reassignment must match
    // ReassignRows exactly.
    env.state->tipCenterRandom = kw::SeededRandomSource(4);
    page->bsSkinSpeedButton3->click();
    const std::vector<kw::Row6> expected = kw::ReassignRows(page->Page(), kw::SeededRandomSource(4));
    QCOMPARE(page->Grid().cells, kw::MakeRowGrid(expected).cells);
    for (const auto& row : RowsOf(page->Grid()))
      for (int x : row) QVERIFY(std::count(page->Page().P.begin(), page->Page().P.end(), x) == 1);

    const fs::path slips = env.state->folders.data / "tippcenter.kgl";
    // The save dialog's file question takes this queued name.
    env.prompter.fileNames << Path(slips);
    bool saved = false;
    // The click below opens a modal dialog and blocks. This zero-delay timer runs inside that
    // dialog's event loop, checks the field count of 20, saves and closes. If no modal widget is
    // found, saved stays false and the check after the click fails.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFSpeichern2*>(QApplication::activeModalWidget());
      if (!dialog) return;
      QCOMPARE(dialog->EFelder->text(), QStringLiteral("20"));
      dialog->Bspeichern->click();
      saved = true;
      dialog->close();
    });
    page->bsSkinSpeedButton8->click();
    QVERIFY(saved);
    QVERIFY(fs::exists(slips));

    QVERIFY(main.ticketTabs->OpenTicketFile(Path(slips)));
    QCOMPARE(env.state->ticketLists.size(), std::size_t(1));
    std::set<std::vector<int>> inTickets;
    // Each ticket holds KastDef boxes. A box whose first number is 0 is empty and is skipped, and
    // the rest must equal the page's rows.
    for (const kw::TGetippt& t : env.state->ticketLists[0])
      for (int k = 0; k < t.KastDef; ++k) {
        std::vector<int> row(t.nz[std::size_t(k)].begin(), t.nz[std::size_t(k)].end());
        if (row[0] == 0) continue;
        std::sort(row.begin(), row.end());
        inTickets.insert(row);
      }
    QCOMPARE(inTickets, RowsOf(page->Grid()));
  }

  // Every refusal is the program's own text, and no page is built.
  void searchRefusalsShowTheirTextsWordForWord() {
    struct Case {
      std::vector<int> numbers;
      int budget;
      QString text;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 7,
         QStringLiteral("Ohne Moos nix los!\n\nBitte gönnen Sie sich mindestens ein Budget von 8 Euro.\n\nIch breche "
                        "erst einmal ab.")},
        {{1, 2, 3, 4, 5, 6}, 20, QStringLiteral("Sie müssen mindestens sieben Poolzahlen wählen.\n\nIch breche erst einmal ab.")},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 40,
         QStringLiteral("Mit Ihrem Budget können 8 Zahlen als Vollsystem gespielt werden. Dafür sind 33,60 Euro "
                        "nötig.\n\nIch breche die Systemsuche ab.")},
    };
    // A fresh TipEnv per case keeps the prompter's texts and the pages from one case out of the
    // next.
    for (const Case& c : cases) {
      TipEnv t;
      for (int x : c.numbers) Ti(t.pool(), QStringLiteral("Ti"), x)->click();
      t.window.spin3->setValue(c.budget);
      t.window.BSuche->click();
      // Worked costs: 8 numbers as a full system is C(8,6)=28 rows, and 28 × 1,20 gives the 33,60
      // Euro in the text. Budget 40 covers that, so the search points to the full system instead
      // of building a page.
      QCOMPARE(t.env.prompter.Texts(), QStringList{c.text});
      QCOMPARE(t.window.PC1->count(), 0);
    }
  }

  void fullSystemOfSixteenNumbersShowsAllItsRows() {
    TipEnv t;
    Choose(t.pool(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // Builds the page directly with tag 241 rather than through a search.
    FFrTipp1* page = t.window.BuildResultPage(1, 241);
    // C(16,6) = 8008 rows. The last one, in sorted order, is 11 to 16, so its sixth cell is "16".
    QCOMPARE(page->GTipp->model()->rowCount(), 8008);
    QCOMPARE(page->Grid().At(8008, 6), std::string("16"));
    // A full system has nothing to reassign: the rows stay as they are shown.
    page->bsSkinSpeedButton6->click();
    const kw::TextGrid before = page->Grid();
    page->bsSkinSpeedButton3->click();
    QCOMPARE(page->Grid().cells, before.cells);
  }

  void bankNumbersAndTheirRefusal() {
    TipEnv t;
    Choose(t.pool(), {5, 8, 13, 21, 30, 34, 41, 44, 47, 49});
    t.window.bsSkinSpeedButton2->click();
    FBankpool* bank = t.pool()->Bankpool();
    QVERIFY(bank->isVisible());
    QCOMPARE(bank->windowTitle(), QStringLiteral("Tipp-Center - Eingabe der Bankzahlen"));
    QVERIFY(!Ti(bank, QStringLiteral("TiBa"), 1)->isVisibleTo(bank));  // only chosen numbers show
    for (int x : {5, 44}) Ti(bank, QStringLiteral("TiBa"), x)->click();
    QCOMPARE(bank->EAnz->text(), QStringLiteral("2"));
    QCOMPARE(t.window.EBZ->text(), QStringLiteral("2"));
    QCOMPARE(t.window.EPZ->text(), QStringLiteral("10"));
    QCOMPARE(Ti(t.pool(), QStringLiteral("Ti"), 44)->property("look").toString(), QStringLiteral("bank"));
    // These two make four bank numbers. The fifth, 21, is refused with a message, and the count
    // stays at 4.
    for (int x : {8, 13}) Ti(bank, QStringLiteral("TiBa"), x)->click();
    Ti(bank, QStringLiteral("TiBa"), 21)->click();
    QCOMPARE(t.env.prompter.Texts(), QStringList{QStringLiteral("Bitte wählen Sie nicht mehr als vier Bankzahlen.")});
    QCOMPARE(bank->EAnz->text(), QStringLiteral("4"));
    // Clicking 8 and 13 again drops them from the bank, leaving 5 and 44.
    for (int x : {8, 13}) Ti(bank, QStringLiteral("TiBa"), x)->click();  // back into the pool
    bank->BWeiter->click();

    // 10 numbers, 2 of them bank numbers, budget 20: system 135, its rows all hold 5 and 44.
    t.window.BSuche->click();
    QCOMPARE(Captions(t.window.PC1), QStringList{QStringLiteral("Sucherg. 1.1")});
    FFrTipp1* page = Frame(t.window.PC1, 0);
    QCOMPARE(page->Tag(), 135);
    for (const auto& row : RowsOf(page->Grid())) {
      QVERIFY(std::count(row.begin(), row.end(), 5) == 1);
      QVERIFY(std::count(row.begin(), row.end(), 44) == 1);
    }
    // A bank number clicked in the number pool leaves both sets.
    Ti(t.pool(), QStringLiteral("Ti"), 44)->click();
    QCOMPARE(t.window.EPZ->text(), QStringLiteral("9"));
    QCOMPARE(t.window.EBZ->text(), QStringLiteral("1"));
    QCOMPARE(Ti(t.pool(), QStringLiteral("Ti"), 44)->property("look").toString(), QStringLiteral("plain"));
  }

  void poolFileKeepsThePoolAndTheBankNumbersAndRandomFillIsSeeded() {
    TipEnv t;
    Choose(t.pool(), {2, 9, 17, 23, 31, 38, 45, 49});
    t.pool()->Bankpool();
    Ti(t.pool()->Bankpool(), QStringLiteral("TiBa"), 49)->click();
    Ti(t.pool()->Bankpool(), QStringLiteral("TiBa"), 9)->click();
    // A copy of the state before saving lets the reloaded pool and bank arrays be compared field
    // by field.
    const kw::TipCenterState saved = t.env.state->tipCenter;
    t.pool()->BSave->click();
    // Clearing first proves that the following open restores the eight numbers and two bank
    // numbers from the file, not from memory.
    t.pool()->BDel->click();
    QCOMPARE(t.pool()->EAnz->text(), QStringLiteral("0"));
    t.pool()->BOpen->click();
    QCOMPARE(t.pool()->EAnz->text(), QStringLiteral("8"));
    QCOMPARE(t.env.state->tipCenter.BankAnzahl, 2);
    QCOMPARE(t.env.state->tipCenter.Bankpool, saved.Bankpool);
    QCOMPARE(t.env.state->tipCenter.Zahlenpool, saved.Zahlenpool);
    QVERIFY(t.env.prompter.messages.isEmpty());

    // This button chooses all 49 numbers.
    t.pool()->bsSkinSpeedButton1->click();
    QCOMPARE(t.pool()->EAnz->text(), QStringLiteral("49"));

    const kw::TipCenterState before = t.env.state->tipCenter;
    t.env.state->tipCenterRandom = kw::SeededRandomSource(99);
    t.pool()->BZufall->click();
    kw::TipCenterState expected = before;
    // Random fill starts from the state as it stands, with all 49 chosen, so the expectation
    // applies RandomFill with seed 99 to a copy of that same state.
    kw::RandomFill(expected, 49, kw::SeededRandomSource(99));
    QCOMPARE(t.env.state->tipCenter.Zahlenpool, expected.Zahlenpool);
    QCOMPARE(t.pool()->EAnz->text(), QString::number(expected.PoolAnzahl));
    QVERIFY(t.pool()->BWeiter->isVisibleTo(t.pool()));
  }

  void browserListsFilterAndPickBuildsAPageOrAsksForNumbers() {
    TipEnv t;
    t.window.BAlles->click();
    FAllesysteme* browser = t.window.Browser();
    QVERIFY(browser->isVisible());
    // Both lists show the whole catalogue of 302 systems before any filter is set.
    QCOMPARE(browser->l1->count(), 302);
    QCOMPARE(browser->l2->count(), 302);
    QCOMPARE(browser->LAnzahl->text(), QStringLiteral("302 Systeme gesamt"));
    browser->comboBZ->setCurrentIndex(3);  // "2 BZ"
    browser->ComboG->setCurrentIndex(3);   // "5 Richtige"
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction. The test
    // emits it itself to run the filter.
    emit browser->ComboG->activated(3);
    QCOMPARE(browser->l1->count(), 36);
    QCOMPARE(browser->LAnzahl->text(), QStringLiteral("36 ausgewählte Systeme"));
    browser->comboBZ->setCurrentIndex(0);
    browser->ComboG->setCurrentIndex(0);
    emit browser->comboBZ->activated(0);

    // System 2 (10 numbers in 15 rows) while nothing is chosen: the number pool asks for ten.
    const int row = browser->l1->row(browser->l1->findItems(QStringLiteral("10 Zahlen ohne BZ in 15 Reihen"),
                                                            Qt::MatchStartsWith)
                                         .value(0));
    QVERIFY(row >= 0);
    browser->l1->setCurrentRow(row);
    // Setting the current row does not emit itemClicked either, so the signal is sent by hand to
    // make the browser offer "Weiter".
    emit browser->l1->itemClicked(browser->l1->item(row));
    QVERIFY(browser->BWeiter->isVisible());
    browser->BWeiter->click();
    QVERIFY(!browser->isVisible());
    QVERIFY(t.pool()->isVisible());
    QVERIFY(t.pool()->PHinweis->isVisible());
    // System 2 needs ten numbers and none are chosen, so the pool opens with a hint and continue
    // stays hidden until exactly ten are picked.
    QCOMPARE(t.pool()->Label6->text(), QStringLiteral("Bitte wählen Sie 10 Zahlen für Ihren Tipp."));
    Choose(t.pool(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QVERIFY(!t.pool()->BWeiter->isVisible());  // nine do not fit yet
    Choose(t.pool(), {10});
    QVERIFY(t.pool()->BWeiter->isVisible());
    t.pool()->BWeiter->click();
    // Once the tenth number is chosen, "Weiter" builds system 2's page as the first search run.
    QCOMPARE(Captions(t.window.PC1), QStringList{QStringLiteral("Sucherg. 1.1")});
    QCOMPARE(Frame(t.window.PC1, 0)->Tag(), 2);

    // A pick that fits the chosen numbers builds its page at once.
    t.window.BAlles->click();
    // The current choice of ten is cleared before the double-click. The new page is captioned as
    // search run 2.
    t.pool()->BDelAuswahlClick();
    const int row31 = browser->l2->row(
        browser->l2->findItems(QStringLiteral("20 Reihen mit 10 Zahlen ohne BZ"), Qt::MatchStartsWith).value(0));
    emit browser->l2->itemDoubleClicked(browser->l2->item(row31));
    QCOMPARE(Captions(t.window.PC1).last(), QStringLiteral("Sucherg. 2.1"));
  }

  void alternativesPageWhenNothingFitsAndItsPicksGoOnFromThere() {
    TipEnv t;
    Choose(t.pool(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Ti(t.pool()->Bankpool(), QStringLiteral("TiBa"), 12)->click();
    t.window.spin3->setValue(50);
    t.window.BSuche->click();
    // Twelve numbers with one bank number at budget 50 fit no system, so an alternatives page
    // replaces the search results.
    QCOMPARE(Captions(t.window.PC1), QStringList{QStringLiteral("Alternative 1")});
    auto* page = qobject_cast<FFrAlternativen*>(t.window.PC1->widget(0));
    QVERIFY(page);
    QCOMPARE(page->comboZ->currentText(), QStringLiteral("12 Zahlen"));
    QCOMPARE(page->comboBZ->currentText(), QStringLiteral("1 BZ"));
    QCOMPARE(page->comboR->currentText(), QStringLiteral("40 Reihen"));
    QVERIFY(page->l3->count() > 0);
    QVERIFY(!page->BWeiter->isVisibleTo(page));
    auto pick = [page](const QString& start) {
      const QList<QListWidgetItem*> items = page->l1->findItems(start, Qt::MatchStartsWith);
      QVERIFY(!items.isEmpty());
      emit page->l1->itemClicked(items.first());
    };

    // Twelve numbers without a bank number do not fit: the number pool asks, "Zurück" returns.
    t.window.show();
    pick(QStringLiteral("12 Zahlen, ohne BZ"));
    QVERIFY(page->BWeiter->isVisibleTo(page));
    page->BWeiter->click();
    // This pick needs twelve numbers without a bank number, which does not match the current
    // choice, so the tip center hides and the pool asks for numbers.
    QVERIFY(!t.window.isVisible());
    QVERIFY(t.pool()->isVisible() && t.pool()->PHinweis->isVisible());
    QCOMPARE(t.pool()->Label6->text(), QStringLiteral("Bitte wählen Sie 12 Zahlen für Ihren Tipp."));
    QVERIFY(!t.pool()->BWeiter->isVisible());
    t.pool()->BZurueck->click();
    QVERIFY(t.window.isVisible());
    // Closed by its title bar instead, the number pool brings the tip center back too.
    page->BWeiter->click();
    QVERIFY(!t.window.isVisible());
    t.pool()->close();
    QVERIFY(t.window.isVisible());

    // One with a bank number fits the chosen numbers: its page comes at once.
    pick(QStringLiteral("12 Zahlen, eine BZ"));
    page->BWeiter->click();
    // The new page is "Sucherg. 1.1" and sits at index 1, after the alternatives tab, because an
    // alternatives page does not advance the search counter.
    QCOMPARE(Captions(t.window.PC1).last(), QStringLiteral("Sucherg. 1.1"));  // the alternatives page is no search run
    QCOMPARE(Frame(t.window.PC1, 1)->Tag(), t.env.state->tipCenter.GewaehlteAlternative.nr);

    // A newer page for other numbers leaves the older page's lists as they were.
    t.pool()->BDelAuswahlClick();
    Ti(t.pool(), QStringLiteral("Ti"), 12)->click();
    t.window.spin3->setValue(20);
    t.window.BSuche->click();
    QCOMPARE(Captions(t.window.PC1).last(), QStringLiteral("Alternative 2"));
    // The first page's list still belongs to its own twelve numbers, so its first entry still adds
    // up to 12.
    emit page->l1->itemClicked(page->l1->item(0));
    const kw::TGeleseneSysteme picked = t.env.state->tipCenter.GewaehlteAlternative;
    QCOMPARE(picked.z + picked.bz, 12);
  }

  // Pages say what they cost and when that is over the budget; captions run on without gaps after a
  // full-system note, and pages can be closed.
  void pagesShowTheirCostAndCloseAndCaptionsSkipNothing() {
    TipEnv t;
    Choose(t.pool(), {3, 7, 11, 18, 22, 25, 29});
    t.window.spin3->setValue(9);
    // Seven numbers as a full system is C(7,6)=7 rows for 8,40 Euro, within 9 Euro, so only a
    // message appears.
    t.window.BSuche->click();  // seven numbers for 9 Euro: the full system is meant, no page
    QCOMPARE(t.window.PC1->count(), 0);
    QVERIFY(t.env.prompter.LastText().startsWith(QStringLiteral("Mit Ihrem Budget können 7 Zahlen")));
    // The three extra numbers join the seven already chosen, giving the same ten as the main path.
    t.Search({33, 36, 40}, 20);
    QCOMPARE(Captions(t.window.PC1), (QStringList{QStringLiteral("Sucherg. 1.1"), QStringLiteral("Sucherg. 1.2")}));
    QCOMPARE(Frame(t.window.PC1, 0)->LKosten->text(), QStringLiteral("15 Reihen für 18,00 €."));
    // 20 rows at 1,20 cost 24 Euro, exactly 20 % above budget 20, so the page is kept but flagged.
    QCOMPARE(Frame(t.window.PC1, 1)->LKosten->text(),
             QStringLiteral("20 Reihen für 24,00 €. Das ist mehr als Ihr Budget von 20 Euro: die Suche nimmt auch "
                            "Systeme bis 20 % über dem Budget auf."));
    QVERIFY(t.window.PC1->tabsClosable());
    emit t.window.PC1->tabCloseRequested(0);
    // Closing the first tab does not renumber the rest: the remaining caption stays "Sucherg.
    // 1.2".
    QCOMPARE(Captions(t.window.PC1), QStringList{QStringLiteral("Sucherg. 1.2")});
  }

  // No catalogue system has four bank numbers: the bank pool says so, the alternatives page's empty
  // list explains itself and its sentence cannot be picked.
  void fourBankNumbersAreExplained() {
    TipEnv t;
    Choose(t.pool(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    FBankpool* bank = t.pool()->Bankpool();
    for (int x : {1, 2, 3}) Ti(bank, QStringLiteral("TiBa"), x)->click();
    // The note stays hidden for three bank numbers and appears at the fourth.
    QVERIFY(!bank->LHinweis->isVisibleTo(bank));
    Ti(bank, QStringLiteral("TiBa"), 4)->click();
    QVERIFY(bank->LHinweis->isVisibleTo(bank));
    QCOMPARE(bank->LHinweis->text(), QString::fromStdString(kw::BankCountNote(4)));
    t.window.spin3->setValue(50);
    t.window.BSuche->click();
    auto* page = qobject_cast<FFrAlternativen*>(t.window.PC1->widget(0));
    QVERIFY(page);
    QCOMPARE(page->l2->count(), 1);
    QCOMPARE(page->l2->item(0)->text(), QString::fromStdString(kw::EmptyAlternativesNote(1, 4)));
    // The explanatory entry is not selectable, and double-clicking it selects nothing, so the
    // chosen alternative's nr stays 0.
    QVERIFY(!(page->l2->item(0)->flags() & Qt::ItemIsSelectable));
    emit page->l2->itemDoubleClicked(page->l2->item(0));
    QVERIFY(!page->BWeiter->isVisibleTo(page));
    QCOMPARE(t.env.state->tipCenter.GewaehlteAlternative.nr, 0);
    QVERIFY(page->l1->item(0)->text().contains(QStringLiteral(" für ")));  // every entry names its price
  }

  // Statistics of a page: numbers in every row (the bank numbers) on green.
  void statisticsShowsTheBankNumbersOnGreen() {
    TipEnv t;
    Choose(t.pool(), {3, 8, 15, 22, 30, 41, 47, 5, 44});
    for (int x : {5, 44}) Ti(t.pool()->Bankpool(), QStringLiteral("TiBa"), x)->click();
    // Nine numbers, two of them bank numbers, built directly as system 134, which gives 12 rows.
    FFrTipp1* page = t.window.BuildResultPage(1, 134);
    QCOMPARE(page->Grid().rows - 1, 12);
    QStringList green, grey;
    QString five, none;
    QTimer::singleShot(0, [&] {
      QWidget* view = QApplication::activeModalWidget();
      if (!view) return;
      for (int x = 1; x <= 49; ++x) {
        auto* label = view->findChild<QLabel*>(QStringLiteral("PNummerWert%1").arg(x));
        (label->styleSheet().contains(QStringLiteral("rgb(0,128,0)")) ? green : grey) << QString::number(x);
        if (x == 5) five = label->text();
        if (x == 1) none = label->text();
      }
      view->close();
    });
    page->bsSkinSpeedButton1->click();
    QCOMPARE(green, (QStringList{QStringLiteral("5"), QStringLiteral("44")}));
    QCOMPARE(grey.size(), 47);
    // Bank number 5 is in all 12 rows. Number 1 was never chosen, so its label reads " -".
    QCOMPARE(five, QStringLiteral("12"));
    QCOMPARE(none, QStringLiteral(" -"));
  }

  void rowFilesOfAPageSaveAndOpenUnderTheirOwnTitles() {
    TipEnv t;
    t.Search({3, 7, 11, 18, 22, 25, 29, 33, 36, 40}, 20);
    FFrTipp1* page = Frame(t.window.PC1, 1);
    const kw::TextGrid built = page->Grid();
    const fs::path file = t.env.state->folders.data / "vorschlag";
    t.env.prompter.fileNames << Path(file);
    page->BSavegrid->click();
    // The name from the save question gets the ".6kgl" extension added to it.
    QVERIFY(fs::exists(t.env.state->folders.data / "vorschlag.6kgl"));
    // Sorting before opening makes the check meaningful: the opened file must bring back the
    // unsorted rows and the page's tag 31.
    page->bsSkinSpeedButton6->click();
    t.env.prompter.fileNames << Path(t.env.state->folders.data / "vorschlag.6kgl");
    page->BOpengrid->click();
    QCOMPARE(page->Grid().cells, built.cells);
    QCOMPARE(page->Tag(), 31);
    QCOMPARE(t.env.prompter.fileDialogTitles,
             (QStringList{QStringLiteral("Tippreihen speichern"), QStringLiteral("Tippvorschlags-Datei öffnen")}));
    QVERIFY(t.env.prompter.messages.isEmpty());
    // "Analysieren" hands the page's rows to the analysis under the name Kugel31 and runs it.
    page->BAnalyse->click();
    QVERIFY(t.env.state->windows.analyse);
    // The analysis receives one row per grid row, minus the header.
    QCOMPARE(t.env.state->windows.analyse->Input().R(), built.rows - 1);
    QCOMPARE(t.env.state->windows.analyse->M2->toPlainText().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Tippquelle für die Analyse: Kugel31"));
    page->BOnline->click();  // the rows go on to online play
    QVERIFY(t.env.state->windows.onlineSpiel);
    // The online window fills twelve rows per slip, rounded up: 20 rows give (20 + 11) / 12 = 2
    // slips.
    QCOMPARE(int(t.env.state->windows.onlineSpiel->Slips().size()), (page->Grid().rows - 1 + 11) / 12);
  }
};

KW_QTEST_MAIN(TestTipCenter)
#include "tst_tipcenter.moc"
