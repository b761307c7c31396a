/*
 * Lays out rows of numbers on online slips and builds the shopping-cart address that hands one
 * slip to an online agency. GroupRowsOntoOnlineSlips reads the filled grid rows onto slips of
 * kOnlineBoxes boxes each; OnlineHandOffGrid and ImportedSlipNumbers share a layout in which
 * column 7 of the first row of each slip's block holds its slip number, so numbers survive a round
 * trip through a row grid. OnlineCost, StakeLimitProblem and the agency texts work on the finished
 * slips, and ParseOnlineAgencyConfig supplies the host and codes that OnlineSlipAddress puts into
 * the address.
 */
#include "online/OnlinePlay.h"

#include <algorithm>
#include <cmath>

#include "common/Format.h"
#include "common/Rounding.h"
#include "printing/SlipLayout.h"
#include "systems/RowFile.h"

namespace kw {

namespace {

// A box counts as filled only when its last number is in 1..49.
bool BoxFilled(const std::array<int, 6>& box) { return box[5] >= 1 && box[5] <= 49; }

// The slip number sits inside the cart address, which itself is a percent-encoded value: anything
// but plain characters is encoded twice, like the comma between the numbers.
std::string EncodedTwice(const std::string& text) {
  // Every byte outside letters, digits and "-._~" becomes "%25" and its two hex digits, so a space
  // (0x20) gives 0x20 >> 4 = 2 and 0x20 & 15 = 0, i.e. "%2520".
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += "%25";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes one layer of percent-encoding; a '%' not followed by two hex digits is copied unchanged.
// Twice-encoded parts keep one layer, so they stay encoded in the decoded address.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string NewSlipNumber(const RandomSource& random, bool forNewButton) {
  // The two callers differ only in the lowest value: 1000000 for the new button, 1000001
  // otherwise.
  const int low = forNewButton ? 1000000 : 1000001;
  return std::to_string(low + random(8999999));
}

OnlineGrouping GroupRowsOntoOnlineSlips(const TextGrid& grid, const RandomSource& random) {
  OnlineGrouping result;
  std::vector<int> taken;
  std::vector<Row6> rows;
  // Row 0 is skipped, as is every row whose column 1 is empty or grid has fewer than two columns.
  for (int r = 1; r < grid.rows; ++r) {
    if (grid.columns < 2 || grid.At(r, 1).empty()) continue;
    Row6 row{};
    result.error = ReadGridRow(grid, r, "online spielen", row);
    // The first unreadable row ends the grouping with its error; slips and cells are still empty
    // then.
    if (!result.error.empty()) return result;
    taken.push_back(r);
    rows.push_back(row);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i goes to slip i / kOnlineBoxes, box i % kOnlineBoxes, and each slip gets a fresh number
    // when its first box is filled. cells runs parallel to slips and keeps the texts of grid
    // columns 1..6 for each row taken.
    const std::size_t p = i % kOnlineBoxes;
    if (p == 0) {
      result.slips.emplace_back();
      result.slips.back().number = NewSlipNumber(random, false);
      result.cells.emplace_back();
    }
    result.slips.back().boxes[p] = rows[i];
    for (int c = 1; c <= 6; ++c) result.cells.back().push_back(grid.At(taken[i], c));
  }
  return result;
}

TextGrid OnlineHandOffGrid(const std::vector<Row6>& rows, const std::vector<std::string>& slipNumbers) {
  const TextGrid plain = MakeRowGrid(rows);
  TextGrid grid(8, plain.rows);
  for (int r = 0; r < plain.rows; ++r)
    for (int c = 0; c < plain.columns && c < 7; ++c) grid.At(r, c) = plain.At(r, c);
  for (std::size_t k = 0; k < slipNumbers.size(); ++k) {
    // Slip k's number goes to row 1 + k * kOnlineBoxes, the first row of its block; numbers for
    // rows past the grid are dropped.
    const int row = 1 + int(k) * kOnlineBoxes;
    if (row < grid.rows) grid.At(row, 7) = slipNumbers[k];
  }
  return grid;
}

std::vector<std::string> ImportedSlipNumbers(const TextGrid& grid, int slips) {
  std::vector<std::string> numbers;
  for (int k = 0; k < slips; ++k) {
    const int row = 1 + k * kOnlineBoxes;
    std::string text = row < grid.rows && grid.columns > 7 ? grid.At(row, 7) : std::string();
    // Anything but exactly seven digits gives "", so the result always has one entry per slip, and
    // the caller keeps the generated number for those.
    const bool sevenDigits =
        text.size() == 7 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    numbers.push_back(sevenDigits ? text : std::string());
  }
  return numbers;
}

void TakeImportedSlipNumbers(std::vector<OnlineSlip>& slips, const TextGrid& grid) {
  const std::vector<std::string> numbers = ImportedSlipNumbers(grid, int(slips.size()));
  for (std::size_t n = 0; n < numbers.size(); ++n)
    if (!numbers[n].empty()) slips[n].number = numbers[n];
}

// In ISO numbering, Monday = 1, so Thursday to Saturday preselect the Saturday draw and every
// other day the Wednesday draw.
int PreselectedDraw(int isoWeekday) { return isoWeekday >= 4 && isoWeekday <= 6 ? kDrawSaturday : kDrawWednesday; }

float OnlineCost(const std::vector<OnlineSlip>& slips, const std::vector<bool>& toPlay) {
  float sum = 0;
  for (std::size_t k = 0; k < slips.size(); ++k) {
    // A slip without an entry in toPlay is not counted.
    if (k >= toPlay.size() || !toPlay[k]) continue;
    const OnlineSlip& s = slips[k];
    // Rows, SPIEL 77 and SUPER 6 are paid per draw, so kDrawBoth doubles them; the slip fee and
    // Glücksspirale are paid once. A slip for both draws with three filled boxes and SPIEL 77
    // costs fee + 6 row prices + 2 SPIEL 77 prices.
    const float f = s.draw == kDrawBoth ? 2.0f : 1.0f;
    sum += kScheingebuehr;
    for (const auto& box : s.boxes)
      if (BoxFilled(box)) sum += f * kReihenPreis;
    if (s.spiel77) sum += f * kSpiel77Preis;
    if (s.super6) sum += f * kSuper6Preis;
    if (s.gs) sum += kGluecksspiralePreis;
  }
  return sum;
}

std::string OnlineCostText(float cost, const NumberLocale& locale) { return "Kosten: " + FormatMoney(cost, locale); }

std::string StakeLimitProblem(float cost) {
  // Compares whole cents after half-even rounding in long double, so a float cost just above the
  // limit by representation error still passes; a cost equal to the limit returns "".
  if (RoundHalfEven(static_cast<long double>(cost) * 100) <= kStakeLimit * 100) return {};
  return "Das w\xC3\xB6" "chentliche Einsatzlimit f\xC3\xBCr das Online-Spiel liegt bei " + FormatMoney(kStakeLimit) +
         ". Ihr Tipp w\xC3\xBCrde " + FormatMoney(cost) +
         " kosten und damit das Einsatzlimit \xC3\xBC" "bersteigen.\n\nIch muss abbrechen.";
}

OnlineAgencyConfig ParseOnlineAgencyConfig(const std::string& iniText) {
  // Removes spaces, tabs and '\r', then one pair of surrounding double quotes.
  auto trim = [](std::string s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    const std::size_t b = s.find_last_not_of(" \t\r");
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
  };
  OnlineAgencyConfig config;
  bool inOnline = false;
  std::size_t start = 0;
  while (start < iniText.size()) {
    std::size_t end = iniText.find('\n', start);
    if (end == std::string::npos) end = iniText.size();
    const std::string line = trim(iniText.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      // The section name must match exactly after trimming; any other section turns reading off
      // again.
      inOnline = line == "[Online]";
      continue;
    }
    const std::size_t eq = line.find('=');
    // Keys count only inside [Online]; a key given twice keeps the later value, and unknown keys
    // are ignored.
    if (!inOnline || eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    if (key == "AgencyHost") config.agencyHost = value;
    else if (key == "AffiliatePrefix") config.affiliatePrefix = value;
    else if (key == "AffiliateSuffix") config.affiliateSuffix = value;
    else if (key == "MarketingCode") config.marketingCode = value;
  }
  return config;
}

std::string NoAgencyConfiguredMessage() {
  return "F\xC3\xBCr das Online-Spiel ist noch keine Online-Annahmestelle eingerichtet.\n\n"
         "Tragen Sie in der Datei \xE2\x80\x9Eoptionen.ini\xE2\x80\x9C im Datenordner im Abschnitt [Online] "
         "unter AgencyHost die Adresse der Annahmestelle ein (z. B. AgencyHost=www.annahmestelle.example), "
         "bei Bedarf auch AffiliatePrefix, AffiliateSuffix und MarketingCode.\n\nIch breche ab.";
}

std::string AgencyNote(const OnlineAgencyConfig& config) {
  if (config.agencyHost.empty())
    return "Es ist noch keine Online-Annahmestelle eingerichtet (optionen.ini, Abschnitt [Online]).";
  return "Die Scheine gehen in den Warenkorb der Online-Annahmestelle " + config.agencyHost +
         ", eines staatlich zugelassenen Vermittlers. Gespielt wird erst, wenn Sie dort bestellen.";
}

std::string OnlineSlipAddress(const OnlineSlip& slip, const OnlineAgencyConfig& config) {
  auto flag = [](bool on) { return on ? "1" : "0"; };
  // Any draw other than Wednesday or Saturday is sent as "B".
  const char* day = slip.draw == kDrawWednesday ? "M" : slip.draw == kDrawSaturday ? "S" : "B";
  // The whole cart address is built percent-encoded because it is itself a value inside the
  // click-through address.
  std::string cart = "https%3A%2F%2F" + config.agencyHost + "%2Flotto%2Fin-den-warenkorb-legen";
  cart += std::string("%3Ftag_teilnahme%3D") + day;
  cart += std::string("%26spiel77_teilnahme%3D") + flag(slip.spiel77);
  cart += std::string("%26super6_teilnahme%3D") + flag(slip.super6);
  cart += std::string("%26gs_teilnahme%3D") + flag(slip.gs);
  cart += "%26laufzeit%3D1";
  cart += std::string("%26is_dauerspiel%3D") + flag(slip.standing);
  cart += "%26spielscheinnummer%3D" + EncodedTwice(slip.number);
  cart += "%26dauerspiel_name%3D0";
  for (int i = 1; i <= kOnlineBoxes; ++i) {
    const auto& box = slip.boxes[std::size_t(i - 1)];
    cart += "%26kasten" + std::to_string(i);
    // An empty box still names its key, just with no value.
    if (!BoxFilled(box)) continue;
    for (std::size_t n = 0; n < 6; ++n) cart += (n == 0 ? "%3D" : "%252C") + std::to_string(box[n]);
  }
  cart += "%26mc%3D" + EncodedTwice(config.marketingCode);
  cart += "%26redirect_warenkorb%3D1";
  // Without a click-through service the bracketed form opens nothing: the cart address itself.
  if (config.affiliatePrefix.empty()) return PercentDecoded(cart);
  // With a click-through service, the cart address stays encoded between the brackets of prefix
  // and suffix.
  return config.affiliatePrefix + "[" + cart + "]" + config.affiliateSuffix;
}

}  // namespace kw
