/*
 * Drives the lottery-row generator's windows end to end from the main window, clicking their
 * buttons and checking the grids, messages, files and options they leave behind. GeneratorEnv
 * builds a test environment, opens the generator through the main window's menu action, and gives
 * the results window a seed source that counts each request and always returns kSeed. Because of
 * that fixed seed, rows on screen can be compared with kw::DrawRows for the same request. Every
 * test reaches the start window, the banker, killer and favourite boards and the results window
 * through the shared AppState, which holds both the windows and the generator request. Prompter
 * answers, file names and file types must be queued before the click that opens a dialog, and the
 * recorded messages are checked afterwards.
 */
#include <QPlainTextEdit>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

#include "analysis/TFAnalyse.h"
#include "TestSupport.h"
#include "common/AtomicFile.h"
#include "data/TicketRecord.h"
#include "common/Popularity.h"
#include "data/QuotaFiles.h"
#include "generator/GeneratorFiles.h"
#include "generator/TFGenerator.h"
#include "generator/TFGenerator4.h"
#include "generator/TFGeneratorBoard.h"
#include "settings/OptionsRecord.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "statistics/TFStatistik2.h"

namespace fs = std::filesystem;

namespace {

// Every drawing in these tests receives this one seed, so a window's rows can be checked against
// the core's drawing for the same request and seed.
constexpr std::uint64_t kSeed = 20261214;

// Turns a filesystem path into the QString form that the prompter's file-name queue and printToPdf
// expect.
QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

// The main window with the generator opened from its menu, drawing with a fixed seed.
struct GeneratorEnv {
  TestEnv env{true};
  // Members are destroyed in reverse order, so the window declared after env goes away before the
  // state it was built on.
  std::unique_ptr<TFAuswertung> window;
  // Counts how often the results window asked for a seed, which is how many drawings really
  // started; a refused request leaves it unchanged, and tests check 0 for that.
  int seeds = 0;

  GeneratorEnv() {
    // The data folder is prepared before the main window is constructed on the same state.
    PrepareDataFolder(*env.state);
    window = std::make_unique<TFAuswertung>(*env.state);
    QAction* menu = window->findChild<QAction*>(QStringLiteral("actGenerator"));
    // qFatal ends the whole run rather than one case, because no test below can work without the
    // generator windows.
    if (!menu || !menu->isEnabled()) qFatal("the generator's menu entry is not wired");
    menu->trigger();
    // Set after the menu action has fired, on the results window that the state then holds; each
    // call bumps seeds before handing out the fixed seed.
    results()->SetSeedSource([this] {
      ++seeds;
      return kSeed;
    });
  }
  AppState& state() { return *env.state; }
  // These read the window pointers from the state on every call, so they always reflect what the
  // state holds at that moment.
  TFGenerator* start() { return state().windows.generator; }
  TFGenerator1* bank() { return state().windows.generator1; }
  TFGenerator2* killer() { return state().windows.generator2; }
  TFGenerator3* favourite() { return state().windows.generator3; }
  TFGenerator4* results() { return state().windows.generator4; }

  template <typename W>
  QPushButton* Button(W* window, const QString& name) {
    // The template keyword is needed because W is a dependent type, so findChild has to be named
    // explicitly as a member template.
    auto* b = window->template findChild<QPushButton*>(name);
    if (!b) qFatal("no button %s", qPrintable(name));
    return b;
  }
  void Choose(int numbers, const QString& rows) {
    // The radio buttons are named by the count minus six: 6 numbers picks RG1Item0, 8 picks
    // RG1Item2 and 20 picks RG1Item14.
    start()->findChild<QRadioButton*>(QStringLiteral("RG1Item%1").arg(numbers - 6))->setChecked(true);
    // Only the text changes here; the window parses it when a button is clicked, including inputs
    // such as "9.999" or the refused "1.5".
    start()->findChild<QLineEdit*>(QStringLiteral("ETipps"))->setText(rows);
  }
  void Toggle(TFGeneratorBoard* board, const char* prefix, std::initializer_list<int> numbers) {
    // Each button name is the prefix plus the number, so "BBank" with 7 clicks "BBank7" and
    // toggles 7 on that board.
    for (int x : numbers) Button(board, QString::fromUtf8(prefix) + QString::number(x))->click();
  }
  // The PAnzeige label holds the board's count of chosen numbers as text, for example "2" after
  // two bankers.
  QString Shown(TFGeneratorBoard* board) { return board->findChild<QLabel*>(QStringLiteral("PAnzeige"))->text(); }
};

// The result of waitForFinished is ignored. A tool that is missing, or still running after 30
// seconds, yields whatever stdout was read, often nothing, and the checks that use it then fail.
QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}
QStringList PdfPages(const QString& pdf) {
  // "-layout" keeps the printed columns in place and "-" sends the text to stdout; pdftotext ends
  // each page with a form feed.
  QStringList pages = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                          .split(QLatin1Char('\f'));
  // The form feed after the last page leaves an empty last piece, so dropping it makes a two-page
  // PDF count as 2.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}
bool PdfIsLandscape(const QString& pdf) {
  // pdfinfo prints the page size as width x height. A width greater than the height counts as
  // landscape, and no match counts as not landscape.
  const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
  const auto m = size.match(Run(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// Every grid row below the heading as its set of numbers.
std::vector<kw::NumberSet> GridSets(const kw::TextGrid& grid) {
  std::vector<kw::NumberSet> out;
  // Row 0 is the heading and column 0 the row label, so both loops start at 1. std::stoi throws on
  // a cell that is not a number.
  for (int r = 1; r < grid.rows; ++r) {
    kw::NumberSet s = 0;
    for (int c = 1; c < grid.columns; ++c) s = kw::With(s, std::stoi(grid.At(r, c)));
    out.push_back(s);
  }
  return out;
}

}  // namespace

class TestGenerator : public QObject {
  Q_OBJECT
 private slots:
  // The generator must fill the killer set with the five most popular numbers and leave out the
  // banker.
  void killerSuggestionFillsTheSetWithTheMostPopularNumbers() {
    GeneratorEnv g;
    std::string error;
    // Loads the shipped quota files for Saturday so the popularity model has data; the error text
    // is not checked.
    g.state().Day(DrawDay::Saturday).quotas = kw::ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
    g.Choose(6, QStringLiteral("12"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();  // to the bankers
    // The banker is put into the state directly rather than clicked, so the suggestion has to read
    // it from there.
    g.state().generator.bank = kw::SetOf({7});
    g.killer()->ESKiller->setValue(5);
    g.killer()->BVorschlag->click();
    const kw::NumberSet killers = g.state().generator.killer;
    QCOMPARE(kw::CountOf(killers), 5);
    QVERIFY(!kw::Contains(killers, 7));
    // The expected set comes from the core call with the same model, count and excluded banker, so
    // only the board's wiring is under test.
    QCOMPARE(killers, kw::MostPopularNumbers(PopularityModelOf(g.state(), false), 5, kw::SetOf({7})));
    QVERIFY(kw::Contains(killers, 9));  // the most played number after 7
    QCOMPARE(g.Shown(g.killer()), QStringLiteral("5"));
    // The suggestion updates the board's buttons as well as the state.
    QVERIFY(g.Button(g.killer(), QStringLiteral("BKiller9"))->isChecked());
    QCOMPARE(g.env.prompter.messages.size(), 1);
    QVERIFY(g.env.prompter.messages[0].text.startsWith(QStringLiteral("Als Quotenkiller habe ich die 5 Zahlen gesetzt")));
  }

  // With "unbeliebt" checked, the drawn rows must have a clearly higher mean popularity factor,
  // and sorting by factor must order the grid.
  void preferringUnpopularRowsKeepsRowsWithAHigherFactor() {
    GeneratorEnv g;
    std::string error;
    g.state().Day(DrawDay::Saturday).quotas = kw::ReadStoredQuotas(KW_SHIPPED_DIR, true, error);
    const kw::PopularityModel& model = PopularityModelOf(g.state(), false);
    // Averages the shown factor class over the current result; it is only called after the result
    // has been checked to hold 200 rows.
    auto meanFactor = [&] {
      double sum = 0;
      for (kw::NumberSet r : g.state().generator.result) sum += *kw::PopularityFactor(model, kw::kShownFactorClass, r);
      return sum / double(g.state().generator.result.size());
    };
    g.Choose(6, QStringLiteral("200"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QCOMPARE(g.state().generator.result.size(), std::size_t(200));
    const double plain = meanFactor();
    QAbstractItemModel* shown = g.results()->GZuf->model();
    // Column 7 comes after the row label and six numbers and holds the factor.
    QCOMPARE(shown->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Quote ×"));
    QVERIFY(!g.results()->Label1->text().contains(QStringLiteral("unbeliebte")));

    g.start()->cbUnbeliebt->setChecked(true);
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QCOMPARE(g.state().generator.result.size(), std::size_t(200));
    // The margin of 0.1 keeps chance from passing the check; on failure the message shows both
    // means.
    QVERIFY2(meanFactor() > plain + 0.1, qPrintable(QString::number(meanFactor()) + " / " + QString::number(plain)));
    QVERIFY(g.results()->Label1->text().contains(QStringLiteral("unbeliebte Reihen bevorzugt")));

    // "Sortieren" by the factor: the best payout first, the grid and the last drawing alike.
    g.results()->CSortierung->setCurrentIndex(1);
    g.results()->bsSkinSpeedButton5->click();
    const auto& rows = g.state().generator.result;
    // Factors must not increase from one row to the next, so the first row has the highest factor.
    for (std::size_t i = 1; i < rows.size(); ++i)
      QVERIFY(*kw::PopularityFactor(model, 1, rows[i - 1]) >= *kw::PopularityFactor(model, 1, rows[i]));
    // Grid row 1, columns 1 to 6, must match result row 0, so the grid follows the sorted order.
    QCOMPARE(kw::GridRowNumbers(g.results()->Grid(), 1, 1, 6), rows[0]);
  }

  // Takes the wizard path through all three boards and checks that the final rows match the core
  // drawing for the same request.
  void wizardLeadsThroughTheBoardsToTheRows() {
    GeneratorEnv g;
    QVERIFY(g.start()->isVisible());
    g.Choose(6, QStringLiteral("12"));
    // Button 1 on the start window begins the path through the boards and hides the start window.
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    QVERIFY(!g.start()->isVisible());
    QVERIFY(g.bank()->isVisible());

    g.Toggle(g.bank(), "BBank", {7, 19});
    QCOMPARE(g.Shown(g.bank()), QStringLiteral("2"));
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QVERIFY(g.killer()->isVisible());
    // A banker has no button on the other boards.
    QVERIFY(!g.Button(g.killer(), QStringLiteral("BKiller7"))->isVisible());
    // Number 8 is not a banker, so its killer button stays visible.
    QVERIFY(g.Button(g.killer(), QStringLiteral("BKiller8"))->isVisible());
    g.Button(g.killer(), QStringLiteral("BWeiter"))->click();
    QVERIFY(g.favourite()->isVisible());
    QVERIFY(!g.Button(g.favourite(), QStringLiteral("BFav19"))->isVisible());
    g.Toggle(g.favourite(), "BFav", {3});
    g.Button(g.favourite(), QStringLiteral("bsSkinSpeedButton2"))->click();

    TFGenerator4* r = g.results();
    QVERIFY(r->isVisible());
    // Exactly one seed: only the last board's button draws.
    QCOMPARE(g.seeds, 1);
    QCOMPARE(r->windowTitle(), QStringLiteral("12 Zufallsreihen mit 6 Zahlen"));
    QCOMPARE(r->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Unter Berücksichtigung der Bankzahlen 7 19 und des Favoriten 3 brachte die Auswahl "
                            "folgende Zufallsreihen:"));
    const kw::TextGrid& grid = r->Grid();
    // 7 columns are the row label plus six numbers; 13 rows are the heading plus 12 rows.
    QCOMPARE(grid.columns, 7);
    QCOMPARE(grid.rows, 13);
    QCOMPARE(QString::fromStdString(grid.At(0, 0)), QStringLiteral("Reihe"));
    QCOMPARE(QString::fromStdString(grid.At(0, 6)), QStringLiteral("Z 6"));
    // What the window shows is what the core (and the command line) draws for the same seed.
    kw::GeneratorState same;
    same.numbers = 6;
    same.rows = 12;
    same.bank = kw::SetOf({7, 19});
    same.favourite = kw::SetOf({3});
    QCOMPARE(GridSets(grid), kw::DrawRows(same, kSeed).rows);

    // Back leads to the favourites again; sorting keeps the rows and orders them.
    g.Button(r, QStringLiteral("bsSkinSpeedButton5"))->click();
    // Sorting a fresh drawing with the same seed must give the sorted grid, so sorting keeps the
    // same rows.
    std::vector<kw::NumberSet> sorted = kw::DrawRows(same, kSeed).rows;
    kw::SortRows(sorted);
    QCOMPARE(GridSets(r->Grid()), sorted);
    // The label of the last row is still "12" after sorting, so labels follow position, not the
    // old order.
    QCOMPARE(QString::fromStdString(r->Grid().At(12, 0)), QStringLiteral("12"));
    // Button 1 on the results window leads back.
    g.Button(r, QStringLiteral("bsSkinSpeedButton1"))->click();
    QVERIFY(!r->isVisible());
    QVERIFY(g.favourite()->isVisible());
  }

  // Each refusal must show its own message and leave the windows, the state and the seed count
  // unchanged.
  void refusalsLeaveEverythingAsItWas() {
    GeneratorEnv g;
    auto& p = g.env.prompter;
    // Nothing drawn yet: nothing to save, print or export.
    QVERIFY(!g.results()->BSavegridClick());
    QVERIFY(!g.results()->bsSkinSpeedButton3Click());
    QVERIFY(!g.results()->bsSkinSpeedButton4Click());
    QCOMPARE(p.Texts(), (QStringList{QStringLiteral("Es gibt nichts zu speichern.\n\nIch breche ab."),
                                     QStringLiteral("Es gibt nichts zu drucken.\n\nIch breche ab."),
                                     QStringLiteral("Es gibt nichts zu exportieren.\n\nIch breche ab.")}));
    // No file dialog may open before a refusal.
    QVERIFY(p.fileDialogTitles.isEmpty());
    // An empty count has its own text; for "0" and "1.5" the expected text is taken from the
    // core's ParseRowCount, so the test follows its wording.
    const struct {
      const char* rows;
      QString message;
    } counts[] = {
        {"", QStringLiteral("Bitte geben Sie die gewünschte Anzahl der Tipps an.\n\nIch breche erst einmal ab.")},
        {"0", QString::fromStdString(kw::ParseRowCount("0").message)},
        {"1.5", QString::fromStdString(kw::ParseRowCount("1.5").message)},
    };
    for (const auto& c : counts) {
      g.Choose(6, QString::fromUtf8(c.rows));
      // Both the wizard button and the direct button must refuse the same way and keep the start
      // window on screen.
      for (const char* button : {"bsSkinSpeedButton1", "bsSkinSpeedButton2"}) {
        p.messages.clear();
        g.Button(g.start(), QString::fromUtf8(button))->click();
        QCOMPARE(p.Texts(), QStringList{c.message});
        QVERIFY(g.start()->isVisible());
      }
    }
    // Makes sure the comparisons above did not pass on empty texts.
    QVERIFY(!p.messages.isEmpty() && !counts[1].message.isEmpty());
    QCOMPARE(g.seeds, 0);

    // Six bankers fill a row of six: a seventh stays off silently, the way on is refused.
    g.Choose(6, QStringLiteral("12"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    p.messages.clear();
    // Seven clicks: the seventh is ignored without a message, because six bankers already fill a
    // row of six.
    g.Toggle(g.bank(), "BBank", {1, 2, 3, 4, 5, 6, 7});
    QCOMPARE(g.Shown(g.bank()), QStringLiteral("6"));
    QVERIFY(!g.Button(g.bank(), QStringLiteral("BBank7"))->isChecked());
    QVERIFY(p.messages.isEmpty());
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QCOMPARE(p.LastText(), QStringLiteral("Bitte reduzieren Sie die Anzahl der Bankzahlen.\n\nIch breche erst einmal ab."));
    QVERIFY(g.bank()->isVisible());

    // The same sets on the direct path: refused before anything is drawn.
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton1"))->click();
    QVERIFY(g.start()->isVisible());
    p.messages.clear();
    // Six bankers are still set, so the direct path refuses with the core's CheckRequest text and
    // shows no results.
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QCOMPARE(p.Texts(), QStringList{QString::fromStdString(kw::CheckRequest(g.state().generator))});
    QVERIFY(!p.messages.isEmpty() && !p.LastText().isEmpty());
    QVERIFY(!g.results()->isVisible());
    QCOMPARE(g.seeds, 0);

    // 9,999 rows allow 27 quota killers; the 28th is refused with its message.
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    // Button 3 on the banker board resets it to no numbers.
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton3"))->click();  // reset
    QCOMPARE(g.Shown(g.bank()), QStringLiteral("0"));
    g.Choose(6, QStringLiteral("9999"));
    // Choose only changes the text field, so the count the killer board works with is set in the
    // state here.
    g.state().generator.rows = 9999;
    p.messages.clear();
    // Toggles 1 to 28: the first 27 are kept and the 28th brings the single message.
    for (int x = 1; x <= 28; ++x) g.Toggle(g.killer(), "BKiller", {x});
    QCOMPARE(g.Shown(g.killer()), QStringLiteral("27"));
    QCOMPARE(p.Texts(), QStringList{QStringLiteral(
                            "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen, Quotenkiller etc. lässt "
                            "keine Zufallswahl zu. Dieser Quotenkiller wird daher nicht gewählt.")});
  }

  // The direct path draws at once; saving, opening, analysing, printing and exporting then all
  // work from that result.
  void directPathSavesSlipsThatOpenInATicketTab() {
    GeneratorEnv g;
    g.Choose(6, QStringLiteral("30"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    TFGenerator4* r = g.results();
    QVERIFY(r->isVisible());
    // The direct path does not mark the request as a wizard run.
    QVERIFY(!g.state().generator.wizard);
    QCOMPARE(r->windowTitle(), QStringLiteral("30 Zufallsreihen mit 6 Zahlen"));
    QCOMPARE(r->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Es wurden keine Bankzahlen gesetzt, Quotenkiller gesperrt oder Favoriten gewählt. "
                            "Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen:"));

    // The chosen filter decides: typed without extension under "Zufallsreihen" a row file (it
    // used to become slips), under "Lottoscheine" slips, 12 boxes each, so three records.
    g.env.prompter.fileNames << Path(g.state().folders.data / "zufall");
    // No file type is queued, so the default filter applies, and only the row file is written.
    QVERIFY(r->BSavegridClick());
    QVERIFY(fs::exists(g.state().folders.data / "zufall.lotz"));
    QVERIFY(!fs::exists(g.state().folders.data / "zufall.nkgl"));
    const fs::path slips = g.state().folders.data / "zufall.nkgl";
    g.env.prompter.fileNames << Path(g.state().folders.data / "zufall");
    // File type 1 picks the slip filter, so this save writes zufall.nkgl.
    g.env.prompter.fileTypes << 1;
    QVERIFY(r->BSavegridClick());
    QCOMPARE(g.env.prompter.fileDialogTitles.last(), QStringLiteral("Speichern"));
    // The main window's open dialog lists the generator's slips.
    g.env.prompter.fileNames << Path(slips);
    // Opening the slips through the main window adds exactly one list, with three slips.
    g.window->ticketTabs->OpenWithDialog();
    QVERIFY(g.env.prompter.fileDialogFilters.last().contains(QStringLiteral("*.nkgl")));
    QCOMPARE(g.state().ticketLists.size(), std::size_t(1));
    const std::vector<kw::TGetippt>& tickets = g.state().ticketLists.back();
    QCOMPARE(tickets.size(), std::size_t(3));
    const std::vector<kw::NumberSet> drawn = GridSets(r->Grid());
    // Row i lands on slip i / 12 in box i % 12; for example row 25 goes to slip 2, box 1.
    for (std::size_t i = 0; i < 30; ++i) {
      const auto& box = tickets[i / 12].nz[i % 12];
      QCOMPARE(kw::SetOf(std::vector<int>(box.begin(), box.end())), drawn[i]);
    }
    QCOMPARE(int(tickets[2].nz[6][0]), 0);  // boxes 7..12 of the last slip stay empty

    // "Analyse" hands the 30 rows to the analysis as "Zufallsreihen" and runs it.
    r->BAnalyse->click();
    QVERIFY(g.state().windows.analyse);
    // The analysis gets exactly the drawn rows.
    QCOMPARE(g.state().windows.analyse->Input().rows, drawn);
    QCOMPARE(g.state().windows.analyse->M2->toPlainText().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Tippquelle für die Analyse: Zufallsreihen"));

    // The row file opens again as it was, also with more than six numbers.
    g.Button(r, QStringLiteral("bsSkinSpeedButton1"))->click();
    QVERIFY(g.start()->isVisible());
    // 20 numbers per row give 21 columns once the label column is added.
    g.Choose(20, QStringLiteral("50"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    const kw::TextGrid wide = r->Grid();
    QCOMPARE(wide.columns, 21);

    // Rows of more than 16 numbers print landscape, the two header lines on every page.
    const QString pdf = Path(g.state().folders.temp / "zufall.pdf");
    // printToPdf sends the print to this file instead of a printer.
    g.state().printToPdf = pdf;
    QVERIFY(r->bsSkinSpeedButton3Click());
    const QStringList pages = PdfPages(pdf);
    // 50 rows of 20 numbers fill two pages, and both must repeat the two header lines.
    QCOMPARE(pages.size(), 2);
    for (const QString& page : pages) {
      QVERIFY(page.contains(QStringLiteral("Es wurden keine Bankzahlen gesetzt")));
      QVERIFY(page.contains(QStringLiteral("Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen:")));
    }
    QVERIFY(pages[0].contains(QStringLiteral("50 Zufallsreihen mit 20 Zahlen")));
    QVERIFY(PdfIsLandscape(pdf));
    const fs::path rowFile = g.state().folders.data / "breit.lotz";
    g.env.prompter.fileNames << Path(rowFile);
    QVERIFY(r->BSavegridClick());
    // Rows of 20 numbers do not fit on a slip: refused, nothing written.
    g.env.prompter.fileNames << Path(g.state().folders.data / "breit.nkgl");
    g.env.prompter.fileTypes << 1;
    // Rows of 20 numbers cannot go on slips: the save returns false and writes no file.
    QVERIFY(!r->BSavegridClick());
    QVERIFY(!fs::exists(g.state().folders.data / "breit.nkgl"));
    g.Button(r, QStringLiteral("BZufall"))->click();
    // Three seeds: the first drawing, the 20-number drawing and this new one.
    QCOMPARE(g.seeds, 3);
    g.env.prompter.fileNames << Path(rowFile);
    g.Button(r, QStringLiteral("BOpengrid"))->click();
    // Opening the row file brings back the cells and title saved before the new drawing.
    QCOMPARE(r->Grid().cells, wide.cells);
    QCOMPARE(r->windowTitle(), QStringLiteral("50 Zufallsreihen mit 20 Zahlen"));

    const fs::path sheet = g.state().folders.data / "Zufallsreihen.xlsx";
    g.env.prompter.fileNames << Path(sheet);
    // Export writes a non-empty sheet to the name queued for the dialog.
    QVERIFY(r->bsSkinSpeedButton4Click());
    QVERIFY(fs::file_size(sheet) > 0);
  }

  // Two bankers leave n - b = 4 places: 9,999 rows allow 9 killers, not 25; the killer board says so
  // at once, and a refused drawing leaves no old rows under a new title.
  void impossibleRequestsStopWhereTheyAreMadeAndClearOldRows() {
    GeneratorEnv g;
    auto& p = g.env.prompter;
    g.Choose(6, QStringLiteral("12"));
    // Twelve rows are drawn first so there are old rows that a later refusal must clear.
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    TFGenerator4* r = g.results();
    QCOMPARE(r->Grid().rows, 13);

    g.Button(r, QStringLiteral("bsSkinSpeedButton1"))->click();
    g.Choose(6, QStringLiteral("9.999"));  // the German thousands separator is taken
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    QCOMPARE(g.state().generator.rows, 9999);
    g.Toggle(g.bank(), "BBank", {1, 2});
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QVERIFY(g.killer()->isVisible());
    p.messages.clear();
    // Ten clicks from 10 to 19: with two bankers only 9 killers fit, so the tenth brings one
    // message.
    for (int x = 10; x <= 19; ++x) g.Toggle(g.killer(), "BKiller", {x});
    QCOMPARE(g.Shown(g.killer()), QStringLiteral("9"));
    QCOMPARE(p.messages.size(), 1);
    // 25 killers from an older file: the way on is refused on the killer board itself.
    for (int x = 20; x <= 35; ++x) g.state().generator.killer = kw::With(g.state().generator.killer, x);
    p.messages.clear();
    g.Button(g.killer(), QStringLiteral("BWeiter"))->click();
    QVERIFY(g.killer()->isVisible());
    // The message comes from the core's CheckLeaveKillers for the same state.
    QCOMPARE(p.Texts(), QStringList{QString::fromStdString(kw::CheckLeaveKillers(g.state().generator))});
    QVERIFY(!p.LastText().isEmpty());

    // Drawing anyway from the results window: refused, and the twelve old rows are gone.
    p.messages.clear();
    g.Button(r, QStringLiteral("BZufall"))->click();
    QCOMPARE(p.messages.size(), 1);
    // Only the heading row remains, the label is empty and the title falls back to the plain one.
    QCOMPARE(r->Grid().rows, 1);
    QVERIFY(r->findChild<QLabel*>(QStringLiteral("Label1"))->text().isEmpty());
    QCOMPARE(r->windowTitle(), QStringLiteral("Zufallsgenerator - Zufallsreihen"));
    // Still one seed, from the first drawing: the refused drawing never asked for one.
    QCOMPARE(g.seeds, 1);
  }

  // "Neue Zufallswahl" before any drawing takes the size and count the generator window shows.
  void firstNewDrawingUsesTheCountShown() {
    GeneratorEnv g;
    // "1.000" is read with the German separator as 1000 rows of 7 numbers, giving 1001 grid rows
    // and 8 columns.
    g.Choose(7, QStringLiteral("1.000"));
    g.Button(g.results(), QStringLiteral("BZufall"))->click();
    QVERIFY(g.env.prompter.messages.isEmpty());
    QCOMPARE(g.results()->Grid().rows, 1001);
    QCOMPARE(g.results()->Grid().columns, 8);
  }

  // Rows longer than six numbers are saved as full systems after a cost question, and a killer
  // file with a bad line is read with that line named.
  void slipsOfLongRowsSayWhatTheyCostAndSetFilesNameSkippedLines() {
    GeneratorEnv g;
    g.Choose(10, QStringLiteral("30"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    TFGenerator4* r = g.results();
    const fs::path slips = g.state().folders.data / "zehner.nkgl";
    // Each 10-number row is a full system of 210 six-number rows, and 30 × 210 = 6,300 rows at
    // 7,560.00 € per drawing.
    const QString question = QStringLiteral(
        "Die 30 Reihen mit je 10 Zahlen werden als 30 Vollsysteme 010 gespeichert: zusammen 6.300 Tippreihen für "
        "7.560,00 € je Ziehung (ohne Gebühren).\n\nSoll ich sie so speichern?");
    g.env.prompter.fileNames << Path(slips);
    g.env.prompter.fileTypes << 1;
    // Answering No writes nothing and returns false; Yes writes the slips.
    g.env.prompter.answers << ScriptedPrompter::Answer::No;
    QVERIFY(!r->BSavegridClick());
    QCOMPARE(g.env.prompter.LastText(), question);
    QVERIFY(!fs::exists(slips));
    g.env.prompter.fileNames << Path(slips);
    g.env.prompter.fileTypes << 1;
    g.env.prompter.answers << ScriptedPrompter::Answer::Yes;
    QVERIFY(r->BSavegridClick());
    QVERIFY(fs::exists(slips));

    // A killer file from an editor: its UTF-8 mark costs no number, its bad lines are named.
    const std::string text = "\xEF\xBB\xBF" "4\r\nvier\r\n9\r\n";
    kw::WriteFileAtomically(g.state().DataFile("Killer.genz"), kw::Bytes(text.begin(), text.end()));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton2"))->click();
    // Start, banker board, killer board, then load: the killers become 4 and 9.
    g.Button(g.killer(), QStringLiteral("BOpen"))->click();
    QCOMPARE(g.state().generator.killer, kw::SetOf({4, 9}));
    QCOMPARE(g.env.prompter.LastText(),
             QStringLiteral("In der Datei Killer.genz habe ich eine Zeile übersprungen, die keine Zahl von 1 bis 49 "
                            "oder eine schon gelesene Zahl enthält (Zeile 2). Die übrigen Zahlen habe ich eingelesen."));
  }

  // A long drawing keeps the window busy, ignores a second start, and can be stopped with only the
  // rows drawn so far kept.
  void aBigDrawingStopsAndNeverRunsTwice() {
    GeneratorEnv g;
    TFGenerator4* r = g.results();
    auto* stop = g.Button(r, QStringLiteral("BStop"));
    auto* again = g.Button(r, QStringLiteral("BZufall"));
    QVERIFY(!stop->isEnabled());
    bool sawBusy = false;
    // The timer fires only once the event loop runs, so sawBusy can hold only if the 9999-row
    // drawing lets events through.
    QTimer::singleShot(0, r, [&] {
      sawBusy = r->Drawing() && stop->isEnabled() && !again->isEnabled() && !r->BAnalyse->isEnabled() &&
                r->findChild<QProgressBar*>(QStringLiteral("PBFortschritt"))->isVisible();
      // Generate and a click on the disabled button both happen while busy, then Stop ends the
      // run.
      r->Generate();  // a second run never starts inside the first
      again->click();
      stop->click();
    });
    g.Choose(6, QStringLiteral("9999"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton2"))->click();
    QVERIFY(sawBusy);
    // One seed proves that neither the direct call nor the click started a second drawing.
    QCOMPARE(g.seeds, 1);
    QVERIFY(!r->Drawing());
    QVERIFY(!stop->isEnabled());
    QVERIFY(again->isEnabled());
    const int rows = r->Grid().rows - 1;
    // Stopping keeps some rows, but fewer than 9999, and the title reports that count.
    QVERIFY(rows > 0 && rows < 9999);
    QCOMPARE(r->windowTitle(), QStringLiteral("%1 Zufallsreihen mit 6 Zahlen").arg(rows));
  }

  void statisticsColourTheSetsAndBoardsKeepTheirFiles() {
    GeneratorEnv g;
    g.Choose(6, QStringLiteral("20"));
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    g.Toggle(g.bank(), "BBank", {5});
    // BSave writes the banker file that later loads restore after a reset.
    g.Button(g.bank(), QStringLiteral("BSave"))->click();
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton2"))->click();
    g.Toggle(g.killer(), "BKiller", {6});
    g.Button(g.killer(), QStringLiteral("BWeiter"))->click();
    g.Toggle(g.favourite(), "BFav", {9});
    g.Button(g.favourite(), QStringLiteral("bsSkinSpeedButton2"))->click();

    // The statistics view returned here is owned by the unique_ptr.
    std::unique_ptr<TFStatistik2> view(g.results()->MakeStatistik());
    // Values are indexed by number: banker 5 is in all 20 rows, and killer 6 is in none, so it
    // shows " -".
    QCOMPARE(view->PNummerWert[5]->text(), QStringLiteral("20"));
    QCOMPARE(view->PNummerWert[6]->text(), QStringLiteral(" -"));
    // Bankers are marked dark green, killers red and favourites bright green.
    QVERIFY(view->PNummerWert[5]->styleSheet().contains(QStringLiteral("background-color:rgb(0,128,0)")));
    QVERIFY(view->PNummerWert[6]->styleSheet().contains(QStringLiteral("background-color:rgb(255,0,0)")));
    QVERIFY(view->PNummerWert[9]->styleSheet().contains(QStringLiteral("background-color:rgb(0,255,0)")));

    // The saved bankers come back after a reset; the start window keeps its choices in the options.
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton3"))->click();
    // Reset, then Open: the saved banker 5 comes back.
    g.Button(g.bank(), QStringLiteral("BOpen"))->click();
    QCOMPARE(g.state().generator.bank, kw::SetOf({5}));
    g.Choose(8, QStringLiteral("77"));
    g.Button(g.start(), QStringLiteral("BSave"))->click();
    const auto options = kw::ReadOptionsFile(g.state().DataFile(kw::kOptionsFileName));
    QVERIFY(options);
    // The stored choice is the radio index, 8 minus 6 = 2, along with the count 77.
    QCOMPARE(options->generatorNumbersChoice, 2);
    QCOMPARE(options->generatorRowCount, 77);
  }

  // Choices on the boards used to be lost with the program unless "Speichern" was clicked.
  void boardsKeepTheirChoicesWhenLeft() {
    GeneratorEnv g;
    // Reads a board's set file from the data folder.
    auto fileOf = [&g](const char* name) { return kw::ReadSetFile(g.state().DataFile(name), 0); };
    g.Button(g.start(), QStringLiteral("bsSkinSpeedButton1"))->click();
    g.Toggle(g.bank(), "BBank", {5, 17});
    // Nothing is written while the choice is being made.
    QVERIFY(!fs::exists(g.state().DataFile("Bankzahlen.genz")));
    // Closing the board writes its choice to the file.
    g.Button(g.bank(), QStringLiteral("bsSkinSpeedButton4"))->click();  // "Schließen"
    QCOMPARE(fileOf("Bankzahlen.genz"), std::optional<kw::NumberSet>(kw::SetOf({5, 17})));

    // "Laden" still returns to what was kept last.
    g.Toggle(g.bank(), "BBank", {5});
    // After 5 is toggled off, Open brings back both 5 and 17 from the file.
    g.Button(g.bank(), QStringLiteral("BOpen"))->click();
    QCOMPARE(g.state().generator.bank, kw::SetOf({5, 17}));

    // Ending the program with a board open keeps its choice too.
    g.Toggle(g.killer(), "BKiller", {40});
    // Destroying the killer window writes its choice as well.
    delete g.killer();
    QCOMPARE(fileOf("Killer.genz"), std::optional<kw::NumberSet>(kw::SetOf({40})));

    // A file that cannot be written is said, not dropped silently.
    fs::create_directory(g.state().DataFile("Favoriten.genz"));
    g.favourite()->show();
    g.Toggle(g.favourite(), "BFav", {9});
    g.env.prompter.messages.clear();
    g.Button(g.favourite(), QStringLiteral("bsSkinSpeedButton4"))->click();
    // The failure gives exactly one message, and that message names the file.
    QCOMPARE(g.env.prompter.messages.size(), 1);
    QVERIFY(g.env.prompter.LastText().contains(QStringLiteral("Favoriten.genz")));
  }
};

KW_QTEST_MAIN(TestGenerator)
#include "tst_generator.moc"
