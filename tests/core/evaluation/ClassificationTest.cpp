/*
 * Tests the evaluation of tickets against a draw. Rows are built from normal boxes and expanded
 * system boxes, each row is sorted into a hit counter by the prize plan of the draw date, and
 * gains come from quota records or built-in averages. Evaluate runs the whole path,
 * BuildAllTicketRows, WinningInputOfDraw and PlanOfDate into EvaluateDraw, so most tests vary only
 * the tickets, the draw and the quota tables. An Amount carries cents and an estimate flag, and a
 * sum is marked estimated as soon as one of its parts is. Further tests cover Spiel77, Super6, the
 * pending Superzahl, result lines and notes.
 */
#include <numeric>

#include "EvaluationTestSupport.h"
#include "systems/Expansion.h"

using namespace kw;

namespace {

const std::array<std::uint8_t, 6> kWin = {1, 2, 3, 4, 5, 6};

// The entry is not pending, so the panel value 10 goes unused and the draw's Superzahl decides.
DrawEvaluation Evaluate(const std::vector<TGetippt>& tickets, const TGewZahlen& draw, const QuotaTables& quotas = {}) {
  const auto rows = BuildAllTicketRows(tickets);
  return EvaluateDraw(rows, tickets, WinningInputOfDraw(draw, false, 10), PlanOfDate(draw.datum), quotas);
}

// Adds up all hit counters of one result.
int Total(const HitCounters& c) { return std::accumulate(c.begin(), c.end(), 0); }

// Cents from a record or a fixed prize, and cents from a built-in average.
Amount Real(std::int64_t cents) { return {cents, false}; }
Amount Est(std::int64_t cents) { return {cents, true}; }

}  // namespace

// --- rows -----------------------------------------------------------------------

TEST(TicketRows, NormalBoxesAsTheyAreSystemBoxesExpanded) {
  // Normal ticket with boxes 2 and 5, numbered 4.
  const TGetippt gaps = NormalTicket({{2, {1, 2, 3, 4, 5, 6}}, {5, {10, 20, 30, 40, 45, 49}}}, "", 4);
  TGetippt fourteen;
  for (std::size_t b = 0; b < kMaxNormalBoxes; ++b)
    for (std::size_t i = 0; i < 6; ++i) fourteen.nz[b][i] = static_cast<std::uint8_t>(b + 1 + 7 * i);
  // A box with a 0 in it, or with numbers above 49, gives no row, as the count of 0 for ticket 2
  // shows.
  TGetippt notFilled = NormalTicket({{1, {0, 2, 3, 4, 5, 6}}, {2, {50, 51, 52, 53, 54, 55}}});
  const std::vector<int> ten = {2, 5, 8, 13, 21, 28, 33, 39, 44, 49};
  const TGetippt box2 = SystemTicket(2, 4, ten, "", 9);  // "610"
  // Neither system 22 in box 1 nor 255 in box 2 yields a row.
  TGetippt unknown = SystemTicket(1, 22, ten);
  unknown.sysNr[1] = 255;

  const auto table = BuildAllTicketRows({gaps, fourteen, notFilled, box2, unknown});
  ASSERT_EQ(table.ranges.size(), 5u);
  // A range holds its first and last row index, both included, so its size is ende - start + 1.
  const auto count = [&](std::size_t t) { return table.ranges[t].ende - table.ranges[t].start + 1; };
  EXPECT_EQ(count(0), 2);
  EXPECT_EQ(table.rows[0], SetOf({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(table.rows[1], SetOf({10, 20, 30, 40, 45, 49}));
  EXPECT_EQ(table.ranges[0].Nr, 4);
  EXPECT_EQ(count(1), 14);
  EXPECT_EQ(count(2), 0);
  // System 4 over ten numbers expands to 30 rows.
  EXPECT_EQ(count(3), 30);
  EXPECT_EQ(table.ranges[3].Nr, 9);
  EXPECT_EQ(count(4), 0);
  // 46 = 2 + 14 + 0 + 30 + 0.
  EXPECT_EQ(table.rows.size(), 46u);
  // Ranges follow each other in ticket order.
  for (std::size_t t = 1; t < table.ranges.size(); ++t)
    EXPECT_EQ(table.ranges[t].start, table.ranges[t - 1].ende + 1) << t;

  // The rows of the system box come in the order ExpandSlipSystem gives them.
  const auto expanded = ExpandSlipSystem(4, ten);
  for (std::size_t i = 0; i < expanded.size(); ++i)
    EXPECT_EQ(table.rows[static_cast<std::size_t>(table.ranges[3].start) + i],
              SetOf({expanded[i].begin(), expanded[i].end()}));

  TGetippt six016;
  six016.system = true;
  for (std::size_t b = 0; b < kMaxSystemBoxes; ++b) {
    six016.sysNr[b] = 21;
    for (std::size_t i = 0; i < 16; ++i) six016.sysz[b][i] = static_cast<std::uint8_t>(b + 1 + 2 * i);
  }
  // A system 21 box over sixteen numbers gives C(16,6) = 8008 rows, and 48048 = 6 × 8008, one set
  // for each filled box.
  EXPECT_EQ(BuildAllTicketRows({six016}).rows.size(), 48048u);
}

// --- prize classes -----------------------------------------------------------------

struct ClassCase {
  // One row in box 3 of a normal ticket, played against the draw 1..6. zz and sz are the draw's
  // Zusatzzahl and Superzahl, and counter and lotto are the expected counter and gain.
  const char* what;
  DateValue date;
  std::array<std::uint8_t, 6> row;
  std::uint8_t zz, sz;
  std::string slip;
  int counter;
  Amount lotto;
};

TEST(Classification, OneRowLandsInItsCounterAndEarnsItsQuota) {
  const DateValue old = DateFromYmd(2012, 6, 2), mid = DateFromYmd(2015, 3, 7), late = DateFromYmd(2021, 3, 6);
  // The cases show how rows are counted. In the new plan the counter is 2 × hits − 2, plus 1 when
  // the slip's last digit equals the Superzahl, so 5 hits land in 8 and 6+SZ in 11. In the old
  // plan it is 2 × hits − 3, plus 1 for the ZZ, or for the SZ at six hits, so 4+ZZ lands in 6. A
  // Superzahl of 50 and an empty slip match nothing.
  const std::vector<ClassCase> cases = {
      // Without quota records every class gain is a built-in average, class 9 a fixed prize.
      {"old: 5 hits with ZZ", old, {1, 2, 3, 4, 5, 7}, 7, 50, "", 8, Est(4369942)},
      {"old: 5 hits without ZZ", old, {1, 2, 3, 4, 5, 8}, 7, 50, "", 7, Est(270520)},
      {"old: 4 hits with ZZ", old, {1, 2, 3, 4, 7, 8}, 7, 50, "", 6, Est(16647)},
      {"old: 3 hits with ZZ", old, {1, 2, 3, 7, 8, 9}, 7, 50, "", 4, Est(2436)},
      {"old: 3 hits", old, {1, 2, 3, 8, 9, 10}, 7, 50, "", 3, Est(1005)},
      {"old: 2 hits win nothing", old, {1, 2, 7, 8, 9, 10}, 7, 50, "", 2, {}},
      {"old: 6 hits with SZ", old, {1, 2, 3, 4, 5, 6}, 7, 4, "1234564", 10, Est(524393100)},
      {"old: 6 hits without SZ", old, {1, 2, 3, 4, 5, 6}, 7, 4, "1234565", 9, Est(46612719)},
      {"new: 2 hits with SZ, 5.00", mid, {1, 2, 10, 11, 12, 13}, 50, 3, "1234563", 3, Real(500)},
      {"new: 2 hits with SZ, 6.00", late, {1, 2, 10, 11, 12, 13}, 50, 3, "1234563", 3, Real(600)},
      {"new: 2 hits with SZ on the first day", kPlanChangeDate, {1, 2, 10, 11, 12, 13}, 50, 3, "3", 3, Real(500)},
      {"new: 2 hits without SZ win nothing", mid, {1, 2, 10, 11, 12, 13}, 50, 3, "1234564", 2, {}},
      {"new: 6 hits with SZ", mid, {1, 2, 3, 4, 5, 6}, 50, 3, "1234563", 11, Est(894964200)},
      {"new: 6 hits", mid, {1, 2, 3, 4, 5, 6}, 50, 3, "1234560", 10, Est(57459650)},
      {"new: 3 hits with SZ", late, {1, 2, 3, 10, 11, 12}, 50, 0, "0", 5, Est(2120)},
      {"new: ZZ plays no part", mid, {1, 2, 3, 7, 11, 12}, 7, 3, "", 4, Est(1040)},
      {"new: empty slip number never has the SZ", mid, {1, 2, 3, 4, 5, 10}, 50, 0, "", 8, Est(334060)},
      {"new: a draw without SZ matches no slip", mid, {1, 2, 3, 4, 5, 10}, 50, 50, "1234560", 8, Est(334060)},
      {"new: 1 hit", mid, {1, 12, 13, 14, 15, 16}, 50, 3, "3", 1, {}},
  };
  // Each row must count exactly once. Its gain must agree in the ticket total, in the sum of its
  // class gains and in the day total.
  for (const auto& c : cases) {
    const TGetippt ticket = NormalTicket({{3, c.row}}, c.slip);
    const auto e = Evaluate({ticket}, Draw(c.date, kWin, c.zz, c.sz));
    ASSERT_EQ(e.tickets.size(), 1u) << c.what;
    const TicketResult& r = e.tickets[0];
    EXPECT_EQ(r.counters[static_cast<std::size_t>(c.counter)], 1) << c.what;
    EXPECT_EQ(Total(r.counters), 1) << c.what;
    EXPECT_EQ(r.lotto, c.lotto) << c.what;
    EXPECT_EQ(std::accumulate(r.classGain.begin(), r.classGain.end(), Amount{}), c.lotto) << c.what;
    EXPECT_EQ(e.day.lotto, c.lotto) << c.what;
  }
}

TEST(Classification, SuperzahlCountsForEveryRowOfTheTicket) {
  const TGetippt ticket = NormalTicket(
      {{1, {1, 2, 10, 11, 12, 13}}, {2, {1, 2, 3, 4, 5, 6}}, {3, {1, 2, 3, 20, 21, 22}}, {4, {30, 31, 32, 33, 34, 35}}},
      "0000008");
  // The slip ends in 8, the draw's Superzahl, so rows with 2, 3 and 6 hits land in counters 3, 5
  // and 11.
  const auto e = Evaluate({ticket}, Draw(DateFromYmd(2021, 3, 6), kWin, 50, 8));
  const HitCounters& c = e.tickets[0].counters;
  EXPECT_EQ(c[3], 1);
  EXPECT_EQ(c[5], 1);
  EXPECT_EQ(c[11], 1);
  EXPECT_EQ(Total(c), 3);  // the row without hits counts nowhere
  // In the new plan the class is 12 minus the counter: counter 3 gives class 9, counter 5 class 7,
  // counter 11 class 1.
  EXPECT_EQ(e.tickets[0].classGain[9], Real(600));
  EXPECT_EQ(e.tickets[0].classGain[7], Est(2120));
  EXPECT_EQ(e.tickets[0].classGain[1], Est(1258543400));
  EXPECT_EQ(e.tickets[0].lotto, Est(1258543400 + 2120 + 600));
}

TEST(Classification, EmptyFieldsOfASystemBoxAreNeverTheZusatzzahl) {
  // "007" over six numbers: the seventh field is empty (0). The draw has no Zusatzzahl.
  const TGetippt ticket = SystemTicket(1, 12, {1, 2, 3, 8, 9, 10});
  // Six rows of this box keep the 0 field. Four of the seven rows hold 1, 2 and 3 for 3 hits, and
  // the three rows that drop one of those have 2.
  const auto e = Evaluate({ticket}, Draw(DateFromYmd(2012, 6, 2), kWin));
  const HitCounters& c = e.tickets[0].counters;
  EXPECT_EQ(Total(c), 7);
  EXPECT_EQ(c[3], 4);  // the rows holding 1 2 3, three of them with the empty field
  EXPECT_EQ(c[2], 3);
  // Counter 4, which is 3+ZZ in the old plan, stays at zero, so the 0 field never counts as the
  // Zusatzzahl.
  EXPECT_EQ(c[4], 0);
}

TEST(Classification, HitTableSumsThePlansCounters) {
  TGetippt ticket;
  ticket.system = true;
  ticket.sysNr[0] = 21;  // "016"
  // Box 1 holds 1, 4, ..., 46. The draw's 1, 4, 7 and 10 are the first four of them, ZZ 22 is
  // among them too, and slip "5" matches SZ 5.
  for (std::size_t i = 0; i < 16; ++i) ticket.sysz[0][i] = static_cast<std::uint8_t>(1 + 3 * i);
  ticket.spiel77 = "5";
  const std::vector<int> sixteen = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46};
  // The draw holds four of the sixteen numbers; ZZ 22 is one of them too.
  const std::array<std::uint8_t, 6> win = {1, 4, 7, 10, 11, 12};
  for (const DateValue date : {DateFromYmd(2012, 6, 2), DateFromYmd(2015, 3, 7)}) {
    const PrizePlan plan = PlanOfDate(date);
    const auto e = Evaluate({ticket}, Draw(date, win, 22, 5));
    const auto table = HitCountTable(e.counters, plan);
    std::array<int, 7> expected{};
    // Counts every 6-subset of the sixteen positions by its hits. A position is 1-based, and its
    // number is a hit exactly when it is 10 or less.
    ForEachSubset(16, 6, [&](const std::array<int, 6>& p) {
      int hits = 0;
      for (int i : p) hits += sixteen[static_cast<std::size_t>(i - 1)] <= 10;
      ++expected[static_cast<std::size_t>(hits)];
      return true;
    });
    // The table leaves rows without hits out, so index 0 is cleared to match.
    expected[0] = 0;
    EXPECT_EQ(table, expected);
    EXPECT_EQ(table[1], e.counters[1]);
    // In the old plan, 3-hit rows split over counters 3 and 4 depending on ZZ 22. In the new plan
    // every row has the Superzahl, so 2-hit rows all land in counter 3.
    if (plan == PrizePlan::Old) {
      EXPECT_GT(e.counters[4], 0);  // rows with 22 and three hits
      EXPECT_EQ(table[3], e.counters[3] + e.counters[4]);
    } else {
      EXPECT_EQ(e.counters[2], 0);  // the Superzahl matches: every pair counts as 2+SZ
      EXPECT_EQ(table[2], e.counters[3]);
    }
  }
}

// --- quotas ---------------------------------------------------------------------

TEST(Quotas, RecordOrBuiltInByPlanTableAndDate) {
  // Each row has three hits, so all three land in the same counter and in class 8.
  const TGetippt ticket =
      NormalTicket({{1, {1, 2, 3, 10, 11, 12}}, {2, {1, 2, 3, 20, 21, 22}}, {3, {4, 5, 6, 30, 31, 32}}});
  // Record quotas in euros for classes 1 to 8. Class 8 reads 9.9 euros, which is 990 cents per
  // row.
  const std::array<double, 8> q = {1e6, 5e5, 1e4, 3000, 200, 40, 20, 9.9};
  struct Case {
    const char* what;
    DateValue date;
    bool inSaturdayTable;
    Amount quota;
  };
  // The history holds euros also before 2002: those quotas are real.
  const std::vector<Case> cases = {
      {"old plan, record found", DateFromYmd(2012, 6, 2), true, Real(990)},
      {"old plan, record only in the other day's table", DateFromYmd(2012, 6, 2), false, Est(1005)},
      {"old plan, Saturday before the euro", DateFromYmd(2001, 12, 29), true, Real(990)},
      {"old plan, first Saturday in euros", DateFromYmd(2002, 1, 5), true, Real(990)},
      {"old plan, Wednesday before the euro", DateFromYmd(2001, 12, 26), false, Real(990)},
      {"new plan, record found", DateFromYmd(2015, 3, 7), true, Real(990)},
      {"new plan, a Sunday uses the Saturday table", DateFromYmd(2015, 3, 8), true, Real(990)},
      {"new plan, Wednesday", DateFromYmd(2015, 3, 11), false, Real(990)},
      {"new plan, no record", DateFromYmd(2015, 3, 11), true, Est(1040)},
      {"new plan, no record after 23.09.2020", DateFromYmd(2020, 9, 26), false, Est(1110)},
  };
  // A record counts only when it is in the table of the draw's day, with Saturday and Sunday
  // reading the Saturday table. Otherwise the built-in average for the date applies and is marked
  // as an estimate: 1005, 1040 or 1110 cents.
  for (const auto& c : cases) {
    const QuotaTable table = {Quota(c.date, q)};
    QuotaTables quotas;
    (c.inSaturdayTable ? quotas.saturday : quotas.wednesday) = &table;
    const auto e = Evaluate({ticket}, Draw(c.date, kWin), quotas);
    // Three hits are counter 3 in the old plan and counter 4 in the new plan.
    EXPECT_EQ(e.tickets[0].counters[PlanOfDate(c.date) == PrizePlan::Old ? 3u : 4u], 3) << c.what;
    // Three rows times the quota, keeping its estimate flag.
    const Amount three{3 * c.quota.cents, c.quota.estimated};
    EXPECT_EQ(e.tickets[0].classGain[8], three) << c.what;
    EXPECT_EQ(e.tickets[0].lotto, three) << c.what;
  }
}

// Quotas typed for some classes only are used; the missing ones are marked estimates.
TEST(Quotas, ClassNineIsFixedAndARecordCountsWithAnyQuota) {
  // Slip "7" matches SZ 7, so the rows count as 2+SZ (class 9) and 3+SZ (class 7).
  const TGetippt ticket = NormalTicket({{1, {1, 2, 10, 11, 12, 13}}, {2, {1, 2, 3, 11, 12, 13}}}, "7");
  const DateValue date = DateFromYmd(2015, 3, 7);
  for (const bool classEight : {true, false}) {
    // Class 9 stays at the fixed 5.00, and class 7 takes the record's 20 euros whether class 8
    // holds 9.9 or zero.
    QuotaTable table = {Quota(date, {1e6, 5e5, 1e4, 3000, 200, 40, 20, classEight ? 9.9 : 0.0})};
    const auto e = Evaluate({ticket}, Draw(date, kWin, 50, 7), {&table, nullptr});
    EXPECT_EQ(e.tickets[0].classGain[9], Real(500)) << classEight;
    EXPECT_EQ(e.tickets[0].classGain[7], Real(2000)) << classEight;
  }
  // A record with every quota at zero gives the built-in 20.90 for class 7, marked as an estimate.
  QuotaTable none = {Quota(date, {})};
  EXPECT_EQ(Evaluate({ticket}, Draw(date, kWin, 50, 7), {&none, nullptr}).tickets[0].classGain[7], Est(2090));

  QuotaTable table = {Quota(date, {}), Quota(date, {0, 0, 0, 0, 0, 0, 1, 0}), Quota(date, {1, 1, 1, 1, 1, 1, 1, 9})};
  // FindQuotaIndex skips a record whose quotas are all zero and returns the first record for the
  // date that has any nonzero quota. A date without a record, or an empty table, gives -1.
  EXPECT_EQ(FindQuotaIndex(table, date), 1);
  EXPECT_EQ(FindQuotaIndex(table, date + 7), -1);
  EXPECT_EQ(FindQuotaIndex({}, date), -1);

  // BuiltInQuota gives euros by class and date. Class 9 is 0 before the plan change, 5.00 from the
  // change and 6.00 from the later date. Class 0 is 0. BuiltInQuotaCents gives the amounts in
  // cents.
  EXPECT_EQ(BuiltInQuota(8, DateFromYmd(2013, 5, 3)), 10.05f);
  EXPECT_EQ(BuiltInQuota(8, kPlanChangeDate), 10.40f);
  EXPECT_EQ(BuiltInQuota(9, kPlanChangeDate), 5.00f);
  EXPECT_EQ(BuiltInQuota(9, DateFromYmd(2020, 9, 22)), 5.00f);
  EXPECT_EQ(BuiltInQuota(9, DateFromYmd(2020, 9, 23)), 6.00f);
  EXPECT_EQ(BuiltInQuota(2, DateFromYmd(2020, 9, 23)), 1003509.31f);
  EXPECT_EQ(BuiltInQuota(9, DateFromYmd(2013, 5, 3)), 0.0f);
  EXPECT_EQ(BuiltInQuota(0, kPlanChangeDate), 0.0f);
  EXPECT_EQ(BuiltInQuotaCents(2, DateFromYmd(2013, 5, 3)), 46612719);
  EXPECT_EQ(BuiltInQuotaCents(1, DateFromYmd(2020, 9, 23)), 1258543400);
}

TEST(Quotas, SaturdayTableServesSaturdaysAndSundays) {
  const std::vector<std::pair<DateValue, bool>> week = {
      {DateFromYmd(2015, 3, 7), true},   {DateFromYmd(2015, 3, 8), true},   {DateFromYmd(2015, 3, 9), false},
      {DateFromYmd(2015, 3, 10), false}, {DateFromYmd(2015, 3, 11), false}, {DateFromYmd(2015, 3, 12), false},
      {DateFromYmd(2015, 3, 13), false}, {DateFromYmd(1899, 12, 30), true}, {DateFromYmd(1899, 12, 27), false},
      {DateFromYmd(1899, 12, 24), true},
  };
  // Saturday and Sunday read the Saturday table and the other five days do not, and the rule holds
  // for dates far back as well.
  for (const auto& [date, saturday] : week) EXPECT_EQ(UsesSaturdayQuotas(date), saturday) << DateText(date);
}

// --- SPIEL 77 and SUPER 6 ----------------------------------------------------------------

TEST(Games, FinalDigitsDecideTheGain) {
  const DateValue before = DateFromYmd(2010, 8, 28), after = DateFromYmd(2010, 9, 4);
  TGQuoten quota = Quota(after, {}, 2222222.5f);
  // The history stores 0.00 where nobody won class I or the amount is not known.
  const TGQuoten unknown = Quota(after, {1, 1, 1, 1, 1, 1, 1, 9}, 0.0f);
  struct Case {
    const char* slip;
    const char* drawn;
    DateValue date;
    const TGQuoten* quota;
    Amount gain;
  };
  // The gain grows with the count of matching trailing digits. One digit gives 5.00, or 2.50 on
  // the earlier date, and four digits give 777.00, or 700.00. All seven take the record's quota,
  // or an estimate of 177777.00 when there is no record or the record holds 0.
  const std::vector<Case> spiel77 = {
      {"1234567", "9994567", after, nullptr, Real(77700)},
      {"1234567", "9994567", before, nullptr, Real(70000)},
      {"1234567", "1234568", after, nullptr, {}},
      {"1234567", "0000007", after, nullptr, Real(500)},
      {"1234567", "0000007", before, nullptr, Real(250)},
      {"1234567", "0234567", after, nullptr, Real(7777700)},
      {"1234567", "1234567", after, nullptr, Est(17777700)},
      {"1234567", "1234567", after, &quota, Real(222222250)},
      {"1234567", "1234567", before, &quota, Real(222222250)},
      {"1234567", "1234567", after, &unknown, Est(17777700)},
      // Empty or short numbers: only characters both have are compared.
      {"", "", after, &quota, {}},
      {"1234567", "", after, nullptr, {}},
      {"", "1234567", after, nullptr, {}},
      {"34567", "34567", after, nullptr, Real(777700)},
      {"34567", "1234567", after, nullptr, Real(777700)},
  };
  for (const auto& c : spiel77)
    EXPECT_EQ(Spiel77Gain(c.slip, c.drawn, c.quota, c.date), c.gain) << c.slip << " / " << c.drawn;

  // Super6 compares six trailing digits. Six give 100000.00, five 6666.00, four 666.00, three
  // 66.00, two 6.00, one 2.50 and none 0.
  const std::vector<std::tuple<const char*, const char*, std::int64_t>> super6 = {
      {"1234567", "234567", 10000000},
      {"1234567", "934567", 666600},
      {"1234567", "994567", 66600},
      {"1234567", "999567", 6600},
      {"1234567", "999967", 600},
      {"1234567", "999997", 250},
      {"1234567", "234560", 0},
      {"1234567", "", 0},
      {"", "", 0},
      {"67", "567", 600},
  };
  for (const auto& [slip, drawn, cents] : super6)
    EXPECT_EQ(Super6Gain(slip, drawn), Real(cents)) << slip << " / " << drawn;
}

TEST(Games, OnlyPlayedGamesCountAndDayTotalsAddUp) {
  TGewZahlen draw = Draw(DateFromYmd(2015, 3, 7), kWin, 50, 7);
  draw.spiel77 = "1230007";
  draw.super6 = "230007";
  TGetippt both = NormalTicket({{1, {1, 2, 10, 11, 12, 13}}}, "9990007", 1);
  // A game flag of 0 means the game is played and 1 means it is not: "both" wins in both games,
  // "onlySuper6" only in Super6, and "none" in neither.
  both.j77 = 0;
  both.j6 = 0;
  TGetippt onlySuper6 = both;
  onlySuper6.j77 = 1;
  TGetippt none = both;
  none.j6 = 1;
  none.j77 = 1;
  // Empty drawn numbers and an empty slip number never win.
  TGetippt empty = NormalTicket({}, "", 4);
  empty.j77 = 0;
  empty.j6 = 0;
  // The draw "1230007" shares four trailing digits with the slip "9990007", and "230007" shares
  // four with "990007".
  const auto e = Evaluate({both, onlySuper6, none, empty}, draw);
  EXPECT_EQ(e.tickets[0].spiel77, Real(77700));
  EXPECT_EQ(e.tickets[0].super6, Real(66600));
  EXPECT_EQ(e.tickets[1].spiel77, Amount{});
  EXPECT_EQ(e.tickets[1].super6, Real(66600));
  EXPECT_EQ(e.tickets[2].spiel77 + e.tickets[2].super6, Amount{});
  EXPECT_EQ(e.tickets[3].spiel77 + e.tickets[3].super6, Amount{});
  // Lotto counts regardless of the game flags. The three tickets with a row each have a 2+SZ row
  // at 5.00, and "empty" has no row.
  EXPECT_EQ(e.day.lotto, Real(3 * 500));
  EXPECT_EQ(e.day.spiel77, Real(77700));
  EXPECT_EQ(e.day.super6, Real(2 * 66600));

  draw.spiel77.clear();
  draw.super6.clear();
  const auto blank = Evaluate({empty}, draw);
  EXPECT_EQ(blank.day.spiel77 + blank.day.super6, Amount{});
}

// --- winning input ------------------------------------------------------------------

TEST(WinningInput, PendingEntryTakesThePanelSuperzahl) {
  TGewZahlen draw = Draw(DateFromYmd(2015, 3, 7), {4, 50, 9, 0, 49, 60}, 50, 3);
  auto w = WinningInputOfDraw(draw, false, 5);
  // Numbers outside 1..49 are dropped, leaving 4, 9 and 49, and the Zusatzzahl 50 becomes 0.
  EXPECT_EQ(w.numbers, SetOf({4, 9, 49}));
  EXPECT_EQ(w.zusatzzahl, 0);
  EXPECT_EQ(w.superzahl, 3);
  // While an entry is pending, the panel value replaces the draw's Superzahl, even when that value
  // is 10.
  EXPECT_EQ(WinningInputOfDraw(draw, true, 5).superzahl, 5);
  EXPECT_EQ(WinningInputOfDraw(draw, true, 10).superzahl, 10);
  draw.SZ = 50;
  draw.ZZ = 17;
  // When not pending, a draw Superzahl of 50 reads as 10, which matches no slip.
  EXPECT_EQ(WinningInputOfDraw(draw, false, 5).superzahl, 10);
  EXPECT_EQ(WinningInputOfDraw(draw, false, 5).zusatzzahl, 17);

  // The panel Superzahl decides while an entry is pending.
  draw.SZ = 3;
  const TGetippt ticket = NormalTicket({{1, {4, 9, 10, 11, 12, 13}}}, "5");
  const auto rows = BuildAllTicketRows({ticket});
  DayTotals day;
  // Both calls add to the same day totals. Only the pending call, whose panel 5 matches slip "5",
  // makes the 2-hit row 2+SZ and adds 5.00.
  EXPECT_EQ(ClassifyTicketNewPlan(rows, 0, WinningInputOfDraw(draw, true, 5), ticket, {}, day).counters[3], 1);
  EXPECT_EQ(ClassifyTicketNewPlan(rows, 0, WinningInputOfDraw(draw, false, 5), ticket, {}, day).counters[2], 1);
  EXPECT_EQ(day.lotto, Real(500));

  // Only a last character that is a digit equal to the Superzahl counts, so an empty slip never
  // has it.
  EXPECT_FALSE(TicketHasSuperzahl("123456x", 0));
  EXPECT_FALSE(TicketHasSuperzahl("", 0));
  EXPECT_FALSE(TicketHasSuperzahl("1234560", 10));
  EXPECT_TRUE(TicketHasSuperzahl("0", 0));
}

// --- result grid texts ---------------------------------------------------------------

TEST(ResultGrid, HeadingsAndLinesOfTheTicketGrid) {
  // The old plan has no 2+SZ column and uses a longer share heading, so its lines have 13 cells
  // against 14 in the new plan.
  EXPECT_EQ(TicketGridHeadings(PrizePlan::Old),
            (std::vector<std::string>{" Nr.", "  3", "3+ZZ", "  4", "4+ZZ", "  5", "5+ZZ", "  6", "6+SZ", "  Spiel77",
                                      " Super6", "    Gewinn", "Gewinn-Anteil"}));
  EXPECT_EQ(TicketGridHeadings(PrizePlan::New),
            (std::vector<std::string>{" Nr.", "2+SZ", "  3", "3+SZ", "  4", "4+SZ", "  5", "5+SZ", "  6", "6+SZ",
                                      "  Spiel77", " Super6", "    Gewinn", "Gewinn-Ant."}));

  TGewZahlen draw = Draw(DateFromYmd(2015, 3, 7), kWin, 50, 1);
  draw.spiel77 = "7777777";
  TGetippt first = NormalTicket({{1, {1, 2, 10, 11, 12, 13}}}, "1234561", 1);
  TGetippt second = NormalTicket({{1, {20, 21, 22, 23, 24, 25}}}, "1234567", 2);
  second.j77 = 0;
  const auto e = Evaluate({first, second}, draw);
  // Amounts are written with a comma, a no-break space and the euro sign.
  const std::string nbsp = "\xC2\xA0", euro = "\xE2\x82\xAC", zero = "0,00" + nbsp + euro;
  // Zero counters show as "-" and the share column stays empty. The first ticket's row counts as
  // 2+SZ for 5.00.
  EXPECT_EQ(TicketGridLine(1, e.tickets[0], PrizePlan::New),
            (std::vector<std::string>{"1", "1", "-", "-", "-", "-", "-", "-", "-", "-", zero, zero,
                                      "5,00" + nbsp + euro, ""}));
  EXPECT_EQ(TicketGridLine(2, e.tickets[1], PrizePlan::New),
            (std::vector<std::string>{"2", "-", "-", "-", "-", "-", "-", "-", "-", "-", "5,00" + nbsp + euro, zero,
                                      zero, ""}));
  // The day sum of 10.00 is 5.00 from Lotto plus 5.00 from the second ticket's Spiel77 last digit.
  EXPECT_EQ(e.day.Sum(), Real(1000));
  EXPECT_EQ(TicketGridLine(1, e.tickets[0], PrizePlan::Old).size(), 13u);
}

// --- notes under a result ------------------------------------------------------------------

TEST(ResultNotes, EstimatesAndOwnSchemesAreNamedUnderTheResult) {
  const std::string estimate =
      "\xE2\x89\x88 geschätzt: Wo keine Quote bekannt ist (nicht gespeichert oder unbesetzt), ist mit einer "
      "durchschnittlichen Quote gerechnet.";
  const std::string own =
      "Hinweis: Die VEW-Systeme 612, 610, 711, 622, 616, 626, 712, VEW50 und VEW101 rechnet Kugelwerk mit eigenen "
      "Reihen; ein echter Systemschein wird nach der amtlichen Tabelle ausgewertet, die Gewinne können abweichen.";
  // There is no note without an estimate. An own scheme adds its note after the estimate note.
  EXPECT_EQ(ResultNotes(false, false), std::vector<std::string>{});
  EXPECT_EQ(ResultNotes(true, false), std::vector<std::string>{estimate});
  EXPECT_EQ(ResultNotes(true, true), (std::vector<std::string>{estimate, own}));

  // Which boxes are our own schemes: VEW 3..11, not 609 and 710, not the full systems.
  for (int s = 1; s <= 21; ++s) {
    // Twenty-two numbers are enough for every system index from 1 to 21. Only systems 3 to 11
    // count as own schemes, and only on a ticket marked as a system ticket.
    TGetippt ticket = SystemTicket(4, s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    EXPECT_EQ(HasOwnSchemeBox({NormalTicket({{1, kWin}}), ticket}), s >= 3 && s <= 11) << s;
    ticket.system = false;  // left-over system fields of a normal ticket do not count
    EXPECT_FALSE(HasOwnSchemeBox({ticket})) << s;
  }

  // The evaluation carries both: an estimate in a sum marks the sum.
  const TGetippt vew = SystemTicket(1, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // "610"
  const auto e = Evaluate({vew}, Draw(DateFromYmd(2015, 3, 7), kWin));
  EXPECT_TRUE(e.ownScheme);
  EXPECT_TRUE(e.day.Sum().estimated);
  // The text of an estimated amount starts with the same mark as the estimate note, followed by a
  // no-break space.
  EXPECT_EQ(AmountText(e.day.Sum()).substr(0, 5), "\xE2\x89\x88\xC2\xA0");
  EXPECT_FALSE(Evaluate({NormalTicket({{1, kWin}})}, Draw(DateFromYmd(2015, 3, 7), kWin)).ownScheme);
  // Thousands take a dot and cents a comma, so 1234567 cents read 12.345,67.
  EXPECT_EQ(AmountText({1234567, false}), "12.345,67\xC2\xA0\xE2\x82\xAC");
}
