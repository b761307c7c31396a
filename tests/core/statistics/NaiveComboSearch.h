#pragma once
// Reference for the best-combination search: every k-combination in lexicographic order,
// tested against every draw of the period, inserted into TOP or else FLOP by shifting.
#include "statistics/DrawStatistics.h"

namespace kw::naive {

inline ComboLists BestCombinations(const DrawSets& sets, int period, int k) {
  constexpr int size = kComboListSize;
  std::vector<ComboEntry> top(size, ComboEntry{0, 0});
  std::vector<ComboEntry> flop(size, ComboEntry{0, 1000000});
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
    } else {
      i = 0;
      while (i < size && flop[size - 1 - i].count >= j) ++i;
      if (i > 0) {
        flop.insert(flop.begin() + (size - i), ComboEntry{combo, j});
        flop.pop_back();
      }
    }
    int p = k - 1;
    while (p >= 0 && a[p] == 49 - k + 1 + p) --p;
    if (p < 0) break;
    ++a[p];
    for (int q = p + 1; q < k; ++q) a[q] = a[q - 1] + 1;
  }
  ComboLists out;
  for (const auto& e : top)
    if (e.combo != 0) out.top.push_back(e);
  for (const auto& e : flop)
    if (e.combo != 0) out.flop.push_back(e);
  return out;
}

}  // namespace kw::naive
