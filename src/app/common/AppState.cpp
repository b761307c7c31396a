#include "common/AppState.h"

AppState::AppState(AppFolders f, Prompter& p) : folders(std::move(f)), prompter(p) {
  downloadBaseUrl = QString::fromLatin1(kDefaultDownloadBaseUrl);
}

QString AppState::IniPath() const { return QString::fromStdString((folders.data / kIniFileName).string()); }
