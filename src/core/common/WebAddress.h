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

}  // namespace kw
