#pragma once
// Designs built from their algebraic definitions. Each one checks its own defining property
// and throws std::runtime_error if it does not hold, so a slip in a construction cannot reach
// the catalogue unnoticed.
#include <vector>

#include "Blocks.h"

namespace kwcat {

// Steiner system S(5,6,12): the orbit of {inf,1,3,4,5,9} under PSL(2,11) on the projective
// line over GF(11) (points 0..10 = field elements, 11 = infinity). 132 blocks.
Design SteinerS5612();

// C(v+m,k,t) from C(v,k,t) and C(v,k-m,t-1): the second one's rows get all the new points
// v..v+m-1, so a t-subset with a new point needs only its old part covered.
Design AddPoint(const Design& big, const Design& small, int v, int m = 1);

// The blocks of a design that avoid the given points, on the remaining points renumbered.
Design Residual(const Design& design, Block avoid);

// The 759 octads (weight-8 words) of the extended binary Golay code, generated as the cyclic
// code of length 23 with generator polynomial 1+x^2+x^4+x^5+x^6+x^10+x^11 (bit i = coefficient
// of x^i), plus parity bit 23; ascending by bit mask.
Design GolayOctads();

// Steiner system S(3,6,22): octads through the points 22 and 23, those two points removed.
Design SteinerS3622();

// The 112 words of weight 6 of the Nordstrom-Robinson code: octads meeting the octad O with
// the smallest bit mask in exactly two points, one of which is the smallest point of O; O removed. A 3-(16,6,4)
// design in which no 4-subset lies in two blocks.
Design NordstromRobinsonHexads();

// Hadamard 3-(12,6,2) design: x+Q plus infinity and the complement of x+Q in GF(11), for the
// quadratic residues Q = {1,3,4,5,9} and x in GF(11). 22 blocks, no 4-subset in two blocks.
Design Hadamard3Design12();

// Inversive plane of order 5 = S(3,6,26): the images of GF(5) + {inf} under all Moebius maps
// z -> (az+b)/(cz+d) of the projective line over GF(25) (0..24 = field elements, 25 = inf).
Design InversivePlane5();

// Inversive plane of order 4 = S(3,5,17): images of GF(4) + {inf} under the Moebius maps of
// the projective line over GF(16) (0..15 = field elements as bit vectors, 16 = inf).
Design InversivePlane4();

// S(4,5,11): the blocks of S(5,6,12) through infinity, infinity removed.
Design SteinerS4511();

// Steiner quadruple system on GF(2)^n: the 4-subsets with zero sum.
Design ZeroSumQuadruples(int n);

// Moebius plane of order 3 = SQS(10), the circles of GF(9) + {inf}.
Design MoebiusPlane3();

// SQS(2v) from SQS(v) on 0..v-1: the blocks in both halves, plus two pairs of the same
// one-factor of K_v, one from each half.
Design DoubledSqs(const Design& sqs, int v);

// C(22,4,2) with 39 blocks, the Schoenheim bound: two points x, y lie together in four blocks
// {x, y} + P_i (four disjoint pairs), x in four blocks {x} + T_i and y in four blocks {y} + U_j
// (two partitions of the other 12 points into triples sharing no pair), and the pairs left over
// split exactly into 27 blocks, found by depth-first search.
Design PairCovering22();

// The 35 lines {a, b, a + b} of PG(3,2) (point p = the vector p + 1 of GF(2)^4) split into seven
// parallel classes of five lines: a Kirkman triple system, found by depth-first search.
std::vector<Design> KirkmanClasses15();

// C(30,6,3) from `half`, 6-sets over 15 points holding every triple that is not a line of
// PG(3,2): `half` on the points 0..14 and again on 15..29, and the union of every line of a
// class on the first half with every line of the same class on the second (175 rows). A triple
// with two points in one half has them in a line of some class; its third point lies in a line
// of that class on the other half. A triple inside a half is a line or lies in `half`.
Design KirkmanDoubled(const Design& half);

// 25 6-sets over the points of PG(3,2) (numbered as in KirkmanClasses15) holding every triple
// that is not a line: five orbits of the multiplication by x^3 in GF(16) = GF(2)[x] /
// (x^4 + x + 1), chosen by depth-first search; empty if `budget` nodes do not find them.
Design KirkmanResidual15(std::uint64_t budget);

// SQS(v) by a depth-first exact cover of the 3-subsets (the 3-subset with the fewest
// possible blocks first); empty if the node budget runs out.
Design SearchedSqs(int v, std::uint64_t budget);

// Cyclic SQS(v): block orbits under x -> x + 1 mod v found by a depth-first exact cover of
// the orbits of 3-subsets; empty if the node budget runs out.
Design CyclicSqs(int v, std::uint64_t budget);

// At most `rows` k-subsets of 0..v-1 covering every t-subset, made of whole orbits under
// x -> x + 1 mod m on 0..m-1, m = v - fixedPoints, the last fixedPoints points fixed
// (depth-first set cover of the t-subset orbits); empty if the budget runs out. fixedPoints must
// be below t (std::invalid_argument otherwise); OrbitSearch handles any number of fixed points.
Design CyclicCovering(int v, int k, int t, int rows, std::uint64_t budget, int fixedPoints = 0);

// As above with full orbits only (rows / m of them), found by a local search on the orbits
// (seeded splitmix64); empty if `moves` run out before every t-subset is covered.
Design OrbitAnnealedCovering(int v, int k, int t, int rows, int fixedPoints, std::uint64_t seed, std::uint64_t moves);

}  // namespace kwcat
