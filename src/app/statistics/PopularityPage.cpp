/*
 * Builds the "Beliebtheit" statistics page for one draw day and fills it from the popularity model
 * each time the page is shown. The constructor only lays out the widgets: a summary label, a
 * three-row R² table for 3 to 5 correct numbers, a label of the most played numbers and a chart
 * view. ShowModel asks kw::PopularityPage for the figures of PopularityModelOf(state_,
 * wednesday_). If the figures carry an error, only that text stays visible. Otherwise the labels
 * are filled and the chart is rebuilt from scratch with one bar per number 1 to 49 on a signed
 * percent axis.
 */
#include "statistics/PopularityPage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "charts/ChartSupport.h"
#include "common/AppState.h"
#include "common/Popularity.h"
#include "common/WidgetSupport.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

PopularityPage::PopularityPage(AppState& state, bool wednesday, QWidget* parent)
    : QWidget(parent), state_(state), wednesday_(wednesday) {
  // The "Mi" suffix keeps the object names of the Wednesday page apart from those of the Saturday
  // page.
  const QString suffix = wednesday ? QStringLiteral("Mi") : QString();
  setObjectName(QStringLiteral("TabBeliebtheit") + suffix);
  auto* layout = new QVBoxLayout(this);
  LBeliebtheit = Named(new QLabel(this), QStringLiteral("LBeliebtheit") + suffix);
  LBeliebtheit->setWordWrap(true);
  LBeliebtheit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(LBeliebtheit);

  figures_ = new QWidget(this);
  auto* figures = new QVBoxLayout(figures_);
  figures->setContentsMargins(0, 0, 0, 0);
  auto* table = new QGridLayout;
  table->addWidget(new QLabel(QStringLiteral("<b>Gewinnklasse</b>"), figures_), 0, 0);
  table->addWidget(new QLabel(QStringLiteral("<b>R² (neuere 30 %)</b>"), figures_), 0, 1);
  // k runs 0 to 2, giving table rows 1 to 3 for "3 Richtige" to "5 Richtige"; LR2[k] gets names
  // such as "LR2_3" or "LR2_5Mi".
  for (int k = 0; k < 3; ++k) {
    table->addWidget(new QLabel(QStringLiteral("%1 Richtige").arg(k + 3), figures_), k + 1, 0);
    LR2[std::size_t(k)] = Named(new QLabel(figures_), QStringLiteral("LR2_%1%2").arg(k + 3).arg(suffix));
    LR2[std::size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->addWidget(LR2[std::size_t(k)], k + 1, 1);
  }
  // The empty third column takes all spare width, so the two filled columns keep their natural
  // widths at the left.
  table->setColumnStretch(2, 1);
  figures->addLayout(table);
  LBeliebt = Named(new QLabel(figures_), QStringLiteral("LBeliebt") + suffix);
  LBeliebt->setWordWrap(true);
  figures->addWidget(LBeliebt);
  ChartBeliebtheit = new QChartView(new QChart, figures_);
  ChartBeliebtheit->setObjectName(QStringLiteral("ChartBeliebtheit") + suffix);
  ChartBeliebtheit->setRenderHint(QPainter::Antialiasing);
  ChartBeliebtheit->setMinimumSize(640, 240);
  figures->addWidget(ChartBeliebtheit, 1);
  layout->addWidget(figures_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BHilfeBeliebtheit = Named(new QPushButton(QStringLiteral("Was die Quotenprognose aussagt..."), this),
                            QStringLiteral("BHilfeBeliebtheit") + suffix);
  connect(BHilfeBeliebtheit, &QPushButton::clicked, this, [this] { ShowHelpTopic(state_, window(), help::kPopularity); });
  buttons->addWidget(BHilfeBeliebtheit);
  layout->addLayout(buttons);
}

// The model is recomputed before the base handler runs, so every time the page appears it shows
// the current draws and quotas.
void PopularityPage::showEvent(QShowEvent* event) {
  ShowModel();
  QWidget::showEvent(event);
}

void PopularityPage::ShowModel() {
  const kw::PopularityPageFigures p = kw::PopularityPage(PopularityModelOf(state_, wednesday_), wednesday_, state_.locale);
  // On an error the summary label carries the message and figures_ is hidden; the R² labels and
  // the chart keep whatever an earlier call left in them.
  if (!p.error.empty()) {
    LBeliebtheit->setText(Q(p.error));
    figures_->hide();
    return;
  }
  LBeliebtheit->setText(Q(p.summary));
  for (std::size_t k = 0; k < LR2.size(); ++k) LR2[k]->setText(Q(p.r2[k]));
  LBeliebt->setText(Q(p.popular));
  figures_->show();

  QChart* chart = ChartBeliebtheit->chart();
  // removeAllSeries deletes the series, but removeAxis only detaches an axis, so each axis is
  // deleted by hand to keep axes from piling up over repeated calls.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  const bool dark = DarkPalette(ChartBeliebtheit);
  chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  chart->setTitle(Q(p.chartTitle));
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->hide();
  // Two sets so the bars of popular and of rarely played numbers take their own colours; each
  // number has its value in one of them.
  auto* lower = new QBarSet(QStringLiteral("niedriger"));
  auto* higher = new QBarSet(QStringLiteral("höher"));
  lower->setColor(QColor(200, 40, 40));
  higher->setColor(QColor(40, 150, 60));
  // Both bounds start at 0, so the axis range always includes zero even when every effect has the
  // same sign.
  double low = 0, high = 0;
  // effectPercent is read at indices 1 to 49; index 0 is not used here.
  for (int n = 1; n <= 49; ++n) {
    const double v = p.effectPercent[std::size_t(n)];
    *lower << (v < 0 ? v : 0);
    *higher << (v >= 0 ? v : 0);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  auto* bars = new QBarSeries;
  bars->setBarWidth(1.6);  // two sets share each slot; one of them is 0
  bars->append(lower);
  bars->append(higher);
  chart->addSeries(bars);
  AttachNumberAxes(chart, bars);
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(Q(p.valueAxis));
  // Ticks on whole multiples of 5 or 10 %, whatever the spread.
  const double step = high - low > 60 ? 10 : 5;
  const double from = std::floor(low / step) * step, to = std::ceil(high / step) * step;
  yAxis->setRange(from, to);
  // lround guards the division against results such as 6.9999 that a plain int cast would truncate
  // to one tick too few.
  yAxis->setTickCount(int(std::lround((to - from) / step)) + 1);
  // "%+d" puts a sign on every label, as in "+10" and "-20".
  yAxis->setLabelFormat(QStringLiteral("%+d"));
  chart->addAxis(yAxis, Qt::AlignLeft);
  bars->attachAxis(yAxis);
}
