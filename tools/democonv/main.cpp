// Turns the readable demo tickets (data/demo/demo.txt, format described at its top) into the
// ticket file the program ships as "demo.kgl".
// Usage: kw_democonv <demo.txt> <demo.kgl>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "data/TicketRecord.h"
#include "systems/SlipSystems.h"

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(s);
  return true;
}

// Distinct numbers 1..49, ascending.
bool ParseNumbers(const std::string& text, std::vector<int>& out) {
  std::istringstream in(text);
  std::string word;
  std::set<int> seen;
  out.clear();
  while (in >> word) {
    int n = 0;
    if (!ParseInt(word, n) || n < 1 || n > 49 || !seen.insert(n).second) return false;
    out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return true;
}

int SlipSystemByName(const std::string& name) {
  for (int s = 1; s <= kw::kSlipSystemCount; ++s)
    if (kw::ScheinSysteme()[std::size_t(s)].name == name) return s;
  return 0;
}

struct Parser {
  std::string path;
  int lineNo = 0;
  std::vector<kw::TGetippt> tickets;
  std::vector<std::set<std::string>> given;  // keys seen per ticket

  bool Fail(const std::string& what) const {
    std::cerr << path << ":" << lineNo << ": " << what << "\n";
    return false;
  }

  bool Box(kw::TGetippt& t, int box, const std::string& value) {
    if (box < 1 || box > t.KastDef) return Fail("Feld außerhalb des Scheins (erst \"felder\" angeben)");
    std::vector<int> numbers;
    if (!t.system) {
      if (!ParseNumbers(value, numbers) || numbers.size() != 6) return Fail("ein Feld braucht sechs verschiedene Zahlen 1..49");
      for (int i = 0; i < 6; ++i) t.nz[std::size_t(box - 1)][std::size_t(i)] = std::uint8_t(numbers[std::size_t(i)]);
      return true;
    }
    const auto colon = value.find(':');
    const int s = colon == std::string::npos ? 0 : SlipSystemByName(Trim(value.substr(0, colon)));
    if (s == 0) return Fail("unbekanntes System");
    if (!ParseNumbers(value.substr(colon + 1), numbers) ||
        int(numbers.size()) != kw::ScheinSysteme()[std::size_t(s)].z)
      return Fail("das System braucht " + std::to_string(kw::ScheinSysteme()[std::size_t(s)].z) +
                  " verschiedene Zahlen 1..49");
    t.sysNr[std::size_t(box - 1)] = std::uint8_t(s);
    for (std::size_t i = 0; i < numbers.size(); ++i) t.sysz[std::size_t(box - 1)][i] = std::uint8_t(numbers[i]);
    return true;
  }

  bool YesNo(const std::string& value, std::uint8_t& out) {
    if (value == "ja") out = 0;
    else if (value == "nein") out = 1;
    else return Fail("ja oder nein erwartet");
    return true;
  }

  bool Entry(const std::string& key, const std::string& value) {
    if (tickets.empty()) return Fail("Angabe vor dem ersten [Schein]");
    kw::TGetippt& t = tickets.back();
    if (!given.back().insert(key).second) return Fail("\"" + key + "\" doppelt");
    if (key == "name") {
      if (kw::Utf8ToCp1252(value).size() > 20) return Fail("Name länger als 20 Zeichen");
      t.name = value;
    } else if (key == "art") {
      if (value != "normal" && value != "system") return Fail("art: normal oder system");
      if (given.back().count("felder")) return Fail("art vor felder angeben");
      t.system = value == "system";
    } else if (key == "felder") {
      int n = 0;
      const bool ok = ParseInt(value, n) && (t.system ? (n == 4 || n == 6) : (n == 10 || n == 12 || n == 14));
      if (!ok) return Fail("felder: normal 10, 12 oder 14, system 4 oder 6");
      t.KastDef = n;
    } else if (key == "tage") {
      if (value == "Sa") t.VTag = 1;
      else if (value == "Mi") t.VTag = 2;
      else if (value == "Sa+Mi") t.VTag = 3;
      else return Fail("tage: Sa, Mi oder Sa+Mi");
    } else if (key == "nummer") {
      int unused = 0;
      if (value.size() != 7 || !ParseInt(value.substr(0, 6), unused) || !ParseInt(value.substr(6), unused))
        return Fail("nummer: sieben Ziffern");
      t.spiel77 = value;
    } else if (key == "spiel77") {
      return YesNo(value, t.j77);
    } else if (key == "super6") {
      return YesNo(value, t.j6);
    } else if (key.rfind("feld ", 0) == 0) {
      int box = 0;
      if (!ParseInt(Trim(key.substr(5)), box)) return Fail("feld ohne Nummer");
      return Box(t, box, value);
    } else {
      return Fail("unbekannte Angabe \"" + key + "\"");
    }
    return true;
  }

  bool Complete() {
    for (const char* key : {"name", "art", "felder", "tage", "nummer", "spiel77", "super6"})
      if (!given.back().count(key)) return Fail(std::string("dem Schein fehlt \"") + key + "\"");
    const kw::TGetippt& t = tickets.back();
    const bool anyBox = t.system ? std::any_of(t.sysNr.begin(), t.sysNr.end(), [](auto s) { return s != 0; })
                                 : std::any_of(t.nz.begin(), t.nz.end(), [](const auto& b) { return b[0] != 0; });
    return anyBox || Fail("der Schein hat kein Feld");
  }

  bool Run(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
      ++lineNo;
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      if (line == "[Schein]") {
        if (!tickets.empty() && !Complete()) return false;
        kw::TGetippt t;
        t.Nr = std::int32_t(tickets.size()) + 1;
        tickets.push_back(t);
        given.emplace_back();
        continue;
      }
      const auto eq = line.find('=');
      if (eq == std::string::npos) return Fail("\"Schlüssel = Wert\" erwartet");
      if (!Entry(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)))) return false;
    }
    if (tickets.empty()) return Fail("kein Schein");
    if (!Complete()) return false;
    for (auto& t : tickets)
      if (t.system)
        for (int i = 0; i < kw::kSystemOfferCount; ++i) t.sysAngebot[std::size_t(i)] = std::uint8_t(i % 9 + 1);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kw_democonv <demo.txt> <demo.kgl>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot open " << argv[1] << "\n";
    return 1;
  }
  Parser parser;
  parser.path = argv[1];
  if (!parser.Run(in)) return 1;
  if (const std::string error = kw::WriteFileAtomically(argv[2], kw::EncodeTickets(parser.tickets)); !error.empty()) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
