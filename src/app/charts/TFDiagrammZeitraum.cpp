/*
 * Shows winnings, stake and balance over a period as a line chart in a dialog, for all tickets
 * together or for one ticket picked in CBSchein. ShowSeries rebuilds the whole chart from balance_
 * at construction and on every change of the combo box or the log check box. Winnings are split
 * into pieces wherever a draw switches between exact and estimated amounts; stake and balance
 * lines break where a draw's stake is unknown, and the balance is left out on the log axis. The y
 * values run on a plain axis whose labels are hidden, with the euro labels from kw's tick
 * functions on a category axis drawn over it.
 */
#include "charts/TFDiagrammZeitraum.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/ChartSupport.h"
#include "common/AppState.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Each draw date becomes a point at 12:00 local time, in milliseconds since the epoch.
qint64 Msecs(kw::DateValue date) {
  const kw::Ymd d = kw::YmdFromDate(date);
  return QDateTime(QDate(d.year, int(d.month), int(d.day)), QTime(12, 0)).toMSecsSinceEpoch();
}


}  // namespace

TFDiagrammZeitraum::TFDiagrammZeitraum(AppState& state, kw::PeriodBalance balance, const QString& period,
                                       QWidget* parent)
    : QDialog(parent), state_(state), balance_(std::move(balance)), period_(period) {
  setObjectName(QStringLiteral("TFDiagrammZeitraum"));
  setWindowTitle(QStringLiteral("Gewinne und Einsatz im Zeitraum %1").arg(period));
  setMinimumSize(760, 560);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("&Schein:"));
  CBSchein = new QComboBox;
  CBSchein->setObjectName(QStringLiteral("CBSchein"));
  label->setBuddy(CBSchein);
  // Entry 0 is the total over all tickets; entry i is balance_.tickets[i-1].
  CBSchein->addItem(Q(balance_.all.name));
  for (const kw::BalanceSeries& s : balance_.tickets) CBSchein->addItem(Q(s.name));
  top->addWidget(label);
  top->addWidget(CBSchein, 1);
  CBLog = new QCheckBox(QStringLiteral("&Logarithmische Achse"));
  CBLog->setObjectName(QStringLiteral("CBLog"));
  CBLog->setToolTip(QStringLiteral("Nach einem großen Gewinn bleiben so auch die kleinen Beträge sichtbar."));
  top->addWidget(CBLog);
  top->addStretch();
  layout->addLayout(top);

  chartBox_ = new QWidget(this);
  auto* box = new QVBoxLayout(chartBox_);
  box->setContentsMargins(0, 0, 0, 0);
  ChartBilanz = new QChartView(new QChart, chartBox_);
  ChartBilanz->setObjectName(QStringLiteral("ChartBilanz"));
  ChartBilanz->setRenderHint(QPainter::Antialiasing);
  LBilanz = new QLabel(chartBox_);
  LBilanz->setObjectName(QStringLiteral("LBilanz"));
  LBilanz->setWordWrap(true);
  LBilanz->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->addWidget(ChartBilanz, 1);
  box->addWidget(LBilanz);
  layout->addWidget(chartBox_, 1);

  const ChartButtons buttons = AddChartButtons(state_, this, layout, chartBox_, [this] {
    return windowTitle() + QStringLiteral(" – ") + CBSchein->currentText();
  });
  BSpeichern = buttons.save;
  BDrucken = buttons.print;
  BSchliessen = buttons.close;
  // Both signals carry an argument that ShowSeries ignores; either one redraws with the current
  // choices.
  connect(CBSchein, &QComboBox::currentIndexChanged, this, &TFDiagrammZeitraum::ShowSeries);
  connect(CBLog, &QCheckBox::toggled, this, &TFDiagrammZeitraum::ShowSeries);
  ShowSeries();
}

const kw::BalanceSeries& TFDiagrammZeitraum::Shown() const {
  const int i = CBSchein->currentIndex();
  // Example: index 2 shows tickets[1]; index 0, an empty box (-1) or an index past the tickets
  // shows the total.
  return i <= 0 || i > int(balance_.tickets.size()) ? balance_.all : balance_.tickets[std::size_t(i - 1)];
}

void TFDiagrammZeitraum::ShowSeries() {
  const kw::BalanceSeries& series = Shown();
  QChart* chart = ChartBilanz->chart();
  // Series and axes of the previous choice are removed; the axes are deleted because the chart
  // gives up ownership.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  const bool dark = DarkPalette(this);
  chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  chart->setTitle(Q(kw::BalanceChartTitle(series)));

  auto* xAxis = new QDateTimeAxis;
  xAxis->setFormat(QStringLiteral("dd.MM.yyyy"));
  xAxis->setTitleText(QStringLiteral("Ausspielung"));
  auto* yAxis = new QValueAxis;
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  const QColor gainColour = dark ? QColor(120, 200, 255) : QColor(0, 90, 180);
  const QColor stakeColour = dark ? QColor(255, 150, 110) : QColor(190, 50, 20);
  const QColor balanceColour = dark ? QColor(120, 230, 120) : QColor(0, 130, 40);
  const bool log = CBLog->isChecked();
  // Cents become euros, or their value on the log scale when the box is checked.
  const auto y = [log](std::int64_t cents) { return log ? kw::LogEuroValue(double(cents) / 100.0) : double(cents) / 100.0; };
  // high starts at 1 euro and low at 0, so the range always spans at least 0..1 euro; both stay in
  // plain euros, also on the log axis.
  double high = 1, low = 0;  // in euros
  // The winnings: a new piece wherever a draw's amount switches between exact and estimated.
  const auto& points = series.points;
  const bool showEstimates = kw::MarksEstimates(series);
  QLineSeries* current = nullptr;
  bool currentEstimated = false, namedExact = false, namedEstimated = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The first point is always treated as exact, and with no estimates to mark every point is.
    const bool estimated = showEstimates && i > 0 && points[i].gainEstimated;
    if (!current || estimated != currentEstimated) {
      auto* piece = new QLineSeries;
      chart->addSeries(piece);
      QPen pen(gainColour, 2.0, estimated ? Qt::DashLine : Qt::SolidLine);
      piece->setPen(pen);
      piece->setName(estimated ? QStringLiteral("Gewinne (mit geschätzten Quoten)") : QStringLiteral("Gewinne"));
      // Each new piece begins at the last point of the one before, so the line has no gap where
      // its style changes.
      if (current) piece->append(current->points().constLast());  // joins the pieces
      current = piece;
      currentEstimated = estimated;
      bool& named = estimated ? namedEstimated : namedExact;
      // Only the first piece of each kind gets a legend entry. Example: exact, estimated, exact
      // gives entries for pieces one and two, none for three.
      piece->setProperty("kwLegend", !named);
      named = true;
    }
    current->append(double(Msecs(points[i].date)), y(points[i].gainCents));
    high = std::max(high, double(points[i].gainCents) / 100.0);
  }
  // The stake only where the price is known: a gap where it is not.
  QLineSeries* stake = nullptr;
  bool stakeNamed = false;
  for (const kw::BalancePoint& p : points) {
    // A draw without a known stake ends the current line, so the next known stake starts a new one
    // and leaves a gap.
    if (!p.stakeCents) {
      stake = nullptr;
      continue;
    }
    if (!stake) {
      stake = new QLineSeries;
      chart->addSeries(stake);
      stake->setPen(QPen(stakeColour, 2.0));
      stake->setName(QStringLiteral("Einsatz"));
      stake->setProperty("kwLegend", !stakeNamed);
      stakeNamed = true;
    }
    stake->append(double(Msecs(p.date)), y(*p.stakeCents));
    high = std::max(high, double(*p.stakeCents) / 100.0);
  }
  // The balance (winnings less stake) where the stake is known; below zero it has no logarithm.
  QLineSeries* balanceLine = nullptr;
  bool balanceNamed = false;
  for (const kw::BalancePoint& p : points) {
    // On the log axis no balance is drawn at all; on the plain axis it breaks where the stake is
    // unknown.
    if (log || !p.stakeCents) {
      balanceLine = nullptr;
      continue;
    }
    if (!balanceLine) {
      balanceLine = new QLineSeries;
      chart->addSeries(balanceLine);
      balanceLine->setPen(QPen(balanceColour, 2.0, Qt::DashDotLine));
      balanceLine->setName(QStringLiteral("Bilanz"));
      balanceLine->setProperty("kwLegend", !balanceNamed);
      balanceNamed = true;
    }
    // Example: 5.00 euros won against a stake of 12.00 gives -7.00, which lowers low.
    const double euros = double(p.gainCents - *p.stakeCents) / 100.0;
    balanceLine->append(double(Msecs(p.date)), euros);
    high = std::max(high, euros);
    low = std::min(low, euros);
  }
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(xAxis);
    s->attachAxis(yAxis);
    // The property set on each series decides whether its legend marker shows, so each kind is
    // named once.
    for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(s->property("kwLegend").toBool());
  }
  if (!points.empty()) {
    const qint64 first = Msecs(points.front().date), last = Msecs(points.back().date);
    // When all points share one date, the range is still widened to one day (86,400,000 ms).
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(std::max(last, first + 86400000)));
  }
  // German euro labels on an axis of their own over the plain one the series use.
  const std::vector<kw::AxisTick> ticks =
      log ? kw::LogEuroAxisTicks(high, state_.locale) : kw::EuroAxisTicks(low, high, state_.locale);
  // The y range runs from the first tick to the last, so the euro labels span the whole plotted
  // range.
  const double bottom = ticks.front().value, top = ticks.back().value;
  yAxis->setRange(bottom, top);
  yAxis->setTickCount(int(ticks.size()));
  // The plain axis keeps its grid lines, as many as there are ticks, evenly spaced between the
  // ends; only its labels are hidden.
  yAxis->setLabelsVisible(false);
  auto* euroAxis = new QCategoryAxis;
  euroAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  euroAxis->setRange(bottom, top);
  // The start value makes the euro axis begin at the bottom of the range, not at 0.
  euroAxis->setStartValue(bottom);
  for (const kw::AxisTick& tick : ticks) euroAxis->append(Q(tick.label), tick.value);
  euroAxis->setTitleText(QStringLiteral("Euro"));
  euroAxis->setGridLineVisible(false);
  chart->addAxis(euroAxis, Qt::AlignLeft);
  chart->legend()->setAlignment(Qt::AlignBottom);

  QStringList lines;
  // The text lines under the chart: the balance texts, then the estimate note when there is one,
  // then the note for the log axis.
  for (const std::string& line : kw::BalanceTexts(series, state_.locale)) lines << Q(line);
  if (const std::string note = kw::EstimateNote(series); !note.empty()) lines << Q(note);
  if (log) lines << QString::fromUtf8(kw::kLogAxisNote);
  LBilanz->setText(lines.join(QLatin1Char('\n')));
}
