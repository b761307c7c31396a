#include "settings/SettingsTables.h"

#include <algorithm>

namespace kw {

const std::vector<std::string>& FederalStateList() {
  static const std::vector<std::string> list{
      "Bundesland w\xC3\xA4hlen", "Baden-W\xC3\xBCrttemberg", "Bayern", "Berlin", "Brandenburg",
      "Bremen", "Hamburg", "Hessen", "Mecklenburg-Vorpommern", "Niedersachsen",
      "Nordrhein-Westfalen", "Rheinland-Pfalz", "Saarland", "Sachsen", "Sachsen-Anhalt",
      "Schleswig-Holstein", "Th\xC3\xBCringen"};
  return list;
}

std::string FederalStateName(int state) { return IsFederalState(state) ? FederalStateList()[state] : std::string(); }

SystemOffers StandardOffers(int state) {
  if (state == kSachsen) return {1, 2, 3, 4, 10, 5, 11, 7, 9, 1, 2, 3, 4, 5, 6, 0, 0, 0};
  return {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

const std::vector<std::string>& RunTimeTexts() {
  static const std::vector<std::string> texts{
      "1 Ausspielung",   "2 Ausspielungen", "3 Ausspielungen",  "4 Ausspielungen",  "5 Ausspielungen",
      "Ein Monat",       "8 Ausspielungen", "10 Ausspielungen", "13 Ausspielungen", "Dauer/Abo"};
  return texts;
}

const std::vector<int>& NormalBoxCounts() {
  static const std::vector<int> counts{10, 12, 14};
  return counts;
}

const std::vector<int>& SystemBoxCounts() {
  static const std::vector<int> counts{4, 6};
  return counts;
}

namespace {

void IndexOrZero(std::int32_t& index, std::size_t count) {
  if (index < 0 || index >= static_cast<std::int32_t>(count)) index = 0;
}

}  // namespace

void RepairOptions(OptionsRecord& r) {
  if (r.federalState < 0 || r.federalState > kFederalStateCount) r.federalState = kSachsen;
  if (r.colourScheme < 0 || r.colourScheme > 6) r.colourScheme = 0;
  IndexOrZero(r.normalBoxIndex, NormalBoxCounts().size());
  IndexOrZero(r.systemBoxIndex, SystemBoxCounts().size());
  IndexOrZero(r.runTimeIndex, RunTimeTexts().size());
  r.printCorrectionH = std::clamp(r.printCorrectionH, -kPrintCorrectionLimit, kPrintCorrectionLimit);
  r.printCorrectionV = std::clamp(r.printCorrectionV, -kPrintCorrectionLimit, kPrintCorrectionLimit);

  auto& offers = r.systemOffers;
  for (int k = 0; k < kOffersPerRow; ++k) {
    if (offers[k] < 0 || offers[k] > 11) offers[k] = 0;
    if (offers[kOffersPerRow + k] < 0 || offers[kOffersPerRow + k] > 10) offers[kOffersPerRow + k] = 0;
  }
  // Files of older versions kept zeros here.
  const SystemOffers standard = StandardOffers(0);
  if (offers[0] == 0 && offers[5] == 0)
    std::copy_n(standard.begin(), kOffersPerRow, offers.begin());
  if (offers[kOffersPerRow] == 0 && offers[kOffersPerRow + 4] == 0)
    std::copy_n(standard.begin() + kOffersPerRow, kOffersPerRow, offers.begin() + kOffersPerRow);
}

std::string UnreadableOptionsMessage(const std::filesystem::path& file) {
  return "Die Einstellungsdatei " + file.filename().string() +
         " l\xC3\xA4sst sich nicht lesen oder ist unvollst\xC3\xA4ndig.\n\n"
         "Ich verwende die Standardeinstellungen. Mit dem Speichern wird die Datei ersetzt.";
}

}  // namespace kw
