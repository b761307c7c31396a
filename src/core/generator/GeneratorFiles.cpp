/*
 * Reads and writes what the generator keeps on disk and turns its rows into other shapes. Set
 * files are cut to 64 KiB, parsed line by line and loaded in the order bankers, killers,
 * favourites, each set excluding what the others hold at that moment. Result rows pass from number
 * sets to a text grid and back through RowsOfGrid, and the grid rows then become slip records, a
 * cost question, lines for the analysis or per-number counts for the frequency view. Refusals come
 * back as German text in an error field; files are written through WriteFileAtomically.
 */
#include "generator/GeneratorFiles.h"

#include "common/Refusals.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

#include "common/Binomial.h"
#include "common/Format.h"
#include "common/Prices.h"
#include "data/SaveTarget.h"
#include "systems/SlipSystems.h"

namespace kw {

const char* SetFileName(GeneratorSet which) {
  switch (which) {
    case GeneratorSet::Bank: return "Bankzahlen.genz";
    case GeneratorSet::Killer: return "Killer.genz";
    case GeneratorSet::Favourite: return "Favoriten.genz";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

namespace {

constexpr std::size_t kMaxSetFileBytes = 64 * 1024;

// A number 1..49 with nothing but blanks around it, else 0.
int LineNumber(const std::string& line) {
  // Blanks and tabs around the number are trimmed; more than two remaining characters can never be
  // 1..49.
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  const auto last = line.find_last_not_of(" \t");
  if (last - first + 1 > 2) return 0;
  int value = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
    value = value * 10 + (line[i] - '0');
  }
  // "0", "00" and values above 49 all give 0, the "no number" result.
  return value <= 49 ? value : 0;
}

}  // namespace

SetFileContent ParseSetFileLines(const Bytes& content, NumberSet taken) {
  SetFileContent out;
  // Only the first 64 KiB are looked at, whatever the caller passes.
  std::size_t size = std::min(content.size(), kMaxSetFileBytes);
  std::size_t i = 0;
  // An editor's UTF-8 mark is no part of the first number.
  if (size >= 3 && content[0] == 0xEF && content[1] == 0xBB && content[2] == 0xBF) i = 3;
  std::string line;
  int lineNo = 1;
  bool blank = true;
  // Running to i == size and treating that position as a line end makes a last line without a line
  // break count like any other.
  for (; i <= size; ++i) {
    const char c = i < size ? static_cast<char>(content[i]) : '\n';
    if (c != '\n' && c != '\r') {
      // A line keeps at most nine characters, which is enough for the trimmed two-digit check in
      // LineNumber.
      if (line.size() <= 8) line += c;  // longer lines are no number anyway
      continue;
    }
    // The CR is skipped so the following LF ends the line and lineNo goes up once; a lone CR still
    // ends a line of its own.
    if (c == '\r' && i + 1 < size && content[i + 1] == '\n') continue;  // CR LF ends one line
    const int x = LineNumber(line);
    blank = line.find_first_not_of(" \t") == std::string::npos;
    if (x != 0 && !Contains(taken, x) && !Contains(out.set, x))
      out.set = With(out.set, x);
    else if (!blank && (x == 0 || Contains(out.set, x)))
      out.skipped.push_back(lineNo);  // a number of another set is no fault of this file
    line.clear();
    ++lineNo;
  }
  return out;
}

NumberSet ParseSetFile(const Bytes& content, NumberSet taken) { return ParseSetFileLines(content, taken).set; }

std::string SkippedSetLinesText(const std::filesystem::path& file, const std::vector<int>& lines) {
  if (lines.empty()) return {};
  constexpr std::size_t kNamed = 10;
  std::string where;
  // At most ten line numbers are named; a longer list ends in ", …".
  for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) where += (i > 0 ? ", " : "") + std::to_string(lines[i]);
  if (lines.size() > kNamed) where += ", …";
  // `one` picks singular or plural wording for both the count and the verb.
  const bool one = lines.size() == 1;
  return "In der Datei " + file.filename().string() + " habe ich " +
         (one ? std::string("eine Zeile") : std::to_string(lines.size()) + " Zeilen") +
         " übersprungen, die keine Zahl von 1 bis 49 oder eine schon gelesene Zahl " + (one ? "enthält" : "enthalten") +
         " (" + (one ? "Zeile " : "Zeilen ") + where + "). Die übrigen Zahlen habe ich eingelesen.";
}

std::optional<SetFileContent> ReadSetFileLines(const std::filesystem::path& file, NumberSet taken) {
  // A folder or a pipe under the name is no set file (and a pipe would make us wait forever).
  if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes content(kMaxSetFileBytes);
  in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
  // Only bad() fails the read: a file shorter than the buffer sets failbit and eofbit, which is
  // the normal case here.
  if (in.bad()) return std::nullopt;
  // The buffer shrinks to the bytes actually read.
  content.resize(static_cast<std::size_t>(in.gcount()));
  return ParseSetFileLines(content, taken);
}

std::optional<NumberSet> ReadSetFile(const std::filesystem::path& file, NumberSet taken) {
  if (auto content = ReadSetFileLines(file, taken)) return content->set;
  return std::nullopt;
}

void LoadGeneratorSets(GeneratorState& state, const std::filesystem::path& folder) {
  for (GeneratorSet which : {GeneratorSet::Bank, GeneratorSet::Killer, GeneratorSet::Favourite}) {
    // `taken` is the other two sets as they stand now, so a number already loaded into an earlier
    // set, or still held by a later one not yet reloaded, is left out. A file that cannot be read
    // keeps the set as it was.
    if (auto set = ReadSetFile(folder / SetFileName(which), state.Others(which))) state.Set(which) = *set;
  }
}

Bytes EncodeSetFile(NumberSet set) {
  std::string text;
  for (int x : SortedNumbers(set)) text += std::to_string(x) + "\r\n";
  return Bytes(text.begin(), text.end());
}

std::string WriteSetFile(const std::filesystem::path& file, NumberSet set) {
  return WriteFileAtomically(file, EncodeSetFile(set));
}

std::vector<GridRow> GridRowsOf(const std::vector<NumberSet>& rows) {
  std::vector<GridRow> out;
  out.reserve(rows.size());
  for (NumberSet row : rows) out.push_back(SortedNumbers(row));
  return out;
}

TextGrid ResultGrid(const std::vector<NumberSet>& rows, int numbers) {
  // One extra column for the row label and one extra grid row for the heading.
  TextGrid grid(numbers + 1, static_cast<int>(rows.size()) + 1);
  grid.At(0, 0) = "Reihe";
  for (int c = 1; c <= numbers; ++c) grid.At(0, c) = "Z " + std::to_string(c);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    grid.At(row, 0) = std::to_string(row);
    int c = 1;
    for (int x : SortedNumbers(rows[r])) {
      // Numbers beyond the column count are dropped, so a grid narrower than its rows shows only
      // each row's lowest numbers.
      if (c > numbers) break;
      grid.At(row, c++) = std::to_string(x);
    }
  }
  return grid;
}

std::vector<GridRow> RowsOfGrid(const TextGrid& grid) {
  std::vector<GridRow> rows;
  for (int r = 1; r < grid.rows; ++r) {
    GridRow row;
    for (int c = 1; c < grid.columns; ++c) {
      const std::string& cell = grid.At(r, c);
      int value = 0;
      // from_chars must consume the whole cell, so a cell with blanks or trailing text, like " 5"
      // or "5a", reads as 0, as does any value outside 1..49.
      const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
      row.push_back(ec == std::errc() && end == cell.data() + cell.size() && value >= 1 && value <= 49 ? value : 0);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

TextGrid SortedGrid(const TextGrid& grid) {
  std::vector<NumberSet> rows;
  for (const GridRow& row : RowsOfGrid(grid)) {
    NumberSet s = 0;
    for (int x : row) s = With(s, x);
    // Empty cells were read as 0; removing 0 leaves only the row's real numbers.
    rows.push_back(Without(s, 0));
  }
  SortRows(rows);
  // The numbers column count is the old grid's width minus its label column, never negative.
  TextGrid sorted = ResultGrid(rows, std::max(grid.columns - 1, 0));
  // The original heading texts replace the generated "Reihe", "Z 1".. ones.
  for (int c = 0; c < grid.columns && grid.rows > 0; ++c) sorted.At(0, c) = grid.At(0, c);
  sorted.tag = grid.tag;
  return sorted;
}

namespace {

constexpr int kFirstFullSlipSystemNumbers = 7;
constexpr int kLastFullSlipSystemNumbers = 16;

std::uint8_t CellNumber(int value) { return value >= 1 && value <= 49 ? static_cast<std::uint8_t>(value) : 0; }

int NumberCount(const GridRow& row) {
  return static_cast<int>(std::count_if(row.begin(), row.end(), [](int v) { return CellNumber(v) != 0; }));
}

TGetippt EmptySlip(int nr, int boxes, bool system) {
  TGetippt t;
  t.Nr = nr;
  t.VTag = 3;
  t.j77 = 0;
  t.j6 = 0;
  t.KastDef = boxes;
  t.system = system;
  return t;
}

}  // namespace

SlipsResult SlipsOfRows(const std::vector<GridRow>& rows, int boxesPerSlip) {
  SlipsResult result;
  if (rows.empty()) {
    result.error = kNothingToSave;
    return result;
  }
  int widest = 0;
  for (const GridRow& row : rows) widest = std::max(widest, NumberCount(row));
  // Counting only cells holding 1..49, one row longer than 16 numbers refuses the whole list.
  if (widest > kLastFullSlipSystemNumbers) {
    result.error = "Reihen mit " + std::to_string(widest) +
                   " Zahlen passen auf keinen Lottoschein; das größte Vollsystem eines Systemscheins, 016, "
                   "hat 16 Zahlen.\n\nIch breche ab.";
    return result;
  }

  if (widest <= 6) {
    // Example: 25 rows and 12 boxes per slip give slips 1, 2 and 3, the last holding one row; the
    // box count is clamped to 1..kMaxNormalBoxes.
    const int m = std::clamp(boxesPerSlip, 1, kMaxNormalBoxes);
    for (std::size_t first = 0; first < rows.size(); first += static_cast<std::size_t>(m)) {
      TGetippt t = EmptySlip(static_cast<int>(first) / m + 1, m, false);
      for (std::size_t i = 0; i < static_cast<std::size_t>(m) && first + i < rows.size(); ++i) {
        const GridRow& row = rows[first + i];
        // Cells are copied by position, the first six cells of each row, with anything outside
        // 1..49 written as 0.
        for (std::size_t c = 0; c < 6 && c < row.size(); ++c) t.nz[i][c] = CellNumber(row[c]);
      }
      result.tickets.push_back(t);
    }
    return result;
  }

  // Longer rows as full systems: a box of the system with exactly the row's count of numbers.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Once any row is longer than six, every row must have at least seven numbers; the first
    // shorter one refuses all and leaves no tickets.
    if (NumberCount(rows[r]) < kFirstFullSlipSystemNumbers) {
      result.error = "Die Reihe " + std::to_string(r + 1) + " hat " + std::to_string(NumberCount(rows[r])) +
                     " Zahlen, andere Reihen haben mehr als sechs. Normal- und Systemreihen zusammen kann ich "
                     "nicht als Lottoscheine speichern.\n\nIch breche ab.";
      result.tickets.clear();
      return result;
    }
  }
  for (std::size_t first = 0; first < rows.size(); first += kMaxSystemBoxes) {
    TGetippt t = EmptySlip(static_cast<int>(first) / kMaxSystemBoxes + 1, kMaxSystemBoxes, true);
    for (std::size_t i = 0; i < kMaxSystemBoxes && first + i < rows.size(); ++i) {
      std::vector<int> numbers;
      for (int v : rows[first + i])
        if (CellNumber(v) != 0) numbers.push_back(v);
      std::sort(numbers.begin(), numbers.end());
      const int count = static_cast<int>(numbers.size());
      // The system number counts on from kReducedSlipSystemCount: seven numbers give
      // kReducedSlipSystemCount + 1, sixteen give kReducedSlipSystemCount + 10.
      t.sysNr[i] = static_cast<std::uint8_t>(kReducedSlipSystemCount + count - kFirstFullSlipSystemNumbers + 1);
      for (std::size_t k = 0; k < numbers.size(); ++k) t.sysz[i][k] = static_cast<std::uint8_t>(numbers[k]);
    }
    result.tickets.push_back(t);
  }
  return result;
}

std::string WriteRowsAsSlips(const std::filesystem::path& file, const std::vector<GridRow>& rows, int boxesPerSlip) {
  SlipsResult slips = SlipsOfRows(rows, boxesPerSlip);
  if (!slips.error.empty()) return slips.error;
  return WriteFileAtomically(file, EncodeTickets(slips.tickets));
}

std::string SlipsCostQuestion(const std::vector<GridRow>& rows) {
  int widest = 0;
  for (const GridRow& row : rows) widest = std::max(widest, NumberCount(row));
  // No question for rows of six or fewer and for rows too long for any slip; SlipsOfRows handles
  // both on its own.
  if (widest <= 6 || widest > kLastFullSlipSystemNumbers) return {};
  std::uint64_t played = 0;
  for (const GridRow& row : rows) {
    const int count = NumberCount(row);
    if (count < kFirstFullSlipSystemNumbers) return {};  // refused when saving
    // Each row of n numbers plays C(n, 6) rows of six: three rows of eight numbers make 3 × 28 =
    // 84 played rows.
    played += Binomial(count, 6);
  }
  bool sameCount = true;
  for (const GridRow& row : rows) sameCount = sameCount && NumberCount(row) == widest;
  const std::uint64_t cents = played * kRowPriceCents;
  // Cents are split into whole euros, grouped, and two decimal digits: 12345 cents read "123,45
  // €".
  const std::string price = FormatGrouped(std::to_string(cents / 100)) + "," + static_cast<char>('0' + cents % 100 / 10) +
                            static_cast<char>('0' + cents % 10) + " €";
  const std::string n = std::to_string(rows.size());
  // The system name is padded to three digits: 8 becomes "008", 12 becomes "012".
  const std::string system = (widest < 10 ? "00" : "0") + std::to_string(widest);
  std::string text = rows.size() == 1 ? "Die Reihe" : "Die " + n + " Reihen";
  if (sameCount)
    text += " mit je " + std::to_string(widest) + " Zahlen " + (rows.size() == 1 ? "wird als Vollsystem " : "werden als " + n + " Vollsysteme ") +
            system;
  else
    text += " mit 7 bis " + std::to_string(widest) + " Zahlen werden als Vollsysteme";
  return text + " gespeichert: zusammen " + FormatGrouped(std::to_string(played)) + " Tippreihen für " + price +
         " je Ziehung (ohne Gebühren).\n\nSoll ich sie so speichern?";
}

AnalysisRows RowsForAnalysis(const std::vector<GridRow>& rows) {
  AnalysisRows result;
  if (rows.empty()) {
    result.error = kNothingToAnalyse;
    return result;
  }
  for (const GridRow& row : rows) {
    const int count = NumberCount(row);
    // Any row of seven or more numbers refuses the whole list and drops lines already built.
    if (count > 6) {
      result.error = "Die Reihen haben " + std::to_string(count) +
                     " Zahlen, die Analyse prüft aber Reihen aus sechs Zahlen. Nur die ersten sechs Zahlen "
                     "jeder Reihe zu prüfen, ergäbe ein falsches Bild.\n\nIch breche ab.";
      result.lines.clear();
      return result;
    }
    // The analysis takes complete rows only, as the grid hands them on.
    if (count < 6) break;
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (CellNumber(row[c]) == 0) continue;
      if (!line.empty()) line += ',';
      line += std::to_string(row[c]);
    }
    result.lines.push_back(line);
  }
  return result;
}

std::array<FrequencyCell, 50> RowFrequencies(const std::vector<GridRow>& rows, NumberSet bank, NumberSet killer,
                                             NumberSet favourite) {
  std::array<FrequencyCell, 50> cells{};
  // Index 0 stays unused; cells outside 1..49 count nowhere.
  for (const GridRow& row : rows)
    for (int v : row)
      if (CellNumber(v) != 0) ++cells[static_cast<std::size_t>(v)].count;
  for (int x = 1; x <= 49; ++x) {
    FrequencyCell& cell = cells[static_cast<std::size_t>(x)];
    cell.text = cell.count == 0 ? " -" : std::to_string(cell.count);
    // The chain picks one colour per number: banker first, then killer, then favourite. A killer
    // gets a background only, its foreground stays unset.
    if (Contains(bank, x)) {
      cell.background = Rgb{0, 128, 0};
      cell.foreground = Rgb{255, 255, 255};
    } else if (Contains(killer, x)) {
      cell.background = Rgb{255, 0, 0};
    } else if (Contains(favourite, x)) {
      cell.background = Rgb{0, 255, 0};
      cell.foreground = Rgb{0, 0, 0};
    }
  }
  return cells;
}

const char* const kGeneratorSaveFilters = "Zufallsreihen (*.lotz);;Lottoscheine (*.nkgl)";

GeneratorSaveTarget GeneratorSaveTargetFor(const std::filesystem::path& chosen, int filter) {
  GeneratorSaveTarget out;
  // Any filter other than 1 writes row files.
  out.slips = filter == 1;
  const std::string extension = out.slips ? ".nkgl" : ".lotz";
  std::string own = chosen.extension().string();
  // Lower-casing the extension makes "ALT.NKGL" count as already ending in ".nkgl".
  for (char& c : own) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  out.file = chosen;
  if (own == extension) return out;
  out.file += extension;
  std::error_code ec;
  // An error while checking counts as a missing file, so no question is asked then.
  if (std::filesystem::exists(out.file, ec)) out.question = OverwriteQuestion(out.file);
  return out;
}

}  // namespace kw
