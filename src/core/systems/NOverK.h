#pragma once
#include <string>

#include "common/Format.h"

namespace kw {

struct NOverKResult {
  std::string message;  // information to show instead of a result
  std::string value;    // C(n, k) with group separators
};

// n and k as typed (digits only, empty = 0).
NOverKResult ComputeNOverK(const std::string& nText, const std::string& kText,
                           const NumberLocale& loc = NumberLocale::German());

}  // namespace kw
