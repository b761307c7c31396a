#pragma once
// Drawing the core's chart figures with Qt Charts, and saving and printing any chart.
#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "charts/ChartSeries.h"

class AppState;
class QAbstractBarSeries;
class QBoxLayout;
class QCategoryAxis;
class QChart;
class QChartView;
class QDialog;
class QPushButton;
class QWidget;

// The 49 numbers as bars in their class colours (index 1..7), with the band lines when given.
QChartView* NewNumberBarChart(QWidget* parent, const QString& objectName);
// The axes under a bar chart of the 49 numbers: the bars' own category axis without labels, and
// one below that names every fifth number, which is returned for lines drawn over the bars.
// Added to chart; bars are attached to the first.
QCategoryAxis* AttachNumberAxes(QChart* chart, QAbstractBarSeries* bars);
void ShowNumberBarChart(QChartView* view, const kw::NumberBarChart& data, const std::array<QColor, 8>& classColours);

// True when the desktop's palette is dark, so the charts use their dark theme.
bool DarkPalette(const QWidget* widget);

// Saves the widget's picture as PNG or SVG by the file's ending; "" or the German message.
QString SaveChartPicture(const QWidget* chart, const QString& file, const QString& title);

// "Als Bild speichern..." through the prompter: PNG or SVG.
void SaveChartAs(AppState& state, const QWidget* chart, const QString& title);

// Prints the widgets one below the other, scaled onto one page under the title.
bool PrintCharts(AppState& state, const QList<const QWidget*>& charts, const QString& title);

// The buttons under a chart dialog: "Als Bild speichern..." and "Drucken" take picture under the
// title of the moment, "Schließen" closes the dialog.
struct ChartButtons {
  QPushButton* save = nullptr;
  QPushButton* print = nullptr;
  QPushButton* close = nullptr;
};
ChartButtons AddChartButtons(AppState& state, QDialog* dialog, QBoxLayout* layout, const QWidget* picture,
                             std::function<QString()> title);
