#pragma once
// "QLinks.ini": the two quick links of the quota window, one a line; an empty line is no link.
#include <array>
#include <string>

namespace kw {

constexpr const char* kQuickLinksFileName = "QLinks.ini";
// Used while there is no "QLinks.ini"; "[Online] QuickLink1/2" in "optionen.ini" replace them.
constexpr const char* kDefaultQuickLink1 = "https://www.lotto.de/lotto-6aus49/lottozahlen";
constexpr const char* kDefaultQuickLink2 = "https://www.lotto.de/lotto-6aus49/quoten";
// The search behind "Google- Suche"; "[Online] SearchUrl" replaces it. The query is appended.
constexpr const char* kDefaultSearchUrl = "https://www.google.com/search?q=";
constexpr const char* kQuotaSearchQuery = "Aktuelle+Quoten+Lotto+6aus49";

extern const char* const kSearchOfflineText;
extern const char* const kPageOpenFailedText;

// The first two lines (CR LF or LF, surrounding blanks dropped); missing lines are empty.
std::array<std::string, 2> ParseQuickLinks(const std::string& text);
// Exactly two lines, CR LF.
std::string QuickLinksFileText(const std::array<std::string, 2>& links);

}  // namespace kw
