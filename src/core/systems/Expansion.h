#pragma once
// Expanding a system over the player's numbers into 6-number rows.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "systems/CenterCatalog.h"
#include "systems/Schemes.h"

namespace kw {

using Row6 = std::array<int, 6>;

// Calls visit(positions) for every k-subset of 1..z in lexicographic order; stops when visit
// returns false.
void ForEachSubset(int z, int k, const std::function<bool(const std::array<int, 6>&)>& visit);

// Slip system s (1..21) over N[1..z] (numbers.size() == z; 0 stands for an empty field).
// Reduced systems follow their scheme in stored order; full systems take all 6-subsets of the
// positions in lexicographic order. Empty when s or the count of numbers does not fit.
std::vector<Row6> ExpandSlipSystem(int s, const std::vector<int>& numbers);

// Tip-center system over a given scheme (empty for full systems): P are the z non-bank numbers
// ascending, B the bz bank numbers ascending. sortBanks: bank numbers go in from the right
// (B[1] into column 6, ...) and each row is then sorted ascending.
std::vector<Row6> ExpandCenterRows(const TCenterSystem& system, std::span<const SchemeRow> scheme, bool full,
                                   bool sortBanks, const std::vector<int>& P, const std::vector<int>& B);
// The same for catalogue entry n; empty when the catalogue or the numbers do not fit.
std::vector<Row6> ExpandCenterSystem(int n, const std::vector<int>& P, const std::vector<int>& B);

}  // namespace kw
