/*
 * Lets windows save and open their grids as row files: each call shows a file dialog starting in
 * the data folder, then writes the grid atomically or reads one back, and reports any failure
 * through the prompter, so callers only see success or an empty result.
 */
#include "grid/RowFiles.h"

#include <QFileInfo>
#include <filesystem>

#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "data/SaveTarget.h"

RowFileKind SpielreihenFiles() {
  return {QStringLiteral("Spielreihen speichern"), QStringLiteral("Spielreihen öffnen"),
          QStringLiteral("Spielreihen (*.lot6)"), QStringLiteral("lot6")};
}

bool SaveRowFile(AppState& state, const kw::TextGrid& grid, const RowFileKind& kind) {
  QString name = state.prompter.SaveFileName(kind.saveTitle, Q(state.folders.data.string()), kind.filter, QString());
  if (name.isEmpty()) return false;
  if (QFileInfo(name).suffix().isEmpty() && !kind.suffix.isEmpty()) {
    // The dialog asked about the name as typed, not about the file really written.
    name += QLatin1Char('.') + kind.suffix;
    // The dialog confirmed only the name as typed, so a suffix added here needs its own overwrite
    // question.
    if (QFileInfo::exists(name) &&
        !state.prompter.Confirm(Q(kw::OverwriteQuestion(std::filesystem::path(name.toStdString())))))
      return false;
  }
  const std::string error = kw::WriteFileAtomically(std::filesystem::path(name.toStdString()), kw::EncodeRowFile(grid));
  if (!error.empty()) {
    state.prompter.Error(Q(error));
    return false;
  }
  return true;
}

std::optional<kw::TextGrid> OpenRowFile(AppState& state, const RowFileKind& kind) {
  const QString name = state.prompter.OpenFileName(kind.openTitle, Q(state.folders.data.string()), kind.filter);
  if (name.isEmpty()) return std::nullopt;
  kw::RowFileResult result = kw::ReadRowFile(std::filesystem::path(name.toStdString()), kind.columns);
  if (!result.error.empty()) state.prompter.Error(Q(result.error));
  // A read error is shown, yet a grid with at least one column is still returned, so a damaged
  // file opens as far as it could be read.
  if (result.grid.columns < 1) return std::nullopt;
  return std::move(result.grid);
}
