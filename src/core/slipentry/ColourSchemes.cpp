/*
 * Looks up one colour of a fixed scheme table, forcing any scheme and colour number into the
 * table's bounds first.
 */
#include "slipentry/ColourSchemes.h"

#include <algorithm>

namespace kw {
namespace {

constexpr TColor kSchemes[kColourSchemeCount][kColoursPerScheme] = {
    {0x00E6EDFF, 0x00D5E2FF, 0x00C1D3FF, 0x0082A7FF},
    {0x00FFEBFF, 0x00FFD3F7, 0x00FFC3F7, 0x00FF8AF7},
    {0x00EFFBEF, 0x00D6FBDE, 0x00D6FBD6, 0x0084FB8C},
    {0x00F7F3F7, 0x00EFEBEF, 0x00EFEBEF, 0x00C6C3C6},
    {0x00E7D3FF, 0x00D6C3FF, 0x00D6CBFF, 0x00848AFF},
    {0x00E7F3FF, 0x00D6EBFF, 0x00D6EBFF, 0x0084D3FF},
    {0x00FFEBE7, 0x00FFEBD6, 0x00FFEBC6, 0x00FFC384},
};

}  // namespace

TColor SchemeColour(int scheme, int colour) {
  // A scheme out of range falls back to kStartColourScheme instead of being clamped: 9 gives
  // scheme 4, not 7, while colour 0 clamps to 1.
  if (scheme < 1 || scheme > kColourSchemeCount) scheme = kStartColourScheme;
  colour = std::clamp(colour, 1, kColoursPerScheme);
  return kSchemes[scheme - 1][colour - 1];
}

}  // namespace kw
