#include "common/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "common/Format.h"

namespace kw {

namespace fs = std::filesystem;

std::string WriteFailedMessage(const fs::path& target, const std::string& reason) {
  std::string text = "Ich kann die Datei " + target.filename().string() + " nicht speichern";
  if (!target.parent_path().empty()) text += " (Ordner " + target.parent_path().string() + ")";
  text += ".";
  if (!reason.empty()) text += "\n\n" + reason;
  return text + "\n\nIch breche ab.";
}

std::string FolderNotCreatedMessage(const fs::path& folder) {
  return "Ich kann den Datenordner " + folder.string() + " nicht anlegen.\n\nOhne ihn kann ich keine Daten speichern.";
}

std::string ReadFailedMessage(const fs::path& file) {
  std::string reason = "Sie fehlt, oder es fehlt das Leserecht.";
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) reason = "Unter diesem Namen liegt ein Ordner, keine Datei.";
    else if (!S_ISREG(st.st_mode)) reason = "Unter diesem Namen liegt keine gewöhnliche Datei.";
    else if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadFileBytes)
      reason = "Sie ist mit " + FormatGrouped(std::to_string(st.st_size)) + " Bytes viel zu groß.";
  }
  return "Ich kann die Datei " + file.filename().string() + " nicht lesen (Ordner " + file.parent_path().string() +
         ").\n\n" + reason + "\n\nIch breche ab.";
}

namespace {

// Writes all of data to fd; false on any error (EINTR is retried).
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// After the rename the folder entry itself must reach the disk, or a power loss could bring back
// the old name.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string WriteFileAtomically(const fs::path& target, const Bytes& content) {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path temp = target;
  temp += ".kwtmp" + std::to_string(stamp) + "-" + std::to_string(counter++);
  // New files are private (0600): ticket files of a syndicate are nobody else's business.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return WriteFailedMessage(target, "Der Ordner ist nicht beschreibbar oder fehlt.");
  // A replaced file keeps its permissions (a user may have made a ticket file private).
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  // The data must be on the disk before the rename makes it the file: otherwise a power loss
  // right after the rename can leave an empty or half file under the real name.
  const bool written = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temp.c_str());
    return WriteFailedMessage(target, "Beim Schreiben ist ein Fehler aufgetreten (Datenträger voll?).");
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    ::unlink(temp.c_str());
    return WriteFailedMessage(target, "Die Datei lässt sich nicht ersetzen.");
  }
  SyncFolder(target.parent_path());
  // Wherever we write, the leftovers of a save killed there earlier go (not only in the data folder).
  RemoveStaleTemporaryFiles(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  return {};
}

int RemoveStaleTemporaryFiles(const fs::path& folder, fs::file_time_type::duration minimumAge) {
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(".kwtmp") == std::string::npos || !it->is_regular_file(ec)) continue;
    const auto written = it->last_write_time(ec);
    if (ec || now - written < minimumAge) continue;
    if (fs::remove(it->path(), ec)) ++removed;
  }
  return removed;
}

std::optional<Bytes> ReadWholeFile(const fs::path& file) {
  // O_NONBLOCK: opening a named pipe must not wait for a writer; the fstat below refuses it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // A directory "opens" too, and its size would be taken for the length of the file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > kMaxReadFileBytes) {
    ::close(fd);
    return std::nullopt;
  }
  Bytes data(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  bool failed = false;
  while (got < data.size()) {
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  data.resize(got);  // the file shrank while we read it
  return data;
}

}  // namespace kw
