/*
 * Keeps, for each file keyed by its normalized absolute path, the size, modification time in
 * nanoseconds, device and inode seen when the program last read or wrote it. A later save is
 * refused when the current stamp differs. Write chains the check, the atomic write and a fresh
 * Record, so the program's own save is not taken for a foreign change the next time.
 */
#include "common/FileStamp.h"

#include <sys/stat.h>

#include <system_error>

namespace kw {

namespace fs = std::filesystem;

FileStamp StampOf(const fs::path& file) {
  FileStamp stamp;
  struct stat st {};
  // A missing file gives the default stamp with exists false, so a file recorded as missing that
  // appears later counts as changed.
  if (::stat(file.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uintmax_t>(st.st_size);
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  return stamp;
}

std::string ChangedOnDiskMessage(const fs::path& file) {
  return "Die Datei " + file.filename().string() + " (Ordner " + file.parent_path().string() +
         ") wurde geändert, seit ich sie gelesen habe, wohl von einem zweiten Kugelwerk oder einem anderen "
         "Programm.\n\nSpeichere ich jetzt, ginge diese Änderung verloren. Bitte öffnen Sie die Datei neu oder "
         "starten Sie Kugelwerk neu.\n\nIch breche ab.";
}

std::string FileStamps::Key(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  // lexically_normal folds "a/./b" and "a/x/../b" into one key; symbolic links are not resolved,
  // and when absolute fails the path as given is normalized instead.
  return (ec ? file : absolute).lexically_normal().string();
}

void FileStamps::Record(const fs::path& file) { stamps_[Key(file)] = StampOf(file); }

std::string FileStamps::CheckUnchanged(const fs::path& file) const {
  const auto it = stamps_.find(Key(file));
  if (it == stamps_.end() || it->second == StampOf(file)) return {};
  return ChangedOnDiskMessage(file);
}

std::string FileStamps::Write(const fs::path& file, const Bytes& content) {
  if (std::string changed = CheckUnchanged(file); !changed.empty()) return changed;
  if (std::string error = WriteFileAtomically(file, content); !error.empty()) return error;
  Record(file);
  return {};
}

}  // namespace kw
