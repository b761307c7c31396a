/*
 * Builds the process-wide state and stamps the day's draw files. RecordDrawFiles records the files
 * after a load or merge, and CheckDrawFiles compares against those stamps before a save.
 */
#include "common/AppState.h"

#include <chrono>

#include "data/DrawHistory.h"

AppState::AppState(AppFolders f, Prompter& p) : folders(std::move(f)), prompter(p) {
  downloadBaseUrl = QString::fromLatin1(kDefaultDownloadBaseUrl);
  // Seeded from the steady clock's tick count; tests replace tipCenterRandom afterwards.
  tipCenterRandom = kw::SeededRandomSource(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

namespace {

std::vector<const char*> DrawFileNames(bool saturday) {
  if (saturday) return {kw::kSaturdayBaseFile, kw::kSaturdayNewFile};
  return {kw::kWednesdayFile};
}

}  // namespace

void AppState::RecordDrawFiles(bool saturday) {
  for (const char* name : DrawFileNames(saturday)) fileStamps.Record(DataFile(name));
}

// Returns the first refusal in file order (Saturday: base file before new file).
std::string AppState::CheckDrawFiles(bool saturday) const {
  for (const char* name : DrawFileNames(saturday))
    if (std::string changed = fileStamps.CheckUnchanged(DataFile(name)); !changed.empty()) return changed;
  return {};
}

QString AppState::IniPath() const { return QString::fromStdString((folders.data / kIniFileName).string()); }
