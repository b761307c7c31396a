#pragma once
// The list texts and filters of the all-systems browser and of the alternatives pages, and the
// request for the right count of numbers when a picked system does not fit the chosen ones.
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/Rounding.h"
#include "systems/CenterCatalog.h"
#include "tipcenter/TipCenterState.h"

namespace kw {

// One list box: record i describes item i.
struct SystemList {
  std::vector<TGeleseneSysteme> records;
  std::vector<std::string> texts;
};

// r rows at today's row price: thousands grouped, two decimals with the user's separators, then " €" ("5.814,00 €").
std::string SystemPrice(int rows, const NumberLocale& loc = NumberLocale::German());
// "210 Reihen für 252,00 €." and, when that is more than a budget (> 0), a sentence saying so.
std::string PageCostText(int rows, int budget, const NumberLocale& loc = NumberLocale::German());
// The sentence an empty list of an alternatives page shows: list 0 by numbers (value: the count),
// 1 by bank numbers (value: their count), 2 by rows (value: p of the band 8p..12p).
std::string EmptyAlternativesNote(int list, int value);
// Said where bank numbers are chosen: empty below four, else that no catalogue system has four.
std::string BankCountNote(int banks);


// --- all-systems browser ---------------------------------------------------------------------
// Combo positions; 0 is "alle" in each.
struct BrowserFilter {
  int numbers = 0;  // p: z + bz = p + 6
  int banks = 0;    // p: bz = p - 1
  int rows = 0;     // p: 10p rows +/- 15 %
  int hits = 0;     // p: guarantee for p + 2 hits
};

std::vector<std::string> BrowserNumberItems();  // "alle", "7 Zahlen" … "49 Zahlen"
std::vector<std::string> BrowserBankItems();    // "alle", "0 BZ" … "3 BZ"
std::vector<std::string> BrowserRowItems();     // "alle", "10 Reihen" … "9600 Reihen"
std::vector<std::string> BrowserHitItems();     // "alle", "3 Richtige" … "6 Richtige"

struct BrowserLists {
  SystemList byNumbers;  // l1: by count of numbers, catalogue order within
  SystemList byRows;     // l2: by count of rows, catalogue order within
  std::string countText; // "302 Systeme gesamt" or "<n> ausgewählte Systeme"
};

bool PassesBrowserFilter(const TCenterSystem& s, const BrowserFilter& f);
BrowserLists BuildBrowserLists(const BrowserFilter& f, const NumberLocale& loc = NumberLocale::German());

// --- alternatives page -----------------------------------------------------------------------
std::vector<std::string> AlternativeNumberItems();  // "8 Zahlen" … "49 Zahlen"
std::vector<std::string> AlternativeBankItems();    // "0 BZ" … "3 BZ"
std::vector<std::string> AlternativeRowItems();     // "10 Reihen" … "1200 Reihen"

// Systems with z + bz = total (l1), with bz bank numbers (l2), in catalogue order; the systems
// are those of the budget search's alternatives, these add the list texts.
SystemList AlternativesByNumbers(int total);
SystemList AlternativesByBanks(int bz);
// Systems with 8p <= r <= 12p. The row entry at index p - 1 reads "10p Reihen", the centre of
// its band; a window passes its selected index + 1.
SystemList AlternativesByRows(int p);

// A new page for R affordable rows, N chosen numbers and K bank numbers: the combo indexes
// (-1 when the value has no entry) and the three lists. The row list takes p = R / 10 rounded
// half to even, also beyond the last entry, so it always shows what the budget affords.
struct AlternativesPage {
  int numbersIndex = -1, banksIndex = -1, rowsIndex = -1;
  int rowsBand = 0;  // p of the row list's band 8p..12p
  SystemList byNumbers, byBanks, byRows;
};
AlternativesPage BuildAlternativesPage(int affordableRows, int numbers, int banks);

// --- request text ----------------------------------------------------------------------------
// "Bitte wählen Sie 12 Zahlen für Ihren Tipp einschließlich einer Bankzahl, …" for system s.
std::string RequestText(const TGeleseneSysteme& s);

}  // namespace kw
