// Full-system boxes are counted by formula; the result must be the one of comparing every row.
#include <algorithm>
#include <numeric>
#include <random>

#include "EvaluationTestSupport.h"
#include "systems/SlipSystems.h"

using namespace kw;

namespace {

std::vector<std::uint8_t> Shuffled(std::mt19937& rng) {
  std::vector<std::uint8_t> pool(49);
  std::iota(pool.begin(), pool.end(), std::uint8_t{1});
  std::shuffle(pool.begin(), pool.end(), rng);
  return pool;
}

// System tickets mixing full and reduced boxes, some with a number twice or an empty field (the
// row path then), and a normal ticket; syndicates 0..2, a slip number for the Superzahl.
std::vector<TGetippt> RandomTickets(std::mt19937& rng) {
  std::vector<TGetippt> tickets;
  const int count = 1 + static_cast<int>(rng() % 4);
  for (int t = 0; t < count; ++t) {
    TGetippt ticket;
    ticket.Nr = t + 1;
    ticket.spiel77 = std::to_string(1000000 + rng() % 9000000);
    ticket.j77 = rng() % 2;
    ticket.j6 = rng() % 2;
    ticket.TGNR = static_cast<int>(rng() % 3);
    ticket.system = rng() % 5 != 0;
    if (!ticket.system) {
      for (auto& box : ticket.nz) {
        if (rng() % 2) continue;
        auto pool = Shuffled(rng);
        std::copy_n(pool.begin(), 6, box.begin());
        std::sort(box.begin(), box.end());
      }
    } else {
      for (std::size_t b = 0; b < kMaxSystemBoxes; ++b) {
        if (rng() % 3 == 0) continue;
        // Mostly full systems (12..21), the small ones more often to keep the run short.
        const int s = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 11) : 12 + static_cast<int>(rng() % 5);
        ticket.sysNr[b] = static_cast<std::uint8_t>(s);
        const int z = ScheinSysteme()[static_cast<std::size_t>(s)].z;
        auto pool = Shuffled(rng);
        std::sort(pool.begin(), pool.begin() + z);
        std::copy_n(pool.begin(), z, ticket.sysz[b].begin());
        if (rng() % 8 == 0) ticket.sysz[b][1] = ticket.sysz[b][0];  // a number twice
        if (rng() % 10 == 0) ticket.sysz[b][2] = 0;                  // an empty field
      }
    }
    tickets.push_back(ticket);
  }
  return tickets;
}

// Draws around the plan change; the Zusatzzahl sometimes missing or one of the six, as a damaged
// history might have it.
std::vector<TGewZahlen> RandomDraws(std::mt19937& rng, DateValue from, int count) {
  std::vector<TGewZahlen> draws;
  for (int d = 0; d < count; ++d) {
    auto pool = Shuffled(rng);
    std::array<std::uint8_t, 6> gz;
    std::copy_n(pool.begin(), 6, gz.begin());
    std::sort(gz.begin(), gz.end());
    const std::uint8_t zz = rng() % 10 == 0 ? 50 : rng() % 10 == 0 ? gz[3] : pool[6];
    TGewZahlen draw = Draw(from + 7 * d, gz, zz, static_cast<std::uint8_t>(rng() % 11), d + 1);
    draw.spiel77 = std::to_string(1000000 + rng() % 9000000);
    draw.super6 = draw.spiel77.substr(1);
    draws.push_back(draw);
  }
  return draws;
}

TicketRowTable RowsOnly(TicketRowTable table) {
  table.fullBlocks.clear();
  return table;
}

}  // namespace

TEST(ClosedForm, BuildTicketRowsMarksOnlyFullBoxesOfDistinctNumbers) {
  TGetippt t = SystemTicket(1, 12, {1, 2, 3, 4, 5, 6, 7});  // 007: 7 rows
  t.sysNr[1] = 1;                                          // VEW 409 in between
  for (std::size_t i = 0; i < 9; ++i) t.sysz[1][i] = static_cast<std::uint8_t>(10 + i);
  t.sysNr[2] = 13;  // 008, a number twice
  for (std::size_t i = 0; i < 8; ++i) t.sysz[2][i] = static_cast<std::uint8_t>(20 + i);
  t.sysz[2][7] = 20;
  t.sysNr[3] = 14;  // 009
  for (std::size_t i = 0; i < 9; ++i) t.sysz[3][i] = static_cast<std::uint8_t>(30 + i);
  const TicketRowTable table = BuildAllTicketRows({t});
  ASSERT_EQ(table.fullBlocks.size(), 2u);
  EXPECT_EQ(table.fullBlocks[0].start, 0);
  EXPECT_EQ(table.fullBlocks[0].count, 7);
  EXPECT_EQ(table.fullBlocks[1].count, 84);
  EXPECT_EQ(table.fullBlocks[1].start + 84, table.ranges[0].ende + 1);
}

// Every line, counter, amount and syndicate gain to the cent, over seeded random tickets and draws
// of both plans, against the same tables without the formula.
TEST(ClosedForm, PeriodAndDrawResultsEqualTheRowByRowCount) {
  std::mt19937 rng(20260514);
  const QuotaTable saturday{Quota(DateFromYmd(2013, 5, 4) + 7, {0, 3000000, 10000, 4000, 200, 40, 20, 10.5}, 1e6f),
                            Quota(DateFromYmd(2013, 4, 27) - 14, {0, 500000, 0, 3000, 150, 0, 12, 5.25})};
  const QuotaTables quotas{&saturday, nullptr};
  int blocks = 0;
  for (int round = 0; round < 40; ++round) {
    const std::vector<TGetippt> tickets = RandomTickets(rng);
    const TicketRowTable fast = BuildAllTicketRows(tickets);
    const TicketRowTable slow = RowsOnly(fast);
    blocks += static_cast<int>(fast.fullBlocks.size());
    const DateValue from = DateFromYmd(2013, 5, 4) + 7 * (static_cast<int>(rng() % 8) - 4);
    const std::vector<TGewZahlen> draws = RandomDraws(rng, from, 8);
    for (int split = 0; split < 2; ++split) {
      // Old plan from the first draw before the change, new plan after it.
      const int first = split == 0 ? 0 : 4, last = split == 0 ? 3 : 7;
      const bool pending = rng() % 4 == 0;
      const int panelSuperzahl = static_cast<int>(rng() % 10);
      const PeriodResult a = EvaluatePeriodTotal(fast, tickets, draws, first, last, quotas, pending, panelSuperzahl);
      const PeriodResult b = EvaluatePeriodTotal(slow, tickets, draws, first, last, quotas, pending, panelSuperzahl);
      ASSERT_EQ(a.lines.size(), b.lines.size());
      for (std::size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].counters, b.lines[i].counters) << round << " " << i;
        EXPECT_EQ(a.lines[i].day, b.lines[i].day) << round << " " << i;
        EXPECT_EQ(a.lines[i].syndicateGains, b.lines[i].syndicateGains) << round << " " << i;
      }
      EXPECT_EQ(a.counters, b.counters);
      EXPECT_EQ(a.totals, b.totals);
      EXPECT_EQ(a.syndicateGains, b.syndicateGains);
    }
    // Panel numbers of both plans, the Zusatzzahl also among the six.
    for (const PrizePlan plan : {PrizePlan::Old, PrizePlan::New}) {
      WinningInput win = WinningInputOfDraw(draws[rng() % draws.size()], false, 10);
      if (rng() % 3 == 0) win.zusatzzahl = SortedNumbers(win.numbers)[2];
      const DrawEvaluation a = EvaluateDraw(fast, tickets, win, plan, quotas);
      const DrawEvaluation b = EvaluateDraw(slow, tickets, win, plan, quotas);
      EXPECT_EQ(a.counters, b.counters);
      EXPECT_EQ(a.day, b.day);
      ASSERT_EQ(a.tickets.size(), b.tickets.size());
      for (std::size_t t = 0; t < a.tickets.size(); ++t) {
        EXPECT_EQ(a.tickets[t].counters, b.tickets[t].counters) << round << " " << t;
        EXPECT_EQ(a.tickets[t].classGain, b.tickets[t].classGain) << round << " " << t;
      }
    }
  }
  EXPECT_GT(blocks, 100);  // the formula was taken, not only the rows
}
