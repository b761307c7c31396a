/*
 * Implements the budget search. TippSuchen validates the request with CheckBudgetSearch and turns
 * the budget into a row band with BudgetBand. It answers with a full-system note when the full
 * system undercuts the band; otherwise it scans the catalogue with FitsBudgetSearch and falls back
 * to three alternative lists from BuildAlternativeLists. The run counters passed by reference are
 * the only state shared across calls, and only a systems result or an alternatives page advances
 * one.
 */
#include "tipcenter/BudgetSearch.h"

#include <cmath>

#include "common/Binomial.h"
#include "common/NumberText.h"

namespace kw {

const char* const kBudgetTooSmallMessage =
    "Ohne Moos nix los!\n\nBitte gönnen Sie sich mindestens ein Budget von 8 Euro.\n\nIch breche erst einmal ab.";
const char* const kTooFewNumbersMessage = "Sie müssen mindestens sieben Poolzahlen wählen.\n\nIch breche erst einmal ab.";
const char* const kTooManyBankNumbersMessage = "Bitte wählen Sie nicht mehr als vier Bankzahlen.";
const char* const kBudgetTooLargeMessage =
    "Das Budget darf höchstens 9.999 Euro betragen.\n\nIch breche erst einmal ab.";
const char* const kTooManyNumbersMessage = "Sie können höchstens 49 Tippzahlen wählen.\n\nIch breche erst einmal ab.";
const char* const kBanksOutOfPoolMessage =
    "Die Bankzahlen gehören zu den Tippzahlen, es kann also nicht mehr Bankzahlen als Tippzahlen geben.\n\n"
    "Ich breche erst einmal ab.";

namespace {

constexpr int kFirstNumbersEntry = 8;  // the alternatives' number list starts at "8 Zahlen"
constexpr int kNumbersEntries = 42;    // 8..49
constexpr int kBanksEntries = 4;       // 0..3 BZ

}  // namespace

// Each value rounds half to even. A budget buying 50 rows gives upper 50 * 120 / 100 = 60 and
// lower 50 * 80 / 100 = 40.
RowBand BudgetBand(int budget) {
  RowBand band;
  // Extended precision over the single-precision price: the quotient keeps the float's excess.
  band.rows = static_cast<int>(RoundHalfEven(static_cast<long double>(budget) / static_cast<long double>(kReihenPreis)));
  band.upper = static_cast<int>(RoundHalfEven(static_cast<long double>(band.rows) * (100 + kBudgetTolerance) / 100));
  band.lower = static_cast<int>(RoundHalfEven(static_cast<long double>(band.rows) * (100 - kBudgetTolerance) / 100));
  return band;
}

// The first failing check decides: a budget of 5 with 3 numbers reports the budget, not the number
// count.
std::string CheckBudgetSearch(int numbers, int banks, int budget) {
  if (budget < kMinBudget) return kBudgetTooSmallMessage;
  if (budget > kMaxBudget) return kBudgetTooLargeMessage;
  if (banks < 0 || banks > numbers) return kBanksOutOfPoolMessage;
  if (numbers < kMinPoolNumbers) return kTooFewNumbersMessage;
  if (numbers > 49) return kTooManyNumbersMessage;
  if (banks > kMaxBankNumbers) return kTooManyBankNumbersMessage;
  return {};
}

double FullSystemPrice(int numbers) {
  // For 8 numbers, C(8, 6) = 28 rows are priced.
  return static_cast<double>(Binomial(numbers, 6)) * static_cast<double>(kReihenPreis);
}

std::string FullSystemMessage(int numbers, const NumberLocale& loc) {
  std::string price = FixedDecimal(FullSystemPrice(numbers), 2);
  // Only the first '.' is swapped for the locale separator.
  if (const auto dot = price.find('.'); dot != std::string::npos) price.replace(dot, 1, loc.decimalSeparator);
  return "Mit Ihrem Budget können " + std::to_string(numbers) + " Zahlen als Vollsystem gespielt werden. " +
         "Dafür sind " + price + " Euro nötig." + "\n\n" + "Ich breche die Systemsuche ab.";
}

bool FitsBudgetSearch(int n, int numbers, int banks, const RowBand& band, std::optional<int> preselectedRows) {
  const TCenterSystem* s = CenterSystem(n);
  // A number with no catalogue entry never fits.
  if (!s || s->z + s->bz != numbers || s->bz != banks) return false;
  // A preselected row count replaces the band entirely.
  if (preselectedRows) return s->r == *preselectedRows;
  return band.lower <= s->r && s->r <= band.upper;
}

namespace {

template <typename Keep>
std::vector<int> CatalogueWhere(Keep keep) {
  std::vector<int> out;
  for (int n = 1; n <= kCenterSystemCount; ++n)
    if (const TCenterSystem* s = CenterSystem(n); s && keep(*s)) out.push_back(n);
  return out;
}

}  // namespace

std::vector<int> AlternativeSystemsByNumbers(int numbersPosition) {
  if (numbersPosition < 0 || numbersPosition >= kNumbersEntries) return {};
  // Position 0 means 8 numbers; position 41 means 49.
  const int total = numbersPosition + kFirstNumbersEntry;
  return CatalogueWhere([total](const TCenterSystem& s) { return s.z + s.bz == total; });
}

std::vector<int> AlternativeSystemsByBanks(int banksPosition) {
  if (banksPosition < 0 || banksPosition >= kBanksEntries) return {};
  return CatalogueWhere([banksPosition](const TCenterSystem& s) { return s.bz == banksPosition; });
}

std::vector<int> AlternativeSystemsByRows(int p) {
  if (p < 1) return {};
  // p = 5 keeps systems with 40 to 60 rows.
  return CatalogueWhere([p](const TCenterSystem& s) { return 8 * p <= s.r && s.r <= 12 * p; });
}

AlternativeLists BuildAlternativeLists(int rows, int numbers, int banks) {
  AlternativeLists a;
  // A count the lists have no entry for selects nothing: its list stays empty (4 bank numbers).
  if (numbers - kFirstNumbersEntry >= 0 && numbers - kFirstNumbersEntry < kNumbersEntries)
    a.numbersPosition = numbers - kFirstNumbersEntry;
  if (banks >= 0 && banks < kBanksEntries) a.banksPosition = banks;
  // 25 rows give 2.5, rounded to 2; 35 rows give 4.
  a.rowsBand = static_cast<int>(RoundHalfEven(static_cast<long double>(rows) / 10));
  a.byNumbers = AlternativeSystemsByNumbers(a.numbersPosition);
  a.byBanks = AlternativeSystemsByBanks(a.banksPosition);
  a.byRows = AlternativeSystemsByRows(a.rowsBand);
  return a;
}

BudgetSearchResult TippSuchen(const BudgetRequest& request, int& searchRuns, int& alternativeRuns,
                              const NumberLocale& loc) {
  BudgetSearchResult result;
  result.message = CheckBudgetSearch(request.numbers, request.banks, request.budget);
  if (!result.message.empty()) return result;

  // Only a search that builds pages counts, so the page captions run without gaps.
  result.run = searchRuns + 1;
  result.band = BudgetBand(request.budget);
  // When the full system of the chosen numbers has fewer rows than the band's top, no catalogue
  // search runs.
  if (Binomial(request.numbers, 6) < static_cast<std::uint64_t>(result.band.upper)) {
    result.outcome = BudgetOutcome::FullSystem;
    result.message = FullSystemMessage(request.numbers, loc);
    return result;
  }
  for (int n = 1; n <= kCenterSystemCount; ++n)
    if (FitsBudgetSearch(n, request.numbers, request.banks, result.band, request.preselectedRows))
      result.systems.push_back(n);
  if (!result.systems.empty()) {
    ++searchRuns;
    result.outcome = BudgetOutcome::Systems;
    return result;
  }
  result.outcome = BudgetOutcome::Alternatives;
  // Pre-increment numbers the first alternatives page 1.
  result.alternativePage = ++alternativeRuns;
  result.alternatives = BuildAlternativeLists(result.band.rows, request.numbers, request.banks);
  return result;
}

std::string ResultPageCaption(int run, int sub) {
  // Run 3 with sub 1 gives "Sucherg. 3.1".
  return "Sucherg. " + std::to_string(run) + "." + std::to_string(sub);
}

}  // namespace kw
