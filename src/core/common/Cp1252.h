#pragma once
// Windows-1252 on disk, UTF-8 in memory.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kw {

std::string Cp1252ToUtf8(const std::string& bytes);
// One code point as UTF-8 (1 to 4 bytes).
void AppendUtf8(std::string& out, char32_t c);
// Characters without a Windows-1252 code become '?'.
std::string Utf8ToCp1252(const std::string& utf8);

// A length-prefixed short string of at most maxLen characters occupying maxLen + 1 bytes.
// A length byte larger than the field is clamped to the field.
std::string ReadShortString(const std::uint8_t* field, std::size_t maxLen);
// Writes length byte and characters; the rest of the field is zero. Longer texts are cut.
void WriteShortString(std::uint8_t* field, std::size_t maxLen, const std::string& utf8);

}  // namespace kw
