/*
 * Loads, checks, repairs and saves the Saturday and Wednesday draw histories stored as fixed-size
 * binary records. Files pass through ReadCheckedDrawFile, which applies CheckDrawBytes and decodes
 * the records. Saturday draws span a base file and a file of newer draws, and baseCount says how
 * many table entries belong to the base file. Hand entry goes through PlanAddDraw and
 * SaveDrawByHand. Downloads go through MergeDownloadedDraws, which checks them, merges by date
 * with PlanDrawMerge and writes the changed files together. In both paths the table in memory
 * changes only after the files were written.
 */
#include "data/DrawHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "common/Format.h"
#include "common/LittleEndian.h"
#include "common/WebAddress.h"

namespace kw {

namespace fs = std::filesystem;

const char* const kMissingWednesdayFileQuestion =
    "Ich kann die Datei mit den Mittwochs-Gewinnzahlen nicht finden.\n\n"
    "Soll die Datei mit den Zahlen heruntergeladen werden?";
const char* const kFutureDrawWarning =
    "Bitte teilen Sie mir die Ihnen bekannten, künftigen Gewinnzahlen per E-Mail mit.\n\nWäre eine nette Geste.";
const char* const kIncompleteRowError = "Es können nur komplette Gewinnreihen gespeichert werden.\n\nIch breche ab.";

std::string MissingSaturdayFileQuestion(const std::string& fileName) {
  return "Ich kann die Datei " + fileName + " nicht finden.\n\nSoll die Datei heruntergeladen werden?";
}

namespace {

// -1 lets a missing file still be summed; LoadSaturdayDraws only trusts a positive total.
long long FileSizeOrMinusOne(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<long long>(size);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// NaN or infinite dates never match, and only the whole day counts, so 45000.0 and 45000.9 are the
// same day.
bool SameDay(DateValue a, DateValue b) {
  return std::isfinite(a) && std::isfinite(b) && std::floor(a) == std::floor(b);
}

}  // namespace

namespace {


std::string Grouped(std::size_t n) { return FormatGrouped(std::to_string(n)); }

// field[0] is a length byte followed by that many digits, at most maxLen. Length 0 passes as an
// empty field, and {3,'1','2','x'} fails on 'x'.
bool IsDigits(const std::uint8_t* field, std::size_t maxLen) {
  if (field[0] > maxLen) return false;
  for (std::size_t i = 1; i <= field[0]; ++i)
    if (field[i] < '0' || field[i] > '9') return false;
  return true;
}

// One record's fault as a sentence; empty when it is a plausible draw.
std::string CheckDrawRecord(const std::uint8_t* r, std::size_t index, bool wednesday) {
  // Record layout read here: the date double at 24, six numbers at 32..37, the extra number at 38,
  // the Superzahl at 39, and length-prefixed digit fields at 4 and 12.
  const DateValue date = GetF64(r + 24);
  const auto number = [&] { return "Datensatz " + std::to_string(index + 1); };
  // A Wednesday record after the first with a zero, negative or NaN date is let through, because
  // RepairWednesdayDraws later dates it from its predecessor.
  const bool repairable = wednesday && index > 0 && !(date > 0);
  const bool dated = std::isfinite(date) && date >= kFirstDrawDate && date <= kLastPossibleDrawDate;
  if (!repairable && !dated) return number() + " hat kein gültiges Datum.";
  // Named only for a fault: every record of every start passes through here.
  const auto record = [&] { return dated ? number() + " vom " + DateText(date) : number(); };
  NumberSet seen = 0;
  for (int i = 0; i < 6; ++i) {
    const int n = r[32 + i];
    if (n > kNotGiven) return record() + " enthält die ungültige Gewinnzahl " + std::to_string(n) + ".";
    // 0 and kNotGiven both mark an empty slot; only given numbers are checked for duplicates.
    if (n == 0 || n == kNotGiven) continue;
    if (Contains(seen, n)) return record() + " enthält die Gewinnzahl " + std::to_string(n) + " doppelt.";
    seen = With(seen, n);
  }
  const int zz = r[38], sz = r[39];
  if (zz > kNotGiven) return record() + " enthält die ungültige Zusatzzahl " + std::to_string(zz) + ".";
  // The extra number may not repeat one of the six numbers; an empty extra number passes.
  if (zz >= 1 && zz <= 49 && Contains(seen, zz))
    return record() + " enthält die Zusatzzahl " + std::to_string(zz) + " auch unter den Gewinnzahlen.";
  // The Superzahl must be 0..9 or kNotGiven.
  if (sz > 9 && sz != kNotGiven) return record() + " enthält die ungültige Superzahl " + std::to_string(sz) + ".";
  if (!IsDigits(r + 4, 7)) return record() + " enthält keine gültige SPIEL-77-Zahl.";
  if (!IsDigits(r + 12, 6)) return record() + " enthält keine gültige SUPER-6-Zahl.";
  return {};
}

// A draw file on disk, checked.
struct CheckedRead {
  bool refused = false;
  std::string reason;  // why it was refused, when it is no draw file
  std::string error;   // the message for a refused file
  std::string notice;  // the message for a partial last record
  DrawTable draws;
};

// appendTo: the draws go straight onto its end instead of into read.draws (no second copy).
CheckedRead ReadCheckedDrawFile(const fs::path& file, DrawTable* appendTo = nullptr) {
  CheckedRead read;
  std::error_code ec;
  // A missing file is not refused: it yields no draws and no message.
  if (!fs::is_regular_file(file, ec)) return read;
  const std::string name = file.filename().string();
  const auto size = fs::file_size(file, ec);
  std::optional<Bytes> bytes;
  // The size is checked before reading, so an oversized file is never loaded. If the size cannot
  // be read, the file is read anyway and CheckDrawBytes judges it.
  if (!ec && size > kMaxDrawFileBytes) read.reason = "Sie ist mit " + Grouped(size) + " Bytes zu groß.";
  else if (bytes = ReadWholeFile(file); !bytes) read.error = ReadFailedMessage(file);
  else read.reason = CheckDrawBytes(*bytes, name, false);
  // A read failure leaves reason empty and error set; RefuseToOverwrite tells the two cases apart
  // by that.
  if (!read.reason.empty()) read.error = DrawFileRefusedMessage(name, read.reason);
  read.refused = !read.error.empty();
  if (read.refused) return read;
  // Integer division drops a partial last record, which CheckDrawBytes tolerates for files on
  // disk.
  const std::size_t whole = bytes->size() / kDrawRecordSize;
  if (appendTo) {
    appendTo->reserve(appendTo->size() + whole);
    for (std::size_t i = 0; i < whole; ++i) appendTo->push_back(DecodeDraw(bytes->data() + i * kDrawRecordSize));
  } else {
    read.draws = DecodeDraws(*bytes);
  }
  // With a record size R, a file of 3R + 5 bytes gives three draws and a notice about 5 of R
  // bytes.
  if (const std::size_t rest = bytes->size() % kDrawRecordSize; rest != 0)
    read.notice = "Die Datei " + name + " endet mit einem unvollständigen Datensatz (" + std::to_string(rest) +
                  " von " + std::to_string(kDrawRecordSize) + " Bytes).\n\nIch lese nur die " +
                  Grouped(whole) + " vollständigen Ausspielungen davor ein.";
  return read;
}

DrawTable TakeDraws(CheckedRead read, DrawLoadReport* report) {
  // report may be null; then the messages are dropped, but the draws are still returned.
  if (report && !read.error.empty()) report->errors.push_back(read.error);
  if (report && !read.notice.empty()) report->notices.push_back(read.notice);
  // Empty when the draws were appended to a caller's table instead.
  return std::move(read.draws);
}

// Before a file is rewritten: one that is there but no draw file keeps its content.
std::string RefuseToOverwrite(const fs::path& file) {
  const CheckedRead read = ReadCheckedDrawFile(file);
  // A file that is missing or valid may be overwritten; one that cannot be read returns its read
  // error unchanged.
  if (!read.refused) return {};
  if (read.reason.empty()) return read.error;
  return "Die Datei " + file.filename().string() + " enthält keine gültigen Ausspielungen. " + read.reason +
         "\n\nIch überschreibe sie nicht und breche ab.";
}

}  // namespace

std::string CheckDrawBytes(const Bytes& bytes, const std::string& fileName, bool wholeRecordsOnly) {
  // An empty file on disk holds no draws yet; an empty download is nothing.
  if (bytes.empty()) return wholeRecordsOnly ? "Sie ist leer." : "";
  if (bytes.size() > kMaxDrawFileBytes) return "Sie ist mit " + Grouped(bytes.size()) + " Bytes zu groß.";
  if (bytes.size() < kDrawRecordSize) return "Sie enthält keine vollständige Ausspielung.";
  // Downloads must hold whole records; files on disk may end with a partial one, which is reported
  // as a notice instead.
  if (wholeRecordsOnly && bytes.size() % kDrawRecordSize != 0)
    return "Ihre Größe von " + Grouped(bytes.size()) + " Bytes ist kein Vielfaches von " +
           std::to_string(kDrawRecordSize) + " Bytes.";
  // Only the Wednesday file gets the undated-record allowance in CheckDrawRecord.
  const bool wednesday = fileName == kWednesdayFile;
  DateValue previous = 0;
  // The loop condition stops before a partial trailing record, so such a record is never checked.
  for (std::size_t i = 0; (i + 1) * kDrawRecordSize <= bytes.size(); ++i) {
    const std::uint8_t* record = bytes.data() + i * kDrawRecordSize;
    if (auto fault = CheckDrawRecord(record, i, wednesday); !fault.empty()) return fault;
    // A download out of order would put draws under the wrong numbers; undated Wednesday
    // records are repaired from their predecessor and so cannot be out of order.
    const DateValue date = GetF64(record + 24);
    // Only downloads are checked for order. previous stays 0 until the first record with a
    // positive date.
    if (!wholeRecordsOnly || !(date > 0)) continue;
    // Each day must be strictly later than the one before, so two records of one day, or a day
    // going back, refuse the download.
    if (previous > 0 && !(std::floor(date) > std::floor(previous)))
      return "Datensatz " + std::to_string(i + 1) + " vom " + DateText(date) + " liegt nicht nach dem vom " +
             DateText(previous) + ".";
    previous = date;
  }
  return {};
}

std::string DrawFileRefusedMessage(const std::string& fileName, const std::string& reason) {
  return "Die Datei " + fileName + " enthält keine gültigen Ausspielungen. " + reason +
         "\n\nIch lese sie nicht ein und lasse sie unverändert.";
}

std::string DownloadedDrawFileRefusedMessage(const std::string& fileName, const std::string& reason) {
  return "Die heruntergeladene Datei " + fileName + " enthält keine gültigen Ausspielungen. " + reason +
         "\n\nIch verwerfe sie und breche ab.";
}

DrawTable LoadSaturdayDraws(const fs::path& dataDir, const ObtainMissingFile& obtain, DrawLoadReport* report) {
  // The base file comes first, so its draws precede the newer ones in the table.
  const std::string names[2] = {kSaturdayBaseFile, kSaturdayNewFile};
  bool use[2];
  for (int i = 0; i < 2; ++i) {
    use[i] = Exists(dataDir / names[i]);
    // A file is used only if it exists after obtain returned true, so a failed download is
    // skipped.
    if (!use[i] && obtain) use[i] = obtain(names[i], MissingSaturdayFileQuestion(names[i])) && Exists(dataDir / names[i]);
  }
  DrawTable table;
  // A missing file adds -1, and the reservation is skipped unless the sum is positive and at most
  // two maximal files.
  const long long total = FileSizeOrMinusOne(dataDir / names[0]) + FileSizeOrMinusOne(dataDir / names[1]);
  if (total > 0 && total <= static_cast<long long>(2 * kMaxDrawFileBytes))
    table.reserve(static_cast<std::size_t>(total) / kDrawRecordSize);  // whole records, so shrink_to_fit keeps it
  // Stays 0 when the base file is absent or refused.
  if (report) report->baseCount = 0;
  for (int i = 0; i < 2; ++i) {
    if (!use[i]) continue;
    const std::size_t before = table.size();
    // Draws go straight into table; a refused file adds nothing but its message.
    TakeDraws(ReadCheckedDrawFile(dataDir / names[i], &table), report);
    if (i == 0 && report) report->baseCount = static_cast<int>(table.size() - before);
  }
  table.shrink_to_fit();
  return table;
}

void RepairWednesdayDraws(DrawTable& table) {
  // Record 0 has no predecessor and is left as it is. A repaired value feeds the next record, so
  // Nr 100, 0, 0 becomes 100, 101, 102, and missing dates step on by 7.
  for (std::size_t i = 1; i < table.size(); ++i) {
    // A damaged file may hold the largest number already; counting on from it must not overflow.
    if (table[i].Nr <= 0) table[i].Nr = table[i - 1].Nr < INT32_MAX ? table[i - 1].Nr + 1 : INT32_MAX;
    // NaN counts as missing too.
    if (!(table[i].datum > 0)) table[i].datum = table[i - 1].datum + 7;
  }
}

DrawTable LoadWednesdayDraws(const fs::path& dataDir, const ObtainMissingFile& obtain, DrawLoadReport* report) {
  const fs::path file = dataDir / kWednesdayFile;
  // The answer of obtain is not needed: the file is read afterwards either way, and a file still
  // missing gives an empty table.
  if (!Exists(file) && obtain) obtain(kWednesdayFile, kMissingWednesdayFileQuestion);
  DrawTable table = TakeDraws(ReadCheckedDrawFile(file), report);
  RepairWednesdayDraws(table);
  return table;
}

std::string SeedMissingFiles(const fs::path& shippedDir, const fs::path& dataDir,
                             const std::vector<std::string>& names) {
  for (const auto& name : names) {
    // Existing data files are never replaced, and a shipped file that cannot be read is skipped
    // without a message.
    if (Exists(dataDir / name) || !Exists(shippedDir / name)) continue;
    auto bytes = ReadWholeFile(shippedDir / name);
    if (!bytes) continue;
    // The first write error stops seeding and is returned; files copied before it stay.
    if (auto error = WriteFileAtomically(dataDir / name, *bytes); !error.empty()) return error;
  }
  return {};
}

// Returns the 1-based position of the first record of that day, or 0 when there is none, by a
// linear scan.
int FindDrawPosition(const DrawTable& table, DateValue date) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (SameDay(table[i].datum, date)) return static_cast<int>(i) + 1;
  return 0;
}

int SaturdayBaseCount(const DrawTable& table) {
  // Fast path: the base part usually ends at record kSaturdayBaseRecords with kLastBaseDrawDate.
  // Otherwise the day is searched, giving 0 when it is absent.
  if (table.size() >= kSaturdayBaseRecords && SameDay(table[kSaturdayBaseRecords - 1].datum, kLastBaseDrawDate))
    return kSaturdayBaseRecords;
  return FindDrawPosition(table, kLastBaseDrawDate);
}

// 8 means complete: six numbers, the extra number and the Superzahl. The extra number counts for
// any draw dated at most seven days before kPlanChangeDate or later, and the Superzahl counts when
// the panel has one selected.
int DrawEntryCount(const TGewZahlen& record, bool panelSuperzahlSelected) {
  int count = 0;
  for (auto n : record.GZ)
    if (n >= 1 && n <= 49) ++count;
  if ((record.ZZ >= 1 && record.ZZ <= 49) || record.datum + 7 >= kPlanChangeDate) ++count;
  if (record.SZ < 10 || panelSuperzahlSelected) ++count;
  return count;
}

std::string DrawItemText(int index, DateValue date) { return std::to_string(index + 1) + ": " + DateText(date); }

// Relies on the item text ending with the ten-character date that DrawItemText appends; shorter
// text gives nullopt.
std::optional<DateValue> DateOfItem(const std::string& itemText) {
  if (itemText.size() < 10) return std::nullopt;
  return ParseDateText(itemText.substr(itemText.size() - 10));
}

DateValue LastDrawDayUpTo(DateValue now, bool isSaturday) {
  // Day 0, 30.12.1899, was a Saturday; Wednesday is four days later.
  const long long today = static_cast<long long>(std::floor(now));
  const long long offset = isSaturday ? 0 : 4;
  // back is the number of days since the last draw day. For today = day 10, Saturday gives back 3
  // and day 7; Wednesday gives (10 - 4) mod 7 = 6 and day 4. On the draw day itself back is 0.
  const long long back = ((today - offset) % 7 + 7) % 7;
  return static_cast<DateValue>(today - back);
}

AddDrawPlan PlanAddDraw(const DrawTable& table, int listCount, bool panelSuperzahlSelected, DateValue now,
                        bool isSaturday) {
  AddDrawPlan plan;
  // k is the last list item; pending means the list shows one item beyond the stored table that is
  // not saved yet.
  const int k = listCount - 1;
  const int size = static_cast<int>(table.size());
  const bool pending = listCount > size;
  // With listCount 0 the first item is offered. With listCount 1 that item exists unsaved, so it
  // must be completed first.
  if (size == 0 && listCount <= 1) {
    // An empty history: the first draw is the day's latest one, so it can be entered by hand.
    const DateValue first = LastDrawDayUpTo(now, isSaturday);
    if (listCount == 1) {
      plan.error = "Bitte komplettieren Sie die Angaben für die Ausspielung vom " + DateText(first) +
                   ".\n\nIch breche erst einmal ab.";
      plan.errorSelectIndex = 0;
      return plan;
    }
    plan.newItemIndex = 0;
    plan.newItemText = DrawItemText(0, first);
    return plan;
  }
  // A pending list may reach one item past the table; otherwise k must be a stored record.
  if (k < 0 || (pending && k - 1 >= size) || (!pending && k >= size)) {
    plan.error = "Es gibt noch keine gespeicherte Ausspielung, an die ich anschließen kann.\n\nIch breche erst einmal ab.";
    plan.errorSelectIndex = k;
    return plan;
  }
  // The date of the last list item; a pending item lies one week after the last stored draw.
  const DateValue d = pending ? table[static_cast<std::size_t>(k - 1)].datum + 7 : table[static_cast<std::size_t>(k)].datum;
  // Warns when the new draw, at d + 7, still lies ahead of now.
  plan.futureWarning = now < d + 7;
  // A pending item is never complete, and a stored one needs all 8 entries. With table size 10 and
  // listCount 11, k is 10 and d is table[9] + 7, so the error names that date.
  const bool complete = !pending && DrawEntryCount(table[static_cast<std::size_t>(k)], panelSuperzahlSelected) == 8;
  if (!complete) {
    plan.error = "Bitte komplettieren Sie die Angaben für die Ausspielung vom " + DateText(d) +
                 ".\n\nIch breche erst einmal ab.";
    plan.errorSelectIndex = k;
    return plan;
  }
  plan.newItemIndex = k + 1;
  plan.newItemText = DrawItemText(k + 1, d + 7);
  return plan;
}

namespace {

// "3 7 12 25 33 41, Zusatzzahl 9, Superzahl 5, SPIEL 77 1234567, SUPER 6 123456"
std::string DrawValuesText(const TGewZahlen& d) {
  std::vector<int> numbers;
  for (auto n : d.GZ)
    if (n >= 1 && n <= 49) numbers.push_back(n);
  // Only given values appear: numbers 1..49 sorted, the extra number 1..49, the Superzahl 0..9,
  // and non-empty digit strings.
  std::sort(numbers.begin(), numbers.end());
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  if (text.empty()) text = "keine Zahlen";
  if (d.ZZ >= 1 && d.ZZ <= 49) text += ", Zusatzzahl " + std::to_string(d.ZZ);
  if (d.SZ <= 9) text += ", Superzahl " + std::to_string(d.SZ);
  if (!d.spiel77.empty()) text += ", SPIEL 77 " + d.spiel77;
  if (!d.super6.empty()) text += ", SUPER 6 " + d.super6;
  return text;
}

// Compares the texts, so the order of the six numbers and values that are not shown make no
// difference.
bool SameValues(const TGewZahlen& a, const TGewZahlen& b) { return DrawValuesText(a) == DrawValuesText(b); }

}  // namespace

std::string ReplaceDrawQuestion(const DrawTable& table, int index, const TGewZahlen& entered) {
  // No question for an index outside the table, which is a new draw, or for unchanged values.
  if (index < 0 || index >= static_cast<int>(table.size())) return {};
  const TGewZahlen& stored = table[static_cast<std::size_t>(index)];
  if (SameValues(stored, entered)) return {};
  return "Für die Ausspielung vom " + DateText(entered.datum) + " sind schon Gewinnzahlen gespeichert.\n\n" +
         "Gespeichert: " + DrawValuesText(stored) + "\nNeu: " + DrawValuesText(entered) +
         "\n\nSollen die gespeicherten Zahlen ersetzt werden?";
}

SaveDrawResult SaveDrawByHand(DrawTable& table, bool isSaturday, int baseCount, int selectedIndex,
                              const std::string& selectedItemText, const PanelDraw& panel, const fs::path& dataDir,
                              DateValue now, const std::function<bool(const std::string&)>& confirm) {
  SaveDrawResult result;
  // The six lowest panel numbers; fewer than six refuse the save.
  const auto numbers = SortedNumbers(panel.numbers, 6);
  if (numbers.size() < 6) {
    result.error = kIncompleteRowError;
    return result;
  }
  const auto date = DateOfItem(selectedItemText);
  if (selectedIndex < 0 || !date) {
    result.error = "Bitte wählen Sie zuerst die Ausspielung, deren Zahlen gespeichert werden sollen.\n\nIch breche ab.";
    return result;
  }
  TGewZahlen r;
  // Starts from the stored record, so fields the panel does not set keep their values.
  if (selectedIndex < static_cast<int>(table.size())) r = table[static_cast<std::size_t>(selectedIndex)];
  r.Nr = selectedIndex + 1;
  r.datum = *date;
  for (int i = 0; i < 6; ++i) r.GZ[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(numbers[static_cast<std::size_t>(i)]);
  // Out-of-range panel values are stored as kNotGiven.
  r.ZZ = (panel.zusatzzahl >= 1 && panel.zusatzzahl <= 49) ? static_cast<std::uint8_t>(panel.zusatzzahl) : kNotGiven;
  r.SZ = (panel.superzahl >= 0 && panel.superzahl <= 9) ? static_cast<std::uint8_t>(panel.superzahl) : kNotGiven;
  // Cut to the field lengths CheckDrawRecord accepts, 7 and 6 digits.
  r.spiel77 = panel.spiel77.substr(0, 7);
  r.super6 = panel.super6.substr(0, 6);

  // Changing a stored draw needs confirm to return true; with no confirm it counts as declined.
  if (auto question = ReplaceDrawQuestion(table, selectedIndex, r); !question.empty() && !(confirm && confirm(question))) {
    result.declined = true;
    return result;
  }

  DrawTable next = table;
  // Saving past the end grows the copy to selectedIndex + 1, padding with default-constructed
  // records.
  if (static_cast<int>(next.size()) < selectedIndex + 1) next.resize(static_cast<std::size_t>(selectedIndex) + 1);
  next[static_cast<std::size_t>(selectedIndex)] = r;

  // The draw goes back into the file it came from; Saturday draws up to the base count live in the base file.
  const int base = isSaturday ? std::clamp(baseCount, 0, static_cast<int>(table.size())) : 0;
  // base is clamped to the stored table size; Wednesday has no base file, so every Wednesday draw
  // goes to the new file.
  const bool inBase = selectedIndex < base;
  const char* name = inBase ? kSaturdayBaseFile : NewDrawFileName(isSaturday);
  const fs::path file = dataDir / name;
  // A file on disk that is not a valid draw file is not overwritten.
  if (auto error = RefuseToOverwrite(file); !error.empty()) {
    result.error = error;
    return result;
  }
  // Only the file holding the draw is rewritten: the base file gets exactly the first base records
  // of next, and the new file is encoded from next with base.
  const Bytes content = inBase ? EncodeDraws(DrawTable(next.begin(), next.begin() + base))
                               : EncodeDraws(next, static_cast<std::size_t>(base));
  if (auto error = WriteFileAtomically(file, content); !error.empty()) {
    result.error = error;
    return result;
  }
  // Memory changes only after the write succeeded, so a failure leaves table and file in step.
  table = std::move(next);
  result.savedMessage = "Die Ausspielung vom " + DateText(r.datum) + " wurde in der Datei " + name + " gespeichert.";
  // Offers the next draw when the last stored one is at least a week older than now.
  result.addNext = now - 7 >= table.back().datum;
  return result;
}

std::string DownloadProgressText(const std::string& fileName) {
  return "Die Datei " + fileName + " wird heruntergeladen …";
}

std::string DownloadStalledMessage(int seconds) {
  return "Das Herunterladen hat leider nicht geklappt: " + DownloadStalledText(seconds) +
         "\n\nIch breche erst einmal ab.";
}

// The numbers must match as sets; each other value is compared only when both sides give it. A
// stored Superzahl kNotGiven and an incoming 5 agree.
bool DrawsAgree(const TGewZahlen& stored, const TGewZahlen& incoming) {
  NumberSet a = 0, b = 0;
  for (auto n : stored.GZ)
    if (n >= 1 && n <= 49) a = With(a, n);
  for (auto n : incoming.GZ)
    if (n >= 1 && n <= 49) b = With(b, n);
  auto given = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (a != b) return false;
  if (given(stored.ZZ, 1, 49) && given(incoming.ZZ, 1, 49) && stored.ZZ != incoming.ZZ) return false;
  if (given(stored.SZ, 0, 9) && given(incoming.SZ, 0, 9) && stored.SZ != incoming.SZ) return false;
  if (!stored.spiel77.empty() && !incoming.spiel77.empty() && stored.spiel77 != incoming.spiel77) return false;
  if (!stored.super6.empty() && !incoming.super6.empty() && stored.super6 != incoming.super6) return false;
  return true;
}

std::string DrawDisagreementMessage(const std::string& fileWords, const TGewZahlen& stored,
                                    const TGewZahlen& incoming, const std::string& where) {
  return fileWords + " passt nicht zu den gespeicherten Ausspielungen: Für den " + DateText(incoming.datum) + where +
         " sind andere Zahlen gespeichert.\n\nGespeichert: " + DrawValuesText(stored) +
         "\nIn der Datei: " + DrawValuesText(incoming) + "\n\nIch übernehme nichts und breche ab.";
}

// Names the first record, counted from 1, whose date is not a draw day or lies in the future.
std::string DrawDaysFault(const DrawTable& draws, bool isSaturday, DateValue now) {
  for (std::size_t i = 0; i < draws.size(); ++i)
    if (auto fault = DrawDayFault(draws[i].datum, isSaturday, now); !fault.empty())
      return "Datensatz " + std::to_string(i + 1) + " vom " + DateText(draws[i].datum) + " " + fault;
  return {};
}

DrawMergePlan PlanDrawMerge(const DrawTable& table, int baseCount, const DrawTable& incoming, bool isSaturday,
                            const fs::path& dataDir) {
  DrawMergePlan plan;
  // Only Saturday has a base file; baseCount is clamped to the stored table.
  const std::size_t base = isSaturday ? static_cast<std::size_t>(std::clamp(baseCount, 0, static_cast<int>(table.size()))) : 0;
  DatedMerge<TGewZahlen> m = MergeByDate(table, incoming, DrawsAgree);
  if (m.differing) {
    plan.differing = m.differing;
    plan.storedIndex = m.storedIndex;
    return plan;
  }
  plan.appended = m.appended;
  plan.inserted = m.inserted;
  // A stored record's Nr moves with it only if it matched its old position. Nr 1, 2, 3 with one
  // new draw before the second become 1, 3, 4, and the new draw gets 2.
  for (std::size_t i = 0; i < table.size(); ++i) {
    TGewZahlen& d = m.table[m.storedAt[i]];
    if (d.Nr == static_cast<std::int32_t>(i + 1)) d.Nr = static_cast<std::int32_t>(m.storedAt[i] + 1);
  }
  // New records take their position as Nr.
  for (std::size_t j = 0; j < m.table.size(); ++j)
    if (m.isNew[j]) m.table[j].Nr = static_cast<std::int32_t>(j + 1);
  // The base file ends with its last stored draw and the new ones up to its last date after it.
  std::size_t newBase = base > 0 ? m.storedAt[base - 1] + 1 : 0;
  // New Saturday draws dated up to kLastBaseDrawDate directly after the last base record join the
  // base file.
  if (isSaturday)
    while (newBase < m.table.size() && m.isNew[newBase] && std::floor(m.table[newBase].datum) <= kLastBaseDrawDate)
      ++newBase;
  plan.baseCount = static_cast<int>(newBase);
  plan.table = std::move(m.table);

  auto slice = [](const DrawTable& t, std::size_t from, std::size_t to) {
    return DrawTable(t.begin() + static_cast<std::ptrdiff_t>(from), t.begin() + static_cast<std::ptrdiff_t>(to));
  };
  struct Part {
    const char* name;
    DrawTable before, after;
  };
  std::vector<Part> parts;
  if (isSaturday) {
    parts.push_back({kSaturdayBaseFile, slice(table, 0, base), slice(plan.table, 0, newBase)});
    parts.push_back({kSaturdayNewFile, slice(table, base, table.size()), slice(plan.table, newBase, plan.table.size())});
  } else {
    parts.push_back({kWednesdayFile, table, plan.table});
  }
  // Files whose content would stay the same are skipped. Each changed file is checked with
  // RefuseToOverwrite before any write is planned, so a refusal writes nothing.
  for (const Part& part : parts) {
    if (part.before == part.after) continue;
    if (auto error = RefuseToOverwrite(dataDir / part.name); !error.empty()) {
      plan.error = error;
      return plan;
    }
    plan.writes.push_back({dataDir / part.name, EncodeDraws(part.after)});
  }
  return plan;
}

MergeOutcome MergeDownloadedDraws(DrawTable& table, int baseCount, const fs::path& downloaded, bool isSaturday,
                                  const fs::path& dataDir, DateValue now) {
  MergeOutcome outcome;
  // The caller's base count is returned unchanged unless a merge is written.
  outcome.baseCount = baseCount;
  const char* name = NewDrawFileName(isSaturday);
  std::error_code ec;
  // The size is checked before reading; a size that cannot be read counts as a missing file.
  const auto size = fs::file_size(downloaded, ec);
  std::optional<Bytes> bytes;
  if (!ec && size <= kMaxDrawFileBytes) bytes = ReadWholeFile(downloaded);
  // Downloads must hold whole records on strictly ascending days.
  std::string reason = bytes ? CheckDrawBytes(*bytes, name, true)
                             : (ec ? std::string("Sie fehlt.") : "Sie ist mit " + Grouped(size) + " Bytes zu groß.");
  DrawTable incoming;
  if (reason.empty()) {
    incoming = DecodeDraws(*bytes);
    // Undated Wednesday records are repaired before their days are checked.
    if (!isSaturday) RepairWednesdayDraws(incoming);
    reason = DrawDaysFault(incoming, isSaturday, now);
  }
  if (!reason.empty()) {
    outcome.error = "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. " + reason + "\n\nIch breche ab.";
    return outcome;
  }
  DrawMergePlan plan = PlanDrawMerge(table, baseCount, incoming, isSaturday, dataDir);
  if (plan.differing) {
    outcome.error = DrawDisagreementMessage(std::string("Die heruntergeladene Datei ") + name,
                                            table[plan.storedIndex], incoming[*plan.differing]);
    return outcome;
  }
  if (!plan.error.empty()) {
    outcome.error = plan.error;
    return outcome;
  }
  // merged stays false and the table is untouched.
  if (plan.writes.empty()) return outcome;  // nothing new
  if (auto error = WriteFilesTogether(plan.writes); !error.empty()) {
    outcome.error = error;
    return outcome;
  }
  // Table and base count change only after every file was written.
  table = std::move(plan.table);
  outcome.merged = true;
  outcome.appended = plan.appended;
  outcome.inserted = plan.inserted;
  outcome.baseCount = plan.baseCount;
  return outcome;
}

}  // namespace kw
