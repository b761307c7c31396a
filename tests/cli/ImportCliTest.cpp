/*
 * Runs the import command on CSV, xlsx and .rei files and compares exit code, standard output and
 * standard error exactly. Valid rows go to standard output one per line, and invalid rows are
 * listed on standard error with their row number. The exit code is 0 as long as some row was read,
 * even when others were refused. A file without rows, or one that cannot be read, exits 1 with a
 * German message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRun.h"

namespace {

namespace fs = std::filesystem;

// Fixture spreadsheets in the source tree, found through KW_SOURCE_DIR.
const fs::path kFixtures = fs::path(KW_SOURCE_DIR) / "tests/fixtures/import";

// Writes into the shared temporary directory under a fixed prefixed name. The messages quote only
// this file name, not its folder.
fs::path WriteTemp(const std::string& name, const std::string& bytes) {
  fs::path file = fs::temp_directory_path() / ("kwimportcli-" + name);
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

TEST(ImportCli, EachFormatByItsExtension) {
  // The header line is not counted, so in rows.csv the 7,5 row is row 2. 7,5 is refused, while 1,0
  // in dezimal.csv reads as 1. A row of empty cells shows each cell as (leer).
  struct Case {
    fs::path file;
    int code;
    std::string out, err;
  } cases[] = {
      {WriteTemp("rows.csv", "Z1;Z2;Z3;Z4;Z5;Z6\r\n1;2;3;4;5;6\r\n7,5;8;9;10;11;12\r\n;;;;;\r\n"), 0,
       "1 2 3 4 5 6\n", "Reihe 2 ungültig: 7,5 8 9 10 11 12\nReihe 3 ungültig: (leer) (leer) (leer) (leer) (leer) (leer)\n"},
      // As a German spreadsheet program writes whole numbers into a semicolon file.
      {WriteTemp("dezimal.csv", "Z1;Z2;Z3;Z4;Z5;Z6\r\n1,0;7,0;13,0;20,0;33,0;45,0\r\n2,0;8,0;14,0;21,0;34,0;46,0\r\n"), 0,
       "1 7 13 20 33 45\n2 8 14 21 34 46\n", ""},
      {WriteTemp("kopf.csv", "Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6\r\n"), 1, "",
       "Die Datei kwimportcli-kopf.csv enthält keine Reihen.\n"},
      {kFixtures / "libxlsxwriter.xlsx", 0, "1 2 3 4 5 6 1234567\n7 14 21 28 35 49\n11 12 13 14 15 16\n",
       "Reihe 4 ungültig: (leer) (leer) (leer) (leer) (leer) (leer)\nReihe 5 ungültig: (leer) Summe 37 (leer) (leer) (leer)\n"
       "Reihe 6 ungültig: (leer) (leer) (leer) 0,25 (leer) Straße & „Glück“\n"},
      {WriteTemp("rows.rei", std::string("\x01\x02\x03\x04\x05\x31\x07\x07\x01\x02\x03\x04\x09", 13)), 0,
       "1 2 3 4 5 49\n", "Reihe 2 ungültig: 7 7 1 2 3 4\n"},
      {WriteTemp("leer.rei", ""), 1, "", "Die Datei kwimportcli-leer.rei enthält keine Reihen.\n"},
      {kFixtures / "cut.xlsx", 1, "",
       "Ich kann die Tabelle cut.xlsx nicht einlesen: sie ist beschädigt.\n\nIch breche ab.\n"},
  };
  // SCOPED_TRACE adds the file name to every failure reported inside the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    auto run = Cli({"import", c.file.string()});
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// No file or two files exit 2. A file that does not exist exits 1, and unlike the no-rows message,
// that message quotes the full path.
TEST(ImportCli, WrongCallsAndHelp) {
  EXPECT_EQ(Cli({"import"}).code, 2);
  EXPECT_EQ(Cli({"import", "a.csv", "b.csv"}).code, 2);
  auto help = Cli({"import", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("kugelwerk-cli import DATEI"), std::string::npos);
  EXPECT_NE(Cli({"--help"}).out.find("kugelwerk-cli import DATEI"), std::string::npos);
  auto missing = Cli({"import", "/nowhere/rows.csv"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "Ich habe die Datei /nowhere/rows.csv nicht gefunden.\n\nDaher muss ich erst einmal abbrechen.\n");
}

}  // namespace
