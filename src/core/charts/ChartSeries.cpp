/*
 * Turns statistics, draw evaluations and row analyses into the figures the charts draw: bars per
 * number, cumulative winnings and stake series, hit shares and euro axis ticks. BuildPeriodBalance
 * evaluates each draw of the period and feeds every ticket's series and the "Alle Scheine" series
 * through AddPoint. Only after the last draw does StartAtKnownStake trim each series.
 * BalanceTexts, MarksEstimates and EstimateNote then read the trimmed series, so they must not be
 * called on a series that StartAtKnownStake has not yet processed.
 */
#include "charts/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "charts/Stakes.h"
#include "common/Format.h"
#include "data/TicketListing.h"

namespace kw {

// Index 0 of value and cls stays 0; the numbers 1..49 take their count and colour class straight
// from the period statistics.
NumberBarChart FrequencyChart(const SingleNumberStats& stats) {
  NumberBarChart chart;
  chart.title = "Häufigkeit der Zahlen in " + FormatGrouped(std::to_string(stats.period)) + " Ziehungen";
  chart.valueAxis = "Anzahl";
  for (int x = 1; x <= 49; ++x) {
    chart.value[std::size_t(x)] = stats.count[std::size_t(x)];
    chart.cls[std::size_t(x)] = stats.cls[std::size_t(x)];
  }
  const double e = stats.expectation, s = stats.binomialSigma;
  auto line = [](double v, const std::string& name) { return BandLine{v, name + " " + FormatNumber(v, 1)}; };
  // Over a few draws the lower bands fall below zero, where no count can lie.
  for (const BandLine& band : {line(e - 2 * s, "Erwartung − 2σ"), line(e - s, "Erwartung − σ"), line(e, "Erwartung"),
                               line(e + s, "Erwartung + σ"), line(e + 2 * s, "Erwartung + 2σ")})
    if (band.value >= 0) chart.bands.push_back(band);
  return chart;
}

// Unlike the frequencies, the colour class is derived here from each gap by GapClass, not taken
// from the statistics.
NumberBarChart GapChart(const GapStats& gaps) {
  NumberBarChart chart;
  chart.title = "Seit wie vielen Ziehungen jede Zahl ausgeblieben ist (gezählt über alle " +
                FormatGrouped(std::to_string(gaps.draws)) + " Ziehungen)";
  chart.valueAxis = "Ziehungen";
  for (int x = 1; x <= 49; ++x) {
    chart.value[std::size_t(x)] = gaps.gap[std::size_t(x)];
    chart.cls[std::size_t(x)] = GapClass(gaps.gap[std::size_t(x)]);
  }
  return chart;
}

namespace {

// Appends one draw: the running gain and known stake grow, and a draw with an unknown price is
// only counted, so the point gets no stakeCents while the stake sum stays as it was.
void AddPoint(BalanceSeries& series, DateValue date, const Amount& gain, std::optional<std::int64_t> stake,
              bool sideGameUnknown) {
  series.gain += gain;
  if (sideGameUnknown) ++series.unknownSideGameDraws;
  if (stake) series.knownStakeCents += *stake;
  else ++series.unknownStakeDraws;
  BalancePoint p;
  p.date = date;
  p.gainCents = series.gain.cents;
  // The estimated flag belongs to this draw's gain alone, not to the running sum; MarksEstimates
  // compares it between neighbouring points.
  p.gainEstimated = gain.estimated;
  if (stake) p.stakeCents = series.knownStakeCents;
  series.points.push_back(p);
}

// Drops the points before the first known stake and sums the winnings afresh from there.
void StartAtKnownStake(BalanceSeries& series) {
  auto& points = series.points;
  // The first point with a stakeCents value marks where the curves begin; with none, all points
  // stay and the whole gain is the curve's basis.
  const auto start = std::find_if(points.begin(), points.end(), [](const BalancePoint& p) { return p.stakeCents; });
  if (start == points.end()) {
    series.curveGain = series.gain;
    return;
  }
  // The cumulative gain just before the start is what gets cut off, e.g. gains 10, 30, 35 with the
  // stake known from the third draw give before = 30, that point becomes 5 and curveGain 35 − 30 =
  // 5.
  const std::int64_t before = start == points.begin() ? 0 : std::prev(start)->gainCents;
  series.earlyGain.cents = before;
  // earlyGain is marked estimated when any dropped draw held an estimated quota.
  for (auto p = points.begin(); p != start; ++p) series.earlyGain.estimated = series.earlyGain.estimated || p->gainEstimated;
  points.erase(points.begin(), start);
  bool estimated = false;
  for (BalancePoint& p : points) {
    p.gainCents -= before;
    estimated = estimated || p.gainEstimated;
  }
  series.curveGain = Amount{series.gain.cents - before, estimated};
}

}  // namespace

// Every draw is evaluated with the prize plan of the first draw, so a later plan change inside the
// period is not applied.
PeriodBalance BuildPeriodBalance(const TicketRowTable& rows, const std::vector<TGetippt>& tickets,
                                 const std::vector<TGewZahlen>& draws, int first, int last, const QuotaTables& quotas,
                                 bool entryPending, int panelSuperzahl) {
  PeriodBalance balance;
  const int n = static_cast<int>(draws.size());
  balance.all.name = "Alle Scheine";
  // An empty or out-of-range period returns a balance with no ticket series and no points, only
  // the name "Alle Scheine".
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
    // Starts known at 0, so with no tickets the total's stake is a known 0; it turns nullopt for
    // the whole draw as soon as one ticket's stake is unknown.
    std::optional<std::int64_t> allStake = 0;
    bool anySideUnknown = false;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
      const TicketResult& r = e.tickets[t];
      // SPIEL 77 and SUPER 6 without stored numbers: not won, not charged, only counted as unknown.
      Amount gain = r.lotto;
      if (!draw.spiel77.empty()) gain += r.spiel77;
      if (!draw.super6.empty()) gain += r.super6;
      const TMengenInfos& range = rows.ranges[t];
      // The row count is the ticket's inclusive row range, e.g. start 4 and ende 9 give 6 rows.
      const auto stake = TicketStakeCents(tickets[t], range.ende - range.start + 1, draw);
      const bool sideUnknown = SideGameUnknown(tickets[t], draw);
      AddPoint(balance.tickets[t], draw.datum, gain, stake, sideUnknown);
      allGain += gain;
      allStake = allStake && stake ? std::optional<std::int64_t>(*allStake + *stake) : std::nullopt;
      anySideUnknown = anySideUnknown || sideUnknown;
    }
    AddPoint(balance.all, draw.datum, allGain, allStake, anySideUnknown);
  }
  // Trimming waits until every draw is in, because the start point and the early gain depend on
  // the whole series.
  for (BalanceSeries& s : balance.tickets) StartAtKnownStake(s);
  StartAtKnownStake(balance.all);
  return balance;
}

namespace {

// Why the hit column of t was not computed, in words a player can act on.
std::string OpenColumnReason(int t, const AnalysisResult& result, const AnalysisInput& input,
                             const AnalysisOptions& options) {
  // The checks run in this order and the first that matches gives the reason, so a switched-off
  // hit analysis hides every other cause.
  if (!options.complete) return "nur die Kombianalyse gewählt war (\"Komplette Trefferanalyse\" aus)";
  // The pool must leave 6 − t numbers outside, i.e. P ≤ 43 + t: with t = 3 a pool of 47 is too
  // large, with t = 6 every pool up to 49 fits.
  if (input.P() > 43 + t)
    return "der Zahlenpool mit " + std::to_string(input.P()) + " Zahlen dafür zu groß ist";
  if (t == 3 && options.bankersHit && input.BankerCount() > 2)
    return "es mehr als zwei Bankzahlen gibt (bei \"Analyse für getroffene Bankzahl(en)\")";
  return result.aborted ? "die Analyse abgebrochen wurde" : "die Spalte nicht berechnet wurde";
}

}  // namespace

HitShareChart HitShares(const AnalysisResult& result, const AnalysisInput& input, const AnalysisOptions& options) {
  HitShareChart chart;
  bool notApplicable = false;
  // Columns that share a reason are named together: "3 und 4 Zahlen: ...".
  std::vector<std::pair<std::string, std::vector<int>>> open;
  for (int t = 3; t <= 6; ++t) {
    const HitColumn& h = result.hit[std::size_t(t)];
    notApplicable = notApplicable || h.state == HitState::NotApplicable;
    if (h.state == HitState::Open) {
      const std::string reason = OpenColumnReason(t, result, input, options);
      auto it = std::find_if(open.begin(), open.end(), [&reason](const auto& o) { return o.first == reason; });
      if (it == open.end()) open.push_back({reason, {t}});
      else it->second.push_back(t);
    }
    // A computed column with no cases gets no bars and no entry in the note.
    if (h.state != HitState::Computed || h.cases == 0) continue;
    chart.computed[std::size_t(t)] = true;
    // Shares for r > t stay 0, since a best row cannot have more Richtige than winning numbers in
    // the pool.
    for (int r = 1; r <= t; ++r)
      chart.percent[std::size_t(t)][std::size_t(r)] = 100.0 * double(h.hits[std::size_t(r)]) / double(h.cases);
  }
  if (!open.empty()) {
    chart.note = "Ohne Balken:";
    for (std::size_t i = 0; i < open.size(); ++i) {
      std::string columns;
      const auto& ts = open[i].second;
      for (std::size_t j = 0; j < ts.size(); ++j)
        columns += (j == 0 ? "" : j + 1 == ts.size() ? " und " : ", ") + std::to_string(ts[j]);
      chart.note += (i == 0 ? " " : "; ") + columns + " Zahlen, weil " + open[i].first;
    }
    chart.note += ".";
  } else if (notApplicable) {
    chart.note = "Ohne Balken: Für diese Spalten gibt es keinen Fall („n. a.“).";
  }
  return chart;
}

std::vector<std::string> BalanceTexts(const BalanceSeries& series, const NumberLocale& loc) {
  std::vector<std::string> lines;
  lines.push_back("Gewinne: " + AmountText(series.gain, loc));
  const std::string stake = FormatCents(series.knownStakeCents, loc) + " (ohne Gebühren)";
  // With every stake known the curves cover the whole period.
  const Amount& basis = series.unknownStakeDraws == 0 ? series.gain : series.curveGain;
  const auto balance = [&] {
    return AmountText(Amount{basis.cents - series.knownStakeCents, basis.estimated}, loc);
  };
  // After StartAtKnownStake the front point holds a stake exactly when any draw had one; an empty
  // series counts as none known.
  const bool anyKnown = !series.points.empty() && series.points.front().stakeCents.has_value();
  if (series.unknownStakeDraws == 0) {
    lines.push_back("Einsatz: " + stake);
    lines.push_back("Bilanz: " + balance());
  } else {
    const std::string draws = std::to_string(series.unknownStakeDraws) + " Ausspielung" +
                              (series.unknownStakeDraws == 1 ? "" : "en");
    if (!anyKnown) {
      lines.push_back("Einsatz unbekannt für " + draws + " vor dem " + DateText(kFirstKnownPriceDate));
      lines.push_back("Bilanz: nicht bestimmbar, weil der Einsatz für keine Ausspielung des Zeitraums bekannt ist");
    } else {
      const std::string from = DateText(series.points.front().date);
      lines.push_back("Einsatz unbekannt für " + draws + " vor dem " + DateText(kFirstKnownPriceDate) +
                      "; ihre Gewinne (" + AmountText(series.earlyGain, loc) +
                      ") stehen nicht in den Kurven und nicht in der Bilanz");
      lines.push_back("Ab dem " + from + ": Gewinne " + AmountText(series.curveGain, loc) + ", Einsatz " + stake);
      lines.push_back("Bilanz ab dem " + from + ": " + balance());
    }
  }
  if (series.unknownSideGameDraws > 0)
    lines.push_back("SPIEL 77 / SUPER 6: Für " + std::to_string(series.unknownSideGameDraws) + " Ausspielung" +
                    (series.unknownSideGameDraws == 1 ? "" : "en") +
                    " sind deren Gewinnzahlen nicht gespeichert; die Gewinne dort sind unbekannt und weder als Gewinn "
                    "noch als Einsatz gezählt");
  return lines;
}

std::string BalanceChartTitle(const BalanceSeries& series) {
  return series.name + ": Gewinne und Einsatz, aufsummiert";
}

bool MarksEstimates(const BalanceSeries& series) {
  int pieces = 0;
  // Counts the changes between estimated and exact draws, e.g. flags exact, estimated, estimated,
  // exact give 2.
  for (std::size_t i = 1; i < series.points.size(); ++i)
    pieces += series.points[i].gainEstimated != series.points[i - 1].gainEstimated;
  return pieces <= kMaxBalancePieces;
}

std::string EstimateNote(const BalanceSeries& series) {
  if (!series.gain.estimated) return {};
  return MarksEstimates(series) ? "Gestrichelt: Ausspielungen, für die Kugelwerk mit geschätzten Quoten rechnet."
                                : "Die Gewinne enthalten geschätzte Quoten („≈“); sie sind hier nicht einzeln markiert.";
}

std::vector<AxisTick> EuroAxisTicks(double high, const NumberLocale& loc) { return EuroAxisTicks(0, high, loc); }

std::vector<AxisTick> EuroAxisTicks(double low, double high, const NumberLocale& loc) {
  // Steps of at least 1 €, so that no two labels read the same.
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  // A span of at least 5 makes rough ≥ 1, so power and step are at least 1 €.
  const double span = std::max(high - low, 5.0);
  const double rough = span / 5.0, power = std::pow(10.0, std::floor(std::log10(rough)));
  // E.g. low 0 and high 1234: rough 246.8, power 100, ratio 2.468 → step 500, ticks 0 to 1500.
  const double step = (rough / power <= 1 ? 1 : rough / power <= 2 ? 2 : rough / power <= 5 ? 5 : 10) * power;
  // The small epsilon keeps a quotient that is whole but rounded slightly up from adding a spare
  // tick.
  const int below = int(std::ceil(-low / step - 1e-9));
  // An axis with no negative part reaches at least 5 €; with low −300 and high 800 the step 500
  // gives ticks −500 to 1000.
  const int above = std::max(int(std::ceil(high / step - 1e-9)), low < 0 ? 0 : int(std::ceil(5.0 / step - 1e-9)));
  std::vector<AxisTick> ticks;
  for (int t = -below; t <= above; ++t) {
    const double value = t * step;
    ticks.push_back({value, FormatNumber(value, 0, loc) + "\u00A0€"});
  }
  return ticks;
}

// Values up to 1 €, including losses and zero, sit on the base line at 0.
double LogEuroValue(double euros) { return euros > 1 ? std::log10(euros) : 0; }

std::vector<AxisTick> LogEuroAxisTicks(double high, const NumberLocale& loc) {
  std::vector<AxisTick> ticks;
  double euros = 1;
  for (int decade = 0;; ++decade, euros *= 10) {
    ticks.push_back({double(decade), FormatNumber(euros, 0, loc) + "\u00A0€"});
    // At least two ticks are made, so high ≤ 1 still gives 1 € and 10 €; high 350 ends at 1000 €.
    if (euros >= high && decade >= 1) break;
  }
  return ticks;
}

}  // namespace kw
