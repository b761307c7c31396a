#pragma once
// Coverings made of whole orbits of a permutation group on c cycles of m points (cycle i holds
// the points i*m .. i*m + m - 1) and f further points, v = c*m + f; by default Z_m turning
// every cycle (x -> x + 1 mod m) and fixing the f points. A block orbit covers every t-subset
// orbit it meets, so the search runs on orbits, not on rows.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "Blocks.h"

namespace kwcat {

struct OrbitShape {
  int v = 0, k = 0, t = 0;
  int m = 0, c = 1, f = 0;  // v == c * m + f
};

struct OrbitSearchResult {
  Design rows;                 // empty unless every t-subset is covered
  int blockOrbits = 0;             // orbits chosen (full and short ones)
  int shortOrbits = 0;             // of them with a stabiliser > 1
  std::size_t bestUncovered = 0;   // fewest t-subset orbits left open at any time
  std::uint64_t moves = 0;         // moves made (nodes visited by the exhaustive search)
  bool exhausted = false;          // the exhaustive search proved that no covering fits
  Design nearMiss;                 // local search without success: its state leaving fewest
  std::uint64_t nearMissOpen = 0;  // t-subsets uncovered (how many), for a start elsewhere
};

// Local search over block orbits with at most maxRows rows in all, deterministic for a seed;
// stops when every t-subset orbit is covered or after `moves` moves. Progress lines go to
// `progress` if it is not null. `gens` lists the group's generators, separated by commas:
//   t     x -> x + 1 on every cycle (tJ: on cycle J only)
//   mU    x -> U*x on every cycle (mUcJ: on cycle J only)
//   s     cycle i to cycle i + 1
//   r     fixed point j to j + 1
//   i     x -> -1/x on one cycle of prime length, the first fixed point being infinity
//   L...  a linear map of Z_m^n, n*n digits row by row, on every copy of m^n points (the
//         cycles taken m^(n-1) at a time); a point's vector is its cycle number within the
//         copy in base m, then its place
//   T...  a translation of Z_m^n by n digits on every copy, points as for L
//   Sn    copy i of Z_m^n to copy i + 1
//   a*b   the product, first a, then b
// With `exact` the search is exhaustive instead, `moves` bounding the nodes it visits, and
// `seed` is not used. Throws std::invalid_argument for an impossible shape.
OrbitSearchResult SearchOrbitCovering(const OrbitShape& shape, int maxRows, std::uint64_t seed,
                                      std::uint64_t moves, std::ostream* progress, const std::string& gens = "t",
                                      bool exact = false);

}  // namespace kwcat

// The `orbit` and `orbit-exact` subcommands: V K T ROWS M C F [SEED [MOVES [GENS]]] from argv[2] on; on success the
// covering goes to data/found/C_<v>_<k>_<t>-orbit.txt (SaveFoundCovering).
int Orbit(int argc, char** argv);
