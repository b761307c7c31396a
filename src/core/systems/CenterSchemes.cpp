/*
 * Parses the compiled-in text of the tip-center catalogue and the list of unmet guarantees.
 * ForEachLine hands each non-comment line and its number to a visitor. ParseCenterSystems expects
 * systems 1..302 in order, each a header line followed, for systems that are not full, by exactly
 * r rows of ascending positions. The row count and position coverage of a system are checked when
 * the next header or the end of the text arrives. ParseUnmetGuarantees reads one entry per line in
 * ascending system order; both parsers report the first error with its line and empty their result
 * on failure.
 */
#include "systems/CenterSchemes.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

#include "common/Binomial.h"
#include "common/NumberText.h"

namespace kw {

namespace {

// Plain decimal digits without sign or leading zero, below 10^6.
std::optional<long> Digits(std::string_view s) {
  // At most six digits keep the value small; a leading zero is refused except for "0" itself, so
  // each number has exactly one spelling.
  if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  if (s.size() > 1 && s.front() == '0') return std::nullopt;
  long v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// "<key><digits>"
std::optional<long> Field(std::string_view token, std::string_view key) {
  // Only the exact key followed by digits passes: "r=12" with key "r=" gives 12, while "r= 12" or
  // "R=12" fail.
  if (!token.starts_with(key)) return std::nullopt;
  return Digits(token.substr(key.size()));
}

// Splits at every single space and keeps empty pieces: "1  2" gives "1", "", "2", and the empty
// piece then fails Digits, so tokens must be separated by exactly one space.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    out.push_back(line.substr(at, end - at));
    if (end == line.size()) return out;
    at = end + 1;
  }
}

// "-1", "-2" or a share 0.0000..100.0000 with exactly four decimals.
std::optional<double> HitValue(std::string_view s) {
  // The markers -1 and -2 are taken literally; TCenterSystem treats values below zero as not
  // stated.
  if (s == "-1") return -1.0;
  if (s == "-2") return -2.0;
  const std::size_t dot = s.find('.');
  // Exactly four characters must follow the dot: "12.5000" passes, "12.5" fails.
  if (dot == std::string_view::npos || s.size() - dot != 5) return std::nullopt;
  const auto whole = Digits(s.substr(0, dot));
  const auto decimals = s.substr(dot + 1);
  if (!whole || decimals.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // The format is checked by hand first; the number itself comes from ParseDecimal, and values
  // above 100 are refused.
  const auto parsed = ParseDecimal(s);
  if (!parsed) return std::nullopt;
  const double v = *parsed;
  if (v > 100.0) return std::nullopt;
  return v;
}

// Lines without their end, numbered from 1; calls visit(number, line) for lines that are no comment.
template <typename Visit>
bool ForEachLine(const std::string& text, Visit&& visit) {
  const std::string_view all(text);
  int number = 0;
  // A final newline ends the loop without an extra empty line; skipped comment lines still advance
  // the number, so errors point at the real line.
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = std::min(all.find('\n', at), all.size());
    std::string_view line = all.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with('#')) continue;
    // A visitor returning false stops the walk at once, and ForEachLine returns false.
    if (!visit(number, line)) return false;
  }
  return true;
}

}  // namespace

ParsedCenterCatalog ParseCenterSystems(const std::string& text) {
  ParsedCenterCatalog out;
  CenterCatalog& c = out.catalog;
  std::string error;
  int errorLine = 0;
  // fail keeps the line and message and returns false, so the visitor can return fail(...) and
  // stop reading.
  auto fail = [&](int line, std::string what) {
    errorLine = line;
    error = std::move(what);
    return false;
  };

  int headerLine = 0;
  // rows holds each row's position mask to catch duplicates; used ORs all masks of the current
  // system so complete can check that every position 1..z appears somewhere.
  std::set<std::uint64_t> rows;
  std::uint64_t used = 0;
  // Checks that only show once all rows of the current system are read.
  auto complete = [&]() -> std::string {
    // Checks the system read last: a system that is not full must have read exactly r rows and
    // used every position from 1 to z.
    if (c.systems.empty()) return {};
    const int n = static_cast<int>(c.systems.size());
    const TCenterSystem& s = c.systems.back();
    if (IsFullCenterSystem(n)) return {};
    const auto read = c.schemes.back().size();
    if (read != static_cast<std::size_t>(s.r))
      return "System " + std::to_string(n) + " hat " + std::to_string(read) + " statt " + std::to_string(s.r) +
             " Reihen";
    for (int p = 1; p <= s.z; ++p)
      if ((used & (std::uint64_t{1} << p)) == 0)
        return "System " + std::to_string(n) + ": Position " + std::to_string(p) + " kommt in keiner Reihe vor";
    return {};
  };

  int lastLine = 0;
  const bool read = ForEachLine(text, [&](int number, std::string_view line) {
    lastLine = number;
    if (line.starts_with("system")) {
      // A new header first closes the previous system, whose problem is reported at that system's
      // header line rather than the current one.
      if (const std::string problem = complete(); !problem.empty()) return fail(headerLine, problem);
      const int n = static_cast<int>(c.systems.size()) + 1;
      if (n > kCenterSystemCount) return fail(number, "nach System 302 folgt kein weiteres System");
      const auto t = Split(line);
      const std::string expected = "system " + std::to_string(n) + " z=<z> r=<r> bz=<bz> treffer=<3> <4> <5> <6>";
      // The header needs nine single-space tokens and must carry the next number in sequence, so
      // systems can be neither skipped nor reordered.
      if (t.size() != 9 || t[0] != "system" || Digits(t[1]) != n)
        return fail(number, "erwartet \"" + expected + "\", gefunden \"" + std::string(line) + "\"");
      const auto z = Field(t[2], "z="), r = Field(t[3], "r="), bz = Field(t[4], "bz=");
      if (!z || !r || !bz || !t[5].starts_with("treffer="))
        return fail(number, "erwartet \"" + expected + "\", gefunden \"" + std::string(line) + "\"");
      TCenterSystem s{static_cast<int>(*z), static_cast<int>(*r), static_cast<int>(*bz), {}};
      // Up to three bank numbers, enough other numbers to fill a row's 6-bz places, at most 49
      // numbers in all, and at least one row; e.g. bz=2 needs z of at least 4.
      if (s.bz > 3 || s.z < 6 - s.bz || s.z + s.bz > 49 || s.r < 1)
        return fail(number, "System " + std::to_string(n) + ": z, r oder bz außerhalb des Bereichs");
      // A full system plays every (6-bz)-subset of z, so r must equal their count; e.g. z=10 with
      // bz=2 requires r = C(10,4) = 210.
      if (IsFullCenterSystem(n) && Binomial(s.z, 6 - s.bz) != static_cast<std::uint64_t>(s.r))
        return fail(number, "Vollsystem " + std::to_string(n) + ": r ist nicht C(z, 6 - bz)");
      // substr(8) strips the eight characters of "treffer=" from the first value; the other three
      // are bare tokens.
      const std::string_view values[] = {t[5].substr(8), t[6], t[7], t[8]};
      for (std::size_t i = 0; i < 4; ++i) {
        const auto v = HitValue(values[i]);
        if (!v)
          return fail(number, "Trefferwert \"" + std::string(values[i]) +
                                  "\" ist weder -1, -2 noch ein Anteil mit vier Nachkommastellen");
        s.treffer[i] = *v;
      }
      c.systems.push_back(s);
      // Each header appends an empty scheme, keeping schemes index-aligned with systems, and
      // resets the duplicate and coverage state for the new system.
      c.schemes.emplace_back();
      headerLine = number;
      rows.clear();
      used = 0;
      return true;
    }

    // Every line that is no header must start with a digit; an empty line is refused here, not
    // skipped.
    if (line.empty() || line.front() < '0' || line.front() > '9')
      return fail(number, "unbekannte Zeile \"" + std::string(line) + "\"");
    if (c.systems.empty()) return fail(number, "Reihe vor dem ersten Systemkopf");
    const int n = static_cast<int>(c.systems.size());
    const TCenterSystem& s = c.systems.back();
    if (IsFullCenterSystem(n))
      return fail(number, "Reihe nach dem Kopf von Vollsystem " + std::to_string(n) + ", das keine speichert");
    auto& scheme = c.schemes.back();
    // Checked before the row is added, so an extra row is reported at its own line; too few rows
    // show up only in complete.
    if (scheme.size() == static_cast<std::size_t>(s.r))
      return fail(number, "System " + std::to_string(n) + " hat mehr als " + std::to_string(s.r) + " Reihen");
    const auto fields = Split(line);
    const std::size_t width = static_cast<std::size_t>(6 - s.bz);
    if (fields.size() != width)
      return fail(number, "keine Reihe aus " + std::to_string(width) + " durch je ein Leerzeichen getrennten Positionen");
    SchemeRow row{};
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const auto p = Digits(fields[i]);
      if (!p) return fail(number, "keine Reihe aus " + std::to_string(width) + " durch je ein Leerzeichen getrennten Positionen");
      if (*p < 1 || *p > s.z)
        return fail(number, "Position " + std::to_string(*p) + " liegt nicht in 1.." + std::to_string(s.z));
      // Strictly ascending positions give each row its own mask, so equal masks mean a repeated
      // row; e.g. "1 2 5 7" sets bits 1, 2, 5 and 7, and positions up to 49 fit 64 bits.
      if (i > 0 && *p <= row[i - 1]) return fail(number, "Positionen nicht aufsteigend");
      row[i] = static_cast<std::uint8_t>(*p);
      mask |= std::uint64_t{1} << *p;
    }
    if (!rows.insert(mask).second) return fail(number, "Reihe kommt doppelt vor");
    used |= mask;
    scheme.push_back(row);
    return true;
  });

  // After a clean walk the last system still needs complete, and the text must have reached all
  // 302 systems; a short text is reported one line past its end.
  if (read) {
    if (const std::string problem = complete(); !problem.empty())
      fail(headerLine, problem);
    else if (c.systems.size() != static_cast<std::size_t>(kCenterSystemCount))
      fail(lastLine + 1, "Text endet vor System " + std::to_string(c.systems.size() + 1));
  }
  // Any error drops the partial catalogue, so callers get either all systems or none.
  if (!error.empty()) {
    out.catalog = {};
    out.error = "Zeile " + std::to_string(errorLine) + ": " + error;
  }
  return out;
}

ParsedUnmet ParseUnmetGuarantees(const std::string& text) {
  ParsedUnmet out;
  int last = 0;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (line.empty()) return true;
    const auto t = Split(line);
    UnmetGuarantee u;
    // Fewer than four tokens leave n, x and rows empty, so the line is refused below.
    const auto n = t.size() >= 4 ? Digits(t[0]) : std::nullopt;
    const auto x = t.size() >= 4 ? Field(t[1], "X=") : std::nullopt;
    std::optional<long> rows;
    // The third token sets the kind: "impossible" takes its row count from "bound=", "open" from
    // "reached_at="; any other word leaves rows empty and is refused.
    if (t.size() >= 4 && t[2] == "impossible") {
      u.impossible = true;
      rows = Field(t[3], "bound=");
    } else if (t.size() >= 4 && t[2] == "open") {
      rows = Field(t[3], "reached_at=");
    }
    // System numbers must strictly increase across entries, so each system appears at most once;
    // hits must lie in 3..6.
    if (!n || !x || !rows || *n <= last || *n > kCenterSystemCount || *x < 3 || *x > 6) {
      out.error = "Zeile " + std::to_string(number) + ": \"" + std::string(line) + "\" ist kein Eintrag";
      return false;
    }
    last = static_cast<int>(*n);
    u.system = last;
    u.hits = static_cast<int>(*x);
    u.rows = *rows;
    // Tokens after the fourth are joined with single spaces into the free-text reason.
    for (std::size_t i = 4; i < t.size(); ++i) u.reason += (i > 4 ? " " : "") + std::string(t[i]);
    out.entries.push_back(u);
    return true;
  });
  // On error the entries already read are discarded; unlike ParseCenterSystems, empty lines were
  // skipped here.
  if (!out.error.empty()) out.entries.clear();
  return out;
}

}  // namespace kw
