/*
 * Builds a result page from a catalogue system and the chosen numbers, redraws its rows in a
 * random number order, and sorts a result grid by its numbers. BuildResultPage fills the system, P
 * and B that ReassignRows later reads.
 */
#include "tipcenter/ResultPage.h"

#include <algorithm>
#include <charconv>

#include "grid/RowGrids.h"
#include "systems/Descriptions.h"
#include "systems/SlipSystems.h"
#include "tipcenter/BudgetSearch.h"

namespace kw {

ResultPage BuildResultPage(int run, int sub, int n, NumberSet pool, NumberSet banks, const NumberLocale& loc) {
  ResultPage page;
  page.system = n;
  page.caption = ResultPageCaption(run, sub);
  page.P = SortedNumbers(pool);
  page.B = SortedNumbers(banks);
  const TCenterSystem* system = CenterSystem(n);
  // An unknown system number leaves a page with caption and numbers but no rows or description.
  if (!system) return page;
  page.rows = ExpandCenterSystem(n, page.P, page.B);
  // Systems 1..9 are the reduced slip systems 1..9 and are named after them.
  const std::string slipName = n <= 9 ? ScheinSysteme()[static_cast<std::size_t>(n)].name : "";
  page.description = CenterSystemDescription(n, *system, slipName, page.B, loc);
  return page;
}

std::vector<Row6> ReassignRows(const ResultPage& page, const RandomSource& random) {
  // Checked first, so no random draws happen for a full system or an empty page.
  if (IsFullCenterSystem(page.system) || page.rows.empty()) return {};
  const int z = static_cast<int>(page.P.size());
  std::vector<int> Q;
  std::vector<bool> taken(page.P.size(), false);
  while (static_cast<int>(Q.size()) < z) {
    // Each draw must lie in 0..z-1. An already taken position is drawn again until all z positions
    // are used.
    const int i = random(z);
    if (taken[static_cast<std::size_t>(i)]) continue;
    taken[static_cast<std::size_t>(i)] = true;
    Q.push_back(page.P[static_cast<std::size_t>(i)]);
  }
  return ExpandCenterSystem(page.system, Q, page.B);
}

namespace {

constexpr int kNoNumber = 1000;  // sorts after every number

int CellNumber(const std::string& text) {
  std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return kNoNumber;
  const std::size_t b = text.find_last_not_of(' ') + 1;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data() + a, text.data() + b, value);
  if (ec != std::errc() || end != text.data() + b || value < 1 || value > 49) return kNoNumber;
  return value;
}

}  // namespace

void SortResultRows(TextGrid& grid) {
  // Needs the row-number column plus six number columns, and at least one row under header row 0.
  if (grid.columns < 7 || grid.rows < 2) return;
  struct Line {
    std::array<int, 6> key;
    std::array<std::string, 6> cells;
  };
  std::vector<Line> lines;
  lines.reserve(static_cast<std::size_t>(grid.rows - 1));
  for (int r = 1; r < grid.rows; ++r) {
    std::array<std::pair<int, std::string>, 6> cells;
    for (int c = 0; c < 6; ++c) cells[static_cast<std::size_t>(c)] = {CellNumber(grid.At(r, c + 1)), grid.At(r, c + 1)};
    // Stable, so cells without a number keep their left-to-right order behind the numbers.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Line line;
    for (std::size_t c = 0; c < 6; ++c) {
      line.key[c] = cells[c].first;
      line.cells[c] = std::move(cells[c].second);
    }
    lines.push_back(std::move(line));
  }
  // std::array compares element by element, so {3, 7, …} sorts before {3, 9, …}.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) { return x.key < y.key; });
  for (int r = 1; r < grid.rows; ++r) {
    Line& line = lines[static_cast<std::size_t>(r - 1)];
    // Row numbers are rewritten from 1 rather than carried along with their rows.
    grid.At(r, 0) = RowNumberText(r);
    for (int c = 0; c < 6; ++c) grid.At(r, c + 1) = std::move(line.cells[static_cast<std::size_t>(c)]);
  }
}

}  // namespace kw
