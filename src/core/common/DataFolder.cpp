#include "common/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "common/AtomicFile.h"

namespace kw {

namespace fs = std::filesystem;

std::string CreatePrivateFolder(const fs::path& folder) {
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    // Ticket files of a syndicate and the options are nobody else's business (0700, as the XDG
    // rules ask for the folders of a user's data).
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  std::error_code ec;
  return fs::is_directory(folder, ec) ? std::string() : FolderNotCreatedMessage(folder);
}

std::string AlreadyRunningMessage(const fs::path& dataFolder) {
  return "Kugelwerk läuft bereits mit dem Datenordner " + dataFolder.string() +
         ".\n\nZwei Kugelwerke mit denselben Daten würden einander die gespeicherten Änderungen überschreiben. "
         "Bitte arbeiten Sie im schon geöffneten Fenster weiter.\n\nIch breche ab.";
}

}  // namespace kw
