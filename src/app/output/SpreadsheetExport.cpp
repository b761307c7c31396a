/*
 * Exports a grid as an .xlsx file in the temporary folder and opens it. libxlsxwriter writes the
 * workbook to a ".tmp" scratch file; its bytes are read back, the scratch file is deleted, and the
 * bytes go under the final name in one atomic write. Opening uses the state's openUrl hook when
 * one is set, otherwise the desktop, and only if xdg-mime names a default application for the
 * type. A failed write is reported through the prompter and gives an empty path; a file that
 * cannot be opened only adds a note.
 */
#include "output/SpreadsheetExport.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "output/Spreadsheet.h"

namespace {

const char* const kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// libxlsxwriter writes the file itself; it goes to a scratch name first and reaches its own name
// whole, like every file the program writes.
bool WriteWorkbook(const std::filesystem::path& file, const std::filesystem::path& scratchFolder,
                   const kw::TextGrid& grid, const std::string& sheetName, int layout) {
  // Kept in a local for the whole function because options stores only its character pointer.
  std::string tmpdir = scratchFolder.string();
  lxw_workbook_options options{};
  options.tmpdir = tmpdir.data();
  lxw_workbook* workbook = workbook_new_opt(file.string().c_str(), &options);
  // Without a workbook nothing was opened, so there is nothing to close.
  if (!workbook) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
  bool ok = sheet != nullptr;
  if (ok) {
    const auto cells = kw::SpreadsheetCells(grid);
    // The first failed cell write ends both loops, and the column widths are then skipped as well.
    for (std::size_t r = 0; r < cells.size() && ok; ++r)
      for (std::size_t c = 0; c < cells[r].size() && ok; ++c)
        ok = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[r][c].c_str(), nullptr) == LXW_NO_ERROR;
    const auto widths = kw::SpreadsheetColumnWidths(grid, layout);
    for (std::size_t c = 0; c < widths.size() && ok; ++c)
      if (widths[c]) ok = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), *widths[c], nullptr) == LXW_NO_ERROR;
  }
  // Closing writes the file; it must happen in every case to free the workbook.
  const bool written = workbook_close(workbook) == LXW_NO_ERROR;
  return ok && written;
}

// Whether the desktop names an application for .xlsx files at all; opening would "succeed" without one.
bool DesktopOpensSpreadsheets() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(kXlsxMimeType)});
  // A missing xdg-mime, a timeout after three seconds, a crash or a nonzero exit all count as no
  // application.
  if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return false;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool OpenFile(AppState& state, const QString& path) {
  const QUrl url = QUrl::fromLocalFile(path);
  // When the hook is set it replaces the desktop path entirely, including the xdg-mime check.
  if (state.openUrl) return state.openUrl(url);
  return DesktopOpensSpreadsheets() && QDesktopServices::openUrl(url);
}

}  // namespace

QString ExportGridToSpreadsheet(AppState& state, const kw::TextGrid& grid, const QString& sheetName, int layout) {
  namespace fs = std::filesystem;
  const fs::path folder = state.folders.temp;
  const std::string sheet = kw::SpreadsheetSheetName(sheetName.toStdString());
  // The callback tells SpreadsheetFileName which candidate names are taken; an error from exists
  // counts as free.
  const std::string fileName = kw::SpreadsheetFileName(sheet, [&folder](const std::string& name) {
    std::error_code ec;
    return fs::exists(folder / fs::path(name), ec);
  });
  const fs::path target = folder / fs::path(fileName);
  const fs::path scratch = folder / fs::path(fileName + ".tmp");
  const QString shown = Q(target.string());

  std::error_code ec;
  // A failure here is not checked; it shows up as a failed workbook write below.
  fs::create_directories(folder, ec);
  const bool written = WriteWorkbook(scratch, folder, grid, sheet, layout);
  // A failed workbook write and an unreadable scratch file both end in the same message.
  const auto bytes = written ? kw::ReadWholeFile(scratch) : std::nullopt;
  // The scratch file is removed in every case before any result is reported.
  fs::remove(scratch, ec);
  if (!bytes) {
    state.prompter.Error(Q(kw::SpreadsheetWriteFailedMessage(target.string())));
    return {};
  }
  const std::string error = kw::WriteFileAtomically(target, *bytes);
  if (!error.empty()) {
    state.prompter.Error(Q(error));
    return {};
  }
  // A file that cannot be opened is not a failure: the user is told where it is, and the path is
  // still returned.
  if (!OpenFile(state, shown)) state.prompter.Information(Q(kw::SpreadsheetNotOpenedMessage(target.string())));
  return shown;
}
