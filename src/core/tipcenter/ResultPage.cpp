#include "tipcenter/ResultPage.h"

#include "systems/Descriptions.h"
#include "systems/SlipSystems.h"
#include "tipcenter/BudgetSearch.h"

namespace kw {

ResultPage BuildResultPage(int run, int sub, int n, NumberSet pool, NumberSet banks, const NumberLocale& loc) {
  ResultPage page;
  page.system = n;
  page.caption = ResultPageCaption(run, sub);
  page.P = SortedNumbers(pool);
  page.B = SortedNumbers(banks);
  const TCenterSystem* system = CenterSystem(n);
  if (!system) return page;
  page.rows = ExpandCenterSystem(n, page.P, page.B);
  // Systems 1..9 are the reduced slip systems 1..9 and are named after them.
  const std::string slipName = n <= 9 ? ScheinSysteme()[static_cast<std::size_t>(n)].name : "";
  page.description = CenterSystemDescription(n, *system, slipName, page.B, loc);
  return page;
}

}  // namespace kw
