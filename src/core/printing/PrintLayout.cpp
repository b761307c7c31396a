/*
 * Computes where text and grid printouts place their content; the caller only draws it. Text
 * printing works in device pixels relative to the printable area: LayOutTextPage turns inch
 * margins into body, header and footer rectangles, and LinesPerTextPage and TextPageCount paginate
 * with its line step. Grid printing works in tenths of a millimetre from the page's top left:
 * PlanGridPrint derives the page size, the rows per page and the column positions, then lists
 * every text and rule of every page.
 */
#include "printing/PrintLayout.h"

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
constexpr int kDateRoom = 450;          // the title ends where the date may begin
constexpr int kCellGap = 10;            // between a cell's text and the next column
constexpr int kSmallestCellHeight = 20;

// Tenths of a millimetre from device pixels: towards the inside of the area.
int TenthsUp(int pixels, int dpi) { return dpi > 0 ? static_cast<int>(std::ceil(pixels * 254.0 / dpi)) : 0; }
// Rounding left and top edges up and right and bottom edges down keeps the converted frame inside
// the printable pixels. For example, 100 px at 600 dpi is 42.33 tenths: 43 as a left edge, 42 as a
// right edge.
int TenthsDown(int pixels, int dpi) { return dpi > 0 ? static_cast<int>(std::floor(pixels * 254.0 / dpi)) : 0; }

}  // namespace

TextPageLayout LayOutTextPage(const PageMetrics& m, const TextPrintSettings& s) {
  TextPageLayout layout;
  PixelRect a;
  // Margins in inches times dpi give physical pixels, and each edge is clamped to the printable
  // area. A 0.75-inch left margin at 600 dpi is 450 px and stays unless the printable area starts
  // further right.
  a.left = std::max(RoundEven(double(s.left) * m.dpiX), m.offsetX);
  a.top = std::max(RoundEven(double(s.top) * m.dpiY), m.offsetY);
  a.right = std::min(RoundEven(m.physicalWidth - double(s.right) * m.dpiX), m.printableWidth + m.offsetX);
  a.bottom = std::min(RoundEven(m.physicalHeight - double(s.bottom) * m.dpiY), m.printableHeight + m.offsetY);
  if (a.left >= a.right || a.top >= a.bottom) {
    layout.error = kMarginsTooLargeError;
    return layout;
  }
  // Shifted from page coordinates into printable-area coordinates: with offsetX 100, a left edge
  // of 450 becomes 350.
  a.left -= m.offsetX;
  a.right -= m.offsetX;
  a.top -= m.offsetY;
  a.bottom -= m.offsetY;
  layout.area = a;
  // The header begins at -offsetY, the physical top of the page, so it reaches above the printable
  // area.
  layout.header = {a.left, -m.offsetY, a.right, a.top};
  layout.footer = {a.left, a.bottom, a.right, m.printableHeight};
  // 600 dpi at 6 lines per inch gives a step of 100 pixels.
  layout.lineStep = s.linesPerInch > 0 ? RoundEven(double(m.dpiY) / double(s.linesPerInch)) : 0;
  return layout;
}

int LinesPerTextPage(const TextPageLayout& layout, int lineHeight) {
  const int step = std::max(1, layout.lineStep);
  // The last line needs a full lineHeight below its top. Example: an area 6000 tall with
  // lineHeight 100 and step 100 gives 5900 / 100 + 1 = 60 lines.
  const int room = layout.area.bottom - layout.area.top - lineHeight;
  if (room < 0) return 1;
  return room / step + 1;
}

int TextPageCount(int lineCount, int linesPerPage) {
  if (lineCount <= 0) return 1;
  linesPerPage = std::max(1, linesPerPage);
  return (lineCount + linesPerPage - 1) / linesPerPage;
}

int WholeMillimetres(int pixels, int dpi) {
  if (dpi <= 0) return 0;
  // Truncates: 4960 px at 600 dpi is 209.97 mm and gives 209.
  return static_cast<int>(double(pixels) / double(dpi) * 25.4);
}

// An A4 height of 297 mm gives (2970 - 630) / 36 = 65 rows.
int GridRowsPerPage(int heightMm) {
  // A page too small for even one row would otherwise divide by zero.
  return std::max(1, (10 * heightMm - kReservedHeight) / kBodyHeight);
}

int GridPageCount(int rowCount, int rowsPerPage) {
  if (rowCount <= 0 || rowsPerPage <= 0) return 0;
  // Ceiling division that gives 0 for no rows; PlanGridPrint raises that to one page.
  return rowCount / rowsPerPage + (rowCount % rowsPerPage != 0 ? 1 : 0);
}

std::vector<int> GridColumnPositions(const std::vector<int>& screenWidths) {
  const double factor = screenWidths.size() >= std::size_t(kWideGridColumns) ? 2.5 : 3.0;
  std::vector<int> x;
  x.reserve(screenWidths.size());
  int at = kGridCellsLeft;
  for (int width : screenWidths) {
    x.push_back(at);
    // Each column starts where the previous column's scaled width ends: widths 64 and 100 give
    // starts 250 and 442.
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
  // A null grid is read as an empty one, which prints a single page with heading and rules only.
  static const TextGrid kNoGrid;
  const TextGrid& grid = in.grid ? *in.grid : kNoGrid;
  plan.widthMm = WholeMillimetres(in.physicalWidth, in.dpiX);
  plan.heightMm = WholeMillimetres(in.physicalHeight, in.dpiY);

  // The frame everything keeps to: 20 mm in from the sides, never outside the printable area.
  const int pageRight = 10 * plan.widthMm;
  const int pageBottom = 10 * plan.heightMm;
  int areaLeft = 0, areaTop = 0, areaRight = pageRight, areaBottom = pageBottom;
  if (in.printableWidth > 0 && in.printableHeight > 0) {
    areaLeft = TenthsUp(in.printableLeft, in.dpiX);
    areaTop = TenthsUp(in.printableTop, in.dpiY);
    areaRight = std::min(pageRight, TenthsDown(in.printableLeft + in.printableWidth, in.dpiX));
    areaBottom = std::min(pageBottom, TenthsDown(in.printableTop + in.printableHeight, in.dpiY));
  }
  const int left = std::max(kGridLeft, areaLeft);
  const int right = std::min(pageRight - kGridLeft, areaRight);
  const int headingTop = std::max(kHeadingTop, areaTop);
  // The lower rule and the page number also keep room for their own text above the printable
  // bottom. On a full 297 mm page the rule lies at 2970 - 250 = 2720.
  const int lowerRule = std::min(pageBottom - kRuleFromBottom, areaBottom - 2 * kBodyHeight - 2 * kCellGap);
  const int pageNumberTop = std::min(pageBottom - kPageNumberFromBottom, areaBottom - kBodyHeight - kCellGap);

  // Rows must also fit between kRowsTop and the lower rule: on that page (2720 - 350) / 36 = 65.
  plan.rowsPerPage = std::max(1, std::min(GridRowsPerPage(plan.heightMm), (lowerRule - kRowsTop) / kBodyHeight));
  plan.pageCount = std::max(1, GridPageCount(grid.rows, plan.rowsPerPage));

  std::vector<int> widths(std::size_t(std::max(0, grid.columns)), kDefaultColumnWidth);
  for (std::size_t c = 0; c < widths.size() && c < in.columnWidths.size(); ++c) widths[c] = in.columnWidths[c];
  plan.columnX = GridColumnPositions(widths);
  // When the printable area pushes the frame right, the cells keep their 50-tenth indent from it.
  const int cellsLeft = std::max(kGridCellsLeft, left + (kGridCellsLeft - kGridLeft));
  plan.cellHeight = kBodyHeight;
  if (!plan.columnX.empty()) {
    // The columns end where the last one's screen width ends; too wide for the page, all shrink alike.
    const double factor = widths.size() >= std::size_t(kWideGridColumns) ? 2.5 : 3.0;
    const double total = (plan.columnX.back() - kGridCellsLeft) + widths.back() * factor;
    const double room = right - cellsLeft;
    // Example: a 210 mm page has right 1900 and room 1650. Columns needing 3300 get scale 0.5, and
    // the cell font of 36 * 0.5 = 18 is raised to the minimum of 20.
    const double scale = total > room && total > 0 ? room / total : 1.0;
    for (std::size_t c = 0; c < plan.columnX.size(); ++c)
      plan.columnX[c] = cellsLeft + static_cast<int>(std::floor((plan.columnX[c] - kGridCellsLeft) * scale));
    plan.cellHeight = std::max(kSmallestCellHeight, static_cast<int>(std::floor(kBodyHeight * std::min(1.0, scale))));
  }

  for (int page = 1; page <= plan.pageCount; ++page) {
    PrintedPage out;
    if (page == 1) {
      out.texts.push_back({right, headingTop, kHeadingHeight, in.dateText, false, true, right - left});
      // The title's width stops kDateRoom short of the right edge, so it cannot run into the
      // right-aligned date.
      out.texts.push_back({left, headingTop, kHeadingHeight, in.title, false, false, std::max(0, right - kDateRoom - left)});
    }
    if (in.infoLines) {
      out.texts.push_back({left, kInfoTop1, kBodyHeight, in.infoLines[0], false, false, right - left});
      out.texts.push_back({left, kInfoTop2, kBodyHeight, in.infoLines[1], false, false, right - left});
    }
    out.lines.push_back({left, kRuleTop, right, kRuleTop, kRuleWidth});
    out.lines.push_back({left, lowerRule, right, lowerRule, kRuleWidth});
    out.texts.push_back({(left + right) / 2, pageNumberTop, kBodyHeight, GridPageText(page, plan.pageCount), true, false, right - left});

    // Rows are counted from 0 over the whole grid: with 65 rows a page, page 2 shows rows 65 to
    // 129, or fewer at the grid's end.
    const int first = (page - 1) * plan.rowsPerPage;
    const int last = std::min(grid.rows, page * plan.rowsPerPage);
    for (int r = first; r < last; ++r) {
      const int y = kRowsTop + (r - first) * kBodyHeight;
      for (int c = 0; c < grid.columns; ++c) {
        const std::string& cell = grid.At(r, c);
        if (cell.empty()) continue;
        // A text may run on over empty neighbours, as in a spreadsheet.
        int end = right;
        for (int next = c + 1; next < grid.columns; ++next)
          if (!grid.At(r, next).empty()) {
            end = plan.columnX[std::size_t(next)] - kCellGap;
            break;
          }
        const int x = plan.columnX[std::size_t(c)];
        out.texts.push_back({x, y, plan.cellHeight, cell, false, false, std::max(1, end - x)});
      }
    }
    plan.pages.push_back(std::move(out));
  }
  return plan;
}

}  // namespace kw
