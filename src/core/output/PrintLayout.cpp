/*
 * Computes print geometry for two kinds of output. Text pages are laid out in device pixels:
 * LayOutTextPage clips the margins to the printable area, and LinesPerTextPage and TextPageCount
 * then split the lines over pages. Grid printouts are planned in tenths of a millimetre:
 * PlanGridPrint converts the paper size to whole millimetres, derives rows per page and column
 * positions, and lists each page's texts and rules for a caller to draw.
 */
#include "output/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace kw {

namespace {

// Halves go to the even neighbour (the default floating-point rounding mode).
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

constexpr int kGridLeft = 200;          // title, info lines and rules start here
constexpr int kGridCellsLeft = 250;     // first column of the cells
constexpr int kDateFromRight = 450;
constexpr int kHeadingTop = 150;
constexpr int kHeadingHeight = 42;
constexpr int kBodyHeight = 36;         // font height and row step
constexpr int kInfoTop1 = 210;
constexpr int kInfoTop2 = 250;
constexpr int kRuleTop = 300;
constexpr int kRuleFromBottom = 250;
constexpr int kPageNumberFromBottom = 200;
constexpr int kRowsTop = 350;
constexpr int kRuleWidth = 5;
constexpr int kReservedHeight = 630;   // everything on a page that is not grid rows
constexpr int kWideGridColumns = 27;
constexpr int kDefaultColumnWidth = 64;

}  // namespace

TextPageLayout LayOutTextPage(const PageMetrics& m, const TextPrintSettings& s) {
  TextPageLayout layout;
  PixelRect a;
  // Margins in inches times dpi give pixels from the paper edge, kept inside the printable area.
  // E.g. 0.5 in at 600 dpi is 300 px, which stays 300 when offsetX is 100.
  a.left = std::max(RoundEven(double(s.left) * m.dpiX), m.offsetX);
  a.top = std::max(RoundEven(double(s.top) * m.dpiY), m.offsetY);
  a.right = std::min(RoundEven(m.physicalWidth - double(s.right) * m.dpiX), m.printableWidth + m.offsetX);
  a.bottom = std::min(RoundEven(m.physicalHeight - double(s.bottom) * m.dpiY), m.printableHeight + m.offsetY);
  // Margins that meet or cross leave no area, so only the error is returned.
  if (a.left >= a.right || a.top >= a.bottom) {
    layout.error = kMarginsTooLargeError;
    return layout;
  }
  // Shifted into the printer's coordinates, which start at the printable offset.
  a.left -= m.offsetX;
  a.right -= m.offsetX;
  a.top -= m.offsetY;
  a.bottom -= m.offsetY;
  layout.area = a;
  // The header runs from the physical top edge (-offsetY) down to the area; the footer from the
  // area's bottom to the end of the printable height.
  layout.header = {a.left, -m.offsetY, a.right, a.top};
  layout.footer = {a.left, a.bottom, a.right, m.printableHeight};
  // E.g. 600 dpi at 6 lines per inch gives a step of 100 px. A value of 0 stays 0, and
  // LinesPerTextPage then steps by 1.
  layout.lineStep = s.linesPerInch > 0 ? RoundEven(double(m.dpiY) / double(s.linesPerInch)) : 0;
  return layout;
}

int LinesPerTextPage(const TextPageLayout& layout, int lineHeight) {
  const int step = std::max(1, layout.lineStep);
  // The first line takes its full height and each further line one step. Area 5000 px, lineHeight
  // 80, step 100 gives room 4920 and 49 + 1 = 50 lines; an area lower than one line still gets 1.
  const int room = layout.area.bottom - layout.area.top - lineHeight;
  if (room < 0) return 1;
  return room / step + 1;
}

int TextPageCount(int lineCount, int linesPerPage) {
  // An empty text still prints one page.
  if (lineCount <= 0) return 1;
  linesPerPage = std::max(1, linesPerPage);
  return (lineCount + linesPerPage - 1) / linesPerPage;
}

int WholeMillimetres(int pixels, int dpi) {
  if (dpi <= 0) return 0;
  // Truncates: 4960 px at 600 dpi is 209.97 mm, giving 209.
  return static_cast<int>(double(pixels) / double(dpi) * 25.4);
}

// Height in tenths of a millimetre less the fixed parts, per 36-unit row: A4 at 297 mm gives (2970
// - 630) / 36 = 65 rows.
int GridRowsPerPage(int heightMm) {
  // A page too small for even one row would otherwise divide by zero.
  return std::max(1, (10 * heightMm - kReservedHeight) / kBodyHeight);
}

int GridPageCount(int rowCount, int rowsPerPage) {
  if (rowCount <= 0 || rowsPerPage <= 0) return 0;
  // Ceiling division: 130 rows at 65 per page give 2 pages, 131 give 3. Zero rows give 0, which
  // PlanGridPrint raises to 1.
  return rowCount / rowsPerPage + (rowCount % rowsPerPage != 0 ? 1 : 0);
}

std::vector<int> GridColumnPositions(const std::vector<int>& screenWidths) {
  // Screen widths are scaled by 3, or by 2.5 from 27 columns on, and summed from 250: widths {64,
  // 64} give x {250, 442}.
  const double factor = screenWidths.size() >= std::size_t(kWideGridColumns) ? 2.5 : 3.0;
  std::vector<int> x;
  x.reserve(screenWidths.size());
  int at = kGridCellsLeft;
  for (int width : screenWidths) {
    x.push_back(at);
    at += RoundEven(width * factor);
  }
  return x;
}

std::string ReportPageText(int page) { return "Seite " + std::to_string(page); }

std::string GridPageText(int page, int pageCount) {
  return "Seite: " + std::to_string(page) + " von " + std::to_string(pageCount);
}

GridPrintPlan PlanGridPrint(const GridPrintInput& in) {
  GridPrintPlan plan;
  // A null grid prints as an empty one: heading, rules and page number, no rows.
  static const TextGrid kNoGrid;
  const TextGrid& grid = in.grid ? *in.grid : kNoGrid;
  plan.widthMm = WholeMillimetres(in.physicalWidth, in.dpiX);
  plan.heightMm = WholeMillimetres(in.physicalHeight, in.dpiY);
  plan.rowsPerPage = GridRowsPerPage(plan.heightMm);
  plan.pageCount = std::max(1, GridPageCount(grid.rows, plan.rowsPerPage));

  // Columns without a given screen width use 64.
  std::vector<int> widths(std::size_t(std::max(0, grid.columns)), kDefaultColumnWidth);
  for (std::size_t c = 0; c < widths.size() && c < in.columnWidths.size(); ++c) widths[c] = in.columnWidths[c];
  plan.columnX = GridColumnPositions(widths);

  // Page coordinates in tenths of a millimetre: 210 mm wide gives right = 2100.
  const int right = 10 * plan.widthMm;
  const int bottom = 10 * plan.heightMm;
  for (int page = 1; page <= plan.pageCount; ++page) {
    PrintedPage out;
    // Date and title appear only on the first page; the info lines, both rules and the page number
    // appear on every page.
    if (page == 1) {
      out.texts.push_back({right - kDateFromRight, kHeadingTop, kHeadingHeight, in.dateText, false});
      out.texts.push_back({kGridLeft, kHeadingTop, kHeadingHeight, in.title, false});
    }
    if (in.infoLines) {
      out.texts.push_back({kGridLeft, kInfoTop1, kBodyHeight, in.infoLines[0], false});
      out.texts.push_back({kGridLeft, kInfoTop2, kBodyHeight, in.infoLines[1], false});
    }
    out.lines.push_back({kGridLeft, kRuleTop, right, kRuleTop, kRuleWidth});
    out.lines.push_back({kGridLeft, bottom - kRuleFromBottom, right, bottom - kRuleFromBottom, kRuleWidth});
    out.texts.push_back({right / 2, bottom - kPageNumberFromBottom, kBodyHeight, GridPageText(page, plan.pageCount), true});

    // Rows first..last-1 of this page, with y starting again at 350 on each page.
    const int first = (page - 1) * plan.rowsPerPage;
    const int last = std::min(grid.rows, page * plan.rowsPerPage);
    for (int r = first; r < last; ++r) {
      const int y = kRowsTop + (r - first) * kBodyHeight;
      for (int c = 0; c < grid.columns; ++c) {
        const std::string& cell = grid.At(r, c);
        // Empty cells add no text entry.
        if (!cell.empty()) out.texts.push_back({plan.columnX[std::size_t(c)], y, kBodyHeight, cell, false});
      }
    }
    plan.pages.push_back(std::move(out));
  }
  return plan;
}

}  // namespace kw
