#include "import/ZipArchive.h"

#include <zlib.h>

#include <algorithm>

namespace kw {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;

std::uint16_t U16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

std::optional<std::string> Inflate(const std::uint8_t* data, std::size_t size, std::size_t expected) {
  // One byte more than declared, so that a member longer than it claims is caught.
  std::string out(expected + 1, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = uInt(size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(expected + 1);
  int result = inflate(&stream, Z_FINISH);
  std::size_t produced = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END || produced != expected) return std::nullopt;
  out.resize(expected);
  return out;
}

}  // namespace

std::optional<ZipArchive> ZipArchive::Open(const Bytes& bytes) {
  if (bytes.size() < 22) return std::nullopt;
  // The end record sits in the last 64 KiB + 22 bytes (its comment may be up to 65535 bytes).
  std::size_t lowest = bytes.size() > 65557 ? bytes.size() - 65557 : 0;
  std::optional<std::size_t> end;
  for (std::size_t at = bytes.size() - 22 + 1; at-- > lowest;) {
    if (U32(bytes, at) == kEndOfDirectory) {
      end = at;
      break;
    }
  }
  if (!end) return std::nullopt;
  std::size_t count = U16(bytes, *end + 10);
  std::size_t directorySize = U32(bytes, *end + 12);
  std::size_t directoryOffset = U32(bytes, *end + 16);
  if (directoryOffset > *end || directorySize > *end - directoryOffset) return std::nullopt;

  ZipArchive archive(bytes);
  std::size_t at = directoryOffset;
  const std::size_t limit = directoryOffset + directorySize;
  for (std::size_t i = 0; i < count; ++i) {
    if (limit - at < 46 || U32(bytes, at) != kDirectoryEntry) return std::nullopt;
    ZipMember member;
    std::uint16_t flags = U16(bytes, at + 8);
    member.method = U16(bytes, at + 10);
    member.compressedSize = U32(bytes, at + 20);
    member.size = U32(bytes, at + 24);
    std::size_t nameLength = U16(bytes, at + 28);
    std::size_t extraLength = U16(bytes, at + 30);
    std::size_t commentLength = U16(bytes, at + 32);
    member.localHeaderOffset = U32(bytes, at + 42);
    std::size_t entrySize = 46 + nameLength + extraLength + commentLength;
    if (limit - at < entrySize) return std::nullopt;
    member.name.assign(reinterpret_cast<const char*>(&bytes[at + 46]), nameLength);
    if (flags & 1) member.method = 0xffff;  // encrypted: never readable
    archive.members_.push_back(std::move(member));
    at += entrySize;
  }
  return archive;
}

bool ZipArchive::LooksLikeZip(const Bytes& bytes) { return bytes.size() >= 4 && U32(bytes, 0) == kLocalHeader; }

bool ZipArchive::TooLarge(const std::string& name, std::size_t maxBytes) const {
  return std::any_of(members_.begin(), members_.end(),
                     [&](const ZipMember& m) { return m.name == name && m.size > maxBytes; });
}

bool ZipArchive::Has(const std::string& name) const {
  return std::any_of(members_.begin(), members_.end(), [&](const ZipMember& m) { return m.name == name; });
}

std::optional<std::string> ZipArchive::Read(const std::string& name, std::size_t maxBytes) const {
  auto member = std::find_if(members_.begin(), members_.end(), [&](const ZipMember& m) { return m.name == name; });
  if (member == members_.end()) return std::nullopt;
  const Bytes& b = *bytes_;
  std::size_t at = member->localHeaderOffset;
  if (at > b.size() || b.size() - at < 30 || U32(b, at) != kLocalHeader) return std::nullopt;
  std::size_t dataStart = at + 30 + U16(b, at + 26) + U16(b, at + 28);
  if (dataStart > b.size() || b.size() - dataStart < member->compressedSize) return std::nullopt;
  if (member->size > maxBytes) return std::nullopt;
  const std::uint8_t* data = b.data() + dataStart;
  if (member->method == 0) {
    if (member->compressedSize != member->size) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data), member->size);
  }
  if (member->method != 8) return std::nullopt;
  return Inflate(data, member->compressedSize, member->size);
}

}  // namespace kw
