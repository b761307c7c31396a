// Writes the slip-system schemes (data/catalog/slip_systems.txt), or tries one search goal.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Catalog.h"
#include "CenterCatalog.h"
#include "CoveringSearch.h"
#include "OrbitSearch.h"
#include "FastAnneal.h"
#include "FoundCoverings.h"

namespace {

constexpr const char* kUsage =
    "usage: kw_catalog_search [-o FILE]\n"
    "         writes the slip-system catalogue (to standard output without -o)\n"
    "       kw_catalog_search search Z K R T[,T...] [SEED [RESTARTS [MOVES]]]\n"
    "         anneals R distinct K-sets over Z points, covering T-subsets level by level,\n"
    "         and prints the coverage reached and the rows\n"
    "       kw_catalog_search anneal V K T ROWS [SEED [MOVES [RUNS [T0 T1]]]]\n"
    "         anneals ROWS K-sets over V points for the T-subsets alone; on success writes\n"
    "         data/found/C_V_K_T-anneal.txt unless that file already holds no more rows;\n"
    "         otherwise keeps its best near miss in data/found/P_V_K_T_ROWS-anneal.txt\n"
    "       kw_catalog_search anneal-scan ...\n"
    "         the same with the slower row scan of the first version (reproduces older files)\n"
    "       kw_catalog_search center SYSTEMS_FILE UNMET_FILE [FIRST LAST]\n"
    "         writes the tip-center catalogue and its list of unmet guarantees\n"
    "       kw_catalog_search orbit V K T ROWS M C F [SEED [MOVES]]\n"
    "         searches a covering C(V,K,T) of at most ROWS rows made of orbits of Z_M on C cycles\n"
    "         plus F fixed points; writes it to data/found/C_V_K_T-orbit.txt\n";

int Search(int argc, char** argv) {
  if (argc < 6) throw std::invalid_argument("too few arguments");
  kwcat::SearchGoal goal;
  goal.z = std::stoi(argv[2]);
  goal.k = std::stoi(argv[3]);
  goal.r = std::stoi(argv[4]);
  std::istringstream levels(argv[5]);
  for (std::string t; std::getline(levels, t, ',');) goal.levels.push_back(std::stoi(t));
  if (argc > 6) goal.seed = std::stoull(argv[6]);
  if (argc > 7) goal.restarts = std::stoi(argv[7]);
  if (argc > 8) goal.movesPerPhase = std::stoull(argv[8]);
  kwcat::SearchResult result = kwcat::SearchCovering(goal);
  std::cout << "run " << result.run << '\n';
  for (std::size_t i = 0; i < goal.levels.size(); ++i) {
    const auto s = kwcat::Stats(result.blocks, goal.z, goal.levels[i]);
    std::cout << "t=" << s.t << ": " << s.covered << " of " << s.total << " covered (" << s.Percent() << " %)\n";
  }
  kwcat::SortLexicographically(result.blocks);
  for (kwcat::Block b : result.blocks) std::cout << kwcat::RowText(b) << '\n';
  return 0;
}

int Anneal(int argc, char** argv) {
  if (argc < 6) throw std::invalid_argument("too few arguments");
  kwcat::AnnealGoal goal;
  goal.v = std::stoi(argv[2]);
  goal.k = std::stoi(argv[3]);
  goal.t = std::stoi(argv[4]);
  goal.rows = std::stoi(argv[5]);
  if (argc > 6) goal.seed = std::stoull(argv[6]);
  if (argc > 7) goal.moves = std::stoull(argv[7]);
  if (argc > 8) goal.runs = std::stoi(argv[8]);
  if (argc > 10) {
    goal.startTemperature = std::stod(argv[9]);
    goal.endTemperature = std::stod(argv[10]);
  }
  goal.scan = std::string(argv[1]) == "anneal-scan";

  const kwcat::AnnealResult result = kwcat::AnnealCovering(goal, true);
  std::cout << "C(" << goal.v << ',' << goal.k << ',' << goal.t << ") rows " << goal.rows << ": run " << result.run
            << ", " << result.moves << " moves, " << result.uncovered << " uncovered\n";
  std::string command = "kw_catalog_search";
  for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
  if (result.uncovered != 0) {
    const std::string file = kwcat::SavePartialCovering(
        goal.v, goal.k, goal.t, goal.rows, "anneal", result.blocks, command,
        std::string("annealing (FastAnneal.cpp") + (goal.scan ? ", scanning rows" : "") + "), best of all runs: run " + std::to_string(result.run) + ", " +
            std::to_string(result.uncovered) + " uncovered");
    if (!file.empty()) std::cout << "wrote the near miss " << file << '\n';
    return 1;
  }
  const std::string how = std::string("annealing (FastAnneal.cpp") + (goal.scan ? ", scanning rows" : "") + "), run " + std::to_string(result.run) + " of the seed, " +
                          std::to_string(result.blocks.size()) + " distinct rows";
  const std::string file = kwcat::SaveFoundCovering(goal.v, goal.k, goal.t, "anneal", result.blocks, command, how);
  std::cout << (file.empty() ? "kept the existing file, it has no more rows" : "wrote " + file) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "search") return Search(argc, argv);
    if (first == "orbit") return Orbit(argc, argv);
    if (first == "anneal" || first == "anneal-scan") return Anneal(argc, argv);
    if (first == "center" && (argc == 4 || argc == 6)) {
      std::ostringstream systems, unmet;
      kwcat::WriteCenterSystems({systems, unmet, std::cerr}, argc == 6 ? std::stoi(argv[4]) : 1,
                                argc == 6 ? std::stoi(argv[5]) : 302);
      std::ofstream s(argv[2], std::ios::binary), u(argv[3], std::ios::binary);
      s << systems.str();
      u << unmet.str();
      if (!s.flush() || !u.flush()) throw std::runtime_error("cannot write the catalogue files");
      return 0;
    }
    if (argc == 1) {
      kwcat::WriteSlipSystems(std::cout, std::cerr);
      return 0;
    }
    if (argc == 3 && first == "-o") {
      std::ostringstream text;
      kwcat::WriteSlipSystems(text, std::cerr);
      std::ofstream out(argv[2], std::ios::binary);
      out << text.str();
      if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
      return 0;
    }
    std::cerr << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "kw_catalog_search: " << e.what() << '\n';
    return 1;
  }
}
