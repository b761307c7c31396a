/*
 * Converts row lists to text grids and stores and reads grids in the row file: a column count, a
 * row count, a tag line, then the cells column by column, in CR LF lines and Windows-1252.
 * DecodeRowFile splits the bytes into lines, checks the size, the counts, the column range and the
 * row limit, then keeps the rows that the last column reaches. ReadRowFile checks the file size
 * before reading and then decodes.
 */
#include "systems/RowFile.h"

#include <algorithm>
#include <charconv>

#include "common/Cp1252.h"
#include "common/Format.h"

namespace kw {

TextGrid EmptyRowGrid(int emptyRows) {
  // Seven columns (row number and six numbers) and one extra heading row.
  TextGrid grid(7, emptyRows + 1);
  grid.At(0, 0) = "Reihe";
  for (int c = 1; c <= 6; ++c) grid.At(0, c) = "Zahl " + std::to_string(c);
  return grid;
}

TextGrid MakeRowGrid(const std::vector<Row6>& rows) {
  TextGrid grid = EmptyRowGrid(static_cast<int>(rows.size()));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Data row r is k + 1 because grid row 0 is the heading.
    const int r = static_cast<int>(k) + 1;
    grid.At(r, 0) = std::to_string(r);
    for (int c = 1; c <= 6; ++c) grid.At(r, c) = std::to_string(rows[k][static_cast<std::size_t>(c - 1)]);
  }
  return grid;
}

Bytes EncodeRowFile(const TextGrid& grid) {
  std::string text;
  auto line = [&text](const std::string& s) {
    text += Utf8ToCp1252(s);
    text += "\r\n";
  };
  line(std::to_string(grid.columns));
  line(std::to_string(grid.rows));
  line(grid.tag);
  // The outer loop runs over columns, so a 7 x 3 grid writes the three cells of column 0 first.
  for (int c = 0; c < grid.columns; ++c)
    for (int r = 0; r < grid.rows; ++r) line(grid.At(r, c));
  return Bytes(text.begin(), text.end());
}

namespace {

const char* const kBadRowFile = "Die Datei ist keine gültige Reihen-Datei: ";
const char* const kNothingRead = "\n\nIch habe nichts eingelesen.";

bool ParseCount(const std::string& s, int& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be digits; "-3" parses but fails out >= 0, and "12x" fails the end check.
  return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

std::string Refused(const std::string& why) { return kBadRowFile + why + kNothingRead; }

std::string RowsText(long long n) {
  return n == 1 ? "eine Reihe" : FormatGrouped(std::to_string(n)) + " Reihen";
}

}  // namespace

RowFileResult DecodeRowFile(const Bytes& bytes, RowFileColumns allowed) {
  RowFileResult result;
  // The size limit applies before the bytes are split into lines.
  if (bytes.size() > kMaxRowFileBytes) {
    result.error = Refused("Sie ist mit " + FormatGrouped(std::to_string(bytes.size())) + " Bytes viel zu groß.");
    return result;
  }
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char ch = static_cast<char>(bytes[i]);
    if (ch == '\n') {
      // A CR is removed only when it comes directly before LF, and each line is converted from
      // Windows-1252 to UTF-8.
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines.push_back(Cp1252ToUtf8(current));
      current.clear();
    } else {
      current += ch;
    }
  }
  // A last line without a newline is kept; a trailing newline adds no empty line.
  if (!current.empty()) lines.push_back(Cp1252ToUtf8(current));

  int columns = 0, rows = 0;
  if (lines.size() < 2 || !ParseCount(lines[0], columns) || !ParseCount(lines[1], rows)) {
    result.error = Refused("Die Spalten- und Zeilenzahl am Anfang fehlen oder sind keine Zahlen.");
    return result;
  }
  // A row window holds a number column and its numbers; anything else is some other file.
  if (columns < allowed.least || columns > allowed.most) {
    const std::string has = columns == 1 ? "eine Spalte" : FormatGrouped(std::to_string(columns)) + " Spalten";
    // The exact wording "7 (Reihe und sechs Zahlen)" is used only for the default range of 7..7.
    const std::string wanted =
        allowed.least == allowed.most && allowed.least == kRowFileColumns
            ? std::string("7 (Reihe und sechs Zahlen)")
            : std::to_string(allowed.least) + " bis " + std::to_string(allowed.most) + " (Reihe und " +
                  std::to_string(allowed.least - 1) + " bis " + std::to_string(allowed.most - 1) + " Zahlen)";
    result.error = Refused("Sie hat " + has + ", eine Reihen-Datei hat " + wanted + ".");
    return result;
  }
  // rows includes the heading row, so a value below 2 means no data row.
  if (rows < 2) {
    result.error = Refused("Sie enthält keine Reihen.");
    return result;
  }
  if (rows - 1 > kMaxRowFileRows) {
    result.error = Refused("Sie kündigt " + RowsText(rows - 1LL) + " an, ein Fenster fasst höchstens " +
                           RowsText(kMaxRowFileRows) + ".");
    return result;
  }
  // Stored column by column: the rows that are complete are those the last column reaches.
  const std::size_t cells = lines.size() - std::min<std::size_t>(lines.size(), 3);
  const std::size_t needed = std::size_t(columns) * std::size_t(rows);
  const int complete = cells >= needed
                           ? rows
                           : std::max(0, int(cells) - (columns - 1) * rows);  // heading row included
  // The grid keeps at least one row; when nothing is read it is replaced by an empty grid below.
  result.grid = TextGrid(columns, std::max(complete, 1));
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < result.grid.rows && r < complete; ++r)
      result.grid.At(r, c) = lines[3 + std::size_t(c) * std::size_t(rows) + std::size_t(r)];
  if (complete == rows) {
    // The tag is the third line.
    result.grid.tag = lines.size() > 2 ? lines[2] : std::string();
    return result;
  }
  // The tag belongs to the whole file; a cut file claims no system.
  const int read = std::max(0, complete - 1);
  result.error = kBadRowFile + std::string("Sie ist kürzer als angegeben (angekündigt: ") + RowsText(rows - 1LL) + ").";
  if (read == 0) {
    result.error += kNothingRead;
    // The grid is reset so that columns is 0.
    result.grid = TextGrid();
  } else if (read == 1) {
    result.error += "\n\nIch habe nur die erste Reihe eingelesen; nur sie ist vollständig.";
  } else {
    result.error += "\n\nIch habe nur die ersten " + RowsText(read) + " eingelesen; nur sie sind vollständig.";
  }
  return result;
}

RowFileResult ReadRowFile(const std::filesystem::path& file, RowFileColumns allowed) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // If the size cannot be found, ec is set, the check is skipped and the read decides.
  if (!ec && size > kMaxRowFileBytes) {
    RowFileResult result;
    result.error = Refused("Sie ist mit " + FormatGrouped(std::to_string(size)) + " Bytes viel zu groß.");
    return result;
  }
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    RowFileResult result;
    result.error = ReadFailedMessage(file);
    return result;
  }
  return DecodeRowFile(*bytes, allowed);
}

std::array<int, 50> CountNumbersInRows(const TextGrid& grid) {
  std::array<int, 50> counts{};
  // Row 0 (the heading) and column 0 (the row numbers) are skipped; c < grid.columns allows
  // narrower grids.
  for (int r = 1; r < grid.rows; ++r) {
    for (int c = 1; c <= 6 && c < grid.columns; ++c) {
      int n = 0;
      // Cells that are not numbers or lie outside 1..49 are skipped; index 0 is never counted.
      if (ParseCount(grid.At(r, c), n) && n >= 1 && n <= 49) ++counts[static_cast<std::size_t>(n)];
    }
  }
  return counts;
}

std::string FrequencyText(int count) { return count == 0 ? " -" : std::to_string(count); }

}  // namespace kw
