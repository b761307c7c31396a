#pragma once
// "Tipp suchen": which catalogue systems fit a count of numbers, bank numbers and a budget.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/Prices.h"
#include "common/Rounding.h"
#include "systems/CenterCatalog.h"

namespace kw {

constexpr int kMinBudget = 8;
constexpr int kMaxBudget = 9999;
constexpr int kBudgetTolerance = 20;  // percent either way around the affordable rows
constexpr int kMinPoolNumbers = 7;
constexpr int kMaxBankNumbers = 4;


// Rows the budget buys and the band a system's row count must lie in.
struct RowBand {
  int rows = 0;   // budget / kReihenPreis, halves to even: 8 -> 7, 9 -> 7, 20 -> 17, 60 -> 50
  int lower = 0;  // rows * 80 / 100, rounded the same way: 7 -> 6, 17 -> 14
  int upper = 0;  // rows * 120 / 100: 7 -> 8, 17 -> 20
};
RowBand BudgetBand(int budget);

// Refusal texts of the search, "\n" where the dialog breaks the line.
extern const char* const kBudgetTooSmallMessage;   // budget below 8
extern const char* const kTooFewNumbersMessage;    // fewer than 7 numbers
extern const char* const kTooManyBankNumbersMessage;  // more than 4 bank numbers (also the bank pool's)
extern const char* const kBudgetTooLargeMessage;   // above 9999, where the budget field ends
extern const char* const kTooManyNumbersMessage;   // more than 49 numbers
extern const char* const kBanksOutOfPoolMessage;   // negative, or more bank numbers than numbers

// numbers: all chosen numbers, bank numbers included. The message "Tipp suchen" shows instead
// of searching, or empty. Checked in this order: budget 8..9999, bank numbers 0..numbers,
// numbers 7..49, bank numbers at most 4. In the window only a budget below 8 and fewer than
// 7 numbers can happen; the rest guards other callers.
std::string CheckBudgetSearch(int numbers, int banks, int budget);

// C(n, 6) * kReihenPreis: what the full system of n numbers costs.
double FullSystemPrice(int numbers);
// The note that the budget pays for the full system, the price with two decimals and the
// locale's decimal separator ("... Dafür sind 33,60 Euro nötig.\n\nIch breche die Systemsuche ab.").
std::string FullSystemMessage(int numbers, const NumberLocale& loc = NumberLocale::German());

// Whether system n (1..302) becomes a result: z + bz = numbers, bz = banks, and its row count
// equals preselectedRows when a system is preselected, else lies in the band.
bool FitsBudgetSearch(int n, int numbers, int banks, const RowBand& band, std::optional<int> preselectedRows);

// What an alternatives page offers when nothing fits: the three lists as catalogue numbers in
// catalogue order, and the list positions they were selected by (-1: no entry, list empty).
struct AlternativeLists {
  int numbersPosition = -1;  // "8 Zahlen" is 0: numbers - 8
  int banksPosition = -1;    // "0 BZ" is 0: banks, while a list entry has it (0..3)
  // p = rows / 10, halves to even, for the band 8p..12p; the row entry p - 1 ("10p Reihen",
  // the band's centre) is the one selected, and beyond the last entry the band still applies.
  int rowsBand = 0;
  std::vector<int> byNumbers;  // l1: z + bz = numbersPosition + 8
  std::vector<int> byBanks;    // l2: bz = banksPosition
  std::vector<int> byRows;     // l3: 8p <= r <= 12p for p = rowsBand
};
// One list each, so that changing one selection rebuilds only its own list; empty for -1 (p < 1).
std::vector<int> AlternativeSystemsByNumbers(int numbersPosition);
std::vector<int> AlternativeSystemsByBanks(int banksPosition);
std::vector<int> AlternativeSystemsByRows(int p);
AlternativeLists BuildAlternativeLists(int rows, int numbers, int banks);

enum class BudgetOutcome { Refused, FullSystem, Systems, Alternatives };

struct BudgetSearchResult {
  BudgetOutcome outcome = BudgetOutcome::Refused;
  std::string message;        // Refused and FullSystem: the information text to show
  RowBand band;               // all but Refused
  std::vector<int> systems;   // Systems: one result page each, in this order; the last is active
  AlternativeLists alternatives;  // Alternatives
  int run = 0;                // the search run the pages are captioned with (Suchlauf after counting)
  int alternativePage = 0;    // Alternatives: the page's number (Alternativlauf after counting)
};

struct BudgetRequest {
  int numbers = 0;  // PoolAnzahl, bank numbers included
  int banks = 0;    // BankAnzahl
  int budget = 20;
  std::optional<int> preselectedRows;  // row count of the preselected system while its notice shows
};

// The whole of "Tipp suchen". searchRuns (Suchlauf) rises when the search builds result pages;
// alternativeRuns (Alternativlauf) rises for an alternatives page.
// A refusal changes neither.
BudgetSearchResult TippSuchen(const BudgetRequest& request, int& searchRuns, int& alternativeRuns,
                              const NumberLocale& loc = NumberLocale::German());

// "Sucherg. 1.2": caption of the result page with sub-number sub of search run run.
std::string ResultPageCaption(int run, int sub);

}  // namespace kw
