#pragma once
// The seven colour schemes of the slip screens, four colours each.
#include <cstdint>

namespace kw {

// 0x00BBGGRR, as the colours were first written down.
using TColor = std::uint32_t;

constexpr int kColourSchemeCount = 7;
constexpr int kColoursPerScheme = 4;
constexpr int kStartColourScheme = 4;

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// Scheme 1..7, colour 1..4: 1 background, 2 uncrossed field, 3 bottom panel, 4 crossed field.
// A scheme outside 1..7 gives scheme 4; a colour outside 1..4 is clamped.
TColor SchemeColour(int scheme, int colour);

constexpr Rgb ToRgb(TColor c) {
  return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
          static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

inline Rgb SchemeRgb(int scheme, int colour) { return ToRgb(SchemeColour(scheme, colour)); }

}  // namespace kw
