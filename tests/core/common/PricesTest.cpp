// The dated prices: each change holds from its own draw on, not a day earlier, and before the euro
// no price is known.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/Dates.h"
#include "common/Prices.h"

using namespace kw;

TEST(Prices, EachChangeHoldsFromItsDrawOn) {
  struct Case {
    DateValue date;
    std::optional<std::int64_t> row, spiel77, super6;
  };
  const std::optional<std::int64_t> none;
  for (const Case& c : {Case{DateFromYmd(2001, 12, 29), none, none, none},
                        Case{DateFromYmd(2002, 1, 1) - 0.5, none, none, none},
                        Case{DateFromYmd(2002, 1, 2), 75, 250, 125},
                        Case{DateFromYmd(2013, 5, 1), 75, 250, 125},
                        Case{DateFromYmd(2013, 5, 4), 100, 250, 125},
                        Case{DateFromYmd(2020, 9, 19), 100, 250, 125},
                        Case{DateFromYmd(2020, 9, 22) + 0.9, 100, 250, 125},
                        Case{DateFromYmd(2020, 9, 23), 120, 250, 125},
                        Case{DateFromYmd(2026, 12, 12), 120, 250, 125},
                        Case{std::nan(""), none, none, none}}) {
    EXPECT_EQ(RowPriceCents(c.date), c.row) << c.date;
    EXPECT_EQ(Spiel77PriceCents(c.date), c.spiel77) << c.date;
    EXPECT_EQ(Super6PriceCents(c.date), c.super6) << c.date;
  }
  // Today's prices, which the tip center and the online slips reckon with, are the last ones.
  EXPECT_EQ(kRowPriceCents, 120);
  EXPECT_EQ(kSpiel77PriceCents, 250);
  EXPECT_EQ(kSuper6PriceCents, 125);
}
