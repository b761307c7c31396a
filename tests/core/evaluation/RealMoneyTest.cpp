// Money against the shipped history: the amounts shown must be the published quotas to the cent.
#include "EvaluationTestSupport.h"
#include "data/DrawHistory.h"

using namespace kw;

namespace {

const std::string kNbsp = "\xC2\xA0", kEuro = "\xE2\x82\xAC", kAbout = "\xE2\x89\x88";

struct History {
  DrawTable saturday = LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr);
  QuotaTable saturdayQuotas = DecodeQuotas(*ReadWholeFile(Shipped(kSaturdayQuotaFile)));
  QuotaTables quotas{&saturdayQuotas, nullptr};

  const TGewZahlen& Draw(DateValue date) const {
    const int p = FindDrawPosition(saturday, date);
    EXPECT_GE(p, 1) << DateText(date);
    return saturday.at(static_cast<std::size_t>(p - 1));
  }
};

const History& Shared() {
  static const History history;
  return history;
}

// The cents a money text stands for: its digits (grouping and sign characters dropped).
long long CentsOf(const std::string& text) {
  long long cents = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  return cents;
}

std::string Money(const std::string& amount) { return amount + kNbsp + kEuro; }

}  // namespace

TEST(RealMoney, TicketLinesShowThePublishedQuotaToTheCent) {
  const History& h = Shared();
  ASSERT_GT(h.saturday.size(), 3000u);
  struct Case {
    const char* what;
    DateValue date;
    std::array<std::uint8_t, 6> row;
    const char* slip;
    std::string lotto;
  };
  const std::vector<Case> cases = {
      // 02.06.2012: 9 13 26 30 37 41, Superzahl 4; 6+SZ paid 1.599.606,20 (a float holds ...,25).
      {"6+SZ 2012", DateFromYmd(2012, 6, 2), {9, 13, 26, 30, 37, 41}, "1234564", Money("1.599.606,20")},
      {"6 without SZ 2012", DateFromYmd(2012, 6, 2), {9, 13, 26, 30, 37, 41}, "1234565", Money("111.793,60")},
      // 07.03.2015: nobody had 6+SZ (0.00 in the history): the average, marked as an estimate.
      {"unwon 6+SZ 2015", DateFromYmd(2015, 3, 7), {1, 6, 7, 16, 19, 41}, "1234565", kAbout + kNbsp + Money("8.949.642,00")},
      {"won 6 2015", DateFromYmd(2015, 3, 7), {1, 6, 7, 16, 19, 41}, "1234566", Money("344.956,30")},
      // Before 2002 the history holds euros: real quotas, no estimate.
      // 30.11.1991 (ZZ 29): 4+ZZ and 3+ZZ did not exist yet and paid as 4 and 3.
      {"6 in 1991", DateFromYmd(1991, 11, 30), {6, 12, 15, 16, 28, 48}, "", Money("512.426,74")},
      {"5+ZZ in 1991", DateFromYmd(1991, 11, 30), {6, 12, 15, 16, 28, 29}, "", Money("42.702,23")},
      {"4+ZZ in 1991", DateFromYmd(1991, 11, 30), {6, 12, 15, 16, 29, 1}, "", Money("64,01")},
      {"3+ZZ in 1991", DateFromYmd(1991, 11, 30), {6, 12, 15, 29, 1, 2}, "", Money("4,91")},
      // 17.06.1956 (ZZ 24): someone had six, so 5+ZZ was paid as five.
      {"5+ZZ in 1956", DateFromYmd(1956, 6, 17), {5, 19, 25, 38, 41, 24}, "", Money("2.005,29")},
  };
  for (const Case& c : cases) {
    const TGewZahlen& draw = h.Draw(c.date);
    const std::vector<TGetippt> tickets = {NormalTicket({{1, c.row}}, c.slip)};
    const PrizePlan plan = PlanOfDate(draw.datum);
    const auto e = EvaluateDraw(BuildAllTicketRows(tickets), tickets, WinningInputOfDraw(draw, false, 10), plan, h.quotas);
    const auto line = TicketGridLine(1, e.tickets[0], plan);
    EXPECT_EQ(line[plan == PrizePlan::Old ? 11 : 12], c.lotto) << c.what;
  }
}

TEST(RealMoney, UnknownSpiel77TopPrizeIsAnEstimate) {
  // 07.01.2023: the history has no SPIEL 77 class-I amount after 2022.
  const History& h = Shared();
  const TGewZahlen& draw = h.Draw(DateFromYmd(2023, 1, 7));
  TGetippt ticket = NormalTicket({{1, {1, 2, 3, 4, 5, 7}}}, draw.spiel77);
  ticket.j77 = 0;
  const auto e =
      EvaluateDraw(BuildAllTicketRows({ticket}), {ticket}, WinningInputOfDraw(draw, false, 10), PrizePlan::New, h.quotas);
  EXPECT_EQ(TicketGridLine(1, e.tickets[0], PrizePlan::New)[10], kAbout + kNbsp + Money("177.777,00"));
}

TEST(RealMoney, PeriodTotalsAreTheSumsOfTheLinesShown) {
  // Every Saturday under the new plan with a quota record, a full system 016 and a normal ticket:
  // thousands of small prizes a day, summed over 13 years.
  const History& h = Shared();
  const int first = FindDrawPosition(h.saturday, kPlanChangeDate) - 1;
  const int last = FindDrawPosition(h.saturday, DateFromYmd(2026, 5, 9)) - 1;
  ASSERT_GT(last - first, 600);
  TGetippt full = SystemTicket(1, 21, {3, 5, 9, 12, 17, 21, 22, 26, 30, 31, 33, 38, 40, 42, 45, 49}, "1234567", 1);
  full.j77 = 0;
  full.j6 = 0;
  TGetippt normal = NormalTicket({{1, {1, 7, 13, 19, 25, 31}}, {2, {2, 8, 14, 20, 26, 32}}}, "7654321", 2);
  const std::vector<TGetippt> tickets = {full, normal};
  const auto period =
      EvaluatePeriodTotal(BuildAllTicketRows(tickets), tickets, h.saturday, first, last, h.quotas, false, 10);
  ASSERT_EQ(period.plan, PrizePlan::New);

  long long spiel77 = 0, super6 = 0, lotto = 0;
  for (const PeriodLine& line : period.lines) {
    const auto cells = PeriodDrawLine(line, PrizePlan::New);
    spiel77 += CentsOf(cells[10]);
    super6 += CentsOf(cells[11]);
    lotto += CentsOf(cells[12]);
  }
  ASSERT_GT(lotto, 100'000'000);  // over a million euros: far beyond what a float holds to the cent
  const auto summary = PeriodSummaryLine(period, false);
  EXPECT_EQ(CentsOf(summary[10]), spiel77);
  EXPECT_EQ(CentsOf(summary[11]), super6);
  EXPECT_EQ(CentsOf(summary[12]), lotto + spiel77 + super6);
}
