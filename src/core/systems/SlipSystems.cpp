/*
 * Holds the table of the 21 slip systems as a function-local static indexed by system number, and
 * turns it into German captions. The two list builders put the no-system caption at index 0, so a
 * list index maps straight back to a system number.
 */
#include "systems/SlipSystems.h"

namespace kw {

const std::array<TScheinSystem, kSlipSystemCount + 1>& ScheinSysteme() {
  static const std::array<TScheinSystem, kSlipSystemCount + 1> systems{{
      {"", 0, 0},
      {"609", 9, 12},
      {"710", 10, 15},
      {"612", 12, 22},
      {"610", 10, 30},
      {"711", 11, 66},
      {"622", 22, 77},
      {"616", 16, 112},
      {"626", 26, 130},
      {"712", 12, 132},
      {"VEW50", 10, 50},
      {"VEW101", 11, 101},
      {"007", 7, 7},
      {"008", 8, 28},
      {"009", 9, 84},
      {"010", 10, 210},
      {"011", 11, 462},
      {"012", 12, 924},
      {"013", 13, 1716},
      {"014", 14, 3003},
      {"015", 15, 5005},
      {"016", 16, 8008},
  }};
  return systems;
}

std::string SlipSystemText(int i) {
  if (!IsSlipSystem(i)) return "Kein System";
  const auto& s = ScheinSysteme()[i];
  return std::to_string(s.z) + " Zahlen in " + std::to_string(s.r) + " Reihen";
}

namespace {

std::vector<std::string> ListOf(int first, int last) {
  // SlipSystemText(0) fails IsSlipSystem and yields "Kein System". ListOf(12, 21) therefore has 11
  // entries, with index 3 holding system 14.
  std::vector<std::string> list{SlipSystemText(0)};
  for (int i = first; i <= last; ++i) list.push_back(SlipSystemText(i));
  return list;
}

}  // namespace

const std::vector<std::string>& ReducedSystemList() {
  static const auto list = ListOf(1, kReducedSlipSystemCount);
  return list;
}

const std::vector<std::string>& FullSystemList() {
  static const auto list = ListOf(kReducedSlipSystemCount + 1, kSlipSystemCount);
  return list;
}

}  // namespace kw
