/*
 * Implements the slips and online commands, which share one option parser and one row reader. The
 * slips command checks the federal state and the box count against that state's slip layout, and
 * reads the rows. It checks the start slip against the number of slips needed, plans the crosses
 * with default options, and prints one line per mark, with an optional PDF. The online command
 * picks the draw from today's weekday or from --draw, and takes a clock-based or given seed. It
 * groups the rows onto online slips, gives every slip the same extras, then prints the cost and,
 * when an agency host is configured, one address per slip.
 */
#include "SlipsCli.h"

#include "CliMessages.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "SlipsPdf.h"
#include "common/AtomicFile.h"
#include "common/Rounding.h"
#include "online/OnlinePlay.h"
#include "printing/SlipLayout.h"
#include "settings/OptionsRecord.h"
#include "settings/SettingsTables.h"
#include "systems/RowFile.h"
#include "tipcenter/TipCenterState.h"

namespace kw {

const char* const kSlipsHelp =
    "  kugelwerk-cli slips --state N --rows DATEI [--boxes 10|12|14] [--start K] [--pdf AUSGABE.pdf]\n"
    "      Die Kreuze der Reihen auf den Normalscheinen des Bundeslandes N (1–16 wie in den\n"
    "      Einstellungen, 13 = Sachsen) mit 10, 12 (ohne --boxes) oder 14 Feldern je Schein, ab\n"
    "      Schein K: je Kreuz eine Zeile slip K TEXT X Y (Millimeter ab der Ecke des Scheins,\n"
    "      ohne Druckkorrektur), TEXT ist X oder der Zähler K/S. Die Kreuze für SPIEL 77,\n"
    "      SUPER 6, Laufzeit und Ziehungstage folgen den Standardeinstellungen; Felder,\n"
    "      die zu dicht an den Zahlen liegen, bleiben frei und stehen auf der Fehlerausgabe.\n"
    "      DATEI ist eine Reihen-Datei (*.lot6) oder Text mit sechs Zahlen je Zeile. --pdf\n"
    "      druckt die Scheine zusätzlich in eine PDF-Datei, eine Seite je Schein.\n";

const char* const kOnlineHelp =
    "  kugelwerk-cli online --rows DATEI [--draw mi|sa|both] [--spiel77] [--super6] [--gs]\n"
    "                [--ini optionen.ini] [--seed N]\n"
    "      Verteilt die Reihen wie \"Tippreihen online spielen\" auf Online-Scheine mit je 12\n"
    "      Feldern und gibt die Kosten aus (cost=39.00, Euro mit Punkt). Ohne --draw gilt die\n"
    "      Ziehung, die das Programm heute vorwählt. Ist in der INI-Datei im Abschnitt [Online]\n"
    "      AgencyHost eingetragen, folgt je Schein die Adresse für den Warenkorb. --seed legt\n"
    "      die zufälligen Scheinnummern fest.\n";

namespace {

// Accepts only a string that is entirely a decimal integer. An empty string, "12x", " 12" and "+5"
// all give nullopt, because from_chars takes no whitespace or plus sign and the whole string must
// be consumed.
std::optional<long long> ParseInteger(const std::string& s) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The options of a command: values after "--name", switches without one; each at most once.
struct Arguments {
  // Maps each option name to its value; a switch stores "1", so callers test for its presence with
  // count.
  std::map<std::string, std::string> values;
  std::string error;
};
// args[0] is the command name and is skipped. The word after a value option is taken as its value
// even when it starts with "--". Parsing stops at the first problem and fills only error.
Arguments ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
                         const std::vector<std::string>& switches) {
  Arguments a;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    const bool takesValue = std::find(withValue.begin(), withValue.end(), name) != withValue.end();
    const bool isSwitch = std::find(switches.begin(), switches.end(), name) != switches.end();
    if (!takesValue && !isSwitch) {
      a.error = "Unbekannte Angabe \"" + name + "\".";
      return a;
    }
    // A repeat is caught before its value is consumed, so "--rows a --rows b" fails on the second
    // --rows.
    if (a.values.count(name)) {
      a.error = "Die Angabe " + name + " kommt doppelt vor.";
      return a;
    }
    if (takesValue) {
      if (i + 1 >= args.size()) {
        a.error.append("Nach ").append(name).append(" fehlt der Wert.");
        return a;
      }
      a.values.emplace(name, args[++i]);
    } else {
      a.values.emplace(name, std::string(1, '1'));
    }
  }
  return a;
}

// A row file of the program, or text with six numbers a line (blanks, commas or semicolons between).
std::optional<TextGrid> ReadRows(const std::string& file, std::ostream& err) {
  // First tries the program's row-file format, which is accepted only if it decodes without error
  // and has the expected column count. Anything else, including a failed decode, is read as plain
  // text.
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    Fail(err, "Die Datei " + file + " kann ich nicht lesen.");
    return std::nullopt;
  }
  RowFileResult asRowFile = DecodeRowFile(*bytes);
  if (asRowFile.error.empty() && asRowFile.grid.columns == kRowFileColumns) return std::move(asRowFile.grid);
  // Row 0 is left empty, so data starts at grid row 1. Each nonblank text line becomes one row:
  // column 0 holds its running index, and columns 1 to 6 hold its first six words. For example,
  // "1,2;3 4 5 6 7" gives the cells "1" and "1".."6", and the 7 is dropped. The words are not
  // checked for being numbers here.
  TextGrid grid(kRowFileColumns, 1);
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  for (std::string line; std::getline(in, line);) {
    for (char& c : line)
      if (c == ',' || c == ';' || c == '\t' || c == '\r') c = ' ';
    std::istringstream words(line);
    std::vector<std::string> cells;
    for (std::string w; words >> w;) cells.push_back(w);
    if (cells.empty()) continue;
    // The cells grow by one row's width before rows is raised, so At can address the new last row.
    grid.cells.resize(grid.cells.size() + kRowFileColumns);
    ++grid.rows;
    grid.At(grid.rows - 1, 0) = std::to_string(grid.rows - 1);
    for (std::size_t c = 0; c < cells.size() && c < 6; ++c) grid.At(grid.rows - 1, int(c) + 1) = cells[c];
  }
  return grid;
}

std::string Decimal(long double value) {
  // Rounds to whole cents half-to-even and pads to at least three digits, so a digit stands before
  // the point. For example, 39 gives 3900 and "39.00", 0.05 gives 5, "005" and "0.05", and -1.5
  // gives "-1.50".
  const long long cents = static_cast<long long>(RoundHalfEven(value * 100));
  std::string digits = std::to_string(cents < 0 ? -cents : cents);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  if (cents < 0) digits.insert(digits.begin(), '-');
  return digits;
}

int TodayIsoWeekday() {
  using namespace std::chrono;
  // Floors the system clock to whole days, which gives the UTC date; iso_encoding numbers Monday 1
  // through Sunday 7.
  const weekday day{floor<days>(system_clock::now())};
  return int(day.iso_encoding());
}

}  // namespace

int SlipsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments a = ParseArguments(args, {"--state", "--rows", "--boxes", "--start", "--pdf"}, {});
  if (!a.error.empty()) return Fail(err, a.error);
  if (!a.values.count("--state") || !a.values.count("--rows")) return Fail(err, "slips braucht --state und --rows.");
  const auto state = ParseInteger(a.values.at("--state"));
  if (!state || !IsFederalState(int(*state))) return Fail(err, "--state muss eine Zahl von 1 bis 16 sein.");
  // With no --boxes the slip has 12 fields.
  long long boxes = 12;
  if (a.values.count("--boxes")) {
    const auto b = ParseInteger(a.values.at("--boxes"));
    if (!b || (*b != 10 && *b != 12 && *b != 14)) return Fail(err, "--boxes muss 10, 12 oder 14 sein.");
    boxes = *b;
  }
  // The layout pointer is dereferenced after IsFederalState has accepted the number. boxes[boxes -
  // 1] is the layout's entry for that box count; for example, 14 fields reads index 13.
  const SlipLayout& layout = *SlipLayoutOf(int(*state));
  if (!layout.boxes[std::size_t(boxes - 1)].Exists())
    return Fail(err, "Der Schein von " + FederalStateName(int(*state)) + " hat keine " + std::to_string(boxes) +
                         " Felder.");

  const std::optional<TextGrid> grid = ReadRows(a.values.at("--rows"), err);
  if (!grid) return 2;
  const SlipRowsResult rows = ReadSlipRows(*grid);
  if (!rows.error.empty()) return Fail(err, rows.error);
  if (rows.rows.empty()) return Fail(err, kNothingToPrintMessage);
  // The slip count found here is the upper limit that StartSlipProblem checks the start slip
  // against.
  const SlipCounts counts = CountSlips(int(rows.rows.size()), int(boxes));
  const std::string start = a.values.count("--start") ? a.values.at("--start") : "1";
  if (const std::string problem = StartSlipProblem(start, counts.slips); !problem.empty()) return Fail(err, problem);

  // The crosses for extras, runtime and draw days come from a default-constructed options record,
  // not from any user settings file.
  const SlipPrintChoices choices = SlipPrintChoicesFrom(OptionsRecord{});
  // This message only warns: it goes to err, and the marks are still printed.
  if (const std::string byHand = CrossByHandMessage(layout, choices); !byHand.empty()) err << byHand << '\n';
  // The start string is parsed again unchecked, so this line relies on StartSlipProblem having
  // refused anything that is not a whole number.
  const std::vector<SlipPrint> slips = PlanSlipPrint(layout, rows.rows, int(boxes), int(*ParseInteger(start)), choices);
  for (const SlipPrint& slip : slips)
    for (const SlipMark& m : slip.marks) out << "slip " << slip.number << ' ' << m.text << ' ' << m.x << ' ' << m.y << '\n';
  if (a.values.count("--pdf")) {
    // A PDF failure returns 1 after all mark lines have already gone to out.
    if (const std::string error = WriteSlipsPdf(slips, a.values.at("--pdf")); !error.empty()) {
      err << "kugelwerk-cli: " << error << '\n';
      return 1;
    }
  }
  return 0;
}

int OnlineCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments a =
      ParseArguments(args, {"--rows", "--draw", "--ini", "--seed"}, {"--spiel77", "--super6", "--gs"});
  if (!a.error.empty()) return Fail(err, a.error);
  if (!a.values.count("--rows")) return Fail(err, "online braucht --rows.");
  // Without --draw, the draw is the one preselected for today's ISO weekday, taken from the UTC
  // date.
  int draw = PreselectedDraw(TodayIsoWeekday());
  if (a.values.count("--draw")) {
    const std::string& d = a.values.at("--draw");
    if (d != "mi" && d != "sa" && d != "both") return Fail(err, "--draw muss mi, sa oder both sein.");
    draw = d == "mi" ? kDrawWednesday : d == "sa" ? kDrawSaturday : kDrawBoth;
  }
  // The default seed comes from the clock ticks, so slip numbers differ from run to run; --seed
  // makes them repeatable.
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (a.values.count("--seed")) {
    const auto s = ParseInteger(a.values.at("--seed"));
    // Negative values are refused because the seed is cast to an unsigned 64-bit value.
    if (!s || *s < 0) return Fail(err, "--seed muss eine ganze Zahl ab 0 sein.");
    seed = static_cast<std::uint64_t>(*s);
  }
  OnlineAgencyConfig config;
  if (a.values.count("--ini")) {
    const auto bytes = ReadWholeFile(a.values.at("--ini"));
    if (!bytes) return Fail(err, "Die Datei " + a.values.at("--ini") + " kann ich nicht lesen.");
    config = ParseOnlineAgencyConfig(std::string(bytes->begin(), bytes->end()));
  }

  const std::optional<TextGrid> grid = ReadRows(a.values.at("--rows"), err);
  if (!grid) return 2;
  // Grouping uses the seeded random source, so the same rows and seed give the same slip numbers.
  OnlineGrouping grouping = GroupRowsOntoOnlineSlips(*grid, SeededRandomSource(seed));
  if (!grouping.error.empty()) return Fail(err, grouping.error);
  if (grouping.slips.empty()) return Fail(err, kNothingToPlayOnline);
  // Every slip gets the same draw and the same extras switches; the grouping step does not choose
  // them.
  for (OnlineSlip& s : grouping.slips) {
    s.draw = draw;
    s.spiel77 = a.values.count("--spiel77") > 0;
    s.super6 = a.values.count("--super6") > 0;
    s.gs = a.values.count("--gs") > 0;
  }
  // The all-true mask makes OnlineCost count every slip.
  const float cost = OnlineCost(grouping.slips, std::vector<bool>(grouping.slips.size(), true));
  out << "cost=" << Decimal(cost) << '\n';
  // Addresses are printed only when the ini file supplied a nonempty agency host.
  if (!config.agencyHost.empty())
    for (const OnlineSlip& s : grouping.slips) out << OnlineSlipAddress(s, config) << '\n';
  return 0;
}

}  // namespace kw
