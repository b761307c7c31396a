#pragma once
// The quota tables of both days: loading into the quota grid, saving the grid, hand entry,
// text copied off a results page, and merging a downloaded quota file.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Format.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"
#include "systems/RowFile.h"

namespace kw {

// --- the grid ---------------------------------------------------------------------

constexpr int kQuotaGridColumns = 13;
constexpr int kQuotaNoteColumn = 11;
constexpr int kQuotaSpiel77Column = 12;
constexpr std::size_t kQuotaNoteLength = 80;

const std::array<std::string, kQuotaGridColumns>& QuotaGridHeadings();
const std::array<int, kQuotaGridColumns>& QuotaGridWidths();
// The labels of the eight quota edits of the entry row.
const std::array<std::string, 8>& QuotaEntryLabels();

// The 13 cells of one record: date, eight quotas, two winner counts ("" for -1), remark, SPIEL 77.
std::vector<std::string> QuotaGridCells(const TGQuoten& quota, const NumberLocale& loc = NumberLocale::German());

extern const char* const kNoWednesdayQuotasInfo;
extern const char* const kNoSaturdayQuotasInfo;

// --- checking quota files ------------------------------------------------------------

// Far more than a weekly draw until 2199; a larger file is no quota file.
constexpr std::size_t kMaxQuotaFileBytes = 20000 * kQuotaRecordSize;

// Why bytes are not a quota file, as German sentences naming the record ("Datensatz 3 hat kein
// gültiges Datum."); empty when they are. Checked: size, dates, amounts, winner counts, remark
// and SPIEL 77 amount. A download (whole records only) must also not be empty, end in whole
// records, hold no negative amount and ascend by date; a file on disk may end in a partial record.
std::string CheckQuotaBytes(const Bytes& bytes, bool download);
// "Die Datei <name> enthält keine gültigen Gewinnquoten. <reason>\n\nIch lese sie nicht ein und
// lasse sie unverändert." ("Die Quotendatei" without a name).
std::string QuotaFileRefusedMessage(const std::string& fileName, const std::string& reason);
// The same for a download that is thrown away.
std::string DownloadedQuotaFileRefusedMessage(const std::string& reason);

struct QuotaFileLoad {
  int result = 0;      // records + 1; 0 when the file is missing, unreadable or refused
  QuotaTable table;    // exactly the records read
  TextGrid grid;       // heading, one row per record, then the dates still to come
  std::string error;   // German message when the file exists but cannot be read or is refused
};

// content: the file's bytes, nullopt when there is no file; bytes CheckQuotaBytes refuses load
// nothing (result 0, error). The last record's date goes on in steps of seven days (its own row
// included) while the next date is not after now.
QuotaFileLoad LoadQuotaFile(const std::optional<Bytes>& content, DateValue now,
                            const NumberLocale& loc = NumberLocale::German(), const std::string& fileName = "");
QuotaFileLoad LoadQuotaFile(const std::filesystem::path& file, DateValue now,
                            const NumberLocale& loc = NumberLocale::German());

// The quotas of a day as stored, checked as at load: "MiQuoten.lotq", or "SaQuoten.lotq" and
// while that is missing "SaQuoBas.lotq". A refused or unreadable file gives error and no records.
QuotaTable ReadStoredQuotas(const std::filesystem::path& dataDir, bool isSaturday, std::string& error);

// The grid's date list: column 0 of every data row.
std::vector<std::string> QuotaGridDates(const TextGrid& grid);

// --- saving ("Speichern") ---------------------------------------------------------

struct QuotaGridRecords {
  QuotaTable table;
  std::string error;  // a date cell that is not a date; nothing is to be written then
};

// Rows from 1 up to the first empty date cell. Empty quota cells take the built-in quota of
// the row's date, empty counts -1, an empty SPIEL 77 cell keeps the previous record's value.
QuotaGridRecords QuotasFromGrid(const TextGrid& grid, const QuotaTable& previous,
                                const NumberLocale& loc = NumberLocale::German());

// Refuses what CheckQuotaGridDates refuses, builds the records, writes "SaQuoten.lotq" or
// "MiQuoten.lotq" anew and only then replaces the table. Returns an empty string or the German message.
std::string SaveQuotaGrid(QuotaTable& table, const TextGrid& grid, bool isSaturday,
                          const std::filesystem::path& dataDir, const NumberLocale& loc = NumberLocale::German());

// --- adding by hand ("Quoten hinzufügen") ----------------------------------------

// Whether a quota of class 1..8, rounded to a whole number, is believable.
bool QuotaIsPlausible(int cls, double amount);
// The cell text for the quota typed for class cls: the amount with two decimals when it is a
// believable number, otherwise the class's built-in quota for draws before 04.05.2013.
std::string PlausibleQuotaText(int cls, const std::string& typed, const NumberLocale& loc = NumberLocale::German());

struct QuotaEntry {
  std::array<std::string, 8> quotas;  // eq1..eq8
  std::string winners1, winners2;     // eqAnz1, eqAnz2
  std::string remark;                 // eBemerkung
  std::string spiel77;                // eSpiel77
};
// Empty when every filled edit is readable (a page's "unbesetzt" counts as empty), else the
// German refusal naming the edit.
std::string CheckQuotaEntry(const QuotaEntry& entry, const NumberLocale& loc = NumberLocale::German());
// What the quota window says after a day's quotas were written.
std::string QuotaSavedMessage(bool isSaturday, std::size_t records);
// Cells of columns 1..12 for the row of the chosen date; an empty quota edit stays empty.
std::vector<std::string> QuotaEntryCells(const QuotaEntry& entry, const NumberLocale& loc = NumberLocale::German());

// --- the money edits --------------------------------------------------------------

extern const char* const kInvalidAssignment;  // "- Zuweisung ungültig -"

// Key filter: backspace, space, "," "." and digits; no space in front, a second "," only right
// in front of the first. caret counts characters.
bool MoneyKeyAccepted(const std::string& text, int caret, char32_t key);
std::string WithoutLeadingSpaces(const std::string& text);

struct MoneyLeave {
  std::string text;
  bool invalid = false;  // became kInvalidAssignment: beep
};
// Switching the day tab while the entry row holds typed text: the text is dropped only after this.
std::string DaySwitchQuestion(bool toSaturday);
// Leaving a quota edit: "1.234,5" -> "1234,50", "-12" -> "-12,00", "abc" -> kInvalidAssignment.
MoneyLeave MoneyEditLeaveText(const std::string& text, const NumberLocale& loc = NumberLocale::German());

// --- text copied off a results page ---------------------------------------------------

extern const char* const kEmptyTransferError;
// Nine lines as a results page lists them, tab-separated, quota in column 4.
std::string QuotaTransferExample();

// For each of the first eight lines (line i = class i) the trimmed field number column (1-based)
// without "Euro", "Eur", "€" and "."; "" when the line has no such field. Missing lines are nullopt.
std::array<std::optional<std::string>, 8> TransferQuotaColumn(const std::string& text, int column);

// The winner counts of classes 1 and 2 as a results page gives them ("6 x" in lines 1 and 2, group
// dots removed); nullopt where the page does not state them.
std::array<std::optional<std::string>, 2> TransferWinnerCounts(const std::string& text);

// --- merging a download -------------------------------------------------------------

// Empty when the records are the same quotas where both give a value (an amount above 0, a
// winner count of at least 0, a SPIEL 77 amount above 0; remarks are the user's); otherwise the
// first difference ("Gewinnklasse 3: gespeichert 12.210,60 €, in der Datei 12.345,00 €").
std::string QuotaDifference(const TGQuoten& stored, const TGQuoten& incoming);
// "<fileWords> passt nicht zu den gespeicherten Quoten: Für den 08.10.2005<where> sind andere
// Quoten gespeichert (<difference>). ... Ich übernehme nichts und breche ab."
std::string QuotaDisagreementMessage(const std::string& fileWords, const TGQuoten& stored, const TGQuoten& incoming,
                                     const std::string& where = "");

// Why checked quotas may not go into a day's file: the first one off the day's weekday or after
// today; empty when none.
std::string QuotaDaysFault(const QuotaTable& quotas, bool isSaturday, DateValue now);

struct QuotaMergePlan {
  QuotaTable table;  // the day afterwards
  int appended = 0, inserted = 0;
  std::optional<std::size_t> differing;  // incoming index of the first disagreeing record
  std::size_t storedIndex = 0;
  std::vector<FileWrite> writes;         // "SaQuoten.lotq" or "MiQuoten.lotq" when it changes
  std::string error;                     // that file on disk is no quota file (never overwritten)
};

// Merges checked, ascending quotas into the day's table by date (MergeByDate with
// QuotaDifference); nothing is written.
QuotaMergePlan PlanQuotaMerge(const QuotaTable& table, const QuotaTable& incoming, bool isSaturday,
                              const std::filesystem::path& dataDir);

// A downloaded quota file: checked with CheckQuotaBytes (download) and QuotaDaysFault, then merged
// by date into "SaQuoten.lotq" or "MiQuoten.lotq"; a disagreeing record refuses all of it.
// Nothing new: merged stays false without an error. table changes only with the file.
MergeOutcome MergeDownloadedQuotas(QuotaTable& table, const std::filesystem::path& downloaded, bool isSaturday,
                                   const std::filesystem::path& dataDir, DateValue now);
// For callers that still pass the last index and a question: merging by date asks nothing.
MergeOutcome MergeDownloadedQuotas(QuotaTable& table, int lastIndex, const std::filesystem::path& downloaded,
                                   bool isSaturday, const std::filesystem::path& dataDir,
                                   const std::function<bool(const std::string&)>& confirm);

// A downloaded quota file as CheckQuotaBytes sees it.
bool IsQuotaDownload(const Bytes& bytes);

}  // namespace kw
