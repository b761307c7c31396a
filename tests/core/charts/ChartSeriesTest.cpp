// The figures the charts draw: they must be the figures the windows print.
#include <gtest/gtest.h>

#include <algorithm>

#include "../evaluation/EvaluationTestSupport.h"
#include "charts/ChartSeries.h"
#include "charts/Stakes.h"
#include "data/DrawHistory.h"

using namespace kw;

// The dated prices themselves are pinned in tests/core/common/PricesTest.cpp.
TEST(Stakes, RowsAndPlayedGamesAtTheDaysPricesAndUnknownBeforeTheEuro) {
  TGetippt ticket = NormalTicket({{1, {1, 2, 3, 4, 5, 6}}});
  ticket.j77 = 0;  // SPIEL 77 played, SUPER 6 not
  // Only the row price is multiplied by the second argument: 12 × 120 + 250 = 1690 cents, with
  // SPIEL 77 charged once.
  EXPECT_EQ(TicketStakeCents(ticket, 12, DateFromYmd(2021, 1, 2)), 12 * 120 + 250);
  ticket.j6 = 0;
  // SUPER 6 is now played too, at the older prices: 75 for the row, 250 for SPIEL 77 and 125 for
  // SUPER 6, 450 cents in all.
  EXPECT_EQ(TicketStakeCents(ticket, 1, DateFromYmd(2010, 1, 2)), 75 + 250 + 125);
  // No price is known before the euro, so the stake is empty rather than zero.
  EXPECT_EQ(TicketStakeCents(ticket, 1, DateFromYmd(1999, 1, 2)), std::nullopt);
}

TEST(ChartSeries, PeriodBalanceEndsAtThePeriodTotalsPerTicketAndForAll) {
  // The shipped Saturday history and quota file give real winnings, so the balance is checked
  // against real draws.
  const DrawTable draws = LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr);
  const QuotaTable quotas = DecodeQuotas(*ReadWholeFile(Shipped(kSaturdayQuotaFile)));
  const QuotaTables tables{&quotas, nullptr};
  std::vector<TGetippt> tickets = {NormalTicket({{1, {3, 12, 19, 27, 33, 41}}, {2, {7, 8, 22, 30, 38, 49}}}, "1234567", 1),
                                   SystemTicket(1, 1, {2, 5, 9, 14, 21, 28, 35}, "7654321", 2)};
  tickets[0].j77 = 0;
  const TicketRowTable rows = BuildAllTicketRows(tickets);
  // From the last draws of 2001 into 2003: the stake is unknown for the first few.
  const int first = FindDrawPosition(draws, DateFromYmd(2001, 12, 1)) - 1;
  const int last = FindDrawPosition(draws, DateFromYmd(2003, 6, 28)) - 1;
  ASSERT_GE(first, 0);
  ASSERT_GT(last, first);

  // Both calls get the same arguments, so the balance must reproduce the evaluation's totals to
  // the cent.
  const PeriodResult period = EvaluatePeriodTotal(rows, tickets, draws, first, last, tables, false, 10);
  const PeriodBalance balance = BuildPeriodBalance(rows, tickets, draws, first, last, tables, false, 10);
  EXPECT_EQ(balance.all.gain, period.totals.Sum());
  // The gains per ticket add up to the gain for all tickets, so no row is counted twice or
  // dropped.
  EXPECT_EQ(balance.tickets[0].gain.cents + balance.tickets[1].gain.cents, balance.all.gain.cents);

  // Both curves start with the first known stake (the Saturdays of December 2001 are left out),
  // the winnings summed afresh from there.
  EXPECT_EQ(balance.all.unknownStakeDraws, 5);
  // December 2001 has five Saturdays (1, 8, 15, 22 and 29), which are the five draws without a
  // known stake; every later line of the evaluation gets one point.
  ASSERT_EQ(balance.all.points.size(), period.lines.size() - 5);
  EXPECT_EQ(balance.all.points.front().date, DateFromYmd(2002, 1, 5));
  // The early gain is the winnings of those five draws, kept apart from the curve.
  std::int64_t early = 0;
  for (std::size_t i = 0; i < 5; ++i) early += period.lines[i].day.Sum().cents;
  EXPECT_EQ(balance.all.earlyGain.cents, early);
  // The curve restarts from zero: its first point holds only the sixth line's day, not the five
  // before it.
  EXPECT_EQ(balance.all.points.front().gainCents, period.lines[5].day.Sum().cents);
  // Summed to the end, the curve reaches the period total less the early gain.
  EXPECT_EQ(balance.all.points.back().gainCents, period.totals.Sum().cents - early);
  EXPECT_EQ(balance.all.curveGain.cents, period.totals.Sum().cents - early);
  for (std::size_t i = 0; i < balance.all.points.size(); ++i) {
    // Point i belongs to line i + 5 and carries that line's estimated flag.
    EXPECT_EQ(balance.all.points[i].gainEstimated, period.lines[i + 5].day.Sum().estimated) << i;
    EXPECT_TRUE(balance.all.points[i].stakeCents) << i;
  }
  // From 2002 on at 0,75 € a row: 2 rows + SPIEL 77, and the expanded rows of the system box.
  const int known = int(period.lines.size()) - 5, systemRows = rows.ranges[1].ende - rows.ranges[1].start + 1;
  ASSERT_GT(systemRows, 1);
  // Ticket 0 pays two rows at 75 cents and SPIEL 77 at 250 cents, 400 cents a draw, for each known
  // draw.
  EXPECT_EQ(balance.tickets[0].knownStakeCents, (2 * 75 + 250) * known);
  EXPECT_EQ(balance.tickets[1].knownStakeCents, systemRows * 75 * known);
  // The stake on the points is summed up, so the last point holds the whole known stake.
  EXPECT_EQ(*balance.all.points.back().stakeCents, balance.all.knownStakeCents);

  const auto texts = BalanceTexts(balance.all);
  ASSERT_EQ(texts.size(), 4u);
  // rfind at position 0 only checks that the text begins with these words.
  EXPECT_EQ(texts[1].rfind("Einsatz unbekannt für 5 Ausspielungen vor dem 01.01.2002; ihre Gewinne (", 0), 0u) << texts[1];
  EXPECT_EQ(texts[3].rfind("Bilanz ab dem 05.01.2002: ", 0), 0u) << texts[3];

  // All before 2002: the winnings alone, no balance.
  const int old = FindDrawPosition(draws, DateFromYmd(2001, 6, 2)) - 1;
  const PeriodBalance before = BuildPeriodBalance(rows, tickets, draws, old, old + 3, tables, false, 10);
  ASSERT_EQ(before.all.points.size(), 4u);
  // Without any known stake the points carry no stake, and the third text says why.
  EXPECT_FALSE(before.all.points.back().stakeCents);
  EXPECT_EQ(BalanceTexts(before.all)[2],
            "Bilanz: nicht bestimmbar, weil der Einsatz für keine Ausspielung des Zeitraums bekannt ist");
}

TEST(ChartSeries, SideGamesWithoutStoredNumbersAreNeitherChargedNorWon) {
  // The ticket plays both side games under the slip number 1234567.
  TGetippt ticket = NormalTicket({{1, {1, 2, 3, 4, 5, 6}}}, "1234567", 1);
  ticket.j77 = 0;
  ticket.j6 = 0;
  // The slip number matches the drawn numbers in full: the stored draw pays, the bare one is unknown.
  std::vector<TGewZahlen> draws(2);
  for (std::size_t i = 0; i < 2; ++i) {
    draws[i].datum = DateFromYmd(2026, 5, 9) + DateValue(7 * i);
    draws[i].GZ = {10, 20, 30, 40, 41, 42};
    draws[i].SZ = 9;
  }
  // Only the first draw stores side-game numbers: the full slip number for SPIEL 77 and its last
  // six digits for SUPER 6.
  draws[0].spiel77 = "1234567";
  draws[0].super6 = "234567";
  const QuotaTable none;
  const std::vector<TGetippt> tickets{ticket};
  const PeriodBalance b = BuildPeriodBalance(BuildAllTicketRows(tickets), tickets, draws, 0, 1, {&none, nullptr}, false, 10);
  const BalanceSeries& s = b.tickets[0];
  // For the second draw only the row is charged, at 120 cents, because its side games have no
  // stored numbers.
  EXPECT_EQ(TicketStakeCents(ticket, 1, draws[1]), 120);
  // The first draw costs 120 + 250 + 125 = 495 cents and the second 120 cents, 615 cents in all.
  EXPECT_EQ(s.knownStakeCents, (120 + 250 + 125) + 120);
  EXPECT_EQ(s.unknownSideGameDraws, 1);
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_EQ(s.points[1].gainCents, s.points[0].gainCents);  // nothing won where nothing is known
  EXPECT_EQ(BalanceTexts(s).back(),
            "SPIEL 77 / SUPER 6: Für 1 Ausspielung sind deren Gewinnzahlen nicht gespeichert; die Gewinne dort sind "
            "unbekannt und weder als Gewinn noch als Einsatz gezählt");
}

TEST(ChartSeries, BalanceTextsWithAKnownStake) {
  BalanceSeries s;
  // The gain is marked as estimated, so both the gain and the balance carry ≈; 1050 − 4800 = −3750
  // cents shows as −37,50 €.
  s.gain = Amount{1050, true};
  s.knownStakeCents = 4800;
  EXPECT_EQ(BalanceTexts(s), (std::vector<std::string>{"Gewinne: ≈\u00A010,50\u00A0€", "Einsatz: 48,00\u00A0€ (ohne Gebühren)",
                                                       "Bilanz: ≈\u00A0-37,50\u00A0€"}));
}

TEST(ChartSeries, FrequencyBandsAreTheExpectationAndSigmasOfThePeriod) {
  SingleNumberStats stats;
  stats.period = 522;
  // 6 × 522 / 49 ≈ 63,918, shown in the middle band with one decimal as 63,9.
  stats.expectation = 6.0 * 522 / 49.0;
  stats.sigma = 12.0;  // the class thresholds' basis: not what the bands show
  stats.binomialSigma = 10.0;
  stats.count[7] = 80;
  stats.cls[7] = 1;
  const NumberBarChart chart = FrequencyChart(stats);
  ASSERT_EQ(chart.bands.size(), 5u);
  EXPECT_DOUBLE_EQ(chart.bands[2].value, stats.expectation);
  EXPECT_EQ(chart.bands[2].label, "Erwartung 63,9");
  // The top band lies two binomialSigma above the expectation, 63,9 + 2 × 10, so the sigma of 12
  // plays no part.
  EXPECT_DOUBLE_EQ(chart.bands[4].value, stats.expectation + 20.0);
  EXPECT_EQ(chart.value[7], 80);
  EXPECT_EQ(chart.title, "Häufigkeit der Zahlen in 522 Ziehungen");

  // With 4 draws the expectation is only 24/49 ≈ 0,49, less than the sigma of 0,68, so two of the
  // five bands would fall below zero and are dropped.
  stats.period = 4;
  stats.expectation = 24.0 / 49.0;
  stats.binomialSigma = 0.68;
  EXPECT_EQ(FrequencyChart(stats).bands.size(), 3u) << "no band below zero";
}

TEST(ChartSeries, HitSharesAreTheHitTableInPercent) {
  AnalysisResult result;
  result.hit[3].state = HitState::Computed;
  result.hit[3].cases = 8;
  // The percentages are hits over cases: 2 of 8 is 25 % and 4 of 8 is 50 %.
  result.hit[3].hits = {0, 2, 4, 2, 0, 0, 0};
  // A NotApplicable column is not computed and is not named in the note, while the untouched
  // columns 5 and 6 are named.
  result.hit[4].state = HitState::NotApplicable;
  const AnalysisInput small = InputFromMemoRows({{1, 2, 3, 4, 5, 6}, {1, 2, 7, 8, 9, 10}}, "");
  const HitShareChart chart = HitShares(result, small, AnalysisOptions{});
  EXPECT_TRUE(chart.computed[3]);
  EXPECT_FALSE(chart.computed[4]);
  EXPECT_DOUBLE_EQ(chart.percent[3][1], 25.0);
  EXPECT_DOUBLE_EQ(chart.percent[3][2], 50.0);
  EXPECT_DOUBLE_EQ(chart.percent[3][4], 0.0);
  EXPECT_EQ(chart.note, "Ohne Balken: 5 und 6 Zahlen, weil die Spalte nicht berechnet wurde.");
}

// An empty column names why it stayed empty: the pool, the bankers, the choice or the abort.
TEST(ChartSeries, HitSharesNameWhyAColumnIsEmpty) {
  std::vector<std::array<int, 6>> wide;
  // Eight rows of six consecutive numbers cover 1 to 48, which makes a pool of 48.
  for (int i = 0; i < 8; ++i) wide.push_back({6 * i + 1, 6 * i + 2, 6 * i + 3, 6 * i + 4, 6 * i + 5, 6 * i + 6});
  const AnalysisInput all48 = InputFromMemoRows(wide, "");
  ASSERT_EQ(all48.P(), 48);
  // The two rows share 1, 2 and 3, which gives three bankers.
  const AnalysisInput banked = InputFromMemoRows({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}}, "");
  ASSERT_EQ(banked.BankerCount(), 3);
  AnalysisResult computedFrom5;  // 3 and 4 open, 5 and 6 computed
  // Columns left untouched keep their default state, so 3 and 4 stay open.
  for (int t = 5; t <= 6; ++t) computedFrom5.hit[std::size_t(t)] = {HitState::Computed, 1, 0, {}};
  AnalysisResult only4On;  // 3 open
  for (int t = 4; t <= 6; ++t) only4On.hit[std::size_t(t)] = {HitState::Computed, 1, 0, {}};
  AnalysisResult aborted;
  aborted.aborted = true;
  struct Case {
    const AnalysisResult* result;
    const AnalysisInput* input;
    AnalysisOptions options;
    std::string note;
  } cases[] = {
      {&computedFrom5, &all48, {false, true},
       "Ohne Balken: 3 und 4 Zahlen, weil der Zahlenpool mit 48 Zahlen dafür zu groß ist."},
      {&only4On, &banked, {true, true},
       "Ohne Balken: 3 Zahlen, weil es mehr als zwei Bankzahlen gibt (bei \"Analyse für getroffene Bankzahl(en)\")."},
      {&aborted, &banked, {false, true}, "Ohne Balken: 3, 4, 5 und 6 Zahlen, weil die Analyse abgebrochen wurde."},
      {&aborted, &banked, {false, false},
       "Ohne Balken: 3, 4, 5 und 6 Zahlen, weil nur die Kombianalyse gewählt war (\"Komplette Trefferanalyse\" aus)."},
  };
  // Each case pairs a result, an input and options with the reason its note must give for the
  // empty columns.
  for (const Case& c : cases) EXPECT_EQ(HitShares(*c.result, *c.input, c.options).note, c.note);
}

TEST(ChartSeries, BalanceChartTextsAndEuroAxis) {
  BalanceSeries s;
  s.name = "Alle Scheine";
  EXPECT_EQ(BalanceChartTitle(s), "Alle Scheine: Gewinne und Einsatz, aufsummiert");
  EXPECT_EQ(EstimateNote(s), "");
  s.gain.estimated = true;
  // Ten points with only point 5 estimated form a single stretch, which the chart can mark.
  for (int i = 0; i < 10; ++i) s.points.push_back(BalancePoint{DateValue(i), 0, i == 5, std::nullopt});
  EXPECT_TRUE(MarksEstimates(s));
  EXPECT_EQ(EstimateNote(s), "Gestrichelt: Ausspielungen, für die Kugelwerk mit geschätzten Quoten rechnet.");
  // Alternating estimates would need a piece per draw: they are only named.
  for (int i = 0; i < 400; ++i) s.points.push_back(BalancePoint{DateValue(10 + i), 0, i % 2 == 0, std::nullopt});
  // Four hundred points that switch at every draw make two hundred separate stretches, too many to
  // mark.
  EXPECT_FALSE(MarksEstimates(s));
  EXPECT_EQ(EstimateNote(s), "Die Gewinne enthalten geschätzte Quoten („≈“); sie sind hier nicht einzeln markiert.");

  // For 12.784.111,20 € the ticks step by 5 million, 0 to 15 million, and the last one lies above
  // the highest amount.
  const auto ticks = EuroAxisTicks(12'784'111.20);
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_DOUBLE_EQ(ticks.back().value, 15'000'000);
  EXPECT_EQ(ticks[1].label, "5.000.000\u00A0€");
  // Nothing won and no stake known: whole euros still, never two labels alike.
  const auto small = EuroAxisTicks(0);
  // Even at zero there are six ticks in whole euros, the second of them at 1 €.
  ASSERT_EQ(small.size(), 6u);
  EXPECT_EQ(small[1].label, "1\u00A0€");

  // A balance below zero: the axis reaches under it in the same steps.
  const auto balance = EuroAxisTicks(-3'456.0, 1'200.0, NumberLocale::German());
  EXPECT_EQ(balance.front().label, "-4.000\u00A0€");
  EXPECT_DOUBLE_EQ(balance.back().value, 2'000);
  EXPECT_TRUE(std::any_of(balance.begin(), balance.end(), [](const AxisTick& t) { return t.value == 0; }));

  // Logarithmic: decades in log10, up to the highest amount; below 1 € on the base line.
  const auto log = LogEuroAxisTicks(2'345'678.0);
  // 2.345.678 € lies below 10^7, so the decades 10^0 to 10^7 give eight ticks, the last at log
  // value 7.
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log.back().label, "10.000.000\u00A0€");
  EXPECT_DOUBLE_EQ(log.back().value, 7);
  // With nothing won, only two ticks remain.
  EXPECT_EQ(LogEuroAxisTicks(0).size(), 2u);
  EXPECT_DOUBLE_EQ(LogEuroValue(1000), 3);
  // Amounts below 1 € sit on the base line at 0 instead of going negative.
  EXPECT_DOUBLE_EQ(LogEuroValue(0.5), 0);
}
