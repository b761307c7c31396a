/*
 * Checks printing end to end by sending every print job to a PDF file and reading its text back
 * with pdftotext. PrintEnv points the shared application state at an A4 high-resolution printer
 * and a PDF path, and Pages splits the extracted text into pages. Each test drives a window action
 * or calls PrintGrid or PrintString, then checks page counts, headings, page footers and which
 * grid rows landed on which page. RowPattern and RowCells turn a grid row into a pattern that
 * tolerates spacing, because pdftotext in layout mode pads columns with a varying number of
 * blanks.
 */
#include <QAction>
#include <QDate>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include "TestSupport.h"
#include "data/TicketListing.h"
#include "evaluation/TFrameAuswertung.h"
#include "printing/Printing.h"
#include "grid/RowGrids.h"
#include "systems/Descriptions.h"
#include "systems/RowFile.h"
#include "systems/TFSystemdetail.h"

namespace {

// Every print of the environment goes into one PDF file on A4 paper.
struct PrintEnv {
  // state() hands out a reference into this environment, so windows built from that state are
  // declared after the PrintEnv and are destroyed before it.
  TestEnv env;
  QString pdf;
  PrintEnv() {
    pdf = env.dir.filePath(QStringLiteral("druck.pdf"));
    // Each PrintEnv gets its own printer, so page size and orientation set by one test do not
    // carry over to another.
    env.state->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    env.state->printer->setPageSize(QPageSize(QPageSize::A4));
    // With printToPdf set, the print output lands in this file; the tests that expect a refusal
    // check that it was never created.
    env.state->printToPdf = pdf;
  }
  AppState& state() { return *env.state; }
  // The text of the PDF, one entry per page.
  QStringList Pages() const {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished returns false on a timeout or when pdftotext cannot be started; the empty
    // list then makes the page-count comparisons fail.
    if (!p.waitForFinished(60000)) return {};
    // pdftotext separates pages with a form feed, so splitting on it yields one entry per page.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The output ends with a form feed, which leaves a blank trailing entry; dropping it keeps
    // size() equal to the page count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
  }
};

// "  12   3 5 ..." as a pattern of the row's cells separated by blanks.
QRegularExpression RowPattern(const QStringList& cells) {
  QStringList escaped;
  for (const QString& c : cells) escaped << QRegularExpression::escape(c);
  // For {"1716", "8"} the pattern is (^|\s)1716\s+8(\s|$): the cells must appear in order with
  // only whitespace between them, and the anchors stop "716" from matching inside "1716";
  // MultilineOption makes ^ and $ match at each line of a page.
  return QRegularExpression(QStringLiteral("(^|\\s)") + escaped.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"),
                            QRegularExpression::MultilineOption);
}

// Reads row r as text, one entry per column, in the form RowPattern takes.
QStringList RowCells(const kw::TextGrid& grid, int r) {
  QStringList cells;
  for (int c = 0; c < grid.columns; ++c) cells << QString::fromStdString(grid.At(r, c));
  return cells;
}

// The printed page carries today's date in this form, so a page can be searched for it.
const QString kTodayText = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// Slip system 4 (610) in box 2 over 3, 6, ..., 30.
kw::TGetippt System610() {
  kw::TGetippt t;
  t.Nr = 1;
  t.name = "S1";
  t.system = true;
  t.KastDef = 6;
  t.VTag = 3;
  t.sysNr[1] = 4;
  // i runs from 0 to 9, so index 1 of sysz holds 3 * 1 = 3 up to 3 * 10 = 30, and sysNr at the
  // same index picks system 4.
  for (int i = 0; i < 10; ++i) t.sysz[1][std::size_t(i)] = std::uint8_t(3 * (i + 1));
  return t;
}

}  // namespace

class TestPrinting : public QObject {
  Q_OBJECT
 private slots:
  void detailWindowPrintsAllRowsOnA4Pages() {
    PrintEnv p;
    TFSystemdetail w(p.state());
    QVERIFY(w.actDrucken->isEnabled());
    QVERIFY(w.bsSkinSpeedButton1->isEnabled());
    w.Combo1CloseUp(18);  // V: 13 numbers in 1716 rows
    const kw::TextGrid grid = w.Grid();
    // 1716 data rows plus the heading in row 0.
    QCOMPARE(grid.rows, 1717);
    w.actDrucken->trigger();
    QVERIFY(p.env.prompter.messages.isEmpty());

    const QStringList pages = p.Pages();
    // 1717 / 65 is about 26.4, so there are 26 full pages and a 27th holding the last 1717 - 26 *
    // 65 = 27 rows.
    QCOMPARE(pages.size(), 27);  // 1717 rows, 65 to a page
    QVERIFY(pages[0].contains(QString::fromStdString(kw::SlipSystemShortDescription(18))));
    QVERIFY(pages[0].contains(kTodayText));
    for (int i = 0; i < pages.size(); ++i)
      QVERIFY2(pages[i].contains(QStringLiteral("Seite: %1 von 27").arg(i + 1)), qPrintable(QString::number(i)));
    // The heading is the first row of page 1; row 64 closes it and row 65 opens page 2.
    QVERIFY(pages[0].contains(RowPattern(RowCells(grid, 0))));
    QVERIFY(pages[0].contains(RowPattern(RowCells(grid, 64))));
    QVERIFY(!pages[0].contains(RowPattern(RowCells(grid, 65))));
    QVERIFY(pages[1].contains(RowPattern(RowCells(grid, 65))));
    // The last data row, 1716, ends up on page 27, which is index 26.
    QVERIFY(pages[26].contains(RowPattern({QStringLiteral("1716"), QStringLiteral("8"), QStringLiteral("9"),
                                           QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                           QStringLiteral("13")})));
    // Every row is there, once.
    int printed = 0;
    // Counts lines made of exactly seven numbers, a row number and six cells; the expected 1716
    // leaves the heading out, and a row lost or repeated at a page break would change the total.
    for (const QString& page : pages)
      for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.contains(QRegularExpression(QStringLiteral("^\\s*\\d+(\\s+\\d+){6}\\s*$")))) ++printed;
    QCOMPARE(printed, 1716);
  }

  void emptyDetailGridIsNotPrinted() {
    PrintEnv p;
    TFSystemdetail w(p.state());
    // With nothing selected the grid is empty, so the print handler reports false and shows an
    // error instead of starting a job.
    QVERIFY(!w.bsSkinSpeedButton1Click());
    QCOMPARE(p.env.prompter.LastText(), QStringLiteral("Es gibt nichts zu drucken.\n\nIch breche ab."));
    QCOMPARE(p.env.prompter.messages.first().kind, Prompter::Kind::Error);
    // No PDF file means no print job was started.
    QVERIFY(!QFile::exists(p.pdf));
  }

  void printerSetupGoesThroughThePrompter() {
    PrintEnv p;
    TFSystemdetail w(p.state());
    QVERIFY(w.actDruckereinrichtung->isEnabled());
    w.actDruckereinrichtung->trigger();
    // The printer setup dialog is routed through the prompter, which counts each request.
    QCOMPARE(p.env.prompter.printerSetups, 1);
  }

  void ticketTabPrintsTheRowsOfASystemBox() {
    PrintEnv p;
    // The frame lists the one system ticket; selecting column 1 of row 0 enables the action that
    // prints that system's rows.
    TFrameAuswertung frame(p.state(), 1, QStringLiteral("s.kgl"));
    frame.ShowListing(kw::ListTickets({System610()}));
    frame.g1->setCurrentIndex(frame.g1->model()->index(0, 1));
    QVERIFY(frame.TippreihendesSystemsausdrucken1->isEnabled());
    // Printing from the ticket tab goes through the detail window, which is created for the job
    // but stays hidden.
    frame.TippreihendesSystemsausdrucken1->trigger();

    TFSystemdetail* detail = p.state().windows.systemdetail;
    QVERIFY(detail);
    QVERIFY(!detail->isVisible());
    const QStringList pages = p.Pages();
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QString::fromStdString(kw::SlipSystemShortDescription(4))));
    QVERIFY(pages[0].contains(QStringLiteral("Seite: 1 von 1")));
    const kw::TextGrid& grid = detail->Grid();
    // The heading and the 30 rows of system 4 fit on one page; the check starts at row 1 because
    // row 0 is the heading.
    QCOMPARE(grid.rows, 31);
    for (int r = 1; r < grid.rows; ++r) QVERIFY2(pages[0].contains(RowPattern(RowCells(grid, r))), qPrintable(QString::number(r)));
    // The action created the detail window and registered it in the state, so the test deletes it.
    delete detail;
  }

  void landscapeGridWithInfoLinesOnEveryPage() {
    PrintEnv p;
    p.state().printInfoLines = {"Bankzahlen: 7 13", "Killer: keine"};
    // A heading row plus 80 rows, of which only the row numbers are filled.
    kw::TextGrid grid = kw::EmptyRowGrid(80);
    for (int r = 1; r <= 80; ++r) grid.At(r, 0) = kw::RowNumberText(r);
    // Landscape, with the last argument true so the state's info lines are printed; the second run
    // below passes false.
    QVERIFY(PrintGrid(p.state(), grid, kw::RowGridColumnWidths(), QStringLiteral("Zufallsreihen"),
                      QPageLayout::Landscape, true));
    const QStringList pages = p.Pages();
    QCOMPARE(pages.size(), 3);  // 81 rows, 40 to a landscape page
    for (const QString& page : pages) {
      QVERIFY(page.contains(QStringLiteral("Bankzahlen: 7 13")));
      QVERIFY(page.contains(QStringLiteral("Killer: keine")));
    }
    QVERIFY(pages[2].contains(QStringLiteral("Seite: 3 von 3")));
    QVERIFY(!pages[1].contains(QStringLiteral("Zufallsreihen")));  // the title is on page 1 only
    // Page 3 holds the one row left after 2 * 40, row 80.
    QVERIFY(pages[2].contains(RowPattern({QStringLiteral("80")})));

    PrintEnv without;
    without.state().printInfoLines = {"Bankzahlen: 7 13", "Killer: keine"};
    // Same grid and info lines, but false keeps the info lines off every page.
    QVERIFY(PrintGrid(without.state(), grid, kw::RowGridColumnWidths(), QStringLiteral("T"), QPageLayout::Portrait, false));
    QVERIFY(!without.Pages().join(QString()).contains(QStringLiteral("Bankzahlen")));
  }

  void textReportWithHeaderAndFooter() {
    PrintEnv p;
    QStringList lines;
    for (int i = 1; i <= 130; ++i) lines << QStringLiteral("Zeile %1").arg(i);
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    // How many lines fit on a page depends on the printer page and the font, so the test fixes no
    // page count; it checks that the returned count matches the PDF.
    const int printed = PrintString(p.state(), lines, &font, false, kw::TextPrintSettings{},
                                    ReportHeader(QStringLiteral("www.kugelwerk.example")), ReportFooter());
    const QStringList pages = p.Pages();
    QCOMPARE(printed, int(pages.size()));
    QVERIFY(printed >= 2);
    for (int i = 0; i < pages.size(); ++i) {
      QVERIFY(pages[i].contains(QStringLiteral("www.kugelwerk.example")));
      // The footer puts "Seite n" at the end of each page's text.
      QVERIFY(pages[i].contains(QRegularExpression(QStringLiteral("Seite %1\\s*$").arg(i + 1))));
    }
    QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("^Zeile 1$"), QRegularExpression::MultilineOption)));
    QVERIFY(pages.last().contains(QStringLiteral("Zeile 130")));
    int seen = 0;
    // Each of the 130 lines appears exactly once across all pages, so none is lost or repeated at
    // a page break.
    for (const QString& page : pages) seen += int(page.count(QRegularExpression(QStringLiteral("Zeile \\d+"))));
    QCOMPARE(seen, 130);
  }

  void textPrintingRefusals() {
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    {
      PrintEnv p;
      // A null font is refused before any page is started, and the function returns 0.
      QCOMPARE(PrintString(p.state(), {QStringLiteral("a")}, nullptr, false, {}), 0);
      QCOMPARE(p.env.prompter.LastText(), QStringLiteral("PrintString: requires a valid aFont parameter!"));
    }
    {
      PrintEnv p;
      // These settings leave no printable area, so the job is refused and no PDF is written.
      kw::TextPrintSettings wide{5.0f, 4.0f, 0.5f, 0.5f, 6.0f};
      QCOMPARE(PrintString(p.state(), {QStringLiteral("a")}, &font, false, wide), 0);
      QCOMPARE(p.env.prompter.LastText(),
               QStringLiteral("PrintString: the supplied margins are too large, there is no area to print left on the page."));
      QVERIFY(!QFile::exists(p.pdf));
    }
    {
      PrintEnv p;
      int calls = 0;
      // The callback runs once per page with its number; setting go to false on page 2 stops the
      // job.
      auto stopAtPageTwo = [&calls](QPainter&, int page, bool& go, const QRect&) {
        ++calls;
        if (page == 2) go = false;
      };
      QStringList lines;
      for (int i = 0; i < 200; ++i) lines << QStringLiteral("x");
      // A stopped job returns 0 rather than the pages printed so far; 200 lines are enough to
      // reach page 2, as the two calls show.
      QCOMPARE(PrintString(p.state(), lines, &font, false, {}, stopAtPageTwo), 0);
      QCOMPARE(calls, 2);
    }
  }
};

KW_QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
