#pragma once
// The draw tables of both days: loading, hand entry, merging a download.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "data/DrawRecord.h"

namespace kw {

using DrawTable = std::vector<TGewZahlen>;

// Asked for a missing draw file with the question to put to the user; true when the file
// is in the data folder afterwards.
using ObtainMissingFile = std::function<bool(const std::string& fileName, const std::string& question)>;

std::string MissingSaturdayFileQuestion(const std::string& fileName);
extern const char* const kMissingWednesdayFileQuestion;

DrawTable LoadSaturdayDraws(const std::filesystem::path& dataDir, const ObtainMissingFile& obtain);
DrawTable LoadWednesdayDraws(const std::filesystem::path& dataDir, const ObtainMissingFile& obtain);
// In-memory repairs of a Wednesday table: missing numbers and dates continue the previous record.
void RepairWednesdayDraws(DrawTable& table);

// Copies each named file that the data folder lacks from the installed copies.
// Returns an empty string, or a German message when a copy could not be written.
std::string SeedMissingFiles(const std::filesystem::path& shippedDir, const std::filesystem::path& dataDir,
                             const std::vector<std::string>& names);

inline constexpr DateValue kLastBaseDrawDate = DateFromYmd(2005, 10, 1);
constexpr int kSaturdayBaseRecords = 2608;

int SaturdayBaseCount(const DrawTable& table);
// 1-based position of the first record with that date; 0 when none.
int FindDrawPosition(const DrawTable& table, DateValue date);
// How many of the eight values of a record are given.
int DrawEntryCount(const TGewZahlen& record, bool panelSuperzahlSelected);

// "k: dd.mm.yyyy" with k = index + 1.
std::string DrawItemText(int index, DateValue date);
// The date in the last ten characters of an item; nullopt when there is none.
std::optional<DateValue> DateOfItem(const std::string& itemText);

// --- entering a draw by hand -------------------------------------------------

extern const char* const kFutureDrawWarning;
extern const char* const kIncompleteRowError;

struct AddDrawPlan {
  bool futureWarning = false;  // warn first, then go on
  std::string error;           // refused: show as error, select errorSelectIndex
  int errorSelectIndex = -1;
  std::string newItemText;     // otherwise: append and select this item
  int newItemIndex = -1;
};

// listCount: items in the day's draw list (one more than the table while a new entry is pending).
AddDrawPlan PlanAddDraw(const DrawTable& table, int listCount, bool panelSuperzahlSelected, DateValue now);

struct PanelDraw {
  NumberSet numbers = 0;
  int zusatzzahl = 0;   // 0 = none
  int superzahl = 10;   // 10 = none
  std::string spiel77;  // the edit texts
  std::string super6;
};

struct SaveDrawResult {
  std::string error;  // refused or not written; the table is unchanged
  bool addNext = false;  // the next draw is due: run the add step for the same day
};

// Validates the panel, writes the day's file and only then updates the table.
SaveDrawResult SaveDrawByHand(DrawTable& table, bool isSaturday, int selectedIndex, const std::string& selectedItemText,
                              const PanelDraw& panel, const std::filesystem::path& dataDir, DateValue now);

// --- merging a downloaded file -----------------------------------------------

extern const char* const kNoNewerDrawsQuestion;
extern const char* const kInvalidDownloadError;

struct MergeOutcome {
  bool merged = false;
  std::string error;  // German message when the file was unusable or could not be written
};

MergeOutcome MergeDownloadedDraws(DrawTable& table, int lastIndex, const std::filesystem::path& downloaded,
                                  bool isSaturday, const std::filesystem::path& dataDir,
                                  const std::function<bool(const std::string&)>& confirm);

}  // namespace kw
