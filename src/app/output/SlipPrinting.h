#pragma once
// Crosses on paper slips: what core/output/SlipLayout plans, rendered on a printer page.
#include <QString>
#include <vector>

#include "output/PrintLayout.h"
#include "output/SlipLayout.h"

class QPainter;
class QPrinter;

// Every mark of one slip on the painter's page; the marks count from the paper's corner, the
// painter from the printable area's (metrics), and the corrections (tenths of a millimetre) move all.
void PaintSlipPage(QPainter& canvas, const kw::PageMetrics& metrics, const kw::SlipPrint& slip, int correctionH,
                   int correctionV);

// The calibration sheet: a circle round every spot a cross would take, the ruler and the caption.
void PaintCalibrationPage(QPainter& canvas, const kw::PageMetrics& metrics, const kw::CalibrationSheet& sheet,
                          int correctionH, int correctionV);

// All slips into one PDF file, a page each (the command line's --pdf). False when it cannot be written.
bool PrintSlipsToPdf(const std::vector<kw::SlipPrint>& slips, const QString& file);
