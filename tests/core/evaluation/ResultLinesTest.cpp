#include <gtest/gtest.h>

#include "EvaluationTestSupport.h"
#include "evaluation/ResultLines.h"

namespace kw {
namespace {

TEST(DetailedRunMemory, ARunThatDoesNotFitIsRefusedWithBothSizes) {
  EXPECT_EQ(CheckDetailedRunMemory(5'000'000'000, 3700, 10000, 4'000'000'000),
            "Die detaillierte Auswertung von 3.700 Ausspielungen mit 10.000 Spielscheinen bräuchte etwa 5,0 GB "
            "Arbeitsspeicher, frei sind nur 4,0 GB.\n\nBitte wählen Sie einen kürzeren Zeitraum oder werten Sie ohne "
            "Detailanzeige aus. Ich breche ab.");
  EXPECT_EQ(CheckDetailedRunMemory(900'000'000, 2, 1, 350'400'000),
            "Die detaillierte Auswertung von 2 Ausspielungen mit 1 Spielschein bräuchte etwa 900 MB "
            "Arbeitsspeicher, frei sind nur 350 MB.\n\nBitte wählen Sie einen kürzeren Zeitraum oder werten Sie ohne "
            "Detailanzeige aus. Ich breche ab.");
  EXPECT_EQ(CheckDetailedRunMemory(4'000'000'000, 3700, 10000, 4'000'000'000), "");
  EXPECT_EQ(CheckDetailedRunMemory(4'000'000'000, 3700, 10000, std::nullopt), "");  // unknown: not refused
  EXPECT_TRUE(AvailableMemoryBytes().has_value());                                // Linux has /proc/meminfo
}

// The estimate grows with the draws by a tab's worth, not by a copy of every ticket line.
TEST(DetailedRunMemory, EstimateGrowsByATabPerDraw) {
  const std::vector<TGetippt> tickets(10000);
  const auto inputs = MakeEvaluationInputs(tickets, {});
  const std::uint64_t one = DetailedRunBytes(*inputs, 1);
  EXPECT_EQ(DetailedRunBytes(*inputs, 3701) - one, 3700 * kResultTabBytes);
  EXPECT_LT(DetailedRunBytes(*inputs, 3701), 2'000'000'000u);
  // A run listed in one tab keeps a small entry per draw and the one result shown.
  EXPECT_LT(DetailedListBytes(*inputs, 3701) - DetailedListBytes(*inputs, 1), 3700u * 1024u);
  EXPECT_GT(DetailedListBytes(*inputs, 1), DetailedRunBytes(*inputs, 1) - kResultTabBytes);
}

TEST(DetailList, ALineIsTheDateTheDayAndTheRunningTotal) {
  DetailDraw d;
  d.win.draw.datum = DateFromYmd(2026, 8, 22);
  d.day.lotto = {19110, true};
  d.day.super6 = {250, false};
  d.runningTotal = {502342, true};
  EXPECT_EQ(DetailListHeadings(), (std::vector<std::string>{"Datum", "Tagesgewinn", "Gesamtgewinn"}));
  EXPECT_EQ(DetailListLine(d), (std::vector<std::string>{"22.08.2026", "\xE2\x89\x88\xC2\xA0" "193,60\xC2\xA0\xE2\x82\xAC",
                                                         "\xE2\x89\x88\xC2\xA0" "5.023,42\xC2\xA0\xE2\x82\xAC"}));
}

}  // namespace
}  // namespace kw

namespace kw {
namespace {

// Evaluations one after another share one copy of the tickets until tickets or quotas change.
TEST(EvaluationInputs, SharedWhileTicketsAndQuotasStay) {
  std::vector<TGetippt> tickets = {NormalTicket({{1, {1, 2, 3, 4, 5, 6}}})};
  QuotaTable saturday = {Quota(DateFromYmd(2026, 8, 22), {0, 1000000, 10000, 4000, 200, 50, 20, 10})};
  const auto first = EvaluationInputsFor(nullptr, tickets, {&saturday, nullptr});
  EXPECT_EQ(EvaluationInputsFor(first, tickets, {&saturday, nullptr}), first);
  saturday[0].W[7] = 0;
  const auto second = EvaluationInputsFor(first, tickets, {&saturday, nullptr});
  EXPECT_NE(second, first);
  EXPECT_EQ(first->saturdayQuotas[0].W[7], 100000);  // what earlier tabs were built from stays
  tickets[0].nz[0][5] = 7;
  EXPECT_NE(EvaluationInputsFor(second, tickets, {&saturday, nullptr}), second);
}

}  // namespace
}  // namespace kw
