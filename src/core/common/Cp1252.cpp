/*
 * Converts between Windows-1252 bytes and UTF-8: bytes 0x00..0x7F and 0xA0..0xFF map to the code
 * point of the same value, and 0x80..0x9F go through the kHigh table. The reverse direction
 * decodes UTF-8 by its lead byte and looks the code point up in the same table, so both directions
 * agree on which characters exist. ReadShortString and WriteShortString apply this to
 * length-prefixed fields of fixed size.
 */
#include "common/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace kw {
namespace {

// Code points of 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    char32_t c = b;
    // An unassigned byte (table entry 0) is kept as the C1 control code point of the same value,
    // so reading never drops a byte.
    if (b >= 0x80 && b <= 0x9F) c = kHigh[b - 0x80] ? kHigh[b - 0x80] : char32_t{b};
    AppendUtf8(out, c);
  }
  return out;
}

std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t c;
    std::size_t len;
    if (b < 0x80) { c = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    // A sequence cut short at the end of the text becomes a single '?' and ends the conversion.
    if (i + len > utf8.size()) { out += '?'; break; }
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { out += static_cast<char>(c); continue; }
    const auto* hit = std::find(std::begin(kHigh), std::end(kHigh), c);
    // The c != 0 test keeps the zero markers of unassigned bytes from ever matching; a code point
    // found at index i becomes byte 0x80 + i, so U+20AC at index 0 gives 0x80.
    out += (c != 0 && hit != std::end(kHigh)) ? static_cast<char>(0x80 + (hit - std::begin(kHigh))) : '?';
  }
  return out;
}

std::string ReadShortString(const std::uint8_t* field, std::size_t maxLen) {
  std::size_t len = std::min<std::size_t>(field[0], maxLen);
  return Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(field + 1), len));
}

void WriteShortString(std::uint8_t* field, std::size_t maxLen, const std::string& utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > maxLen) bytes.resize(maxLen);
  // The field must hold maxLen + 1 bytes; the length byte counts Windows-1252 bytes of the cut
  // text, not UTF-8 bytes.
  std::memset(field, 0, maxLen + 1);
  field[0] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(field + 1, bytes.data(), bytes.size());
}

}  // namespace kw
