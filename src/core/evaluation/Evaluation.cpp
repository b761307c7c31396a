#include "evaluation/Evaluation.h"

#include <algorithm>
#include <cmath>

#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace {

inline constexpr DateValue kEuroStartSaturday = DateFromYmd(2002, 1, 5);
inline constexpr DateValue kEuroStartWednesday = DateFromYmd(2002, 1, 2);
inline constexpr DateValue kSpiel77Change = DateFromYmd(2010, 9, 1);
inline constexpr DateValue kClass9Change = DateFromYmd(2020, 9, 23);

// Average quotas, index = prize class; one line per period of the prize plans.
constexpr float kBuiltInQuotas[3][10] = {
    {0, 5243931.00f, 466127.19f, 43699.42f, 2705.20f, 166.47f, 40.60f, 24.36f, 10.05f, 0},
    {0, 8949642.00f, 574596.50f, 10022.00f, 3340.60f, 190.80f, 42.40f, 20.90f, 10.40f, 5.00f},
    {0, 12585434.00f, 1003509.31f, 12135.40f, 4019.20f, 191.10f, 50.30f, 21.20f, 11.10f, 6.00f},
};

constexpr float kSpiel77Before[7] = {0, 2.50f, 7.00f, 70.00f, 700.00f, 7000.00f, 70000.00f};
constexpr float kSpiel77From[7] = {0, 5.00f, 17.00f, 77.00f, 777.00f, 7777.00f, 77777.00f};
constexpr float kSpiel77TopWithoutQuota = 177777.00f;
constexpr float kSuper6[7] = {0, 2.50f, 6.00f, 66.00f, 666.00f, 6666.00f, 100000.00f};

bool SameDay(DateValue a, DateValue b) {
  return std::isfinite(a) && std::isfinite(b) && std::floor(a) == std::floor(b);
}

// Final characters both texts share, compared from the end, at most maxLen.
int FinalDigitMatch(const std::string& a, const std::string& b, int maxLen) {
  const std::size_t limit = std::min({a.size(), b.size(), static_cast<std::size_t>(maxLen)});
  std::size_t m = 0;
  while (m < limit && a[a.size() - 1 - m] == b[b.size() - 1 - m]) ++m;
  return static_cast<int>(m);
}

// The quota record of each draw date, looked up in a period run without scanning the table per draw.
class QuotaLookup {
 public:
  explicit QuotaLookup(const QuotaTable* table) : table_(table) {
    if (!table) return;
    for (std::size_t i = 0; i < table->size(); ++i) {
      const TGQuoten& q = (*table)[i];
      if (q.W[7] > 0 && std::isfinite(q.datum)) entries_.push_back({std::floor(q.datum), static_cast<int>(i)});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
  }
  const TGQuoten* Find(DateValue date) const {
    if (!std::isfinite(date)) return nullptr;
    const double day = std::floor(date);
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), day, [](const Entry& e, double d) { return e.day < d; });
    return it != entries_.end() && it->day == day ? &(*table_)[static_cast<std::size_t>(it->index)] : nullptr;
  }

 private:
  struct Entry {
    double day;
    int index;
  };
  const QuotaTable* table_;
  std::vector<Entry> entries_;
};

// What every ticket of one draw shares: the winning input, the quota record and the class quotas.
struct DrawContext {
  PrizePlan plan = PrizePlan::New;
  DateValue date = 0;
  NumberSet numbers = 0;
  NumberSet zusatzBit = 0;
  int superzahl = 10;
  const TGewZahlen* draw = nullptr;
  const TGQuoten* quota = nullptr;
  std::array<float, 10> classQuota{};
};

const QuotaTable* TableFor(const QuotaTables& quotas, DateValue date) {
  return UsesSaturdayQuotas(date) ? quotas.saturday : quotas.wednesday;
}

void SetClassQuotas(DrawContext& c) {
  if (c.plan == PrizePlan::Old) {
    const DateValue euroStart = UsesSaturdayQuotas(c.date) ? kEuroStartSaturday : kEuroStartWednesday;
    const bool builtIn = !c.quota || c.date < euroStart;
    for (int k = 1; k <= 8; ++k)
      c.classQuota[static_cast<std::size_t>(k)] =
          builtIn ? kBuiltInQuotas[0][k] : static_cast<float>(c.quota->Quota(k));
    c.classQuota[9] = 0;
  } else {
    const int column = c.date >= kClass9Change ? 2 : 1;
    for (int k = 1; k <= 8; ++k)
      c.classQuota[static_cast<std::size_t>(k)] =
          c.quota ? static_cast<float>(c.quota->Quota(k)) : kBuiltInQuotas[column][k];
    c.classQuota[9] = kBuiltInQuotas[column][9];
  }
}

DrawContext MakeContext(const WinningInput& win, PrizePlan plan, const TGQuoten* quota) {
  DrawContext c;
  c.plan = plan;
  c.date = win.draw.datum;
  c.numbers = win.numbers;
  c.zusatzBit = win.zusatzzahl >= 1 && win.zusatzzahl <= 49 ? NumberBit(win.zusatzzahl) : 0;
  c.superzahl = win.superzahl;
  c.draw = &win.draw;
  c.quota = quota;
  SetClassQuotas(c);
  return c;
}

const TGQuoten* FindQuota(const QuotaTables& quotas, DateValue date) {
  const QuotaTable* table = TableFor(quotas, date);
  if (!table) return nullptr;
  const int i = FindQuotaIndex(*table, date);
  return i >= 0 ? &(*table)[static_cast<std::size_t>(i)] : nullptr;
}

// Rows of the ticket per number of hits, and of those the rows holding the Zusatzzahl.
struct HitHistogram {
  std::array<int, 65> hits{};
  std::array<int, 65> withZusatz{};
};

// The hot loop of every evaluation: one AND and one popcount per row, four histograms so that
// consecutive rows do not wait for each other's increments. The popcnt instruction is taken
// where the processor has it.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__POPCNT__)
__attribute__((target_clones("popcnt", "default")))
#endif
void CountRows(const NumberSet* p, std::size_t n, NumberSet numbers, NumberSet zusatzBit, HitHistogram& h) {
  constexpr std::size_t kWith = 65;  // offset of the rows holding the Zusatzzahl
  int part[4][2 * kWith] = {};
  const auto index = [&](NumberSet row) {
    return static_cast<std::size_t>(std::popcount(row & numbers)) + ((row & zusatzBit) != 0 ? kWith : 0);
  };
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++part[0][index(p[i])];
    ++part[1][index(p[i + 1])];
    ++part[2][index(p[i + 2])];
    ++part[3][index(p[i + 3])];
  }
  for (; i < n; ++i) ++part[0][index(p[i])];
  for (std::size_t k = 0; k < kWith; ++k) {
    const int with = part[0][k + kWith] + part[1][k + kWith] + part[2][k + kWith] + part[3][k + kWith];
    h.hits[k] = part[0][k] + part[1][k] + part[2][k] + part[3][k] + with;
    h.withZusatz[k] = with;
  }
}

void CountTicketRows(const TicketRowTable& rows, int ticketIndex, NumberSet numbers, NumberSet zusatzBit,
                     HitHistogram& h) {
  if (ticketIndex < 0 || static_cast<std::size_t>(ticketIndex) >= rows.ranges.size()) return;
  const TMengenInfos& r = rows.ranges[static_cast<std::size_t>(ticketIndex)];
  const long long size = static_cast<long long>(rows.rows.size());
  const long long start = std::max<long long>(r.start, 0);
  const long long end = std::min<long long>(r.ende, size - 1);
  if (start > end) return;
  CountRows(rows.rows.data() + start, static_cast<std::size_t>(end - start + 1), numbers, zusatzBit, h);
}

TicketResult Classify(const DrawContext& c, const TicketRowTable& rows, int ticketIndex, const TGetippt& ticket,
                      DayTotals& day) {
  TicketResult result;
  const bool superzahl = TicketHasSuperzahl(ticket.spiel77, c.superzahl);
  HitHistogram h;
  const bool old = c.plan == PrizePlan::Old;
  CountTicketRows(rows, ticketIndex, c.numbers, old ? c.zusatzBit : 0, h);
  HitCounters& n = result.counters;
  n[1] = h.hits[1];
  if (old) {
    n[2] = h.hits[2];
    for (int k = 3; k <= 5; ++k) {
      const auto i = static_cast<std::size_t>(2 * k - 3);
      n[i] = h.hits[static_cast<std::size_t>(k)] - h.withZusatz[static_cast<std::size_t>(k)];
      n[i + 1] = h.withZusatz[static_cast<std::size_t>(k)];
    }
    n[superzahl ? 10 : 9] = h.hits[6];
  } else {
    for (int k = 2; k <= 6; ++k)
      n[static_cast<std::size_t>(2 * k - 2 + (superzahl ? 1 : 0))] = h.hits[static_cast<std::size_t>(k)];
  }

  if (ticket.j77 == 0) result.spiel77 = Spiel77Gain(ticket.spiel77, c.draw->spiel77, c.quota, c.date);
  if (ticket.j6 == 0) result.super6 = Super6Gain(ticket.spiel77, c.draw->super6);

  if (old) {
    for (int k = 1; k <= 8; ++k) {
      const auto i = static_cast<std::size_t>(k);
      result.classGain[i] = static_cast<float>(n[static_cast<std::size_t>(11 - k)]) * c.classQuota[i];
    }
    float lotto = 0;
    for (std::size_t k = 1; k <= 8; ++k) lotto += result.classGain[k];
    result.lotto = lotto;
  } else {
    for (int k = 1; k <= 9; ++k) {
      const auto i = static_cast<std::size_t>(k);
      result.classGain[i] = static_cast<float>(n[static_cast<std::size_t>(12 - k)]) * c.classQuota[i];
    }
    // Class 9 leads, as the new plan's gains are listed.
    float lotto = result.classGain[9];
    for (std::size_t k = 1; k <= 8; ++k) lotto += result.classGain[k];
    result.lotto = lotto;
  }

  day.lotto += result.lotto;
  day.spiel77 += result.spiel77;
  day.super6 += result.super6;
  return result;
}

void AddCounters(HitCounters& to, const HitCounters& from) {
  for (std::size_t i = 0; i < to.size(); ++i) to[i] += from[i];
}

int LastCounter(PrizePlan plan) { return plan == PrizePlan::Old ? 10 : 11; }

void AppendCounters(std::vector<std::string>& line, const HitCounters& counters, PrizePlan plan, bool dashForZero) {
  for (int i = 3; i <= LastCounter(plan); ++i) {
    const int v = counters[static_cast<std::size_t>(i)];
    line.push_back(v == 0 && dashForZero ? "-" : std::to_string(v));
  }
}

std::vector<std::string> ClassHeadings(PrizePlan plan, const char* first) {
  if (plan == PrizePlan::Old) return {first, "  3", "3+ZZ", "  4", "4+ZZ", "  5", "5+ZZ", "  6", "6+SZ"};
  return {first, "2+SZ", "  3", "3+SZ", "  4", "4+SZ", "  5", "5+SZ", "  6", "6+SZ"};
}

std::vector<std::string> Headings(PrizePlan plan, const char* first, const char* gain, const char* shareOld,
                                  const char* shareNew) {
  auto h = ClassHeadings(plan, first);
  h.insert(h.end(), {"  Spiel77", " Super6", gain, plan == PrizePlan::Old ? shareOld : shareNew});
  return h;
}

}  // namespace

PrizePlan PlanOfDate(DateValue date) { return date >= kPlanChangeDate ? PrizePlan::New : PrizePlan::Old; }

// --- rows -----------------------------------------------------------------------

void BuildTicketRows(TicketRowTable& table, int ticketIndex, const TGetippt& ticket) {
  if (ticketIndex < 0) return;
  if (table.ranges.size() <= static_cast<std::size_t>(ticketIndex))
    table.ranges.resize(static_cast<std::size_t>(ticketIndex) + 1);
  const auto start = static_cast<std::int32_t>(table.rows.size());
  if (!ticket.system) {
    for (const auto& box : ticket.nz) {
      if (box[0] < 1 || box[0] > 49) continue;
      NumberSet row = 0;
      for (std::uint8_t n : box) row = With(row, n);
      table.rows.push_back(row);
    }
  } else {
    for (std::size_t b = 0; b < kMaxSystemBoxes; ++b) {
      const int s = ticket.sysNr[b];
      if (!IsSlipSystem(s)) continue;
      const int z = ScheinSysteme()[static_cast<std::size_t>(s)].z;
      const std::vector<int> numbers(ticket.sysz[b].begin(), ticket.sysz[b].begin() + z);
      const auto expanded = ExpandSlipSystem(s, numbers);
      table.rows.reserve(table.rows.size() + expanded.size());
      for (const Row6& r : expanded) {
        NumberSet row = 0;
        for (int n : r) row = With(row, n);
        table.rows.push_back(row);
      }
    }
  }
  TMengenInfos& range = table.ranges[static_cast<std::size_t>(ticketIndex)];
  range.Nr = ticket.Nr;
  range.start = start;
  range.ende = static_cast<std::int32_t>(table.rows.size()) - 1;
}

TicketRowTable BuildAllTicketRows(const std::vector<TGetippt>& tickets) {
  TicketRowTable table;
  table.ranges.resize(tickets.size());
  for (std::size_t i = 0; i < tickets.size(); ++i) BuildTicketRows(table, static_cast<int>(i), tickets[i]);
  return table;
}

// --- one ticket against one draw --------------------------------------------------

int EffectiveSuperzahl(const TGewZahlen& draw, bool entryPending, int panelSuperzahl) {
  const int sz = entryPending ? panelSuperzahl : draw.SZ;
  return sz >= 0 && sz <= 9 ? sz : 10;
}

bool TicketHasSuperzahl(const std::string& slipNumber, int superzahl) {
  return superzahl >= 0 && superzahl <= 9 && !slipNumber.empty() && slipNumber.back() == '0' + superzahl;
}

bool UsesSaturdayQuotas(DateValue date) {
  if (!std::isfinite(date)) return false;
  // Day 0 (30.12.1899) was a Saturday.
  double weekday = std::fmod(std::floor(date), 7.0);
  if (weekday < 0) weekday += 7.0;
  return weekday == 0.0 || weekday == 1.0;
}

int FindQuotaIndex(const QuotaTable& table, DateValue date) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].W[7] > 0 && SameDay(table[i].datum, date)) return static_cast<int>(i);
  return -1;
}

float BuiltInQuota(int cls, DateValue date) {
  if (cls < 1 || cls > 9) return 0;
  const int column = date >= kClass9Change ? 2 : date >= kPlanChangeDate ? 1 : 0;
  return kBuiltInQuotas[column][cls];
}

float Spiel77Gain(const std::string& slipNumber, const std::string& drawn, const TGQuoten* quota, DateValue date) {
  const int m = FinalDigitMatch(slipNumber, drawn, 7);
  if (m == 7) return quota ? quota->spiel77 : kSpiel77TopWithoutQuota;
  return date >= kSpiel77Change ? kSpiel77From[m] : kSpiel77Before[m];
}

float Super6Gain(const std::string& slipNumber, const std::string& drawn) {
  return kSuper6[FinalDigitMatch(slipNumber, drawn, 6)];
}

TicketResult ClassifyTicketOldPlan(const TicketRowTable& rows, int ticketIndex, const WinningInput& win,
                                   const TGetippt& ticket, const QuotaTables& quotas, DayTotals& day) {
  const DrawContext c = MakeContext(win, PrizePlan::Old, FindQuota(quotas, win.draw.datum));
  return Classify(c, rows, ticketIndex, ticket, day);
}

TicketResult ClassifyTicketNewPlan(const TicketRowTable& rows, int ticketIndex, const WinningInput& win,
                                   const TGetippt& ticket, const QuotaTables& quotas, DayTotals& day) {
  const DrawContext c = MakeContext(win, PrizePlan::New, FindQuota(quotas, win.draw.datum));
  return Classify(c, rows, ticketIndex, ticket, day);
}

// --- all tickets against one draw ---------------------------------------------------

DrawEvaluation EvaluateDraw(const TicketRowTable& rows, const std::vector<TGetippt>& tickets, const WinningInput& win,
                            PrizePlan plan, const QuotaTables& quotas) {
  DrawEvaluation e;
  e.plan = plan;
  e.tickets.reserve(tickets.size());
  const DrawContext c = MakeContext(win, plan, FindQuota(quotas, win.draw.datum));
  for (std::size_t i = 0; i < tickets.size(); ++i) {
    e.tickets.push_back(Classify(c, rows, static_cast<int>(i), tickets[i], e.day));
    AddCounters(e.counters, e.tickets.back().counters);
  }
  return e;
}

WinningInput WinningInputOfDraw(const TGewZahlen& draw, bool entryPending, int panelSuperzahl) {
  WinningInput w;
  for (std::uint8_t n : draw.GZ)
    if (n >= 1 && n <= 49) w.numbers = With(w.numbers, n);
  w.zusatzzahl = draw.ZZ >= 1 && draw.ZZ <= 49 ? draw.ZZ : 0;
  w.superzahl = EffectiveSuperzahl(draw, entryPending, panelSuperzahl);
  w.draw = draw;
  return w;
}

// --- texts of the result grids --------------------------------------------------------

std::vector<std::string> TicketGridHeadings(PrizePlan plan) {
  return Headings(plan, " Nr.", "    Gewinn", "Gewinn-Anteil", "Gewinn-Ant.");
}

std::vector<std::string> TicketGridLine(int position, const TicketResult& result, PrizePlan plan,
                                        const NumberLocale& loc) {
  std::vector<std::string> line{std::to_string(position)};
  AppendCounters(line, result.counters, plan, true);
  line.push_back(FormatMoney(result.spiel77, loc));
  line.push_back(FormatMoney(result.super6, loc));
  line.push_back(FormatMoney(result.lotto, loc));
  line.emplace_back();  // no syndicate is ever found
  return line;
}

std::array<int, 7> HitCountTable(const HitCounters& c, PrizePlan plan) {
  std::array<int, 7> t{};
  t[1] = c[1];
  if (plan == PrizePlan::Old) {
    t[2] = c[2];
    for (std::size_t h = 3; h <= 6; ++h) t[h] = c[2 * h - 3] + c[2 * h - 2];
  } else {
    for (std::size_t h = 2; h <= 6; ++h) t[h] = c[2 * h - 2] + c[2 * h - 1];
  }
  return t;
}

// --- a period ---------------------------------------------------------------------------

std::string CheckTotalPeriod(const std::vector<TGewZahlen>& draws, int first, int last, bool detail) {
  const int n = static_cast<int>(draws.size());
  const bool valid = first >= 0 && last >= 0 && first < n && last < n;
  if (valid && !detail) {
    const DateValue from = draws[static_cast<std::size_t>(first)].datum;
    const DateValue to = draws[static_cast<std::size_t>(last)].datum;
    if (from < kPlanChangeDate && to > kPlanChangeDate)
      return "Im Auswertungszeitraum liegt der Gewinnplanwechsel zum 04.05.2013!\n\n"
             "Wählen Sie entweder die Detailauswertung oder trennen Sie in zwei Auswertungszeiträume.";
  }
  if (!valid || last < first) return "Bitte korrigieren Sie den Auswertungszeitraum.\n\nIch breche ab.";
  return {};
}

PeriodResult EvaluatePeriodTotal(const TicketRowTable& rows, const std::vector<TGetippt>& tickets,
                                 const std::vector<TGewZahlen>& draws, int first, int last, const QuotaTables& quotas,
                                 bool entryPending, int panelSuperzahl) {
  PeriodResult result;
  const int n = static_cast<int>(draws.size());
  if (first < 0 || last >= n || last < first) return result;
  result.plan = PlanOfDate(draws[static_cast<std::size_t>(first)].datum);
  result.lines.reserve(static_cast<std::size_t>(last - first + 1));
  const QuotaLookup saturday(quotas.saturday), wednesday(quotas.wednesday);
  for (int d = first; d <= last; ++d) {
    const TGewZahlen& draw = draws[static_cast<std::size_t>(d)];
    const WinningInput win = WinningInputOfDraw(draw, entryPending, panelSuperzahl);
    const QuotaLookup& lookup = UsesSaturdayQuotas(draw.datum) ? saturday : wednesday;
    const DrawContext c = MakeContext(win, result.plan, lookup.Find(draw.datum));
    PeriodLine line;
    line.date = draw.datum;
    for (std::size_t t = 0; t < tickets.size(); ++t)
      AddCounters(line.counters, Classify(c, rows, static_cast<int>(t), tickets[t], line.day).counters);
    result.totals.lotto += line.day.lotto;
    result.totals.spiel77 += line.day.spiel77;
    result.totals.super6 += line.day.super6;
    AddCounters(result.counters, line.counters);
    result.lines.push_back(line);
  }
  return result;
}

std::vector<std::string> PeriodSummaryHeadings(PrizePlan plan) {
  return Headings(plan, "Veranst.", "Gesamtgewinn", "Gesamtgew.-Anteil", "TG-Anteil");
}

std::vector<std::string> PeriodLineHeadings(PrizePlan plan) {
  return Headings(plan, "Datum", "Tagesgewinn", "Tagesgew.-Anteil", "Tages-TG-Anteil");
}

std::vector<std::string> PeriodSummaryLine(const PeriodResult& result, bool anySyndicate, const NumberLocale& loc) {
  std::vector<std::string> line{std::to_string(result.lines.size())};
  AppendCounters(line, result.counters, result.plan, false);
  line.push_back(FormatMoney(result.totals.spiel77, loc));
  line.push_back(FormatMoney(result.totals.super6, loc));
  line.push_back(FormatMoney(result.totals.Sum(), loc));
  // The syndicate table is never filled, so the shares add up to nothing.
  line.push_back(anySyndicate ? FormatMoney(0, loc) : std::string());
  return line;
}

std::vector<std::string> PeriodDrawLine(const PeriodLine& line, PrizePlan plan, const NumberLocale& loc) {
  std::vector<std::string> out{DateText(line.date)};
  AppendCounters(out, line.counters, plan, false);
  out.push_back(FormatMoney(line.day.spiel77, loc));
  out.push_back(FormatMoney(line.day.super6, loc));
  out.push_back(FormatMoney(line.day.lotto, loc));
  out.emplace_back();
  return out;
}

}  // namespace kw
