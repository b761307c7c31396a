#pragma once
// Systems described in words.
#include <string>
#include <vector>

#include "common/Format.h"
#include "systems/CenterCatalog.h"

namespace kw {

// "A: 9 Zahlen in 12 Reihen" / "V: 16 Zahlen in 8008 Reihen"
std::string SlipSystemLabel(int s);
// "9 Zahlen werden in 12 Reihen als VEW-System kombiniert."
std::string SlipSystemShortDescription(int s);
// The short one, for reduced systems followed by the comparison with the full system, and for
// systems 3..11 the sentence that their rows are our own scheme.
std::string SlipSystemLongDescription(int s);
extern const char* const kOwnSlipSchemeSentence;

// The lines of a tip-center system's description. slipName names the slip system of the same
// scheme (systems 1..9); banks are the chosen bank numbers ascending.
std::vector<std::string> CenterSystemDescription(int n, const TCenterSystem& system, const std::string& slipName,
                                                 const std::vector<int>& banks,
                                                 const NumberLocale& loc = NumberLocale::German());

}  // namespace kw
