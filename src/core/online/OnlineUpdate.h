#pragma once
// The rules and texts of the online update: when the automatic check runs, what the update
// window and the command line say, the version file and the installer's checksum.
#include <optional>
#include <string>

#include "common/AtomicFile.h"
#include "common/Dates.h"

namespace kw {

// Where the server files lie unless "[Online] BaseUrl" in "optionen.ini" names another place.
constexpr const char* kDefaultDownloadBaseUrl = "https://downloads.kugelwerk.example/downloads/";

// Server files and where a download waits before its merge (the temporary folder).
constexpr const char* kSaturdayQuotaDownloadName = "tempSaQuo.lotq";
constexpr const char* kWednesdayQuotaDownloadName = "tempMiQuo.lotq";
constexpr const char* QuotaDownloadName(bool saturday) {
  return saturday ? kSaturdayQuotaDownloadName : kWednesdayQuotaDownloadName;
}
constexpr const char* kVersionFileName = "version.kwv";
constexpr const char* kInstallerServerName = "kw-update.exe";
constexpr const char* kInstallerFileName = "Update.exe";
constexpr const char* kNewsPageName = "aktuell.html";

extern const char* const kUpdateFailedText;      // "Die Aktualisierung hat leider nicht geklappt."
extern const char* const kUpdateOfflineText;     // "Für die Aktualisierung muss eine Verbindung ..."
extern const char* const kUpdateWindowNote;      // the note at the top of the update window

// kUpdateFailedText, followed by an empty line and detail when there is one.
std::string UpdateFailedMessage(const std::string& detail);

// The automatic check at start: the draw update runs when now - 8 days has reached the last
// stored draw, the quota update when now - 9 days has (now with its time of day).
bool DrawUpdateDue(DateValue lastDraw, DateValue now);
bool QuotaUpdateDue(DateValue lastDraw, DateValue now);

// "Die automatische Prüfung für Mittwoch ist aktiviert." and its three siblings.
std::string CheckStatusText(bool saturday, bool on);

// After a merge: "Ich habe 2 neue Samstags-Ausspielungen übernommen (bis 22.08.2026)." and the
// like, then how many missing ones were filled in; count and filled 0 say that nothing newer came.
std::string DrawsMergedText(bool saturday, int count, DateValue last, int filled = 0);
std::string QuotasMergedText(bool saturday, int count, DateValue last, int filled = 0);

// --- version check ---------------------------------------------------------------------

// The version text of a "version.kwv" record (bytes 8..23, a short string); nullopt when the
// file is shorter than the 24-byte record.
std::optional<std::string> VersionOfRecord(const Bytes& bytes);

extern const char* const kVersionCheckFailedText;
extern const char* const kCurrentVersionText;  // "Sie nutzen die aktuelle Programm-Version."
extern const char* const kInstallerOfflineText;
extern const char* const kInstallerDownloadFailedText;
extern const char* const kInstallQuestion;

// The lower-case hex SHA-256 published beside a file ("<hex>" or "<hex>  <name>", as sha256sum
// writes it); nullopt when the text holds none.
std::optional<std::string> ChecksumOfSha256File(const std::string& text);
// Why an installer is not offered: its checksum file is missing or does not match.
std::string InstallerChecksumMessage(bool checksumMissing);
// The installer could not be opened; names the file and folder for a manual start.
std::string InstallerStartFailedMessage(const std::string& folder);
// The user declined to open the installer now.
std::string InstallDeclinedMessage(const std::string& folder);

}  // namespace kw
