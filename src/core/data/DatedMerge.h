#pragma once
// Merging dated records (draws, quotas) into a stored table by date: what is stored keeps its
// place and its values, records of days the table lacks go in at their date, and several files
// are written together or not at all.
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Dates.h"

namespace kw {

// The weekday rule of a day's files: Saturday files hold Saturdays from 07.01.1967 on (earlier
// draws moved with Sundays and holidays), Wednesday files Wednesdays.
inline constexpr DateValue kSaturdayRhythmStart = DateFromYmd(1967, 1, 7);
bool FallsOnDrawDay(DateValue date, bool saturday);

// Why a record of a day's download or import may not be taken: "liegt nicht auf einem Samstag."
// or "liegt in der Zukunft."; empty when its date is a draw day of that day up to today.
std::string DrawDayFault(DateValue date, bool saturday, DateValue now);

template <typename Record>
struct DatedMerge {
  std::vector<Record> table;              // stored records in their order, new ones at their dates
  std::vector<std::size_t> storedAt;      // index in table of each stored record
  std::vector<bool> isNew;                // per record of table: came from incoming
  int appended = 0;                       // new records after every stored one
  int inserted = 0;                       // new records that fill a gap
  std::optional<std::size_t> differing;   // incoming index of the first record that disagrees; nothing merged
  std::size_t storedIndex = 0;            // with differing: the stored record it disagrees with
};

// incoming ascends by date. A record whose day is stored must agree(stored, incoming) with it; a
// record of another day goes in front of the first stored record dated later (appended when there
// is none). Stored records are never removed, changed or reordered.
template <typename Record, typename Agree>
DatedMerge<Record> MergeByDate(const std::vector<Record>& stored, const std::vector<Record>& incoming, Agree agree) {
  DatedMerge<Record> m;
  auto day = [](double d) { return static_cast<long long>(std::floor(d)); };
  std::map<long long, std::size_t> storedDays;
  for (std::size_t i = 0; i < stored.size(); ++i) storedDays.emplace(day(stored[i].datum), i);
  // Bucket b holds the new records that go in front of stored record b (b == size: at the end).
  std::vector<std::vector<std::size_t>> before(stored.size() + 1);
  for (std::size_t k = 0; k < incoming.size(); ++k) {
    const long long d = day(incoming[k].datum);
    if (auto it = storedDays.find(d); it != storedDays.end()) {
      if (!agree(stored[it->second], incoming[k])) {
        m.differing = k;
        m.storedIndex = it->second;
        return m;
      }
      continue;
    }
    // In front of the first later record, also in a table out of order.
    std::size_t b = 0;
    while (b < stored.size() && day(stored[b].datum) <= d) ++b;
    before[b].push_back(k);
    (b == stored.size() ? m.appended : m.inserted) += 1;
  }
  m.table.reserve(stored.size() + static_cast<std::size_t>(m.appended + m.inserted));
  for (std::size_t b = 0; b <= stored.size(); ++b) {
    for (std::size_t k : before[b]) {
      m.table.push_back(incoming[k]);
      m.isNew.push_back(true);
    }
    if (b == stored.size()) break;
    m.storedAt.push_back(m.table.size());
    m.table.push_back(stored[b]);
    m.isNew.push_back(false);
  }
  return m;
}

struct FileWrite {
  std::filesystem::path path;
  Bytes content;
};

// Writes every file atomically; when one fails, those already written get their old content back
// (a file that was not there is removed). Empty, or the German message of the failed write.
std::string WriteFilesTogether(const std::vector<FileWrite>& files);

}  // namespace kw
