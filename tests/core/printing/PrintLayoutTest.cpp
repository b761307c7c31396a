/*
 * Tests the pure geometry behind text and grid printing. LayOutTextPage turns margins in inches
 * (left, right, top, bottom) and lines per inch into device pixels. The result is in
 * printable-area coordinates, so each physical offset is subtracted and a margin smaller than the
 * offset is clamped to zero. LinesPerTextPage and TextPageCount split a text job into pages.
 * PlanGridPrint lays a TextGrid out on pages in tenths of a millimetre, with the title, info
 * lines, date, page numbers and rules, and every text and line must stay within the printer's
 * reach.
 */
#include <gtest/gtest.h>

#include "printing/PrintLayout.h"

namespace {

// A4 at 600 dpi: 210 x 297 mm.
kw::PageMetrics A4At600(int offsetX = 0, int offsetY = 0) {
  // Sheet size in pixels: 210 mm and 297 mm at 600 dpi. The printable size is what remains after
  // an equal offset on both sides.
  kw::PageMetrics m;
  m.dpiX = m.dpiY = 600;
  m.physicalWidth = 4961;
  m.physicalHeight = 7016;
  m.offsetX = offsetX;
  m.offsetY = offsetY;
  m.printableWidth = m.physicalWidth - 2 * offsetX;
  m.printableHeight = m.physicalHeight - 2 * offsetY;
  return m;
}

TEST(PrintStringLayout, AreaFromMarginsUnlessThePrinterCannotReach) {
  // Left 0.75, right 0.5, top 0.75 and bottom 1.0 inch at 6 lines per inch. At 600 dpi that gives
  // 450, 300, 450 and 600 pixels, and a step of 100.
  const kw::TextPrintSettings report{0.75f, 0.5f, 0.75f, 1.0f, 6.0f};
  struct Case {
    int offset;
    int left, top, right, bottom;  // in printable-area coordinates
  } cases[] = {
      {0, 450, 450, 4961 - 300, 7016 - 600},
      {100, 350, 350, 4961 - 300 - 100, 7016 - 600 - 100},
      {500, 0, 0, 4961 - 500 - 500, 7016 - 600 - 500},  // physical offset larger than the margin
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const kw::TextPageLayout layout = kw::LayOutTextPage(A4At600(c.offset, c.offset), report);
    ASSERT_TRUE(layout.error.empty());
    EXPECT_EQ(layout.area, (kw::PixelRect{c.left, c.top, c.right, c.bottom}));
    // The header runs from the physical top edge, -offset in printable coordinates, down to the
    // area. The footer runs from the area to the printable height, 7016 - 2 * offset.
    EXPECT_EQ(layout.header, (kw::PixelRect{c.left, -c.offset, c.right, c.top}));
    EXPECT_EQ(layout.footer, (kw::PixelRect{c.left, c.bottom, c.right, 7016 - 2 * c.offset}));
    EXPECT_EQ(layout.lineStep, 100);
  }
}

TEST(PrintStringLayout, MarginsLargerThanThePageAreRefused) {
  // A left plus right margin of 9 inches, or a top plus bottom of 12, leaves nothing on an 8.3 by
  // 11.7 inch sheet.
  for (auto s : {kw::TextPrintSettings{5.0f, 4.0f, 0.5f, 0.5f, 6.0f}, kw::TextPrintSettings{0.5f, 0.5f, 6.0f, 6.0f, 6.0f}}) {
    EXPECT_EQ(kw::LayOutTextPage(A4At600(), s).error,
              "PrintString: the supplied margins are too large, there is no area to print left on the page.");
  }
}

TEST(PrintStringLayout, RoundsHalvesToEven) {
  kw::PageMetrics m = A4At600();
  m.dpiX = m.dpiY = 100;
  // 12.5 -> 12, 37.5 -> 38; 100 / 8 lines per inch = 12.5 -> 12.
  const auto layout = kw::LayOutTextPage(m, {0.125f, 0.5f, 0.375f, 1.0f, 8.0f});
  EXPECT_EQ(layout.area.left, 12);
  EXPECT_EQ(layout.area.top, 38);
  EXPECT_EQ(layout.lineStep, 12);
}

TEST(PrintStringLayout, LinesPerPageAndPages) {
  const auto layout = kw::LayOutTextPage(A4At600(), {0.75f, 0.5f, 0.75f, 1.0f, 6.0f});
  // area 450..6416, step 100, a line 60 high: tops 450, 550, ... 6350 -> 60 lines.
  EXPECT_EQ(kw::LinesPerTextPage(layout, 60), 60);
  // Pages are rounded up from the line count, and an empty job still takes one page.
  EXPECT_EQ(kw::TextPageCount(0, 60), 1);
  EXPECT_EQ(kw::TextPageCount(60, 60), 1);
  EXPECT_EQ(kw::TextPageCount(61, 60), 2);
  // A line higher than the area still advances the job.
  EXPECT_EQ(kw::LinesPerTextPage(layout, 10000), 1);
}

TEST(GridPrintLayout, PageArithmetic) {
  // 4961 / 600 * 25.4 ≈ 210.01, truncated to 210.
  EXPECT_EQ(kw::WholeMillimetres(4961, 600), 210);
  EXPECT_EQ(kw::WholeMillimetres(7016, 600), 297);
  EXPECT_EQ(kw::GridRowsPerPage(297), 65);  // A4 portrait
  EXPECT_EQ(kw::GridRowsPerPage(210), 40);  // A4 landscape
  // At 10 mm the page holds less than one row, yet the count stays at one.
  EXPECT_EQ(kw::GridRowsPerPage(10), 1);    // never zero
  struct {
    int rows, perPage, pages;
  } cases[] = {{1, 65, 1}, {65, 65, 1}, {66, 65, 2}, {130, 65, 2}, {131, 65, 3}, {1717, 65, 27}};
  for (const auto& c : cases) EXPECT_EQ(kw::GridPageCount(c.rows, c.perPage), c.pages) << c.rows;
}

TEST(GridPrintLayout, ColumnPositions) {
  // The first column starts at 250. Each column then advances by three times its width: 3 * 45 =
  // 135 to reach 385, then 3 * 50 = 150 each.
  EXPECT_EQ(kw::GridColumnPositions({45, 50, 50, 50, 50, 50, 50}),
            (std::vector<int>{250, 385, 535, 685, 835, 985, 1135}));
  // From 27 columns on each column advances by 2.5 times its width, rounded half to even.
  std::vector<int> wide(27, 33);
  const auto x = kw::GridColumnPositions(wide);
  EXPECT_EQ(x[1] - x[0], 82);  // 82.5 -> 82
  EXPECT_EQ(x[26], 250 + 26 * 82);
}

TEST(GridPrintLayout, PlanPutsHeadingsOnPageOneAndRowsInOrder) {
  // Two columns and 70 rows; at 65 rows a page, row 65 falls onto page 2.
  kw::TextGrid grid(2, 70);
  for (int r = 0; r < grid.rows; ++r) grid.At(r, 0) = "r" + std::to_string(r);
  const std::string info[2] = {"Info eins", "Info zwei"};
  kw::GridPrintInput in;
  in.grid = &grid;
  in.columnWidths = {45, 50};
  in.title = "Titel";
  in.dateText = "12.12.2026 10:00:00";
  in.infoLines = info;
  in.physicalWidth = 4961;
  in.physicalHeight = 7016;
  // PlanGridPrint works in tenths of a millimetre on a 2100 by 2970 page, whatever the pixel size
  // passed in.
  const kw::GridPrintPlan plan = kw::PlanGridPrint(in);
  ASSERT_EQ(plan.pageCount, 2);
  ASSERT_EQ(plan.pages.size(), 2u);

  auto find = [](const kw::PrintedPage& page, const std::string& text) -> const kw::PrintedText* {
    for (const auto& t : page.texts)
      if (t.text == text) return &t;
    return nullptr;
  };
  const auto* date = find(plan.pages[0], in.dateText);
  ASSERT_TRUE(date);
  EXPECT_EQ(date->x, 2100 - 200);  // where the date ends
  EXPECT_TRUE(date->rightAligned);
  EXPECT_EQ(date->y, 150);
  EXPECT_TRUE(find(plan.pages[0], "Titel"));
  EXPECT_FALSE(find(plan.pages[1], "Titel"));
  // Info lines recur on every page, while the title appears on page 1 only.
  EXPECT_TRUE(find(plan.pages[1], "Info zwei"));
  const auto* pageText = find(plan.pages[1], "Seite: 2 von 2");
  ASSERT_TRUE(pageText);
  EXPECT_TRUE(pageText->centred);
  EXPECT_EQ(pageText->y, 2970 - 200);

  // The heading row is the first printed row; row 65 opens page 2.
  EXPECT_EQ(find(plan.pages[0], "r0")->y, 350);
  // Rows are 36 tenths apart, starting at 350.
  EXPECT_EQ(find(plan.pages[0], "r64")->y, 350 + 64 * 36);
  EXPECT_EQ(find(plan.pages[1], "r65")->y, 350);
  EXPECT_FALSE(find(plan.pages[0], "r65"));
  // The first rule lies under the heading block at 300. The second lies above the footer at 2970 -
  // 250.
  EXPECT_EQ(plan.pages[0].lines[0].y1, 300);
  EXPECT_EQ(plan.pages[0].lines[1].y1, 2970 - 250);

  in.infoLines = nullptr;
  // Without info lines, none is printed.
  EXPECT_FALSE(find(kw::PlanGridPrint(in).pages[0], "Info eins"));
}

TEST(GridPrintLayout, EverythingStaysInsideThePrintableArea) {
  // 14 columns as wide as a result tab on screen: 3 times their width would need 30 cm.
  kw::TextGrid grid(14, 3);
  const std::vector<int> screen = {26, 32, 26, 32, 26, 32, 26, 32, 26, 32, 90, 90, 110, 110};
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) grid.At(r, c) = "c" + std::to_string(c);
  // Clearing columns 1 to 4 of row 2 lets the long text claim their room.
  grid.At(2, 0) = "Tagesgewinn";  // runs on over the empty cells to its right
  for (int c = 1; c < 5; ++c) grid.At(2, c).clear();
  kw::GridPrintInput in;
  in.grid = &grid;
  in.columnWidths = screen;
  in.dateText = "12.12.2026 10:00:00";
  in.title = "Auswertung";
  in.physicalWidth = 4961;   // A4 portrait at 600 dpi
  in.physicalHeight = 7016;
  // 600 pixels at 600 dpi is 25.4 mm, so the reachable area begins 254 tenths in from each edge.
  in.printableLeft = 600;    // a printer that cannot reach the outer 25.4 mm
  in.printableTop = 600;
  in.printableWidth = 4961 - 1200;
  in.printableHeight = 7016 - 1200;
  const kw::GridPrintPlan plan = kw::PlanGridPrint(in);
  const int left = 254, right = 2100 - 254, bottom = 2970 - 254;
  // The columns start 50 tenths inside the reachable left edge rather than at the usual 250.
  EXPECT_EQ(plan.columnX.front(), 254 + 50);
  EXPECT_LT(plan.cellHeight, 36);  // narrowed columns, smaller font
  for (const auto& t : plan.pages[0].texts) {
    SCOPED_TRACE(t.text);
    // For right-aligned text x is the end, for centred text x is the middle, and otherwise x is
    // the start. This gives the left end of every text.
    const int from = t.rightAligned ? t.x - t.width : t.centred ? t.x - t.width / 2 : t.x;
    EXPECT_GE(from, left);
    EXPECT_LE(from + t.width, right);
    EXPECT_GT(t.width, 0);
    EXPECT_LE(t.y + t.heightTenths, bottom);
  }
  for (const auto& l : plan.pages[0].lines) {
    EXPECT_GE(l.x1, left);
    EXPECT_LE(l.x2, right);
    EXPECT_LE(l.y1, bottom);
  }
  // A cell's room ends before the next column; one that has empty neighbours gets their room too.
  for (const auto& t : plan.pages[0].texts) {
    if (t.text == "c3" && t.y == 350) {
      // A cell gets the distance to the next column minus a gap of 10 tenths.
      EXPECT_EQ(t.width, plan.columnX[4] - plan.columnX[3] - 10);
    }
    if (t.text == "Tagesgewinn") {
      EXPECT_EQ(t.width, plan.columnX[5] - plan.columnX[0] - 10);
    }
    if (t.text == "c13" && t.y == 350) {
      // The last column's room ends at the reachable right edge.
      EXPECT_EQ(t.x + t.width, right);
    }
  }
}

}  // namespace
