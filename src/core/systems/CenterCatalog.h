#pragma once
// The tip-center catalogue: systems 1..302 with bank numbers and hit pictures.
#include <array>
#include <span>
#include <vector>

#include "systems/Schemes.h"

namespace kw {

struct TCenterSystem {
  int z = 0;   // numbers played besides the bank numbers
  int r = 0;   // 6-number rows
  int bz = 0;  // bank numbers 0..3, in every row
  std::array<double, 4> treffer{};  // hit picture for 3, 4, 5, 6 hits; 100 = guarantee, < 0 = not stated
};

constexpr int kCenterSystemCount = 302;
constexpr int kFirstFullCenterSystem = 232;

// The catalogue as it is compiled in (data/catalog/center_systems.txt).
struct CenterCatalog {
  std::vector<TCenterSystem> systems;             // index 0 = system 1
  std::vector<std::vector<SchemeRow>> schemes;    // index 0 = system 1; empty for full systems
  bool Available() const { return systems.size() == static_cast<std::size_t>(kCenterSystemCount); }
};

const CenterCatalog& CenterSysteme();

// nullptr when n is outside 1..302 or the catalogue is not available.
const TCenterSystem* CenterSystem(int n);
std::span<const SchemeRow> CenterScheme(int n);
constexpr bool IsFullCenterSystem(int n) { return n >= kFirstFullCenterSystem && n <= kCenterSystemCount; }
// Systems whose rows get their bank numbers from the right and are then sorted.
constexpr bool CenterSortsBankNumbers(int n) { return (n >= 51 && n <= 175) || (n >= 207 && n <= 302); }

}  // namespace kw
