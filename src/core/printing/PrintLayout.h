#pragma once
// Where the text printing and the grid printing put things on a page. The app only renders these.
#include <optional>
#include <string>
#include <vector>

#include "systems/RowFile.h"

namespace kw {

// Read from the printer before a job: device pixels and dots per inch.
struct PageMetrics {
  int dpiX = 600;
  int dpiY = 600;
  int offsetX = 0;  // physical offsets of the printable area
  int offsetY = 0;
  int physicalWidth = 0;
  int physicalHeight = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// Margins in inches, lines per inch; all in single precision like the options that feed them.
struct TextPrintSettings {
  float left = 0.75f;
  float right = 0.5f;
  float top = 0.75f;
  float bottom = 1.0f;
  float linesPerInch = 6.0f;
};

inline constexpr const char* kMissingFontError = "PrintString: requires a valid aFont parameter!";
inline constexpr const char* kMarginsTooLargeError =
    "PrintString: the supplied margins are too large, there is no area to print left on the page.";
// The environment cannot print: no printer at all, or the job would not start.
inline constexpr const char* kNoPrinterMessage =
    "Auf Ihrem Rechner ist kein Drucker eingerichtet.\n\nIch breche ab.";
inline constexpr const char* kPrintNotStartedMessage =
    "Der Drucker hat den Druckauftrag nicht angenommen.\n\nIch breche ab.";
// "Seite 3": the footer of the analysis report.
std::string ReportPageText(int page);

// Everything in the coordinates of the printable area (device pixels).
struct TextPageLayout {
  PixelRect area;    // the body lines go here
  PixelRect header;  // from the top of the page to the area's top
  PixelRect footer;  // from the area's bottom to the end of the printable page
  int lineStep = 0;
  std::string error;  // kMarginsTooLargeError when nothing is left to print on
};
TextPageLayout LayOutTextPage(const PageMetrics& metrics, const TextPrintSettings& settings);

// Lines that fit on one page: line tops at area.top + i * lineStep while the area's bottom minus the
// top is at least lineHeight. At least 1, so a job always advances.
int LinesPerTextPage(const TextPageLayout& layout, int lineHeight);
// Pages a text of lineCount lines needs (1 for no lines: the job still has its first page).
int TextPageCount(int lineCount, int linesPerPage);

// --- grid printing: tenths of a millimetre, distances down from the page's top ---

struct PrintedText {
  int x = 0;
  int y = 0;             // top of the text
  int heightTenths = 0;  // font height
  std::string text;
  bool centred = false;  // centred on the page; x is then the page's middle
  bool rightAligned = false;  // x is where the text ends
  int width = 0;         // the room the text has; a wider text is drawn smaller or cut. 0: no limit
};

struct PrintedLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 0;
};

struct PrintedPage {
  std::vector<PrintedText> texts;
  std::vector<PrintedLine> lines;
};

struct GridPrintPlan {
  int widthMm = 0;
  int heightMm = 0;
  int rowsPerPage = 0;
  int pageCount = 0;
  std::vector<int> columnX;  // where each column's cells start
  int cellHeight = 0;        // font height of the cells: smaller when the columns had to be narrowed
  std::vector<PrintedPage> pages;
};

// Whole millimetres of a length in device pixels.
int WholeMillimetres(int pixels, int dpi);
int GridRowsPerPage(int heightMm);
int GridPageCount(int rowCount, int rowsPerPage);
// Column starts from 250 on; each column advances by its screen width times 3 (2.5 from 27 columns).
std::vector<int> GridColumnPositions(const std::vector<int>& screenWidths);

struct GridPrintInput {
  const TextGrid* grid = nullptr;
  std::vector<int> columnWidths;  // screen widths in pixels, one per column (missing ones count 64)
  std::string title;
  std::string dateText;              // the current date and time as the user reads it
  const std::string* infoLines = nullptr;  // two lines, printed on every page when given
  int physicalWidth = 0;             // device pixels
  int physicalHeight = 0;
  int dpiX = 600;
  int dpiY = 600;
  // The printable area in device pixels from the page's top left; a width of 0 means the whole page.
  int printableLeft = 0;
  int printableTop = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};
// Everything stays inside the printable area, 20 mm in from the sides at most: the date ends at the
// right edge, columns too wide for the page are narrowed together with their font, and a cell's
// text may use the empty cells to its right up to the next text.
GridPrintPlan PlanGridPrint(const GridPrintInput& input);

// "Seite: 1 von 3"
std::string GridPageText(int page, int pageCount);

}  // namespace kw
