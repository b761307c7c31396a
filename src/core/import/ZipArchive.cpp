#include "import/ZipArchive.h"

#include <zip.h>

#include <vector>

namespace kw {
namespace {

constexpr std::size_t kChunkBytes = 64u << 10;

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

void ZipArchive::Close::operator()(zip* archive) const { zip_discard(archive); }

std::optional<ZipArchive> ZipArchive::Open(const Bytes& bytes) {
  // Below the size of an end record there is no archive; libzip would call it an empty one.
  if (bytes.size() < 22) return std::nullopt;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive && source) zip_source_free(source);
  zip_error_fini(&error);
  if (!archive) return std::nullopt;
  return ZipArchive(archive);
}

bool ZipArchive::LooksLikeZip(const Bytes& bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

bool ZipArchive::Has(const std::string& name) const { return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0; }

bool ZipArchive::TooLarge(const std::string& name, std::size_t maxBytes) const {
  zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(archive_.get(), zip_uint64_t(index), 0, &stat) != 0) return false;
  return (stat.valid & ZIP_STAT_SIZE) && stat.size > maxBytes;
}

ZipArchive::Status ZipArchive::Stream(const std::string& name, std::size_t maxBytes,
                                      const std::function<bool(std::string_view)>& consume) const {
  zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
  if (index < 0) return Status::Missing;
  zip_stat_t stat;
  if (zip_stat_index(archive_.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    return Status::Damaged;
  // The declared size decides before a byte is inflated; a zip bomb declares its true size or lies
  // and is caught below after at most one chunk more than it declared.
  if (stat.size > maxBytes) return Status::TooLarge;
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), zip_uint64_t(index), 0));
  if (!file) return Status::Damaged;
  std::vector<char> chunk(kChunkBytes);
  zip_uint64_t total = 0;
  for (;;) {
    zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
    if (got < 0) return Status::Damaged;  // checksum, broken deflate stream, cut archive
    if (got == 0) break;
    total += zip_uint64_t(got);
    if (total > stat.size) return Status::Damaged;  // inflates to more than it declares
    if (!consume(std::string_view(chunk.data(), std::size_t(got)))) return Status::Stopped;
  }
  return total == stat.size ? Status::Read : Status::Damaged;
}

std::optional<std::string> ZipArchive::Read(const std::string& name, std::size_t maxBytes) const {
  std::string content;
  auto status = Stream(name, maxBytes, [&](std::string_view piece) {
    content.append(piece);
    return true;
  });
  if (status != Status::Read) return std::nullopt;
  return content;
}

}  // namespace kw
