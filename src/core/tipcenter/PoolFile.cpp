/*
 * Reads and writes the pool file. EncodePoolFile writes each chosen number on its own line and
 * marks bank numbers. DecodePoolFile parses such bytes line by line into number sets plus a German
 * notice. ReadPoolFile checks the path, its kind and its size before reading, then hands the bytes
 * to DecodePoolFile; the private helpers only assemble the messages.
 */
#include "tipcenter/PoolFile.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "common/Format.h"
#include "tipcenter/BudgetSearch.h"

namespace kw {

namespace {

const char* const kNothingRead = "\n\nIch habe nichts eingelesen.";

std::string Refused(const std::filesystem::path& file, const std::string& why) {
  // Only the file name, not the folder, appears in the text.
  return "Die Datei " + file.filename().string() + " ist keine gültige Pool-Datei: " + why + kNothingRead;
}

std::string TooBig(const std::filesystem::path& file, std::uintmax_t size) {
  return Refused(file, "Sie ist mit " + FormatGrouped(std::to_string(size)) + " Bytes viel zu groß.");
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

constexpr std::string_view kBankMark = " Bank";

int ParseNumber(std::string_view s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be the number: "12a", "0", "50" and an empty string all give 0, which the
  // caller treats as invalid.
  if (ec != std::errc() || end != s.data() + s.size() || value < 1 || value > 49) return 0;
  return value;
}

std::string LineList(const std::vector<int>& lines) {
  constexpr std::size_t kNamed = 10;
  std::string where;
  for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) {
    if (i > 0) where += ", ";
    where += std::to_string(lines[i]);
  }
  // Twelve lines name the first ten, then ", …".
  if (lines.size() > kNamed) where += ", …";
  return (lines.size() == 1 ? "Zeile " : "Zeilen ") + where;
}

std::string ExtraBankText(const std::filesystem::path& file, const std::vector<int>& lines) {
  return "In der Datei " + file.filename().string() + " stehen mehr als " + std::to_string(kMaxBankNumbers) +
         " Bankzahlen. Die weiteren (" + LineList(lines) + ") habe ich als gewöhnliche Poolzahlen eingelesen.";
}

std::string SkippedText(const std::filesystem::path& file, const std::vector<int>& lines, int kept) {
  const bool one = lines.size() == 1;
  std::string text = "In der Datei " + file.filename().string() + " habe ich " +
                     (one ? std::string("eine Zeile") : std::to_string(lines.size()) + " Zeilen") +
                     " übersprungen, die keine Zahl von 1 bis 49 oder eine schon gelesene Zahl " +
                     (one ? "enthält" : "enthalten") + " (" + LineList(lines) + ").";
  // kept is the count of numbers read and picks the singular or plural closing sentence.
  text += kept == 1 ? "\n\nDie übrige Zahl habe ich eingelesen."
                    : "\n\nDie übrigen " + std::to_string(kept) + " Zahlen habe ich eingelesen.";
  return text;
}

}  // namespace

Bytes EncodePoolFile(NumberSet pool, NumberSet bank) {
  std::string text;
  // A number in both sets is written once, as a bank line. For example, pool {3} and bank {13}
  // give "3\r\n13 Bank\r\n".
  for (int x : SortedNumbers(pool | bank))
    text += std::to_string(x) + (Contains(bank, x) ? std::string(kBankMark) : std::string()) + "\r\n";
  return Bytes(text.begin(), text.end());
}

PoolFileResult DecodePoolFile(const Bytes& bytes, const std::filesystem::path& file) {
  PoolFileResult result;
  result.exists = true;
  // Needed here too, since ReadPoolFile skips its own size check when the size query fails.
  if (bytes.size() > kMaxPoolFileBytes) {
    result.message = TooBig(file, bytes.size());
    return result;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // an editor's UTF-8 mark, not part of the first number
  std::vector<int> skipped;
  std::vector<int> extraBank;  // bank lines past the most a pool takes: kept as chosen numbers
  int lineNo = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    ++lineNo;
    // Blank lines are not reported as skipped, yet they still count, so the line numbers in
    // messages match the file.
    if (line.empty()) continue;
    // The line must be longer than the mark. A bare "Bank" is therefore parsed as a number and
    // skipped, and "5  Bank" leaves "5 ", which fails too.
    const bool bank = line.size() > kBankMark.size() && line.substr(line.size() - kBankMark.size()) == kBankMark;
    const int x = ParseNumber(bank ? line.substr(0, line.size() - kBankMark.size()) : line);
    // The first line of a number wins: a later "13 Bank" after "13" is skipped, and 13 stays a
    // plain number.
    if (x == 0 || Contains(result.numbers, x)) {
      skipped.push_back(lineNo);
      continue;
    }
    result.numbers = With(result.numbers, x);
    // The fifth and later bank lines keep their number as an ordinary chosen number.
    if (bank && CountOf(result.bank) < kMaxBankNumbers)
      result.bank = With(result.bank, x);
    else if (bank)
      extraBank.push_back(lineNo);
  }
  // A file whose lines are all blank is loaded with no numbers and no message. Only skipped lines
  // without any valid number make the file refused.
  if (result.numbers == 0 && !skipped.empty()) {
    result.numbers = 0;
    result.message = Refused(file, "Sie enthält keine Zahl von 1 bis 49.");
    return result;
  }
  result.loaded = true;
  if (!skipped.empty()) result.message = SkippedText(file, skipped, CountOf(result.numbers));
  if (!extraBank.empty()) {
    if (!result.message.empty()) result.message += "\n\n";
    result.message += ExtraBankText(file, extraBank);
  }
  return result;
}

PoolFileResult ReadPoolFile(const std::filesystem::path& file) {
  PoolFileResult result;
  std::error_code ec;
  // This overload reports an error as not existing, which is handled like a missing file: no
  // message.
  if (!std::filesystem::exists(file, ec)) return result;
  result.exists = true;
  // A folder of that name would be read as a stream of absurd length.
  if (!std::filesystem::is_regular_file(file, ec)) {
    result.message = Refused(file, "Sie ist keine gewöhnliche Datei.");
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxPoolFileBytes) {
    result.message = TooBig(file, size);
    return result;
  }
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    result.message = ReadFailedMessage(file);
    return result;
  }
  return DecodePoolFile(*bytes, file);
}

std::string WritePoolFile(const std::filesystem::path& file, NumberSet pool, NumberSet bank) {
  return WriteFileAtomically(file, EncodePoolFile(pool, bank));
}

}  // namespace kw
