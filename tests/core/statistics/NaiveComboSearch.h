#pragma once
// Reference for the best-combination search: every k-combination in lexicographic order,
// tested against every draw of the period and inserted into TOP by shifting; FLOP is then every
// combination not in TOP, rarest first and among equal counts the one visited last first.
#include <algorithm>

#include "statistics/DrawStatistics.h"

namespace kw::naive {

inline ComboLists BestCombinations(const DrawSets& sets, int period, int k) {
  constexpr int size = kComboListSize;
  std::vector<ComboEntry> top(size, ComboEntry{0, 0});
  std::vector<ComboEntry> visited;
  const auto& all = sets.Sets();
  int a[6];
  for (int i = 0; i < k; ++i) a[i] = i + 1;
  while (true) {
    NumberSet combo = 0;
    for (int i = 0; i < k; ++i) combo = With(combo, a[i]);
    std::int32_t j = 0;
    for (int d = sets.PeriodBegin(period); d < sets.Size(); ++d)
      if ((all[d] & combo) == combo) ++j;
    int i = 0;
    while (i < size && top[size - 1 - i].count < j) ++i;
    if (i > 0) {
      top.insert(top.begin() + (size - i), ComboEntry{combo, j});
      top.pop_back();
    }
    visited.push_back(ComboEntry{combo, j});
    int p = k - 1;
    while (p >= 0 && a[p] == 49 - k + 1 + p) --p;
    if (p < 0) break;
    ++a[p];
    for (int q = p + 1; q < k; ++q) a[q] = a[q - 1] + 1;
  }
  ComboLists out;
  for (const auto& e : top)
    if (e.combo != 0) out.top.push_back(e);
  std::vector<NumberSet> inTop;
  for (const auto& e : out.top) inTop.push_back(e.combo);
  std::sort(inTop.begin(), inTop.end());
  std::vector<ComboEntry> rest;
  for (auto e = visited.rbegin(); e != visited.rend(); ++e)
    if (!std::binary_search(inTop.begin(), inTop.end(), e->combo)) rest.push_back(*e);
  std::stable_sort(rest.begin(), rest.end(), [](const ComboEntry& x, const ComboEntry& y) { return x.count < y.count; });
  if (rest.size() > std::size_t(size)) rest.resize(std::size_t(size));
  out.flop = rest;
  return out;
}

}  // namespace kw::naive
