/*
 * Helpers for Qt Charts: a bar chart of the numbers 1..49 coloured by class, and saving, printing
 * and a button row for any chart widget. NewNumberBarChart makes an empty view once.
 * ShowNumberBarChart clears that view's series and axes and rebuilds them from a
 * kw::NumberBarChart on each call, using AttachNumberAxes for the two bottom axes. SaveChartAs
 * asks for a file name and hands it to SaveChartPicture, and AddChartButtons wires a dialog's
 * save, print and close buttons to these functions. DarkPalette chooses between the light and dark
 * chart theme.
 */
#include "charts/ChartSupport.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QFileInfo>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWidget>
#include <algorithm>

#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "printing/Printing.h"
#include "grid/Spreadsheet.h"

namespace {

// Local conversion helper for std::string texts from the core.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Lightness runs from 0 to 255, so a window colour below the middle counts as dark.
bool DarkPalette(const QWidget* widget) { return widget->palette().color(QPalette::Window).lightness() < 128; }

QChartView* NewNumberBarChart(QWidget* parent, const QString& objectName) {
  auto* view = new QChartView(new QChart, parent);
  view->setObjectName(objectName);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(640, 260);
  return view;
}

QCategoryAxis* AttachNumberAxes(QChart* chart, QAbstractBarSeries* bars) {
  // 49 category labels do not fit: the bars keep their axis without labels, and a second axis
  // below names every fifth number.
  QStringList numbers;
  for (int x = 1; x <= 49; ++x) numbers << QString::number(x);
  auto* barAxis = new QBarCategoryAxis;
  barAxis->append(numbers);
  barAxis->setLabelsVisible(false);
  barAxis->setGridLineVisible(false);
  auto* xAxis = new QCategoryAxis;
  // Bar category i sits at value i, so number x is at x-1 and the range -0.5..48.5 spans the outer
  // edges of bars 1 and 49.
  xAxis->setRange(-0.5, 48.5);
  xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Labels go to the value of the bar they name, e.g. "25" at 24.
  for (int x : {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 49}) xAxis->append(QString::number(x), x - 1);
  xAxis->setTitleText(QStringLiteral("Zahl"));
  xAxis->setGridLineVisible(false);
  chart->addAxis(barAxis, Qt::AlignBottom);
  chart->addAxis(xAxis, Qt::AlignBottom);
  // Only the bars use the hidden-label axis; the labelled axis is returned for the band lines.
  bars->attachAxis(barAxis);
  return xAxis;
}

void ShowNumberBarChart(QChartView* view, const kw::NumberBarChart& data, const std::array<QColor, 8>& classColours) {
  QChart* chart = view->chart();
  // Each call rebuilds from scratch: old series and axes go, and removed axes are deleted because
  // the chart no longer owns them.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->setTheme(DarkPalette(view) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  chart->setTitle(Q(data.title));
  chart->setAnimationOptions(QChart::NoAnimation);

  // One set per colour class, stacked: each number has a value in exactly one of them, so every
  // bar gets the colour of its class.
  auto* bars = new QStackedBarSeries;
  bars->setBarWidth(0.8);
  // Starting at 1 keeps a non-zero y range even when every value is 0.
  int top = 1;
  for (int c = 1; c <= 7; ++c) {
    auto* set = new QBarSet(QString());
    set->setObjectName(QStringLiteral("Klasse%1").arg(c));
    // Colours are indexed by class 1..7; entry 0 is not read here.
    set->setColor(classColours[std::size_t(c)]);
    set->setBorderColor(classColours[std::size_t(c)].darker(130));
    bool used = false;
    for (int x = 1; x <= 49; ++x) {
      // Example: number 17 in class 3 gets its value in set Klasse3 and 0 in the other six sets,
      // so its stacked bar shows a single colour.
      const bool mine = data.cls[std::size_t(x)] == c;
      *set << (mine ? data.value[std::size_t(x)] : 0);
      used = used || mine;
      // top ends as the largest value over all 49 numbers, whatever their class.
      top = std::max(top, data.value[std::size_t(x)]);
    }
    // A class with no numbers adds no set; the set is deleted because no series owns it.
    if (used) bars->append(set);
    else delete set;
  }
  chart->addSeries(bars);
  QCategoryAxis* xAxis = AttachNumberAxes(chart, bars);
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(Q(data.valueAxis));
  yAxis->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(yAxis, Qt::AlignLeft);
  bars->attachAxis(yAxis);

  // high starts at the tallest bar and grows to the highest band line.
  double high = top;
  const QColor ink = view->palette().color(QPalette::WindowText);
  const bool dark = DarkPalette(view);
  for (const kw::BandLine& band : data.bands) {
    auto* line = new QLineSeries;
    line->setName(Q(band.label));
    line->append(-0.5, band.value);
    line->append(48.5, band.value);
    // The label decides the style: without "σ" a solid line in the text colour, with "2σ" a dotted
    // red line, with any other "σ" a dashed orange line.
    const bool centre = band.label.find("σ") == std::string::npos;
    const bool twoSigma = band.label.find("2σ") != std::string::npos;
    QPen pen(centre ? ink : twoSigma ? QColor(dark ? 255 : 200, dark ? 90 : 0, dark ? 90 : 0)
                                     : QColor(dark ? 255 : 220, dark ? 170 : 120, 0));
    pen.setWidthF(centre ? 2.0 : 1.6);
    pen.setStyle(centre ? Qt::SolidLine : twoSigma ? Qt::DotLine : Qt::DashLine);
    chart->addSeries(line);
    line->setPen(pen);  // after adding: the chart's theme sets its own pen
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
    high = std::max(high, band.value);
  }
  // From zero: a bar twice as long is a count twice as large. The band lines show the spread.
  yAxis->setRange(0, high * 1.05 + 1);
  // Example: tallest bar 40 and highest band 44 give a range up to 44 × 1.05 + 1 = 47.2, which
  // nice numbers then widens to round ticks.
  yAxis->applyNiceNumbers();
  // With no band lines there is nothing to name, so the legend is hidden.
  chart->legend()->setVisible(!data.bands.empty());
  chart->legend()->setAlignment(Qt::AlignRight);
  // The colour sets have no names; only the band lines belong in the legend.
  for (QLegendMarker* marker : chart->legend()->markers(bars)) marker->setVisible(false);
}

QString SaveChartPicture(const QWidget* chart, const QString& file, const QString& title) {
  // The ending, in any letter case, selects SVG; every other ending is written as PNG.
  const bool svg = QFileInfo(file).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
  QSaveFile out(file);
  // Both failures are reported through kw::WriteFailedMessage with the file's path and a German
  // reason.
  const auto failed = [&file](const char* reason) {
    return QString::fromStdString(kw::WriteFailedMessage(std::filesystem::path(file.toStdString()), reason));
  };
  if (!out.open(QIODevice::WriteOnly)) return failed("Der Ordner ist nicht beschreibbar oder fehlt.");
  bool written = false;
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setSize(chart->size());
    generator.setViewBox(QRect(QPoint(0, 0), chart->size()));
    generator.setTitle(title);
    QPainter painter;
    if (painter.begin(&generator)) {
      // render and grab are non-const members of QWidget, hence the casts.
      const_cast<QWidget*>(chart)->render(&painter);
      written = painter.end();
    }
  } else {
    // grab paints the widget at its current size into a pixmap, which is written to the save file
    // as PNG.
    written = const_cast<QWidget*>(chart)->grab().save(&out, "PNG");
  }
  // commit runs only after a successful write; QSaveFile without a commit discards what it wrote
  // and leaves any existing file as it was.
  if (!written || !out.commit()) return failed("Beim Schreiben ist ein Fehler aufgetreten (Datenträger voll?).");
  return {};
}

void SaveChartAs(AppState& state, const QWidget* chart, const QString& title) {
  QString file = state.prompter.SaveFileName(QStringLiteral("Diagramm speichern"),
                                             QString::fromStdString(state.folders.data.string()),
                                             QStringLiteral("PNG-Bild (*.png);;SVG-Grafik (*.svg)"),
                                             QStringLiteral("Diagramm.png"));
  if (file.isEmpty()) return;
  const QString suffix = QFileInfo(file).suffix().toLower();
  // Example: "Bild" becomes "Bild.png" and "Bild.jpg" becomes "Bild.jpg.png".
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
    // The dialog asked about the name as typed, not about the one with the ending.
    file += QStringLiteral(".png");
    if (QFileInfo::exists(file) &&
        !state.prompter.Confirm(QString::fromStdString(kw::SpreadsheetReplaceQuestion(file.toStdString()))))
      return;
  }
  // An empty result means the picture was saved; anything else is shown as an error.
  if (const QString error = SaveChartPicture(chart, file, title); !error.isEmpty()) state.prompter.Error(error);
}

bool PrintCharts(AppState& state, const QList<const QWidget*>& charts, const QString& title) {
  return PrintPictures(state, title, [&charts](QPainter& painter, const QRect& area) {
    // An empty list draws nothing, and the result of PrintPictures is still returned.
    if (charts.isEmpty()) return;
    // Each chart gets an equal strip of the page's height, e.g. a 900-pixel area and two charts
    // give 450 each.
    const int each = area.height() / int(charts.size());
    int y = area.top();
    for (const QWidget* chart : charts) {
      // Example: an 800×400 widget in a 1000×450 strip scales to 900×450, which gives a scale of
      // 900/800 = 1.125.
      const QSize size = chart->size().scaled(area.width(), each, Qt::KeepAspectRatio);
      // The max guards the division against a widget of zero width.
      const double scale = double(size.width()) / std::max(1, chart->width());
      painter.save();
      painter.translate(area.left(), y);
      painter.scale(scale, scale);
      const_cast<QWidget*>(chart)->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
      painter.restore();
      // The next chart starts right below this one's scaled height, so charts keep no gaps when a
      // strip is not filled.
      y += size.height();
    }
  });
}

ChartButtons AddChartButtons(AppState& state, QDialog* dialog, QBoxLayout* layout, const QWidget* picture,
                             std::function<QString()> title) {
  ChartButtons b;
  auto* row = new QHBoxLayout;
  auto button = [row](const char* name, const QString& caption) {
    auto* p = new QPushButton(caption);
    p->setObjectName(QLatin1String(name));
    row->addWidget(p);
    return p;
  };
  row->addStretch();
  b.save = button("BSpeichern", QStringLiteral("Als &Bild speichern..."));
  b.print = button("BDrucken", QStringLiteral("D&rucken"));
  b.close = button("BSchliessen", QStringLiteral("Sch&ließen"));
  layout->addLayout(row);
  // title is called at click time, so the file and the printout get the title of that moment;
  // state is captured by reference and must outlive the dialog.
  QObject::connect(b.save, &QPushButton::clicked, dialog, [&state, picture, title] { SaveChartAs(state, picture, title()); });
  QObject::connect(b.print, &QPushButton::clicked, dialog, [&state, picture, title] { PrintCharts(state, {picture}, title()); });
  QObject::connect(b.close, &QPushButton::clicked, dialog, &QDialog::accept);
  return b;
}
