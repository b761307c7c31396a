/*
 * Turns catalogue systems into the German list texts of the system browser and the alternatives
 * page, plus price and hint texts. The browser filters the catalogue by combo indices whose entry
 * 0 is "alle", then lists the survivors twice: by number count and by row count. The alternatives
 * page takes its catalogue numbers from BudgetSearch and only formats them through Listed.
 */
#include "tipcenter/SystemLists.h"

#include <algorithm>

#include "common/Format.h"
#include "common/NumberText.h"
#include "common/Prices.h"
#include "systems/CenterCatalog.h"
#include "tipcenter/BudgetSearch.h"

namespace kw {

namespace {

const char* BankPhrase(int bz) {
  // Any count outside 0..3, negatives included, reads "vier BZ".
  switch (bz) {
    case 0: return "ohne BZ";
    case 1: return "eine BZ";
    case 2: return "zwei BZ";
    case 3: return "drei BZ";
    default: return "vier BZ";
  }
}

// ", davon eine BZ" / " ohne BZ" as the browser writes it.
std::string BrowserBankPhrase(int bz) {
  if (bz <= 0) return " ohne BZ";
  return std::string(", davon ") + BankPhrase(bz);
}

std::vector<std::string> Numbered(int first, int last, int step, const std::string& unit) {
  std::vector<std::string> items;
  // The browser's row list, 10 to 9600 in steps of 10, has 960 entries.
  for (int v = first; v <= last; v += step) items.push_back(std::to_string(v) + unit);
  return items;
}

std::vector<std::string> WithAll(std::vector<std::string> items) {
  items.insert(items.begin(), "alle");
  return items;
}

SystemList Listed(const std::vector<int>& systems, std::string (*text)(const TGeleseneSysteme&)) {
  SystemList list;
  for (int n : systems) {
    const TGeleseneSysteme s = GeleseneSystem(n);
    // Numbers without a record are dropped, which keeps records and texts the same length and in
    // step.
    if (s.nr == 0) continue;
    list.records.push_back(s);
    list.texts.push_back(text(s));
  }
  return list;
}

std::string AlternativeText(const TGeleseneSysteme& s) {
  return std::to_string(s.z + s.bz) + " Zahlen, " + BankPhrase(s.bz) + " in " + std::to_string(s.r) + " Reihen für " +
         SystemPrice(s.r);
}

std::string AlternativeRowText(const TGeleseneSysteme& s) {
  // Unlike AlternativeText, this names the rows first and counts only the non-bank numbers.
  return std::to_string(s.r) + " Reihen aus " + std::to_string(s.z) + " Zahlen, " + BankPhrase(s.bz) + " für " +
         SystemPrice(s.r);
}

constexpr int kLastBrowserRows = 9600;
constexpr int kLastAlternativeRows = 1200;

}  // namespace

std::string SystemPrice(int rows, const NumberLocale& loc) {
  // In whole cents, so that large systems show their thousands grouped and exact to the cent.
  const long long cents = static_cast<long long>(rows) * kRowPriceCents;
  const int fraction = static_cast<int>(cents % 100);
  return FormatGrouped(std::to_string(cents / 100), loc) + loc.decimalSeparator + static_cast<char>('0' + fraction / 10) +
         static_cast<char>('0' + fraction % 10) + " €";
}

std::string PageCostText(int rows, int budget, const NumberLocale& loc) {
  std::string text = std::to_string(rows) + (rows == 1 ? " Reihe für " : " Reihen für ") + SystemPrice(rows, loc) + ".";
  // Compared in cents. A budget of 0, as on a page picked from a list, never adds the note.
  if (budget > 0 && static_cast<long long>(rows) * kRowPriceCents > budget * 100LL)
    text += " Das ist mehr als Ihr Budget von " + FormatGrouped(std::to_string(budget), loc) +
            " Euro: die Suche nimmt auch Systeme bis " + std::to_string(kBudgetTolerance) +
            " % über dem Budget auf.";
  return text;
}

std::string EmptyAlternativesNote(int list, int value) {
  // list 0 is the numbers list, 1 the bank list, and any other value the rows list, whose value p
  // stands for 10p rows.
  switch (list) {
    case 0:
      return "Kein System im Katalog hat " + std::to_string(value) + " Zahlen" +
             (value < 8 ? "; die Auswahl beginnt bei 8 Zahlen." : ".");
    case 1:
      // Only 4 is spelled out; other counts appear as digits.
      return std::string("Kein System im Katalog hat ") + (value == 4 ? "vier" : std::to_string(value).c_str()) +
             " Bankzahlen; es gibt Systeme mit höchstens drei. Wählen Sie oben eine andere Anzahl.";
    default:
      return "Kein System im Katalog hat etwa " + FormatGrouped(std::to_string(10 * value)) +
             " Reihen. Wählen Sie oben eine andere Anzahl.";
  }
}

std::string BankCountNote(int banks) {
  // Empty below four bank numbers.
  if (banks < 4) return {};
  return "Kein System im Katalog hat vier Bankzahlen, höchstens drei. Mit vier Bankzahlen findet „Tipp suchen“ "
         "keinen Vorschlag, nur Alternativen.";
}

// --- browser -----------------------------------------------------------------------------------

std::vector<std::string> BrowserNumberItems() { return WithAll(Numbered(7, 49, 1, " Zahlen")); }
std::vector<std::string> BrowserBankItems() { return WithAll(Numbered(0, 3, 1, " BZ")); }
std::vector<std::string> BrowserRowItems() { return WithAll(Numbered(10, kLastBrowserRows, 10, " Reihen")); }
std::vector<std::string> BrowserHitItems() { return WithAll(Numbered(3, 6, 1, " Richtige")); }

bool PassesBrowserFilter(const TCenterSystem& s, const BrowserFilter& f) {
  // Filter values are combo indices with 0 for "alle". Numbers index 1 is 7 numbers and banks
  // index 1 is 0 BZ, so the offsets map back to counts.
  if (f.numbers > 0 && s.z + s.bz != f.numbers + 6) return false;
  if (f.banks > 0 && s.bz != f.banks - 1) return false;
  if (f.rows > 0) {
    // Row index p (10p rows) keeps 8.5p to 11.5p. For p = 3 that is 26 to 34 rows, since 25.5 and
    // 34.5 round to even.
    const int lower = RoundHalfEven(17LL * f.rows, 2);  // 8.5p
    const int upper = RoundHalfEven(23LL * f.rows, 2);  // 11.5p
    if (s.r < lower || s.r > upper) return false;
  }
  if (f.hits > 0) {
    // Hit index 1 is 3 Richtige. Only a system whose treffer entry for that hit count is exactly
    // 100.0 passes.
    const int x = f.hits + 2;
    if (x < 3 || x > 6 || s.treffer[static_cast<std::size_t>(x - 3)] != 100.0) return false;
  }
  return true;
}

BrowserLists BuildBrowserLists(const BrowserFilter& f, const NumberLocale& loc) {
  std::vector<TGeleseneSysteme> passing;
  for (int n = 1; n <= kCenterSystemCount; ++n) {
    const TCenterSystem* s = CenterSystem(n);
    if (s && PassesBrowserFilter(*s, f)) passing.push_back(GeleseneSystem(n));
  }
  BrowserLists lists;
  auto byTotal = passing;
  // Stable sorts keep catalogue order among systems with equal totals or rows.
  std::stable_sort(byTotal.begin(), byTotal.end(),
                   [](const auto& a, const auto& b) { return a.z + a.bz < b.z + b.bz; });
  for (const auto& s : byTotal) {
    lists.byNumbers.records.push_back(s);
    lists.byNumbers.texts.push_back(std::to_string(s.z + s.bz) + " Zahlen" + BrowserBankPhrase(s.bz) + " in " +
                                    std::to_string(s.r) + " Reihen für " + SystemPrice(s.r, loc));
  }
  auto byRows = passing;
  std::stable_sort(byRows.begin(), byRows.end(), [](const auto& a, const auto& b) { return a.r < b.r; });
  for (const auto& s : byRows) {
    lists.byRows.records.push_back(s);
    lists.byRows.texts.push_back(std::to_string(s.r) + " Reihen mit " + std::to_string(s.z + s.bz) + " Zahlen" +
                                 BrowserBankPhrase(s.bz) + " für " + SystemPrice(s.r, loc));
  }
  const std::size_t count = lists.byRows.records.size();
  // When the count equals the catalogue size, the text names the total rather than a selection.
  if (count == static_cast<std::size_t>(kCenterSystemCount))
    lists.countText = std::to_string(count) + " Systeme gesamt";
  else if (count == 1)
    lists.countText = "1 ausgewähltes System";
  else
    lists.countText = std::to_string(count) + " ausgewählte Systeme";
  return lists;
}

// --- alternatives ------------------------------------------------------------------------------

std::vector<std::string> AlternativeNumberItems() { return Numbered(8, 49, 1, " Zahlen"); }
// Unlike the browser lists, these start at 8 numbers and 0 BZ with no "alle" entry, so a list
// index equals the position BudgetSearch uses.
std::vector<std::string> AlternativeBankItems() { return Numbered(0, 3, 1, " BZ"); }
std::vector<std::string> AlternativeRowItems() { return Numbered(10, kLastAlternativeRows, 10, " Reihen"); }

SystemList AlternativesByNumbers(int total) {
  // A total outside 8..49 maps outside the positions and gives an empty list.
  return Listed(AlternativeSystemsByNumbers(total - 8), AlternativeText);
}

SystemList AlternativesByBanks(int bz) { return Listed(AlternativeSystemsByBanks(bz), AlternativeText); }

SystemList AlternativesByRows(int p) { return Listed(AlternativeSystemsByRows(p), AlternativeRowText); }

AlternativesPage BuildAlternativesPage(int affordableRows, int numbers, int banks) {
  const AlternativeLists lists = BuildAlternativeLists(affordableRows, numbers, banks);
  AlternativesPage page;
  page.numbersIndex = lists.numbersPosition;
  page.banksIndex = lists.banksPosition;
  page.rowsBand = lists.rowsBand;
  const int rowEntry = lists.rowsBand - 1;
  // A band of 0, or one past the 120 row entries, selects no entry; for a band past them, byRows
  // still holds that band's systems.
  page.rowsIndex = rowEntry >= 0 && static_cast<std::size_t>(rowEntry) < AlternativeRowItems().size() ? rowEntry : -1;
  page.byNumbers = Listed(lists.byNumbers, AlternativeText);
  page.byBanks = Listed(lists.byBanks, AlternativeText);
  page.byRows = Listed(lists.byRows, AlternativeRowText);
  return page;
}

// --- request -----------------------------------------------------------------------------------

std::string RequestText(const TGeleseneSysteme& s) {
  std::string text = "Bitte wählen Sie " + std::to_string(s.z + s.bz) + " Zahlen für Ihren Tipp";
  // Bank counts of 0 and above 3 end with the plain sentence.
  switch (s.bz) {
    case 1:
      return text + " einschließlich einer Bankzahl, die Sie dann über den Button \"Bankzahlenwahl\" bestimmen.";
    case 2:
      return text + " einschließlich der beiden Bankzahlen, die Sie dann über den Button \"Bankzahlenwahl\" bestimmen.";
    case 3:
      return text + " einschließlich der drei Bankzahlen, die Sie dann über den Button \"Bankzahlenwahl\" bestimmen.";
    default:
      return text + ".";
  }
}

}  // namespace kw
