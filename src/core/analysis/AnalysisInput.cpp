/*
 * Builds the analysis input, that is the rows with per-number counts, the pool and the bankers,
 * either from six-number rows taken out of memo text or from stored tickets. The memo transfer
 * splits bracketed groups into lines and cuts each line into words. Any word with a letter aborts
 * the transfer, a line of six numbers with a repeat aborts it, and only lines of exactly six
 * numbers from 1 to 49 become rows. Tickets are also laid out as a display grid with a parallel
 * grid of system numbers, which later lookups read back by row. Memo files are stored as
 * Windows-1252 text with CRLF line ends.
 */
#include "analysis/AnalysisInput.h"

#include <algorithm>

#include "common/Cp1252.h"
#include "evaluation/Evaluation.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {

// Index 0 of counts stays 0, and counts[x] is the number of rows containing x. The pool lists the
// numbers that occur, in ascending order. A banker is a number whose count equals input.R(); the c
// > 0 test keeps an empty input from making every number a banker.
void Recount(AnalysisInput& input) {
  input.counts.fill(0);
  for (NumberSet row : input.rows)
    for (int x = 1; x <= 49; ++x)
      if (Contains(row, x)) ++input.counts[std::size_t(x)];
  input.pool.clear();
  input.bankers = 0;
  for (int x = 1; x <= 49; ++x) {
    const int c = input.counts[std::size_t(x)];
    if (c > 0) input.pool.push_back(x);
    if (c > 0 && c == input.R()) input.bankers = With(input.bankers, x);
  }
}

// --- the memo transfer ------------------------------------------------------------------

namespace {

// Builds a new string and replaces non-overlapping matches from left to right; each call here
// passes a nonempty pattern.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size())
    out.append(text, from, at - from).append(with);
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

std::vector<std::string> SplitLines(const std::string& text) {
  // Splits on '\n' and drops one trailing '\r' per line. A single final newline does not add an
  // empty last line: "a\n" gives ["a"] and "a\n\n" gives ["a", ""]. Empty text gives one empty
  // line.
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    from = end + 1;
  }
  if (!lines.empty() && lines.back().empty() && !text.empty() && text.back() == '\n') lines.pop_back();
  return lines;
}

bool IsBlank(const std::string& line) {
  // An empty line counts as blank, so a memo whose only line is empty transfers nothing.
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// One UTF-8 character at i (i advanced past it); an invalid byte reads as one symbol.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  // The lead byte says how many continuation bytes follow. The mask 0x3F >> more keeps its payload
  // bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For example, C3 A4 gives (0x03 << 6)
  // | 0x24 = 0xE4. A stray, truncated or broken sequence gives U+FFFD.
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (more < 0 || i + std::size_t(more) > s.size()) return 0xFFFD;
  char32_t cp = b & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Letters of the scripts players type; punctuation, symbols and spaces separate words.
bool IsLetter(char32_t c) {
  // Below 0xC0 only ASCII letters count, and × and ÷ are excluded. Above that, everything below
  // 0x1F000 is a letter except the listed ranges. U+FFFD falls in the last of those ranges, so an
  // invalid byte separates words instead of joining them.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, currency, arrows, maths, boxes
  if (c >= 0x3000 && c <= 0x303F) return false;
  if (c >= 0xFE00 && c <= 0xFFFF) return false;
  return c < 0x1F000;
}

struct Word {
  std::string text;
  // True when at least one character of the word is a letter, so "12a" counts as a letter word.
  bool letters = false;
};

// A word is a maximal run of letters and digits; every other character ends the current word.
std::vector<Word> WordsOf(const std::string& line) {
  std::vector<Word> words;
  Word current;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(line, i);
    const bool letter = IsLetter(c);
    if (letter || IsDigit(c)) {
      current.text.append(line, start, i - start);
      current.letters = current.letters || letter;
      inWord = true;
    } else if (inWord) {
      words.push_back(std::move(current));
      current = Word{};
      inWord = false;
    }
  }
  if (inWord) words.push_back(std::move(current));
  return words;
}

// 1..49, or 0 for any other whole number (however long).
int TakenNumber(const std::string& digits) {
  // Leading zeros are skipped before the length test, so "007" gives 7. "0", "50" and "123" all
  // give 0.
  std::size_t i = 0;
  while (i < digits.size() && digits[i] == '0') ++i;
  if (digits.size() - i > 2) return 0;
  int v = 0;
  for (; i < digits.size(); ++i) v = v * 10 + (digits[i] - '0');
  return v >= 1 && v <= 49 ? v : 0;
}

}  // namespace

// Rows are collected in memo order, and memoLines receives every split line of each nonempty memo
// line. Any abort replaces the whole result with a message and no rows.
MemoTransfer TransferMemo(const std::string& memoText) {
  MemoTransfer out;
  const std::vector<std::string> memo = SplitLines(memoText);
  if (std::all_of(memo.begin(), memo.end(), IsBlank)) {
    out.message = kNothingTransferredMessage;
    return out;
  }
  for (std::size_t n = 0; n < memo.size(); ++n) {
    if (memo[n].empty()) continue;
    std::string text = memo[n];
    // Turns "(1,2,3,4,5,6), (7,8,9,10,11,12)" into two lines, "1,2,3,4,5,6" and "7,8,9,10,11,12",
    // once the remaining brackets are removed below.
    ReplaceAll(text, "), (", "\n");
    ReplaceAll(text, "),(", "\n");
    for (const char* gone : {"),", ",(", "(", ")"}) ReplaceAll(text, gone, "");
    for (std::string& line : SplitLines(text)) {
      std::vector<int> taken;
      NumberSet seen = 0;
      int repeated = 0;  // the first number given twice
      // Errors name the memo line, not the split line, so both groups of one memo line report the
      // same line number.
      const std::string lineNo = std::to_string(n + 1);
      for (const Word& w : WordsOf(line)) {
        // A single letter word anywhere, such as "Lotto", aborts the entire transfer and discards
        // rows already taken.
        if (w.letters) {
          out = MemoTransfer{};
          out.message = "In Zeile " + lineNo + " steht \"" + w.text +
                        "\", und das ist keine Zahl.\n\nIch übernehme keine Reihe und breche ab.";
          return out;
        }
        const int x = TakenNumber(w.text);
        // Numbers outside 1..49, such as "2024" or "0", are skipped without error and do not count
        // toward the six.
        if (x == 0) continue;
        if (Contains(seen, x) && repeated == 0) repeated = x;
        seen = With(seen, x);
        taken.push_back(x);
      }
      // Only a line of six numbers is a row; a date or a note with a number twice is dropped.
      if (taken.size() == 6 && repeated != 0) {
        out = MemoTransfer{};
        out.message = "In Zeile " + lineNo + " steht die Zahl " + std::to_string(repeated) +
                      " mehr als einmal.\n\nIch übernehme keine Reihe und breche ab.";
        return out;
      }
      // A line with fewer or more than six valid numbers stays in memoLines but yields no row.
      if (taken.size() == 6) out.rows.push_back({taken[0], taken[1], taken[2], taken[3], taken[4], taken[5]});
      out.memoLines.push_back(std::move(line));
    }
  }
  return out;
}

TextGrid MemoRowGrid(const std::vector<std::array<int, 6>>& rows) {
  // Seven columns, with a header in row 0; data row g holds tip number g, indented by four spaces,
  // followed by the six numbers.
  TextGrid grid(7, int(rows.size()) + 1);
  grid.At(0, 0) = "    Tipp";
  for (int c = 1; c <= 6; ++c) grid.At(0, c) = "    Zahl " + std::to_string(c);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int g = int(r) + 1;
    grid.At(g, 0) = "    " + std::to_string(r + 1);
    for (int c = 0; c < 6; ++c) grid.At(g, c + 1) = std::to_string(rows[r][std::size_t(c)]);
  }
  return grid;
}

AnalysisInput InputFromMemoRows(const std::vector<std::array<int, 6>>& rows, std::string sourceName) {
  AnalysisInput input;
  input.sourceName = std::move(sourceName);
  input.rows.reserve(rows.size());
  // Each array becomes a number set, and Recount then derives the counts, the pool and the
  // bankers.
  for (const auto& r : rows) input.rows.push_back(SetOf(std::vector<int>(r.begin(), r.end())));
  Recount(input);
  return input;
}

// --- ticket files -----------------------------------------------------------------------

namespace {

void EnsureRows(TextGrid& grid, int rows) {
  // Only grows the grid; the cell vector is resized to rows × columns for the new size.
  if (grid.rows >= rows) return;
  grid.rows = rows;
  grid.cells.resize(std::size_t(grid.rows) * std::size_t(grid.columns));
}

}  // namespace

AnalysisInput InputFromTickets(const std::vector<TGetippt>& tickets, std::string sourceName) {
  AnalysisInput input;
  input.sourceName = std::move(sourceName);
  // Exactly the rows the evaluation plays.
  input.rows = BuildAllTicketRows(tickets).rows;
  for (const TGetippt& t : tickets) {
    if (!t.system) continue;
    for (std::size_t b = 0; b < kMaxSystemBoxes; ++b) {
      const int s = t.sysNr[b];
      // Counts only boxes that hold a full slip system; each one adds that system's r from the
      // system table to fullSystemRows.
      if (!IsFullSlipSystem(s)) continue;
      ++input.fullSystemBoxes;
      input.fullSystemRows += std::uint64_t(ScheinSysteme()[std::size_t(s)].r);
    }
  }
  Recount(input);
  return input;
}

// Row 0 holds the headers, and each ticket adds one row per listed box. The grid and the systems
// grid grow together, so their row r always matches. Column 0 of the systems grid holds the system
// number, or "0" for a normal box, and that is what SystemOfAnalysisRow reads back. A ticket with
// no listed box adds no row.
AnalysisTicketGrid ListTicketsForAnalysis(const std::vector<TGetippt>& tickets) {
  AnalysisTicketGrid out;
  out.grid = TextGrid(kAnalysisTicketColumns, 1);
  out.systems = TextGrid(2, 1);
  out.grid.At(0, 0) = "Nr.";
  out.grid.At(0, 1) = "Scheinname";
  out.grid.At(0, 2) = "Syst./norm.";
  for (int c = kAnalysisFirstNumberColumn; c < kAnalysisTicketColumns; ++c)
    out.grid.At(0, c) = std::to_string(c - kAnalysisFirstNumberColumn + 1);
  TextGrid& g = out.grid;
  TextGrid& puf = out.systems;
  int p = 1;
  for (const TGetippt& t : tickets) {
    const int first = p;
    const auto addRow = [&] {
      // Only the first row of a ticket carries its number and name; later rows leave those cells
      // empty.
      EnsureRows(g, p + 1);
      EnsureRows(puf, p + 1);
      if (p == first) {
        g.At(p, 0) = std::to_string(t.Nr);
        g.At(p, 1) = t.name;
      }
      return p++;
    };
    if (t.system) {
      for (std::size_t b = 0; b < kMaxSystemBoxes; ++b) {
        const int s = t.sysNr[b];
        // System numbers outside 1..kAnalysisPopupSystemLimit are not listed at all.
        if (s < 1 || s > kAnalysisPopupSystemLimit) continue;
        const TScheinSystem& sys = ScheinSysteme()[std::size_t(s)];
        const int r = addRow();
        g.At(r, 2) = sys.name;
        for (int i = 0; i < sys.z; ++i)
          g.At(r, kAnalysisFirstNumberColumn + i) = std::to_string(t.sysz[b][std::size_t(i)]);
        puf.At(r, 0) = std::to_string(s);
        puf.At(r, 1) = sys.name;
      }
    } else {
      for (std::size_t b = 0; b < t.nz.size(); ++b) {
        if (!IsPlayedNormalBox(t.nz[b])) continue;
        const int r = addRow();
        // The first listed normal box reads "normal", and later ones read "Reihe" with their
        // 1-based box position, so skipped boxes show as gaps in the numbering.
        g.At(r, 2) = r == first ? "normal" : "    Reihe " + std::to_string(b + 1);
        for (int i = 0; i < 6; ++i)
          g.At(r, kAnalysisFirstNumberColumn + i) = std::to_string(t.nz[std::size_t(b)][std::size_t(i)]);
        puf.At(r, 0) = "0";
      }
    }
  }
  return out;
}

int SystemOfAnalysisRow(const TextGrid& grid, const TextGrid& systems, int row) {
  // Returns 0 for a header row, a row outside either grid, or a grid that is too narrow, so
  // callers can treat 0 as "no system".
  if (grid.columns < kAnalysisTicketColumns || row < 1 || row >= grid.rows || row >= systems.rows ||
      systems.columns < 1)
    return 0;
  const std::string& cell = systems.At(row, 0);
  int s = 0;
  for (char c : cell) {
    // A non-digit, including the "0" of normal rows, gives 0. The s > 99 test stops after three
    // digits, so no value overflows before the range check.
    if (c < '0' || c > '9' || s > 99) return 0;
    s = s * 10 + (c - '0');
  }
  return s >= 1 && s <= kAnalysisPopupSystemLimit ? s : 0;
}

std::vector<int> NumbersOfAnalysisRow(const TextGrid& grid, int row, int s) {
  std::vector<int> numbers;
  // Returns an empty list for an unknown system or an out-of-range row; otherwise it returns
  // exactly z values.
  if (!IsSlipSystem(s) || row < 1 || row >= grid.rows) return numbers;
  const int z = ScheinSysteme()[std::size_t(s)].z;
  for (int i = 0; i < z; ++i) {
    const int c = kAnalysisFirstNumberColumn + i;
    int v = 0;
    // A column missing from the grid reads as 0.
    if (c < grid.columns)
      for (char ch : grid.At(row, c)) v = (ch >= '0' && ch <= '9' && v < 100) ? v * 10 + (ch - '0') : 0;
    numbers.push_back(v);
  }
  return numbers;
}

std::vector<std::string> MemoLinesOfRows(const std::vector<Row6>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const Row6& r : rows) {
    std::string line;
    // Joins the numbers with commas and no spaces, e.g. "1,2,3,4,5,6", a form that TransferMemo
    // reads back as one row.
    for (int x : r) line += (line.empty() ? "" : ",") + std::to_string(x);
    lines.push_back(std::move(line));
  }
  return lines;
}

// --- the frequency board ------------------------------------------------------------------

std::array<BoardCell, 50> FrequencyBoard(const AnalysisInput& input) {
  // Index 0 stays default. A number never played shows " -" in the Missing colour; otherwise its
  // count is shown, coloured as a banker when it lies in every counted row.
  std::array<BoardCell, 50> cells{};
  for (int x = 1; x <= 49; ++x) {
    BoardCell& cell = cells[std::size_t(x)];
    const int c = input.counts[std::size_t(x)];
    cell.text = c == 0 ? " -" : std::to_string(c);
    cell.colour = c == 0 ? BoardColour::Missing : Contains(input.bankers, x) ? BoardColour::Banker : BoardColour::Plain;
  }
  return cells;
}

std::string RowCountSentence(const AnalysisInput& input) {
  // Uses R() for the rows and P() for the distinct numbers, in that order.
  return "In insgesamt " + std::to_string(input.R()) + " Spielreihen werden " + std::to_string(input.P()) +
         " verschiedene Zahlen gespielt.";
}

// --- memo files -------------------------------------------------------------------------

Bytes EncodeMemoFile(const std::vector<std::string>& lines) {
  // Each line is converted from UTF-8 to Windows-1252 and ended with CRLF, the last line included.
  Bytes out;
  for (const std::string& line : lines) {
    const std::string bytes = Utf8ToCp1252(line);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

std::optional<std::string> ReadMemoFile(const std::filesystem::path& file) {
  // An unreadable file gives nullopt. CRLF pairs become '\n', and one final newline is dropped, so
  // the output of EncodeMemoFile reads back as its lines joined by '\n'.
  const auto bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  std::string text = Cp1252ToUtf8(std::string(bytes->begin(), bytes->end()));
  ReplaceAll(text, "\r\n", "\n");
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace kw
