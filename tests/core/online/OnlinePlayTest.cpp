/*
 * Checks the online-play helpers: grouping six-number grid rows onto online slips with random
 * seven-digit slip numbers, reusing slip numbers from an import, preselecting the draw by weekday,
 * pricing slips against a weekly stake limit, building the cart address with its optional
 * click-through wrapping, and reading agency settings from an [Online] section. GridOf, Row and
 * FullSlip build the inputs; the tests compare results field by field, and the address tests
 * compare whole strings, so parameter order and encoding are part of the contract.
 */
#include <gtest/gtest.h>

#include "online/OnlinePlay.h"
#include "systems/RowFile.h"

namespace {

// The grid is 7 columns by one row more than the input, and At takes row then column, so data
// starts at (1,1) and row 0 and column 0 keep their default cells.
kw::TextGrid GridOf(const std::vector<std::vector<std::string>>& rows) {
  kw::TextGrid g(7, int(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) g.At(int(r) + 1, int(c) + 1) = rows[r][c];
  return g;
}

// Row(4) gives 4..9, which the grouping test expects in slip 0's box 3 once the inserted empty row
// is skipped.
std::vector<std::string> Row(int first) {
  std::vector<std::string> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(std::to_string(first + i));
  return cells;
}

// Every box of the slip holds the same complete row, so every box counts as finished and paid.
kw::OnlineSlip FullSlip(int draw) {
  kw::OnlineSlip s;
  s.draw = draw;
  for (auto& box : s.boxes) box = {1, 2, 3, 4, 5, 6};
  return s;
}

// 25 filled rows plus one empty row fill slips as 12, 12 and 1 boxes; the empty row must not use
// up a box.
TEST(OnlineGrouping, TwelveRowsToASlipAndEmptyRowsTakeNoBox) {
  std::vector<std::vector<std::string>> rows;
  // First values run 1..25, so the largest number is 30 and every row stays within 1..49.
  for (int i = 0; i < 25; ++i) rows.push_back(Row(1 + i % 40));
  // Inserted before what was the fourth row, Row(4).
  rows.insert(rows.begin() + 3, std::vector<std::string>{"", "", "", "", "", ""});
  const kw::OnlineGrouping g = kw::GroupRowsOntoOnlineSlips(GridOf(rows), kw::SeededRandomSource(7));
  ASSERT_EQ(g.error, "");
  ASSERT_EQ(g.slips.size(), 3u);
  // cells holds six grid cells per placed row: 12 rows on each of the first two slips and the 25th
  // row alone on the third.
  EXPECT_EQ(g.cells[0].size(), 12u * 6);
  EXPECT_EQ(g.cells[1].size(), 12u * 6);
  EXPECT_EQ(g.cells[2].size(), 1u * 6);
  EXPECT_EQ(g.slips[0].boxes[3], (std::array<int, 6>{4, 5, 6, 7, 8, 9}));  // the empty row was skipped
  EXPECT_EQ(g.slips[2].boxes[0], (std::array<int, 6>{25, 26, 27, 28, 29, 30}));
  // The third slip's second box was never filled, so its numbers stay zero.
  EXPECT_EQ(g.slips[2].boxes[1][5], 0);
  for (const kw::OnlineSlip& s : g.slips) {
    // Each slip number is a seven-digit string of at least 1000001.
    ASSERT_EQ(s.number.size(), 7u);
    EXPECT_GE(std::stoi(s.number), 1000001);
  }
}

// Row 2 is empty and skipped, yet the error names row 3, the grid's own row number; 77 lies
// outside 1..49, so the whole grouping fails and no slip is returned.
TEST(OnlineGrouping, BadRowIsNamedAsTheGridNumbersIt) {
  const kw::OnlineGrouping g =
      kw::GroupRowsOntoOnlineSlips(GridOf({Row(1), {"", "", "", "", "", ""}, {"1", "2", "3", "4", "5", "77"}}),
                                   kw::SeededRandomSource(1));
  EXPECT_EQ(g.error, "Die Reihe 3 lässt sich nicht online spielen: „77“ ist keine Zahl von 1 bis 49.\n\nIch breche ab.");
  EXPECT_TRUE(g.slips.empty());
}

TEST(OnlineGrouping, SlipNumbersStayInTheirRange) {
  // Sources returning the lowest and highest value of 0..n-1 pin both ends: with false the range
  // is 1000001..9999999, with true 1000000..9999998.
  const kw::RandomSource lowest = [](int) { return 0; };
  const kw::RandomSource highest = [](int n) { return n - 1; };
  EXPECT_EQ(kw::NewSlipNumber(lowest, false), "1000001");
  EXPECT_EQ(kw::NewSlipNumber(highest, false), "9999999");
  EXPECT_EQ(kw::NewSlipNumber(lowest, true), "1000000");
  EXPECT_EQ(kw::NewSlipNumber(highest, true), "9999998");
}

TEST(OnlineGrouping, SlipNumbersFromAnImport) {
  // Slip k's number is read from column 7 of its first row, 1 + 12k, so slips 0..3 use rows 1, 13,
  // 25 and 37; only exactly seven digits are taken, anything else gives an empty entry.
  kw::TextGrid grid(8, 38);
  grid.At(1, 7) = "1234567";
  grid.At(13, 7) = "98765432";  // eight digits: no slip number
  grid.At(25, 7) = "Nr. 4711";
  grid.At(37, 7) = "";
  EXPECT_EQ(kw::ImportedSlipNumbers(grid, 4), (std::vector<std::string>{"1234567", "", "", ""}));
  // A grid with nothing in it still gives one empty entry per requested slip.
  EXPECT_EQ(kw::ImportedSlipNumbers(kw::TextGrid(7, 2), 1), (std::vector<std::string>{""}));

  // Only a slip whose first row has seven digits gives up its random number.
  for (int r = 1; r < grid.rows; ++r)
    for (int c = 1; c <= 6; ++c) grid.At(r, c) = std::to_string(c + r % 40);
  // Rows 1..37 hold numbers up to 6 + 37 = 43, giving slips of 12, 12, 12 and 1 rows; a source
  // that always returns 4 makes every new number 1000005, one above the lowest source's 1000001.
  kw::OnlineGrouping grouping = kw::GroupRowsOntoOnlineSlips(grid, [](int) { return 4; });
  ASSERT_EQ(grouping.slips.size(), 4u);
  // Only slip 0 takes its imported number; the other slips' cells were rejected, so they keep
  // 1000005.
  kw::TakeImportedSlipNumbers(grouping.slips, grid);
  EXPECT_EQ(grouping.slips[0].number, "1234567");
  for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(grouping.slips[k].number, "1000005") << k;

  // What an import hands over reads back as its slip numbers, one per online slip.
  const std::vector<kw::Row6> rows(25, kw::Row6{1, 2, 3, 4, 5, 6});
  // 25 rows make a 26-row grid, one row above the data, and the slip numbers land in rows 1, 13
  // and 25, where ImportedSlipNumbers reads them back.
  const kw::TextGrid handOff = kw::OnlineHandOffGrid(rows, {"1000001", "1000013", "1000025"});
  EXPECT_EQ(handOff.rows, 26);
  EXPECT_EQ(handOff.At(25, 6), "6");
  EXPECT_EQ(kw::ImportedSlipNumbers(handOff, 3), (std::vector<std::string>{"1000001", "1000013", "1000025"}));
}

TEST(OnlineGrouping, DrawPreselectedByWeekday) {
  // PreselectedDraw takes 1 for Monday up to 7 for Sunday.
  const int expected[] = {0, 0, 0, 1, 1, 1, 0};  // Monday .. Sunday
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(kw::PreselectedDraw(day), expected[day - 1]) << day;
}

TEST(OnlineCost, PricesPerDrawAndPerSlip) {
  kw::OnlineSlip s = FullSlip(kw::kDrawBoth);
  s.spiel77 = true;
  s.gs = true;
  // The second argument chooses which slips are counted; with every entry false the total is
  // exactly zero.
  const float cost = kw::OnlineCost({s}, {true});
  EXPECT_NEAR(cost, 39.0f, 1e-4f);
  // German formatting: comma decimal and a non-breaking space before the euro sign.
  EXPECT_EQ(kw::OnlineCostText(cost), "Kosten: 39,00\u00A0€");

  kw::OnlineSlip small;
  small.draw = kw::kDrawSaturday;
  small.boxes[0] = {1, 2, 3, 4, 5, 6};
  small.boxes[1] = {1, 2, 3, 4, 5, 0};  // an unfinished box is not paid
  small.super6 = true;
  EXPECT_NEAR(kw::OnlineCost({small}, {true}), 0.2f + 1.2f + 1.25f, 1e-5f);
  EXPECT_EQ(kw::OnlineCost({s, small}, {false, false}), 0.0f);
  EXPECT_EQ(kw::OnlineCostText(0), "Kosten: 0,00\u00A0€");
}

TEST(OnlineCost, WeeklyLimitToTheCent) {
  // The limit holds to the cent: 200,00 passes, 200,01 is refused with both amounts in the
  // message.
  EXPECT_EQ(kw::StakeLimitProblem(200.00f), "");
  EXPECT_EQ(kw::StakeLimitProblem(200.01f),
            "Das wöchentliche Einsatzlimit für das Online-Spiel liegt bei 200,00\u00A0€. Ihr Tipp würde 200,01\u00A0€ "
            "kosten und damit das Einsatzlimit übersteigen.\n\nIch muss abbrechen.");
  // Ten slips that cost 200,00 € to the cent: the single-precision sum is a little off, and must pass.
  std::vector<kw::OnlineSlip> slips(10);
  // Seven slips for both draws with ten complete boxes each, four of them also with SPIEL 77 and
  // SUPER 6; the last three slips stay empty and cost nothing.
  for (int k = 0; k < 7; ++k) {
    slips[std::size_t(k)].draw = kw::kDrawBoth;
    for (int b = 0; b < 10; ++b) slips[std::size_t(k)].boxes[std::size_t(b)] = {1, 2, 3, 4, 5, 6};
    slips[std::size_t(k)].spiel77 = k < 4;
    slips[std::size_t(k)].super6 = k < 4;
  }
  const float cost = kw::OnlineCost(slips, std::vector<bool>(10, true));
  EXPECT_EQ(kw::OnlineCostText(cost), "Kosten: 200,00\u00A0€");
  EXPECT_EQ(kw::StakeLimitProblem(cost), "");
  // One complete box on a slip that was empty pushes the total past the limit.
  slips[9].boxes[0] = {1, 2, 3, 4, 5, 6};
  EXPECT_NE(kw::StakeLimitProblem(kw::OnlineCost(slips, std::vector<bool>(10, true))), "");
}

TEST(OnlineAddress, EveryPartInOrderAndAnEmptyBoxKeyWithoutValue) {
  kw::OnlineSlip s;
  s.number = "1234567";
  s.draw = kw::kDrawBoth;
  s.spiel77 = true;
  s.standing = true;
  s.boxes[0] = {3, 7, 12, 19, 33, 49};
  s.boxes[1] = {1, 2, 3, 4, 5, 6};
  s.boxes[3] = {10, 20, 30, 40, 41, 42};
  // Fields in order: agency host, click-through prefix, suffix, marketing code; the encoded cart
  // address is wrapped in square brackets between prefix and suffix.
  const kw::OnlineAgencyConfig config{"www.agency.example", "https://go.example/?u=", "&x=1", "KW"};
  // The inner query is percent-encoded once inside the prefix, so the commas between box numbers,
  // already encoded as %2C, appear as %252C; an empty box appears as a bare key with no '=' sign.
  EXPECT_EQ(kw::OnlineSlipAddress(s, config),
            "https://go.example/?u=[https%3A%2F%2Fwww.agency.example%2Flotto%2Fin-den-warenkorb-legen"
            "%3Ftag_teilnahme%3DB%26spiel77_teilnahme%3D1%26super6_teilnahme%3D0%26gs_teilnahme%3D0"
            "%26laufzeit%3D1%26is_dauerspiel%3D1%26spielscheinnummer%3D1234567%26dauerspiel_name%3D0"
            "%26kasten1%3D3%252C7%252C12%252C19%252C33%252C49"
            "%26kasten2%3D1%252C2%252C3%252C4%252C5%252C6"
            "%26kasten3"
            "%26kasten4%3D10%252C20%252C30%252C40%252C41%252C42"
            "%26kasten5%26kasten6%26kasten7%26kasten8%26kasten9%26kasten10%26kasten11%26kasten12"
            "%26mc%3DKW%26redirect_warenkorb%3D1]&x=1");
  // The draw code is B for both draws, M for Wednesday and S for Saturday.
  s.draw = kw::kDrawWednesday;
  EXPECT_NE(kw::OnlineSlipAddress(s, config).find("tag_teilnahme%3DM%26"), std::string::npos);
  s.draw = kw::kDrawSaturday;
  s.number = "A&B";  // a number taken from an import is encoded inside the encoded address
  const std::string address = kw::OnlineSlipAddress(s, config);
  EXPECT_NE(address.find("tag_teilnahme%3DS%26"), std::string::npos);
  // '&' becomes %26 in the inner query and %2526 after the outer encoding, so it cannot split the
  // parameters.
  EXPECT_NE(address.find("spielscheinnummer%3DA%2526B%26"), std::string::npos);
}

// With an empty prefix the cart address is returned unwrapped and encoded once; a slip left at its
// default draw yields M.
TEST(OnlineAddress, WithoutClickThroughServiceTheCartItself) {
  kw::OnlineSlip s;
  s.number = "7654321";
  s.boxes[1] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(kw::OnlineSlipAddress(s, {"www.agency.example", "", "", "KW"}),
            "https://www.agency.example/lotto/in-den-warenkorb-legen?tag_teilnahme=M&spiel77_teilnahme=0"
            "&super6_teilnahme=0&gs_teilnahme=0&laufzeit=1&is_dauerspiel=0&spielscheinnummer=7654321"
            "&dauerspiel_name=0&kasten1&kasten2=1%2C2%2C3%2C4%2C5%2C6&kasten3&kasten4&kasten5&kasten6&kasten7"
            "&kasten8&kasten9&kasten10&kasten11&kasten12&mc=KW&redirect_warenkorb=1");
}

TEST(OnlineAddress, ConfigurationFromTheOnlineSection) {
  // Only keys inside [Online] are read: spaces around '=' are trimmed, surrounding quotes removed
  // and CRLF endings accepted, while AffiliateSuffix under [Other] is ignored and stays empty.
  const kw::OnlineAgencyConfig c = kw::ParseOnlineAgencyConfig(
      "[Online]\r\nBaseUrl=https://x.example/\r\nAgencyHost = www.agency.example\r\n"
      "AffiliatePrefix=\"https://go.example/?u=\"\r\nMarketingCode=KW\r\n[Other]\r\nAffiliateSuffix=no\r\n");
  EXPECT_EQ(c.agencyHost, "www.agency.example");
  EXPECT_EQ(c.affiliatePrefix, "https://go.example/?u=");
  EXPECT_EQ(c.marketingCode, "KW");
  EXPECT_EQ(c.affiliateSuffix, "");
}

TEST(OnlineAddress, WithoutAnAgencyTheUserLearnsWhatToConfigure) {
  // The message must name the file, the section and the key the user has to set.
  const std::string message = kw::NoAgencyConfiguredMessage();
  EXPECT_NE(message.find("optionen.ini"), std::string::npos);
  EXPECT_NE(message.find("[Online]"), std::string::npos);
  EXPECT_NE(message.find("AgencyHost"), std::string::npos);
  // AgencyNote names the configured host, or says no online agency is set when the configuration
  // is empty.
  EXPECT_NE(kw::AgencyNote({}).find("keine Online-Annahmestelle"), std::string::npos);
  EXPECT_NE(kw::AgencyNote({"www.agency.example", "", "", ""}).find("www.agency.example"), std::string::npos);
}

}  // namespace
