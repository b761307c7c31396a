#pragma once
// The compiled-in text of the tip-center catalogue and its strict reader.
#include <string>
#include <vector>

#include "systems/CenterCatalog.h"

namespace kw {

// data/catalog/center_systems.txt and data/catalog/unmet.txt, compiled in.
extern const char* const kCenterSystemsText;
extern const char* const kCenterUnmetText;

struct ParsedCenterCatalog {
  CenterCatalog catalog;  // empty when the text is not sound
  std::string error;      // "Zeile <n>: ..." or empty
};
// Reads "system <n> z=<z> r=<r> bz=<bz> treffer=<t3> <t4> <t5> <t6>" headers for n = 1..302
// in order, each followed by r rows of 6 - bz positions (none for the full systems 232..302);
// '#' lines are comments. Checks the row invariants (positions 1..z ascending, rows distinct,
// every position used), r = C(z, 6 - bz) for full systems, and hit values "-1", "-2" or a
// share 0..100 with exactly four decimals.
ParsedCenterCatalog ParseCenterSystems(const std::string& text);

// A named guarantee that the catalogue does not give, with its reason.
struct UnmetGuarantee {
  int system = 0;
  int hits = 0;             // X of "X of X"
  bool impossible = false;  // true: a lower bound exceeds r; false: open, reached with more rows
  long rows = 0;            // impossible: the bound; open: the row count our generator reaches it with
  std::string reason;       // rest of the line
};
struct ParsedUnmet {
  std::vector<UnmetGuarantee> entries;
  std::string error;
};
// "<n> X=<x> impossible bound=<rows> <reason>" or "<n> X=<x> open reached_at=<rows> <reason>",
// systems ascending, '#' comments.
ParsedUnmet ParseUnmetGuarantees(const std::string& text);

}  // namespace kw
