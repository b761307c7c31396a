#include "systems/CenterCatalog.h"

namespace kw {

const CenterCatalog& CenterSysteme() {
  // The tip-center data joins the program with its own generated table.
  static const CenterCatalog catalog;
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
