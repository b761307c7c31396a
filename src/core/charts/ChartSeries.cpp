#include "charts/ChartSeries.h"

#include <cmath>

#include "charts/Stakes.h"
#include "common/Format.h"
#include "data/TicketListing.h"

namespace kw {

NumberBarChart FrequencyChart(const SingleNumberStats& stats) {
  NumberBarChart chart;
  chart.title = "Häufigkeit der Zahlen in " + FormatGrouped(std::to_string(stats.period)) + " Ziehungen";
  chart.valueAxis = "Anzahl";
  for (int x = 1; x <= 49; ++x) {
    chart.value[std::size_t(x)] = stats.count[std::size_t(x)];
    chart.cls[std::size_t(x)] = stats.cls[std::size_t(x)];
  }
  const double e = stats.expectation, s = stats.sigma;
  auto line = [](double v, const std::string& name) { return BandLine{v, name + " " + FormatNumber(v, 1)}; };
  // Over a few draws the lower bands fall below zero, where no count can lie.
  for (const BandLine& band : {line(e - 2 * s, "Erwartung − 2σ"), line(e - s, "Erwartung − σ"), line(e, "Erwartung"),
                               line(e + s, "Erwartung + σ"), line(e + 2 * s, "Erwartung + 2σ")})
    if (band.value >= 0) chart.bands.push_back(band);
  return chart;
}

NumberBarChart GapChart(const GapStats& gaps) {
  NumberBarChart chart;
  chart.title = "Seit wie vielen Ziehungen jede Zahl ausgeblieben ist";
  chart.valueAxis = "Ziehungen";
  for (int x = 1; x <= 49; ++x) {
    chart.value[std::size_t(x)] = gaps.gap[std::size_t(x)];
    chart.cls[std::size_t(x)] = GapClass(gaps.gap[std::size_t(x)]);
  }
  return chart;
}

namespace {

void AddPoint(BalanceSeries& series, DateValue date, const Amount& gain, std::optional<std::int64_t> stake) {
  series.gain += gain;
  if (stake) series.knownStakeCents += *stake;
  else ++series.unknownStakeDraws;
  BalancePoint p;
  p.date = date;
  p.gainCents = series.gain.cents;
  p.gainEstimated = gain.estimated;
  if (stake) p.stakeCents = series.knownStakeCents;
  series.points.push_back(p);
}

}  // namespace

PeriodBalance BuildPeriodBalance(const TicketRowTable& rows, const std::vector<TGetippt>& tickets,
                                 const std::vector<TGewZahlen>& draws, int first, int last, const QuotaTables& quotas,
                                 bool entryPending, int panelSuperzahl) {
  PeriodBalance balance;
  const int n = static_cast<int>(draws.size());
  balance.all.name = "Alle Scheine";
  if (first < 0 || last >= n || last < first) return balance;
  const PrizePlan plan = PlanOfDate(draws[std::size_t(first)].datum);
  balance.tickets.resize(tickets.size());
  for (std::size_t t = 0; t < tickets.size(); ++t) {
    const std::string name = ListingName(tickets[t]);
    balance.tickets[t].name = "Schein " + std::to_string(t + 1) + (name.empty() ? "" : ": " + name);
  }
  for (int d = first; d <= last; ++d) {
    const TGewZahlen& draw = draws[std::size_t(d)];
    const DrawEvaluation e = EvaluateDraw(rows, tickets, WinningInputOfDraw(draw, entryPending, panelSuperzahl), plan,
                                          quotas);
    Amount allGain;
    std::optional<std::int64_t> allStake = 0;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
      const TicketResult& r = e.tickets[t];
      const Amount gain = r.lotto + r.spiel77 + r.super6;
      const TMengenInfos& range = rows.ranges[t];
      const auto stake = TicketStakeCents(tickets[t], range.ende - range.start + 1, draw.datum);
      AddPoint(balance.tickets[t], draw.datum, gain, stake);
      allGain += gain;
      allStake = allStake && stake ? std::optional<std::int64_t>(*allStake + *stake) : std::nullopt;
    }
    AddPoint(balance.all, draw.datum, allGain, allStake);
  }
  return balance;
}

HitShareChart HitShares(const AnalysisResult& result) {
  HitShareChart chart;
  bool notApplicable = false, open = false;
  for (int t = 3; t <= 6; ++t) {
    const HitColumn& h = result.hit[std::size_t(t)];
    notApplicable = notApplicable || h.state == HitState::NotApplicable;
    open = open || h.state == HitState::Open;
    if (h.state != HitState::Computed || h.cases == 0) continue;
    chart.computed[std::size_t(t)] = true;
    for (int r = 1; r <= t; ++r)
      chart.percent[std::size_t(t)][std::size_t(r)] = 100.0 * double(h.hits[std::size_t(r)]) / double(h.cases);
  }
  if (open) chart.note = "Ohne Balken: Diese Spalten wurden nicht berechnet (Analyse abgebrochen oder nur Abdeckung).";
  else if (notApplicable) chart.note = "Ohne Balken: Für diese Spalten gibt es keinen Fall („n. a.“).";
  return chart;
}

std::vector<std::string> BalanceTexts(const BalanceSeries& series, const NumberLocale& loc) {
  std::vector<std::string> lines;
  lines.push_back("Gewinne: " + AmountText(series.gain, loc));
  if (series.unknownStakeDraws == 0) {
    lines.push_back("Einsatz: " + FormatCents(series.knownStakeCents, loc) + " (ohne Gebühren)");
    lines.push_back("Bilanz: " + AmountText(Amount{series.gain.cents - series.knownStakeCents, series.gain.estimated}, loc));
  } else {
    lines.push_back("Einsatz unbekannt für " + std::to_string(series.unknownStakeDraws) + " Ausspielung" +
                    (series.unknownStakeDraws == 1 ? "" : "en") + " vor dem " + DateText(kFirstKnownPriceDate) +
                    "; bekannter Einsatz: " + FormatCents(series.knownStakeCents, loc) + " (ohne Gebühren)");
    lines.push_back("Bilanz: nicht bestimmbar, weil der Einsatz nicht für alle Ausspielungen bekannt ist");
  }
  return lines;
}

std::string BalanceChartTitle(const BalanceSeries& series) {
  return series.name + ": Gewinne und Einsatz, aufsummiert";
}

bool MarksEstimates(const BalanceSeries& series) {
  int pieces = 0;
  for (std::size_t i = 1; i < series.points.size(); ++i)
    pieces += series.points[i].gainEstimated != series.points[i - 1].gainEstimated;
  return pieces <= kMaxBalancePieces;
}

std::string EstimateNote(const BalanceSeries& series) {
  if (!series.gain.estimated) return {};
  return MarksEstimates(series) ? "Gestrichelt: Ausspielungen, für die Kugelwerk mit geschätzten Quoten rechnet."
                                : "Die Gewinne enthalten geschätzte Quoten („≈“); sie sind hier nicht einzeln markiert.";
}

std::vector<AxisTick> EuroAxisTicks(double high, const NumberLocale& loc) {
  // Steps of at least 1 €, so that no two labels read the same.
  high = std::max(high, 5.0);
  const double rough = high / 5.0, power = std::pow(10.0, std::floor(std::log10(rough)));
  const double step = (rough / power <= 1 ? 1 : rough / power <= 2 ? 2 : rough / power <= 5 ? 5 : 10) * power;
  const int count = int(std::ceil(high / step - 1e-9));
  std::vector<AxisTick> ticks;
  for (int t = 0; t <= count; ++t) {
    const double value = t * step;
    ticks.push_back({value, FormatNumber(value, 0, loc) + "\u00A0€"});
  }
  return ticks;
}

}  // namespace kw
