#pragma once
// Fetching files from the download folder on the web.
#include <QString>
#include <QUrl>
#include <filesystem>
#include <string>

class AppState;

// Fetches url into destination; true on success. Only a complete 2xx answer of at least 4 bytes
// and at most kw::kMaxDownloadBytes replaces the destination, and it does so atomically; anything
// else leaves it as it was (kw::FetchToFile, shared with the command line).
// Blocks the caller but keeps repainting; after a moment a modal progress window with
// "Abbrechen" shows, and a server that sends nothing for state.downloadStallTimeoutMs fails.
bool DownloadFile(AppState& state, const QUrl& url, const std::filesystem::path& destination);

// Whether an Internet connection exists: state.isOnline when set, otherwise the system's verdict.
bool IsOnline(AppState& state);

// Downloads base URL + name into the data folder under the same name. Returns true when it
// failed; the user has then been told why (not after "Abbrechen"). A draw file must pass
// kw::CheckDrawBytes; one that does not never reaches the data folder.
bool DownloadDataFile(AppState& state, const std::string& name);

// The download base URL from the INI file (section "Online", key "BaseUrl"), ending in "/";
// kDefaultDownloadBaseUrl when missing or not an http(s) address.
QString DownloadBaseUrl(const QString& iniPath);
// The "[Online] WebSite" address of "Kugelwerk im Netz"; empty when none or not a web address.
QString WebSiteUrl(const QString& iniPath);
