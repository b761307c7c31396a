#pragma once
// Sets of the numbers 1..63 as 64-bit masks: rows, draws, pools, bank numbers.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace kw {

using NumberSet = std::uint64_t;

constexpr NumberSet NumberBit(int n) { return (n >= 0 && n < 64) ? (NumberSet{1} << n) : 0; }
constexpr bool Contains(NumberSet s, int n) { return (s & NumberBit(n)) != 0; }
constexpr NumberSet With(NumberSet s, int n) { return s | NumberBit(n); }
constexpr NumberSet Without(NumberSet s, int n) { return s & ~NumberBit(n); }
constexpr int CountOf(NumberSet s) { return std::popcount(s); }
constexpr int CommonCount(NumberSet a, NumberSet b) { return std::popcount(a & b); }

// The first n members of s in ascending order, scanning 1..49.
std::vector<int> SortedNumbers(NumberSet s, int n = 49);

// Members ascending, separated by single blanks ("3 12 13").
std::string NumberText(NumberSet s);

NumberSet SetOf(const std::vector<int>& numbers);

}  // namespace kw
