#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "../data/DataTestSupport.h"
#include "data/QuotaRecord.h"
#include "data/TicketRecord.h"
#include "evaluation/Evaluation.h"

// A normal ticket; boxes is a list of (1-based box, six numbers).
inline kw::TGetippt NormalTicket(std::initializer_list<std::pair<int, std::array<std::uint8_t, 6>>> boxes,
                                 const std::string& slipNumber = "", int nr = 1) {
  kw::TGetippt t;
  t.Nr = nr;
  t.name = "N" + std::to_string(nr);
  t.KastDef = 12;
  t.spiel77 = slipNumber;
  for (const auto& [box, numbers] : boxes) t.nz[static_cast<std::size_t>(box - 1)] = numbers;
  return t;
}

// A system ticket with one used box (1-based) of slip system s over the given numbers.
inline kw::TGetippt SystemTicket(int box, int s, std::vector<int> numbers, const std::string& slipNumber = "",
                                 int nr = 1) {
  kw::TGetippt t;
  t.Nr = nr;
  t.name = "S" + std::to_string(nr);
  t.KastDef = 6;
  t.system = true;
  t.spiel77 = slipNumber;
  t.sysNr[static_cast<std::size_t>(box - 1)] = static_cast<std::uint8_t>(s);
  for (std::size_t i = 0; i < numbers.size() && i < kw::kMaxSystemNumbers; ++i)
    t.sysz[static_cast<std::size_t>(box - 1)][i] = static_cast<std::uint8_t>(numbers[i]);
  return t;
}

// A quota record whose classes 1..8 are the given euros.
inline kw::TGQuoten Quota(kw::DateValue date, std::array<double, 8> euros, float spiel77 = 0) {
  kw::TGQuoten q;
  q.datum = date;
  for (std::size_t k = 0; k < 8; ++k) q.W[k] = static_cast<std::int64_t>(euros[k] * 10000.0 + 0.5);
  q.spiel77 = spiel77;
  return q;
}
