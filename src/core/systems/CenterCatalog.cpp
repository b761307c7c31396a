#include "systems/CenterCatalog.h"

#include <cstdio>
#include <cstdlib>

#include "systems/CenterSchemes.h"

namespace kw {

const CenterCatalog& CenterSysteme() {
  static const CenterCatalog catalog = [] {
    ParsedCenterCatalog parsed = ParseCenterSystems(kCenterSystemsText);
    if (!parsed.error.empty()) {
      // The text is compiled in, so this is a build defect; the catalogue tests report it in detail.
      std::fprintf(stderr, "Kugelwerk: eingebauter Tipp-Center-Katalog fehlerhaft: %s\n", parsed.error.c_str());
      std::abort();
    }
    return std::move(parsed.catalog);
  }();
  return catalog;
}

const TCenterSystem* CenterSystem(int n) {
  const CenterCatalog& c = CenterSysteme();
  if (!c.Available() || n < 1 || n > kCenterSystemCount) return nullptr;
  return &c.systems[static_cast<std::size_t>(n - 1)];
}

std::span<const SchemeRow> CenterScheme(int n) {
  const CenterCatalog& c = CenterSysteme();
  if (!c.Available() || n < 1 || n > kCenterSystemCount) return {};
  return c.schemes[static_cast<std::size_t>(n - 1)];
}

}  // namespace kw
