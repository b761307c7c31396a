/*
 * End-to-end tests of the evaluation window on the shipped draw history. Each test builds a
 * Fixture that prepares the data folder and a TFAuswertung, writes encoded tickets to a file, and
 * opens that file in a ticket tab. It then presses the window's buttons and reads the result tabs
 * of the active TFrameAuswertung through their table models and labels. Refusals are checked
 * through the texts recorded by the test prompter. The export and print checks start external
 * tools to read the written spreadsheet archive and the words of the PDF.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <fstream>

#include "TestSupport.h"
#include "data/DrawHistory.h"
#include "evaluation/EvaluationController.h"
#include "evaluation/ResultFrames.h"
#include "evaluation/TFrameAuswertung.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"

namespace fs = std::filesystem;

namespace {

// KastDef is set to 12 and only the first box, nz[0], gets numbers. The slip string is the
// ticket's seven-digit slip number, whose last digit the tests match against the Superzahl.
kw::TGetippt Normal(std::array<std::uint8_t, 6> box, const char* slip) {
  kw::TGetippt t;
  t.KastDef = 12;
  t.nz[0] = box;
  t.spiel77 = slip;
  return t;
}

// Each call writes the same file name, so a later Open replaces what an earlier one wrote. The
// ofstream temporary is closed at the end of its statement, so the file is complete before the
// path is returned.
QString WriteTickets(TestEnv& env, const std::vector<kw::TGetippt>& tickets) {
  const fs::path file = env.state->DataFile("test.kgl");
  const kw::Bytes b = kw::EncodeTickets(tickets);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return QString::fromStdString(file.string());
}

QString Cell(const QTableView* g, int row, int column) {
  return g->model()->data(g->model()->index(row, column)).toString();
}

// One member of an .xlsx archive.
QString XlsxMember(const QString& xlsx, const QString& member) {
  QProcess p;
  // "-p" makes the tool write the member to standard output. On a timeout the result is an empty
  // string, so the callers' contains() checks fail instead of hanging.
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// One word as the PDF tool reports it, with xMin/yMin as the top-left corner and xMax/yMax as the
// bottom-right corner, in points.
struct PdfWord {
  QRectF box;
  QString text;
};

// The words of a PDF's first page with their boxes (points), and the page's size.
QList<PdfWord> PdfWords(const QString& pdf, QSizeF* page) {
  // The tool is limited to page 1 with "-l 1" and writes its HTML-like bounding-box output to
  // standard output because of "-".
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                        QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  const auto size = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")).match(html);
  *page = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  QList<PdfWord> words;
  QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                  m.captured(5)});
  }
  return words;
}

// Number buttons are found by object name "lot<n>". An unknown number gives null, and the callers
// click it unchecked.
QPushButton* Lot(TFAuswertung& w, int n) { return w.findChild<QPushButton*>(QStringLiteral("lot%1").arg(n)); }

// The last Saturday draw shipped: 22.08.2026, 7 16 22 28 30 31, Superzahl 4.
struct Fixture {
  // PrepareDataFolder must run before TFAuswertung is built, so the window reads the prepared draw
  // files when it starts.
  TestEnv env{true};
  std::unique_ptr<TFAuswertung> w;
  Fixture() {
    PrepareDataFolder(*env.state);
    w = std::make_unique<TFAuswertung>(*env.state);
  }
  TFrameAuswertung* Frame() { return w->ticketTabs->ActiveFrame(); }
  QTabWidget* Results() { return Frame()->PCG2; }
  // k is the evaluation's result counter, not a tab index. The two-draw detailed runs below
  // produce frG2 and frG3, and a period result is named frGesamt<k>.
  TFrameG2* Result(int k) { return Frame()->findChild<TFrameG2*>(QStringLiteral("frG%1").arg(k)); }
  void Open(const std::vector<kw::TGetippt>& tickets) { QVERIFY(w->ticketTabs->OpenTicketFile(WriteTickets(env, tickets))); }
};

}  // namespace

class TestEvaluation : public QObject {
  Q_OBJECT
 private slots:
  // Column 0 of g2 is the line number and column 1 the "2+SZ" class. With 14 columns, the amount
  // sits in column 12.
  void panelEvaluationShowsEachTicketsClassesAndEuros() {
    Fixture f;
    // Slip number ending in 4: two hits with Superzahl = class 9, 6,00 € since 23.09.2020.
    f.Open({Normal({1, 2, 3, 5, 7, 16}, "0000004"), Normal({40, 41, 42, 43, 44, 45}, "1111111")});
    // The first ticket shares 7 and 16 with the draw, so it wins class 9. The second ticket hits
    // nothing, so its class cells show "-" and the day's gain is the first ticket's alone.
    f.w->BAuswerten->click();
    QCOMPARE(f.Results()->count(), 1);
    QCOMPARE(f.Results()->tabText(0), QStringLiteral(" 22.08.2026"));
    TFrameG2* r = f.Result(1);
    QVERIFY(r);
    QVERIFY(qobject_cast<TFrameG2n*>(r));
    QCOMPARE(r->g2->model()->columnCount(), 14);
    QCOMPARE(r->g2->model()->rowCount(), 2);
    QCOMPARE(r->g2->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("2+SZ"));
    QCOMPARE(Cell(r->g2, 0, 0), QStringLiteral("1"));
    QCOMPARE(Cell(r->g2, 0, 1), QStringLiteral("1"));
    QCOMPARE(Cell(r->g2, 0, 12), QStringLiteral("6,00\u00A0€"));
    for (int c = 1; c <= 9; ++c) QCOMPARE(Cell(r->g2, 1, c), QStringLiteral("-"));
    QCOMPARE(r->LTagesgewinn->text(), QStringLiteral("6,00\u00A0€"));
    QCOMPARE(Cell(r->g3, 1, 1), QStringLiteral("1"));  // one row with two hits
  }

  void immediateEvaluationReusesItsTabUntilTheDrawChanges() {
    Fixture f;
    f.Open({Normal({7, 16, 22, 1, 2, 3}, "0000000")});
    // With cbSofort checked, each click on a number re-evaluates at once. BDel first empties the
    // panel, so the three clicks build it up to 7, 16 and 22.
    f.w->cbSofort->setChecked(true);
    f.w->BDel->click();
    for (int n : {7, 16, 22}) Lot(*f.w, n)->click();
    QCOMPARE(f.Results()->count(), 1);
    QCOMPARE(Cell(f.Result(1)->g2, 0, 2), QStringLiteral("1"));  // three hits: the last click, same tab
    // setCurrentIndex alone does not fire the close-up slot, so the test calls comboNrCloseUp
    // itself to load the second-to-last draw into the panel.
    f.w->comboNr->setCurrentIndex(f.w->comboNr->count() - 2);
    f.w->comboNrCloseUp(f.w->comboNr->count() - 2);
    Lot(*f.w, kw::SortedNumbers(f.w->Panel().numbers, 1)[0])->click();  // a click that changes the panel
    QCOMPARE(f.Results()->count(), 2);

    // Closing the only result tab makes the next evaluation open a new one.
    f.Frame()->bsSkinSpeedButton2->click();
    QCOMPARE(f.Results()->count(), 0);
    QCOMPARE(f.w->evaluation->ResultCounter(), 0);
    f.w->BAuswerten->click();
    QCOMPARE(f.Results()->count(), 1);
    QVERIFY(f.Result(1));
  }

  void singleDayEvaluationsKeepARunningTotal() {
    Fixture f;
    f.Open({Normal({7, 16, 22, 28, 40, 41}, "0000000")});  // four hits on 22.08.2026
    // UpSa holds draw positions, and its maximum is the newest draw. The three presses evaluate
    // the last three draws, one tab each.
    const int last = f.w->UpSa->maximum();
    for (int p : {last - 2, last - 1, last}) {
      f.w->UpSa->setValue(p);
      f.w->BAktuellSa->click();
    }
    QCOMPARE(f.Results()->count(), 3);
    TFrameG2* third = f.Result(3);
    QCOMPARE(third->Label2->text(), QStringLiteral("bis 22.08.2026"));
    const kw::DayTotals sum = f.w->evaluation->PeriodTotals();
    // The third tab's total must equal the running period sum over all three single-day
    // evaluations, not just its own day.
    QCOMPARE(third->LGesamtgewinn->text(), QString::fromStdString(kw::AmountText(sum.Sum())));
    QVERIFY(sum.lotto.cents > 0);
    // A panel evaluation starts the sum again.
    f.w->BAuswerten->click();
    QCOMPARE(f.w->evaluation->PeriodTotals().lotto, f.w->evaluation->PeriodTotals().Sum());
  }

  void periodTotalAndItsRefusals() {
    Fixture f;
    f.Open({Normal({7, 16, 22, 28, 40, 41}, "0000000"), Normal({1, 2, 3, 4, 5, 6}, "0000000")});
    // From last - 9 to last is ten draws, which gives the "10" in the summary's first cell and ten
    // rows in g2.
    const int last = f.w->ComboBSa->count() - 1;
    f.w->ComboVSa->setCurrentIndex(last - 9);
    f.w->ComboBSa->setCurrentIndex(last);
    f.w->BLosSa->click();
    QCOMPARE(f.Results()->count(), 1);
    QCOMPARE(f.Results()->tabText(0),
             QString::fromStdString(kw::DateText(f.env.state->Day(DrawDay::Saturday).draws[static_cast<std::size_t>(last - 9)].datum)) +
                 QStringLiteral(" - 22.08.2026"));
    auto* period = f.Frame()->findChild<TFrameAuswGesamt*>(QStringLiteral("frGesamt1"));
    QVERIFY(qobject_cast<TFrameAuswGesamtGPneu*>(period));
    QCOMPARE(period->g2->rowCount(), 10);
    QCOMPARE(Cell(period->g1, 0, 0), QStringLiteral("10"));
    int fours = 0;
    // The summary's column 4 must be the sum of the per-draw column 4. At least one four-hit line
    // exists because the first ticket hits four numbers of the last draw.
    for (int r = 0; r < 10; ++r) fours += Cell(period->g2, r, 4).toInt();  // "  4"
    QCOMPARE(Cell(period->g1, 0, 4).toInt(), fours);
    QVERIFY(fours >= 1);

    // 2012 to 2014 crosses the plan change; reversed periods are refused.
    const int y2012 = kw::FindDrawPosition(f.env.state->Day(DrawDay::Saturday).draws, kw::DateFromYmd(2012, 6, 2)) - 1;
    const int y2014 = kw::FindDrawPosition(f.env.state->Day(DrawDay::Saturday).draws, kw::DateFromYmd(2014, 6, 7)) - 1;
    QVERIFY(y2012 > 0 && y2014 > y2012);
    f.w->ComboVSa->setCurrentIndex(y2012);
    f.w->ComboBSa->setCurrentIndex(y2014);
    f.w->BLosSa->click();
    QVERIFY(f.env.prompter.LastText().startsWith(QStringLiteral("Im Auswertungszeitraum liegt der Gewinnplanwechsel")));
    // From after to before is a reversed period. Neither refusal adds a tab, so the count stays at
    // the one from the first run.
    f.w->ComboVSa->setCurrentIndex(last);
    f.w->ComboBSa->setCurrentIndex(last - 1);
    f.w->BLosSa->click();
    QCOMPARE(f.env.prompter.LastText(), QStringLiteral("Bitte korrigieren Sie den Auswertungszeitraum.\n\nIch breche ab."));
    QCOMPARE(f.Results()->count(), 1);
  }

  void detailedRunOverTheChangeUsesEachDrawsPlanAndCanBeStopped() {
    Fixture f;
    f.Open({Normal({7, 16, 22, 28, 40, 41}, "0000000")});
    // The two draws from here on straddle the plan change, so the first tab has the 13 columns of
    // the old plan and the second the 14 of the new.
    const int before = kw::FindDrawPosition(f.env.state->Day(DrawDay::Saturday).draws, kw::DateFromYmd(2013, 4, 27)) - 1;
    f.w->cbDetailSa->setChecked(true);
    f.w->ComboVSa->setCurrentIndex(before);
    f.w->ComboBSa->setCurrentIndex(before + 1);
    f.w->BLosSa->click();
    QCOMPARE(f.Results()->count(), 2);
    QCOMPARE(f.Result(2)->g2->model()->columnCount(), 13);  // 27.04.2013: old plan
    QCOMPARE(f.Result(3)->g2->model()->columnCount(), 14);  // 04.05.2013: new plan
    QVERIFY(f.w->BLosSa->isVisibleTo(f.w.get()));

    // Over 31 draws the stop button replaces the start button until the run ends.
    f.Frame()->bsSkinSpeedButton2->click();
    f.w->ComboVSa->setCurrentIndex(before);
    // before + 39 spans 40 draws, which is more than 31. The timer can only fire because the run
    // processes events while it works.
    f.w->ComboBSa->setCurrentIndex(before + 39);
    bool stopShown = false;
    QTimer::singleShot(0, f.w.get(), [&] {
      stopShown = f.w->BStopSa->isVisibleTo(f.w.get()) && !f.w->BLosSa->isVisibleTo(f.w.get());
      f.w->BStopSa->click();
    });
    f.w->BLosSa->click();
    QVERIFY(stopShown);
    QVERIFY(f.Results()->count() < 40);
    QVERIFY(f.Results()->count() >= 1);
    QVERIFY(f.w->BLosSa->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->BStopSa->isVisibleTo(f.w.get()));

    // The frame shows the progress with its own "Stopp" while the result tabs wait hidden.
    f.Frame()->bsSkinSpeedButton2->click();
    // Exactly 100 draws still give one tab per draw. The bar's value then equals the number of
    // tabs made when the stop was pressed, which is why the two are compared.
    f.w->ComboBSa->setCurrentIndex(before + 99);
    int progressAtStop = -1;
    bool tabsHidden = false;
    QTimer::singleShot(0, f.w.get(), [&] {
      TFrameAuswertung* frame = f.Frame();
      QVERIFY(frame->PBLauf->isVisibleTo(frame) && frame->BStop->isVisibleTo(frame));
      QCOMPARE(frame->PBLauf->maximum(), 100);
      QCOMPARE(frame->BStop->text(), QStringLiteral("Stopp"));
      progressAtStop = frame->PBLauf->value();
      tabsHidden = !frame->PCG2->isVisibleTo(frame);
      frame->BStop->click();
    });
    f.w->BLosSa->click();
    QVERIFY(tabsHidden);
    QVERIFY(progressAtStop >= 1);
    QCOMPARE(f.Results()->count(), progressAtStop);
    QCOMPARE(f.Results()->currentIndex(), f.Results()->count() - 1);
    QVERIFY(f.Results()->isVisibleTo(f.Frame()));
    QVERIFY(!f.Frame()->PBLauf->isVisibleTo(f.Frame()));
    QVERIFY(!f.Frame()->BStop->isVisibleTo(f.Frame()));
    QVERIFY(!f.w->evaluation->Running());
  }

  // A detailed run kept every tab's lines (about 35 MB a draw with 10,000 tickets); only the tab
  // shown holds them now, and a run that would not fit is refused before its first tab.
  void detailedRunTabsHoldOnlyTheLinesShown() {
    Fixture f;
    // The window is shown because LinesHeld and isVisible depend on which result tab is really on
    // screen.
    f.w->resize(1024, 756);
    f.w->show();
    f.Open({Normal({7, 16, 22, 28, 40, 41}, "0000000"), Normal({1, 2, 3, 4, 5, 6}, "0000000")});
    const int last = f.w->ComboBSa->count() - 1;
    f.w->cbDetailSa->setChecked(true);
    f.w->ComboVSa->setCurrentIndex(last - 2);
    f.w->ComboBSa->setCurrentIndex(last);
    // With the available memory reported as 100 000 bytes, three draws with two tickets are
    // refused before any tab exists.
    f.w->evaluation->availableMemory = [] { return std::optional<std::uint64_t>(100'000); };
    f.w->BLosSa->click();
    QCOMPARE(f.Results()->count(), 0);
    QVERIFY(f.env.prompter.LastText().startsWith(
        QStringLiteral("Die detaillierte Auswertung von 3 Ausspielungen mit 2 Spielscheinen bräuchte etwa")));

    // An empty optional means the available memory is unknown. The run then goes ahead without the
    // size check and makes all three tabs.
    f.w->evaluation->availableMemory = [] { return std::optional<std::uint64_t>(); };
    f.w->BLosSa->click();
    QCOMPARE(f.Results()->count(), 3);
    auto tab = [&f](int i) { return f.Results()->widget(i)->findChild<TFrameG2*>(); };
    QVERIFY(!tab(0)->LinesHeld());
    QVERIFY(!tab(1)->LinesHeld());
    QVERIFY(tab(2)->isVisible());
    // Row 1 is the second ticket's line, numbered "2".
    QCOMPARE(Cell(tab(2)->g2, 1, 0), QStringLiteral("2"));
    // Leaving a tab gives its lines up; coming back builds the same again.
    const kw::TextGrid shown = tab(2)->Table();
    f.Results()->setCurrentIndex(0);
    QVERIFY(!tab(2)->LinesHeld());
    QVERIFY(tab(0)->LinesHeld());
    f.Results()->setCurrentIndex(2);
    QCOMPARE(tab(2)->Table().cells, shown.cells);
  }

  // Over 100 draws a detailed run is one tab: every draw in a list, the chosen one's result beside
  // it, the same as the tab of a short run would show.
  void longDetailedRunListsEveryDrawWithTheChosenResultBeside() {
    Fixture f;
    f.w->resize(1024, 756);
    f.w->show();
    f.Open({Normal({7, 16, 22, 28, 40, 41}, "0000004"), Normal({1, 2, 3, 4, 5, 6}, "1234567")});
    const int last = f.w->ComboBSa->count() - 1;
    f.w->cbDetailSa->setChecked(true);
    f.w->ComboVSa->setCurrentIndex(last - 1);
    f.w->ComboBSa->setCurrentIndex(last);
    // A two-draw run is made first to keep the last draw's table as the short run shows it. That
    // table is compared later with the long run's list entry.
    f.w->BLosSa->click();
    QCOMPARE(f.Results()->count(), 2);
    const kw::TextGrid lastTab = f.Result(3)->Table();
    f.Frame()->bsSkinSpeedButton2->click();

    // From index 0 to the last draw is the whole history, far over 100 draws, so the run yields a
    // single tab holding a DetailListFrame.
    f.w->ComboVSa->setCurrentIndex(0);
    f.w->BLosSa->click();
    QCOMPARE(f.Results()->count(), 1);
    auto* list = f.Frame()->findChild<DetailListFrame*>();
    QVERIFY(list);
    QCOMPARE(f.Results()->tabText(0), QStringLiteral("09.10.1955 - 22.08.2026"));
    QCOMPARE(list->DrawCount(), last + 1);
    QCOMPARE(list->gZiehungen->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Gesamtgewinn"));
    QCOMPARE(list->gZiehungen->currentIndex().row(), 0);  // the first draw at once
    // The list opens on the first draw, which uses the old plan and so has 13 columns. After
    // ChooseDraw(last) the result shown uses the new plan's 14 columns.
    QCOMPARE(list->Result()->g2->model()->columnCount(), 13);
    QVERIFY(list->Result()->objectName().startsWith(QStringLiteral("frG")));
    QVERIFY(!f.w->evaluation->Running());

    // The last draw: its lines as the short run showed them, the total over the whole run.
    list->ChooseDraw(last);
    TFrameG2* shown = list->Result();
    QCOMPARE(shown->g2->model()->columnCount(), 14);
    QCOMPARE(Cell(list->gZiehungen, last, 0), QStringLiteral("22.08.2026"));
    QCOMPARE(Cell(list->gZiehungen, last, 1), shown->LTagesgewinn->text());
    QCOMPARE(Cell(list->gZiehungen, last, 2), shown->LGesamtgewinn->text());
    QCOMPARE(shown->Label2->text(), QStringLiteral("bis 22.08.2026"));
    // Rows 0 to 2 of the list's table must match the short run's tab cell for cell.
    const kw::TextGrid listed = ResultTabTable(f.Results()->currentWidget());
    for (int r = 0; r < 3; ++r)  // heading and both ticket lines
      for (int c = 0; c < lastTab.columns; ++c) QCOMPARE(listed.At(r, c), lastTab.At(r, c));
    QCOMPARE(QString::fromStdString(kw::AmountText(f.w->evaluation->PeriodTotals().Sum())), Cell(list->gZiehungen, last, 2));
  }

  void resultTabsAreExportedAndPrintedWhereTheyAreShown() {
    Fixture f;
    f.Open({Normal({7, 16, 22, 28, 40, 41}, "0000000"), Normal({1, 2, 3, 4, 5, 6}, "0000000")});
    TFrameAuswertung* frame = f.Frame();
    QCOMPARE(frame->BExcel->text(), QStringLiteral("Excel-Export"));
    QCOMPARE(frame->BDrucken->text(), QStringLiteral("Drucken"));
    // Export and print both stay disabled until a result tab exists.
    QVERIFY(!frame->BExcel->isEnabled());  // no result tab yet
    const int last = f.w->ComboBSa->count() - 1;
    f.w->ComboVSa->setCurrentIndex(last - 9);
    f.w->ComboBSa->setCurrentIndex(last);
    f.w->BLosSa->click();
    QVERIFY(frame->BExcel->isEnabled() && frame->BDrucken->isEnabled());
    const QString caption = f.Results()->tabText(0);

    QList<QUrl> opened;
    // openUrl is replaced so the export records the file it would open instead of launching a
    // viewer. The queued file name answers the save dialog.
    f.env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    const QString xlsx = QString::fromStdString(f.env.state->DataFile("zeitraum.xlsx").string());
    f.env.prompter.fileNames << xlsx;
    frame->BExcel->click();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(xlsx)});
    // The sheet is named after the tab's caption.
    QVERIFY(XlsxMember(xlsx, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"%1\"").arg(caption)));
    const QString sheet = XlsxMember(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Row 2 is the summary: 10 draws as a number, the total as an amount; row 4 the draw lines' heading.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\" s=\"\\d+\"><v>10</v></c>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"M2\" s=\"\\d+\"><v>[0-9.]+</v></c>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A5\" s=\"\\d+\"><v>4\\d{4}</v></c>"))));  // a date
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"A4\" t=\"s\">")));

    // The printout of the tab keeps every word, the date among them, inside the printable area.
    const QString pdf = f.env.dir.filePath(QStringLiteral("auswertung.pdf"));
    // With the printer set and printToPdf given, printing writes to the PDF file instead of a
    // device.
    f.env.state->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    f.env.state->printer->setPageSize(QPageSize(QPageSize::A4));
    f.env.state->printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    f.env.state->printToPdf = pdf;
    frame->BDrucken->click();
    QVERIFY(f.env.prompter.messages.isEmpty());
    QSizeF page;
    const QList<PdfWord> words = PdfWords(pdf, &page);
    QVERIFY(page.width() > page.height());  // landscape
    // The paint rect in points is widened by half a point on each side, so the PDF tool's rounded
    // boxes are not counted as outside it.
    const QRectF printable = f.env.state->printer->pageLayout().paintRect(QPageLayout::Point).adjusted(-0.5, -0.5, 0.5, 0.5);
    QStringList texts;
    for (const PdfWord& w : words) {
      QVERIFY2(printable.contains(w.box), qPrintable(w.text));
      texts << w.text;
    }
    QVERIFY(texts.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(texts.contains(QStringLiteral("Gesamtgewinn")));
    const QString total = QString::fromStdString(kw::FormatCents(f.w->evaluation->PeriodTotals().Sum().cents));
    QVERIFY2(texts.contains(total.section(QChar(0xA0), 0, 0)), qPrintable(total));

    // A draw's tab has its day's gain below the ticket lines.
    f.w->BAuswerten->click();
    QCOMPARE(f.Results()->count(), 2);
    // Row 0 holds the heading " Nr.", and row 4 carries the day's gain label and amount under the
    // ticket lines.
    const kw::TextGrid day = ResultTabTable(f.Results()->currentWidget());
    QCOMPARE(day.At(0, 0), std::string(" Nr."));
    QCOMPARE(day.At(4, 0), std::string("Tagesgewinn"));
    QCOMPARE(QString::fromStdString(day.At(4, 1)), f.Result(2)->LTagesgewinn->text());
  }

  void realQuotasShowToTheCentAndEstimatesAreMarked() {
    Fixture f;
    // The quota window loads the shipped quotas at start.
    f.env.state->Day(DrawDay::Saturday).quotas = kw::DecodeQuotas(*kw::ReadWholeFile(f.env.state->DataFile(kw::kSaturdayQuotaFile)));
    const auto& draws = f.env.state->Day(DrawDay::Saturday).draws;
    const auto evaluateDay = [&](int y, int m, int d) {
      f.w->UpSa->setValue(kw::FindDrawPosition(draws, kw::DateFromYmd(y, m, d)) - 1);
      f.w->BAktuellSa->click();
      // Returns the frame of the newest result, found through the result counter.
      return f.Result(f.w->evaluation->ResultCounter());
    };
    // 02.06.2012, Superzahl 4: 6+SZ paid 1.599.606,20 (a float shows ...,25). Nothing estimated.
    f.Open({Normal({9, 13, 26, 30, 37, 41}, "1234564")});
    TFrameG2* r = evaluateDay(2012, 6, 2);
    // The old plan's tab has 13 columns, so the amount is in column 11, while the 14-column tabs
    // below use column 12.
    QCOMPARE(Cell(r->g2, 0, 8), QStringLiteral("1"));  // "6+SZ"
    QCOMPARE(Cell(r->g2, 0, 11), QStringLiteral("1.599.606,20\u00A0€"));
    QCOMPARE(r->LTagesgewinn->text(), QStringLiteral("1.599.606,20\u00A0€"));
    QCOMPARE(r->LGesamtgewinn->text(), QStringLiteral("1.599.606,20\u00A0€"));
    QVERIFY(r->LHinweis->isHidden());

    // 07.03.2015, Superzahl 5: nobody had 6+SZ, so the average stands in, marked; a "610" box is
    // our own scheme. Both notes stand under the result, and the running total is marked too.
    kw::TGetippt vew;
    vew.system = true;
    vew.sysNr[0] = 4;
    vew.sysz[0] = {2, 3, 4, 5, 8, 10, 11, 12, 14, 15};
    f.Open({Normal({1, 6, 7, 16, 19, 41}, "1234565"), vew});
    r = evaluateDay(2015, 3, 7);
    QCOMPARE(Cell(r->g2, 0, 12), QStringLiteral("\u2248\u00A08.949.642,00\u00A0€"));
    QCOMPARE(Cell(r->g2, 1, 12), QStringLiteral("0,00\u00A0€"));
    QCOMPARE(r->LTagesgewinn->text(), QStringLiteral("\u2248\u00A08.949.642,00\u00A0€"));
    QVERIFY(r->LGesamtgewinn->text().startsWith(QStringLiteral("\u2248\u00A0")));
    QVERIFY(!r->LHinweis->isHidden());
    QCOMPARE(r->LHinweis->text(), QString::fromStdString(kw::kEstimateNote) + QLatin1Char('\n') +
                                      QString::fromStdString(kw::kOwnSchemeNote));

    // Under a period tab over 2014 (real quotas only) the own-scheme note stands alone, and every
    // total is the sum of its lines.
    f.w->ComboVSa->setCurrentIndex(kw::FindDrawPosition(draws, kw::DateFromYmd(2014, 1, 4)) - 1);
    f.w->ComboBSa->setCurrentIndex(kw::FindDrawPosition(draws, kw::DateFromYmd(2014, 12, 27)) - 1);
    f.w->BLosSa->click();
    auto* period = f.Frame()->findChild<TFrameAuswGesamt*>(QStringLiteral("frGesamt%1").arg(f.w->evaluation->ResultCounter()));
    QVERIFY(period);
    QCOMPARE(period->LHinweis->text(), QString::fromStdString(kw::kOwnSchemeNote));
    const auto cents = [](const QString& money) {
      QString digits;
      for (QChar c : money)
        if (c.isDigit()) digits += c;
      return digits.toLongLong();
    };
    long long lotto = 0;
    for (int row = 0; row < period->g2->rowCount(); ++row) lotto += cents(Cell(period->g2, row, 12));
    QVERIFY(lotto > 0);
    QCOMPARE(cents(Cell(period->g1, 0, 12)), lotto);  // the tickets play neither SPIEL 77 nor SUPER 6
  }

  void refusalsWithoutTicketsNumbersOrDraw() {
    Fixture f;
    // No ticket tab is open, and PC2 staying empty shows that no demo ticket was loaded.
    f.w->BAuswerten->click();  // no ticket tab: the demo question, answered No
    QCOMPARE(f.env.prompter.LastText(),
             QStringLiteral("Sie haben keinen Spielschein für die Auswertung eingelesen.\n\nSoll ich einen Demo-Schein "
                            "laden? Andernfalls breche ich erst einmal ab."));
    QCOMPARE(f.w->PC2->count(), 0);

    // The empty slip string leaves no slip number. BDel then clears the panel, so evaluation is
    // refused for lack of winning numbers.
    f.Open({Normal({1, 2, 3, 4, 5, 6}, "")});
    f.w->BDel->click();
    f.w->BAuswerten->click();
    QVERIFY(f.env.prompter.LastText().startsWith(QStringLiteral("Sie haben keine Gewinnzahlen eingegeben")));
    QCOMPARE(f.Results()->count(), 0);

    Lot(*f.w, 1)->click();
    // An index of -1 leaves no draw chosen while the panel does hold a number.
    f.w->comboNr->setCurrentIndex(-1);  // nothing selected: told, no crash
    f.w->BAuswerten->click();
    QVERIFY(f.env.prompter.LastText().startsWith(QStringLiteral("Bitte wählen Sie zuerst eine Ausspielung")));
    QCOMPARE(f.Results()->count(), 0);
  }
};

KW_QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
