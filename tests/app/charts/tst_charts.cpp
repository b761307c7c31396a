// The charts draw the core's figures: the counts of the chosen period, the period's total winnings.
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <limits>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableView>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QValueAxis>

#include "TestSupport.h"
#include "analysis/TFAnalyse.h"
#include "charts/ChartSupport.h"
#include "charts/TFDiagrammTreffer.h"
#include "charts/TFDiagrammZeitraum.h"
#include "data/DrawHistory.h"
#include "evaluation/EvaluationController.h"
#include "evaluation/ResultFrames.h"
#include "evaluation/TFrameAuswertung.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "statistics/TFStatistik1.h"

namespace fs = std::filesystem;

namespace {

// Bar height per number: the sum over the colour sets of the stacked series.
std::array<int, 50> BarValues(QChartView* view) {
  // Index 0 stays unused so that number x sits at index x. The colour sets are summed because each
  // bar is split across them.
  std::array<int, 50> value{};
  for (QAbstractSeries* s : view->chart()->series())
    if (auto* bars = qobject_cast<QStackedBarSeries*>(s))
      for (QBarSet* set : bars->barSets())
        for (int i = 0; i < set->count() && i < 49; ++i) value[std::size_t(i + 1)] += int(set->at(i));
  return value;
}

QList<double> LineLevels(QChartView* view) {
  QList<double> levels;
  for (QAbstractSeries* s : view->chart()->series())
    if (auto* line = qobject_cast<QLineSeries*>(s)) levels << line->at(0).y();
  return levels;
}

}  // namespace

class TestCharts : public QObject {
  Q_OBJECT
 private slots:
  // After each period radio button is clicked, the frequency bars and reference lines are checked
  // against figures computed directly by the core for the same period.
  void statisticsChartsFollowThePeriodChoice() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    main.findChild<QAction*>(QStringLiteral("actStatSa"))->trigger();
    // Triggering the menu action creates the statistics window and registers it in the shared
    // state.
    TFStatistik1* w = env.state->windows.statistik1;
    QVERIFY(w);
    QCOMPARE(w->PC1->tabText(5), QStringLiteral("Diagramm"));
    kw::DrawSets sets;
    // The expected figures come from the same Saturday draws the window uses.
    sets.Refresh(env.state->Day(DrawDay::Saturday).draws);
    for (int choice : {5, 0}) {  // 522 draws, then all
      w->RG1->button(choice)->click();
      const kw::SingleNumberStats stats = kw::ComputeSingleNumbers(sets, TFStatistik1::kPeriods[std::size_t(choice)]);
      const auto bars = BarValues(w->ChartHaeufigkeit);
      for (int x = 1; x <= 49; ++x) QCOMPARE(bars[std::size_t(x)], stats.count[std::size_t(x)]);
      const QList<double> levels = LineLevels(w->ChartHaeufigkeit);
      // Five lines, lowest first. Index 0 is the expectation minus two sigma, index 2 the
      // expectation, and index 3 the expectation plus one sigma.
      QCOMPARE(levels.size(), 5);
      QCOMPARE(levels[2], stats.expectation);
      QCOMPARE(levels[3], stats.expectation + stats.binomialSigma);
      QCOMPARE(levels[0], stats.expectation - 2 * stats.binomialSigma);
      // The count axis starts at zero: bar lengths compare honestly.
      auto* counts = qobject_cast<QValueAxis*>(w->ChartHaeufigkeit->chart()->axes(Qt::Vertical).value(0));
      QVERIFY(counts);
      QCOMPARE(counts->min(), 0.0);
      QCOMPARE(w->ChartHaeufigkeit->chart()->title(),
               QString::fromStdString(kw::FrequencyChart(stats).title));
    }
    // The gap bars do not depend on the period chosen, so they are checked only once.
    const kw::GapStats gaps = kw::ComputeGaps(sets);
    const auto gapBars = BarValues(w->ChartAusgeblieben);
    for (int x = 1; x <= 49; ++x) QCOMPARE(gapBars[std::size_t(x)], gaps.gap[std::size_t(x)]);

    // Saved as PNG and SVG through the dialog; the picture opens again.
    w->PC1->setCurrentIndex(5);
    w->resize(900, 800);
    const QString png = QString::fromStdString((env.state->folders.data / "statistik.png").string());
    const QString svg = QString::fromStdString((env.state->folders.data / "statistik.svg").string());
    // The two clicks take the queued names in order: first the PNG, then the SVG. The checks below
    // show that each file was written in the format its extension names.
    env.prompter.fileNames = {png, svg};
    w->BDiagrammSpeichern->click();
    w->BDiagrammSpeichern->click();
    QImage picture(png);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 600);
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QVERIFY(svgFile.readAll().contains("<svg"));

    // Printed through the printing path into a PDF.
    env.state->printToPdf = QString::fromStdString((env.state->folders.data / "statistik.pdf").string());
    w->BDiagrammDrucken->click();
    // More than 1000 bytes shows the PDF has content, not just an empty page.
    QVERIFY(QFileInfo(env.state->printToPdf).size() > 1000);
  }

  void periodChartEndsAtThePeriodTotal() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    // The demo action opens the demo ticket file from the program folder, so the shipped copy is
    // placed there first.
    fs::copy_file(fs::path(KW_SHIPPED_DIR) / ".." / kw::kDemoTicketFileName,
                  env.state->folders.program / kw::kDemoTicketFileName);
    main.actDemo->trigger();
    TFrameAuswertung* frame = main.ticketTabs->ActiveFrame();
    QVERIFY(frame);
    // From November 2001 on: the stake of the first weeks is unknown.
    const int first = kw::FindDrawPosition(env.state->Day(DrawDay::Saturday).draws, kw::DateFromYmd(2001, 11, 3)) - 1;
    const int last = kw::FindDrawPosition(env.state->Day(DrawDay::Saturday).draws, kw::DateFromYmd(2002, 3, 30)) - 1;
    main.ComboVSa->setCurrentIndex(first);
    main.ComboBSa->setCurrentIndex(last);
    main.BLosSa->click();
    auto* period = frame->findChild<TFrameAuswGesamt*>(QStringLiteral("frGesamt1"));
    QVERIFY(period);
    QVERIFY(period->BDiagramm->isEnabled());
    period->BDiagramm->click();
    TFDiagrammZeitraum* chart = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TFDiagrammZeitraum*>(top)) chart = d;
    QVERIFY(chart);

    // The chart's total matches the evaluation's period total to the cent.
    QCOMPARE(chart->Shown().gain, main.evaluation->PeriodTotals().Sum());
    double lastGain = -1;
    // The highest end value among the series named "Gewinne…" is the final cumulative gain in
    // euros.
    for (QAbstractSeries* s : chart->ChartBilanz->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(s); line && line->name().startsWith(QStringLiteral("Gewinne")))
        lastGain = std::max(lastGain, line->points().constLast().y());
    // Both curves start with the first known stake: the winnings of 2001 are named, not drawn.
    QCOMPARE(qRound64(lastGain * 100), chart->Shown().curveGain.cents);
    // The total is split at the first known stake into an early part and a charted part. The
    // Saturdays from 03.11.2001 to 29.12.2001 are the 9 draws counted in the early part.
    QCOMPARE(chart->Shown().curveGain.cents + chart->Shown().earlyGain.cents, chart->Shown().gain.cents);
    for (QAbstractSeries* s : chart->ChartBilanz->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(s))
        QVERIFY(line->points().constFirst().x() >= double(QDateTime(QDate(2002, 1, 5), QTime(0, 0)).toMSecsSinceEpoch()));
    QVERIFY(chart->LBilanz->text().contains(QStringLiteral("Einsatz unbekannt für 9 Ausspielungen vor dem 01.01.2002")));
    QVERIFY(chart->LBilanz->text().contains(QStringLiteral("Bilanz ab dem 05.01.2002: ")));

    // The balance line ends at winnings less stake; the logarithmic axis draws log10 of the euros.
    const auto lastOf = [chart](const QString& name) {
      double value = std::numeric_limits<double>::quiet_NaN();
      for (QAbstractSeries* s : chart->ChartBilanz->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line && line->name() == name) value = line->points().constLast().y();
      return value;
    };
    // The stake is optional, which is why it is checked before it is dereferenced.
    const kw::BalancePoint end = chart->Shown().points.back();
    QVERIFY(end.stakeCents);
    QCOMPARE(qRound64(lastOf(QStringLiteral("Bilanz")) * 100), end.gainCents - *end.stakeCents);
    chart->CBLog->setChecked(true);
    // The balance series is left out when the axis is logarithmic.
    QVERIFY(std::isnan(lastOf(QStringLiteral("Bilanz"))));
    // The stake line is drawn as log10 of euros, with cents divided by 100.
    QCOMPARE(lastOf(QStringLiteral("Einsatz")), std::log10(double(*end.stakeCents) / 100.0));
    QVERIFY(chart->LBilanz->text().contains(QString::fromUtf8(kw::kLogAxisNote)));
    chart->CBLog->setChecked(false);

    // One ticket alone.
    chart->CBSchein->setCurrentIndex(1);
    QVERIFY(chart->windowTitle().startsWith(QStringLiteral("Gewinne und Einsatz im Zeitraum")));
    QVERIFY(chart->ChartBilanz->chart()->title().startsWith(QStringLiteral("Schein 1")));
    const QString png = QString::fromStdString((env.state->folders.data / "bilanz.png").string());
    env.prompter.fileNames = {png};
    chart->BSpeichern->click();
    QVERIFY(!QImage(png).isNull());
    chart->close();
  }

  void hitChartShowsTheSharesOfTheAnalysisTable() {
    TestEnv env;
    TFAnalyse w(*env.state);
    // The chart button stays disabled until an analysis has produced GE1.
    QVERIFY(!w.BDiagramm->isEnabled());
    w.cbKomplett->setChecked(true);
    w.m1->setPlainText(QStringLiteral("1,2,3,4,5,6\n1,2,3,4,5,7\n2,4,6,8,10,12\n3,9,13,17,21,25"));
    w.BTransfer->click();
    w.BAnalyseNeu->click();
    QVERIFY(w.BDiagramm->isEnabled());
    w.BDiagramm->click();
    auto* chart = w.findChild<TFDiagrammTreffer*>();
    QVERIFY(chart);
    QList<QBarSet*> sets;
    for (QAbstractSeries* s : chart->ChartTreffer->chart()->series())
      if (auto* bars = qobject_cast<QBarSeries*>(s)) sets = bars->barSets();
    // There is one bar set for each count of Richtige, from 1 to 6.
    QCOMPARE(sets.size(), 6);
    // Every bar is the percentage GE1 shows (rows 1..6 = Richtige, columns 1..4 = 3..6 in the pool).
    const QLocale german(QLocale::German, QLocale::Germany);
    int compared = 0;
    for (int r = 1; r <= 6; ++r)
      for (int t = 3; t <= 6; ++t) {
        // Richtige r is model row r - 1, and a hit count t in the pool is model column t - 2.
        const QString cell = w.GE1->model()->index(r - 1, t - 2).data().toString();
        // Cells without a percentage, such as the placeholder, are skipped. Of the 24 cells, 18
        // carry a percentage, as the count check below shows.
        if (!cell.endsWith(QStringLiteral(" %"))) continue;
        bool ok = false;
        // chopped(2) drops " %", and the German locale reads the decimal comma.
        const double shown = german.toDouble(cell.chopped(2), &ok);
        QVERIFY2(ok, qPrintable(cell));
        QVERIFY2(std::abs(sets[r - 1]->at(t - 3) - shown) < 0.0001, qPrintable(cell));
        ++compared;
      }
    QCOMPARE(compared, 3 + 4 + 5 + 6);
    QCOMPARE(sets[0]->label(), QStringLiteral("1 Richtiger"));
    const QString png = QString::fromStdString((env.state->folders.data / "treffer.png").string());
    env.prompter.fileNames = {png};
    chart->BSpeichern->click();
    QVERIFY(!QImage(png).isNull());
    // The default palette gives the light chart theme.
    QCOMPARE(chart->ChartTreffer->chart()->theme(), QChart::ChartThemeLight);
    chart->close();

    // On a dark desktop the chart takes the dark theme.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    w.BDiagramm->click();
    QApplication::setPalette(light);
    TFDiagrammTreffer* darkChart = nullptr;
    // The first chart was closed but remains a child of the window, so the visible child is the
    // new one.
    for (auto* c : w.findChildren<TFDiagrammTreffer*>())
      if (c->isVisible()) darkChart = c;
    QVERIFY(darkChart);
    QCOMPARE(darkChart->ChartTreffer->chart()->theme(), QChart::ChartThemeDark);
  }
};

KW_QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
