/*
 * Decides which addresses may be handed to the desktop and builds the German texts for refused
 * addresses and failed downloads. IsWebAddress lowercases the scheme, requires "//" and a host
 * after any user part, and refuses blanks and control bytes anywhere.
 */
#include "common/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace kw {

bool IsWebAddress(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(text.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  // The authority runs to the first '/', '?' or '#' after the slashes. When there is none, npos
  // minus 2 is still huge, so substr takes the rest.
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  const std::string_view host = authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
  if (host.empty() || host.front() == ':') return false;
  // No control characters or blanks anywhere: the desktop would cut or read them differently.
  return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::string AddressRefusedMessage(std::string_view address) {
  // At most 200 bytes are shown, and control bytes become '?', so a long or multi-line address
  // cannot stretch the message.
  std::string shown(address.substr(0, 200));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ') c = '?';
  if (address.size() > 200) shown += "…";
  return "Die Adresse \"" + shown +
         "\" öffne ich nicht.\n\nIch öffne nur Web-Adressen, die mit http:// oder https:// beginnen.\n\nIch breche ab.";
}

std::string DownloadTooLargeText() {
  // The shift turns bytes into whole megabytes: 16 << 20 gives 16.
  return "Die Datei ist größer als " + std::to_string(kMaxDownloadBytes >> 20) + " MB.";
}

std::string DownloadStalledText(int seconds) {
  // Singular only for exactly 1: "1 Sekunde", but "0 Sekunden" and "30 Sekunden".
  return "Der Server hat " + std::to_string(seconds) + (seconds == 1 ? " Sekunde" : " Sekunden") +
         " lang nichts gesendet.";
}

std::string DownloadStatusText(const std::string& address, int httpStatus) {
  return "Der Server antwortet auf " + address + " mit dem Status " + std::to_string(httpStatus) + ".";
}

std::string DownloadIncompleteText(const std::string& address, const std::string& reason) {
  return "Die Datei " + address + " kam nicht vollständig an (" + reason + ").";
}

std::string DownloadEmptyText() { return "Die Antwort des Servers ist leer."; }

}  // namespace kw
