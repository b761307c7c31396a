#pragma once
// Reading single members of a zip archive held in memory (the container of .xlsx and .ods files).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/AtomicFile.h"

namespace kw {

// Members larger than this (declared or actually inflated) are refused, whatever the archive claims.
inline constexpr std::size_t kMaxZipMemberBytes = 64u << 20;

struct ZipMember {
  std::string name;
  std::uint16_t method = 0;  // 0 stored, 8 deflated; others are refused when read
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t localHeaderOffset = 0;
};

// The central directory of an archive; nullopt when the bytes are not a zip archive or it is damaged.
// LooksLikeZip tells the two apart: the bytes begin as an archive does (a cut one, say).
// The bytes must outlive the archive.
class ZipArchive {
 public:
  static std::optional<ZipArchive> Open(const Bytes& bytes);
  static bool LooksLikeZip(const Bytes& bytes);

  bool Has(const std::string& name) const;
  // The member's content; nullopt when it is missing, damaged, encrypted, of an unknown method or
  // larger than maxBytes.
  std::optional<std::string> Read(const std::string& name, std::size_t maxBytes = kMaxZipMemberBytes) const;

  // Whether the member declares more than maxBytes: Read refuses it for the limit, not for damage.
  bool TooLarge(const std::string& name, std::size_t maxBytes = kMaxZipMemberBytes) const;

  const std::vector<ZipMember>& Members() const { return members_; }

 private:
  explicit ZipArchive(const Bytes& bytes) : bytes_(&bytes) {}
  const Bytes* bytes_;
  std::vector<ZipMember> members_;
};

}  // namespace kw
