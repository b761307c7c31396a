#pragma once
// Whether a file changed on disk since the program read it: a second copy of the program or
// another tool may have saved it, and saving over it would silently undo that change.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "common/AtomicFile.h"

namespace kw {

// Size, modification time and file number: an atomic save by anyone gives a new file number,
// an edit in place a new time.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t device = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

// "Die Datei … wurde geändert, seit ich sie gelesen habe …": the refusal to save over it.
std::string ChangedOnDiskMessage(const std::filesystem::path& file);

// The stamps of the files as the program last read or wrote them.
class FileStamps {
 public:
  // After reading or writing the file (a missing file is recorded as missing).
  void Record(const std::filesystem::path& file);
  // Empty when the file is as recorded, or was never recorded; else ChangedOnDiskMessage.
  std::string CheckUnchanged(const std::filesystem::path& file) const;
  // CheckUnchanged, then WriteFileAtomically, then Record: the message of the first that failed.
  std::string Write(const std::filesystem::path& file, const Bytes& content);

 private:
  static std::string Key(const std::filesystem::path& file);
  std::map<std::string, FileStamp> stamps_;
};

}  // namespace kw
