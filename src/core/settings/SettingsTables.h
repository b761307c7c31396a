#pragma once
// Fixed tables behind the options: federal states, standard system offers, run times, box counts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/OptionsRecord.h"

namespace kw {

constexpr int kFederalStateCount = 16;
constexpr int kSachsen = 13;
constexpr int kOfferCount = 18;
constexpr int kOffersPerRow = 9;
constexpr int kRunTimeCount = 10;
constexpr int kPrintCorrectionLimit = 50;  // tenths of a millimetre either way

using SystemOffers = std::array<std::int32_t, kOfferCount>;

// Entry 0 is the prompt "Bundesland wählen", entries 1..16 the states.
const std::vector<std::string>& FederalStateList();
constexpr bool IsFederalState(int state) { return state >= 1 && state <= kFederalStateCount; }
// Empty outside 1..16.
std::string FederalStateName(int state);

// The offers a state's paper slip prints; 1..9 and 1..9 for a state without its own.
SystemOffers StandardOffers(int state);

// "1 Ausspielung" ... "Dauer/Abo", index 0..9.
const std::vector<std::string>& RunTimeTexts();

// Box counts by option index: normal slips 10/12/14, system slips 4/6.
const std::vector<int>& NormalBoxCounts();
const std::vector<int>& SystemBoxCounts();

// Makes a record read from an old or foreign file safe to index with: negative or too large
// indexes fall back (state 13, the others 0), corrections are clamped, offers out of range
// become "Kein System", and a row whose offers 1 and 6 (left) or 1 and 5 (right) are both 0
// gets the standard offers.
void RepairOptions(OptionsRecord& record);

// Told when "optionen.lop" exists but cannot be used.
std::string UnreadableOptionsMessage(const std::filesystem::path& file);

}  // namespace kw
