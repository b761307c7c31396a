#pragma once
// What the program may hand to the browser and how much it downloads.
#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

// Whether text is an http or https address with a host: only those are ever opened. Anything
// else (file:, smb:, javascript:, a program's own scheme) could read local files or start programs.
bool IsWebAddress(std::string_view text);

// "Die Adresse … öffne ich nicht …": the refusal for any other address.
std::string AddressRefusedMessage(std::string_view address);

// No file the program downloads comes near this (the largest, a quota history, has a few MB);
// a larger answer is a wrong or hostile server and is broken off. Window and command line alike.
inline constexpr std::int64_t kMaxDownloadBytes = 16 << 20;

// "Die Datei ist größer als 16 MB." — why a download was broken off.
std::string DownloadTooLargeText();
// Why else a download failed, one sentence each, for "Das Herunterladen hat … nicht geklappt: …".
std::string DownloadStalledText(int seconds);  // "Der Server hat 30 Sekunden lang nichts gesendet."
std::string DownloadStatusText(const std::string& address, int httpStatus);
std::string DownloadIncompleteText(const std::string& address, const std::string& reason);
std::string DownloadEmptyText();

}  // namespace kw
