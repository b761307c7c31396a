/*
 * Turns a popularity model into what the row windows, slip tables, statistics page and generator
 * show. Every per-row figure comes from Factor4, the model's factor for class kShownFactorClass,
 * and a null or refusing model gives no figure. CellNumber reads grid cells as numbers, which are
 * gathered into one NumberSet per row, and CellOfValue turns a factor into text and tone.
 * FactorColumn and SlipTableFactors build a column whose entry 0 is the heading, and
 * WithFactorColumn appends it to a grid. The two sort functions order rows by factor, highest
 * first, with rows that have no factor last.
 */
#include "popularity/PopularityColumn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "grid/RowGrids.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace {

// A null model gives no factor; every other refusal (an error, a row size outside 6..16, stray
// bits) comes from PopularityFactor's own checks.
std::optional<double> Factor4(const PopularityModel* model, NumberSet row) {
  if (!model) return std::nullopt;
  return PopularityFactor(*model, kShownFactorClass, row);
}

// Reads a cell as a lottery number: leading and trailing blanks are trimmed, and the rest must
// parse whole as 1..49, otherwise the result is 0, which callers treat as no number. " 7 " gives
// 7; "7a", "50", "0,87" and a blank cell give 0.
int CellNumber(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return 0;
  // A non-blank character exists at this point, so find_last_not_of cannot return npos.
  const std::size_t b = text.find_last_not_of(' ') + 1;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data() + a, text.data() + b, value);
  return ec == std::errc() && end == text.data() + b && value >= 1 && value <= 49 ? value : 0;
}

}  // namespace

namespace {

// Sets value, two-decimal text and tone; the caller decides what a missing factor shows, since a
// default FactorCell already holds the dash.
FactorCell CellOfValue(double f, const NumberLocale& loc) {
  FactorCell cell;
  cell.value = f;
  cell.text = FormatNumber(f, 2, loc);
  // Toned by the value shown, so "0,85" and "1,15" stay plain whatever lies behind them.
  const long hundredths = std::lround(f * 100);
  // Worked cases: 0.846 rounds to 85 hundredths and stays Plain, 0.844 rounds to 84 and is Low,
  // 1.16 gives 116 and is High.
  cell.tone = hundredths < 85 ? FactorTone::Low : hundredths > 115 ? FactorTone::High : FactorTone::Plain;
  return cell;
}

// The model's refusal as a statement: a column or a page does not break anything off.
std::string WithoutRefusalEnd(std::string text) {
  // Only this exact trailing phrase, with its two line breaks, is cut; any other text comes back
  // unchanged.
  const std::string end = "\n\nIch breche ab.";
  if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
    text.resize(text.size() - end.size());
  return text;
}

}  // namespace

// Without a factor the cell is the default: the dash, plain tone, no value.
FactorCell FactorCellOf(const PopularityModel* model, NumberSet row, const NumberLocale& loc) {
  const auto f = Factor4(model, row);
  return f ? CellOfValue(*f, loc) : FactorCell{};
}

// Any row that is not exactly six numbers, or that has no factor, makes the whole cell a dash
// rather than a mean of the others. Two rows with factors 0.9 and 1.1 give a mean of 1.0, toned
// Plain.
FactorCell FactorCellOfRows(const PopularityModel* model, const std::vector<NumberSet>& rows, const NumberLocale& loc) {
  if (rows.empty()) return {};
  double sum = 0;
  for (NumberSet row : rows) {
    if (CountOf(row) != 6) return {};
    const auto f = Factor4(model, row);
    if (!f) return {};
    sum += *f;
  }
  return CellOfValue(sum / static_cast<double>(rows.size()), loc);
}

// A row index out of range gives the empty set. first is clamped to 0 and last to the final
// column, so callers may pass wide bounds.
NumberSet GridRowNumbers(const TextGrid& grid, int row, int first, int last) {
  NumberSet set = 0;
  if (row < 0 || row >= grid.rows) return set;
  for (int c = std::max(first, 0); c <= last && c < grid.columns; ++c)
    if (const int n = CellNumber(grid.At(row, c))) set = With(set, n);
  return set;
}

std::vector<FactorCell> FactorColumn(const TextGrid& grid, int first, int last, const PopularityModels& models,
                                     const NumberLocale& loc, int maxNumbers) {
  // Holds at least one cell, so the heading has a place even in a grid without rows; every data
  // row starts as the dash.
  std::vector<FactorCell> column(static_cast<std::size_t>(std::max(grid.rows, 1)));
  column[0].text = kFactorHeading;
  for (int r = 1; r < grid.rows; ++r) {
    // A row with more than maxNumbers numbers keeps the default dash. A row of one to five numbers
    // reaches FactorCellOf and also gets the dash from PopularityFactor's size check. Only the
    // Saturday model is used here.
    const NumberSet row = GridRowNumbers(grid, r, first, last);
    // An empty row stays empty rather than "–".
    if (row == 0)
      column[static_cast<std::size_t>(r)].text.clear();
    else if (CountOf(row) <= maxNumbers)
      column[static_cast<std::size_t>(r)] = FactorCellOf(models.saturday, row, loc);
  }
  return column;
}

std::vector<FactorCell> SlipTableFactors(const std::vector<std::vector<std::string>>& rows, bool system,
                                         const PopularityModels& models, const NumberLocale& loc) {
  constexpr int kNormalFirst = 2, kNormalDays = 11, kSystemName = 2, kSystemFirst = 5, kSystemDays = 34;
  std::vector<FactorCell> column(std::max<std::size_t>(rows.size(), 1));
  column[0].text = kFactorHeading;
  // Columns past a row's end read as an empty string instead of indexing beyond the row.
  auto cellOf = [](const std::vector<std::string>& row, int c) -> const std::string& {
    static const std::string empty;
    return c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : empty;
  };
  // Carries the day from a slip's first row down to the rows below it, so each slip's first row
  // must come before its other rows. A first row whose day cell is anything but "Mi." switches
  // back to Saturday.
  bool wednesday = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // Only a slip's first row names the slip and its days; the rows below it share them.
    if (!cellOf(row, 1).empty()) wednesday = cellOf(row, system ? kSystemDays : kNormalDays) == "Mi.";
    // Null when that day's model is not fitted; FactorCellOf then yields the dash.
    const PopularityModel* model = models.For(wednesday);
    if (!system) {
      NumberSet six = 0;
      for (int c = kNormalFirst; c < kNormalFirst + 6; ++c)
        if (const int n = CellNumber(cellOf(row, c))) six = With(six, n);
      // A row with no number at all gets an empty cell; a row of one to five numbers goes on to
      // FactorCellOf and gets the dash.
      column[r] = six == 0 ? FactorCell{""} : FactorCellOf(model, six, loc);
      continue;
    }
    // Searches entries 1..kSlipSystemCount for a name equal to column 2. s stays 0 for an empty or
    // unknown name, and that row gets an empty cell.
    int s = 0;
    for (int i = 1; i < kSlipSystemCount + 1 && s == 0; ++i)
      if (!cellOf(row, kSystemName).empty() && ScheinSysteme()[static_cast<std::size_t>(i)].name == cellOf(row, kSystemName)) s = i;
    if (s == 0) {
      column[r].text.clear();
      continue;
    }
    // z is the system's count of numbers, read from the columns that start at 5; for z = 8,
    // columns 5 to 12 are read.
    const int z = ScheinSysteme()[static_cast<std::size_t>(s)].z;
    std::vector<int> numbers;
    for (int c = kSystemFirst; c < kSystemFirst + z; ++c) numbers.push_back(CellNumber(cellOf(row, c)));
    std::vector<NumberSet> sixes;
    // A missing or unreadable number appears as 0 in numbers and leaves sixes empty, which
    // FactorCellOfRows turns into the dash. Otherwise the system is expanded and the mean factor
    // of its rows is shown.
    if (std::find(numbers.begin(), numbers.end(), 0) == numbers.end())
      for (const Row6& r6 : ExpandSlipSystem(s, numbers)) sixes.push_back(SetOf(std::vector<int>(r6.begin(), r6.end())));
    column[r] = FactorCellOfRows(model, sixes, loc);
  }
  return column;
}

TextGrid WithFactorColumn(const TextGrid& grid, const std::vector<FactorCell>& column) {
  // The result is one column wider with the same rows, and the tag is carried over. Rows beyond
  // the end of column get a blank cell, and extra entries in column are ignored.
  TextGrid out(grid.columns + 1, grid.rows);
  out.tag = grid.tag;
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) out.At(r, c) = grid.At(r, c);
    out.At(r, grid.columns) = static_cast<std::size_t>(r) < column.size() ? column[static_cast<std::size_t>(r)].text
                                                                         : std::string();
  }
  return out;
}

void SortGridByFactor(TextGrid& grid, const PopularityModel* model) {
  // Needs a usable model, a heading row plus at least two data rows, and at least one number
  // column; otherwise the grid is left as it is.
  if (!model || !model->error.empty() || grid.rows < 3 || grid.columns < 2) return;
  const int rows = grid.rows - 1;
  std::vector<std::optional<double>> f(static_cast<std::size_t>(rows));
  // Row r's factor is stored at index r - 1, and row 0, the heading, is not sorted. Numbers are
  // read from every column after the first, so an appended factor column's text such as "0,87"
  // counts as no number.
  for (int r = 1; r <= rows; ++r) f[static_cast<std::size_t>(r - 1)] = Factor4(model, GridRowNumbers(grid, r, 1, grid.columns - 1));
  std::vector<int> order(static_cast<std::size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  // Sorts by factor, highest first; a row with a factor comes before one without. Two rows without
  // a factor compare equal, so stable_sort keeps their order.
  std::stable_sort(order.begin(), order.end(), [&f](int a, int b) {
    const auto& fa = f[static_cast<std::size_t>(a)];
    const auto& fb = f[static_cast<std::size_t>(b)];
    if (fa && fb) return *fa > *fb;
    return fa.has_value() && !fb.has_value();
  });
  // The copy keeps row 0 and the tag. Each data row is rewritten from its source row, and column 0
  // is renumbered 1, 2, … in the new order.
  TextGrid sorted = grid;
  for (int r = 1; r <= rows; ++r) {
    const int from = order[static_cast<std::size_t>(r - 1)] + 1;
    for (int c = 1; c < grid.columns; ++c) sorted.At(r, c) = grid.At(from, c);
    sorted.At(r, 0) = RowNumberText(r);
  }
  grid = std::move(sorted);
}

void SortRowsByFactor(std::vector<NumberSet>& rows, const PopularityModel* model) {
  // Uses the same order as SortGridByFactor. Each factor is computed once before sorting, because
  // one factor may sum over thousands of rows of six.
  if (!model || !model->error.empty()) return;
  std::vector<std::pair<std::optional<double>, NumberSet>> keyed;
  keyed.reserve(rows.size());
  for (NumberSet r : rows) keyed.emplace_back(Factor4(model, r), r);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first && b.first) return *a.first > *b.first;
    return a.first.has_value() && !b.first.has_value();
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

std::string FactorLegend(const PopularityModel* model, bool wednesday) {
  std::string text =
      "Quote \xC3\x97: So viel zahlt diese Reihe bei 4 Richtigen voraussichtlich im Vergleich zum Mittel "
      "(1,00), gelernt aus den Quoten der ";
  text += wednesday ? "Mittwochsziehungen" : "Samstagsziehungen (Scheine nur für Mittwoch: der Mittwochsziehungen)";
  text +=
      ". Rot unter 0,85: viel gespielte Zahlen, ein Gewinn wird mit vielen geteilt. Grün über 1,15: selten "
      "gespielte Zahlen. Die Gewinnchance ist für jede Reihe gleich. Mehr dazu in der Hilfe „Beliebte und unbeliebte "
      "Reihen“.";
  // A missing model and a refusing model each add a note; a refusal is shown without its closing
  // phrase.
  if (!model)
    text += "\n\nDie Quoten sind noch nicht geladen.";
  else if (!model->error.empty())
    text += "\n\n" + WithoutRefusalEnd(model->error);
  return text;
}

// --- the statistics page --------------------------------------------------------------

PopularityPageFigures PopularityPage(const PopularityModel& model, bool wednesday, const NumberLocale& loc) {
  PopularityPageFigures p;
  const std::string day = wednesday ? "Mittwochsziehungen" : "Samstagsziehungen";
  // A model with no draws and no error is treated as not yet loaded.
  if (!model.error.empty() || model.draws == 0) {
    p.error = "Für die " + day + " gibt es keine Quotenprognose.\n\n" +
              (model.error.empty() ? std::string("Die Quoten sind noch nicht geladen.") : WithoutRefusalEnd(model.error));
    return p;
  }
  // checked is the size of the newer block that R² was measured on: for 100 draws, trainDraws is
  // 70, so checked is 30.
  const int checked = model.draws - model.trainDraws;
  p.summary = "Die Quotenprognose der " + day + " lernt aus " + FormatGrouped(std::to_string(model.draws)) +
              " Ziehungen seit dem 04.05.2013, zu denen alle drei Quoten bekannt sind. Geprüft wurde sie ehrlich: "
              "Gelernt aus den älteren " + FormatGrouped(std::to_string(model.trainDraws)) +
              " Ziehungen, sagte sie die Quoten der neueren " + FormatGrouped(std::to_string(checked)) +
              " vorher. Das Bestimmtheitsmaß R² sagt, welcher Anteil der Schwankung der Quoten dort erklärt wurde "
              "(1 = alles, 0 = nichts):";
  for (int k = 0; k < kPopularityClasses; ++k) {
    p.classNames[static_cast<std::size_t>(k)] = std::to_string(k + 3) + " Richtige";
    const double r2 = model.classes[static_cast<std::size_t>(k)].r2;
    // R² values between -0.005 and 0.005 are passed as exactly 0.0 before being formatted with two
    // decimals.
    p.r2[static_cast<std::size_t>(k)] = FormatNumber(std::fabs(r2) < 0.005 ? 0.0 : r2, 2, loc);
  }
  // The six numbers with the lowest effect, with none excluded.
  p.popular = "Am häufigsten gespielt werden die " + NumberText(MostPopularNumbers(model, 6, 0)) +
              ". Das Diagramm zeigt je Zahl, um wie viel Prozent die Quote für 4 Richtige im Mittel höher (grün) "
              "oder niedriger (rot) ist, wenn diese Zahl gezogen wird. Die Gewinnchance ist für jede Zahl gleich.";
  p.chartTitle = "Beliebtheit der Zahlen (" + day + ")";
  p.valueAxis = "Quote 4 Richtige, %";
  for (int n = 1; n <= 49; ++n)
    p.effectPercent[static_cast<std::size_t>(n)] = (std::exp(NumberEffect(model, kShownFactorClass, n)) - 1) * 100;
  return p;
}

// --- the generator ----------------------------------------------------------------------

NumberSet MostPopularNumbers(const PopularityModel& model, int count, NumberSet exclude) {
  // Returns the empty set for a refusing or unfitted model, or for a count below 1.
  if (!model.error.empty() || model.draws == 0 || count <= 0) return 0;
  std::vector<int> candidates;
  for (int n = 1; n <= 49; ++n)
    if (!Contains(exclude, n)) candidates.push_back(n);
  // The lowest effect on the quota is the most played number; ties go to the smaller number.
  std::stable_sort(candidates.begin(), candidates.end(), [&model](int a, int b) {
    return NumberEffect(model, kShownFactorClass, a) < NumberEffect(model, kShownFactorClass, b);
  });
  NumberSet set = 0;
  // When exclude leaves fewer than count numbers, all the remaining ones are taken.
  for (int i = 0; i < count && i < static_cast<int>(candidates.size()); ++i) set = With(set, candidates[static_cast<std::size_t>(i)]);
  return set;
}

std::vector<NumberSet> KeepUnpopularRows(const std::vector<NumberSet>& candidates, int keep,
                                         const PopularityModel& model) {
  const std::size_t n = candidates.size();
  // A keep of zero or less keeps nothing. A keep at or above the number of candidates returns them
  // all in their order without computing any factor.
  if (keep <= 0) return {};
  if (static_cast<std::size_t>(keep) >= n) return candidates;
  std::vector<double> f(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A missing factor becomes -1.0, below every real factor, since each factor is a mean of
    // positive terms exp(score) / meanScale.
    f[i] = PopularityFactor(model, kShownFactorClass, candidates[i]).value_or(-1.0);
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The stable descending sort keeps the earlier row first among equal factors, so the cut after
  // keep rows drops the later ones. For factors {1.2, 0.8, 1.2} and keep 2, the order begins 0, 2,
  // and rows 0 and 2 are returned in drawn order.
  std::stable_sort(order.begin(), order.end(), [&f](std::size_t a, std::size_t b) { return f[a] > f[b]; });
  order.resize(static_cast<std::size_t>(keep));
  std::sort(order.begin(), order.end());  // back into the drawn order
  std::vector<NumberSet> kept;
  kept.reserve(order.size());
  for (std::size_t i : order) kept.push_back(candidates[i]);
  return kept;
}

}  // namespace kw
