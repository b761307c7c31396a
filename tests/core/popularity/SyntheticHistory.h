#pragma once
// A made-up history for the popularity tests: the answer is known by construction.
#include <cmath>
#include <cstdint>

#include "popularity/PopularityModel.h"

namespace kw {

struct History {
  DrawTable draws;
  QuotaTable quotas;
};

// Weekly draws from firstDate with quotas for classes 3, 4, 5 Richtige of about 10, 40 and 4000
// euros; every draw holding 7 pays popularEffect (log) less in each class, plus a little noise.
inline History Synthetic(int count, DateValue firstDate, double popularEffect, std::uint32_t seed = 11) {
  History h;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int d = 0; d < count; ++d) {
    TGewZahlen draw;
    draw.datum = firstDate + 7.0 * d;
    NumberSet used = 0;
    for (int i = 0; i < 6;) {
      const int x = 1 + static_cast<int>((next() >> 8) % 49);
      if (Contains(used, x)) continue;
      used = With(used, x);
      draw.GZ[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(x);
    }
    h.draws.push_back(draw);
    TGQuoten q;
    q.datum = draw.datum;
    const double level = Contains(used, 7) ? popularEffect : 0.0;
    const std::array<double, 3> base{10, 40, 4000};
    for (std::size_t k = 0; k < 3; ++k) {
      const double noise = ((next() >> 8) % 1000) / 1000.0 - 0.5;
      const double euros = base[k] * std::exp(level + 0.1 * noise);
      q.W[static_cast<std::size_t>(kPopularityQuotaClass[k] - 1)] = std::llround(euros * 100) * 100;
    }
    h.quotas.push_back(q);
  }
  return h;
}

}  // namespace kw
