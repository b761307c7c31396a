#pragma once
// Online play: rows grouped onto online slips of twelve boxes, their cost, the weekly stake limit
// and the address that puts one slip into the online agency's shopping cart.
#include <array>
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/Prices.h"
#include "common/Refusals.h"
#include "systems/Expansion.h"
#include "tipcenter/TipCenterState.h"

namespace kw {

struct TextGrid;

constexpr int kOnlineBoxes = 12;
enum OnlineDraw { kDrawWednesday = 0, kDrawSaturday = 1, kDrawBoth = 2 };

// TOnlSchein: one online slip.
struct OnlineSlip {
  std::string number;  // the slip number for SPIEL 77 and SUPER 6, at most 7 characters
  int draw = kDrawWednesday;
  bool standing = false;  // "Dauerspielschein"
  bool spiel77 = false;
  bool super6 = false;
  bool gs = false;
  std::array<std::array<int, 6>, kOnlineBoxes> boxes{};  // 0 = empty
};

inline constexpr int kStakeLimit = 200;  // euros per week

// A random slip number 1000001..9999999 (the hand-off) or, for "Neu", 1000000..9999998.
std::string NewSlipNumber(const RandomSource& random, bool forNewButton);

// The rows of a row grid (rows 1.., columns 1..6) on new online slips, twelve to a slip. A row whose
// first number cell is empty is skipped and takes no box; any other row needs six whole numbers
// 1..49, else error names the first bad row and no slips are made.
struct OnlineGrouping {
  std::vector<OnlineSlip> slips;
  std::vector<std::vector<std::string>> cells;  // per slip the shown text of its rows, 6 cells each
  std::string error;
};
OnlineGrouping GroupRowsOntoOnlineSlips(const TextGrid& grid, const RandomSource& random);

// Slip numbers from an import: for each of `slips` new slips the text in column 7 of grid rows 1,
// 13, 25, ... (the first row of that slip) when it is exactly seven digits; empty otherwise.
std::vector<std::string> ImportedSlipNumbers(const TextGrid& grid, int slips);
// The imported numbers onto the slips; a slip without one keeps its random number.
void TakeImportedSlipNumbers(std::vector<OnlineSlip>& slips, const TextGrid& grid);
// The row grid an import hands over: the rows in columns 1..6 and, in column 7 of rows 1, 13, 25, ...,
// the slip number of each online slip.
TextGrid OnlineHandOffGrid(const std::vector<Row6>& rows, const std::vector<std::string>& slipNumbers);

// "Mi" (0) for a hand-off on Sunday..Wednesday, "Sa" (1) on Thursday..Saturday. ISO weekday 1..7.
int PreselectedDraw(int isoWeekday);

// The cost of the slips marked to play at today's prices, summed in single precision.
float OnlineCost(const std::vector<OnlineSlip>& slips, const std::vector<bool>& toPlay);
// "Kosten: 39,00 €"
std::string OnlineCostText(float cost, const NumberLocale& locale = NumberLocale::German());
// Empty when the cost is within the weekly limit (200,00 € still is), else the refusal. Compared in
// whole cents, so a sum that is 200,00 € to the cent is never refused for a rounding residue.
std::string StakeLimitProblem(float cost);
// Told by every window whose grid has no rows to hand on.
inline constexpr const char* kOnlineNeedsConnectionMessage =
    "F\xC3\xBCr das Online-Spiel muss eine Verbindung zum Internet bestehen.\n\nIch muss abbrechen.";

// The agency and the click-through service: configuration, "optionen.ini" section [Online].
struct OnlineAgencyConfig {
  std::string agencyHost;     // AgencyHost, e.g. "www.agency.example"; empty: not set up
  std::string affiliatePrefix;  // AffiliatePrefix
  std::string affiliateSuffix;  // AffiliateSuffix
  std::string marketingCode;    // MarketingCode
};
// The [Online] keys from the text of an INI file; values may stand in double quotes.
OnlineAgencyConfig ParseOnlineAgencyConfig(const std::string& iniText);
// Told when "Scheine online spielen" is pressed without an agency configured.
std::string NoAgencyConfiguredMessage();
// The note under the window: which agency takes the slips.
std::string AgencyNote(const OnlineAgencyConfig& config);
// prefix + "[" + the percent-encoded cart address with the slip's choices and boxes + "]" + suffix;
// without a prefix the cart address itself ("https://host/lotto/in-den-warenkorb-legen?...").
std::string OnlineSlipAddress(const OnlineSlip& slip, const OnlineAgencyConfig& config);

}  // namespace kw
