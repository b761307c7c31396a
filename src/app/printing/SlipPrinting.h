#pragma once
// Crosses on paper slips: what core/printing/SlipLayout plans, rendered on a printer page.
#include <QString>
#include <vector>

#include "printing/PrintLayout.h"
#include "printing/SlipLayout.h"

class Prompter;
class QPainter;
class QPrinter;

// Every mark of one slip on the painter's page; the marks count from the paper's corner, the
// painter from the printable area's (metrics), and the corrections (tenths of a millimetre) move all.
void PaintSlipPage(QPainter& canvas, const kw::PageMetrics& metrics, const kw::SlipPrint& slip, int correctionH,
                   int correctionV);

// The calibration sheet: a circle round every spot a cross would take, the ruler and the caption.
void PaintCalibrationPage(QPainter& canvas, const kw::PageMetrics& metrics, const kw::CalibrationSheet& sheet,
                          int correctionH, int correctionV);

// The slips on the printer. With oneDocument (a printer that writes a file: a job per slip would
// leave only the last) all go into one document, a page each; otherwise each slip is a job of its
// own, and after each the user answers SlipPrintedQuestion: Yes next slip, No the same again,
// Cancel stop. started is false when a job could not begin (the user is told); slips lists the
// slips printed, in order.
struct SlipPrintOutcome {
  bool started = false;
  std::vector<int> slips;
};
SlipPrintOutcome PrintSlips(Prompter& prompter, QPrinter& printer, const std::vector<kw::SlipPrint>& slips,
                        int correctionH, int correctionV, bool oneDocument);
// Whether the printer writes a file rather than paper.
bool PrinterWritesFile(const QPrinter& printer);

// All slips into one PDF file, a page each (the command line's --pdf). False when it cannot be written.
bool PrintSlipsToPdf(const std::vector<kw::SlipPrint>& slips, const QString& file);
