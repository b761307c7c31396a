/*
 * Builds a dialog with a grouped bar chart of a hit table: one bar set for each count of Richtige
 * from 1 to 6, each with values for t = 3..6 from data.percent[t][r]. The categories on the x axis
 * come from data.groups, and the y axis is fixed to 0..100 percent. The chart and the explanation
 * label below it share chartBox_, which AddChartButtons gets as the picture, so a saved or printed
 * chart includes the text.
 */
#include "charts/TFDiagrammTreffer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "charts/ChartSupport.h"
#include "common/AppState.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// One colour per count of Richtige, light to dark, readable on light and dark backgrounds.
const QColor kHitColours[7] = {QColor(), QColor(200, 200, 200), QColor(150, 190, 230), QColor(80, 150, 220),
                               QColor(40, 110, 190), QColor(230, 140, 40), QColor(200, 40, 40)};

}  // namespace

TFDiagrammTreffer::TFDiagrammTreffer(AppState& state, const kw::HitShareChart& data, const QString& source,
                                     QWidget* parent)
    : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TFDiagrammTreffer"));
  // The source name is added to the title only when one is given.
  setWindowTitle(source.isEmpty() ? QStringLiteral("Trefferverteilung")
                                  : QStringLiteral("Trefferverteilung – %1").arg(source));
  setMinimumSize(720, 480);
  auto* layout = new QVBoxLayout(this);
  // One container for chart and note, so saving and printing capture both.
  chartBox_ = new QWidget(this);
  auto* box = new QVBoxLayout(chartBox_);
  box->setContentsMargins(0, 0, 0, 0);
  ChartTreffer = new QChartView(new QChart, chartBox_);
  ChartTreffer->setObjectName(QStringLiteral("ChartTreffer"));
  ChartTreffer->setRenderHint(QPainter::Antialiasing);
  LHinweis = new QLabel(chartBox_);
  LHinweis->setObjectName(QStringLiteral("LHinweis"));
  LHinweis->setWordWrap(true);
  box->addWidget(ChartTreffer, 1);
  box->addWidget(LHinweis);
  layout->addWidget(chartBox_, 1);

  QChart* chart = ChartTreffer->chart();
  chart->setTheme(DarkPalette(this) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  chart->setTitle(Q(data.title));
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* series = new QBarSeries;
  // The sets are indexed from 1 so r picks both its colour and its name directly; kHitColours[0]
  // is never used.
  for (int r = 1; r <= 6; ++r) {
    auto* set = new QBarSet(Q(data.setNames[std::size_t(r)]));
    set->setObjectName(QStringLiteral("Richtige%1").arg(r));
    set->setColor(kHitColours[r]);
    // Each set gets four values, t = 3, 4, 5, 6, which line up with the first four entries of
    // data.groups.
    for (int t = 3; t <= 6; ++t) *set << data.percent[std::size_t(t)][std::size_t(r)];
    series->append(set);
  }
  chart->addSeries(series);
  auto* xAxis = new QBarCategoryAxis;
  for (const std::string& group : data.groups) xAxis->append(Q(group));
  xAxis->setTitleText(QStringLiteral("Gewinnzahlen in Ihrem Zahlenpool"));
  auto* yAxis = new QValueAxis;
  // The axis stays at 0..100 whatever the data, and six ticks put labels at 0, 20, 40, 60, 80 and
  // 100.
  yAxis->setRange(0, 100);
  yAxis->setTickCount(6);
  // In the label format "%%" stands for a plain percent sign.
  yAxis->setLabelFormat(QStringLiteral("%d %%"));
  yAxis->setTitleText(QStringLiteral("Anteil der Fälle"));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  series->attachAxis(xAxis);
  series->attachAxis(yAxis);
  chart->legend()->setAlignment(Qt::AlignBottom);

  QString note = Q(data.explanation);
  // The note goes on a line of its own, only when there is one.
  if (!data.note.empty()) note += QLatin1Char('\n') + Q(data.note);
  LHinweis->setText(note);

  // The title comes from windowTitle when a button is clicked, and so includes the source.
  const ChartButtons buttons = AddChartButtons(state_, this, layout, chartBox_, [this] { return windowTitle(); });
  BSpeichern = buttons.save;
  BDrucken = buttons.print;
  BSchliessen = buttons.close;
}
