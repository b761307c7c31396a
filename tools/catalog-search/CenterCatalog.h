#pragma once
// The tip-center catalogue (systems 1..302): schemes, hit pictures and the list of named
// guarantees that the schemes do not reach.
#include <ostream>

namespace kwcat {

struct CenterOutput {
  std::ostream& systems;  // data/catalog/center_systems.txt
  std::ostream& unmet;    // data/catalog/unmet.txt
  std::ostream& log;
};

// Builds every scheme (constructions, then search), checks it and writes both texts.
// first..last limits the systems that are built (for trying); the files need 1..302.
void WriteCenterSystems(const CenterOutput& out, int first = 1, int last = 302);

}  // namespace kwcat
