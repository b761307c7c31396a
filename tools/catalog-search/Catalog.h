#pragma once
// The slip-system catalogue: how each scheme is obtained, and the text file written from it.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Blocks.h"

namespace kwcat {

struct SystemRecipe {
  int number = 0;
  std::string name;
  int z = 0;
  int r = 0;
  std::string how;                // one line: construction or search, with its parameters
  std::function<Design()> build;  // empty for a full system (all C(z,6) rows, none stored)
  bool keepOrder = false;         // given rows keep their order; all others are sorted
};

const std::vector<SystemRecipe>& SlipSystemRecipes();

// Builds every scheme, checks z, r and the row invariants, and writes the catalogue text;
// a coverage line per reduced system goes to log. Throws std::runtime_error on a failed check.
void WriteSlipSystems(std::ostream& out, std::ostream& log);

}  // namespace kwcat
