/*
 * Turns systems into concrete 6-number rows by mapping 1-based scheme positions onto the player's
 * numbers. Full systems enumerate position subsets with ForEachSubset, which walks the bit-mask
 * subsets of the first z elements. Reduced systems read their stored scheme rows.
 * ExpandCenterSystem looks up a catalogue entry and hands its scheme and flags to
 * ExpandCenterRows. Each expansion returns an empty vector when the inputs do not fit.
 */
#include "systems/Expansion.h"

#include <algorithm>
#include <bit>

#include "common/Combinations.h"
#include "systems/SlipSystems.h"

namespace kw {

void ForEachSubset(int z, int k, const std::function<bool(const std::array<int, 6>&)>& visit) {
  // k is at most 6 because positions go into a 6-array, and z is at most 64 because subsets are
  // 64-bit masks.
  if (k < 0 || k > 6 || k > z || z > 64) return;
  if (k == 0) {
    // For k == 0 visit is called once with an all-zero array, and its return value is ignored.
    visit({});  // the one empty subset
    return;
  }
  ForEachSubsetOf(FirstElements(z), k, [&](std::uint64_t, std::uint64_t subset) {
    std::array<int, 6> p{};
    int i = 0;
    // Reads bits from low to high: countr_zero gives the lowest set bit, + 1 makes it 1-based, and
    // subset &= subset - 1 clears it. For example, mask 0b10110 gives positions 2, 3, 5,
    // ascending.
    for (; subset != 0; subset &= subset - 1) p[static_cast<std::size_t>(i++)] = std::countr_zero(subset) + 1;
    return visit(p);
  });
}

std::vector<Row6> ExpandSlipSystem(int s, const std::vector<int>& numbers) {
  std::vector<Row6> rows;
  if (!IsSlipSystem(s)) return rows;
  const TScheinSystem& system = ScheinSysteme()[static_cast<std::size_t>(s)];
  // Positions run up to z, so a different count of numbers would index outside numbers.
  if (static_cast<int>(numbers.size()) != system.z) return rows;
  auto at = [&](int position) { return numbers[static_cast<std::size_t>(position - 1)]; };
  rows.reserve(static_cast<std::size_t>(system.r));
  if (IsReducedSlipSystem(s)) {
    for (const SchemeRow& scheme : SlipScheme(s)) {
      Row6 row;
      // Each stored position picks the player's number at that 1-based position.
      for (std::size_t c = 0; c < 6; ++c) row[c] = at(scheme[c]);
      rows.push_back(row);
    }
  } else {
    ForEachSubset(system.z, 6, [&](const std::array<int, 6>& p) {
      Row6 row;
      for (std::size_t c = 0; c < 6; ++c) row[c] = at(p[c]);
      rows.push_back(row);
      return true;
    });
  }
  return rows;
}

std::vector<Row6> ExpandCenterRows(const TCenterSystem& system, std::span<const SchemeRow> scheme, bool full,
                                   bool sortBanks, const std::vector<int>& P, const std::vector<int>& B) {
  std::vector<Row6> rows;
  // width is the number of scheme positions in a row; the other bz columns are left for bank
  // numbers.
  const int width = 6 - system.bz;
  if (system.bz < 0 || system.bz > 3 || static_cast<int>(P.size()) != system.z ||
      static_cast<int>(B.size()) != system.bz)
    return rows;
  auto emit = [&](auto positions) {
    Row6 row{};
    // Example: positions (1, 3, 4) with P = {5, 17, 22, 30} give 5, 22, 30.
    for (int c = 0; c < width; ++c) row[static_cast<std::size_t>(c)] = P[static_cast<std::size_t>(positions[static_cast<std::size_t>(c)] - 1)];
    // B[0] goes into index 5, B[1] into index 4 and so on, and then the row is sorted. Without
    // sortBanks the bank columns stay 0 and the non-bank numbers fill the first width columns.
    if (sortBanks) {
      for (int b = 0; b < system.bz; ++b) row[static_cast<std::size_t>(5 - b)] = B[static_cast<std::size_t>(b)];
      std::sort(row.begin(), row.end());
    }
    rows.push_back(row);
  };
  if (full) {
    ForEachSubset(system.z, width, [&](const std::array<int, 6>& p) {
      emit(p);
      return true;
    });
  } else {
    for (const SchemeRow& s : scheme) {
      for (int c = 0; c < width; ++c)
        if (s[static_cast<std::size_t>(c)] < 1 || s[static_cast<std::size_t>(c)] > system.z) return {};
      emit(s);
    }
  }
  return rows;
}

std::vector<Row6> ExpandCenterSystem(int n, const std::vector<int>& P, const std::vector<int>& B) {
  const TCenterSystem* system = CenterSystem(n);
  if (!system) return {};
  // The catalogue decides whether the rows come from the stored scheme or from all subsets, and
  // whether bank numbers are merged in.
  return ExpandCenterRows(*system, CenterScheme(n), IsFullCenterSystem(n), CenterSortsBankNumbers(n), P, B);
}

}  // namespace kw
