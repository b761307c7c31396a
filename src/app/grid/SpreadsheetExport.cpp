#include "grid/SpreadsheetExport.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <filesystem>
#include <map>
#include <system_error>

#include "common/AppState.h"
#include "online/OpenExternal.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "grid/Spreadsheet.h"

namespace {

const char* const kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// libxlsxwriter prints its numbers with the C library; under a German locale "1234,5" would make the
// file unreadable. The guard switches only this thread's numbers to "C" while the workbook is written.
class CNumericLocale {
 public:
  CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (c_) previous_ = uselocale(c_);
  }
  ~CNumericLocale() {
    if (!c_) return;
    uselocale(previous_);
    freelocale(c_);
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  locale_t c_;
  locale_t previous_ = LC_GLOBAL_LOCALE;
};

// The message for a libxlsxwriter error at cell (row, column), 0-based.
std::string ProblemOf(lxw_error error, std::size_t row, std::size_t column, const std::string& sheetName,
                      const std::string& file) {
  switch (error) {
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      return kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::CellTooLong,
                                           kw::CellName(int(row) + 1, int(column) + 1));
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
      return kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::BadSheetName, sheetName);
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
      return row + 1 > std::size_t(kw::kSpreadsheetMaxRows)
                 ? kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::TooManyRows, std::to_string(row + 1))
                 : kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::TooManyColumns, std::to_string(column + 1));
    default:
      return kw::SpreadsheetProblemMessage(kw::SpreadsheetProblem::NotWritten, file);
  }
}

// Writes the sheet; returns the message of what went wrong, empty when the file is complete.
std::string WriteWorkbook(const std::filesystem::path& file, const std::filesystem::path& scratchFolder,
                          const kw::TextGrid& grid, const std::string& sheetName, int layout,
                          const std::string& shownFile) {
  const CNumericLocale numbers;
  std::string tmpdir = scratchFolder.string();
  lxw_workbook_options options{};
  options.tmpdir = tmpdir.data();
  lxw_workbook* workbook = workbook_new_opt(file.string().c_str(), &options);
  if (!workbook) return ProblemOf(LXW_ERROR_CREATING_XLSX_FILE, 0, 0, sheetName, shownFile);
  std::string problem;
  lxw_worksheet* sheet = nullptr;
  if (const lxw_error nameError = workbook_validate_sheet_name(workbook, sheetName.c_str()); nameError != LXW_NO_ERROR)
    problem = ProblemOf(nameError, 0, 0, sheetName, shownFile);
  else if (!(sheet = workbook_add_worksheet(workbook, sheetName.c_str())))
    problem = ProblemOf(LXW_ERROR_PARAMETER_VALIDATION, 0, 0, sheetName, shownFile);
  std::map<std::string, lxw_format*> formats;  // one per number format code
  const auto cells = kw::SpreadsheetCells(grid);
  for (std::size_t r = 0; r < cells.size() && problem.empty(); ++r) {
    for (std::size_t c = 0; c < cells[r].size() && problem.empty(); ++c) {
      const kw::SpreadsheetCell& cell = cells[r][c];
      lxw_error error = LXW_NO_ERROR;
      if (cell.kind == kw::SpreadsheetCell::Kind::Text) {
        error = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.text.c_str(), nullptr);
      } else if (cell.kind == kw::SpreadsheetCell::Kind::Number) {
        lxw_format*& format = formats[cell.format];
        if (!format) {
          format = workbook_add_format(workbook);
          format_set_num_format(format, cell.format.c_str());
        }
        error = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.value, format);
      }
      if (error != LXW_NO_ERROR) problem = ProblemOf(error, r, c, sheetName, shownFile);
    }
  }
  const auto widths = kw::SpreadsheetColumnWidths(grid, layout);
  for (std::size_t c = 0; c < widths.size() && problem.empty(); ++c)
    if (widths[c] && worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), *widths[c], nullptr) != LXW_NO_ERROR)
      problem = ProblemOf(LXW_ERROR_PARAMETER_VALIDATION, 0, c, sheetName, shownFile);
  // Closing writes the file; it must happen in every case to free the workbook.
  const lxw_error closed = workbook_close(workbook);
  if (problem.empty() && closed != LXW_NO_ERROR) problem = ProblemOf(closed, 0, 0, sheetName, shownFile);
  return problem;
}

// Whether the desktop names an application for .xlsx files at all; opening would "succeed" without one.
bool DesktopOpensSpreadsheets() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(kXlsxMimeType)});
  if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return false;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool OpenFile(AppState& state, const QString& path) {
  const QUrl url = QUrl::fromLocalFile(path);
  // Without a program for spreadsheets the desktop would offer a text editor or nothing.
  if (!state.openUrl && !DesktopOpensSpreadsheets()) return false;
  return OpenExternal(state, url);
}

// The file the user picks in the data folder, ".xlsx" added when it was not typed; empty when the
// user cancelled or declined to replace an existing file.
QString ChooseTarget(AppState& state, const std::string& sheet) {
  namespace fs = std::filesystem;
  const fs::path folder = state.folders.data;
  const std::string suggested = kw::SpreadsheetFileName(sheet, [&folder](const std::string& name) {
    std::error_code ec;
    return fs::exists(folder / fs::path(name), ec);
  });
  QString name = state.prompter.SaveFileName(QStringLiteral("Excel-Export"), Q(folder.string()),
                                             QStringLiteral("Excel-Tabellen (*.xlsx)"), Q(suggested));
  if (name.isEmpty()) return {};
  if (!name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
    // The dialog asked about the name as typed, not about the one with the suffix.
    name += QStringLiteral(".xlsx");
    if (QFileInfo::exists(name) &&
        !state.prompter.Confirm(Q(kw::SpreadsheetReplaceQuestion(name.toStdString()))))
      return {};
  }
  return name;
}

}  // namespace

QString ExportGridToSpreadsheet(AppState& state, const kw::TextGrid& grid, const QString& sheetName, int layout) {
  namespace fs = std::filesystem;
  const std::string sheet = kw::SpreadsheetSheetName(sheetName.toStdString());
  if (const std::string limit = kw::CheckSpreadsheetLimits(grid); !limit.empty()) {
    state.prompter.Error(Q(limit));
    return {};
  }
  const QString shown = ChooseTarget(state, sheet);
  if (shown.isEmpty()) return {};
  const fs::path target(shown.toStdString());
  const fs::path folder = target.parent_path();
  const fs::path scratch = folder / fs::path(target.filename().string() + ".tmp");

  std::error_code ec;
  const std::string problem = WriteWorkbook(scratch, folder, grid, sheet, layout, target.string());
  const auto bytes = problem.empty() ? kw::ReadWholeFile(scratch) : std::nullopt;
  fs::remove(scratch, ec);
  if (!problem.empty() || !bytes) {
    state.prompter.Error(Q(problem.empty() ? kw::SpreadsheetWriteFailedMessage(target.string()) : problem));
    return {};
  }
  const std::string error = kw::WriteFileAtomically(target, *bytes);
  if (!error.empty()) {
    state.prompter.Error(Q(error));
    return {};
  }
  if (!OpenFile(state, shown)) state.prompter.Information(Q(kw::SpreadsheetNotOpenedMessage(target.string())));
  return shown;
}
