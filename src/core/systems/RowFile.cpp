#include "systems/RowFile.h"

#include <charconv>

#include "common/Cp1252.h"

namespace kw {

TextGrid EmptyRowGrid(int emptyRows) {
  TextGrid grid(7, emptyRows + 1);
  grid.At(0, 0) = "Reihe";
  for (int c = 1; c <= 6; ++c) grid.At(0, c) = "Zahl " + std::to_string(c);
  return grid;
}

TextGrid MakeRowGrid(const std::vector<Row6>& rows) {
  TextGrid grid = EmptyRowGrid(static_cast<int>(rows.size()));
  for (std::size_t k = 0; k < rows.size(); ++k) {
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
  for (int c = 0; c < grid.columns; ++c)
    for (int r = 0; r < grid.rows; ++r) line(grid.At(r, c));
  return Bytes(text.begin(), text.end());
}

namespace {

constexpr int kMaxCells = 4'000'000;  // far beyond any row grid; guards against absurd counts

const char* const kBadRowFile =
    "Die Datei ist keine gültige Reihen-Datei: %s\n\nIch habe eingelesen, was bis dahin lesbar war.";

std::string BadFile(const std::string& why) {
  std::string text = kBadRowFile;
  return text.replace(text.find("%s"), 2, why);
}

bool ParseCount(const std::string& s, int& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

RowFileResult DecodeRowFile(const Bytes& bytes) {
  RowFileResult result;
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char ch = static_cast<char>(bytes[i]);
    if (ch == '\n') {
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines.push_back(Cp1252ToUtf8(current));
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) lines.push_back(Cp1252ToUtf8(current));

  int columns = 0, rows = 0;
  if (lines.size() < 2 || !ParseCount(lines[0], columns) || !ParseCount(lines[1], rows) || columns < 1) {
    result.error = BadFile("Die Spalten- und Zeilenzahl am Anfang fehlen oder sind keine Zahlen.");
    return result;
  }
  if (rows < 2) rows = 2;
  if (static_cast<long long>(columns) * rows > kMaxCells) {
    result.error = BadFile("Die angegebene Größe ist unsinnig.");
    return result;
  }
  result.grid = TextGrid(columns, rows);
  result.grid.tag = lines.size() > 2 ? lines[2] : std::string();
  std::size_t next = 3;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r, ++next) {
      if (next >= lines.size()) {
        result.error = BadFile("Sie ist kürzer als angegeben.");
        return result;
      }
      result.grid.At(r, c) = lines[next];
    }
  }
  return result;
}

std::array<int, 50> CountNumbersInRows(const TextGrid& grid) {
  std::array<int, 50> counts{};
  for (int r = 1; r < grid.rows; ++r) {
    for (int c = 1; c <= 6 && c < grid.columns; ++c) {
      int n = 0;
      if (ParseCount(grid.At(r, c), n) && n >= 1 && n <= 49) ++counts[static_cast<std::size_t>(n)];
    }
  }
  return counts;
}

std::string FrequencyText(int count) { return count == 0 ? " -" : std::to_string(count); }

}  // namespace kw
