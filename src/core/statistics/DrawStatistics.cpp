/*
 * Turns the draw table into 64-bit number sets, where bit x stands for number x, and computes the
 * statistics pages, their texts and their export sheets from them. DrawSets::Refresh must run
 * before any computation, because every computation reads only the cached sets. A period selects
 * the last N sets through PeriodBegin. Single-number counts, neighbour runs, the free search and
 * the combination lists honour the period, while gaps always scan every draw from the newest
 * backwards. BestCombinations keeps a count table per thread and per k, and each run leaves it all
 * zero for the next one.
 */
#include "statistics/DrawStatistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "common/Binomial.h"
#include "common/Combinations.h"
#include "common/Format.h"

namespace kw {

namespace {

// Band thresholds go through RoundHalfEven at long double precision before being narrowed to int.
int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(static_cast<long double>(v))); }

// Highest number; it is also the top bit used in a NumberSet, since bit x stands for number x.
constexpr int kMaxNumber = 49;

std::string Num(std::int64_t v) { return std::to_string(v); }

}  // namespace

// A first number outside 1..49 marks the whole draw as empty (set 0). Later numbers outside the
// range are only skipped, so a draw can yield fewer than six bits.
NumberSet DrawSetOf(const TGewZahlen& draw) {
  if (draw.GZ[0] < 1 || draw.GZ[0] > kMaxNumber) return 0;
  NumberSet s = 0;
  for (auto n : draw.GZ)
    if (n >= 1 && n <= kMaxNumber) s = With(s, n);
  return s;
}

// Rebuilding whenever the size differs means the first call always builds, because builtFrom_
// starts at the largest size_t.
void DrawSets::Refresh(const DrawTable& table) {
  // Draws are appended by a download or by hand; a draw replaced in place needs Invalidate().
  if (builtFrom_ == table.size()) return;
  sets_.clear();
  sets_.reserve(table.size());
  for (const auto& d : table) sets_.push_back(DrawSetOf(d));
  builtFrom_ = table.size();
}

// Example: with 100 sets, period 30 gives 30 and PeriodBegin 70. Period -1 or 250 gives 100, so
// PeriodBegin is never negative.
int DrawSets::PeriodLength(int period) const {
  if (period < 0 || period > Size()) return Size();
  return period;
}

// Worked numbers for N = 100: expectation 12.24 and sigma 3.46 give T1 = 16, T2 = 19, T3 = 23, L1
// = 9, L2 = 5 and L3 = 2. A count of 9..15 is class 4, 5..8 class 5, 2..4 class 6, 0..1 class 7,
// 16..18 class 3, 19..23 class 2, and 24 or more class 1.
SingleNumberStats ComputeSingleNumbers(const DrawSets& sets, int period) {
  SingleNumberStats st;
  const int n = sets.PeriodLength(period);
  st.period = n;
  const auto& all = sets.Sets();
  for (int i = sets.PeriodBegin(period); i < sets.Size(); ++i)
    for (int x = 1; x <= kMaxNumber; ++x)
      if (Contains(all[i], x)) ++st.count[x];
  st.expectation = 6.0 * n / 49.0;
  st.sigma = std::sqrt(6.0 * n * 48.0 / 2401.0);
  // A number is drawn with p = 6/49 per draw: the variance of its count is N·p·(1 − p) = N·6·43/2401.
  st.binomialSigma = std::sqrt(n * 6.0 * 43.0 / 2401.0);
  const double e = st.expectation, s = st.sigma;
  st.T1 = RoundToInt(e + s);
  st.T2 = RoundToInt(e + 2 * s);
  st.T3 = RoundToInt(e + 3 * s);
  st.L1 = std::max(0, RoundToInt(e - s));
  st.L2 = std::max(0, RoundToInt(e - 2 * s));
  st.L3 = std::max(0, RoundToInt(e - 3 * s));
  // When rounding makes two lower thresholds equal, the upper one is raised by one so its band is
  // not empty. L2 is adjusted first, so L1 is compared with the already raised L2. A threshold of
  // 0 is left alone.
  if (st.L2 > 0 && st.L2 == st.L3) st.L2 += 1;
  if (st.L1 > 0 && st.L1 == st.L2) st.L1 += 1;
  if (st.T3 == st.T2) st.T3 -= 1;
  if (st.T2 == st.T1) st.T1 += 1;
  for (int x = 1; x <= kMaxNumber; ++x) {
    const int c = st.count[x];
    int k;
    // The middle band is tested first. The lower bands then cover everything below L1, and a count
    // above T3 falls through to class 1.
    if (st.L1 <= c && c < st.T1) k = 4;
    else if (st.L2 <= c && c < st.L1) k = 5;
    else if (st.L3 <= c && c < st.L2) k = 6;
    else if (c < st.L3) k = 7;
    else if (st.T1 <= c && c < st.T2) k = 3;
    else if (st.T2 <= c && c <= st.T3) k = 2;
    else k = 1;
    st.cls[x] = k;
  }
  // Each label shows its band inclusively by taking one less than the next threshold as the upper
  // bound. The two lowest bands read "irrelevant" when the lower thresholds collapse toward 0 or
  // 1.
  auto& b = st.bandLabel;
  b[1] = "> " + Num(st.T3);
  b[2] = Num(st.T2) + " bis " + Num(st.T3);
  b[3] = Num(st.T1) + " bis " + Num(st.T2 - 1);
  b[4] = Num(st.L1) + " bis " + Num(st.T1 - 1);
  b[5] = Num(st.L2) + " bis " + Num(st.L1 - 1);
  b[6] = (st.L1 == 1 || st.L2 == 0) ? "irrelevant" : Num(st.L3) + " bis " + Num(st.L2 - 1);
  b[7] = (st.L2 == 1 || st.L2 == 0 || st.L3 <= 0) ? "irrelevant" : "< " + Num(st.L3);
  return st;
}

std::vector<int> NumbersByCount(const SingleNumberStats& stats) {
  std::vector<int> order;
  for (int x = 1; x <= kMaxNumber; ++x) order.push_back(x);
  // The stable sort keeps the ascending number order among equal counts, which gives the tie rule.
  std::stable_sort(order.begin(), order.end(), [&stats](int a, int b) { return stats.count[a] < stats.count[b]; });
  return order;
}

std::string SingleNumbersHeader(int period) {
  return "Auswertung f\xC3\xBCr " + Num(period) + " Ziehungen (" + Num(6LL * period) + " Zahlen)";
}

std::string SingleNumbersLegendHeader(int period) { return Num(6LL * period) + " Zahlen"; }

std::string ExpectationText(int period) { return FormatNumber(6.0 * period / 49.0, 1); }

// Walks from the newest draw backwards, keeping in open the numbers not yet met. Every draw that
// misses an open number adds one to that number's gap, and the walk stops once all 49 have been
// met. Example: a number last drawn four draws before the end is missed by the three newer draws
// and gets gap 3. A number in the newest draw gets 0, and one never drawn gets the number of
// draws.
GapStats ComputeGaps(const DrawSets& sets) {
  GapStats g;
  g.draws = sets.Size();
  NumberSet open = 0;
  for (int x = 1; x <= kMaxNumber; ++x) open = With(open, x);
  const auto& all = sets.Sets();
  for (int i = sets.Size() - 1; i >= 0 && open != 0; --i) {
    const NumberSet missing = open & ~all[i];
    for (int x = 1; x <= kMaxNumber; ++x)
      if (Contains(missing, x)) ++g.gap[x];
    open = missing;
  }
  // Buckets the numbers by gap value from 0 upwards, in ascending number within a value. It stops
  // as soon as all 49 are placed, since no gap exceeds the number of draws.
  for (int v = 0; v <= sets.Size() && static_cast<int>(g.order.size()) < kMaxNumber; ++v)
    for (int x = 1; x <= kMaxNumber; ++x)
      if (g.gap[x] == v) g.order.push_back(x);
  return g;
}

int GapClass(int gap) {
  if (gap <= 0) return 4;
  if (gap <= 9) return 3;
  if (gap <= 23) return 5;
  if (gap <= 37) return 6;
  return 7;
}

// Bit s of a set is number s, so shifting right by s and masking the low runLength bits tests s
// through s+L-1 at once. Example for L = 3: r has 48 entries with index 0 unused, and s = 47 tests
// 47, 48 and 49, the last run that fits.
std::vector<std::int32_t> ComputeNeighbours(const DrawSets& sets, int period, int runLength) {
  if (runLength < 2 || runLength > 6) return {};
  std::vector<std::int32_t> r(51 - runLength, 0);  // index 1..50-L
  const NumberSet run = (NumberSet{1} << runLength) - 1;
  const auto& all = sets.Sets();
  for (int i = sets.PeriodBegin(period); i < sets.Size(); ++i)
    for (int s = 1; s <= 50 - runLength; ++s)
      if (((all[i] >> s) & run) == run) ++r[s];
  return r;
}

std::vector<int> RunsByCount(const std::vector<std::int32_t>& runs) {
  std::vector<int> order;
  // Starts at 1 because index 0 of the run counts is never filled.
  for (int s = 1; s < static_cast<int>(runs.size()); ++s) order.push_back(s);
  std::stable_sort(order.begin(), order.end(), [&runs](int a, int b) { return runs[a] < runs[b]; });
  return order;
}

std::string NeighbourLabel(int start, int runLength) { return Num(start) + " - " + Num(start + runLength - 1); }

std::string NeighboursHeader(int period) {
  return "Auswertung f\xC3\xBCr " + Num(period) + " Ziehungen (max. " + Num(5LL * period) + " Nachbarn)";
}

std::vector<int> FindDrawsWith(const DrawSets& sets, int period, NumberSet chosen) {
  std::vector<int> out;
  // An empty choice is contained in every draw, so it yields no match instead. The indices match
  // the table because Refresh builds one set per table row, in table order.
  if (chosen == 0) return out;
  const auto& all = sets.Sets();
  for (int i = sets.PeriodBegin(period); i < sets.Size(); ++i)
    if ((all[i] & chosen) == chosen) out.push_back(i);
  return out;
}

const std::array<const char*, 5> kFreeSearchRowTitles{"Suche", "Kombi-Typ", "Kombi-Zahlen", "Ausspielungen",
                                                      "Aufgetreten"};

std::array<std::string, 5> FreeSearchColumn(int searchNumber, NumberSet chosen, int period, int matches) {
  return {Num(searchNumber), Num(CountOf(chosen)), NumberText(chosen), Num(period), Num(matches)};
}

namespace {

// counts: C(49, k) zeros on entry, and again on a normal return.
ComboLists BestCombinationsWith(std::int32_t* counts, const DrawSets& sets, int period, int k) {
  ComboLists out;

  // Frequency of every k-combination by its rank, from each draw's own subsets. Number x is
  // element x - 1 of the ranked sets.
  struct Seen {
    std::uint64_t lexKey;  // the numbers packed high to low: ascending key = lexicographic order
    NumberSet combo;
    std::size_t rank;
  };
  std::vector<Seen> seen;
  const auto& all = sets.Sets();
  std::int32_t maxCount = 0;
  for (int d = sets.PeriodBegin(period); d < sets.Size(); ++d) {
    // Shifting by one makes number x bit x - 1, so the subsets handed back are over 0-based
    // elements. r is used directly as the index into counts.
    ForEachSubsetOf(all[d] >> 1, k, [&](std::uint64_t r, std::uint64_t subset) {
      const auto rank = static_cast<std::size_t>(r);
      // Only the first sighting of a rank goes into seen. seen therefore lists each drawn
      // combination once, and later it resets exactly the touched counters.
      if (counts[rank]++ == 0) {
        std::uint64_t key = 0;
        // Each step shifts the key up and puts the next ascending number in the low byte, so the
        // smallest number ends in the highest byte: {3, 7, 12} gives 0x03070C. With a fixed k
        // every key has the same width, so numeric order equals lexicographic order; k up to 5
        // uses 40 bits.
        for (std::uint64_t rest = subset; rest != 0; rest &= rest - 1)
          key = (key << 8) | static_cast<std::uint64_t>(std::countr_zero(rest) + 1);
        seen.push_back({key, subset << 1, rank});
      }
      maxCount = std::max(maxCount, counts[rank]);
    });
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return x.lexKey < y.lexKey; });

  // TOP: the visit in lexicographic order inserts a combination with count j > 0 when fewer than
  // 500 earlier ones have a count >= j, behind the equal ones; what is left after the last visit
  // is the 500 most frequent, earlier first among equal counts.
  // FLOP: the 500 least frequent combinations not in that TOP, among equal counts the one visited
  // last first. Only the last 500 visited of each count can be among them, since those of one
  // count that stay in TOP are its earliest.
  std::vector<std::int32_t> atLeast(static_cast<std::size_t>(maxCount) + 2, 0);
  std::vector<std::uint32_t> topCandidates;  // indices into seen
  struct Ring {
    std::vector<std::uint32_t> items;  // indices into seen
    std::size_t head = 0;              // oldest once full
  };
  std::vector<Ring> byCount(static_cast<std::size_t>(maxCount) + 1);
  // atLeast[v] counts the combinations already visited with a count of at least v, capped at 500.
  // It is sized maxCount + 2 so that index c is valid for every count. A combination becomes a TOP
  // candidate only when fewer than 500 earlier ones tie or outrank it. The ring for its count
  // keeps the last 500 of that count visited.
  for (std::uint32_t idx = 0; idx < seen.size(); ++idx) {
    const std::int32_t c = counts[seen[idx].rank];
    if (atLeast[c] < kComboListSize) topCandidates.push_back(idx);
    Ring& ring = byCount[static_cast<std::size_t>(c)];
    if (ring.items.size() < kComboListSize) {
      ring.items.push_back(idx);
    } else {
      ring.items[ring.head] = idx;
      ring.head = (ring.head + 1) % kComboListSize;
    }
    // Updating downward stops at the first level already at 500, because every lower level is at
    // least as large and also capped.
    for (std::int32_t v = c; v >= 1 && atLeast[v] < kComboListSize; --v) ++atLeast[v];
  }
  // Candidates are in visit order, so the stable sort by descending count keeps lexicographic
  // order among ties before the cut to 500.
  std::stable_sort(topCandidates.begin(), topCandidates.end(), [&](std::uint32_t x, std::uint32_t y) {
    return counts[seen[x].rank] > counts[seen[y].rank];
  });
  if (topCandidates.size() > kComboListSize) topCandidates.resize(kComboListSize);
  std::vector<bool> inTop(seen.size(), false);
  for (std::uint32_t idx : topCandidates) {
    inTop[idx] = true;
    out.top.push_back({seen[idx].combo, counts[seen[idx].rank]});
  }

  // FLOP: first the count-0 combinations, last visited first (walking backwards from 45..49).
  int a[6];
  // Starts at the last combination in lexicographic order, {45..49} for k = 5 or {48, 49} for k =
  // 2, and steps to predecessors. A count-0 combination can never be in TOP.
  for (int i = 0; i < k; ++i) a[i] = kMaxNumber - k + 1 + i;
  while (out.flop.size() < kComboListSize) {
    NumberSet combo = 0;
    for (int i = 0; i < k; ++i) combo = With(combo, a[i]);
    if (counts[ColexRank(combo >> 1)] == 0) out.flop.push_back({combo, 0});
    // The predecessor lowers the rightmost element above its minimum and resets everything to its
    // right to the highest values. For example, {47, 49} becomes {47, 48}, and {47, 48} becomes
    // {46, 49}. Reaching {1..k} ends the walk.
    int i = k - 1;  // lexicographic predecessor
    while (i >= 0 && a[i] == (i == 0 ? 1 : a[i - 1] + 1)) --i;
    if (i < 0) break;
    --a[i];
    for (int j = i + 1; j < k; ++j) a[j] = kMaxNumber - k + 1 + j;
  }
  // Then counts from 1 upwards, reading each ring newest first. Once a ring is full, its newest
  // entry sits just before head, hence the modulo.
  for (std::int32_t v = 1; v <= maxCount && out.flop.size() < kComboListSize; ++v) {
    const Ring& ring = byCount[static_cast<std::size_t>(v)];
    const std::size_t n = ring.items.size();
    for (std::size_t back = 0; back < n && out.flop.size() < kComboListSize; ++back) {
      const std::size_t pos = (n < kComboListSize) ? n - 1 - back : (ring.head + n - 1 - back) % n;
      const std::uint32_t idx = ring.items[pos];
      if (!inTop[idx]) out.flop.push_back({seen[idx].combo, v});
    }
  }
  // Resets only the ranks seen in this run, which keeps the table all zero for the next call
  // without clearing all C(49, k) entries.
  for (const Seen& s : seen) counts[s.rank] = 0;
  return out;
}

}  // namespace

ComboLists BestCombinations(const DrawSets& sets, int period, int k) {
  if (k < 2 || k > 5) return {};
  // The count table is kept per thread and k; a run clears only the entries it touched.
  thread_local std::array<std::vector<std::int32_t>, 6> tables;
  std::vector<std::int32_t>& table = tables[static_cast<std::size_t>(k)];
  // Growing with zeros is enough: entries already present are zero because each run clears what it
  // touched, and an exception clears the whole table. C(49, 5) alone is 1,906,884 entries.
  table.resize(static_cast<std::size_t>(Binomial(kMaxNumber, k)), 0);
  try {
    return BestCombinationsWith(table.data(), sets, period, k);
  } catch (...) {
    std::fill(table.begin(), table.end(), 0);
    throw;
  }
}

TextGrid SingleNumbersExportGrid(const SingleNumberStats& stats) {
  // TextGrid takes columns, then rows, and At takes row, then column. Row 0 holds the headings and
  // row x holds number x.
  TextGrid grid(2, 50);
  grid.At(0, 0) = "Zahl";
  grid.At(0, 1) = "Häufigkeit";
  for (int x = 1; x <= 49; ++x) {
    grid.At(x, 0) = std::to_string(x);
    grid.At(x, 1) = std::to_string(stats.count[std::size_t(x)]);
  }
  return grid;
}

TextGrid GapsExportGrid(const GapStats& gaps) {
  TextGrid grid(2, 50);
  grid.At(0, 0) = "Zahl";
  grid.At(0, 1) = "Seit Ziehungen...";
  for (int x = 1; x <= 49; ++x) {
    grid.At(x, 0) = std::to_string(x);
    grid.At(x, 1) = std::to_string(gaps.gap[std::size_t(x)]);
  }
  return grid;
}

TextGrid NeighboursExportGrid(const std::vector<std::int32_t>& runs, const std::vector<int>& starts, int runLength) {
  std::vector<int> shown;
  for (int s : starts)
    if (s >= 1 && s <= 50 - runLength && std::size_t(s) < runs.size()) shown.push_back(s);
  TextGrid grid(2, static_cast<int>(shown.size()) + 1);
  grid.At(0, 0) = "Nachbarn";
  grid.At(0, 1) = "Häufigkeit";
  for (std::size_t r = 0; r < shown.size(); ++r) {
    grid.At(int(r) + 1, 0) = NeighbourLabel(shown[r], runLength);
    grid.At(int(r) + 1, 1) = std::to_string(runs[std::size_t(shown[r])]);
  }
  return grid;
}

TextGrid ComboExportGrid(const std::vector<ComboEntry>& list, int k) {
  const int rows = static_cast<int>(list.size());
  // The columns are the position, k numbers and the count. The numbers are read from bits 1..49 in
  // ascending order, stopping after k.
  TextGrid grid(k + 2, rows + 1);
  grid.At(0, 0) = "Position";
  for (int c = 1; c <= k; ++c) grid.At(0, c) = "K" + std::to_string(c);
  grid.At(0, k + 1) = "Häufigkeit";
  for (int r = 0; r < rows; ++r) {
    const ComboEntry& e = list[std::size_t(r)];
    grid.At(r + 1, 0) = std::to_string(r + 1);
    int c = 1;
    for (int x = 1; x <= 49 && c <= k; ++x)
      if (e.combo & (NumberSet(1) << x)) grid.At(r + 1, c++) = std::to_string(x);
    grid.At(r + 1, k + 1) = std::to_string(e.count);
  }
  return grid;
}

std::string ComboExpectationText(int period, int k) {
  // Expected draws holding a given k-combination are period × C(6, k) / C(49, k). For k = 2 and
  // 1,000 draws that is 1000 × 15 / 1176 ≈ 12.76.
  const double v = static_cast<double>(period) * static_cast<double>(Binomial(6, k)) /
                   static_cast<double>(Binomial(49, k));
  return "Erwartungswert: " + FormatNumber(v, 2);
}

std::string ComboChecksText(int period, int k) {
  // One check per draw and combination: 3,600 draws with k = 2 give 3600 × 1176 = 4,233,600,
  // formed in 64 bits.
  const auto checks = static_cast<std::int64_t>(period) * static_cast<std::int64_t>(Binomial(49, k));
  return "Pr\xC3\xBC" "froutinen: " + FormatGrouped(Num(checks));
}

std::string ComboListCaption(bool top, int k, int period) {
  std::string caption = std::string("Die 500 ") + (top ? "TOP" : "FLOP") + "-Kombinationen\n";
  if (k < 2) return caption + "(noch nicht berechnet)";
  return caption + "aus " + Num(k) + " Zahlen in " + FormatGrouped(Num(period)) + " Ziehungen";
}

std::string GapsScopeText(int draws) {
  return "Gez\xC3\xA4hlt \xC3\xBC" "ber alle " + FormatGrouped(Num(draws)) +
         " Ziehungen, unabh\xC3\xA4ngig vom gew\xC3\xA4hlten Zeitraum.";
}

std::string DurationText(std::int64_t ms) {
  if (ms < 0) ms = 0;
  // Milliseconds are truncated to tenths, and hours are not wrapped: 3,723,456 ms gives 37,234
  // tenths and "Dauer: 1:02:03,4".
  const std::int64_t tenths = ms / 100;
  const std::int64_t h = tenths / 36000, m = tenths / 600 % 60, s = tenths / 10 % 60, t = tenths % 10;
  auto two = [](std::int64_t v) {
    std::string r = Num(v);
    if (v < 10) r.insert(r.begin(), '0');
    return r;
  };
  return "Dauer: " + Num(h) + ":" + two(m) + ":" + two(s) + "," + Num(t);
}

}  // namespace kw
