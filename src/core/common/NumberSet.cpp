/*
 * Turns number masks into sorted lists and text, and builds masks from lists. SortedNumbers looks
 * only at 1..49 and stops after n members, while NumberText reads every bit from 1 to 63.
 */
#include "common/NumberSet.h"

namespace kw {

std::vector<int> SortedNumbers(NumberSet s, int n) {
  std::vector<int> out;
  for (int x = 1; x <= 49 && static_cast<int>(out.size()) < n; ++x)
    if (Contains(s, x)) out.push_back(x);
  return out;
}

std::string NumberText(NumberSet s) {
  std::string text;
  for (int x = 1; x < 64; ++x) {
    if (!Contains(s, x)) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(x);
  }
  return text;
}

NumberSet SetOf(const std::vector<int>& numbers) {
  NumberSet s = 0;
  // Values outside 0..63 add nothing, because NumberBit gives 0 for them.
  for (int x : numbers) s = With(s, x);
  return s;
}

}  // namespace kw
