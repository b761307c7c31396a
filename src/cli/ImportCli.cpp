/*
 * Runs the import command: it picks a reader by the file's extension, prints each valid row of six
 * numbers to the output and names each invalid row on the error stream. Only the spreadsheet
 * reader can add slip numbers to the rows.
 */
#include "ImportCli.h"

#include <algorithm>
#include <filesystem>

#include "import/ImportRows.h"

namespace kw {

const char* const kImportHelp =
    "  kugelwerk-cli import DATEI\n"
    "      Liest Tippreihen wie der Import für Normalscheine: .xlsx, .xls und .ods als\n"
    "      Tabelle (erstes Blatt ab A1), .rei als Tippfuchs-Datei, jede andere Datei als\n"
    "      CSV- oder Textdatei (Semikolon oder Komma, erste Zeile Überschrift, wenn sie\n"
    "      keine Reihe ist). Je gültige Reihe eine Zeile mit den sechs Zahlen, durch\n"
    "      Leerzeichen getrennt; steht in der letzten Spalte der ersten Tabellenzeile\n"
    "      eine siebenstellige Scheinnummer, folgt die Scheinnummer der Reihe. Reihen,\n"
    "      die nicht aus sechs verschiedenen ganzen Zahlen von 1 bis 49 bestehen, stehen\n"
    "      mit ihrer Nummer auf der Fehlerausgabe.\n"
    "      Rückgabewert: 0, wenn mindestens eine Reihe gelesen wurde, 1 wenn die Datei\n"
    "      nicht lesbar ist oder keine Reihe enthält, 2 bei falschen Angaben.\n";

namespace {

std::string Lower(std::string text) {
  // Lowercases ASCII letters only, so ".XLSX" matches ".xlsx" while other bytes stay as they are.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

}  // namespace

int ImportCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is checked before the argument count, so "import --help x" still prints the help and
  // exits 0.
  if (std::any_of(args.begin() + 1, args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
    out << "Aufruf:\n" << kImportHelp;
    return 0;
  }
  // Exactly one argument after the command name is allowed, and none starting with "-"; the text
  // and exit code 2 are the same as Fail's.
  if (args.size() != 2 || args[1].starts_with("-")) {
    err << "kugelwerk-cli: Der Befehl import erwartet genau eine Datei.\n(kugelwerk-cli --help zeigt die Aufrufe.)\n";
    return 2;
  }
  const std::filesystem::path file = args[1];
  const std::string extension = Lower(file.extension().string());
  ImportResult result;
  bool slipNumbers = false;
  if (extension == ".xlsx" || extension == ".xlsm" || extension == ".xls" || extension == ".ods") {
    SheetImport sheet = ImportSpreadsheetFile(file);
    result = std::move(sheet.result);
    slipNumbers = sheet.slipNumbers;
  } else if (extension == ".rei") {
    result = ImportReiFile(file);
  } else {
    result = ImportDelimitedFile(file);
  }
  // A reader error ends the command with exit 1 before any row is printed.
  if (!result.error.empty()) {
    err << result.error << "\n";
    return 1;
  }
  const TextGrid& grid = result.grid;
  // Row 0 is never checked; the numbers in the messages are grid row indices.
  for (int row = 1; row < grid.rows; ++row) {
    if (auto numbers = ValidImportRow(grid, row)) {
      for (int k = 0; k < 6; ++k) out << (k ? " " : "") << (*numbers)[std::size_t(k)];
      if (slipNumbers && grid.columns > kSlipNumberColumn && !grid.At(row, kSlipNumberColumn).empty())
        out << " " << grid.At(row, kSlipNumberColumn);
      out << "\n";
    } else {
      err << "Reihe " << row << " ungültig:";
      // Column 0 is not shown; at most columns 1 to 6 are listed, and only those the grid has.
      for (int column = 1; column <= 6 && column < grid.columns; ++column)
        err << " " << (grid.At(row, column).empty() ? "(leer)" : grid.At(row, column));
      err << "\n";
    }
  }
  // The result depends on the grid's row count, not on how many rows were valid.
  return grid.rows > 1 ? 0 : 1;
}

}  // namespace kw
