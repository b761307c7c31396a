#pragma once
// Abwicklungsschemata: rows of 1-based positions into the player's numbers.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kw {

// One scheme row: positions ascending; a row of fewer than six positions (systems with bank
// numbers) ends in zeros.
using SchemeRow = std::array<std::uint8_t, 6>;

// The scheme of slip system s (1..11) in its stored order; empty for full systems and
// anything outside 1..11.
std::span<const SchemeRow> SlipScheme(int s);

// The scheme text compiled into the program (data/catalog/slip_systems.txt).
extern const char* const kSlipSystemsText;

struct ParsedSlipSchemes {
  std::array<std::vector<SchemeRow>, 12> schemes;  // index 1..11
  std::string error;                               // empty when the text is sound
};
// Reads the text format: "slip <s> name=<name> z=<z> r=<r>" headers, rows of six positions,
// '#' comments; checks names, z and r against the slip-system table and the row invariants.
ParsedSlipSchemes ParseSlipSchemes(const std::string& text);

}  // namespace kw
