/*
 * Checks the period evaluation over a range of draws against per-draw evaluation, its summary and
 * draw-line cells, the headings of both prize plans, and which periods are refused. Fixtures are
 * ten seeded Saturdays in 2015 and two tickets. Each period line must equal what EvaluateDraw
 * gives for that draw, and the period counters and totals must be their sums. Plan-change and
 * range checks use four draws straddling the change date.
 */
#include <algorithm>
#include <random>

#include "EvaluationTestSupport.h"

using namespace kw;

namespace {

// Ten Saturdays from 07.03.2015 with numbers from a fixed seed.
std::vector<TGewZahlen> TenSaturdays() {
  // The fixed seed makes every draw reproducible; numbers, Superzahl and Spiel77 come from the
  // same generator, so the order of rng() calls fixes each value.
  std::mt19937 rng(4711);
  std::vector<TGewZahlen> draws;
  for (int w = 0; w < 10; ++w) {
    std::vector<std::uint8_t> pool(49);
    std::iota(pool.begin(), pool.end(), std::uint8_t{1});
    std::shuffle(pool.begin(), pool.end(), rng);
    std::array<std::uint8_t, 6> gz;
    std::copy_n(pool.begin(), 6, gz.begin());
    std::sort(gz.begin(), gz.end());
    // Zusatzzahl 50 lies outside the 1..49 pool, so it can never equal a tipped number; the
    // Superzahl is 0..9.
    TGewZahlen d = Draw(DateFromYmd(2015, 3, 7) + 7 * w, gz, 50, static_cast<std::uint8_t>(rng() % 10), 3000 + w);
    d.spiel77 = std::to_string(1000000 + rng() % 9000000);
    // Super6 is the last six digits of the seven-digit number, e.g. "5550123" gives "550123".
    d.super6 = d.spiel77.substr(1);
    draws.push_back(d);
  }
  // Games that win something on two of the days.
  draws[2].spiel77 = "5550123";
  draws[5].super6 = "990123";
  return draws;
}

std::vector<TGetippt> Tickets() {
  TGetippt system = SystemTicket(2, 21, {3, 7, 11, 14, 18, 22, 25, 29, 31, 33, 36, 40, 42, 44, 47, 49}, "3330123", 1);
  // Box 5 (index 4) also gets slip system 4 over ten numbers, 1, 6, ... 46.
  system.sysNr[4] = 4;  // "610"
  for (std::size_t i = 0; i < 10; ++i) system.sysz[4][i] = static_cast<std::uint8_t>(1 + 5 * i);
  system.j77 = 0;
  TGetippt normal = NormalTicket({{1, {1, 2, 3, 4, 5, 6}}, {7, {8, 16, 24, 32, 40, 48}}}, "1110123", 2);
  normal.j6 = 0;
  normal.TGNR = 3;
  return {system, normal};
}

}  // namespace

TEST(PeriodTotal, SummaryIsTheSumOfTheDrawLines) {
  const auto draws = TenSaturdays();
  const auto tickets = Tickets();
  // Even draws get an empty record (no quota at all) first; every fourth draw has nothing else.
  QuotaTable saturday;
  // Draws 0, 4 and 8 get only an empty record, draws 2 and 6 an empty one followed by a real one,
  // and odd draws a real one only.
  for (std::size_t i = 0; i < draws.size(); ++i) {
    if (i % 2 == 0) saturday.push_back(Quota(draws[i].datum, {}));
    if (i % 4 != 0)
      saturday.push_back(Quota(draws[i].datum, {1e6, 5e5, 9000, 3000, 180, 41.0 + static_cast<double>(i),
                                                19.0 + static_cast<double>(i), 9.5}));
  }
  const QuotaTables quotas{&saturday, nullptr};
  const auto rows = BuildAllTicketRows(tickets);
  const auto period = EvaluatePeriodTotal(rows, tickets, draws, 0, 9, quotas, false, 10);

  // All ten dates fall after the plan change, so the new plan applies.
  EXPECT_EQ(period.plan, PrizePlan::New);
  ASSERT_EQ(period.lines.size(), 10u);
  HitCounters sum{};
  DayTotals totals;
  for (std::size_t i = 0; i < period.lines.size(); ++i) {
    const PeriodLine& line = period.lines[i];
    EXPECT_EQ(line.date, draws[i].datum);
    // Each line is what the draw evaluation of that draw gives.
    const auto e = EvaluateDraw(rows, tickets, WinningInputOfDraw(draws[i], false, 10), PrizePlan::New, quotas);
    EXPECT_EQ(line.counters, e.counters) << i;
    EXPECT_EQ(line.day, e.day) << i;
    // Summed here by hand so that the period totals are checked against an independent addition.
    for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += line.counters[c];
    totals += line.day;
  }
  EXPECT_EQ(period.counters, sum);
  EXPECT_EQ(period.totals, totals);
  EXPECT_GT(period.totals.spiel77.cents, 0);
  EXPECT_GT(period.totals.super6.cents, 0);
  EXPECT_GT(sum[4] + sum[5], 0);  // the fixture does hit something

  const auto summary = PeriodSummaryLine(period, false);
  ASSERT_EQ(summary.size(), 14u);
  EXPECT_EQ(summary[0], "10");
  // Summary cell c - 2 shows counter c, e.g. counter 3 in cell 1, up to counter 11 in cell 9.
  for (std::size_t c = 3; c <= 11; ++c) EXPECT_EQ(summary[c - 2], std::to_string(sum[c])) << c;
  EXPECT_EQ(summary[10], AmountText(period.totals.spiel77));
  EXPECT_EQ(summary[11], AmountText(period.totals.super6));
  EXPECT_EQ(summary[12], AmountText(period.totals.lotto + period.totals.spiel77 + period.totals.super6));
  EXPECT_EQ(summary[13], "");
  // With the flag set, column 13 shows a zero amount, written with a non-breaking space before the
  // euro sign.
  EXPECT_EQ(PeriodSummaryLine(period, true)[13], "0,00\xC2\xA0\xE2\x82\xAC");

  // A draw line's day gain is the Lotto gain alone; counts are plain numbers.
  const auto line = PeriodDrawLine(period.lines[5], PrizePlan::New);
  ASSERT_EQ(line.size(), 14u);
  EXPECT_EQ(line[0], DateText(draws[5].datum));
  EXPECT_EQ(line[11], AmountText(period.lines[5].day.super6));
  EXPECT_EQ(line[12], AmountText(period.lines[5].day.lotto));
  EXPECT_EQ(line[13], "");
  // Cells 1..9 are counts, and none may show "-".
  EXPECT_TRUE(std::none_of(line.begin() + 1, line.begin() + 10, [](const std::string& s) { return s == "-"; }));
}

TEST(PeriodTotal, HeadingsOfBothPlans) {
  EXPECT_EQ(PeriodSummaryHeadings(PrizePlan::Old),
            (std::vector<std::string>{"Veranst.", "  3", "3+ZZ", "  4", "4+ZZ", "  5", "5+ZZ", "  6", "6+SZ",
                                      "  Spiel77", " Super6", "Gesamtgewinn", "Gesamtgew.-Anteil"}));
  EXPECT_EQ(PeriodLineHeadings(PrizePlan::Old),
            (std::vector<std::string>{"Datum", "  3", "3+ZZ", "  4", "4+ZZ", "  5", "5+ZZ", "  6", "6+SZ", "  Spiel77",
                                      " Super6", "Tagesgewinn", "Tagesgew.-Anteil"}));
  EXPECT_EQ(PeriodSummaryHeadings(PrizePlan::New),
            (std::vector<std::string>{"Veranst.", "2+SZ", "  3", "3+SZ", "  4", "4+SZ", "  5", "5+SZ", "  6", "6+SZ",
                                      "  Spiel77", " Super6", "Gesamtgewinn", "TG-Anteil"}));
  EXPECT_EQ(PeriodLineHeadings(PrizePlan::New),
            (std::vector<std::string>{"Datum", "2+SZ", "  3", "3+SZ", "  4", "4+SZ", "  5", "5+SZ", "  6", "6+SZ",
                                      "  Spiel77", " Super6", "Tagesgewinn", "Tages-TG-Anteil"}));
}

TEST(PeriodTotal, RefusesPlanChangeAndReversedPeriods) {
  const std::vector<TGewZahlen> draws = {
      Draw(DateFromYmd(2012, 12, 29), {1, 2, 3, 4, 5, 6}, 7), Draw(DateFromYmd(2013, 4, 27), {1, 2, 3, 4, 5, 6}, 7),
      Draw(kPlanChangeDate, {1, 2, 3, 4, 5, 6}, 50, 3), Draw(DateFromYmd(2014, 1, 4), {1, 2, 3, 4, 5, 6}, 50, 3)};
  const std::string planChange =
      "Im Auswertungszeitraum liegt der Gewinnplanwechsel zum 04.05.2013!\n\n"
      "Wählen Sie entweder die Detailauswertung oder trennen Sie in zwei Auswertungszeiträume.";
  const std::string reversed = "Bitte korrigieren Sie den Auswertungszeitraum.\n\nIch breche ab.";
  struct Case {
    int first, last;
    bool detail;
    std::string message;
  };
  // draws[2] falls on the change date. 0..3 and 1..3 cross it unless detail is asked for; 0..2
  // ends on it and 2..3 starts on it, so both pass. A reversed range, index 4, index -1 or an
  // empty table all give the correction message.
  const std::vector<Case> cases = {
      {0, 3, false, planChange}, {1, 3, false, planChange}, {0, 3, true, ""},        {0, 2, false, ""},
      {2, 3, false, ""},         {1, 1, false, ""},         {3, 0, false, reversed}, {3, 0, true, reversed},
      {0, 4, false, reversed},   {-1, 2, true, reversed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckTotalPeriod(draws, c.first, c.last, c.detail), c.message) << c.first << ".." << c.last;
  EXPECT_EQ(CheckTotalPeriod({}, 0, 0, false), reversed);

  // Ending on the day of the change, the whole period runs under the old plan.
  const auto tickets = std::vector<TGetippt>{NormalTicket({{1, {1, 2, 3, 4, 5, 6}}}, "3")};
  // Numbers 1..6 match all six in every draw; slip "3" matches the Superzahl 3 of the change-day
  // draw only.
  const auto period = EvaluatePeriodTotal(BuildAllTicketRows(tickets), tickets, draws, 0, 2, {}, false, 10);
  EXPECT_EQ(period.plan, PrizePlan::Old);
  EXPECT_EQ(period.counters[10], 1);  // six hits with the Superzahl on 04.05.2013, old classes
  EXPECT_EQ(period.counters[9], 2);
  EXPECT_EQ(period.totals.lotto, (Amount{524393100 + 2 * 46612719, true}));
  // The old plan has one cell fewer (13 against 14), as in its headings.
  EXPECT_EQ(PeriodSummaryLine(period, false).size(), 13u);
  // A reversed range yields no lines instead of failing.
  EXPECT_TRUE(EvaluatePeriodTotal(BuildAllTicketRows(tickets), tickets, draws, 2, 1, {}, false, 10).lines.empty());
}
