#pragma once
// The results export the lottery companies publish since 2018 (Windows-1252, ";", one line per
// draw; notes and repeated headings between the years), and its merge into the history.
#include <filesystem>
#include <functional>
#include <string>

#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"

namespace kw {

struct OfficialResults {
  DrawTable saturdayDraws, wednesdayDraws;      // ascending, numbers sorted, Nr 0
  QuotaTable saturdayQuotas, wednesdayQuotas;   // one record per draw
  std::string error;                            // German; nothing is to be taken then
};

// Lines that do not start with a date are skipped. A draw line: date, an empty field, the six
// numbers in drawing order, two Zusatzzahl columns ("--" when none), Superzahl, SPIEL 77,
// SUPER 6, stake, then winners and quota of classes 1..9. A class with "Jackpot" or "--"
// winners was not won: its quota is stored as 0 (the column holds the carried jackpot).
OfficialResults ParseOfficialResults(const Bytes& bytes, const std::string& fileName);

// The history as it stands, changed only by the merge.
struct HistoryTables {
  DrawTable* saturdayDraws = nullptr;
  int saturdayBaseCount = 0;  // leading records that live in "LoSaBasis.tpp"
  DrawTable* wednesdayDraws = nullptr;
  QuotaTable* saturdayQuotas = nullptr;
  QuotaTable* wednesdayQuotas = nullptr;
};

struct OfficialMerge {
  int saturdayDraws = 0, wednesdayDraws = 0, saturdayQuotas = 0, wednesdayQuotas = 0;  // records added
  std::string error;  // German; files written before it stay written
  int Added() const { return saturdayDraws + wednesdayDraws + saturdayQuotas + wednesdayQuotas; }
};

// Appends the draws and quotas newer than the last stored of their day, through the same checked
// merges as a download (staged in tempDir). Stored draws are never changed.
OfficialMerge MergeOfficialResults(const OfficialResults& results, HistoryTables tables,
                                   const std::filesystem::path& dataDir, const std::filesystem::path& tempDir);

// What the merge brought, one line per day and kind that brought something, or that nothing
// newer was in the file.
std::string OfficialMergeText(const OfficialMerge& merge, const HistoryTables& tables);

}  // namespace kw
