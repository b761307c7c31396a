/*
 * Provides the weekday test for draw dates and the write of several files as one step.
 * WriteFilesTogether reads every old content before writing anything. It then writes the files in
 * order, and when one fails it restores the earlier ones in reverse order.
 */
#include "data/DatedMerge.h"

#include <system_error>

namespace kw {

namespace fs = std::filesystem;

bool FallsOnDrawDay(DateValue date, bool saturday) {
  // 30.12.1899, day 0, was a Saturday; Wednesday is four days later.
  const long long day = static_cast<long long>(std::floor(date));
  // Day numbers before 30.12.1899 are negative; adding 7 before the second modulo keeps the
  // weekday in 0..6. Day 11 gives 4, a Wednesday.
  const long long weekday = ((day % 7) + 7) % 7;
  // Before kSaturdayRhythmStart any weekday passes for Saturday files.
  if (saturday) return weekday == 0 || date < kSaturdayRhythmStart;
  return weekday == 4;
}

std::string DrawDayFault(DateValue date, bool saturday, DateValue now) {
  if (!FallsOnDrawDay(date, saturday))
    return std::string("liegt nicht auf einem ") + (saturday ? "Samstag." : "Mittwoch.");
  // Whole days are compared, so a draw dated today at any hour is accepted.
  if (std::floor(date) > std::floor(now)) return "liegt in der Zukunft.";
  return {};
}

std::string WriteFilesTogether(const std::vector<FileWrite>& files) {
  std::vector<std::optional<Bytes>> old;
  for (const FileWrite& f : files) {
    std::error_code ec;
    old.push_back(fs::is_regular_file(f.path, ec) ? ReadWholeFile(f.path) : std::nullopt);
    // A path that exists but is no regular file or cannot be read stops everything before the
    // first write.
    if (fs::exists(f.path, ec) && !old.back()) return ReadFailedMessage(f.path);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto error = WriteFileAtomically(files[i].path, files[i].content); !error.empty()) {
      // Best effort: a disk that just failed may refuse these too, but each is still atomic.
      for (std::size_t j = i; j-- > 0;) {
        std::error_code ignored;
        if (old[j]) WriteFileAtomically(files[j].path, *old[j]);
        else fs::remove(files[j].path, ignored);
      }
      return error;
    }
  }
  return {};
}

}  // namespace kw
