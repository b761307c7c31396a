#pragma once
// Text and grid printing on the current printer; what goes where comes from printing/PrintLayout.
#include <QPageLayout>
#include <QStringList>
#include <functional>
#include <vector>

#include "printing/PrintLayout.h"
#include "systems/RowFile.h"

class AppState;
class QFont;
class QPainter;
class QPrinter;
class QRect;
class QTableView;

// The printer of the printer setup; the system's current printer until the user picks another.
QPrinter& CurrentPrinter(AppState& state);
// The printer ready for a job (state.printToPdf takes it when set), or null when there is nothing to
// print on (the user is told).
QPrinter* PrinterForJob(AppState& state);
// Resolution, physical offsets and sizes of the printer's page in device pixels.
kw::PageMetrics PrinterMetrics(const QPrinter& printer);

// "Druckereinrichtung...": the printer setup dialog through the prompter.
bool PrinterSetup(AppState& state);

// Header and footer routines: the canvas, the page number, "continue" (clear it to stop printing)
// and the routine's rectangle in device pixels.
using PrintPageRoutine = std::function<void(QPainter& canvas, int page, bool& continuePrinting, const QRect& rect)>;

// Prints lines page by page inside the margins. Returns the number of the last page, 0 when a
// routine stopped the printing or nothing could be printed (the reason is shown).
int PrintString(AppState& state, const QStringList& lines, const QFont* aFont, bool testOnly,
                const kw::TextPrintSettings& settings, const PrintPageRoutine& header = {},
                const PrintPageRoutine& footer = {});

// The analysis report's grey rules: the web address above the header's bottom, "Seite %d" below
// the footer's top.
PrintPageRoutine ReportHeader(const QString& webAddress);
PrintPageRoutine ReportFooter();

// Prints the cells of a grid (its heading row first) with title, date and page numbers; the info
// lines of the state on every page when withInfo. columnWidths are the screen widths of the columns.
bool PrintGrid(AppState& state, const kw::TextGrid& grid, const std::vector<int>& columnWidths, const QString& title,
               QPageLayout::Orientation orientation, bool withInfo);

// Several grids in one print job, each starting on a new page (one document when the printer is a file).
struct TitledGrid {
  const kw::TextGrid* grid;
  QString title;
};
bool PrintGrids(AppState& state, const std::vector<TitledGrid>& grids, const std::vector<int>& columnWidths,
                QPageLayout::Orientation orientation, bool withInfo);

// The screen widths of a view's columns, for PrintGrid.
std::vector<int> ColumnWidths(const QTableView* view);

// One landscape page: the title on top, then what paint draws into the rest (device pixels).
using PicturePainter = std::function<void(QPainter& canvas, const QRect& area)>;
bool PrintPictures(AppState& state, const QString& title, const PicturePainter& paint);
