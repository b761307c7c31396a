#include "Catalog.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "Constructions.h"
#include "CoveringSearch.h"

namespace kwcat {

namespace {

// Rows as text, "1 2 3 4 5 6; 1 2 3 4 7 8; ...", 1-based.
Design RowsFromText(const std::string& text) {
  Design d;
  std::istringstream rows(text);
  std::string row;
  while (std::getline(rows, row, ';')) {
    std::istringstream positions(row);
    Block b = 0;
    int p;
    while (positions >> p) b |= PointBit(p - 1);
    d.push_back(b);
  }
  return d;
}

Design Searched(const SearchGoal& goal) {
  SearchResult result = SearchCovering(goal);
  for (std::uint64_t u : result.uncovered)
    if (u != 0) throw std::runtime_error("search did not reach its goal; raise restarts or moves");
  return result.blocks;
}

std::string GoalText(const SearchGoal& g) {
  std::string levels;
  for (int t : g.levels) {
    if (!levels.empty()) levels += ',';
    levels += std::to_string(t);
  }
  return "annealing z=" + std::to_string(g.z) + " k=" + std::to_string(g.k) + " r=" + std::to_string(g.r) +
         " levels=" + levels + " seed=" + std::to_string(g.seed) + " restarts=" + std::to_string(g.restarts) +
         " moves=" + std::to_string(g.movesPerPhase);
}

SystemRecipe SearchRecipe(int number, const std::string& name, const std::string& what, const SearchGoal& goal) {
  return {number, name, goal.z, goal.r, what + ", " + GoalText(goal), [goal] { return Searched(goal); }};
}

std::string Percent(const LevelStats& s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", s.Percent());
  return buffer;
}

}  // namespace

const std::vector<SystemRecipe>& SlipSystemRecipes() {
  static const std::vector<SystemRecipe> recipes = [] {
    std::vector<SystemRecipe> r{
        {1, "609", 9, 12, "given rows",
         [] {
           return RowsFromText(
               "1 2 3 4 5 6; 1 2 3 4 7 8; 1 2 3 6 7 9; 1 2 4 5 8 9; 1 2 5 6 7 8; 1 3 4 6 8 9;"
               "1 3 5 7 8 9; 1 4 5 6 7 9; 2 3 4 5 7 9; 2 3 5 6 8 9; 2 4 6 7 8 9; 3 4 5 6 7 8");
         },
         true},
        {2, "710", 10, 15, "given rows",
         [] {
           return RowsFromText(
               "1 2 3 5 7 8; 1 2 3 6 9 10; 1 2 4 5 9 10; 1 2 4 6 7 8; 1 2 7 8 9 10;"
               "1 3 4 5 8 9; 1 3 4 6 7 10; 1 3 5 6 8 10; 1 4 5 6 7 9; 2 3 4 5 7 10;"
               "2 3 4 6 8 9; 2 3 5 6 7 9; 2 4 5 6 8 10; 3 4 7 8 9 10; 5 6 7 8 9 10");
         },
         true},
        {3, "612", 12, 22, "Hadamard 3-(12,6,2) design from the quadratic residues mod 11", Hadamard3Design12},
        {4, "610", 10, 30, "S(5,6,12) without the blocks through two points",
         [] { return Residual(SteinerS5612(), PointBit(10) | PointBit(11)); }},
        {5, "711", 11, 66, "S(5,6,12) without the blocks through one point",
         [] { return Residual(SteinerS5612(), PointBit(11)); }},
        {6, "622", 22, 77, "S(3,6,22) from the octads of the extended Golay code", SteinerS3622},
        {7, "616", 16, 112, "weight-6 words of the Nordstrom-Robinson code, a 3-(16,6,4) design",
         NordstromRobinsonHexads},
        {8, "626", 26, 130, "inversive plane of order 5, S(3,6,26)", InversivePlane5},
        {9, "712", 12, 132, "S(5,6,12), orbit of {inf,1,3,4,5,9} under PSL(2,11)", SteinerS5612},
        SearchRecipe(10, "VEW50", "covering of all 5-subsets", {.z = 10, .k = 6, .r = 50, .levels = {5}, .seed = 50}),
        SearchRecipe(11, "VEW101", "covering of all 5-subsets",
                     {.z = 11, .k = 6, .r = 101, .levels = {5}, .seed = 101}),
    };
    for (int z = 7; z <= 16; ++z)
      r.push_back(
          {z + 5, (z < 10 ? "00" : "0") + std::to_string(z), z, static_cast<int>(Choose(z, 6)), "full system", {}});
    return r;
  }();
  return recipes;
}

void WriteSlipSystems(std::ostream& out, std::ostream& log) {
  out << "# Schemes of the 21 slip systems; systems 12..21 are full and store no rows.\n"
         "# Written by kw_catalog_search (tools/catalog-search); change the generator, not this file.\n"
         "# Per reduced system: its source, then the share in percent of the t-subsets of its z\n"
         "# positions that lie in some row, for t = 3 4 5 6.\n";
  for (const SystemRecipe& recipe : SlipSystemRecipes()) {
    if (recipe.build) {
      Design d = recipe.build();
      const std::string problem = CheckRowInvariants(d, recipe.z, 6);
      if (static_cast<int>(d.size()) != recipe.r || !problem.empty())
        throw std::runtime_error("system " + std::to_string(recipe.number) + ": " +
                                 (problem.empty() ? "wrong row count" : problem));
      if (!recipe.keepOrder) SortLexicographically(d);
      std::string coverage;
      for (int t = 3; t <= 6; ++t) coverage += ' ' + Percent(Stats(d, recipe.z, t));
      out << "# " << recipe.name << ": " << recipe.how << ";" << coverage << '\n';
      out << "slip " << recipe.number << " name=" << recipe.name << " z=" << recipe.z << " r=" << recipe.r << '\n';
      for (Block b : d) out << RowText(b) << '\n';
      log << recipe.number << ' ' << recipe.name << ':' << coverage << '\n';
    } else {
      out << "slip " << recipe.number << " name=" << recipe.name << " z=" << recipe.z << " r=" << recipe.r << '\n';
    }
  }
}

}  // namespace kwcat
