/*
 * Reads and writes the two-line quick-links text. Parsing keeps only the first two lines, trimmed;
 * writing puts back exactly two CR LF lines, so a parsed pair is written again unchanged.
 */
#include "online/QuickLinks.h"

namespace kw {

const char* const kSearchOfflineText = "Für den Aufruf der Suche muss eine Verbindung zum Internet bestehen.";
const char* const kPageOpenFailedText = "Es gab ein Problem mit dem Seitenaufruf.";

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::array<std::string, 2> ParseQuickLinks(const std::string& text) {
  std::array<std::string, 2> links;
  std::size_t start = 0;
  for (std::string& link : links) {
    // After the last line, start is set past the end so the remaining link stays empty: "a" gives
    // {"a", ""}; "a\r\n" also gives {"a", ""}, since Trim drops the CR.
    if (start > text.size()) break;
    const auto end = text.find('\n', start);
    link = Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() + 1 : end + 1;
  }
  return links;
}

std::string QuickLinksFileText(const std::array<std::string, 2>& links) {
  return links[0] + "\r\n" + links[1] + "\r\n";
}

}  // namespace kw
