/*
 * Works out the program's folders, fills the private data folder, records whether the program has
 * started before and keeps a saved window position reachable. DetermineFolders chooses the
 * build-tree or the installed layout by checking for a file beside the executable.
 * PrepareDataFolder needs those folders. It stops at once if the data folder cannot be created;
 * otherwise it writes a default ini, reads the download and web site URLs from it, seeds missing
 * history files and loads syndicates. IsFirstStart and MarkStarted share the "Start/gestartet"
 * key.
 */
#include "shell/Startup.h"

#include "syndicate/Syndicates.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"
#include "online/Download.h"

namespace fs = std::filesystem;

AppFolders DetermineFolders(const QString& executableDir) {
  AppFolders f;
  f.program = fs::path(executableDir.toStdString());
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  f.data = fs::path(QDir(base).filePath(QStringLiteral("Kugelwerk")).toStdString());
  f.temp = fs::path(QDir::tempPath().toStdString());
  const fs::path beside = f.program / "data";
  // Whenever the Saturday base file is absent beside the executable, the installed
  // ../share/kugelwerk path is used, even if it does not exist.
  f.shipped = fs::exists(beside / kw::kSaturdayBaseFile) ? beside : f.program / ".." / "share" / "kugelwerk";
  const fs::path helpBeside = f.program / "help";
  f.help = fs::exists(helpBeside / "kugelwerk.qhc") ? helpBeside : f.program / ".." / "share" / "kugelwerk" / "help";
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  // With no cache location, helpCache stays an empty path.
  if (!cache.isEmpty()) f.helpCache = fs::path(QDir(cache).filePath(QStringLiteral("Kugelwerk/hilfe")).toStdString());
  return f;
}

const std::vector<std::string>& InstalledDataFiles() {
  static const std::vector<std::string> names = {kw::kSaturdayBaseFile,      kw::kSaturdayNewFile,
                                                 kw::kWednesdayFile,         kw::kSaturdayQuotaFile,
                                                 kw::kSaturdayBaseQuotaFile, kw::kWednesdayQuotaFile};
  return names;
}

void PrepareDataFolder(AppState& state) {
  // A failure here skips every later step, so no ini is written and syndicates are not loaded.
  if (const std::string error = kw::CreatePrivateFolder(state.folders.data); !error.empty()) {
    state.prompter.Error(QString::fromStdString(error));
    return;
  }
  // The ini is written only when missing, so saved positions are never overwritten.
  if (!QFileInfo::exists(state.IniPath())) {
    QSettings ini(state.IniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Auswertung/left"), 200);
    ini.setValue(QStringLiteral("Auswertung/top"), 200);
    ini.sync();
  }
  kw::RemoveStaleTemporaryFiles(state.folders.data);
  state.downloadBaseUrl = DownloadBaseUrl(state.IniPath());
  state.webSiteUrl = WebSiteUrl(state.IniPath());
  const std::string error = kw::SeedMissingFiles(state.folders.shipped, state.folders.data, InstalledDataFiles());
  if (!error.empty()) state.prompter.Error(QString::fromStdString(error));
  LoadSyndicates(state);
}

QPoint PositionOnScreen(QPoint saved, QSize size, const QList<QRect>& screens) {
  if (screens.isEmpty()) return saved;
  // A piece of the title bar the mouse can take hold of.
  const QRect grip(saved + QPoint(std::min(size.width(), 200) / 4, 4), QSize(std::min(size.width(), 200) / 2, 16));
  for (const QRect& screen : screens)
    if (screen.contains(grip)) return saved;
  const QRect& first = screens.front();
  // Example: first screen spans x 0..1919, width 800, saved x 3000: min gives 1120 and max keeps
  // 1120; a window wider than the screen gets x = left.
  const int x = std::max(first.left(), std::min(saved.x(), first.right() + 1 - size.width()));
  const int y = std::max(first.top(), std::min(saved.y(), first.bottom() + 1 - size.height()));
  return {x, y};
}

bool IsFirstStart(const AppState& state) {
  QSettings ini(state.IniPath(), QSettings::IniFormat);
  return !ini.value(QStringLiteral("Start/gestartet"), false).toBool();
}

void MarkStarted(const AppState& state) {
  QSettings ini(state.IniPath(), QSettings::IniFormat);
  ini.setValue(QStringLiteral("Start/gestartet"), true);
}
