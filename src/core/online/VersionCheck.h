#pragma once
// Whether the server's version file announces a newer version, and where the user gets it.
#include <array>
#include <optional>
#include <string>

namespace kw {

// "4.5.0.0" → {4, 5, 0, 0}; one to four dot-separated numbers (missing ones count 0), nothing
// else: an HTML page, blanks or letters give nullopt.
std::optional<std::array<long, 4>> ParseVersion(const std::string& text);

// Whether server names a version after running, compared number by number ("4.10" is after
// "4.9"); false when either is no version number.
bool IsNewerVersion(const std::string& server, const std::string& running);

// Where a new version waits: the page named by "[Online] ReleasePage" when it is an https address
// ("{version}" in it becomes the version), else kDefaultReleasePage. Never anything but https:
// the program itself is fetched from it.
inline constexpr const char* kDefaultReleasePage = "https://downloads.kugelwerk.example/releases/{version}/";
std::string ReleasePageAddress(const std::string& configured, const std::string& version);

// The texts of the window "Angaben zur aktuellen Version" on this system: the user fetches the
// package from the release page in the browser and installs it with the system's package tools.
extern const char* const kNewVersionExplanation;
extern const char* const kNewVersionDownloadHint;
extern const char* const kReleasePageOfflineText;  // "Download" without a connection

}  // namespace kw
