#pragma once
// A popularity model set by hand: the "4 Richtige" factor of a row of six is the product of its
// numbers' factors, nothing else counts.
#include <cmath>
#include <map>

#include "popularity/PopularityModel.h"

namespace kw {

inline PopularityModel HandModel(const std::map<int, double>& factorOfNumber) {
  PopularityModel m;
  m.draws = 1;
  for (PopularityClassModel& c : m.classes)
    for (const auto& [n, f] : factorOfNumber) c.beta[static_cast<std::size_t>(n - 1)] = std::log(f);
  return m;
}

}  // namespace kw
