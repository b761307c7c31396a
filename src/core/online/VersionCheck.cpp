/*
 * Turns dotted version texts into four numbers, compares them, and picks the https page of a new
 * release. ParseVersion feeds IsNewerVersion; ReleasePageAddress only checks and fills in the
 * configured address.
 */
#include "online/VersionCheck.h"

#include <charconv>

#include "common/WebAddress.h"

namespace kw {

std::optional<std::array<long, 4>> ParseVersion(const std::string& text) {
  std::array<long, 4> parts{};
  const char* p = text.data();
  const char* const end = p + text.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // from_chars takes no sign or blank: only digits start a part.
    if (p == end || *p < '0' || *p > '9') return std::nullopt;
    // An overflowing part makes from_chars report result_out_of_range, which gives nullopt.
    const auto [next, err] = std::from_chars(p, end, parts[i]);
    if (err != std::errc()) return std::nullopt;
    p = next;
    // Ending after any part returns at once, with the unread parts still 0: "4.5" gives {4, 5, 0,
    // 0}.
    if (p == end) return parts;
    if (*p != '.') return std::nullopt;
    ++p;
  }
  return std::nullopt;  // a fifth part or a trailing dot
}

bool IsNewerVersion(const std::string& server, const std::string& running) {
  const auto s = ParseVersion(server), r = ParseVersion(running);
  // std::array compares element by element, so {4, 10, 0, 0} > {4, 9, 0, 0}; an unparsable side
  // makes the result false.
  return s && r && *s > *r;
}

std::string ReleasePageAddress(const std::string& configured, const std::string& version) {
  std::string page = configured.rfind("https://", 0) == 0 && IsWebAddress(configured) ? configured : kDefaultReleasePage;
  const std::string placeholder = "{version}";
  if (const auto at = page.find(placeholder); at != std::string::npos) page.replace(at, placeholder.size(), version);
  return page;
}

const char* const kNewVersionExplanation =
    "Sie können die aktuelle Version als Paket von ihrer Seite im Netz herunterladen und mit der Paketverwaltung "
    "Ihres Systems installieren. Von einer Aktualisierung bleiben Ihre persönlichen Einstellungen und Daten "
    "unberührt.";
const char* const kNewVersionDownloadHint =
    "Wenn Sie auf Download klicken, öffnet sich die Seite der neuen Version in Ihrem Browser (nur über https).";
const char* const kReleasePageOfflineText =
    "Für den Aufruf der Seite der neuen Version muss eine Verbindung zum Internet bestehen.\n\nIch breche ab.";

}  // namespace kw
