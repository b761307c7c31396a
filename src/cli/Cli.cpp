#include "Cli.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "systems/CenterCatalog.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace {

const char* const kHelp =
    "kugelwerk-cli – Lottosysteme auf der Kommandozeile\n"
    "\n"
    "Aufruf:\n"
    "  kugelwerk-cli expand --slip S --numbers a,b,...\n"
    "      Gibt die Reihen des Systemschein-Systems S (1–21) über den Zahlen aus,\n"
    "      eine Reihe je Zeile, die Zahlen durch einzelne Leerzeichen getrennt.\n"
    "      Es müssen genau so viele Zahlen (1–49, verschieden) angegeben werden,\n"
    "      wie das System verarbeitet; Position i des Schemas ist die i-te Zahl.\n"
    "      1–11 sind VEW-Systeme (609, 710, 612, 610, 711, 622, 616, 626, 712,\n"
    "      VEW50, VEW101), 12–21 die Vollsysteme 007 bis 016.\n"
    "  kugelwerk-cli expand --system N --numbers a,b,... [--banks x,y]\n"
    "      Gibt die Reihen des Tipp-Center-Systems N (1–302) aus; die Zahlen und\n"
    "      die Bankzahlen werden aufsteigend verwendet.\n"
    "  kugelwerk-cli --help\n"
    "      Zeigt diese Hilfe.\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 2 bei falschen Angaben, 3 wenn ein System nicht verfügbar ist.\n";

struct Options {
  std::optional<int> slip, system;
  std::optional<std::vector<int>> numbers, banks;
};

std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::vector<int>> ParseList(const std::string& s) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    const std::size_t comma = s.find(',', start);
    const auto v = ParseInt(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!v) return std::nullopt;
    out.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// German message, or empty when the numbers are usable.
std::string CheckNumbers(const std::vector<int>& numbers, const char* what) {
  std::set<int> seen;
  for (int n : numbers) {
    if (n < 1 || n > 49) return std::string(what) + ": " + std::to_string(n) + " liegt nicht zwischen 1 und 49.";
    if (!seen.insert(n).second) return std::string(what) + ": " + std::to_string(n) + " kommt doppelt vor.";
  }
  return {};
}

void PrintRows(const std::vector<Row6>& rows, std::ostream& out) {
  for (const Row6& row : rows) {
    for (std::size_t c = 0; c < 6; ++c) out << (c ? " " : "") << row[c];
    out << '\n';
  }
}

int Fail(std::ostream& err, const std::string& message) {
  err << "kugelwerk-cli: " << message << "\n(kugelwerk-cli --help zeigt die Aufrufe.)\n";
  return 2;
}

int Expand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    const std::string& v = args[++i];
    if (a == "--slip") {
      o.slip = ParseInt(v);
      if (!o.slip) return Fail(err, "--slip erwartet eine Zahl von 1 bis 21, nicht \"" + v + "\".");
    } else if (a == "--system") {
      o.system = ParseInt(v);
      if (!o.system) return Fail(err, "--system erwartet eine Zahl von 1 bis 302, nicht \"" + v + "\".");
    } else if (a == "--numbers") {
      o.numbers = ParseList(v);
      if (!o.numbers) return Fail(err, "--numbers erwartet durch Kommas getrennte Zahlen, nicht \"" + v + "\".");
    } else if (a == "--banks") {
      o.banks = ParseList(v);
      if (!o.banks) return Fail(err, "--banks erwartet durch Kommas getrennte Zahlen, nicht \"" + v + "\".");
    } else {
      return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    }
  }
  if (o.slip.has_value() == o.system.has_value()) return Fail(err, "Bitte genau eines von --slip und --system angeben.");
  if (!o.numbers) return Fail(err, "Die Zahlen fehlen (--numbers).");
  if (auto m = CheckNumbers(*o.numbers, "--numbers"); !m.empty()) return Fail(err, m);

  if (o.slip) {
    if (o.banks) return Fail(err, "Systemschein-Systeme haben keine Bankzahlen.");
    if (!IsSlipSystem(*o.slip)) return Fail(err, "Das Systemschein-System muss zwischen 1 und 21 liegen.");
    const auto& s = ScheinSysteme()[static_cast<std::size_t>(*o.slip)];
    if (static_cast<int>(o.numbers->size()) != s.z)
      return Fail(err, "Das System " + s.name + " verarbeitet " + std::to_string(s.z) + " Zahlen, angegeben sind " +
                           std::to_string(o.numbers->size()) + ".");
    PrintRows(ExpandSlipSystem(*o.slip, *o.numbers), out);
    return 0;
  }

  if (*o.system < 1 || *o.system > kCenterSystemCount)
    return Fail(err, "Das Tipp-Center-System muss zwischen 1 und 302 liegen.");
  const TCenterSystem* system = CenterSystem(*o.system);
  if (!system) {
    err << "kugelwerk-cli: Die Tipp-Center-Systeme sind in dieser Version noch nicht enthalten.\n";
    return 3;
  }
  std::vector<int> P = *o.numbers, B = o.banks.value_or(std::vector<int>{});
  if (auto m = CheckNumbers(B, "--banks"); !m.empty()) return Fail(err, m);
  for (int b : B)
    if (std::find(P.begin(), P.end(), b) != P.end())
      return Fail(err, "Die Bankzahl " + std::to_string(b) + " steht auch unter --numbers.");
  if (static_cast<int>(P.size()) != system->z || static_cast<int>(B.size()) != system->bz)
    return Fail(err, "Das System " + std::to_string(*o.system) + " verarbeitet " + std::to_string(system->z) +
                         " Zahlen und " + std::to_string(system->bz) + " Bankzahlen.");
  std::sort(P.begin(), P.end());
  std::sort(B.begin(), B.end());
  PrintRows(ExpandCenterSystem(*o.system, P, B), out);
  return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Fail(err, "Es fehlt ein Befehl.");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << kHelp;
    return 0;
  }
  if (args[0] == "expand") return Expand(args, out, err);
  return Fail(err, "Unbekannter Befehl \"" + args[0] + "\".");
}

}  // namespace kw
