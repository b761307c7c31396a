/*
 * Prints three kinds of jobs on the one shared printer. CurrentPrinter creates that
 * high-resolution printer in the state on first use. PrinterForJob points it at the command line's
 * PDF file or refuses when no usable printer exists, and PrinterMetrics converts its page layout
 * into kw::PageMetrics. PrintString lays text lines out page by page between optional header and
 * footer callbacks. PrintGrids draws the lines and texts of kw::PlanGridPrint plans, and
 * PrintPictures puts a title on a landscape page and hands the rest of the page to a painter
 * callback. Each path reports a failure to start through the prompter and returns 0 or false.
 */
#include "printing/Printing.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"

namespace {

// PixelRect's right and bottom are exclusive and QRect's corners inclusive, so left 0 and right
// 100 give a QRect 100 pixels wide.
QRect ToQRect(const kw::PixelRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

constexpr QRgb kReportGrey = 0x808080;

}  // namespace

QPrinter* PrinterForJob(AppState& state) {
  QPrinter& printer = CurrentPrinter(state);
  // With a PDF file set, every job goes to that file, whatever printer was chosen.
  if (!state.printToPdf.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(state.printToPdf);
  } else if (!printer.isValid() ||
             (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())) {
    // Without any printer Qt falls back to PDF output with nowhere to write it.
    state.prompter.Error(QLatin1String(kw::kNoPrinterMessage));
    return nullptr;
  }
  return &printer;
}

kw::PageMetrics PrinterMetrics(const QPrinter& printer) {
  const int dpi = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  const QRect full = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  kw::PageMetrics m;
  // resolution() gives one value, so both axes use the same dpi.
  m.dpiX = m.dpiY = dpi;
  // The offsets are the printable area's distance from the paper's corner, in device pixels.
  m.offsetX = paint.left() - full.left();
  m.offsetY = paint.top() - full.top();
  m.physicalWidth = full.width();
  m.physicalHeight = full.height();
  m.printableWidth = paint.width();
  m.printableHeight = paint.height();
  return m;
}

QPrinter& CurrentPrinter(AppState& state) {
  // The printer is kept in the state, so choices made in PrinterSetup carry over to later jobs.
  if (!state.printer) state.printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  return *state.printer;
}

bool PrinterSetup(AppState& state) { return state.prompter.PrinterSetup(&CurrentPrinter(state)); }

// --- text printing -----------------------------------------------------------------

int PrintString(AppState& state, const QStringList& lines, const QFont* aFont, bool testOnly,
                const kw::TextPrintSettings& settings, const PrintPageRoutine& header, const PrintPageRoutine& footer) {
  // Without a font nothing is printed and the result is 0, as on every other failure.
  if (!aFont) {
    state.prompter.Error(QLatin1String(kw::kMissingFontError));
    return 0;
  }
  QPrinter* printer = PrinterForJob(state);
  if (!printer) return 0;
  // The margins are checked before the job starts, so a refused job prints nothing.
  const kw::TextPageLayout layout = kw::LayOutTextPage(PrinterMetrics(*printer), settings);
  if (!layout.error.empty()) {
    state.prompter.Error(Q(layout.error));
    return 0;
  }
  QPainter canvas;
  if (!canvas.begin(printer)) {
    state.prompter.Error(QLatin1String(kw::kPrintNotStartedMessage));
    return 0;
  }
  canvas.setFont(*aFont);
  const QFontMetrics metrics = canvas.fontMetrics();
  // The height of "Äy" covers both accents and descenders, so the lines cannot overlap.
  const int perPage = kw::LinesPerTextPage(layout, metrics.boundingRect(QStringLiteral("Äy")).height());

  int page = 1;
  bool continuePrinting = true;
  qsizetype next = 0;
  // A header or footer can clear continuePrinting to stop the job; a header that stops it also
  // skips that page's body and footer.
  while (next < lines.size() && continuePrinting) {
    if (header) {
      canvas.save();
      header(canvas, page, continuePrinting, ToQRect(layout.header));
      canvas.restore();
      canvas.setFont(*aFont);
    }
    if (continuePrinting) {
      int y = layout.area.top;
      for (int k = 0; k < perPage && next < lines.size(); ++k, y += layout.lineStep)
        canvas.drawText(QPoint(layout.area.left, y + metrics.ascent()), lines[next++]);
      if (footer) {
        canvas.save();
        footer(canvas, page, continuePrinting, ToQRect(layout.footer));
        canvas.restore();
      }
    }
    // A new page starts only while lines remain, so the job never ends on a blank page.
    if (next < lines.size() && continuePrinting) {
      ++page;
      printer->newPage();
    }
  }
  // A test run builds every page to count them and then aborts, so nothing reaches the printer;
  // 130 lines at 60 per page return 3.
  if (testOnly || !continuePrinting) printer->abort();
  canvas.end();
  return continuePrinting ? page : 0;
}

PrintPageRoutine ReportHeader(const QString& webAddress) {
  // Draws a one-point grey rule dpi/18 above the header's bottom (33 pixels at 600 dpi) and the
  // address in 8-point type above it; the page number and the stop flag are not used.
  return [webAddress](QPainter& canvas, int, bool&, const QRect& rect) {
    const int dpi = canvas.device()->logicalDpiY();
    canvas.setPen(QPen(QColor(kReportGrey), qRound(dpi / 72.0)));
    const int lineY = rect.bottom() - qRound(dpi / 18.0);
    canvas.drawLine(rect.left(), lineY, rect.right(), lineY);
    QFont font(QStringLiteral("Arial"), 8);
    font.setStyleHint(QFont::SansSerif);
    canvas.setFont(font);
    const QFontMetrics fm = canvas.fontMetrics();
    // The text's top sits dpi/10 plus one text height above the header's bottom, clear of the
    // rule.
    const int top = rect.bottom() - qRound(dpi / 10.0) - fm.boundingRect(QStringLiteral("W")).height();
    canvas.drawText(QPoint(rect.left(), top + fm.ascent()), webAddress);
  };
}

PrintPageRoutine ReportFooter() {
  return [](QPainter& canvas, int page, bool&, const QRect& rect) {
    const int dpi = canvas.device()->logicalDpiY();
    canvas.setPen(QPen(QColor(kReportGrey), qRound(dpi / 72.0)));
    canvas.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    QFont font(QStringLiteral("Arial"), 8);
    font.setStyleHint(QFont::SansSerif);
    canvas.setFont(font);
    const QFontMetrics fm = canvas.fontMetrics();
    const QString text = Q(kw::ReportPageText(page));
    const int top = rect.top() + qRound(dpi / 18.0);
    // The page text ends at the footer's right edge, dpi/18 below its rule.
    canvas.drawText(QPoint(rect.right() - fm.horizontalAdvance(text), top + fm.ascent()), text);
  };
}

// --- grid printing -------------------------------------------------------------------

bool PrintGrid(AppState& state, const kw::TextGrid& grid, const std::vector<int>& columnWidths, const QString& title,
               QPageLayout::Orientation orientation, bool withInfo) {
  // A single grid is printed as a list of one.
  return PrintGrids(state, {{&grid, title}}, columnWidths, orientation, withInfo);
}

bool PrintGrids(AppState& state, const std::vector<TitledGrid>& grids, const std::vector<int>& columnWidths,
                QPageLayout::Orientation orientation, bool withInfo) {
  QPrinter* printer = PrinterForJob(state);
  // An empty list returns false without telling the user.
  if (!printer || grids.empty()) return false;
  // The orientation is set before the metrics are read, so the metrics match the page as printed.
  printer->setPageOrientation(orientation);
  printer->setDocName(grids.front().title);
  const kw::PageMetrics metrics = PrinterMetrics(*printer);

  QPainter canvas;
  if (!canvas.begin(printer)) {
    state.prompter.Error(QLatin1String(kw::kPrintNotStartedMessage));
    return false;
  }
  // The plan counts tenths of a millimetre from the paper's corner; the canvas starts at the
  // printable area's.
  const double toX = metrics.dpiX / 254.0, toY = metrics.dpiY / 254.0;
  const QPointF origin(metrics.offsetX, metrics.offsetY);
  bool firstPage = true;
  for (const TitledGrid& titled : grids) {
    kw::GridPrintInput input;
    input.grid = titled.grid;
    input.columnWidths = columnWidths;
    input.title = titled.title.toStdString();
    // The date is read again for each grid.
    input.dateText = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toStdString();
    // Without info lines the plan gets a null pointer.
    input.infoLines = withInfo ? state.printInfoLines.data() : nullptr;
    input.physicalWidth = metrics.physicalWidth;
    input.physicalHeight = metrics.physicalHeight;
    input.dpiX = metrics.dpiX;
    input.dpiY = metrics.dpiY;
    input.printableLeft = metrics.offsetX;
    input.printableTop = metrics.offsetY;
    input.printableWidth = metrics.printableWidth;
    input.printableHeight = metrics.printableHeight;
    const kw::GridPrintPlan plan = kw::PlanGridPrint(input);
    for (std::size_t i = 0; i < plan.pages.size(); ++i) {
      // Every grid starts on a page of its own.
      if (!firstPage) printer->newPage();
      firstPage = false;
      for (const kw::PrintedLine& line : plan.pages[i].lines) {
        // Line widths are converted from tenths of a millimetre, but never drawn thinner than one
        // pixel.
        canvas.setPen(QPen(Qt::black, std::max(1.0, line.width * toY)));
        canvas.drawLine(QPointF(line.x1 * toX, line.y1 * toY) - origin, QPointF(line.x2 * toX, line.y2 * toY) - origin);
      }
      for (const kw::PrintedText& t : plan.pages[i].texts) {
        QFont font(QStringLiteral("Times New Roman"));
        font.setStyleHint(QFont::Serif);
        int pixels = std::max(1, qRound(t.heightTenths * toY));
        font.setPixelSize(pixels);
        const QString text = Q(t.text);
        const double room = t.width > 0 ? t.width * toX : 0;
        // Too wide for its room: smaller, down to two thirds of the size; what still sticks out is cut.
        if (room > 0) {
          const double wide = QFontMetricsF(font, canvas.device()).horizontalAdvance(text);
          if (wide > room) {
            // With a 30-pixel font, 200 pixels of text and 100 pixels of room, the fitting size 15
            // is below two thirds (20), so 20 is used and the clip below cuts the overhang.
            pixels = std::max({1, pixels * 2 / 3, static_cast<int>(pixels * room / wide)});
            font.setPixelSize(pixels);
          }
        }
        canvas.setFont(font);
        const QFontMetricsF fm(font, canvas.device());
        const double advance = fm.horizontalAdvance(text);
        double x = t.x * toX;
        // A centred text's x is its middle; with room given, its left edge never goes past the
        // room's left edge.
        if (t.centred) x -= advance / 2.0;
        // A right-aligned text's x is its right edge; it moves left by the text's width, and by no
        // more than the room.
        if (t.rightAligned) x -= std::min(advance, room > 0 ? room : advance);
        if (t.centred && room > 0) x = std::max(x, t.x * toX - room / 2.0);
        const QPointF at = QPointF(x, t.y * toY) - origin;
        if (room > 0 && advance > room) {
          canvas.save();
          // The clip is 1.5 font heights tall so that descenders survive.
          canvas.setClipRect(QRectF(at.x(), at.y(), room, fm.height() * 1.5));
          canvas.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
          canvas.restore();
        } else {
          canvas.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
        }
      }
    }
  }
  canvas.end();
  return true;
}

std::vector<int> ColumnWidths(const QTableView* view) {
  std::vector<int> widths;
  if (!view || !view->model()) return widths;
  // Widths are the view's on-screen pixel widths, in column order; no view or model gives an empty
  // list.
  for (int c = 0; c < view->model()->columnCount(); ++c) widths.push_back(view->columnWidth(c));
  return widths;
}

bool PrintPictures(AppState& state, const QString& title, const PicturePainter& paint) {
  QPrinter* printer = PrinterForJob(state);
  if (!printer) return false;
  printer->setPageOrientation(QPageLayout::Landscape);
  printer->setDocName(title);
  QPainter canvas;
  if (!canvas.begin(printer)) {
    state.prompter.Error(QLatin1String(kw::kPrintNotStartedMessage));
    return false;
  }
  const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
  // The painter's origin is the printable area's corner, so the area starts at 0,0.
  const QRect area(0, 0, page.width(), page.height());
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(14);
  canvas.setFont(font);
  // The title takes a band two text lines high, and the painter callback gets the rest of the page
  // below it.
  const int titleHeight = canvas.fontMetrics().height() * 2;
  canvas.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
  paint(canvas, area.adjusted(0, titleHeight, 0, 0));
  // The result is whether the painter could finish the job.
  return canvas.end();
}
