/*
 * Parses the compiled-in slip-scheme text into per-system row lists and serves them through
 * SlipScheme. ParseSlipSchemes reads the lines once: headers must come in order
 * 1..kSlipSystemCount and match HeaderOf exactly, rows are accepted only for reduced systems,
 * ParseRow checks each row, and the complete lambda checks each finished system. The first problem
 * drops all schemes and names its line. SlipScheme parses once into a static and aborts the
 * program if the text is faulty.
 */
#include "systems/Schemes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "systems/SlipSystems.h"

namespace kw {

namespace {

std::string HeaderOf(int s) {
  const TScheinSystem& system = ScheinSysteme()[static_cast<std::size_t>(s)];
  // The header line is compared as exact text, so even an extra blank fails.
  return "slip " + std::to_string(s) + " name=" + system.name + " z=" + std::to_string(system.z) +
         " r=" + std::to_string(system.r);
}

// Six positions 1..z, single blanks, strictly ascending; an error text otherwise.
std::string ParseRow(std::string_view line, int z, SchemeRow& row) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    // A field ends at the next blank or at the line end; a double or trailing blank leaves an
    // empty field, which is an error.
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view field = line.substr(at, end - at);
    // At most two digits keeps stoi from overflowing and keeps positions below 100, so they fit in
    // uint8_t.
    if (field.empty() || field.size() > 2 || field.find_first_not_of("0123456789") != std::string_view::npos)
      return "keine Reihe aus sechs durch je ein Leerzeichen getrennten Positionen";
    const int p = std::stoi(std::string(field));
    if (p < 1 || p > z) return "Position " + std::to_string(p) + " liegt nicht in 1.." + std::to_string(z);
    // Checked after the range check, so a seventh valid position reports too many positions.
    if (count == row.size()) return "mehr als sechs Positionen";
    if (count > 0 && p <= row[count - 1]) return "Positionen nicht aufsteigend";
    row[count++] = static_cast<std::uint8_t>(p);
    if (end == line.size()) break;
    at = end + 1;
  }
  if (count != row.size()) return "weniger als sechs Positionen";
  return {};
}

}  // namespace

ParsedSlipSchemes ParseSlipSchemes(const std::string& text) {
  ParsedSlipSchemes out;
  auto fail = [&out](int line, const std::string& what) {
    // The schemes are cleared so that no partial result is returned; fail returns out for the
    // caller to return.
    out.schemes = {};
    out.error = "Zeile " + std::to_string(line) + ": " + what;
    return out;
  };

  int system = 0;      // number of the last header read
  int headerLine = 0;  // its line
  // rows holds the masks of the current system's rows to find duplicates; used collects every
  // position they touch.
  std::set<std::uint64_t> rows;
  std::uint64_t used = 0;
  // Checks that only show once all rows of the current system are read.
  auto complete = [&]() -> std::string {
    // Full systems, and system 0 before any header, have no rows to check.
    if (!IsReducedSlipSystem(system)) return {};
    const TScheinSystem& s = ScheinSysteme()[static_cast<std::size_t>(system)];
    const auto read = out.schemes[static_cast<std::size_t>(system)].size();
    if (read != static_cast<std::size_t>(s.r))
      return "System " + std::to_string(system) + " hat " + std::to_string(read) + " statt " + std::to_string(s.r) +
             " Reihen";
    for (int p = 1; p <= s.z; ++p)
      if ((used & (std::uint64_t{1} << p)) == 0)
        return "System " + std::to_string(system) + ": Position " + std::to_string(p) + " kommt in keiner Reihe vor";
    return {};
  };

  const std::string_view all(text);
  int lineNumber = 0;
  // at = end + 1 moves past the newline; after the last line it moves past the end and stops the
  // loop.
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = std::min(all.find('\n', at), all.size());
    std::string_view line = all.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // Allows CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A '#' is a comment only at the start of a line.
    if (line.starts_with('#')) continue;

    if (line.starts_with("slip")) {
      // A new header first closes the previous system; its error is reported at that system's
      // header line.
      if (const std::string problem = complete(); !problem.empty()) return fail(headerLine, problem);
      if (system == kSlipSystemCount) return fail(lineNumber, "nach System 21 folgt kein weiteres System");
      ++system;
      if (line != HeaderOf(system))
        return fail(lineNumber, "erwartet \"" + HeaderOf(system) + "\", gefunden \"" + std::string(line) + "\"");
      headerLine = lineNumber;
      rows.clear();
      used = 0;
      continue;
    }

    // Blank lines are errors, not skipped.
    if (line.empty() || line.front() < '0' || line.front() > '9')
      return fail(lineNumber, "unbekannte Zeile \"" + std::string(line) + "\"");
    if (system == 0) return fail(lineNumber, "Reihe vor dem ersten Systemkopf");
    if (!IsReducedSlipSystem(system))
      return fail(lineNumber, "Reihe nach dem Kopf von Vollsystem " + std::to_string(system) + ", das keine speichert");
    const TScheinSystem& s = ScheinSysteme()[static_cast<std::size_t>(system)];
    auto& scheme = out.schemes[static_cast<std::size_t>(system)];
    // The row count is checked before parsing, so an extra row is reported at its own line.
    if (scheme.size() == static_cast<std::size_t>(s.r))
      return fail(lineNumber, "System " + std::to_string(system) + " hat mehr als " + std::to_string(s.r) + " Reihen");
    SchemeRow row{};
    if (const std::string problem = ParseRow(line, s.z, row); !problem.empty()) return fail(lineNumber, problem);
    std::uint64_t mask = 0;
    // Rows are ascending, so equal masks mean equal rows and the set finds duplicates.
    for (std::uint8_t p : row) mask |= std::uint64_t{1} << p;
    if (!rows.insert(mask).second) return fail(lineNumber, "Reihe kommt doppelt vor");
    used |= mask;
    scheme.push_back(row);
  }

  // The last system gets no later header, so it is closed here.
  if (const std::string problem = complete(); !problem.empty()) return fail(headerLine, problem);
  // The missing system is reported one line past the end of the text.
  if (system != kSlipSystemCount) return fail(lineNumber + 1, "Text endet vor System " + std::to_string(system + 1));
  return out;
}

std::span<const SchemeRow> SlipScheme(int s) {
  // The static is initialized once, on the first call; C++ makes this initialization thread-safe.
  static const ParsedSlipSchemes embedded = [] {
    ParsedSlipSchemes parsed = ParseSlipSchemes(kSlipSystemsText);
    if (!parsed.error.empty()) {
      // The text is compiled in, so this is a build defect; the scheme tests report it in detail.
      std::fprintf(stderr, "Kugelwerk: eingebaute Systemschemata fehlerhaft: %s\n", parsed.error.c_str());
      std::abort();
    }
    return parsed;
  }();
  // Full systems and numbers outside 1..11 get an empty span; index 0 is never filled.
  if (!IsReducedSlipSystem(s)) return {};
  return embedded.schemes[static_cast<std::size_t>(s)];
}

}  // namespace kw
