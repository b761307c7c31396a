#pragma once
// The results export the lottery companies publish since 2018 (Windows-1252, ";", one line per
// draw; notes and repeated headings between the years), and its merge into the history.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"

namespace kw {

struct OfficialResults {
  DrawTable saturdayDraws, wednesdayDraws;      // ascending, numbers sorted, Nr 0
  QuotaTable saturdayQuotas, wednesdayQuotas;   // one record per draw
  std::string error;                            // German; nothing is to be taken then
  std::string fileName;
  std::map<long long, std::size_t> lineOfDay;   // the file's line of each draw (whole days since 30.12.1899)
};

// Lines that do not start with a date are skipped. A draw line: date, an empty field, the six
// distinct numbers in drawing order, two Zusatzzahl columns ("--" when none), Superzahl,
// SPIEL 77, SUPER 6, stake, then winners and quota of classes 1..9. A class with "Jackpot" or
// "--" winners was not won: its quota is stored as 0 (the column holds the carried jackpot).
// The whole file is checked: a line dated on another weekday than Saturday or Wednesday, or
// after now, refuses it; errors name the line of the file.
OfficialResults ParseOfficialResults(const Bytes& bytes, const std::string& fileName, DateValue now);

// Far more than the lines of all draws since 2018 for a long time to come.
constexpr std::size_t kMaxOfficialResultsBytes = 16 * 1024 * 1024;
// Reads and parses the file at path; a missing, unreadable, non-regular or larger file gives the
// German error and nothing to take.
OfficialResults ReadOfficialResults(const std::filesystem::path& path, DateValue now);

// The history as it stands, changed only by the merge.
struct HistoryTables {
  DrawTable* saturdayDraws = nullptr;
  int saturdayBaseCount = 0;  // leading records that live in "LoSaBasis.tpp"
  DrawTable* wednesdayDraws = nullptr;
  QuotaTable* saturdayQuotas = nullptr;
  QuotaTable* wednesdayQuotas = nullptr;
};

struct OfficialMerge {
  int saturdayDraws = 0, wednesdayDraws = 0, saturdayQuotas = 0, wednesdayQuotas = 0;  // records appended
  int saturdayDrawGaps = 0, wednesdayDrawGaps = 0, saturdayQuotaGaps = 0, wednesdayQuotaGaps = 0;  // gaps filled
  int saturdayBaseCount = 0;  // the records of "LoSaBasis.tpp" afterwards
  std::string error;          // German; then no file and no table changed
  int Added() const {
    return saturdayDraws + wednesdayDraws + saturdayQuotas + wednesdayQuotas + saturdayDrawGaps +
           wednesdayDrawGaps + saturdayQuotaGaps + wednesdayQuotaGaps;
  }
};

// Merges the draws and quotas of both days by date, as a download is merged: what is stored must
// agree, missing days are added at their dates. All four merges are planned before any file is
// written, and all files are written or none.
OfficialMerge MergeOfficialResults(const OfficialResults& results, HistoryTables tables,
                                   const std::filesystem::path& dataDir);

// What the merge brought, one line per day and kind that brought something, or that nothing
// newer was in the file.
std::string OfficialMergeText(const OfficialMerge& merge, const HistoryTables& tables);

}  // namespace kw
