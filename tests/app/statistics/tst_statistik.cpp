/*
 * Qt Test suite that opens the statistics window for each draw day through the main window's menu
 * and checks what its labels, boards, tables and tabs show against values computed directly by the
 * kw core functions on the same draw history. Each test builds its own TestEnv, prepares the data
 * folder, creates the main window, and triggers a menu action so that the window stored in
 * state.windows can be read. It then clicks buttons and reads labels by object name. Exports are
 * checked by reading parts of the written xlsx files with the external unzip program. Save file
 * names are queued in the test prompter before the export button is clicked.
 */
#include <QAction>
#include <QChartView>
#include <QTabWidget>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "../TestSupport.h"
#include "common/AppState.h"
#include "common/Popularity.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "data/DrawHistory.h"
#include "statistics/DrawStatistics.h"
#include "statistics/TFStatistik1.h"
#include "statistics/PopularityPage.h"
#include "data/QuotaFiles.h"
#include "tipcenter/FTippshow1.h"

namespace {

// Runs "unzip -p", which writes the archive member to standard output. If the process does not
// finish within 30 seconds, the result is an empty string, so a missing or unreadable export fails
// the caller's contains check instead of blocking the test.
QString Member(const QString& xlsx, const QString& member) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A missing label yields the text "<name fehlt>" instead of a null dereference, so a failing
// comparison names the object that was not found.
QString Text(QWidget* w, const QString& name) {
  auto* label = w->findChild<QLabel*>(name);
  return label ? label->text() : QStringLiteral("<%1 fehlt>").arg(name);
}

// Looks up any QAbstractButton, so radio buttons and push buttons work alike. If none is found,
// QVERIFY2 records the failure with the missing name and returns from this helper before any
// click.
void Click(QWidget* w, const QString& name) {
  auto* b = w->findChild<QAbstractButton*>(name);
  QVERIFY2(b, qPrintable(name));
  b->click();
}

// Opens a day's statistics through the main window's menu entry.
TFStatistik1* Open(TFAuswertung& main, AppState& state, const char* action) {
  // Returns nullptr when the action is absent or disabled, so callers can QVERIFY the result.
  auto* act = main.findChild<QAction*>(QLatin1String(action));
  if (!act || !act->isEnabled()) return nullptr;
  act->trigger();
  // The window is read from the state only after the trigger, because the action is what creates
  // or shows it. Any action name other than "actStatSa" yields the Wednesday window.
  return std::string(action) == "actStatSa" ? state.windows.statistik1 : state.windows.statistikMi;
}

// A day's statistics opened from the main window, with core's number sets of that day.
struct OpenedStatistics {
  // Declared first, so the environment is built before the main window and destroyed after it.
  TestEnv env{true};
  std::unique_ptr<TFAuswertung> main;
  TFStatistik1* w = nullptr;
  // Core's sets are refreshed once, in the constructor. Draws added later by a test are not
  // reflected here.
  kw::DrawSets sets;
  explicit OpenedStatistics(const char* action) {
    // The data folder must be prepared before the main window is constructed on the same state.
    PrepareDataFolder(*env.state);
    main = std::make_unique<TFAuswertung>(*env.state);
    w = Open(*main, *env.state, action);
    // Uses the same name test as Open, so the sets come from the day whose window was opened.
    const bool saturday = std::string(action) == "actStatSa";
    sets.Refresh(env.state->Day(saturday).draws);
  }
};

}  // namespace

// Each private slot is run by Qt Test as its own test, with its own environment.
class TestStatistik : public QObject {
  Q_OBJECT
 private slots:
  // The page "Beliebtheit": why there is no model, then the model, fitted again after a draw came.
  void popularityPageShowsTheModelAndFollowsTheHistory() {
    OpenedStatistics o("actStatSa");
    QVERIFY(o.w);
    o.w->show();
    auto* page = o.w->findChild<PopularityPage*>(QStringLiteral("TabBeliebtheit"));
    QVERIFY(page);
    // The page only reports visibility once the window is shown and its tab is current, which is
    // why show() comes first.
    o.w->PC1->setCurrentWidget(page);
    QCOMPARE(o.w->PC1->tabText(o.w->PC1->currentIndex()), QStringLiteral("Beliebtheit"));
    QVERIFY(page->LBeliebtheit->text().startsWith(
        QStringLiteral("Für die Samstagsziehungen gibt es keine Quotenprognose.\n\nFür die Quotenprognose brauche ich")));
    // Without quotas the page explains why there is no forecast, and the chart stays hidden.
    QVERIFY(!page->ChartBeliebtheit->isVisibleTo(o.w));

    std::string error;
    // Loads the stored quotas into the Saturday day. The page is then told to recompute with
    // ShowModel.
    o.env.state->Day(DrawDay::Saturday).quotas = kw::ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
    page->ShowModel();
    const QString before = page->LBeliebtheit->text();
    QVERIFY2(before.contains(QStringLiteral(" Ziehungen seit dem 04.05.2013")), qPrintable(before));
    QVERIFY(page->ChartBeliebtheit->isVisibleTo(o.w));
    const QLocale german(QLocale::German);
    bool ok = false;
    // The first LR2 value is written with a German decimal comma, so it is parsed with the German
    // locale. It must parse and be at least 0.6.
    QVERIFY(german.toDouble(page->LR2[0]->text(), &ok) >= 0.6 && ok);
    // The model's draw count is the reference the label must quote, before and after the new draw.
    const int draws = PopularityModelOf(*o.env.state, false).draws;
    QVERIFY(before.contains(QString::number(draws) + QStringLiteral(" Ziehungen")));

    // A draw entered by hand with its quotas, a week after the last one.
    kw::TGQuoten q = o.env.state->Day(DrawDay::Saturday).quotas.back();
    kw::TGewZahlen d;
    // Taking the later of the last quota date and the last draw date puts the new date after both.
    d.datum = std::max(q.datum, o.env.state->Day(DrawDay::Saturday).draws.back().datum) + 7;
    d.GZ = {4, 15, 23, 30, 37, 48};
    d.SZ = 1;
    // Ensures the date is new, so the model must grow by exactly one draw.
    for (const kw::TGewZahlen& stored : o.env.state->Day(DrawDay::Saturday).draws) QVERIFY(stored.datum != d.datum);
    q.datum = d.datum;
    o.env.state->Day(DrawDay::Saturday).draws.push_back(d);
    // Both a draw and a quota with the same date are added, because the model counts one more only
    // when both are present.
    o.env.state->Day(DrawDay::Saturday).quotas.push_back(q);
    page->ShowModel();
    QCOMPARE(PopularityModelOf(*o.env.state, false).draws, draws + 1);
    QVERIFY(page->LBeliebtheit->text().contains(QString::number(draws + 1) + QStringLiteral(" Ziehungen")));
  }

  // Both days open from the menu and show core's counts, bands and gaps of their own history.
  void bothDaysShowTheirHistory() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    // The infix is inserted into the Wednesday window's object names ("PNummerMiWert7" instead of
    // "PNummerWert7").
    struct Case {
      const char* action;
      const char* window;
      const char* infix;
      const std::vector<kw::TGewZahlen>* table;
    };
    for (const Case& c : {Case{"actStatSa", "FStatistik1", "", &env.state->Day(DrawDay::Saturday).draws},
                          Case{"actStatMi", "FStatistikMi", "Mi", &env.state->Day(DrawDay::Wednesday).draws}}) {
      QVERIFY(!c.table->empty());
      TFStatistik1* w = Open(main, *env.state, c.action);
      QVERIFY(w);
      QCOMPARE(w->objectName(), QLatin1String(c.window));
      QVERIFY(w->isVisible());
      kw::DrawSets sets;
      sets.Refresh(*c.table);
      const QString in = QLatin1String(c.infix);
      // Period indices go through TFStatistik1::kPeriods, so core is asked for the same period the
      // radio button selects.
      for (int periodIndex : {0, 5}) {  // "Alle", "52"
        Click(w, QStringLiteral("RG1_%1").arg(periodIndex));
        const auto stats = kw::ComputeSingleNumbers(sets, TFStatistik1::kPeriods[std::size_t(periodIndex)]);
        QCOMPARE(Text(w, QStringLiteral("Ptop1")), QString::fromStdString(kw::SingleNumbersHeader(stats.period)));
        // Counts and labels are indexed by number, 1 to 49, and bands by class, 1 to 7. Index 0 is
        // not checked.
        for (int x = 1; x <= 49; ++x)
          QCOMPARE(Text(w, QStringLiteral("PNummer%1Wert%2").arg(in).arg(x)), QString::number(stats.count[std::size_t(x)]));
        for (int cls = 1; cls <= 7; ++cls)
          QCOMPARE(Text(w, QStringLiteral("PDelta%1%2").arg(in).arg(cls)),
                   QString::fromStdString(stats.bandLabel[std::size_t(cls)]));
      }
      // Gaps do not depend on the period, so they are checked once after both periods.
      const auto gaps = kw::ComputeGaps(sets);
      for (int x = 1; x <= 49; ++x)
        QCOMPARE(Text(w, QStringLiteral("PNummer%1WertA%2").arg(in).arg(x)), QString::number(gaps.gap[std::size_t(x)]));
    }
    // Both windows stay themselves.
    QVERIFY(env.state->windows.statistik1 != env.state->windows.statistikMi);
  }

  // "Neu sortieren" on the three boards follows core's orders and toggles back.
  void boardsSortAndUnsort() {
    OpenedStatistics s("actStatSa");
    TFStatistik1* w = s.w;
    QVERIFY(w);
    const kw::DrawSets& sets = s.sets;
    // RG1_5 selects the 52-draw period, matching the 52 passed to core on the next line.
    Click(w, QStringLiteral("RG1_5"));
    const auto stats = kw::ComputeSingleNumbers(sets, 52);
    const std::vector<int> order = kw::NumbersByCount(stats);
    Click(w, QStringLiteral("bsSkinSpeedButton5"));
    for (int slot = 1; slot <= 49; ++slot) {
      // The core order is 0-based and the slots are 1-based, so slot 1 shows order[0].
      const int x = order[std::size_t(slot - 1)];
      QCOMPARE(Text(w, QStringLiteral("PNummer%1").arg(slot)), QString::number(x));
      // The value cell of x sits under the number cell of its slot.
      QCOMPARE(w->PNummerWert[std::size_t(x)]->x(), w->PNummer[std::size_t(slot)]->x());
      QCOMPARE(w->PNummerWert[std::size_t(x)]->y(), w->PNummer[std::size_t(slot)]->y() + w->PNummer[1]->height());
    }
    // A second click toggles back to number order. Slot 1 shows 1, and value cell 1 is one cell
    // height down.
    Click(w, QStringLiteral("bsSkinSpeedButton5"));
    QCOMPARE(Text(w, QStringLiteral("PNummer1")), QStringLiteral("1"));
    QCOMPARE(w->PNummerWert[1]->y(), w->PNummer[1]->height());

    const auto gaps = kw::ComputeGaps(sets);
    Click(w, QStringLiteral("bsSkinSpeedButton3"));
    for (int slot = 1; slot <= 49; ++slot) {
      // Unlike the count board, the gap board's value labels are named by slot, not by number.
      const int x = gaps.order[std::size_t(slot - 1)];
      QCOMPARE(Text(w, QStringLiteral("PNummerA%1").arg(slot)), QString::number(x));
      QCOMPARE(Text(w, QStringLiteral("PNummerWertA%1").arg(slot)), QString::number(gaps.gap[std::size_t(x)]));
    }

    // Neighbours for L = 3: sorted by count; a period change shows number order again.
    Click(w, QStringLiteral("RGNachbarn_1"));
    const auto runs = kw::ComputeNeighbours(sets, 52, 3);
    Click(w, QStringLiteral("BNachbarnUmsortieren"));
    const std::vector<int> byCount = kw::RunsByCount(runs);
    // With L = 3 there are 49 − 3 + 1 = 47 runs, so slots 1 to 47 are filled and slot 48 is
    // hidden. Run s is labelled starting at number s ("1 - 3" for s = 1).
    for (int slot = 1; slot <= 47; ++slot) {
      const int s = byCount[std::size_t(slot - 1)];
      QCOMPARE(Text(w, QStringLiteral("PNachbar%1").arg(slot)), QString::fromStdString(kw::NeighbourLabel(s, 3)));
      QCOMPARE(Text(w, QStringLiteral("PNachbarWert%1").arg(slot)), QString::number(runs[std::size_t(s)]));
    }
    QVERIFY(!w->PNachbar[47]->isHidden());
    QVERIFY(w->PNachbar[48]->isHidden());
    // Changing the period drops the sort. RG1_0 is compared with core's value for the period -1.
    Click(w, QStringLiteral("RG1_0"));
    QCOMPARE(Text(w, QStringLiteral("PNachbar1")), QStringLiteral("1 - 3"));
    QCOMPARE(Text(w, QStringLiteral("PNachbarWert1")),
             QString::number(kw::ComputeNeighbours(sets, -1, 3)[1]));
  }

  // The exports write sheets of numbers; a sorted board exports the same rows as an unsorted one.
  void exportsWriteNumbers() {
    OpenedStatistics s("actStatSa");
    TestEnv& env = s.env;
    TFStatistik1* w = s.w;
    QVERIFY(w);
    const kw::DrawSets& sets = s.sets;
    const auto stats = kw::ComputeSingleNumbers(sets, -1);
    // Each call appends a path in the data folder to the prompter's file names. The next export's
    // save question then receives that path.
    auto answer = [&](const QString& name) {
      const QString path = QString::fromStdString((env.state->folders.data / name.toStdString()).string());
      env.prompter.fileNames << path;
      return path;
    };
    // Sorting first checks that the export writes rows in number order regardless of the board's
    // display.
    Click(w, QStringLiteral("bsSkinSpeedButton5"));  // sorted
    const QString single = answer(QStringLiteral("einzeln.xlsx"));
    Click(w, QStringLiteral("BExcel1"));
    QVERIFY(QFile::exists(single));
    QVERIFY(Member(single, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Einzelnummern\"")));
    const QString sheet = Member(single, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Fifty rows: one header row plus the 49 numbers.
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:B50\"/>")));
    // Row x + 1 holds number x and its count, as numbers.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A8\" s=\"\\d+\"><v>7</v></c>"))));
    QVERIFY(sheet.contains(QRegularExpression(
        QStringLiteral("<c r=\"B8\" s=\"\\d+\"><v>%1</v></c>").arg(stats.count[7]))));

    // The 44 neighbour rows plus a header give the range A1:B45, and the sheet is named after L.
    Click(w, QStringLiteral("RGNachbarn_4"));  // L = 6: 44 slots
    const QString neighbours = answer(QStringLiteral("nachbarn.xlsx"));
    Click(w, QStringLiteral("bsSkinSpeedButton4"));
    QVERIFY(Member(neighbours, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"6 Nachbarn\"")));
    QVERIFY(Member(neighbours, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<dimension ref=\"A1:B45\"/>")));

    const QString gaps = answer(QStringLiteral("aus.xlsx"));
    Click(w, QStringLiteral("BExcel4"));
    QVERIFY(Member(gaps, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Ausgeblieben\"")));
    // No message box may have been raised by any of the three exports.
    QVERIFY2(env.prompter.messages.isEmpty(), qPrintable(env.prompter.Texts().join(QLatin1Char('|'))));
  }

  // "Beste Kombis" lists equal core's, a smaller second run leaves no old rows, and both lists export.
  void bestCombinationsEqualCore() {
    OpenedStatistics s("actStatMi");
    TestEnv& env = s.env;
    TFStatistik1* w = s.w;
    QVERIFY(w);
    const kw::DrawSets& sets = s.sets;
    struct Case {
      int periodIndex, kIndex;
    };
    // The combination size passed to core is kIndex + 2, so the cases cover sizes 2, 3, 5 and 4
    // over three periods.
    for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{1, 3}, Case{2, 2}}) {
      Click(w, QStringLiteral("RG1_%1").arg(c.periodIndex));
      Click(w, QStringLiteral("RGKombi_%1").arg(c.kIndex));
      Click(w, QStringLiteral("BStart2"));
      const auto lists = kw::BestCombinations(sets, TFStatistik1::kPeriods[std::size_t(c.periodIndex)], c.kIndex + 2);
      // The top list goes into gk1 and the flop list into GK2.
      for (const auto& [grid, list] : {std::pair{w->gk1, &lists.top}, std::pair{w->GK2, &lists.flop}}) {
        // Every row up to kComboListSize is checked. Rows past the list's length must be empty,
        // which catches rows left over from an earlier, larger run.
        for (int p = 0; p < kw::kComboListSize; ++p) {
          const bool filled = p < int(list->size());
          QCOMPARE(grid->item(p, 0)->text(), QString::number(p + 1));
          QCOMPARE(grid->item(p, 1)->text(),
                   filled ? QString::fromStdString(kw::NumberText((*list)[std::size_t(p)].combo)) : QString());
          QCOMPARE(grid->item(p, 2)->text(), filled ? QString::number((*list)[std::size_t(p)].count) : QString());
        }
      }
      // After a run, the duration is shown, Start is visible again and Stop is hidden.
      QVERIFY(Text(w, QStringLiteral("LDauer")).startsWith(QStringLiteral("Dauer: ")));
      QVERIFY(!w->BStart2->isHidden());
      QVERIFY(w->BStop->isHidden());
    }
    QCOMPARE(Text(w, QStringLiteral("LD")),
             QString::fromStdString(kw::ComboExpectationText(sets.PeriodLength(5), 4)));
    // The captions name what the lists were computed for, also once the buttons show other settings.
    const QString top = QString::fromStdString(kw::ComboListCaption(true, 4, sets.PeriodLength(TFStatistik1::kPeriods[2])));
    QVERIFY(top.contains(QStringLiteral("aus 4 Zahlen in ")));
    QCOMPARE(Text(w, QStringLiteral("PGK1Caption")), top);
    // Changing the size and period buttons without restarting must leave the captions unchanged.
    Click(w, QStringLiteral("RGKombi_0"));
    Click(w, QStringLiteral("RG1_0"));
    QCOMPARE(Text(w, QStringLiteral("PGK1Caption")), top);
    QCOMPARE(Text(w, QStringLiteral("PGK2Caption")),
             QString::fromStdString(kw::ComboListCaption(false, 4, sets.PeriodLength(TFStatistik1::kPeriods[2]))));
    // The gap page says that it counts every draw, whatever the period.
    QCOMPARE(Text(w, QStringLiteral("LAlleZiehungen")), QString::fromStdString(kw::GapsScopeText(sets.Size())));

    const QString tops = QString::fromStdString((env.state->folders.data / "tops.xlsx").string());
    const QString flops = QString::fromStdString((env.state->folders.data / "flops.xlsx").string());
    // One click of BExcel5 asks for two file names, tops first, then flops.
    env.prompter.fileNames << tops << flops;
    Click(w, QStringLiteral("BExcel5"));
    QVERIFY(Member(tops, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Tops\"")));
    QVERIFY(Member(flops, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Flops\"")));
    const QString sheet = Member(flops, QStringLiteral("xl/worksheets/sheet1.xml"));
    // 501 rows are one header row plus 500 combination rows. The six columns are a position, four
    // numbers and a count.
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:F501\"/>")));  // Position, K1..K4, Häufigkeit
  }

  // The free search lists every draw of the period holding the chosen numbers, oldest first, and
  // adds a summary column; a seventh number is refused.
  void freeSearchListsCoresDraws() {
    OpenedStatistics s("actStatMi");
    TestEnv& env = s.env;
    TFStatistik1* w = s.w;
    QVERIFY(w);
    const kw::DrawSets& sets = s.sets;
    // Seven numbers are clicked, but the seventh click must be refused, leaving six selected.
    for (int x : {1, 2, 3, 4, 5, 6, 7}) Click(w, QStringLiteral("lotMi%1").arg(x));
    QVERIFY(!w->lot[7]->isChecked());
    // Clicking 4, 5 and 6 again deselects them, leaving {1, 2, 3}.
    for (int x : {4, 5, 6}) Click(w, QStringLiteral("lotMi%1").arg(x));  // deselect again
    Click(w, QStringLiteral("BStart"));
    const std::vector<int> found = kw::FindDrawsWith(sets, -1, kw::SetOf({1, 2, 3}));
    // A non-empty result ensures the row checks below actually run.
    QVERIFY(!found.empty());
    QCOMPARE(w->PC2->count(), 1);
    QCOMPARE(w->PC2->tabText(0), QStringLiteral("Suche 1"));
    auto* tab = w->findChild<QWidget*>(QStringLiteral("TabKombiAuswMi1"));
    QVERIFY(tab && tab->findChild<QWidget*>(QStringLiteral("AuswKombiMi1")));
    auto* g1 = tab->findChild<QTableWidget*>(QStringLiteral("g1"));
    QCOMPARE(g1->rowCount(), int(found.size()));
    for (int r = 0; r < int(found.size()); ++r) {
      const int i = found[std::size_t(r)];
      // Column 0 counts rows from 1. Column 1 holds the draw's index and date, in the order core
      // returns them. Column 2 starts with the chosen numbers.
      QCOMPARE(g1->item(r, 0)->text(), QString::number(r + 1));
      QCOMPARE(g1->item(r, 1)->text(),
               QString::fromStdString(kw::DrawItemText(i, env.state->Day(DrawDay::Wednesday).draws[std::size_t(i)].datum)));
      QVERIFY(g1->item(r, 2)->text().startsWith(QStringLiteral("1 2 3 ")));
    }
    // Row 0 holds the search number (it becomes "3" for "Suche 3" below). Row 3 holds the number
    // of draws searched, and row 4 the number of hits.
    const QStringList column{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1 2 3"),
                             QString::number(sets.Size()), QString::number(found.size())};
    for (int r = 0; r < 5; ++r) QCOMPARE(w->g2->item(r, 1)->text(), column[r]);

    // A second search over the last 4 draws gets column 2 and the active tab.
    Click(w, QStringLiteral("RG1_1"));
    Click(w, QStringLiteral("BStart"));
    // Each search adds a summary column, so the second search fills column 2 and the count becomes
    // 3.
    QCOMPARE(w->g2->columnCount(), 3);
    QCOMPARE(w->g2->item(3, 2)->text(), QStringLiteral("4"));
    QCOMPARE(w->g2->item(4, 2)->text(), QString::number(kw::FindDrawsWith(sets, 4, kw::SetOf({1, 2, 3})).size()));
    QCOMPARE(w->PC2->currentIndex(), 1);

    // After this click one tab remains; after BKrRot1 none remain.
    Click(w, QStringLiteral("BKrGreen1"));
    QCOMPARE(w->PC2->count(), 1);
    Click(w, QStringLiteral("BKrRot1"));
    QCOMPARE(w->PC2->count(), 0);
    // Clears the summary back to its two columns, leaving the value cells without items.
    Click(w, QStringLiteral("bsSkinSpeedButton6"));
    QCOMPARE(w->g2->columnCount(), 2);
    QVERIFY(!w->g2->item(0, 1));
    // Numbering of the tabs goes on, the summary starts again at column 1.
    Click(w, QStringLiteral("BStart"));
    // The search counter is not reset by removing tabs or clearing the summary, so the next tab is
    // "Suche 3". The summary refills from column 1.
    QCOMPARE(w->PC2->tabText(0), QStringLiteral("Suche 3"));
    QCOMPARE(w->g2->item(0, 1)->text(), QStringLiteral("3"));
    // An empty combination searches nothing.
    Click(w, QStringLiteral("BDel"));
    Click(w, QStringLiteral("BStart"));
    // With no numbers chosen, Start adds no tab, so the count stays at 1.
    QCOMPARE(w->PC2->count(), 1);
  }

  // A draw added while the window is hidden shows up when it is opened again, gaps included.
  void grownTableIsShownOnReopening() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    TFStatistik1* w = Open(main, *env.state, "actStatSa");
    QVERIFY(w);
    // This button hides the window without destroying it, as the last test also checks.
    Click(w, QStringLiteral("bsSkinSpeedButton1"));
    kw::TGewZahlen draw = env.state->Day(DrawDay::Saturday).draws.back();
    draw.datum += 7;
    // Numbers 1 and 6 are in the new draw, so their gap is 0, while 7 and 49 are not.
    draw.GZ = {1, 2, 3, 4, 5, 6};
    env.state->Day(DrawDay::Saturday).draws.push_back(draw);
    // Triggering the menu again must return the same window object, now showing the grown table.
    QCOMPARE(Open(main, *env.state, "actStatSa"), w);
    kw::DrawSets sets;
    sets.Refresh(env.state->Day(DrawDay::Saturday).draws);
    const auto stats = kw::ComputeSingleNumbers(sets, -1);
    // The header uses the full history size, matching the period -1 used for the counts.
    QCOMPARE(Text(w, QStringLiteral("Ptop1")), QString::fromStdString(kw::SingleNumbersHeader(sets.Size())));
    for (int x : {1, 6, 7, 49}) QCOMPARE(Text(w, QStringLiteral("PNummerWert%1").arg(x)), QString::number(stats.count[std::size_t(x)]));
    QCOMPARE(Text(w, QStringLiteral("PNummerWertA1")), QStringLiteral("0"));
    QCOMPARE(Text(w, QStringLiteral("PNummerWertA7")), QString::number(kw::ComputeGaps(sets).gap[7]));
  }

  // "Tippcenter" opens the tip center; "Hilfe" is usable (its page: test_app_help).
  void tipCenterOpensAndHelpIsUsable() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    TFStatistik1* w = Open(main, *env.state, "actStatSa");
    QVERIFY(w);
    QVERIFY(w->bsSkinSpeedButton2->isEnabled());
    QVERIFY(!env.state->windows.tippshow);
    // BTipp creates the tip center window, which did not exist before the click.
    Click(w, QStringLiteral("BTipp"));
    QVERIFY(env.state->windows.tippshow);
    QVERIFY(env.state->windows.tippshow->isVisible());
    Click(w, QStringLiteral("bsSkinSpeedButton1"));
    QVERIFY(!w->isVisible());
    QCOMPARE(env.state->windows.statistik1, w);  // hidden, not destroyed
  }
};

KW_QTEST_MAIN(TestStatistik)
#include "tst_statistik.moc"
