#include "common/AppState.h"

#include <chrono>

AppState::AppState(AppFolders f, Prompter& p) : folders(std::move(f)), prompter(p) {
  downloadBaseUrl = QString::fromLatin1(kDefaultDownloadBaseUrl);
  tipCenterRandom = kw::SeededRandomSource(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

QString AppState::IniPath() const { return QString::fromStdString((folders.data / kIniFileName).string()); }
