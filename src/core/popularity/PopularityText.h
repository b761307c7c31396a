#pragma once
// The texts of the popularity model for the command line: its row files and its output lines.
#include <filesystem>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "popularity/PopularityModel.h"

namespace kw {

// A row file is text, not more than this.
constexpr std::size_t kMaxPopularityRowFileBytes = 16u << 20;

struct PopularityRowFile {
  std::vector<NumberSet> rows;
  std::string error;  // German, naming the file and, for a bad row, its line; no rows then
};

// One row a line: 6 to 16 different numbers 1..49, separated by blanks, tabs, commas or
// semicolons; empty lines are skipped. A missing, unreadable, binary, oversized or empty file is
// refused, and so is the whole file at its first bad line.
PopularityRowFile ParsePopularityRows(const std::string& text, const std::string& fileName);
PopularityRowFile ReadPopularityRows(const std::filesystem::path& file);

// v with two decimals and a point, whatever the locale ("0.87", "-0.12"; never "-0.00").
std::string PointDecimal2(double v);

// "model day=sa draws=680 r2_3=0.87 r2_4=0.68 r2_5=0.47"
std::string PopularityModelLine(const PopularityModel& model, bool saturday);
// "row 1 2 3 4 5 6 f3=0.91 f4=0.80 f5=0.75"
std::string PopularityRowLine(const PopularityModel& model, NumberSet row);

}  // namespace kw
