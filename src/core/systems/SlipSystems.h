#pragma once
// The 21 systems of the 6aus49 system slip: 1..11 reduced ("VEW"), 12..21 full.
#include <array>
#include <string>
#include <vector>

namespace kw {

struct TScheinSystem {
  std::string name;  // as printed on the slip, at most 10 characters
  int z = 0;         // numbers the player marks
  int r = 0;         // 6-number rows the system yields
};

constexpr int kSlipSystemCount = 21;
constexpr int kReducedSlipSystemCount = 11;
constexpr int kFullSlipSystemCount = kSlipSystemCount - kReducedSlipSystemCount;

// Index 1..21; entry 0 stands for "no system" and is empty.
const std::array<TScheinSystem, kSlipSystemCount + 1>& ScheinSysteme();

constexpr bool IsSlipSystem(int i) { return i >= 1 && i <= kSlipSystemCount; }
constexpr bool IsReducedSlipSystem(int i) { return i >= 1 && i <= kReducedSlipSystemCount; }
// Reduced systems 3..11 expand by our own constructions; a real slip is evaluated by the
// lottery's official table, which may pair the numbers differently.
constexpr bool IsOwnSlipScheme(int i) { return i >= 3 && i <= kReducedSlipSystemCount; }
constexpr bool IsFullSlipSystem(int i) { return i > kReducedSlipSystemCount && i <= kSlipSystemCount; }

// "9 Zahlen in 12 Reihen"; "Kein System" for 0 or a number outside 1..21.
std::string SlipSystemText(int i);

// Index k is slip system k: "Kein System", then systems 1..11.
const std::vector<std::string>& ReducedSystemList();
// Index k is slip system k + 11: "Kein System", then systems 12..21.
const std::vector<std::string>& FullSystemList();

// The slip system behind an index of the full list; 0 stays 0.
constexpr int SlipSystemOfFullListIndex(int k) { return k == 0 ? 0 : k + kReducedSlipSystemCount; }

}  // namespace kw
