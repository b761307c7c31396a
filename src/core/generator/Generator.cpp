/*
 * Draws random rows of 6 to 32 numbers out of 1..49 under three user sets: bankers in every row,
 * killers never drawn, and favourites entered twice in the drum. ToggleNumber keeps the sets apart
 * and within their limits. KillerLimit and CheckLeaveKillers ask that the free numbers allow seven
 * times as many distinct rows as wanted; CheckRequest asks only for as many. Generate runs
 * CheckRequest and writes the two heading lines. DrawRows then fills state.result with distinct
 * rows from a seeded engine, or draws several times as many candidates and lets KeepUnpopularRows
 * choose when a usable popularity model is given. Refusals come back as German text; an empty
 * string means success.
 */
#include "generator/Generator.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_set>

#include "common/Binomial.h"
#include "common/Format.h"
#include "popularity/PopularityColumn.h"

namespace kw {

NumberSet& GeneratorState::Set(GeneratorSet which) {
  return which == GeneratorSet::Bank ? bank : which == GeneratorSet::Killer ? killer : favourite;
}

NumberSet GeneratorState::Set(GeneratorSet which) const {
  return which == GeneratorSet::Bank ? bank : which == GeneratorSet::Killer ? killer : favourite;
}

// Numbers held by the other two sets. ToggleNumber refuses to add such a number, which keeps the
// three sets apart.
NumberSet GeneratorState::Others(GeneratorSet which) const {
  return (bank | killer | favourite) & ~Set(which);
}

// --- choosing -----------------------------------------------------------------------------

namespace {

const char* const kKillerRefused =
    "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen, Quotenkiller etc. lässt keine "
    "Zufallswahl zu. Dieser Quotenkiller wird daher nicht gewählt.";
const char* const kTooManyBankers = "Bitte reduzieren Sie die Anzahl der Bankzahlen.\n\nIch breche erst einmal ab.";
const char* const kBankersLeaveTooFew =
    "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen und Bankzahlen lässt keine Zufallswahl "
    "zu. Bitte reduzieren Sie die Anzahl der Bankzahlen oder die der Zufallsreihen.\n\nIch breche erst einmal ab.";
const char* const kKillersLeaveTooFew =
    "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen und Bankzahlen sowie Quotenkiller lässt "
    "keine Zufallswahl zu. Bitte reduzieren Sie die Anzahl der Bankzahlen, Quotenkiller oder die der "
    "Zufallsreihen.\n\nIch breche erst einmal ab.";
const char* const kNoRowCount = "Bitte geben Sie die gewünschte Anzahl der Tipps an.\n\nIch breche erst einmal ab.";

// Bit x stands for number x. Bit 0 and every bit above 49 are cleared, so masking with it drops
// anything outside 1..49.
constexpr NumberSet kAllNumbers = ((NumberSet{1} << 50) - 1) & ~NumberSet{1};  // 1..49

bool IsNumber(int x) { return x >= 1 && x <= 49; }

}  // namespace

int KillerLimit(int numbers, int rows, int bankCount) {
  // The drum fills only the n - b places the bankers leave; with none left no killer fits.
  const int free = numbers - bankCount;
  if (free < 1) return 0;
  const std::uint64_t needed = 7 * static_cast<std::uint64_t>(std::max(rows, 0));
  // a becomes the smallest drum size, from n - b + 3 up, whose C(a, n - b) rows reach 7 times the
  // wanted rows; each number beyond it may be a killer. Example: 6 numbers, 10 rows, no bankers:
  // 70 needed, C(9, 6) = 84, so a = 9 and the limit is 40. A result of 0 or below refuses every
  // killer.
  int a = free + 3;
  // C(a, n - b) grows with a, and 7 * 9999 is reached long before 64 bits overflow.
  while (Binomial(a, free) < needed) ++a;
  return 49 - bankCount - a;
}

ToggleResult ToggleNumber(GeneratorState& state, GeneratorSet which, int x) {
  NumberSet& set = state.Set(which);
  // Numbers outside 1..49 and numbers in another set are refused without a message. Removing a
  // number always succeeds.
  if (!IsNumber(x)) return {false, {}};
  if (Contains(set, x)) {
    set = Without(set, x);
    return {};
  }
  if (Contains(state.Others(which), x)) return {false, {}};
  const int b = CountOf(state.bank), k = CountOf(state.killer), f = CountOf(state.favourite);
  switch (which) {
    case GeneratorSet::Bank:
      if (b >= state.numbers) return {false, {}};
      break;
    case GeneratorSet::Killer:
      if (k >= KillerLimit(state.numbers, state.rows, b)) return {false, kKillerRefused};
      break;
    case GeneratorSet::Favourite:
      // Example: 6 numbers with no bankers or killers allow at most 41 favourites.
      if (f >= 47 - state.numbers - b - k) return {false, {}};
      break;
  }
  set = With(set, x);
  return {};
}

std::string CheckLeaveBankers(const GeneratorState& state) {
  const int b = CountOf(state.bank);
  if (state.numbers < b + 1) return kTooManyBankers;
  // A row count equal to the possible rows is refused too. Example: 6 numbers with 5 bankers leave
  // C(44, 1) = 44 rows, so 44 wanted rows fail and 43 pass.
  if (static_cast<std::uint64_t>(state.rows) >= Binomial(49 - b, state.numbers - b)) return kBankersLeaveTooFew;
  return {};
}

std::string CheckLeaveKillers(const GeneratorState& state) {
  const int b = CountOf(state.bank);
  // With no more killers than KillerLimit allows, C(left, n - b) stays at least 7 times the rows,
  // so this passes.
  const int left = 49 - b - CountOf(state.killer);
  // The rows differ only in their n - b drawn numbers.
  if (state.numbers <= b || 7 * static_cast<std::uint64_t>(state.rows) > Binomial(left, state.numbers - b))
    return kKillersLeaveTooFew;
  return {};
}

RowCountResult ParseRowCount(const std::string& text) {
  // Only spaces are trimmed. An empty or all-space text asks for a count.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {std::nullopt, kNoRowCount};
  const std::string t = text.substr(first, text.find_last_not_of(' ') - first + 1);
  long value = 0;
  bool digits = true;
  // German thousands separators ("1.000") count when every group after one has three digits.
  const auto dot = t.find('.');
  // Example: "1.000" has its dot at 1 and four characters from it on, so the dot is skipped. In
  // "1.00" or "10000.000" the dot is no separator and fails as a non-digit.
  const bool grouped = dot != std::string::npos && dot >= 1 && dot <= 3 && (t.size() - dot) % 4 == 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (grouped && i >= dot && (i - dot) % 4 == 0 && c == '.') continue;
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    // Clamped at 100000 so a long digit string cannot overflow long.
    value = std::min<long>(value * 10 + (c - '0'), 100000);
  }
  if (digits && value >= 1 && value <= kGeneratorMaxRows) return {static_cast<int>(value), {}};
  return {std::nullopt, "Die Anzahl der Tipps muss eine ganze Zahl von 1 bis 9.999 sein, „" + t +
                            "“ ist keine.\n\nIch breche erst einmal ab."};
}

std::string CheckRequest(const GeneratorState& state) {
  const int n = state.numbers, b = CountOf(state.bank), k = CountOf(state.killer);
  if (n < kGeneratorMinNumbers || n > kGeneratorMaxNumbers)
    return "Eine Reihe hat 6 bis 32 Zahlen, nicht " + std::to_string(n) + ".\n\nIch breche ab.";
  if (state.rows < 1 || state.rows > kGeneratorMaxRows)
    return "Die Anzahl der Tipps muss eine ganze Zahl von 1 bis 9.999 sein.\n\nIch breche ab.";
  if (b >= n)
    return "Mit " + std::to_string(b) + " Bankzahlen bleibt in einer Reihe aus " + std::to_string(n) +
           " Zahlen kein Platz für eine Zufallszahl. Bitte reduzieren Sie die Anzahl der Bankzahlen.\n\n"
           "Ich breche ab.";
  // Only the n - b places beside the bankers vary, over the numbers neither banked nor killed.
  // Fewer combinations than wanted rows is refused, and the text tells 0, 1 and larger counts
  // apart.
  const std::uint64_t possible = Binomial(49 - b - k, n - b);
  if (possible < static_cast<std::uint64_t>(state.rows))
    return "Aus den " + std::to_string(49 - b - k) + " Zahlen ohne Bankzahlen und Quotenkiller " +
           (possible == 0   ? std::string("lässt sich keine Reihe")
            : possible == 1 ? std::string("lässt sich nur eine Reihe")
                            : "lassen sich nur " + FormatGrouped(std::to_string(possible)) + " verschiedene Reihen") +
           " bilden, gewünscht sind " + FormatGrouped(std::to_string(state.rows)) + ". Bitte reduzieren Sie die Anzahl der Bankzahlen, Quotenkiller oder die der Zufallsreihen.\n\n"
           "Ich breche ab.";
  return {};
}

// --- generating ---------------------------------------------------------------------------

namespace {

// Cut to at most max characters (UTF-8 in memory, one byte each on disk and on paper).
std::string CutCharacters(const std::string& s, std::size_t max) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes (10xxxxxx) start no character. The cut falls before the lead byte of
    // character max + 1, so no character is split.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars++ == max) return s.substr(0, i);
  }
  return s;
}

std::string Part(NumberSet set, const char* one, const char* many) {
  const int count = CountOf(set);
  if (count == 0) return {};
  return std::string(count == 1 ? one : many) + NumberText(set);
}

// Uniform in [0, bound) without modulo bias, the same on every standard library.
std::uint64_t UniformBelow(std::mt19937_64& engine, std::uint64_t bound) {
  using U128 = unsigned __int128;
  // The high 64 bits of engine() * bound are the result; the low 64 bits decide whether this draw
  // must be redrawn.
  U128 m = U128(engine()) * bound;
  auto low = static_cast<std::uint64_t>(m);
  if (low < bound) {
    // (0 - bound) % bound is 2^64 mod bound and is below bound, so this modulo runs only when low
    // < bound. Draws whose low part is under it are redrawn to remove the bias. bound must be
    // above 0.
    const std::uint64_t threshold = (0 - bound) % bound;
    while (low < threshold) {
      m = U128(engine()) * bound;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<std::uint64_t>(m >> 64);
}

// Row attempts between progress calls in DrawRows; duplicate rows count as attempts.
constexpr int kProgressEvery = 4096;

}  // namespace

HeaderLines MakeHeaderLines(NumberSet bank, NumberSet killer, NumberSet favourite) {
  if ((bank | killer | favourite) == 0)
    return {"Es wurden keine Bankzahlen gesetzt, Quotenkiller gesperrt oder Favoriten gewählt. ",
            "Die Auswahl aus 49 Zahlen brachte folgende Zufallsreihen:"};
  // " und " joins the killer part only after a banker part, and the favourite part only after
  // either of them.
  const bool noBank = bank == 0, neitherBankNorKiller = bank == 0 && killer == 0;
  const std::string line1 =
      "Unter Berücksichtigung " + Part(bank, "der Bankzahl ", "der Bankzahlen ") +
      Part(killer, noBank ? "des Quotenkillers " : " und des Quotenkillers ",
           noBank ? "der Quotenkiller " : " und der Quotenkiller ");
  const std::string line2 =
      Part(favourite, neitherBankNorKiller ? "des Favoriten " : " und des Favoriten ",
           neitherBankNorKiller ? "der Favoriten " : " und der Favoriten ") +
      " brachte die Auswahl folgende Zufallsreihen:";
  return {CutCharacters(line1, 255), CutCharacters(line2, 255)};
}

std::vector<int> BuildDrum(NumberSet bank, NumberSet killer, NumberSet favourite) {
  std::vector<int> drum;
  for (int x = 1; x <= 49; ++x) {
    // Bankers are skipped because every row holds them already; a favourite that is also a banker
    // or killer is skipped too. Example: favourite 7 alone gives 50 entries, 7 twice.
    if (Contains(bank | killer, x)) continue;
    drum.push_back(x);
    if (Contains(favourite, x)) drum.push_back(x);
  }
  return drum;
}

DrawOutcome DrawRows(const GeneratorState& state, std::uint64_t seed, const DrawProgress& progress) {
  DrawOutcome out;
  const NumberSet bank = state.bank & kAllNumbers;
  const std::vector<int> drum = BuildDrum(bank, state.killer, state.favourite);
  const int n = state.numbers;
  // Killers that are also bankers are not counted twice.
  const int free = 49 - CountOf(bank) - CountOf(state.killer & ~bank & kAllNumbers);
  // Never more rows than there are: an impossible request ends instead of drawing forever.
  const std::uint64_t possible = Binomial(free, n - CountOf(bank));
  const int wanted = static_cast<int>(std::min<std::uint64_t>(std::max(state.rows, 0), possible));
  // stopped also marks a request cut down to the rows that exist.
  out.stopped = wanted < state.rows;
  // The bankers fill the whole row: exactly n of them give one row, more give none.
  if (CountOf(bank) >= n) {
    if (CountOf(bank) == n && wanted > 0) out.rows.push_back(bank);
    return out;
  }
  // The same seed and state give the same rows.
  std::mt19937_64 engine(seed);
  std::unordered_set<NumberSet> seen;
  seen.reserve(static_cast<std::size_t>(wanted) * 2);
  out.rows.reserve(static_cast<std::size_t>(wanted));
  long attempts = 0;
  while (static_cast<int>(out.rows.size()) < wanted) {
    // The callback gets the rows found so far and the rows asked for. Returning false ends the
    // draw with what was found.
    if (progress && ++attempts % kProgressEvery == 0 && !progress(static_cast<int>(out.rows.size()), state.rows)) {
      out.stopped = true;
      break;
    }
    NumberSet row = bank;
    int count = CountOf(row);
    while (count < n) {
      // A number already in the row, such as a favourite picked again, is drawn anew.
      const int x = drum[UniformBelow(engine, drum.size())];
      if (Contains(row, x)) continue;
      row = With(row, x);
      ++count;
    }
    // Duplicate rows are dropped. wanted never exceeds the possible rows, so the loop can finish.
    if (seen.insert(row).second) out.rows.push_back(row);
  }
  return out;
}

std::uint64_t ClockSeed() {
  const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::random_device device;
  return ticks ^ (std::uint64_t{device()} << 32);
}

namespace {

// Into the heading's last sentence, before its colon, so the note stays with the rows it explains.
std::string WithNote(const std::string& line, const std::string& note) {
  const std::size_t colon = line.rfind(':');
  return colon == std::string::npos ? line + note : line.substr(0, colon) + note + line.substr(colon);
}

}  // namespace

std::string Generate(GeneratorState& state, std::uint64_t seed, const DrawProgress& progress,
                     const PopularityModel* popularity) {
  // A refusal leaves the state untouched.
  if (std::string refusal = CheckRequest(state); !refusal.empty()) return refusal;
  const HeaderLines header = MakeHeaderLines(state.bank, state.killer, state.favourite);
  state.header1 = header.line1;
  state.header2 = header.line2;
  if (!state.preferUnpopular) {
    state.result = DrawRows(state, seed, progress).rows;
    return {};
  }
  std::string note;
  // Without a usable model, or with more than kUnpopularMaxNumbers numbers, plain random rows are
  // drawn and the heading says why.
  if (!popularity || !popularity->error.empty() || popularity->draws == 0) {
    note = " (unbeliebte Reihen konnten nicht bevorzugt werden: Es gibt zu wenige Quoten für die Quotenprognose)";
  } else if (state.numbers > kUnpopularMaxNumbers) {
    note = " (unbeliebte Reihen werden nur bei Reihen bis " + std::to_string(kUnpopularMaxNumbers) +
           " Zahlen bevorzugt)";
  }
  if (!note.empty()) {
    state.header2 = WithNote(state.header2, note);
    state.result = DrawRows(state, seed, progress).rows;
    return {};
  }
  const int b = CountOf(state.bank & kAllNumbers);
  const std::uint64_t possible = Binomial(49 - b - CountOf(state.killer & ~state.bank & kAllNumbers), state.numbers - b);
  // A copy, so the larger row count serves only the candidate draw and state.rows stays the count
  // to keep. Example: 10 rows with a factor of k draw 10k candidates, or fewer when fewer rows
  // exist.
  GeneratorState wide = state;
  wide.rows = static_cast<int>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(state.rows) * kUnpopularCandidatesPerRow, possible));
  const DrawOutcome drawn = DrawRows(wide, seed, progress);
  state.result = KeepUnpopularRows(drawn.rows, state.rows, *popularity);
  state.header2 = WithNote(state.header2,
                           " (unbeliebte Reihen bevorzugt: Von " + std::to_string(kUnpopularCandidatesPerRow) +
                               "-mal so vielen Zufallsreihen blieben die mit dem höchsten Quotenfaktor; untereinander "
                               "sind die Reihen zufällig)");
  return {};
}

std::string SuggestKillers(GeneratorState& state, const PopularityModel& model, int count) {
  if (!model.error.empty() || model.draws == 0)
    return model.error.empty() ? std::string("Für die Quotenprognose sind die Quoten noch nicht geladen.\n\nIch breche ab.")
                               : model.error;
  const int limit = KillerLimit(state.numbers, state.rows, CountOf(state.bank));
  if (limit <= 0)
    return "Die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen und Bankzahlen lässt keinen "
           "Quotenkiller zu.\n\nIch breche ab.";
  // At least one killer is asked for and at most limit are set. The new killers replace the old
  // ones and leave out bankers and favourites.
  const int wanted = std::max(count, 1);
  const int taken = std::min(wanted, limit);
  state.killer = MostPopularNumbers(model, taken, state.bank | state.favourite);
  const int set = CountOf(state.killer);
  std::string text = set == 1 ? "Als Quotenkiller habe ich die Zahl gesetzt, die laut Quotenprognose am häufigsten "
                                "gespielt wird: " + NumberText(state.killer) + "."
                              : "Als Quotenkiller habe ich die " + std::to_string(set) +
                                    " Zahlen gesetzt, die laut Quotenprognose am häufigsten gespielt werden: " +
                                    NumberText(state.killer) + ".";
  if (taken < wanted)
    text += "\n\nMehr als " + std::to_string(limit) +
            " Quotenkiller lässt die Kombination aus Anzahl der gewünschten Zahlen, Zufallsreihen und Bankzahlen nicht zu.";
  return text;
}

void SortRows(std::vector<NumberSet>& rows) {
  // Stable, so rows with equal SortedNumbers keep their order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](NumberSet a, NumberSet b) { return SortedNumbers(a) < SortedNumbers(b); });
}

std::string ResultCaption(int rows, int numbers) {
  // Example: ResultCaption(3, 6) gives "3 Zufallsreihen mit 6 Zahlen".
  return std::to_string(rows) + " Zufallsreihen mit " + std::to_string(numbers) + " Zahlen";
}

}  // namespace kw
