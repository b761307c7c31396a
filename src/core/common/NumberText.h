#pragma once
// Decimal text with a '.' point whatever the C library's locale says (Qt sets it from the desktop).
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// |value| rounded to `decimals` places (0..9), "-" in front when negative; "1234.50".
std::string FixedDecimal(double value, int decimals);
// A plain decimal number ("-12", "3.25", "1e5"); nullopt for anything else, including trailing text.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace kw
