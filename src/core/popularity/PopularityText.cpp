/*
 * Reads row files for the popularity model and builds its command-line output lines.
 * ReadPopularityRows rejects oversized or unreadable files and passes the text to
 * ParsePopularityRows, which returns either all rows or only an error. The two line builders
 * format numbers with PointDecimal2, so the output does not depend on the locale.
 */
#include "popularity/PopularityText.h"

#include <charconv>
#include <cmath>

#include "common/AtomicFile.h"

namespace kw {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r'; }

// Trailing CR and blanks are removed before the 60-character cut, so a quoted line in an error
// message shows no line ending.
std::string Shortened(const std::string& line) {
  std::string s = line;
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}

}  // namespace

PopularityRowFile ParsePopularityRows(const std::string& text, const std::string& fileName) {
  PopularityRowFile out;
  // Checked before any line is parsed: a NUL byte anywhere rejects the whole file as binary.
  if (text.find('\0') != std::string::npos) {
    out.error = "Die Datei " + fileName + " ist keine Textdatei mit Reihen.\n\nIch breche ab.";
    return out;
  }
  // A three-byte marker at the very start is skipped when present, so the first number of the file
  // still parses.
  std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  int lineNo = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Empty lines are counted too, so the number in an error message matches the line in the file.
    ++lineNo;
    NumberSet row = 0;
    int count = 0;
    bool bad = false;
    for (std::size_t i = 0; i < line.size() && !bad;) {
      if (IsSeparator(line[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < line.size() && !IsSeparator(line[j])) ++j;
      int n = 0;
      // The whole token must be the number: "12a" stops early at ptr and is refused, and so are 0,
      // 50 and a number already in the row.
      const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + j, n);
      if (ec != std::errc() || ptr != line.data() + j || n < 1 || n > 49 || Contains(row, n)) bad = true;
      row = With(row, n);
      ++count;
      i = j;
    }
    // A line holding only separators is skipped, such as a blank line or the CR left over from a
    // CRLF ending.
    if (count == 0 && !bad) continue;
    if (bad || count < 6 || count > 16) {
      // Rows read so far are dropped, so the caller gets either every row or only the error.
      out.rows.clear();
      out.error = "Zeile " + std::to_string(lineNo) + " der Datei " + fileName + " (\"" + Shortened(line) +
                  "\") ist keine Reihe aus 6 bis 16 verschiedenen Zahlen von 1 bis 49.\n\nIch breche ab.";
      return out;
    }
    out.rows.push_back(row);
  }
  if (out.rows.empty()) out.error = "Die Datei " + fileName + " enthält keine Reihe.\n\nIch breche ab.";
  return out;
}

PopularityRowFile ReadPopularityRows(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && std::filesystem::is_regular_file(file, ec) && size > kMaxPopularityRowFileBytes) {
    PopularityRowFile out;
    out.error = "Die Datei " + file.string() + " ist mit " + std::to_string(size) +
                " Bytes zu groß für eine Reihendatei.\n\nIch breche ab.";
    return out;
  }
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    PopularityRowFile out;
    out.error = ReadFailedMessage(file);
    return out;
  }
  return ParsePopularityRows(std::string(bytes->begin(), bytes->end()), file.string());
}

std::string PointDecimal2(double v) {
  if (!std::isfinite(v)) return "0.00";
  // Magnitudes below half a hundredth become exact 0, so -0.004 prints "0.00" and not "-0.00".
  if (std::fabs(v) < 0.005) v = 0;
  char buf[64];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf, ptr) : "0.00";
}

std::string PopularityModelLine(const PopularityModel& model, bool saturday) {
  std::string line = std::string("model day=") + (saturday ? "sa" : "mi") + " draws=" + std::to_string(model.draws);
  for (int k = 0; k < kPopularityClasses; ++k)
    line += " r2_" + std::to_string(k + 3) + "=" + PointDecimal2(model.classes[static_cast<std::size_t>(k)].r2);
  return line;
}

std::string PopularityRowLine(const PopularityModel& model, NumberSet row) {
  std::string line = "row " + NumberText(row);
  const auto f = PopularityFactors(model, row);
  for (int k = 0; k < kPopularityClasses; ++k)
    line += " f" + std::to_string(k + 3) + "=" + (f ? PointDecimal2((*f)[static_cast<std::size_t>(k)]) : std::string("-"));
  return line;
}

}  // namespace kw
