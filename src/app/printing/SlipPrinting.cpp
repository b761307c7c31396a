/*
 * Turns slip plans into painted pages. Each paper position, given in tenths of a millimetre from
 * the sheet's corner, is scaled by the printer's resolution and shifted by the printable area's
 * offsets before drawing. PaintSlipPage and PaintCalibrationPage only draw on a painter that is
 * already begun. PrintSlips and PrintSlipsToPdf own begin and end, start a new page or a new job
 * for each slip, and report what was printed.
 */
#include "printing/SlipPrinting.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "common/Prompter.h"
#include "common/Rounding.h"
#include "common/WidgetSupport.h"
#include "printing/Printing.h"

namespace {

// Device pixels per tenth of a millimetre.
double PerTenth(const kw::PageMetrics& m) { return m.dpiX / 254.0; }

// A paper position (tenths of a millimetre from the slip's corner) on the painter's page.
QPointF OnPage(const kw::PageMetrics& m, const kw::PaperPoint& p) {
  // There are 254 tenths to an inch, so at 600 dpi a point 100 tenths (10 mm) from the corner lies
  // 236.2 pixels in, minus the printable area's offset; y uses dpiY, so unequal resolutions still
  // line up.
  return {p.x * m.dpiX / 254.0 - m.offsetX, p.y * m.dpiY / 254.0 - m.offsetY};
}

// The size is rounded half-to-even to whole tenths before scaling: 3.5 mm gives 35 tenths, which
// at 600 dpi is qRound(82.68) = 83 pixels. The floor of 1 keeps the pixel size positive at very
// low resolutions.
QFont MarkFont(const kw::PageMetrics& m, const std::string& family, double sizeMm) {
  QFont font(Q(family));
  font.setStyleHint(family == "Courier New" ? QFont::TypeWriter : QFont::SansSerif);
  font.setBold(true);
  const int tenths = int(kw::RoundHalfEven(static_cast<long double>(sizeMm) * 10));
  font.setPixelSize(std::max(1, qRound(tenths * PerTenth(m))));
  return font;
}

// The text's cell has its top left corner at the mark's position.
void PrintMark(QPainter& canvas, const kw::PageMetrics& m, const kw::SlipMark& mark, int correctionH,
               int correctionV) {
  const QFont font = MarkFont(m, mark.font, mark.size);
  canvas.setFont(font);
  canvas.setPen(Qt::black);
  const QPointF at = OnPage(m, kw::PaperPosition(mark, correctionH, correctionV));
  // drawText puts the baseline at the given point, so the ascent is added to bring the top of the
  // text cell down to the mark's position.
  canvas.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font, canvas.device()).ascent()), Q(mark.text));
}

}  // namespace

void PaintSlipPage(QPainter& canvas, const kw::PageMetrics& metrics, const kw::SlipPrint& slip, int correctionH,
                   int correctionV) {
  for (const kw::SlipMark& mark : slip.marks) PrintMark(canvas, metrics, mark, correctionH, correctionV);
}

void PaintCalibrationPage(QPainter& canvas, const kw::PageMetrics& m, const kw::CalibrationSheet& sheet,
                          int correctionH, int correctionV) {
  // Each circle surrounds the spot where a cross of that field would appear.
  const QFont cross = MarkFont(m, "Courier New", 3.5);
  const QFontMetricsF fm(cross, canvas.device());
  const double radius = 13 * PerTenth(m);  // small enough not to touch the neighbouring fields
  canvas.setPen(QPen(Qt::black, std::max(1.0, 2 * PerTenth(m))));
  canvas.setBrush(Qt::NoBrush);
  auto circle = [&](const kw::SlipPoint& p) {
    // The spot comes from the same PaperPosition call that a real 3.5 mm Courier New "X" would
    // use, so the circles move with the corrections exactly as printed crosses do.
    const QPointF at = OnPage(m, kw::PaperPosition({"X", "Courier New", p.x, p.y, 3.5}, correctionH, correctionV));
    // Half the X's advance to the right, and the baseline minus half the cap height downwards,
    // give the middle of a capital letter whose cell starts at that spot.
    const QPointF centre(at.x() + fm.horizontalAdvance(QStringLiteral("X")) / 2,
                         at.y() + fm.ascent() - fm.capHeight() / 2);
    canvas.drawEllipse(centre, radius, radius);
  };
  for (const kw::SlipPoint& p : sheet.numberFields) circle(p);
  for (const kw::SlipPoint& p : sheet.slipFields) circle(p);

  // The ruler: 10 mm with a tick at every millimetre.
  const kw::PaperPoint start{10 * sheet.rulerStart.x + correctionH, 10 * sheet.rulerStart.y + correctionV};
  // rulerStart and rulerLength count whole millimetres, hence the factors of 10, while the
  // corrections are added directly in tenths.
  const QPointF a = OnPage(m, start);
  const QPointF b = OnPage(m, {start.x + 10 * sheet.rulerLength, start.y});
  canvas.drawLine(a, b);
  // Both ends are included, so a 10 mm ruler gets 11 ticks; those at 0, 5 and 10 mm are 3 mm tall
  // and the rest 1.5 mm, all drawn upward from the line.
  for (int mm = 0; mm <= sheet.rulerLength; ++mm) {
    const double tick = (mm % 5 == 0 ? 30 : 15) * PerTenth(m);
    const QPointF t = OnPage(m, {start.x + 10 * mm, start.y});
    canvas.drawLine(QPointF(t.x(), t.y() - tick), t);
  }
  QFont text(QStringLiteral("Arial"));
  text.setStyleHint(QFont::SansSerif);
  text.setPixelSize(std::max(1, qRound(28 * PerTenth(m))));
  canvas.setFont(text);
  const QPointF captionAt = OnPage(m, {start.x, start.y + 40});
  canvas.drawText(QRectF(captionAt, QSizeF(1800 * PerTenth(m), 200 * PerTenth(m))), Qt::TextWordWrap,
                  Q(sheet.caption));
}

bool PrinterWritesFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

SlipPrintOutcome PrintSlips(Prompter& prompter, QPrinter& printer, const std::vector<kw::SlipPrint>& slips,
                        int correctionH, int correctionV, bool oneDocument) {
  // started stays false until a begin or end succeeds, so with no slips in job-per-slip mode the
  // loop never runs and false comes back with no message.
  SlipPrintOutcome printed;
  printer.setDocName(QLatin1String(kw::kSlipPrintJobTitle));
  auto begin = [&](QPainter& canvas) {
    if (canvas.begin(&printer)) return true;
    prompter.Error(QLatin1String(kw::kPrintNotStartedMessage));
    return false;
  };
  if (oneDocument) {
    QPainter canvas;
    if (!begin(canvas)) return printed;
    const kw::PageMetrics metrics = PrinterMetrics(printer);
    for (std::size_t i = 0; i < slips.size(); ++i) {
      if (i > 0) printer.newPage();
      PaintSlipPage(canvas, metrics, slips[i], correctionH, correctionV);
      printed.slips.push_back(slips[i].number);
    }
    // The slips were recorded before end, so when end fails the outcome still lists them while
    // started is false.
    printed.started = canvas.end();
    if (!printed.started) prompter.Error(QLatin1String(kw::kPrintNotStartedMessage));
    return printed;
  }
  std::size_t i = 0;
  while (i < slips.size()) {
    QPainter canvas;
    printed.started = begin(canvas);
    if (!printed.started) return printed;
    PaintSlipPage(canvas, PrinterMetrics(printer), slips[i], correctionH, correctionV);
    canvas.end();  // the slip comes out
    // After a No answer the same number is pushed again, once for each job.
    printed.slips.push_back(slips[i].number);
    QApplication::processEvents();
    const Prompter::Answer answer = prompter.ConfirmYesNoCancel(Q(kw::SlipPrintedQuestion()));
    if (answer == Prompter::Answer::Cancel) break;
    if (answer == Prompter::Answer::Yes) ++i;  // No prints the same slip again
  }
  return printed;
}

bool PrintSlipsToPdf(const std::vector<kw::SlipPrint>& slips, const QString& file) {
  // This printer is separate from the printer setup: A4, high resolution, no corrections, and a
  // failed begin or end only returns false, with nothing shown.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QLatin1String(kw::kSlipPrintJobTitle));
  const kw::PageMetrics metrics = PrinterMetrics(printer);
  QPainter canvas;
  if (!canvas.begin(&printer)) return false;
  for (std::size_t i = 0; i < slips.size(); ++i) {
    if (i > 0) printer.newPage();
    PaintSlipPage(canvas, metrics, slips[i], 0, 0);
  }
  return canvas.end();
}
