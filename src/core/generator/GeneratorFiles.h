#pragma once
// What the generator reads and writes: its three set files, slips of its rows, the counts it
// hands to the frequency view.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "data/TicketRecord.h"
#include "generator/Generator.h"
#include "systems/RowFile.h"

namespace kw {

// "Bankzahlen.genz", "Killer.genz", "Favoriten.genz"
const char* SetFileName(GeneratorSet which);

// One number per line. Lines that are not a number 1..49 (blanks around it allowed), repeats and
// numbers in `taken` are left out; only the first 64 KiB are read (a real file has 49 lines).
NumberSet ParseSetFile(const Bytes& content, NumberSet taken);
// nullopt when the file is missing or unreadable (the set then stays as it is).
std::optional<NumberSet> ReadSetFile(const std::filesystem::path& file, NumberSet taken);
// The same with the lines left out for not being a number 1..49 or a repeat (1-based; blank
// lines and numbers of another set do not count), and a leading UTF-8 mark read as such.
struct SetFileContent {
  NumberSet set = 0;
  std::vector<int> skipped;
};
SetFileContent ParseSetFileLines(const Bytes& content, NumberSet taken);
std::optional<SetFileContent> ReadSetFileLines(const std::filesystem::path& file, NumberSet taken);
// The notice naming skipped lines, "" when there are none.
std::string SkippedSetLinesText(const std::filesystem::path& file, const std::vector<int>& lines);
// Loads the three files of the folder in the order bankers, killers, favourites; a number
// claimed by an earlier set stays there. A missing file leaves its set unchanged.
void LoadGeneratorSets(GeneratorState& state, const std::filesystem::path& folder);

// Ascending, CR LF after every number; an empty set gives an empty file.
Bytes EncodeSetFile(NumberSet set);
// Empty on success, else the German message.
std::string WriteSetFile(const std::filesystem::path& file, NumberSet set);

// Rows as they stand in the result grid: the numbers of a row, 0 for an empty cell.
using GridRow = std::vector<int>;
std::vector<GridRow> GridRowsOf(const std::vector<NumberSet>& rows);

// The result grid: heading "Reihe", "Z 1".."Z n"; row r holds r and the row's numbers ascending.
TextGrid ResultGrid(const std::vector<NumberSet>& rows, int numbers);
// The number cells of every row below a grid's heading; 0 for an empty cell or one that holds no
// number 1..49 (rows of an opened file).
std::vector<GridRow> RowsOfGrid(const TextGrid& grid);
// The grid's rows as sets, ordered by SortRows, each ascending and renumbered; the heading stays.
TextGrid SortedGrid(const TextGrid& grid);

// Rows of up to six numbers become normal slips of `boxesPerSlip` boxes, ceil(R / m) records;
// rows of 7..16 numbers become system slips of the full systems "007".."016", six boxes per
// slip. Rows of more than 16 numbers, or rows of six and fewer mixed with longer ones, are
// refused with a German message.
struct SlipsResult {
  std::vector<TGetippt> tickets;
  std::string error;
};
SlipsResult SlipsOfRows(const std::vector<GridRow>& rows, int boxesPerSlip);
// Asked before rows of 7..16 numbers are saved as full systems: how many rows they make and what
// they cost per draw. Empty for rows of six and fewer and for rows the saving refuses.
std::string SlipsCostQuestion(const std::vector<GridRow>& rows);
// The same, written to a ticket file; empty on success, else the German message.
std::string WriteRowsAsSlips(const std::filesystem::path& file, const std::vector<GridRow>& rows, int boxesPerSlip);

// The results' save dialog: filter 0 row files, filter 1 slips.
extern const char* const kGeneratorSaveFilters;  // "Zufallsreihen (*.lotz);;Lottoscheine (*.nkgl)"
struct GeneratorSaveTarget {
  std::filesystem::path file;
  bool slips = false;
  // Not empty: the extension was added here, so the dialog never asked about this file, and it
  // exists. Ask this before replacing it.
  std::string question;
};
// The chosen filter decides what is written; a name not ending in its extension (any case) gets it
// added: "zufall" with filter 0 is "zufall.lotz", "alt.nkgl" with filter 0 "alt.nkgl.lotz".
GeneratorSaveTarget GeneratorSaveTargetFor(const std::filesystem::path& chosen, int filter);

// Lines of six comma-separated numbers for the row-set analysis ("3,7,12,19,23,31"). Rows of
// more numbers are refused, not cut to their first six: the analysis would judge other rows.
struct AnalysisRows {
  std::vector<std::string> lines;
  std::string error;
};
AnalysisRows RowsForAnalysis(const std::vector<GridRow>& rows);

// The frequency view: how often each number stands in the rows, and how its cell is coloured.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
struct FrequencyCell {
  int count = 0;
  std::string text;                  // " -" for 0
  std::optional<Rgb> background;     // bankers, killers, favourites only
  std::optional<Rgb> foreground;
};
// Index 1..49; every number cell of every row counts.
std::array<FrequencyCell, 50> RowFrequencies(const std::vector<GridRow>& rows, NumberSet bank, NumberSet killer,
                                             NumberSet favourite);

}  // namespace kw
