#include "settings/SettingsTables.h"

#include <gtest/gtest.h>

#include "slipentry/ColourSchemes.h"

namespace kw {
namespace {

TEST(SettingsTables, FederalStatesInSlipLayoutOrder) {
  const auto& list = FederalStateList();
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ(list[0], "Bundesland wählen");
  EXPECT_EQ(list[1], "Baden-Württemberg");
  EXPECT_EQ(list[8], "Mecklenburg-Vorpommern");
  EXPECT_EQ(list[kSachsen], "Sachsen");
  EXPECT_EQ(list[16], "Thüringen");
  EXPECT_EQ(FederalStateName(0), "");
  EXPECT_EQ(FederalStateName(17), "");
}

TEST(SettingsTables, OnlySachsenHasOwnStandardOffers) {
  const SystemOffers common{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int state = 1; state <= kFederalStateCount; ++state) {
    if (state != kSachsen) {
      EXPECT_EQ(StandardOffers(state), common) << FederalStateName(state);
    }
  }
  EXPECT_EQ(StandardOffers(kSachsen), (SystemOffers{1, 2, 3, 4, 10, 5, 11, 7, 9, 1, 2, 3, 4, 5, 6, 0, 0, 0}));
}

TEST(SettingsTables, RunTimes) {
  const auto& texts = RunTimeTexts();
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[0], "1 Ausspielung");
  EXPECT_EQ(texts[5], "Ein Monat");
  EXPECT_EQ(texts[6], "8 Ausspielungen");
  EXPECT_EQ(texts[9], "Dauer/Abo");
}

TEST(SettingsTables, RepairLeavesAValidRecordAlone) {
  OptionsRecord r;
  r.federalState = 0;  // none chosen is valid
  r.colourScheme = 6;
  r.printCorrectionV = -50;
  r.systemOffers = StandardOffers(kSachsen);
  OptionsRecord repaired = r;
  RepairOptions(repaired);
  EXPECT_EQ(repaired, r);
}

TEST(SettingsTables, RepairMakesForeignValuesSafe) {
  struct Case {
    const char* what;
    void (*spoil)(OptionsRecord&);
    void (*expect)(OptionsRecord&);
  };
  const Case cases[] = {
      {"negative state", [](OptionsRecord& r) { r.federalState = -1; }, [](OptionsRecord& r) { r.federalState = 13; }},
      {"state too large", [](OptionsRecord& r) { r.federalState = 17; }, [](OptionsRecord& r) { r.federalState = 13; }},
      {"box indexes", [](OptionsRecord& r) { r.normalBoxIndex = -2; r.systemBoxIndex = 2; },
       [](OptionsRecord& r) { r.normalBoxIndex = 0; r.systemBoxIndex = 0; }},
      {"scheme and run time", [](OptionsRecord& r) { r.colourScheme = 7; r.runTimeIndex = -1; },
       [](OptionsRecord& r) { r.colourScheme = 0; r.runTimeIndex = 0; }},
      {"corrections", [](OptionsRecord& r) { r.printCorrectionH = 51; r.printCorrectionV = -900; },
       [](OptionsRecord& r) { r.printCorrectionH = 50; r.printCorrectionV = -50; }},
      {"offers out of range", [](OptionsRecord& r) { r.systemOffers[2] = 12; r.systemOffers[11] = 11; },
       [](OptionsRecord& r) { r.systemOffers[2] = 0; r.systemOffers[11] = 0; }},
      {"old file without left offers",
       [](OptionsRecord& r) { r.systemOffers[0] = 0; r.systemOffers[5] = 0; r.systemOffers[3] = 0; },
       [](OptionsRecord&) {}},
      {"old file without right offers",
       [](OptionsRecord& r) { std::fill(r.systemOffers.begin() + 9, r.systemOffers.end(), 0); },
       [](OptionsRecord&) {}},
  };
  for (const Case& c : cases) {
    OptionsRecord r;
    c.spoil(r);
    RepairOptions(r);
    OptionsRecord expected;
    c.expect(expected);
    EXPECT_EQ(r, expected) << c.what;
  }
}

TEST(SettingsTables, ZeroOffersKeptWhenOnlyOneOfTheMarkersIsZero) {
  OptionsRecord r;
  r.systemOffers[0] = 0;    // left offer 1 alone
  r.systemOffers[13] = 0;   // right offer 5 alone
  RepairOptions(r);
  EXPECT_EQ(r.systemOffers[0], 0);
  EXPECT_EQ(r.systemOffers[13], 0);
}

TEST(ColourSchemes, TColorIsBlueGreenRed) {
  EXPECT_EQ(SchemeColour(1, 1), 0x00E6EDFFu);
  EXPECT_EQ(SchemeRgb(1, 1), (Rgb{0xFF, 0xED, 0xE6}));
  EXPECT_EQ(SchemeRgb(7, 4), (Rgb{0x84, 0xC3, 0xFF}));
  EXPECT_EQ(SchemeRgb(3, 2), (Rgb{0xDE, 0xFB, 0xD6}));
  // Out of range falls back to the start scheme instead of reading past the table.
  EXPECT_EQ(SchemeColour(0, 1), SchemeColour(kStartColourScheme, 1));
  EXPECT_EQ(SchemeColour(8, 4), SchemeColour(kStartColourScheme, 4));
}

}  // namespace
}  // namespace kw
