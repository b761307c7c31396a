/*
 * Creates a per-run temporary folder whose name carries the process id, and removes it when the
 * object goes away. A later run reads the pid back from such names to delete folders left by runs
 * that were killed. The constructor keeps the path only when mkdtemp succeeded, and the destructor
 * does nothing for an empty path.
 */
#include "common/TempFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace kw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "kugelwerk-";

}  // namespace

PrivateTempFolder::PrivateTempFolder(const fs::path& base) {
  // The pid in the name is what RemoveAbandonedTempFolders parses back.
  std::string pattern = (base / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp creates the folder 0700 under a name nobody else can have taken.
  if (::mkdtemp(buffer.data())) path_ = fs::path(buffer.data());
}

PrivateTempFolder::~PrivateTempFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Errors are swallowed, so a folder that cannot be removed stays behind without a message.
  fs::remove_all(path_, ignored);
}

int RemoveAbandonedTempFolders(const fs::path& base) {
  int removed = 0;
  std::error_code ec;
  // An unreadable base or a failing iteration step ends the scan quietly and returns the count so
  // far.
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
    const std::size_t dash = name.find('-', kPrefix.size());
    if (dash == std::string::npos) continue;
    long pid = 0;
    const char* first = name.data() + kPrefix.size();
    // The text between the prefix and the next dash must be exactly a positive number.
    // "kugelwerk-12x-…" and "kugelwerk--…" are skipped.
    const auto [stop, err] = std::from_chars(first, name.data() + dash, pid);
    if (err != std::errc() || stop != name.data() + dash || pid <= 0) continue;
    // Only our own real folders (no links), and only when their run has ended.
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    // Signal 0 only probes. Success, or any error other than ESRCH such as EPERM, means the
    // process may still exist, so its folder is kept.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    // remove_all returns the number of entries removed, so any positive result counts as one
    // folder.
    if (fs::remove_all(it->path(), ignored) > 0) ++removed;
  }
  return removed;
}

std::string TempFolderFailedMessage(const fs::path& base) {
  return "Ich kann im temporären Ordner " + base.string() +
         " keinen eigenen Ordner für Downloads anlegen.\n\nBitte prüfen Sie, ob dort Platz ist und ob Sie dort "
         "schreiben dürfen.\n\nIch breche ab.";
}

}  // namespace kw
