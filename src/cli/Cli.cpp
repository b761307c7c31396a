/*
 * Dispatches the kugelwerk-cli commands and carries out most of them itself. RunCli first answers
 * help requests, then hands the whole argument vector to one function per command. Each function
 * parses its own options, allows each option once, reports bad input through Fail and returns an
 * exit code. Commands that need draws share LoadDayDraws, which uses --data or the default user
 * folder (seeding it from the installation) and loads one weekday's draws. evaluate and syndicate
 * share ParseTicketPeriod for their tickets, day and date span. Results go to out and messages to
 * err.
 */
#include "Cli.h"

#include "CliMessages.h"

#include "AnalyseCli.h"
#include "ImportCli.h"
#include "PopularityCli.h"
#include "SlipsCli.h"
#include "UpdateCli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <system_error>

#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "data/QuotaRecord.h"
#include "data/TicketRecord.h"
#include "evaluation/Evaluation.h"
#include "generator/Generator.h"
#include "statistics/DrawStatistics.h"
#include "systems/CenterCatalog.h"
#include "systems/Expansion.h"
#include "syndicate/Statement.h"
#include "systems/SlipSystems.h"
#include "common/DataFolder.h"
#include "common/NumberText.h"
#include "tipcenter/BudgetSearch.h"

namespace kw {

namespace {

// Per-command help text. FullHelp shows it through CliHelpSections, and RunCli shows it alone for
// "expand --help".
const char* const kExpandHelp =
    "  kugelwerk-cli expand --slip S --numbers a,b,...\n"
    "      Gibt die Reihen des Systemschein-Systems S (1–21) über den Zahlen aus,\n"
    "      eine Reihe je Zeile, die Zahlen durch einzelne Leerzeichen getrennt.\n"
    "      Es müssen genau so viele Zahlen (1–49, verschieden) angegeben werden,\n"
    "      wie das System verarbeitet; Position i des Schemas ist die i-te Zahl.\n"
    "      1–11 sind VEW-Systeme (609, 710, 612, 610, 711, 622, 616, 626, 712,\n"
    "      VEW50, VEW101), 12–21 die Vollsysteme 007 bis 016. Die Reihen der\n"
    "      VEW-Systeme 3–11 sind eigene Abwicklungsschemata von Kugelwerk; ein echter\n"
    "      Systemschein wird nach der amtlichen Tabelle ausgewertet.\n"
    "  kugelwerk-cli expand --system N --numbers a,b,... [--banks x,y]\n"
    "      Gibt die Reihen des Tipp-Center-Systems N (1–302) aus; die Zahlen und\n"
    "      die Bankzahlen werden aufsteigend verwendet.\n";

const char* const kCatalogHelp =
    "  kugelwerk-cli catalog [--system N]\n"
    "      Gibt den Tipp-Center-Katalog aus (oder nur System N): je System eine Zeile\n"
    "      mit Nummer, z (Zahlen ohne Bankzahlen), r (Reihen), bz (Bankzahlen) und dem\n"
    "      Trefferbild für 3, 4, 5 und 6 Treffer in Prozent (100 = Garantie,\n"
    "      -1 und -2 = keine Angabe).\n";

const char* const kEvaluateHelp =
    "  kugelwerk-cli evaluate --tickets DATEI.kgl --day sa|mi --from JJJJ-MM-TT --to JJJJ-MM-TT\n"
    "                [--data ORDNER]\n"
    "      Wertet jeden Spielschein der Datei gegen jede gespeicherte Ziehung des Samstags\n"
    "      (sa) oder Mittwochs (mi) von --from bis --to aus, jede Ziehung nach dem\n"
    "      Gewinnplan ihres Datums. Ausgabe als CSV: je Ziehung und Schein eine Zeile\n"
    "      date,ticket,plan,k1,...,k9,lotto,spiel77,super6,estimated (k1–k9 = Reihen in\n"
    "      den Gewinnklassen 1–9, k9 leer im alten Plan; Beträge in Euro mit Punkt, auf\n"
    "      den Cent genau), zuletzt die Zeile total mit den Summen der drei Beträge.\n"
    "      estimated ist 1, wenn in einem Betrag der Zeile eine geschätzte Quote steckt\n"
    "      (für die Ziehung und Gewinnklasse ist keine Quote gespeichert oder die Klasse\n"
    "      war unbesetzt; gerechnet ist dann mit einer durchschnittlichen Quote), sonst 0;\n"
    "      in der Zeile total ist es 1, wenn eine Zeile 1 hat.\n"
    "      Enthält ein Schein eines der VEW-Systeme 3–11, steht auf der Fehlerausgabe\n"
    "      ein Hinweis, dass deren Reihen eigene Abwicklungsschemata sind.\n"
    "      Ohne --data gilt der Datenordner des Programms ($XDG_DATA_HOME oder\n"
    "      ~/.local/share, dazu /Kugelwerk); fehlende Dateien kommen aus der Installation.\n";

const char* const kSyndicateHelp =
    "  kugelwerk-cli syndicate --tickets DATEI.kgl --day sa|mi --from JJJJ-MM-TT --to JJJJ-MM-TT\n"
    "                [--data ORDNER]\n"
    "      Die Abrechnung jeder Tippgemeinschaft, deren Spielscheine in der Datei stehen, über\n"
    "      die gespeicherten Ziehungen des Tages von --from bis --to, nach der Tabelle\n"
    "      Tippgemeinschaften.csv im Datenordner. Je Tippgemeinschaft (aufsteigend) die Zeile\n"
    "      syndicate NR NAME shares=S draws=D winnings=W payout=P rest=R, dann je Mitspieler\n"
    "      member NR NAME shares=A stake=E share=G balance=B; alle Beträge in Cent. W: die\n"
    "      Gewinne aller drei Spiele ihrer Scheine, P: W abzüglich der Provision (abgerundet),\n"
    "      E: Anteile mal Preis je Anteil mal D, G: P mal Anteile durch S (abgerundet),\n"
    "      B = G - E, R: was in der Kasse bleibt. Ein Schein einer unbekannten\n"
    "      Tippgemeinschaft wird auf der Fehlerausgabe genannt und ausgelassen. Rückgabewert 1,\n"
    "      wenn die Tabelle oder die Spielschein-Datei nicht lesbar ist.\n";

const char* const kSuggestHelp =
    "  kugelwerk-cli suggest --numbers N [--banks K] --budget E [--preselected R]\n"
    "      Sucht wie \"Tipp suchen\" im Tipp-Center die Systeme für N gewählte Zahlen,\n"
    "      davon K Bankzahlen (ohne --banks: keine), und ein Budget von E Euro\n"
    "      (ganze Euro, 8 bis 9.999). Erste Zeile: rows=<Reihen> band=<von>..<bis>, die\n"
    "      Reihen, die das Budget bezahlt (1,20 Euro je Reihe), und der Bereich ±20 %.\n"
    "      Danach entweder full-system <N> <Preis>, wenn das Budget das Vollsystem der\n"
    "      N Zahlen bezahlt (Preis in Euro mit Punkt), oder je passendes System eine\n"
    "      Zeile system <Nummer> z=<Zahlen ohne Bankzahlen> bz=<Bankzahlen> r=<Reihen>\n"
    "      in der Reihenfolge der Ergebnisseiten, oder, wenn keines passt, die Zeile\n"
    "      alternatives und die Systeme der drei Alternativlisten (nach Tippzahlen,\n"
    "      nach Bankzahlen, nach Spielreihen), je Zeile l1, l2 oder l3 und die Nummer.\n"
    "      --preselected R: Ist ein System vorausgewählt, zählen statt des Bereichs\n"
    "      nur Systeme mit genau dessen Reihenzahl R.\n";
const char* const kGenerateHelp =
    "  kugelwerk-cli generate --numbers N --rows T [--bank a,b,...] [--killer a,b,...]\n"
    "                [--favourite a,b,...] [--seed S]\n"
    "      Zieht T verschiedene Zufallsreihen (1–9999) aus je N Zahlen (6–32, Bankzahlen\n"
    "      eingeschlossen): Jede Reihe enthält alle Bankzahlen und keinen Quotenkiller,\n"
    "      jeder Favorit liegt doppelt in der Lostrommel. Es gelten dieselben Grenzen wie\n"
    "      im Zufallsgenerator des Programms. Ausgabe: die zwei Kopfzeilen, dann je Reihe\n"
    "      eine Zeile, die Zahlen aufsteigend. Derselbe --seed (ganze Zahl ab 0) ergibt\n"
    "      dieselben Reihen; ohne --seed wird jedes Mal neu gezogen.\n";

const char* const kStatsHelp =
    "  kugelwerk-cli stats --day sa|mi [--period N] [--data ORDNER]\n"
    "      Statistik der letzten N Ziehungen des Samstags (sa) oder Mittwochs (mi), ohne\n"
    "      --period aller Ziehungen: je Zahl eine Zeile number=X count=H class=K gap=A\n"
    "      (H = Häufigkeit, K = Klasse 1–7 nach Standardabweichungen um den Erwartungswert,\n"
    "      A = seit so vielen Ziehungen ausgeblieben, über alle Ziehungen), dann die Zeile\n"
    "      thresholds T1 T2 T3 L1 L2 L3 und für L = 2 bis 6 die Zeile\n"
    "      neighbours L=L r(1) ... r(50-L): wie oft die Nachbarn s bis s+L-1 gezogen wurden.\n"
    "      --data wie bei evaluate.\n";

const char* const kCombosHelp =
    "  kugelwerk-cli combos --day sa|mi --k K [--period N] [--data ORDNER]\n"
    "      Die 500 häufigsten (top) und 500 seltensten (flop) Kombinationen aus K = 2 bis 5\n"
    "      Zahlen in den letzten N Ziehungen (ohne --period in allen): je Eintrag eine Zeile\n"
    "      top POS ZAHLEN HÄUFIGKEIT, danach flop POS ZAHLEN HÄUFIGKEIT.\n"
    "      --data wie bei evaluate.\n";

const char* const kExitCodes =
    "Rückgabewert: 0 bei Erfolg, 1 wenn der Datenordner nicht nutzbar ist oder keine\n"
    "Ziehungen des Tages enthält, 2 bei falschen Angaben.\n";

// Joins the sections in the order CliHelpSections lists them, then adds the general lines and the
// exit codes.
std::string FullHelp() {
  std::string sections;
  for (const CliHelpSection& section : CliHelpSections()) sections += section.text;
  return std::string("kugelwerk-cli – Lottosysteme auf der Kommandozeile\n\nAufruf:\n") + sections +
         "  kugelwerk-cli --help, kugelwerk-cli BEFEHL --help\n"
         "      Zeigt diese Hilfe oder nur die des Befehls.\n"
         "\n" +
         "Jede Angabe darf nur einmal vorkommen.\n" + kExitCodes;
}

// Help for one command: its section followed by the exit codes.
std::string CommandHelp(const char* section) {
  return std::string("Aufruf:\n") + section + "\n" + kExitCodes;
}

// "--help" or "-h" anywhere after the command asks for that command's help.
bool AsksForHelp(const std::vector<std::string>& args) {
  // Scanning starts after args[0], so the command word itself never counts. RunCli has already
  // made sure args is not empty.
  return std::any_of(args.begin() + 1, args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// Each field stays empty until its option is given, which lets Expand tell "missing" from "given".
struct Options {
  std::optional<int> slip, system;
  std::optional<std::vector<int>> numbers, banks;
};

// The whole string must be one int. "", "12a", " 3", "+3" and values out of int range all give
// nullopt.
std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Splits on commas, and every piece must parse. For example, "3,17" reads "3", then "17" after the
// comma, and stops at npos. "", "1,,2" and "1,2," each hit an empty piece and fail.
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
  // Reports the first number, in input order, that is out of 1 to 49 or repeated. An empty list
  // passes.
  std::set<int> seen;
  for (int n : numbers) {
    if (n < 1 || n > 49) return std::string(what) + ": " + std::to_string(n) + " liegt nicht zwischen 1 und 49.";
    if (!seen.insert(n).second) return std::string(what) + ": " + std::to_string(n) + " kommt doppelt vor.";
  }
  return {};
}

// Prints each row as six numbers separated by single spaces, with no trailing space.
void PrintRows(const std::vector<Row6>& rows, std::ostream& out) {
  for (const Row6& row : rows) {
    for (std::size_t c = 0; c < 6; ++c) out << (c ? " " : "") << row[c];
    out << '\n';
  }
}

// The given set rejects a repeated option before its value is parsed. Option values are only
// checked for syntax here; their meaning is checked after the loop.
int Expand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::set<std::string> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool known = a == "--slip" || a == "--system" || a == "--numbers" || a == "--banks";
    if (!known) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (!given.insert(a).second) return Fail(err, a + " ist doppelt angegeben.");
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
    } else {
      o.banks = ParseList(v);
      if (!o.banks) return Fail(err, "--banks erwartet durch Kommas getrennte Zahlen, nicht \"" + v + "\".");
    }
  }
  // Exactly one of --slip and --system must be present, so both or neither fail.
  if (o.slip.has_value() == o.system.has_value()) return Fail(err, "Bitte genau eines von --slip und --system angeben.");
  if (!o.numbers) return Fail(err, "Die Zahlen fehlen (--numbers).");
  if (auto m = CheckNumbers(*o.numbers, "--numbers"); !m.empty()) return Fail(err, m);

  if (o.slip) {
    // Slip systems take no banks. Their table is indexed directly by the slip number once
    // IsSlipSystem has accepted it.
    if (o.banks) return Fail(err, "Systemschein-Systeme haben keine Bankzahlen.");
    if (!IsSlipSystem(*o.slip)) return Fail(err, "Das Systemschein-System muss zwischen 1 und 21 liegen.");
    const auto& s = ScheinSysteme()[static_cast<std::size_t>(*o.slip)];
    if (static_cast<int>(o.numbers->size()) != s.z)
      return Fail(err, "Das System " + s.name + " verarbeitet " + std::to_string(s.z) + " Zahlen, angegeben sind " +
                           std::to_string(o.numbers->size()) + ".");
    PrintRows(ExpandSlipSystem(*o.slip, *o.numbers), out);
    return 0;
  }

  // The range check comes first, so CenterSystem is asked only for numbers 1 to
  // kCenterSystemCount.
  if (*o.system < 1 || *o.system > kCenterSystemCount)
    return Fail(err, "Das Tipp-Center-System muss zwischen 1 und 302 liegen.");
  // The catalogue is compiled in (its tests check it is whole), so every number in range has a system.
  const TCenterSystem* system = CenterSystem(*o.system);
  // Banks default to none. They must be valid numbers, must not appear under --numbers, and both
  // counts must match the system's z and bz exactly.
  std::vector<int> P = *o.numbers, B = o.banks.value_or(std::vector<int>{});
  if (auto m = CheckNumbers(B, "--banks"); !m.empty()) return Fail(err, m);
  for (int b : B)
    if (std::find(P.begin(), P.end(), b) != P.end())
      return Fail(err, "Die Bankzahl " + std::to_string(b) + " steht auch unter --numbers.");
  if (static_cast<int>(P.size()) != system->z || static_cast<int>(B.size()) != system->bz)
    return Fail(err, "Das System " + std::to_string(*o.system) + " verarbeitet " + std::to_string(system->z) +
                         " Zahlen und " + std::to_string(system->bz) + " Bankzahlen.");
  // Numbers and banks are sorted ascending, so the order the user typed them in does not change
  // the rows.
  std::sort(P.begin(), P.end());
  std::sort(B.begin(), B.end());
  PrintRows(ExpandCenterSystem(*o.system, P, B), out);
  return 0;
}

// --- catalog -------------------------------------------------------------------------

int Catalog(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Without --system every catalogue system is listed; with it, first and last narrow to the one
  // number.
  int first = 1, last = kCenterSystemCount;
  bool given = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--system") return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (given) return Fail(err, a + " ist doppelt angegeben.");
    given = true;
    const auto n = ParseInt(args[++i]);
    if (!n || *n < 1 || *n > kCenterSystemCount)
      return Fail(err, "Das Tipp-Center-System muss zwischen 1 und 302 liegen.");
    first = last = *n;
  }
  out << "nr z r bz 3 4 5 6\n";
  for (int n = first; n <= last; ++n) {
    const TCenterSystem& s = *CenterSystem(n);
    out << n << ' ' << s.z << ' ' << s.r << ' ' << s.bz;
    for (double t : s.treffer) {
      // Negative hit values are printed without decimals, for example -1; all others get four
      // decimals.
      out << ' ' << FixedDecimal(t, t < 0 ? 0 : 4);
    }
    out << '\n';
  }
  return 0;
}

// --- evaluate ------------------------------------------------------------------------

namespace fs = std::filesystem;

// The files the installation puts into the data folder.
const std::vector<std::string>& InstalledDataFiles() {
  // Built once on first use and shared by every later call.
  static const std::vector<std::string> names = {kSaturdayBaseFile,  kSaturdayNewFile,       kWednesdayFile,
                                                 kSaturdayQuotaFile, kSaturdayBaseQuotaFile, kWednesdayQuotaFile};
  return names;
}

// Uses a "data" folder next to the program when it holds the Saturday base file. Otherwise it uses
// share/kugelwerk one level up, so a program in /usr/bin looks in /usr/share/kugelwerk.
fs::path ShippedFolder(const fs::path& programFile) {
  const fs::path dir = programFile.parent_path();
  std::error_code ec;
  if (fs::is_regular_file(dir / "data" / kSaturdayBaseFile, ec)) return dir / "data";
  return dir.parent_path() / "share" / "kugelwerk";
}

// The program's data folder: $XDG_DATA_HOME/Kugelwerk, else ~/.local/share/Kugelwerk.
std::optional<fs::path> DefaultDataFolder() {
  // XDG_DATA_HOME counts only when it is set, non-empty and absolute; otherwise HOME decides. With
  // neither, there is no folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "Kugelwerk";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "Kugelwerk";
  return std::nullopt;
}

// Zero-padded ISO form, for example 2013-05-04.
std::string IsoDate(DateValue date) {
  const Ymd d = YmdFromDate(date);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// The magnitude is taken as unsigned, so even the most negative value negates without overflow.
// For example, -1234 gives "-12.34" and 5 gives "0.05".
std::string CentsText(long long cents) {
  const unsigned long long a =
      cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", cents < 0 ? "-" : "", a / 100, a % 100);
  return buf;
}

// The draws of one day from the given data folder, or the program's own (seeded from the
// installation). Returns the exit code on failure, with the message written to err.
int LoadDayDraws(const std::optional<std::string>& data, bool saturday, const fs::path& programFile,
                 std::ostream& err, fs::path& dataDir, DrawTable& draws) {
  // A folder given with --data must already exist; it is never created or seeded. The default
  // folder is created, and missing installation files are copied into it.
  if (data) {
    dataDir = *data;
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) return Fail(err, "Den Datenordner " + dataDir.string() + " gibt es nicht.");
  } else {
    const auto folder = DefaultDataFolder();
    if (!folder)
      return FailData(err, "Ich finde keinen Datenordner, da weder XDG_DATA_HOME noch HOME gesetzt ist.\n\n"
                           "Bitte geben Sie ihn mit --data an.");
    dataDir = *folder;
    std::error_code ec;
    CreatePrivateFolder(dataDir);
    if (!fs::is_directory(dataDir, ec))
      return FailData(err, "Ich kann den Datenordner " + dataDir.string() + " nicht anlegen.");
    if (auto e = SeedMissingFiles(ShippedFolder(programFile), dataDir, InstalledDataFiles()); !e.empty())
      return FailData(err, e);
  }
  DrawLoadReport loaded;
  // Loads only the requested weekday. The first load error stops the command, while notices are
  // only echoed to err.
  draws = saturday ? LoadSaturdayDraws(dataDir, nullptr, &loaded) : LoadWednesdayDraws(dataDir, nullptr, &loaded);
  // A refused file would silently leave its draws out.
  if (!loaded.errors.empty()) return FailData(err, loaded.errors.front());
  for (const std::string& notice : loaded.notices) err << "kugelwerk-cli: " << notice << "\n";
  // A folder with no draws of that day is an error rather than empty output.
  if (draws.empty())
    return FailData(err, "Im Datenordner " + dataDir.string() + " finde ich keine Ziehungen des " +
                             (saturday ? "Samstags." : "Mittwochs."));
  return 0;
}

// The raw option texts and the parsed dates; the dates are set only after the texts pass parsing.
struct EvaluateOptions {
  std::optional<std::string> tickets, day, from, to, data;
  std::optional<DateValue> fromDate, toDate;
};

// --tickets, --day, --from, --to and --data of evaluate and syndicate; 0 when they are fine, else
// the exit code with the reason told. `period` names the span in the messages.
int ParseTicketPeriod(const std::vector<std::string>& args, std::ostream& err, const std::string& period,
                      EvaluateOptions& o) {
  // Same slot scheme as in the other commands: a null slot means unknown, and a filled slot means
  // the option was given twice.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string>* slot = a == "--tickets" ? &o.tickets
                                       : a == "--day"   ? &o.day
                                       : a == "--from"  ? &o.from
                                       : a == "--to"    ? &o.to
                                       : a == "--data"  ? &o.data
                                                        : nullptr;
    if (!slot) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (slot->has_value()) return Fail(err, a + " ist doppelt angegeben.");
    *slot = args[++i];
  }
  if (!o.tickets) return Fail(err, "Die Spielschein-Datei fehlt (--tickets).");
  if (!o.day) return Fail(err, "Der Ziehungstag fehlt (--day sa oder --day mi).");
  if (*o.day != "sa" && *o.day != "mi") return Fail(err, "--day erwartet sa oder mi, nicht \"" + *o.day + "\".");
  if (!o.from || !o.to) return Fail(err, "Der " + period + " fehlt (--from und --to).");
  // Both dates are parsed before either is checked, so --from's error comes first. Equal dates are
  // allowed and make a one-day span.
  o.fromDate = ParseIsoDate(*o.from);
  o.toDate = ParseIsoDate(*o.to);
  if (!o.fromDate) return Fail(err, "--from erwartet ein Datum JJJJ-MM-TT, nicht \"" + *o.from + "\".");
  if (!o.toDate) return Fail(err, "--to erwartet ein Datum JJJJ-MM-TT, nicht \"" + *o.to + "\".");
  if (*o.toDate < *o.fromDate) return Fail(err, "Bitte korrigieren Sie den " + period + ": --to liegt vor --from.");
  return 0;
}

int Evaluate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const fs::path& programFile) {
  EvaluateOptions o;
  if (const int code = ParseTicketPeriod(args, err, "Auswertungszeitraum", o); code != 0) return code;
  const DateValue from = *o.fromDate, to = *o.toDate;

  // The ticket file is read before any draws are loaded. A read error returns 2 here.
  const TicketFileResult read = ReadTicketFile(*o.tickets);
  if (!read.error.empty()) {
    err << "kugelwerk-cli: " << read.error << "\n";
    return 2;
  }
  const std::vector<TGetippt>& tickets = read.tickets;

  const bool saturday = *o.day == "sa";
  fs::path dataDir;
  DrawTable draws;
  if (const int code = LoadDayDraws(o.data, saturday, programFile, err, dataDir, draws); code != 0) return code;
  // Quota files are checked as the quota window loads them; junk is never taken for amounts.
  std::string quotaError;
  // The same quotaError string serves both reads, so each one is checked right after its read.
  const QuotaTable saturdayQuotas = ReadStoredQuotas(dataDir, true, quotaError);
  if (!quotaError.empty()) return FailData(err, quotaError);
  const QuotaTable wednesdayQuotas = ReadStoredQuotas(dataDir, false, quotaError);
  if (!quotaError.empty()) return FailData(err, quotaError);
  // Holds pointers to the two local tables, which live until this function returns.
  const QuotaTables quotas{&saturdayQuotas, &wednesdayQuotas};

  // Every ticket's rows are expanded once and reused for each draw.
  const TicketRowTable rows = BuildAllTicketRows(tickets);
  DayTotals sums;
  out << "date,ticket,plan,k1,k2,k3,k4,k5,k6,k7,k8,k9,lotto,spiel77,super6,estimated\n";
  for (const TGewZahlen& draw : draws) {
    // The upper bound to + 1 keeps draws dated on --to itself inside the span.
    if (!(draw.datum >= from && draw.datum < to + 1)) continue;
    const PrizePlan plan = PlanOfDate(draw.datum);
    const DrawEvaluation e = EvaluateDraw(rows, tickets, WinningInputOfDraw(draw, false, 10), plan, quotas);
    const std::string date = IsoDate(draw.datum);
    for (std::size_t t = 0; t < e.tickets.size(); ++t) {
      const TicketResult& r = e.tickets[t];
      // Tickets are numbered from 1 in file order. The plan column is "old" or "new" by the draw's
      // date.
      out << date << ',' << t + 1 << ',' << (plan == PrizePlan::Old ? "old" : "new");
      // Empty where the plan has no such class (class 9 before 04.05.2013).
      for (int k = 1; k <= 9; ++k) {
        out << ',';
        // A class with no counter in this plan, counter 0 or below, leaves its CSV field empty but
        // keeps the comma.
        const int counter = CounterOfClass(plan, k);
        if (counter > 0) out << r.counters[static_cast<std::size_t>(counter)];
      }
      // The line's own three amounts; Sum() reports whether any of them rests on an estimated
      // quota.
      const DayTotals line{r.lotto, r.spiel77, r.super6};
      out << ',' << CentsText(line.lotto.cents) << ',' << CentsText(line.spiel77.cents) << ','
          << CentsText(line.super6.cents) << ',' << (line.Sum().estimated ? 1 : 0) << '\n';
      // Every line is added into the totals, so the total's estimated flag is set when any line's
      // is.
      sums += line;
    }
  }
  // "total" fills the date column and the empty fields stand for ticket, plan and k1 to k9, so the
  // three sums line up under lotto, spiel77 and super6.
  out << "total,,,,,,,,,,,," << CentsText(sums.lotto.cents) << ',' << CentsText(sums.spiel77.cents) << ','
      << CentsText(sums.super6.cents) << ',' << (sums.Sum().estimated ? 1 : 0) << '\n';
  // The note goes to err after all output, so the CSV on out stays clean.
  if (HasOwnSchemeBox(tickets)) err << "kugelwerk-cli: " << kOwnSchemeNote << '\n';
  return 0;
}

// --- syndicate -----------------------------------------------------------------------

int Syndicate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const fs::path& programFile) {
  EvaluateOptions o;
  if (const int code = ParseTicketPeriod(args, err, "Abrechnungszeitraum", o); code != 0) return code;
  const DateValue from = *o.fromDate, to = *o.toDate;

  const TicketFileResult read = ReadTicketFile(*o.tickets);
  // Unlike evaluate, a ticket read error here goes through FailData.
  if (!read.error.empty()) return FailData(err, read.error);
  fs::path dataDir;
  DrawTable draws;
  if (const int code = LoadDayDraws(o.data, *o.day == "sa", programFile, err, dataDir, draws); code != 0) return code;
  const SyndicateFileRead table = LoadSyndicateFile(dataDir / kSyndicateFile);
  if (!table.error.empty()) return FailData(err, table.error);
  // A data folder without the syndicate table is an error of its own.
  if (!table.found)
    return FailData(err, "Im Datenordner " + dataDir.string() + " gibt es keine Tippgemeinschaften (" +
                             kSyndicateFile + ").");
  std::string quotaError;
  const QuotaTable saturdayQuotas = ReadStoredQuotas(dataDir, true, quotaError);
  if (!quotaError.empty()) return FailData(err, quotaError);
  const QuotaTable wednesdayQuotas = ReadStoredQuotas(dataDir, false, quotaError);
  if (!quotaError.empty()) return FailData(err, quotaError);

  // Collects only the draws inside the span, using the same inclusive bounds as evaluate.
  std::vector<TGewZahlen> period;
  for (const TGewZahlen& draw : draws) {
    if (draw.datum >= from && draw.datum < to + 1) period.push_back(draw);
  }
  const StatementRun run =
      MakeStatements(table.table, read.tickets, period, QuotaTables{&saturdayQuotas, &wednesdayQuotas});
  // unknownTickets holds 1-based ticket numbers, so ticket - 1 finds the ticket whose syndicate
  // number is named.
  for (const int ticket : run.unknownTickets) {
    err << "kugelwerk-cli: " << UnknownSyndicateMessage(ticket, read.tickets[static_cast<std::size_t>(ticket - 1)].TGNR)
        << "\n";
  }
  // One syndicate line with amounts in cents, then one line for each of its members.
  for (const SyndicateStatement& s : run.statements) {
    out << "syndicate " << s.syndicate.nr << ' ' << s.syndicate.name << " shares=" << s.syndicate.shares
        << " draws=" << s.draws << " winnings=" << s.winnings.cents << " payout=" << s.payoutCents
        << " rest=" << s.restCents << '\n';
    for (const MemberStatement& m : s.members) {
      out << "member " << m.member.syndicate << ' ' << m.member.name << " shares=" << m.member.shares
          << " stake=" << m.stakeCents << " share=" << m.shareCents << " balance=" << m.balanceCents << '\n';
    }
  }
  return 0;
}

// --- suggest -------------------------------------------------------------------------

const char* OutcomeListName(int list) { return list == 0 ? "l1" : list == 1 ? "l2" : "l3"; }

// Parses the four options; only --numbers and --budget are required.
int Suggest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> numbersText, banksText, budgetText, preselectedText;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string>* slot = a == "--numbers"       ? &numbersText
                                       : a == "--banks"       ? &banksText
                                       : a == "--budget"      ? &budgetText
                                       : a == "--preselected" ? &preselectedText
                                                              : nullptr;
    if (!slot) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (slot->has_value()) return Fail(err, a + " ist doppelt angegeben.");
    *slot = args[++i];
  }
  if (!numbersText) return Fail(err, "Die Anzahl der Tippzahlen fehlt (--numbers).");
  if (!budgetText) return Fail(err, "Das Budget fehlt (--budget).");
  BudgetRequest request;
  const auto numbers = ParseInt(*numbersText);
  // Only negative counts are refused here. Further limits are left to TippSuchen, whose Refused
  // outcome carries the message.
  if (!numbers || *numbers < 0)
    return Fail(err, "--numbers erwartet die Anzahl der Tippzahlen, nicht \"" + *numbersText + "\".");
  request.numbers = *numbers;
  if (banksText) {
    const auto banks = ParseInt(*banksText);
    if (!banks || *banks < 0)
      return Fail(err, "--banks erwartet die Anzahl der Bankzahlen, nicht \"" + *banksText + "\".");
    request.banks = *banks;
  }
  const auto budget = ParseInt(*budgetText);
  // The budget is only checked for being a whole number here.
  if (!budget) return Fail(err, "--budget erwartet einen Betrag in ganzen Euro, nicht \"" + *budgetText + "\".");
  request.budget = *budget;
  if (preselectedText) {
    const auto rows = ParseInt(*preselectedText);
    if (!rows || *rows < 1)
      return Fail(err, "--preselected erwartet die Reihenzahl des vorausgewählten Systems, nicht \"" +
                           *preselectedText + "\".");
    request.preselectedRows = *rows;
  }

  // TippSuchen fills these run counters, but this command does not print them.
  int searchRuns = 0, alternativeRuns = 0;
  const BudgetSearchResult result = TippSuchen(request, searchRuns, alternativeRuns);
  if (result.outcome == BudgetOutcome::Refused) {
    err << "kugelwerk-cli: " << result.message << "\n";
    return 2;
  }
  // The band line comes first for every outcome that is not refused.
  out << "rows=" << result.band.rows << " band=" << result.band.lower << ".." << result.band.upper << '\n';
  switch (result.outcome) {
    case BudgetOutcome::FullSystem:
      // The price of the full system over the requested number count, with two decimals.
      out << "full-system " << request.numbers << ' ' << FixedDecimal(FullSystemPrice(request.numbers), 2) << '\n';
      break;
    case BudgetOutcome::Systems:
      for (int n : result.systems) {
        const TCenterSystem& s = *CenterSystem(n);
        out << "system " << n << " z=" << s.z << " bz=" << s.bz << " r=" << s.r << '\n';
      }
      break;
    case BudgetOutcome::Alternatives: {
      out << "alternatives\n";
      const AlternativeLists& a = result.alternatives;
      // l1 lists systems by numbers, l2 by banks and l3 by rows, each number on its own line.
      const std::vector<int>* lists[] = {&a.byNumbers, &a.byBanks, &a.byRows};
      for (int l = 0; l < 3; ++l)
        for (int n : *lists[l]) out << OutcomeListName(l) << ' ' << n << '\n';
      break;
    }
    // Refused has already returned above; this case keeps the switch complete.
    case BudgetOutcome::Refused: break;
  }
  return 0;
}

// --- generate ------------------------------------------------------------------------

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<int> numbers;
  std::optional<std::string> rowsText;
  std::vector<int> bank, killer, favourite;
  std::optional<std::uint64_t> seed;
  std::set<std::string> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool known = a == "--numbers" || a == "--rows" || a == "--bank" || a == "--killer" ||
                       a == "--favourite" || a == "--seed";
    if (!known) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (!given.insert(a).second) return Fail(err, a + " ist doppelt angegeben.");
    const std::string& v = args[++i];
    if (a == "--numbers") {
      numbers = ParseInt(v);
      // Checked at once against the generator's limits, so a bad count fails before the other
      // options are read.
      if (!numbers || *numbers < kGeneratorMinNumbers || *numbers > kGeneratorMaxNumbers)
        return Fail(err, "--numbers erwartet die Anzahl der Zahlen je Reihe, 6 bis 32, nicht \"" + v + "\".");
    } else if (a == "--rows") {
      // Kept as text, so ParseRowCount's own message applies later.
      rowsText = v;
    } else if (a == "--seed") {
      // Unsigned parsing rejects "-1"; the whole text must be digits.
      std::uint64_t s = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return Fail(err, "--seed erwartet eine ganze Zahl ab 0, nicht \"" + v + "\".");
      seed = s;
    } else {
      auto list = ParseList(v);
      if (!list) return Fail(err, a + " erwartet durch Kommas getrennte Zahlen, nicht \"" + v + "\".");
      // Each list gets the range and duplicate check of CheckNumbers, with the option name in the
      // message.
      if (auto m = CheckNumbers(*list, a.c_str()); !m.empty()) return Fail(err, m);
      (a == "--bank" ? bank : a == "--killer" ? killer : favourite) = *list;
    }
  }
  if (!numbers) return Fail(err, "Die Anzahl der Zahlen je Reihe fehlt (--numbers).");
  if (!rowsText) return Fail(err, "Die Anzahl der Reihen fehlt (--rows).");
  const RowCountResult rows = ParseRowCount(*rowsText);
  if (!rows.rows) return Fail(err, rows.message);
  const NumberSet B = SetOf(bank), K = SetOf(killer), F = SetOf(favourite);
  // A number may appear in at most one of bank, killer and favourite.
  for (int x = 1; x <= 49; ++x) {
    const int in = Contains(B, x) + Contains(K, x) + Contains(F, x);
    if (in > 1)
      return Fail(err, "Die Zahl " + std::to_string(x) +
                           " steht in mehr als einer der Angaben --bank, --killer und --favourite.");
  }

  // The way through the selection windows: bankers, killers one by one, favourites one by one.
  GeneratorState state;
  state.numbers = *numbers;
  state.rows = *rows.rows;
  state.bank = B;
  // Bankers are checked as a whole before any killer is toggled, following the order the selection
  // windows use.
  if (auto m = CheckLeaveBankers(state); !m.empty()) return Fail(err, m);
  for (int x : killer) {
    // Killers are toggled one at a time, and the first refusal ends the command with its message.
    const ToggleResult r = ToggleNumber(state, GeneratorSet::Killer, x);
    if (!r.accepted) return Fail(err, r.message);
  }
  if (auto m = CheckLeaveKillers(state); !m.empty()) return Fail(err, m);
  for (int x : favourite) {
    // The limit is rebuilt for the message. For example, 10 numbers, 2 bankers and 3 killers give
    // 47-10-2-3 = 32; it never drops below 0.
    if (!ToggleNumber(state, GeneratorSet::Favourite, x).accepted)
      return Fail(err, "Es sind höchstens " +
                           std::to_string(std::max(0, 47 - state.numbers - CountOf(state.bank) -
                                                          CountOf(state.killer))) +
                           " Favoriten möglich (47 weniger Zahlen je Reihe, Bankzahlen und Quotenkiller).");
  }
  // A given seed makes the draw repeatable; without one the seed comes from ClockSeed.
  if (auto m = kw::Generate(state, seed ? *seed : ClockSeed()); !m.empty()) return Fail(err, m);
  out << state.header1 << '\n' << state.header2 << '\n';
  for (NumberSet row : state.result) out << NumberText(row) << '\n';
  return 0;
}

fs::path RunningExecutable() {
  std::error_code ec;
  // Reads the Linux /proc link to the running program; on any error the path is empty.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// --- stats, combos --------------------------------------------------------------------

int Statistics(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const fs::path& programFile) {
  // The combos command also accepts --k; stats does not.
  const bool combos = args[0] == "combos";
  std::optional<std::string> day, period, k, data;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string>* slot = a == "--day"              ? &day
                                       : a == "--period"         ? &period
                                       : a == "--data"           ? &data
                                       : (combos && a == "--k") ? &k
                                                                  : nullptr;
    if (!slot) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (slot->has_value()) return Fail(err, a + " ist doppelt angegeben.");
    *slot = args[++i];
  }
  if (!day) return Fail(err, "Der Ziehungstag fehlt (--day sa oder --day mi).");
  if (*day != "sa" && *day != "mi") return Fail(err, "--day erwartet sa oder mi, nicht \"" + *day + "\".");
  // -1 stands for all draws when --period is absent.
  int n = -1;
  if (period) {
    const auto v = ParseInt(*period);
    if (!v || *v < 1) return Fail(err, "--period erwartet eine Anzahl von Ziehungen ab 1, nicht \"" + *period + "\".");
    n = *v;
  }
  int size = 0;
  if (combos) {
    if (!k) return Fail(err, "Die Größe der Kombinationen fehlt (--k 2 bis 5).");
    const auto v = ParseInt(*k);
    if (!v || *v < 2 || *v > 5) return Fail(err, "--k erwartet 2, 3, 4 oder 5, nicht \"" + *k + "\".");
    size = *v;
  }

  fs::path dataDir;
  DrawTable draws;
  if (const int code = LoadDayDraws(data, *day == "sa", programFile, err, dataDir, draws); code != 0) return code;
  DrawSets sets;
  // The draw sets are built once from the loaded table and then shared by every computation below.
  sets.Refresh(draws);

  if (combos) {
    const ComboLists lists = BestCombinations(sets, n, size);
    const auto print = [&out](const char* name, const std::vector<ComboEntry>& list) {
      for (std::size_t p = 0; p < list.size(); ++p)
        out << name << ' ' << p + 1 << ' ' << NumberText(list[p].combo) << ' ' << list[p].count << '\n';
    };
    // Top entries first, then flop entries, each numbered from 1.
    print("top", lists.top);
    print("flop", lists.flop);
    return 0;
  }
  const SingleNumberStats single = ComputeSingleNumbers(sets, n);
  const GapStats gaps = ComputeGaps(sets);
  // Counts, classes and gaps are indexed by the number itself, 1 to 49.
  for (int x = 1; x <= 49; ++x)
    out << "number=" << x << " count=" << single.count[x] << " class=" << single.cls[x] << " gap=" << gaps.gap[x]
        << '\n';
  out << "thresholds " << single.T1 << ' ' << single.T2 << ' ' << single.T3 << ' ' << single.L1 << ' '
      << single.L2 << ' ' << single.L3 << '\n';
  // A run s to s+L-1 must end at 49 at most, so s goes up to 50-L; for L = 6 that is 44.
  for (int L = 2; L <= 6; ++L) {
    const auto r = ComputeNeighbours(sets, n, L);
    out << "neighbours L=" << L;
    for (int s = 1; s <= 50 - L; ++s) out << ' ' << r[s];
    out << '\n';
  }
  return 0;
}

}  // namespace

// Pairs command names with their help text. The order here is the order of FullHelp, and names
// listed together share one text.
std::vector<CliHelpSection> CliHelpSections() {
  return {{{"expand"}, kExpandHelp},
          {{"catalog"}, kCatalogHelp},
          {{"evaluate"}, kEvaluateHelp},
          {{"syndicate"}, kSyndicateHelp},
          {{"suggest"}, kSuggestHelp},
          {{"generate"}, kGenerateHelp},
          {{"stats"}, kStatsHelp},
          {{"combos"}, kCombosHelp},
          {{"popularity"}, kPopularityHelp},
          {{"analyse", "holes"}, kAnalyseHelp},
          {{"import"}, kImportHelp},
          {{"update", "gaps"}, UpdateCliHelp()},
          {{"slips"}, kSlipsHelp},
          {{"online"}, kOnlineHelp}};
}

std::string CliExitCodesHelp() { return kExitCodes; }

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The program path found through /proc decides where ShippedFolder looks for installation files.
  return RunCli(args, out, err, RunningExecutable());
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::filesystem::path& programFile) {
  // An empty argument list is refused before anything reads args[0].
  if (args.empty()) return Fail(err, "Es fehlt ein Befehl.");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << FullHelp();
    return 0;
  }
  // Commands missing from this chain leave section null, so their "--help" is not handled here and
  // reaches their own parser.
  const char* section = args[0] == "expand" ? kExpandHelp : args[0] == "catalog" ? kCatalogHelp
                        : args[0] == "evaluate"                                    ? kEvaluateHelp
                        : args[0] == "syndicate"                                   ? kSyndicateHelp
                        : args[0] == "suggest"                                     ? kSuggestHelp
                        : args[0] == "generate"                                    ? kGenerateHelp
                        : args[0] == "stats"                                       ? kStatsHelp
                        : args[0] == "combos"                                      ? kCombosHelp
                        : args[0] == "popularity"                                  ? kPopularityHelp
                        : args[0] == "analyse" || args[0] == "holes"               ? kAnalyseHelp
                        : args[0] == "slips"                                       ? kSlipsHelp
                        : args[0] == "online"                                      ? kOnlineHelp
                                                                                   : nullptr;
  // A help request anywhere after the command wins, even over options that are wrong.
  if (section && AsksForHelp(args)) {
    out << CommandHelp(section);
    return 0;
  }
  if (args[0] == "expand") return Expand(args, out, err);
  if (args[0] == "catalog") return Catalog(args, out, err);
  if (args[0] == "evaluate") return Evaluate(args, out, err, programFile);
  if (args[0] == "syndicate") return Syndicate(args, out, err, programFile);
  if (args[0] == "suggest") return Suggest(args, out, err);
  if (args[0] == "generate") return Generate(args, out, err);
  if (args[0] == "stats" || args[0] == "combos") return Statistics(args, out, err, programFile);
  // Popularity gets a loader bound to this run's program path and err, so its draws load exactly
  // like the other commands'.
  if (args[0] == "popularity")
    return PopularityCommand(args, out, err, [&](const std::optional<std::string>& data, bool saturday,
                                                 fs::path& dataDir, DrawTable& draws) {
      return LoadDayDraws(data, saturday, programFile, err, dataDir, draws);
    });
  if (args[0] == "import") return ImportCli(args, out, err);
  if (args[0] == "analyse" || args[0] == "holes") return AnalyseCommand(args, out, err);
  if (args[0] == "update" || args[0] == "gaps") return RunUpdateCli(args, out, err, programFile);
  if (args[0] == "slips") return SlipsCommand(args, out, err);
  if (args[0] == "online") return OnlineCommand(args, out, err);
  // Any command word not matched above ends here.
  return Fail(err, "Unbekannter Befehl \"" + args[0] + "\".");
}

}  // namespace kw
