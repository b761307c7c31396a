/*
 * Reads, checks and writes the semicolon-separated syndicate table, and builds the German texts
 * the window shows. ParseSyndicateTable splits each line into trimmed fields and turns TG and M
 * lines into records, noting each record's line number. It then runs CheckRules over the whole
 * table so that cross-record rules (unique numbers, existing syndicates, share totals) can name
 * the offending line. Any failure yields an empty table and one message. CheckSyndicateTable
 * applies the same rules without line numbers, and SaveSyndicateFile calls it before writing
 * SyndicateTableText atomically; LoadSyndicateFile screens the file's kind, size and content
 * before parsing.
 */
#include "syndicate/SyndicateTable.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <system_error>

#include "common/AtomicFile.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

// Far more than any syndicate table; a larger file is not one.
constexpr std::uintmax_t kMaxSyndicateFileBytes = 1 << 20;

// Splits one line at ";", honouring the quotes a spreadsheet puts around fields.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
  // The vector starts with one empty field, so an empty line yields one empty field and each ";"
  // opens the next one; e.g. a;"b;c"; gives "a", "b;c" and "".
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one literal quote and both characters are
      // consumed; a single quote ends quoting, and characters after it still join the same field
      // unquoted.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"' && fields.back().empty()) {
      // Quoting opens only while the field is still empty; a quote later in a field falls through
      // to the last branch and is kept as an ordinary character.
      quoted = true;
    } else if (c == ';') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  // A line that ends inside quotes is refused as a whole rather than guessed at.
  if (quoted) return std::nullopt;
  return fields;
}

// Only spaces and tabs at both ends are removed; an all-blank text becomes empty.
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// from_chars must consume the whole text and the value must lie in low..high inclusive; e.g. "12a"
// stops at 'a' so p != end, and "+5" or " 5" fail because from_chars takes neither a plus sign nor
// leading blanks.
std::optional<int> WholeNumber(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end || value < low || value > high) return std::nullopt;
  return value;
}

// "2", "2,5", "2,50" (or with a dot) in hundredths; at most two decimals.
std::optional<std::int64_t> Hundredths(const std::string& text, std::int64_t max) {
  // The first comma or dot splits whole part from decimals; a second separator lands in the
  // fraction and is refused as a non-digit or as too long.
  const auto sep = text.find_first_of(",.");
  const std::string whole = text.substr(0, sep);
  std::string fraction = sep == std::string::npos ? "" : text.substr(sep + 1);
  // Refuses an empty whole part such as ",5", more than two decimals, and a separator with nothing
  // after it such as "2,".
  if (whole.empty() || fraction.size() > 2 || (sep != std::string::npos && fraction.empty())) return std::nullopt;
  if (!std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      !std::all_of(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      whole.size() > 9)
    return std::nullopt;
  // Padding to two decimals makes the digits read as hundredths: "2,5" becomes "2"+"50" = 250, "2"
  // becomes 200. Nine whole digits plus two decimals stay far inside int64 before the max check.
  fraction.resize(2, '0');
  std::int64_t value = 0;
  for (const char c : whole + fraction) value = value * 10 + (c - '0');
  // max is inclusive: callers pass 10'000'000 for prices and 10000 for commissions.
  if (value > max) return std::nullopt;
  return value;
}

// Characters, not bytes: names are UTF-8.
std::size_t CharacterCount(const std::string& s) {
  // Counts every byte that is not a continuation byte (bit pattern 10xxxxxx), so each multibyte
  // sequence counts once; e.g. "Jörg" is five bytes and four characters.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; any other lead byte, including a stray continuation byte, gives 0 and fails.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut short by the end of the string fails, and each following byte of the sequence
    // must be a continuation byte.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// Returns empty when the name passes, otherwise a German phrase that callers splice into a
// sentence; the UTF-8 check runs first so CharacterCount only counts well-formed sequences.
std::string NameProblem(const std::string& name) {
  if (name.empty()) return "der Name fehlt";
  if (!ValidUtf8(name)) return "der Name ist kein gültiger UTF-8-Text";
  if (CharacterCount(name) > kMaxSyndicateNameLength)
    return "der Name ist länger als " + std::to_string(kMaxSyndicateNameLength) + " Zeichen";
  // Only bytes below 0x20 count; every byte of a multibyte character is 0x80 or above and passes.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return "der Name enthält Steuerzeichen";
  return {};
}

std::string LineError(int line, const std::string& reason) {
  return "Die Tippgemeinschaften sind in Zeile " + std::to_string(line) + " ungültig: " + reason +
         ".\n\nIch übernehme nichts aus der Datei und lasse sie unverändert.";
}

// Writes a field so that SplitFields reads it back: plain when it holds no ";" or quote and no
// blanks at its ends, otherwise wrapped in quotes with each quote doubled, e.g. a"b becomes
// "a""b".
std::string Field(const std::string& text) {
  if (text.find_first_of(";\"") == std::string::npos && Trimmed(text) == text) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The rules of the table; `lines` gives each record's line for the message, or is empty.
std::string CheckRules(const SyndicateTable& table, const std::vector<int>& syndicateLines,
                       const std::vector<int>& memberLines) {
  // With empty line lists (a table edited in the window) the message refuses saving; otherwise it
  // names the file line, since syndicateLines and memberLines run parallel to the table's two
  // vectors.
  auto where = [](const std::vector<int>& lines, std::size_t i, const std::string& reason) {
    if (lines.empty()) return "So lassen sich die Tippgemeinschaften nicht speichern: " + reason + ".\n\nIch breche ab.";
    return LineError(lines[i], reason);
  };
  // A failed insert means the number was seen before, which reports the second occurrence.
  std::set<int> numbers;
  for (std::size_t i = 0; i < table.syndicates.size(); ++i) {
    const TTippG& s = table.syndicates[i];
    if (s.nr < 1 || s.nr > kMaxSyndicateNumber)
      return where(syndicateLines, i, "die Nummer einer Tippgemeinschaft muss zwischen 1 und 9999 liegen");
    if (!numbers.insert(s.nr).second)
      return where(syndicateLines, i, "die Tippgemeinschaft " + std::to_string(s.nr) + " gibt es zweimal");
    if (const std::string problem = NameProblem(s.name); !problem.empty())
      return where(syndicateLines, i, "bei der Tippgemeinschaft " + std::to_string(s.nr) + " " + problem);
    if (s.shares < 1 || s.shares > kMaxSyndicateShares)
      return where(syndicateLines, i, "die Anteile müssen zwischen 1 und 1000 liegen");
    // Price and commission are checked again here because tables edited in the window never pass
    // through ParseSyndicateTable; 10000 hundredths is 100 percent.
    if (s.priceCents < 0) return where(syndicateLines, i, "der Preis je Anteil darf nicht negativ sein");
    if (s.commissionHundredths < 0 || s.commissionHundredths > 10000)
      return where(syndicateLines, i, "die Provision muss zwischen 0 und 100 Prozent liegen");
  }
  // Names must be unique only within one syndicate; the same name in two syndicates passes.
  std::set<std::pair<int, std::string>> names;
  for (std::size_t i = 0; i < table.members.size(); ++i) {
    const TMitspieler& m = table.members[i];
    // Members are checked after all syndicates, so an M line may come before its TG line in the
    // file.
    const TTippG* s = table.Find(m.syndicate);
    if (!s) return where(memberLines, i, "die Tippgemeinschaft " + std::to_string(m.syndicate) + " gibt es nicht");
    if (const std::string problem = NameProblem(m.name); !problem.empty())
      return where(memberLines, i, "bei einem Mitspieler " + problem);
    if (!names.insert({m.syndicate, m.name}).second)
      return where(memberLines, i, "\"" + m.name + "\" steht zweimal in der Tippgemeinschaft " + std::to_string(m.syndicate));
    if (m.shares < 1 || m.shares > kMaxSyndicateShares)
      return where(memberLines, i, "die Anteile eines Mitspielers müssen zwischen 1 und 1000 liegen");
  }
  // Share totals run last, once every member is known to belong to an existing syndicate; e.g. 10
  // shares with members holding 6 and 5 leaves -1 and is refused.
  for (std::size_t i = 0; i < table.syndicates.size(); ++i) {
    const TTippG& s = table.syndicates[i];
    if (table.UnassignedShares(s.nr) < 0)
      return where(syndicateLines, i,
                   "die Mitspieler der Tippgemeinschaft " + std::to_string(s.nr) + " haben zusammen mehr als ihre " +
                       std::to_string(s.shares) + " Anteile");
  }
  return {};
}

}  // namespace

// Linear search that returns the first match; CheckRules keeps numbers unique, so there is at most
// one.
const TTippG* SyndicateTable::Find(int nr) const {
  const auto it = std::find_if(syndicates.begin(), syndicates.end(), [nr](const TTippG& s) { return s.nr == nr; });
  return it == syndicates.end() ? nullptr : &*it;
}

std::vector<TMitspieler> SyndicateTable::MembersOf(int nr) const {
  std::vector<TMitspieler> result;
  std::copy_if(members.begin(), members.end(), std::back_inserter(result),
               [nr](const TMitspieler& m) { return m.syndicate == nr; });
  return result;
}

// An unknown number gives 0, not an error. Example: 10 shares and members with 3 and 4 give 3; a
// negative result means the members hold more than the syndicate.
int SyndicateTable::UnassignedShares(int nr) const {
  const TTippG* s = Find(nr);
  if (!s) return 0;
  int left = s->shares;
  for (const TMitspieler& m : members) {
    if (m.syndicate == nr) left -= m.shares;
  }
  return left;
}

SyndicateTableRead ParseSyndicateTable(std::string_view text) {
  // A leading three-byte marker is removed before any field is read, so it does not become part of
  // the first field.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  SyndicateTable table;
  std::vector<int> syndicateLines, memberLines;
  int lineNumber = 0;
  while (!text.empty()) {
    // For a last line without a newline, find returns npos; substr then takes the rest and the
    // whole remaining text is consumed.
    const auto end = text.find('\n');
    std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // A CR before the newline is dropped so CRLF files parse the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto fields = SplitFields(line);
    if (!fields) return {{}, LineError(lineNumber, "ein Anführungszeichen ist nicht geschlossen")};
    std::vector<std::string> f;
    for (const std::string& field : *fields) f.push_back(Trimmed(field));
    while (!f.empty() && f.back().empty()) f.pop_back();
    if (f.empty()) continue;
    if (f[0] == "TG") {
      if (f.size() != 6)
        return {{}, LineError(lineNumber, "eine Tippgemeinschaft braucht TG;Nummer;Name;Anteile;Preis je Anteil;Provision")};
      TTippG s;
      // Each field is checked here so the message can quote the bad text; CheckRules later repeats
      // the ranges and adds the rules that span records.
      const auto nr = WholeNumber(f[1], 1, kMaxSyndicateNumber);
      if (!nr) return {{}, LineError(lineNumber, "\"" + f[1] + "\" ist keine Nummer von 1 bis 9999")};
      const auto shares = WholeNumber(f[3], 1, kMaxSyndicateShares);
      if (!shares) return {{}, LineError(lineNumber, "\"" + f[3] + "\" sind keine Anteile von 1 bis 1000")};
      // A cap of 10'000'000 hundredths allows at most 100000 euros per share.
      const auto price = Hundredths(f[4], 10'000'000);
      if (!price) return {{}, LineError(lineNumber, "\"" + f[4] + "\" ist kein Preis in Euro wie 2,50")};
      const auto commission = Hundredths(f[5], 10000);
      if (!commission) return {{}, LineError(lineNumber, "\"" + f[5] + "\" ist keine Provision von 0 bis 100 Prozent")};
      s.nr = *nr;
      s.name = f[2];
      s.shares = *shares;
      s.priceCents = *price;
      // The cast cannot overflow because Hundredths capped the value at 10000.
      s.commissionHundredths = static_cast<int>(*commission);
      table.syndicates.push_back(s);
      syndicateLines.push_back(lineNumber);
    } else if (f[0] == "M") {
      if (f.size() != 4) return {{}, LineError(lineNumber, "ein Mitspieler braucht M;Nummer der Tippgemeinschaft;Name;Anteile")};
      const auto nr = WholeNumber(f[1], 1, kMaxSyndicateNumber);
      if (!nr) return {{}, LineError(lineNumber, "\"" + f[1] + "\" ist keine Nummer von 1 bis 9999")};
      const auto shares = WholeNumber(f[3], 1, kMaxSyndicateShares);
      if (!shares) return {{}, LineError(lineNumber, "\"" + f[3] + "\" sind keine Anteile von 1 bis 1000")};
      // The member is kept whether or not its syndicate exists yet; CheckRules decides that once
      // all lines are read.
      table.members.push_back({*nr, f[2], *shares});
      memberLines.push_back(lineNumber);
    } else {
      return {{}, LineError(lineNumber, "eine Zeile beginnt mit TG (Tippgemeinschaft) oder M (Mitspieler)")};
    }
  }
  if (std::string error = CheckRules(table, syndicateLines, memberLines); !error.empty()) return {{}, error};
  return {table, {}};
}

std::string CheckSyndicateTable(const SyndicateTable& table) { return CheckRules(table, {}, {}); }

std::string EuroFieldText(std::int64_t cents) {
  // The fraction is padded to two digits: 205 cents gives "2" and "5", which becomes "2,05"; 250
  // gives "2,50".
  const std::string fraction = std::to_string(cents % 100);
  return std::to_string(cents / 100) + "," + (fraction.size() == 1 ? "0" : "") + fraction;
}

// Decimals drop a trailing zero: 250 gives "2,5", 205 gives "2,05", 300 gives "3".
std::string PercentFieldText(int hundredths) {
  std::string text = std::to_string(hundredths / 100);
  if (const int rest = hundredths % 100; rest != 0) {
    text += ',';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

// Typed text is trimmed first and then held to the same limits as a file field.
std::optional<std::int64_t> ParseEuroField(const std::string& text) {
  return Hundredths(Trimmed(text), 10'000'000);
}

std::optional<int> ParsePercentField(const std::string& text) {
  const auto value = Hundredths(Trimmed(text), 10000);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// Scans upward from 1, so a gap left by a deleted syndicate is reused before higher numbers; 0
// means all 9999 are taken.
int FreeSyndicateNumber(const SyndicateTable& table) {
  for (int nr = 1; nr <= kMaxSyndicateNumber; ++nr) {
    if (!table.Find(nr)) return nr;
  }
  return 0;
}

std::string DeleteSyndicateQuestion(const TTippG& syndicate, int members, int ticketsUsingIt) {
  std::string text = "Soll ich die Tippgemeinschaft \"" + syndicate.name + "\"";
  // The member clause is left out for zero members and uses the singular for one; the ticket
  // paragraph is added only when some ticket uses the syndicate.
  if (members > 0) text += members == 1 ? " mit ihrem Mitspieler" : " mit ihren " + std::to_string(members) + " Mitspielern";
  text += " löschen?";
  if (ticketsUsingIt > 0)
    text += "\n\n" + std::string(ticketsUsingIt == 1 ? "Ein Spielschein" : std::to_string(ticketsUsingIt) + " Spielscheine") +
            " in geöffneten Dateien " + (ticketsUsingIt == 1 ? "gehört" : "gehören") +
            " zu ihr; sie behalten die Nummer " + std::to_string(syndicate.nr) + ", zeigen aber keinen Namen mehr.";
  return text;
}

std::string UnsavedSyndicatesQuestion() {
  return "Die Änderungen an den Tippgemeinschaften sind noch nicht gespeichert.\n\nSoll ich sie speichern?";
}

std::string ReplaceSyndicatesQuestion(const std::string& file) {
  return "Soll ich die Tippgemeinschaften hier durch die aus " + file +
         " ersetzen?\n\nGespeichert wird erst mit \"Speichern\".";
}

std::string SyndicateFileRefusedMessage(const fs::path& file) {
  return "Die Datei " + file.string() +
         " konnte ich nicht lesen; ich überschreibe sie nicht.\n\n"
         "Bitte berichtigen oder entfernen Sie sie und lesen Sie sie dann neu ein.";
}

std::string BadEuroFieldMessage(const std::string& text) {
  return "\"" + text + "\" ist kein Betrag in Euro wie 2,50.\n\nIch lasse den alten Preis stehen.";
}

std::string BadPercentFieldMessage(const std::string& text) {
  return "\"" + text + "\" ist keine Provision von 0 bis 100 Prozent.\n\nIch lasse die alte Provision stehen.";
}

std::string BadMemberSharesMessage(const std::string& text) {
  return "\"" + text + "\" sind keine Anteile von 1 bis 1000.\n\nIch lasse die alten stehen.";
}

// Members are written right after their own syndicate, so a file with scattered M lines comes back
// grouped; members of a missing syndicate would not be written, but SaveSyndicateFile refuses such
// a table first.
std::string SyndicateTableText(const SyndicateTable& table) {
  std::string text;
  for (const TTippG& s : table.syndicates) {
    text += "TG;" + std::to_string(s.nr) + ";" + Field(s.name) + ";" + std::to_string(s.shares) + ";" +
            EuroFieldText(s.priceCents) + ";" + PercentFieldText(s.commissionHundredths) + "\n";
    for (const TMitspieler& m : table.members) {
      if (m.syndicate == s.nr)
        text += "M;" + std::to_string(m.syndicate) + ";" + Field(m.name) + ";" + std::to_string(m.shares) + "\n";
    }
  }
  return text;
}

SyndicateFileRead LoadSyndicateFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A missing file is no error: the default result has found false, an empty table and no message.
  if (status.type() == fs::file_type::not_found) return {};
  const std::string refused = "\n\nIch übernehme nichts aus der Datei und lasse sie unverändert.";
  // The error_code overload does not throw; a status that cannot be read gives a type that is not
  // regular and is refused here.
  if (status.type() != fs::file_type::regular)
    return {{}, true, "Die Tippgemeinschaften " + file.string() + " sind keine Datei." + refused};
  // Size is checked before the whole file is read into memory.
  if (fs::file_size(file, ec) > kMaxSyndicateFileBytes)
    return {{}, true, "Die Datei " + file.string() + " ist für eine Tabelle der Tippgemeinschaften viel zu groß." + refused};
  const auto bytes = ReadWholeFile(file);
  if (!bytes) return {{}, true, ReadFailedMessage(file)};
  // A zero byte means binary content, which no text table contains.
  if (std::find(bytes->begin(), bytes->end(), 0) != bytes->end())
    return {{}, true, "Die Datei " + file.string() + " ist keine Tabelle der Tippgemeinschaften." + refused};
  SyndicateTableRead read = ParseSyndicateTable(std::string(bytes->begin(), bytes->end()));
  // found is true even when parsing fails, so a refused file can be told apart from an absent one.
  return {std::move(read.table), true, std::move(read.error)};
}

std::string SaveSyndicateFile(const fs::path& file, const SyndicateTable& table) {
  // The rules run before the text is built, so a table that breaks them never reaches the disk.
  if (std::string error = CheckSyndicateTable(table); !error.empty()) return error;
  const std::string text = SyndicateTableText(table);
  return WriteFileAtomically(file, Bytes(text.begin(), text.end()));
}

}  // namespace kw
