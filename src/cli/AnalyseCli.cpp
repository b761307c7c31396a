/*
 * Runs the analyse and holes commands. It parses their options and reads the rows from a ticket
 * file (chosen by a .kgl extension in any letter case) or from a memo-style row text. Holes then
 * prints every uncovered combination of the requested size, one per line. Analyse prints the ten
 * result-table lines, the rating and the summary lines. Option errors go through Fail, while read
 * or analysis errors are written with a "kugelwerk-cli:" prefix and return 2.
 */
#include "AnalyseCli.h"

#include "CliMessages.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "analysis/AnalysisInput.h"
#include "analysis/RowAnalysis.h"
#include "common/AtomicFile.h"
#include "data/TicketRecord.h"

namespace kw {

const char* const kAnalyseHelp =
    "  kugelwerk-cli analyse --rows DATEI [--banks] [--coverage-only]\n"
    "      Analysiert die Reihen einer Textdatei (je Zeile sechs Zahlen, wie im Memo der\n"
    "      Spielreihen-Analyse) oder einer Spielschein-Datei (*.kgl, Systeme als Reihen).\n"
    "      Ausgabe: die zehn Zeilen der Ergebnistabelle, je Zeile Titel;3 Zahlen;4 Zahlen;\n"
    "      5 Zahlen;6 Zahlen (- = nicht berechnet), dann rating=<Kugelwerkwert> und die\n"
    "      Zusammenfassung. --banks: nur Fälle mit getroffenen Bankzahlen;\n"
    "      --coverage-only: nur die Kombianalyse, ohne Trefferanalyse.\n"
    "  kugelwerk-cli holes --rows DATEI --t T [--banks]\n"
    "      Die Lücken: jede Kombination aus T (3 bis 6) Zahlen des Pools, die in keiner\n"
    "      Reihe steht, aufsteigend, eine je Zeile. --banks: nur die mit allen Bankzahlen.\n";

namespace {

namespace fs = std::filesystem;

// Lowers ASCII letters only, so ".KGL" and ".Kgl" both count as ticket files.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The rows of a ticket file or of a row text; a German message on failure.
std::optional<AnalysisInput> ReadRows(const fs::path& file, std::string& message) {
  const std::string name = file.filename().string();
  // Only the extension decides the format. For .kgl, existence is left to ReadTicketFile, whose
  // error text is passed on.
  if (Lower(file.extension().string()) == ".kgl") {
    const TicketFileResult read = ReadTicketFile(file);
    if (!read.error.empty()) {
      message = read.error;
      return std::nullopt;
    }
    return InputFromTickets(read.tickets, name);
  }
  std::error_code ec;
  // A missing path or a directory fails here. The error_code overload keeps the check from
  // throwing.
  if (!fs::is_regular_file(file, ec)) {
    message = "Die Datei " + file.string() + " wurde nicht gefunden.\n\nIch breche ab.";
    return std::nullopt;
  }
  const auto text = ReadMemoFile(file);
  if (!text) {
    message = ReadFailedMessage(file);
    return std::nullopt;
  }
  // A non-empty message from TransferMemo means the text was refused, and that message is passed
  // on as it is.
  const MemoTransfer t = TransferMemo(*text);
  if (!t.message.empty()) {
    message = t.message;
    return std::nullopt;
  }
  return InputFromMemoRows(t.rows, name);
}

// Strips spaces only, not tabs. A string of nothing but spaces becomes empty.
std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

int AnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // args[0] holds the command name. In holes mode --coverage-only is unknown and only --t is
  // added.
  const bool holes = args[0] == "holes";
  std::optional<std::string> rows, t;
  bool banks = false, coverageOnly = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Flags take no value, and giving one twice is an error.
    if (a == "--banks" || (!holes && a == "--coverage-only")) {
      bool& flag = a == "--banks" ? banks : coverageOnly;
      if (flag) return Fail(err, a + " ist doppelt angegeben.");
      flag = true;
      continue;
    }
    // A value option fills its slot once. A null slot means the word is unknown for this mode.
    std::optional<std::string>* slot = a == "--rows" ? &rows : (holes && a == "--t") ? &t : nullptr;
    if (!slot) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    // The value is the next argument, which ++i consumes so that it is not parsed as an option.
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (slot->has_value()) return Fail(err, a + " ist doppelt angegeben.");
    *slot = args[++i];
  }
  if (!rows) return Fail(err, "Die Datei mit den Reihen fehlt (--rows).");
  int size = 0;
  if (holes) {
    if (!t) return Fail(err, "Die Größe der Kombinationen fehlt (--t 3 bis 6).");
    // from_chars must consume the whole text, so "4x" fails. Only 3 to 6 are accepted.
    const auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), size);
    if (t->empty() || ec != std::errc() || end != t->data() + t->size() || size < 3 || size > 6)
      return Fail(err, "--t erwartet 3, 4, 5 oder 6, nicht \"" + *t + "\".");
  }
  std::string message;
  const auto input = ReadRows(*rows, message);
  if (!input) {
    err << "kugelwerk-cli: " << message << "\n";
    return 2;
  }
  if (holes) {
    // With no rows at all there is nothing to enumerate, so holes fails with the shared message.
    if (input->R() == 0) {
      err << "kugelwerk-cli: " << kNothingToAnalyseMessage << "\n";
      return 2;
    }
    // Each hole goes out on its own line as it is found, and the callback returns true for every
    // one.
    ForEachHole(*input, size, banks, [&out](NumberSet hole) {
      out << NumberText(hole) << '\n';
      return true;
    });
    return 0;
  }
  // --coverage-only turns the hit analysis off and keeps only the coverage part.
  const AnalysisOptions options{banks, !coverageOnly};
  const AnalysisResult result = AnalyseRows(*input, options);
  if (!result.message.empty()) {
    err << "kugelwerk-cli: " << result.message << "\n";
    return 2;
  }
  const TextGrid table = ResultTable(result);
  // Row 0 and column 0 of the grid are skipped as cells; rows 1 to 10 print their title and then
  // four cells. A placeholder cell is printed as "-".
  for (int r = 1; r <= 10; ++r) {
    out << Trimmed(table.At(r, 0));
    for (int c = 1; c <= 4; ++c) {
      const std::string cell = Trimmed(table.At(r, c));
      out << ';' << (cell == kPlaceholderCell ? "-" : cell);
    }
    out << '\n';
  }
  out << "rating=" << result.rating << '\n';
  for (const std::string& line : SummaryLines(*input, result, options)) out << line << '\n';
  return 0;
}

}  // namespace kw
