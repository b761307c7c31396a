#pragma once
// The draw tables of both days: loading, hand entry, merging a download.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/NumberSet.h"
#include "data/DatedMerge.h"
#include "data/DrawRecord.h"

namespace kw {

using DrawTable = std::vector<TGewZahlen>;

// Asked for a missing draw file with the question to put to the user; true when the file
// is in the data folder afterwards.
using ObtainMissingFile = std::function<bool(const std::string& fileName, const std::string& question)>;

std::string MissingSaturdayFileQuestion(const std::string& fileName);
extern const char* const kMissingWednesdayFileQuestion;

// What loading found besides the draws.
struct DrawLoadReport {
  int baseCount = 0;                 // Saturday: the leading records read from "LoSaBasis.tpp"
  std::vector<std::string> errors;   // German, one per file that was refused (its draws are left out)
  std::vector<std::string> notices;  // German, one per file read up to a partial last record
};

// Every file is checked as CheckDrawBytes does before its draws are taken; a refused file is
// left out and left as it is.
DrawTable LoadSaturdayDraws(const std::filesystem::path& dataDir, const ObtainMissingFile& obtain,
                            DrawLoadReport* report = nullptr);
DrawTable LoadWednesdayDraws(const std::filesystem::path& dataDir, const ObtainMissingFile& obtain,
                             DrawLoadReport* report = nullptr);
// In-memory repairs of a Wednesday table: missing numbers and dates continue the previous record.
void RepairWednesdayDraws(DrawTable& table);

// Copies each named file that the data folder lacks from the installed copies.
// Returns an empty string, or a German message when a copy could not be written.
std::string SeedMissingFiles(const std::filesystem::path& shippedDir, const std::filesystem::path& dataDir,
                             const std::vector<std::string>& names);

inline constexpr DateValue kLastBaseDrawDate = DateFromYmd(2005, 10, 1);
constexpr int kSaturdayBaseRecords = 2608;

// --- checking draw files -----------------------------------------------------

// The first draw and the last date a record may carry.
inline constexpr DateValue kFirstDrawDate = DateFromYmd(1955, 10, 9);
inline constexpr DateValue kLastPossibleDrawDate = DateFromYmd(2199, 12, 31);
// Far more than a weekly draw until then; a larger file is no draw file.
constexpr std::size_t kMaxDrawFileBytes = 20000 * kDrawRecordSize;

// Why bytes are not the draw file of that name, as German sentences naming the record
// ("Datensatz 12 vom 08.10.2005 enthält die Gewinnzahl 7 doppelt."); empty when they are.
// Checked: size, dates (LoMiZahlen.tpp may lack dates after its first record, they are
// repaired), numbers 1..49 distinct with 0 and 50 for "not given", Zusatzzahl, Superzahl and the
// SPIEL 77 / SUPER 6 digits.
// wholeRecordsOnly refuses an empty file, a partial last record and dates that do not ascend
// (downloads); a file on disk
// may be empty or end in a partial record, but must hold one whole record when it is not empty.
std::string CheckDrawBytes(const Bytes& bytes, const std::string& fileName, bool wholeRecordsOnly);
// "Die Datei <name> enthält keine gültigen Ausspielungen. <reason>\n\nIch lese sie nicht ein ..."
std::string DrawFileRefusedMessage(const std::string& fileName, const std::string& reason);
// The same for a download that is thrown away.
std::string DownloadedDrawFileRefusedMessage(const std::string& fileName, const std::string& reason);

// Where 01.10.2005 lies in a table (2608 in a complete one). Saving and merging use the count the
// loader reports instead, which stays right when the base file lacks that draw.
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
// An empty history starts with the day's last draw date on or before today.
AddDrawPlan PlanAddDraw(const DrawTable& table, int listCount, bool panelSuperzahlSelected, DateValue now,
                        bool isSaturday);
// The last Saturday (or Wednesday) on or before the day of now.
DateValue LastDrawDayUpTo(DateValue now, bool isSaturday);

struct PanelDraw {
  NumberSet numbers = 0;
  int zusatzzahl = 0;   // 0 = none
  int superzahl = 10;   // 10 = none
  std::string spiel77;  // the edit texts
  std::string super6;
};

struct SaveDrawResult {
  std::string error;     // refused or not written; the table is unchanged
  bool declined = false;  // the user kept the stored draw; the table is unchanged
  std::string savedMessage;  // after a save: "Die Ausspielung vom ... wurde ... gespeichert."
  bool addNext = false;  // the next draw is due: run the add step for the same day
};

// The question before a stored draw is replaced by different values; empty when index is not a
// stored draw or nothing would change.
std::string ReplaceDrawQuestion(const DrawTable& table, int index, const TGewZahlen& entered);

// Validates the panel, asks confirm (ReplaceDrawQuestion) before a stored draw changes, writes
// the file that holds the draw and only then updates the table. Saturday: records before
// baseCount live in "LoSaBasis.tpp", the rest in "LoSaNeu.tpp"; Wednesday: baseCount is 0.
// A file on disk that is no valid draw file is never overwritten.
SaveDrawResult SaveDrawByHand(DrawTable& table, bool isSaturday, int baseCount, int selectedIndex,
                              const std::string& selectedItemText, const PanelDraw& panel,
                              const std::filesystem::path& dataDir, DateValue now,
                              const std::function<bool(const std::string&)>& confirm);

// --- downloading a missing draw file ----------------------------------------

// The label of the download's progress window.
std::string DownloadProgressText(const std::string& fileName);
// A server that sent nothing for that long.
std::string DownloadStalledMessage(int seconds);

// --- merging a downloaded file -----------------------------------------------

struct MergeOutcome {
  bool merged = false;  // files were written
  int appended = 0;     // records after the last stored one
  int inserted = 0;     // records that filled a gap
  int baseCount = 0;    // Saturday draws: the records of "LoSaBasis.tpp" afterwards
  std::string error;    // German: refused or not written; no file and no table changed
};

// The same draw where both records give a value: the six numbers always; Zusatzzahl, Superzahl,
// SPIEL 77 and SUPER 6 when both hold one.
bool DrawsAgree(const TGewZahlen& stored, const TGewZahlen& incoming);
// "<fileWords> passt nicht zu den gespeicherten Ausspielungen: Für den 08.10.2005<where> sind
// andere Zahlen gespeichert. ... Ich übernehme nichts und breche ab."
std::string DrawDisagreementMessage(const std::string& fileWords, const TGewZahlen& stored,
                                    const TGewZahlen& incoming, const std::string& where = "");

struct DrawMergePlan {
  DrawTable table;                       // the whole day afterwards
  int baseCount = 0;                     // Saturday: leading records of "LoSaBasis.tpp" afterwards
  int appended = 0, inserted = 0;
  std::optional<std::size_t> differing;  // incoming index of the first disagreeing draw
  std::size_t storedIndex = 0;           // the stored draw it disagrees with
  std::vector<FileWrite> writes;         // the files that change
  std::string error;                     // a file on disk that is no draw file (never overwritten)
};

// Merges checked, ascending draws by date (MergeByDate with DrawsAgree); nothing is written.
// Saturday: a draw in front of stored draw baseCount goes to "LoSaBasis.tpp" when it is dated
// up to 01.10.2005, later ones to "LoSaNeu.tpp". A draw number Nr that counted its record's
// position goes on counting it; new draws get theirs.
DrawMergePlan PlanDrawMerge(const DrawTable& table, int baseCount, const DrawTable& incoming, bool isSaturday,
                            const std::filesystem::path& dataDir);

// Why checked draws may not go into a day's files: the first one off the day's weekday or after
// today ("Datensatz 3 vom 07.01.2026 liegt nicht auf einem Samstag."); empty when none.
std::string DrawDaysFault(const DrawTable& draws, bool isSaturday, DateValue now);

// A downloaded day file ("LoSaNeu.tpp" or "LoMiZahlen.tpp"): checked with CheckDrawBytes (whole
// records) and DrawDaysFault, then merged by date; a disagreeing draw refuses all of it. Nothing
// new: merged stays false without an error. table (and baseCount) change only with the files.
MergeOutcome MergeDownloadedDraws(DrawTable& table, int baseCount, const std::filesystem::path& downloaded,
                                  bool isSaturday, const std::filesystem::path& dataDir, DateValue now);

}  // namespace kw
