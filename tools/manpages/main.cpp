// Writes the manual pages kugelwerk.1.gz and kugelwerk-cli.1.gz and the bash completion of
// kugelwerk-cli from the CLI's own help texts, so that none of them can drift from "--help".
//   kw_manpages OUTDIR VERSION DATE(YYYY-MM-DD)
#include <zlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int Indent(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? 0 : static_cast<int>(b);
}

// Text for roff: backslashes escaped, option dashes as real minus signs, no line starting with
// a control character.
std::string Roff(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && ((i + 1 < text.size() && text[i + 1] == '-') || (i > 0 && text[i - 1] == '-') ||
                            ((i == 0 || text[i - 1] == ' ' || text[i - 1] == '[' || text[i - 1] == '(') &&
                             i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]))))) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// One command of a help group: its synopsis (a "kugelwerk-cli ..." line with its continuations)
// and the explanation paragraphs that follow it.
struct Entry {
  std::string synopsis;
  std::vector<std::string> paragraphs;
};

std::vector<Entry> Split(const std::string& text) {
  std::vector<Entry> entries;
  bool inSynopsis = false;
  std::string paragraph;
  auto flush = [&] {
    if (!paragraph.empty()) {
      if (entries.empty()) entries.push_back({});
      entries.back().paragraphs.push_back(paragraph);
    }
    paragraph.clear();
  };
  for (const std::string& line : Lines(text)) {
    const std::string trimmed = Trim(line);
    if (trimmed.rfind("kugelwerk-cli ", 0) == 0 && Indent(line) == 2) {
      flush();
      entries.push_back({trimmed, {}});
      inSynopsis = true;
    } else if (inSynopsis && Indent(line) > 6) {
      entries.back().synopsis += " " + trimmed;
    } else {
      inSynopsis = false;
      if (trimmed.empty()) {
        flush();
      } else {
        paragraph += (paragraph.empty() ? "" : " ") + trimmed;
      }
    }
  }
  flush();
  return entries;
}

// What an option expects after it: fixed words, a file, a folder or free text.
struct Option {
  std::vector<std::string> words;
  bool file = false, folder = false, value = false;
};

// The options of every command, read from its synopsis lines.
std::map<std::string, std::map<std::string, Option>> Options(const std::vector<kw::CliHelpSection>& sections) {
  std::map<std::string, std::map<std::string, Option>> result;
  for (const kw::CliHelpSection& help : sections) {
    for (const Entry& entry : Split(help.text)) {
      std::istringstream in(entry.synopsis);
      std::vector<std::string> tokens;
      for (std::string t; in >> t;) tokens.push_back(t);
      if (tokens.size() < 2) continue;
      auto& options = result[tokens[1]];
      for (std::size_t i = 2; i < tokens.size(); ++i) {
        std::string token = tokens[i];
        while (!token.empty() && token.front() == '[') token.erase(0, 1);
        while (!token.empty() && token.back() == ']') token.pop_back();
        if (token.rfind("--", 0) != 0) {
          if (i == 2 && token.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) options[""].file = true;
          continue;
        }
        Option& option = options[token];
        if (i + 1 < tokens.size() && tokens[i + 1].rfind("--", 0) != 0 && tokens[i + 1].rfind("[", 0) != 0) {
          std::string arg = tokens[i + 1];
          while (!arg.empty() && arg.back() == ']') arg.pop_back();
          if (arg.find('|') != std::string::npos) {
            std::istringstream words(arg);
            for (std::string w; std::getline(words, w, '|');) option.words.push_back(w);
          } else if (arg == "ORDNER") {
            option.folder = true;
          } else if (arg.find("DATEI") != std::string::npos ||
                     (arg.find(',') == std::string::npos && arg.find('.') != std::string::npos)) {
            option.file = true;
          } else {
            option.value = true;
          }
          ++i;
        }
      }
    }
  }
  return result;
}

std::string CliPage(const std::string& version, const std::string& date) {
  const std::vector<kw::CliHelpSection> sections = kw::CliHelpSections();
  std::ostringstream page;
  page << ".\\\" Generated by kw_manpages from the help texts of kugelwerk-cli; do not edit.\n"
       << ".TH KUGELWERK\\-CLI 1 \"" << date << "\" \"Kugelwerk " << version << "\" \"Kugelwerk\"\n"
       << ".SH BEZEICHNUNG\n"
       << "kugelwerk\\-cli \\- Lottosysteme, Auswertungen und Statistik für LOTTO 6aus49 auf der Kommandozeile\n"
       << ".SH ÜBERSICHT\n"
       << ".B kugelwerk\\-cli\n.I BEFEHL\n.RI [ ANGABEN ]\n.br\n"
       << ".B kugelwerk\\-cli\n.RI [ BEFEHL ]\n.B \\-\\-help\n"
       << ".SH BESCHREIBUNG\n"
       << "kugelwerk\\-cli rechnet mit denselben Verfahren wie das Programm\n.BR kugelwerk (1),\n"
       << "aber ohne Oberfläche, etwa für Skripte: Systeme entfalten, Spielscheine auswerten, Systeme zum\n"
       << "Budget suchen, Zufallsreihen ziehen, Statistiken und Analysen ausgeben, Reihen importieren,\n"
       << "Gewinnzahlen aktualisieren und Spielscheine bedrucken. Die Ausgaben sind für die Weiterverarbeitung\n"
       << "gedacht und bleiben in ihrem Format stabil. Jede Angabe darf nur einmal vorkommen.\n"
       << ".SH BEFEHLE\n";
  for (const kw::CliHelpSection& help : sections) {
    bool shared = false;  // a synopsis without its own explanation shares the next one's
    for (const Entry& entry : Split(help.text)) {
      if (!entry.synopsis.empty()) page << (shared ? ".TQ\n" : ".TP\n") << ".B \"" << Roff(entry.synopsis) << "\"\n";
      shared = entry.paragraphs.empty();
      for (std::size_t i = 0; i < entry.paragraphs.size(); ++i) {
        if (i > 0) page << ".IP\n";
        page << Roff(entry.paragraphs[i]) << "\n";
      }
    }
  }
  page << ".TP\n.B \"kugelwerk\\-cli \\-\\-help\\fR, \\fBkugelwerk\\-cli \\fIBEFEHL\\fB \\-\\-help\"\n"
       << "Zeigt diese Hilfe oder nur die des Befehls.\n"
       << ".SH RÜCKGABEWERT\n";
  for (const Entry& entry : Split(kw::CliExitCodesHelp())) {
    for (const std::string& paragraph : entry.paragraphs) page << Roff(paragraph) << "\n";
  }
  page << ".SH DATEIEN\n"
       << ".TP\n.I ~/.local/share/Kugelwerk/\nDer Datenordner des Programms mit den Ziehungen und Quoten; ohne\n"
       << ".B \\-\\-data\nlesen die Befehle ihn, und beim ersten Aufruf wird er aus der mitgelieferten Historie angelegt.\n"
       << ".TP\n.I /usr/share/kugelwerk/\nDie mitgelieferte Ziehungs- und Quotenhistorie.\n"
       << ".SH SIEHE AUCH\n.BR kugelwerk (1)\n";
  return page.str();
}

std::string GuiPage(const std::string& version, const std::string& date) {
  std::ostringstream page;
  page << ".\\\" Generated by kw_manpages; do not edit.\n"
       << ".TH KUGELWERK 1 \"" << date << "\" \"Kugelwerk " << version << "\" \"Kugelwerk\"\n"
       << ".SH BEZEICHNUNG\n"
       << "kugelwerk \\- Spielscheine für LOTTO 6aus49 mit SPIEL 77 und SUPER 6 auswerten\n"
       << ".SH ÜBERSICHT\n.B kugelwerk\n"
       << ".SH BESCHREIBUNG\n"
       << ".B kugelwerk\n"
       << "ist ein Programm für Spielerinnen und Spieler von LOTTO 6aus49 mit SPIEL 77 und SUPER 6, allein oder\n"
       << "als Tippgemeinschaft. Es enthält alle Samstags- und Mittwochsziehungen seit 1955 mit ihren\n"
       << "Gewinnquoten, verwaltet Spielscheine in Dateien und sagt auf den Cent genau, was sie an einer\n"
       << "Ausspielung oder über Jahre gewonnen haben. Dazu kommen 302 Lottosysteme mit ihren Garantien, ein\n"
       << "Tipp-Center, das zu Zahlen und Budget passende Systeme findet, ein Zufallsgenerator mit Bankzahlen,\n"
       << "Quotenkillern und Favoriten, Statistiken der Ziehungen, die Analyse beliebiger Reihen, die\n"
       << "Aktualisierung der Gewinnzahlen, der Druck auf die Normalscheine aller Bundesländer sowie Import\n"
       << "und Export von Reihen als Tabellen.\n"
       << ".PP\n"
       << "Das Programm hat keine Kommandozeilen-Optionen; alle Einstellungen werden im Programm vorgenommen.\n"
       << "Die Hilfe erreichen Sie über das Menü\n.I Hilfe\noder mit F1 in jedem Fenster.\n"
       << "Je Datenordner läuft nur ein Exemplar des Programms.\n"
       << ".PP\n"
       << "Gewinnchancen ändert kein Programm: Die Chance auf sechs Richtige mit Superzahl bleibt\n"
       << "1 : 139.838.160, welche Zahlen man auch spielt.\n"
       << ".SH DATEIEN\n"
       << ".TP\n.I ~/.local/share/Kugelwerk/\n"
       << "Der Datenordner: Ziehungen (LoSaBasis.tpp, LoSaNeu.tpp, LoMiZahlen.tpp), Quoten (SaQuoten.lotq,\n"
       << "SaQuoBas.lotq, MiQuoten.lotq), Einstellungen (optionen.lop, optionen.ini). Beim ersten Start wird er\n"
       << "angelegt und mit der mitgelieferten Historie gefüllt.\n"
       << ".TP\n.I *.kgl\nSpielschein-Dateien, gespeichert, wo Sie es wählen.\n"
       << ".TP\n.I /usr/share/kugelwerk/\nDie mitgelieferte Historie, die Beispiel-Spielscheine und die Hilfe.\n"
       << ".SH SIEHE AUCH\n.BR kugelwerk\\-cli (1)\n";
  return page.str();
}

std::string ShellWords(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::string Completion() {
  const std::vector<kw::CliHelpSection> sections = kw::CliHelpSections();
  const auto options = Options(sections);
  std::vector<std::string> commands;
  for (const auto& [command, unused] : options) commands.push_back(command);
  std::ostringstream out;
  out << "# bash completion for kugelwerk-cli; generated by kw_manpages from its help texts.\n"
      << "_kugelwerk_cli() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      << "  COMPREPLY=()\n"
      << "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      << "    COMPREPLY=($(compgen -W \"" << ShellWords(commands) << " --help\" -- \"$cur\"))\n"
      << "    return\n"
      << "  fi\n"
      << "  case \"${COMP_WORDS[1]}\" in\n";
  for (const auto& [command, commandOptions] : options) {
    std::vector<std::string> names{"--help"};
    std::ostringstream values;
    bool positionalFile = false;
    for (const auto& [name, option] : commandOptions) {
      if (name.empty()) {
        positionalFile = option.file;
        continue;
      }
      names.push_back(name);
      if (!option.words.empty()) {
        values << "        " << name << ") COMPREPLY=($(compgen -W \"" << ShellWords(option.words)
               << "\" -- \"$cur\")); return ;;\n";
      } else if (option.folder) {
        values << "        " << name << ") COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
      } else if (option.file) {
        values << "        " << name << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
      } else if (option.value) {
        values << "        " << name << ") return ;;\n";
      }
    }
    out << "    " << command << ")\n";
    if (!values.str().empty()) out << "      case \"$prev\" in\n" << values.str() << "      esac\n";
    out << "      if [[ \"$cur\" == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << ShellWords(names) << "\" -- \"$cur\"))\n";
    if (positionalFile) out << "      else\n        COMPREPLY=($(compgen -f -- \"$cur\"))\n";
    out << "      fi\n      ;;\n";
  }
  out << "  esac\n"
      << "}\n"
      << "complete -o filenames -F _kugelwerk_cli kugelwerk-cli\n";
  return out.str();
}

// gzip at the highest level without a name or time stamp, as Debian wants manual pages.
bool WriteGzip(const fs::path& file, const std::string& text) {
  gzFile gz = gzopen(file.c_str(), "wb9");
  if (!gz) return false;
  const bool ok = gzwrite(gz, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
  return gzclose(gz) == Z_OK && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::cerr << "usage: kw_manpages OUTDIR VERSION YYYY-MM-DD [CHANGELOG_IN CHANGELOG_GZ]\n";
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  bool ok = WriteGzip(out / "kugelwerk.1.gz", GuiPage(argv[2], argv[3])) &&
            WriteGzip(out / "kugelwerk-cli.1.gz", CliPage(argv[2], argv[3]));
  std::ofstream(out / "kugelwerk-cli") << Completion();
  if (argc == 6) {
    std::ifstream in(argv[4], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = ok && in.is_open() && WriteGzip(argv[5], text.str());
  }
  if (!ok) std::cerr << "kw_manpages: cannot write into " << out << "\n";
  return ok ? 0 : 1;
}
