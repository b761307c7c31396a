#include "evaluation/Evaluation.h"

#include <algorithm>
#include <cmath>

#include "common/Binomial.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace {

inline constexpr DateValue kSpiel77Change = DateFromYmd(2010, 9, 1);
inline constexpr DateValue kClass9Change = kPlanChange2020Date;
// Classes of the old plan that came later: until then their rows were paid in the class below.
inline constexpr DateValue kSuperzahlStart = DateFromYmd(1991, 12, 7);     // 6+SZ and 3+ZZ
inline constexpr DateValue kFourWithZusatzStart = DateFromYmd(1999, 5, 22);  // 4+ZZ
// Up to 07.10.1962 5+ZZ was paid only when nobody had six; otherwise its rows paid as five.
inline constexpr DateValue kReplacementClassEnd = DateFromYmd(1962, 10, 14);

// Average quotas in cents, index = prize class; one line per period of the prize plans.
constexpr std::int64_t kBuiltInQuotas[3][10] = {
    {0, 524393100, 46612719, 4369942, 270520, 16647, 4060, 2436, 1005, 0},
    {0, 894964200, 57459650, 1002200, 334060, 19080, 4240, 2090, 1040, 500},
    {0, 1258543400, 100350931, 1213540, 401920, 19110, 5030, 2120, 1110, 600},
};

constexpr std::int64_t kSpiel77Before[7] = {0, 250, 700, 7000, 70000, 700000, 7000000};
constexpr std::int64_t kSpiel77From[7] = {0, 500, 1700, 7700, 77700, 777700, 7777700};
constexpr std::int64_t kSpiel77TopWithoutQuota = 17777700;
constexpr std::int64_t kSuper6[7] = {0, 250, 600, 6600, 66600, 666600, 10000000};

// The counter of each plan (Old, New), hits 0..6, Zusatzzahl in the row and Superzahl on the
// ticket, looked up per ticket and draw rather than searched for in the class table.
constexpr auto kCounterOf = [] {
  std::array<std::array<std::array<std::array<int, 2>, 2>, 7>, 2> t{};
  for (std::size_t plan = 0; plan < 2; ++plan)
    for (std::size_t hits = 1; hits <= 6; ++hits)
      for (std::size_t zz = 0; zz < 2; ++zz)
        for (std::size_t sz = 0; sz < 2; ++sz)
          t[plan][hits][zz][sz] =
              CounterOf(plan == 0 ? PrizePlan::Old : PrizePlan::New, static_cast<int>(hits), zz != 0, sz != 0);
  return t;
}();

// Records hold euros x 10 000; a remainder below a cent rounds half away from zero.
std::int64_t RecordCents(std::int64_t tenThousandths) {
  return tenThousandths >= 0 ? (tenThousandths + 50) / 100 : -((-tenThousandths + 50) / 100);
}

// The class whose quota paid a class-cls row on that date before the class existed, or cls.
int PayingClass(int cls, DateValue date) {
  if ((cls == 1 || cls == 7) && date < kSuperzahlStart) return cls + 1;
  if (cls == 5 && date < kFourWithZusatzStart) return 6;
  if (cls == 3 && date < kReplacementClassEnd) return 4;
  return cls;
}

Amount Times(int count, const Amount& each) {
  if (count == 0) return {};
  return {static_cast<std::int64_t>(count) * each.cents, each.estimated};
}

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

// A record counts once any class has a quota; its zeros are then paid as marked estimates.
bool HasAnyQuota(const TGQuoten& q) {
  return std::any_of(q.W.begin(), q.W.end(), [](std::int64_t w) { return w > 0; });
}

// The quota record of each draw date, looked up in a period run without scanning the table per draw.
class QuotaLookup {
 public:
  explicit QuotaLookup(const QuotaTable* table) : table_(table) {
    if (!table) return;
    for (std::size_t i = 0; i < table->size(); ++i) {
      const TGQuoten& q = (*table)[i];
      if (HasAnyQuota(q) && std::isfinite(q.datum)) entries_.push_back({std::floor(q.datum), static_cast<int>(i)});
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
  std::array<Amount, 10> classQuota{};
};

const QuotaTable* TableFor(const QuotaTables& quotas, DateValue date) {
  return UsesSaturdayQuotas(date) ? quotas.saturday : quotas.wednesday;
}

void SetClassQuotas(DrawContext& c) {
  for (int k = 1; k <= 8; ++k) c.classQuota[static_cast<std::size_t>(k)] = ClassQuota(k, c.plan, c.date, c.quota);
  // Class 9 is a fixed prize, never an estimate.
  c.classQuota[9] = {c.plan == PrizePlan::New ? kBuiltInQuotas[c.date >= kClass9Change ? 2 : 1][9] : 0, false};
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
    h.hits[k] += part[0][k] + part[1][k] + part[2][k] + part[3][k] + with;
    h.withZusatz[k] += with;
  }
}

// C(n, k) for the pools of the slip (at most 26 numbers), looked up per draw and box.
int Choose(int n, int k) {
  if (n < 0 || k < 0 || k > n || n > kMaxSystemNumbers || k > 6) return 0;
  return static_cast<int>(kBinomial.c[n][k]);
}

// The hit histogram of a full-system block without looking at its rows: with h of its z numbers
// drawn, C(h, k) * C(z - h, 6 - k) rows have k hits. Of those, the rows holding the Zusatzzahl
// (when it is one of the box's numbers) are the ones that also take that number: C(h, k) *
// C(z - h - 1, 5 - k), or C(h - 1, k - 1) * C(z - h, 6 - k) should it be a winning number as well.
void CountFullBlock(const FullSystemBlock& b, NumberSet numbers, NumberSet zusatzBit, HitHistogram& h) {
  const int drawn = std::popcount(b.pool & numbers);
  const bool zusatz = (b.pool & zusatzBit) != 0;
  const bool zusatzDrawn = (b.pool & zusatzBit & numbers) != 0;
  for (int k = 0; k <= 6; ++k) {
    const auto i = static_cast<std::size_t>(k);
    h.hits[i] += Choose(drawn, k) * Choose(b.z - drawn, 6 - k);
    if (!zusatz) continue;
    h.withZusatz[i] += zusatzDrawn ? Choose(drawn - 1, k - 1) * Choose(b.z - drawn, 6 - k)
                                   : Choose(drawn, k) * Choose(b.z - drawn - 1, 5 - k);
  }
}

void CountTicketRows(const TicketRowTable& rows, int ticketIndex, NumberSet numbers, NumberSet zusatzBit,
                     HitHistogram& h) {
  if (ticketIndex < 0 || static_cast<std::size_t>(ticketIndex) >= rows.ranges.size()) return;
  const TMengenInfos& r = rows.ranges[static_cast<std::size_t>(ticketIndex)];
  const long long size = static_cast<long long>(rows.rows.size());
  long long start = std::max<long long>(r.start, 0);
  const long long end = std::min<long long>(r.ende, size - 1);
  if (start > end) return;
  // Full-system blocks inside the range are counted by formula, the rows between them one by one.
  auto block = std::lower_bound(rows.fullBlocks.begin(), rows.fullBlocks.end(), start,
                                [](const FullSystemBlock& b, long long at) { return b.start < at; });
  for (; block != rows.fullBlocks.end() && block->start + static_cast<long long>(block->count) - 1 <= end; ++block) {
    if (block->start > start)
      CountRows(rows.rows.data() + start, static_cast<std::size_t>(block->start - start), numbers, zusatzBit, h);
    CountFullBlock(*block, numbers, zusatzBit, h);
    start = block->start + static_cast<long long>(block->count);
  }
  if (start <= end)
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
  const auto& counterOf = kCounterOf[old ? 0 : 1];
  const std::size_t sz = superzahl ? 1 : 0;
  for (std::size_t k = 1; k <= 6; ++k) {
    const int withZusatz = h.withZusatz[k];
    n[static_cast<std::size_t>(counterOf[k][1][sz])] += withZusatz;
    n[static_cast<std::size_t>(counterOf[k][0][sz])] += h.hits[k] - withZusatz;
  }

  if (ticket.j77 == 0) result.spiel77 = Spiel77Gain(ticket.spiel77, c.draw->spiel77, c.quota, c.date);
  if (ticket.j6 == 0) result.super6 = Super6Gain(ticket.spiel77, c.draw->super6);

  for (const PrizeClass& p : PrizeClasses(c.plan)) {
    if (p.cls == 0) continue;
    const auto i = static_cast<std::size_t>(p.cls);
    result.classGain[i] = Times(n[static_cast<std::size_t>(p.counter)], c.classQuota[i]);
    result.lotto += result.classGain[i];
  }

  day.lotto += result.lotto;
  day.spiel77 += result.spiel77;
  day.super6 += result.super6;
  return result;
}

void AddCounters(HitCounters& to, const HitCounters& from) {
  for (std::size_t i = 0; i < to.size(); ++i) to[i] += from[i];
}

// The counters of the paying classes, in counter order (class 8 or 9 first).
void AppendCounters(std::vector<std::string>& line, const HitCounters& counters, PrizePlan plan, bool dashForZero) {
  for (const PrizeClass& p : PrizeClasses(plan)) {
    if (p.cls == 0) continue;
    const int v = counters[static_cast<std::size_t>(p.counter)];
    line.push_back(v == 0 && dashForZero ? "-" : std::to_string(v));
  }
}

std::vector<std::string> ClassHeadings(PrizePlan plan, const char* first) {
  std::vector<std::string> headings{first};
  for (const PrizeClass& p : PrizeClasses(plan))
    if (p.cls != 0) headings.emplace_back(p.name);
  return headings;
}

std::vector<std::string> Headings(PrizePlan plan, const char* first, const char* gain, const char* shareOld,
                                  const char* shareNew) {
  auto h = ClassHeadings(plan, first);
  h.insert(h.end(), {"  Spiel77", " Super6", gain, plan == PrizePlan::Old ? shareOld : shareNew});
  return h;
}

}  // namespace

std::string AmountText(const Amount& amount, const NumberLocale& loc) {
  // The sign sticks to the amount: a no-break space, as before the currency symbol.
  return (amount.estimated ? "\xE2\x89\x88\xC2\xA0" : "") + FormatCents(amount.cents, loc);
}

PrizePlan PlanOfDate(DateValue date) { return date >= kPlanChangeDate ? PrizePlan::New : PrizePlan::Old; }

// --- rows -----------------------------------------------------------------------

bool IsPlayedNormalBox(const std::array<std::uint8_t, 6>& box) { return box[0] >= 1 && box[0] <= 49; }

void BuildTicketRows(TicketRowTable& table, int ticketIndex, const TGetippt& ticket) {
  if (ticketIndex < 0) return;
  if (table.ranges.size() <= static_cast<std::size_t>(ticketIndex))
    table.ranges.resize(static_cast<std::size_t>(ticketIndex) + 1);
  const auto start = static_cast<std::int32_t>(table.rows.size());
  if (!ticket.system) {
    for (const auto& box : ticket.nz) {
      if (!IsPlayedNormalBox(box)) continue;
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
      if (IsFullSlipSystem(s) && expanded.size() == Binomial(z, 6)) {
        // Distinct numbers only: a number twice would make rows of fewer than six numbers.
        NumberSet pool = 0;
        bool distinct = true;
        for (int n : numbers) {
          distinct = distinct && (pool & NumberBit(n)) == 0;
          pool = With(pool, n);
        }
        if (distinct)
          table.fullBlocks.push_back({static_cast<std::int32_t>(table.rows.size()),
                                      static_cast<std::int32_t>(expanded.size()), z, pool});
      }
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
    if (HasAnyQuota(table[i]) && SameDay(table[i].datum, date)) return static_cast<int>(i);
  return -1;
}

std::int64_t BuiltInQuotaCents(int cls, DateValue date) {
  if (cls < 1 || cls > 9) return 0;
  return kBuiltInQuotas[date >= kClass9Change ? 2 : date >= kPlanChangeDate ? 1 : 0][cls];
}

float BuiltInQuota(int cls, DateValue date) {
  return static_cast<float>(static_cast<double>(BuiltInQuotaCents(cls, date)) / 100.0);
}

Amount ClassQuota(int cls, PrizePlan plan, DateValue date, const TGQuoten* quota) {
  if (cls < 1 || cls > 8) return {};
  int paying = cls;
  if (quota) {
    while (plan == PrizePlan::Old && quota->W[static_cast<std::size_t>(paying - 1)] <= 0) {
      const int next = PayingClass(paying, date);
      if (next == paying) break;
      paying = next;
    }
    // 0 is what the history holds where nobody won (jackpot) or the amount is not known.
    if (const std::int64_t w = quota->W[static_cast<std::size_t>(paying - 1)]; w > 0) return {RecordCents(w), false};
  }
  // The old plan's averages serve every old-plan draw, even one run on the day of the change.
  const int column = plan == PrizePlan::Old ? 0 : date >= kClass9Change ? 2 : 1;
  return {kBuiltInQuotas[column][paying], true};
}

Amount Spiel77Gain(const std::string& slipNumber, const std::string& drawn, const TGQuoten* quota, DateValue date) {
  const int m = FinalDigitMatch(slipNumber, drawn, 7);
  if (m == 7) {
    // The record keeps this amount in single precision; the nearest cent is the best it holds.
    if (quota && std::isfinite(quota->spiel77) && quota->spiel77 > 0)
      return {std::llround(static_cast<double>(quota->spiel77) * 100.0), false};
    return {kSpiel77TopWithoutQuota, true};
  }
  return {date >= kSpiel77Change ? kSpiel77From[m] : kSpiel77Before[m], false};
}

Amount Super6Gain(const std::string& slipNumber, const std::string& drawn) {
  return {kSuper6[FinalDigitMatch(slipNumber, drawn, 6)], false};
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
  e.ownScheme = HasOwnSchemeBox(tickets);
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
                                        const NumberLocale& loc, const std::string& shareText) {
  std::vector<std::string> line{std::to_string(position)};
  AppendCounters(line, result.counters, plan, true);
  line.push_back(AmountText(result.spiel77, loc));
  line.push_back(AmountText(result.super6, loc));
  line.push_back(AmountText(result.lotto, loc));
  line.push_back(shareText);
  return line;
}

std::array<int, 7> HitCountTable(const HitCounters& c, PrizePlan plan) {
  std::array<int, 7> t{};
  for (const PrizeClass& p : PrizeClasses(plan))
    t[static_cast<std::size_t>(p.hits)] += c[static_cast<std::size_t>(p.counter)];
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
  result.ownScheme = HasOwnSchemeBox(tickets);
  result.lines.reserve(static_cast<std::size_t>(last - first + 1));
  const QuotaLookup saturday(quotas.saturday), wednesday(quotas.wednesday);
  for (int d = first; d <= last; ++d) {
    const TGewZahlen& draw = draws[static_cast<std::size_t>(d)];
    const WinningInput win = WinningInputOfDraw(draw, entryPending, panelSuperzahl);
    const QuotaLookup& lookup = UsesSaturdayQuotas(draw.datum) ? saturday : wednesday;
    const DrawContext c = MakeContext(win, result.plan, lookup.Find(draw.datum));
    PeriodLine line;
    line.date = draw.datum;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
      const TicketResult r = Classify(c, rows, static_cast<int>(t), tickets[t], line.day);
      AddCounters(line.counters, r.counters);
      // Each syndicate shares what its own tickets won, in all three games.
      if (tickets[t].TGNR > 0) line.syndicateGains[tickets[t].TGNR] += r.lotto + r.spiel77 + r.super6;
    }
    for (const auto& [nr, gain] : line.syndicateGains) result.syndicateGains[nr] += gain;
    result.totals += line.day;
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

std::vector<std::string> PeriodSummaryLine(const PeriodResult& result, bool anySyndicate, const NumberLocale& loc,
                                           const std::string& shareText) {
  std::vector<std::string> line{std::to_string(result.lines.size())};
  AppendCounters(line, result.counters, result.plan, false);
  line.push_back(AmountText(result.totals.spiel77, loc));
  line.push_back(AmountText(result.totals.super6, loc));
  line.push_back(AmountText(result.totals.Sum(), loc));
  line.push_back(!shareText.empty() ? shareText : anySyndicate ? FormatCents(0, loc) : std::string());
  return line;
}

std::vector<std::string> PeriodDrawLine(const PeriodLine& line, PrizePlan plan, const NumberLocale& loc,
                                        const std::string& shareText) {
  std::vector<std::string> out{DateText(line.date)};
  AppendCounters(out, line.counters, plan, false);
  out.push_back(AmountText(line.day.spiel77, loc));
  out.push_back(AmountText(line.day.super6, loc));
  out.push_back(AmountText(line.day.lotto, loc));
  out.push_back(shareText);
  return out;
}

// --- notes under a result --------------------------------------------------------------

const char* const kEstimateNote =
    "\xE2\x89\x88 geschätzt: Wo keine Quote bekannt ist (nicht gespeichert oder unbesetzt), ist mit einer "
    "durchschnittlichen Quote gerechnet.";
const char* const kOwnSchemeNote =
    "Hinweis: Die VEW-Systeme 612, 610, 711, 622, 616, 626, 712, VEW50 und VEW101 rechnet Kugelwerk mit eigenen "
    "Reihen; ein echter Systemschein wird nach der amtlichen Tabelle ausgewertet, die Gewinne können abweichen.";

bool HasOwnSchemeBox(const std::vector<TGetippt>& tickets) {
  return std::any_of(tickets.begin(), tickets.end(), [](const TGetippt& t) {
    return t.system && std::any_of(t.sysNr.begin(), t.sysNr.end(), [](std::uint8_t s) { return IsOwnSlipScheme(s); });
  });
}

std::vector<std::string> ResultNotes(bool estimated, bool ownScheme) {
  std::vector<std::string> notes;
  if (estimated) notes.emplace_back(kEstimateNote);
  if (ownScheme) notes.emplace_back(kOwnSchemeNote);
  return notes;
}

}  // namespace kw
