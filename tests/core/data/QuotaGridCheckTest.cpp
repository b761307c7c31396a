/*
 * Tests the date check on quota grids and what a save does when that check fails. A helper places
 * plain row texts under an empty heading row of a TextGrid. CheckQuotaGridDates returns an empty
 * string for an accepted grid and a German message otherwise. SaveQuotaGrid must pass that message
 * on and leave both the in-memory table and the file on disk unchanged. The last test runs the
 * check over both shipped quota files as loaded.
 */
#include "DataTestSupport.h"
#include "data/QuotaFiles.h"
#include "data/QuotaGridCheck.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// Row 0 is left free for the heading, so data row r lands in grid row r + 1. Cells a row does not
// name keep whatever the grid was created with.
TextGrid Grid(const std::vector<std::vector<std::string>>& rows) {
  TextGrid g(kQuotaGridColumns, static_cast<int>(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) g.At(static_cast<int>(r) + 1, static_cast<int>(c)) = rows[r][c];
  return g;
}

// Each refusal message expected below ends with this closing text.
const std::string kNothing = "\n\nIch speichere nichts und breche ab.";

}  // namespace

TEST(QuotaGridCheck, RefusesGapsAndOtherWeekdays) {
  const std::string gap2 =
      "Zeile 2 hat kein Datum. Beim Speichern gingen ihre Quoten und alle folgenden verloren.\n\n"
      "Bitte tragen Sie das Datum wieder ein." + kNothing;
  // Each case gives the draw day of the grid, its data rows, and the expected message, which is
  // empty where the grid is accepted. Rows with no date at the end are accepted. A dateless row
  // that is followed by a dated row, or that holds text of its own, is refused as row 2, even when
  // it is the last row. A Saturday grid accepts other weekdays only for the older dates shown
  // here.
  const struct {
    bool saturday;
    std::vector<std::vector<std::string>> rows;
    std::string error;
  } cases[] = {
      {false, {{"06.05.2026", "1,00"}, {"13.05.2026"}, {""}, {""}}, ""},  // empty rows at the end
      {true, {{"09.05.2026"}, {"16.05.2026"}}, ""},
      {true, {{"09.10.1955"}, {"07.06.1965"}, {"26.12.1961"}}, ""},  // Sunday, Monday, Tuesday before 1967
      {false, {{"06.05.2026"}, {"", "1,00"}, {"20.05.2026"}}, gap2},
      {false, {{"06.05.2026"}, {""}, {"20.05.2026"}}, gap2},
      {false, {{"06.05.2026"}, {"", "", "", "", "", "", "", "", "", "", "", "Notiz"}}, gap2},  // last row
      {false, {{"06.05.2026"}, {"11.05.2026"}},
       "Das Datum \"11.05.2026\" in Zeile 2 ist kein Mittwoch, die Quoten gehören aber zu den "
       "Mittwochs-Ausspielungen." + kNothing},
      {true, {{"09.05.2026"}, {"13.05.2026"}},
       "Das Datum \"13.05.2026\" in Zeile 2 ist kein Samstag, die Quoten gehören aber zu den "
       "Samstags-Ausspielungen." + kNothing},
      {true, {{"08.01.1967"}}, "Das Datum \"08.01.1967\" in Zeile 1 ist kein Samstag, die Quoten gehören aber zu den "
                               "Samstags-Ausspielungen." + kNothing},
  };
  for (const auto& k : cases) EXPECT_EQ(CheckQuotaGridDates(Grid(k.rows), k.saturday), k.error) << k.rows[1][0];
}

// Clearing one date cell used to save the rows above it only, and report success.
TEST(QuotaGridCheck, SavingARefusedGridChangesNothing) {
  // A valid grid is saved first, so there is a file and a table to compare against later.
  TempFolder dir;
  QuotaTable table;
  const auto grid = Grid({{"06.05.2026", "1,00"}, {"13.05.2026", "2,00"}, {"20.05.2026", "3,00"}});
  ASSERT_EQ(SaveQuotaGrid(table, grid, false, dir.path()), "");
  const auto file = dir / kWednesdayQuotaFile;
  const auto bytes = ReadWholeFile(file);
  const QuotaTable before = table;

  // Two ways to fail the check: row 2 loses its date, or row 3 gets a Monday in a Wednesday grid.
  auto cleared = grid;
  cleared.At(2, 0) = "";
  auto monday = grid;
  monday.At(3, 0) = "18.05.2026";
  // Each refused save must leave the table equal and the file identical byte for byte, so nothing
  // may be written before the check passes.
  for (const auto& bad : {cleared, monday}) {
    EXPECT_NE(SaveQuotaGrid(table, bad, false, dir.path()), "");
    EXPECT_EQ(table, before);
    EXPECT_EQ(ReadWholeFile(file), bytes);
  }
  // The Wednesday grid is no Saturday grid.
  EXPECT_NE(SaveQuotaGrid(table, grid, true, dir.path()), "");
  // A refused Saturday save must not create the Saturday file either.
  EXPECT_FALSE(fs::exists(dir / kSaturdayQuotaFile));
}

// Every shipped quota since 1955 passes, as loaded into the grids (with the weeks still to come).
TEST(QuotaGridCheck, ShippedQuotasPass) {
  for (const auto& [name, saturday] : {std::pair{kWednesdayQuotaFile, false}, std::pair{kSaturdayQuotaFile, true}}) {
    const auto load = LoadQuotaFile(Shipped(name), Now());
    // A result above 1000 keeps a short or failed load from passing the date check trivially.
    ASSERT_GT(load.result, 1000) << name;
    EXPECT_EQ(CheckQuotaGridDates(load.grid, saturday), "") << name;
  }
}
