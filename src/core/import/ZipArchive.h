#pragma once
// Members of a zip archive held in memory (the container of .xlsx and .ods files), read through
// libzip. Our limits stay ours: a member is never inflated past what it declares or past maxBytes.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/AtomicFile.h"

struct zip;

namespace kw {

// Members larger than this (declared or actually inflated) are refused, whatever the archive claims.
inline constexpr std::size_t kMaxZipMemberBytes = 64u << 20;

// The archive's directory; nullopt when the bytes are not a zip archive or it is damaged.
// LooksLikeZip tells the two apart: the bytes begin as an archive does (a cut one, say).
// The bytes must outlive the archive.
class ZipArchive {
 public:
  static std::optional<ZipArchive> Open(const Bytes& bytes);
  static bool LooksLikeZip(const Bytes& bytes);

  bool Has(const std::string& name) const;
  // Whether the member declares more than maxBytes: it is refused for the limit, not for damage.
  bool TooLarge(const std::string& name, std::size_t maxBytes = kMaxZipMemberBytes) const;

  enum class Status { Read, Missing, TooLarge, Damaged, Stopped };
  // Hands the member's inflated bytes to consume piece by piece. TooLarge before anything is
  // inflated when it declares more than maxBytes; Damaged when it is encrypted, of an unknown
  // method, fails its checksum or inflates to other than it declares; Stopped when consume
  // returned false (the rest is not read).
  Status Stream(const std::string& name, std::size_t maxBytes,
                const std::function<bool(std::string_view)>& consume) const;
  // The whole member; nullopt for every status but Read.
  std::optional<std::string> Read(const std::string& name, std::size_t maxBytes = kMaxZipMemberBytes) const;

 private:
  struct Close {
    void operator()(zip* archive) const;
  };
  explicit ZipArchive(zip* archive) : archive_(archive) {}
  std::unique_ptr<zip, Close> archive_;
};

}  // namespace kw
