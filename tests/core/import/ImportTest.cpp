/*
 * Checks every import route into the fixed import grid: delimited text, where the separator is
 * detected and fields are fitted into number and slip-number columns; .rei files of six-byte
 * records; and the first sheet of xlsx, ods and xls files. It also covers the lower layers behind
 * them: text decoding, ZipArchive with its size checks, and the streaming XmlParser. Damaged,
 * oversized and hostile files must end in a message and an empty grid, never a crash. The last
 * part covers the import grid itself: which rows are valid, the hand-off of rows and slip numbers,
 * removal of invalid rows and sorting. TempFolder gives each test its own folder that it deletes
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "import/ImportRows.h"
#include "import/SheetReaders.h"
#include "import/XmlParser.h"
#include "import/ZipArchive.h"

namespace {

namespace fs = std::filesystem;

// Fixture files are read in place from the source tree.
const fs::path kFixtures = fs::path(KW_SOURCE_DIR) / "tests/fixtures/import";

class TempFolder {
 public:
  // The random seed and the test name keep folders of different tests apart, and remove_all clears
  // whatever an earlier run with the same name left behind.
  TempFolder() : path_(fs::temp_directory_path() / ("kw_import_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps "\r\n" and raw bytes exactly as given. The temporary stream is closed at
    // the end of the statement, so the file is complete before its path is returned.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The grid's rows 1.. as "a|b|c" over columns from..to.
std::vector<std::string> Rows(const kw::TextGrid& grid, int from, int to) {
  // Column 0 is included only when from is 0, and columns past the grid's width are skipped, so to
  // may exceed it.
  std::vector<std::string> rows;
  for (int row = 1; row < grid.rows; ++row) {
    std::string line;
    for (int column = from; column <= to && column < grid.columns; ++column)
      line += (column > from ? "|" : "") + grid.At(row, column);
    rows.push_back(line);
  }
  return rows;
}

// Dereferences the read result, so the file must exist.
kw::Bytes FileBytes(const fs::path& file) { return *kw::ReadWholeFile(file); }

// --- CSV and text --------------------------------------------------------------------------

TEST(ParseDelimitedLines, SeparatorFieldsAndQuotes) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // One more than the number of fields, because column 0 is kept free for the row number.
    int columns;
    std::vector<std::vector<std::string>> cells;  // rows 0.., columns 1..
  } cases[] = {
      {"semicolons, heading line", {"A;B;C;D;E;F", "1;2;3;4;5;6"}, 7,
       {{"A", "B", "C", "D", "E", "F"}, {"1", "2", "3", "4", "5", "6"}}},
      {"quoted decimal commas stay in one field, zero decimals go", {"x;y;z", "\"7,5\";\"1,0\";2", "3;\"4,4\";5"}, 4,
       {{"x", "y", "z"}, {"7,5", "1", "2"}, {"3", "4,4", "5"}}},
      {"German decimal commas: the semicolon gives the rows",
       {"Z1;Z2;Z3;Z4;Z5;Z6;Nr", "1,0;7,0;13,0;20,0;33,0;45,0;1234567", "2,00; 8,0 ;14,0;21,0;34,0;46,0;7,5"}, 8,
       {{"Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Nr"}, {"1", "7", "13", "20", "33", "45", "1234567"},
        {"2", "8", "14", "21", "34", "46", "7,5"}}},
      {"comma rows stay comma rows", {"1,2,3,4,5,6", "7,0,9,10,11,12;13"}, 7,
       {{"1", "2", "3", "4", "5", "6"}, {"7", "0", "9", "10", "11", "12;13"}}},
      {"commas win when more frequent", {"1,2,3", "4,5;6"}, 4, {{"1", "2", "3"}, {"4", "5;6", ""}}},
      {"a tie goes to the semicolon", {"1,2;3"}, 3, {{"1,2", "3"}}},
      {"a short line leaves cells empty", {"1;2;3;4;5;6", "7;8"}, 7,
       {{"1", "2", "3", "4", "5", "6"}, {"7", "8", "", "", "", ""}}},
      {"the last field takes the rest", {"a;b", "1;2;3;4"}, 3, {{"a", "b"}, {"1", "2;3;4"}}},
      {"typographic quotes vanish and protect nothing", {"\u201E1;2\u201C;3", "4;5;6"}, 4,
       {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"quoted separator in the first line is no field", {"\"a;b\";c", "1;2"}, 3, {{"a;b", "c"}, {"1", "2"}}},
  };
  // No heading row is added here, so line i becomes grid row i, unlike the file import below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The field count comes from the first line: a longer line puts its rest into the last field,
    // and a shorter one leaves cells empty. Semicolons win a tie with commas. Zero decimals such
    // as "1,0" or "2,00" are cut off, while "7,5" stays.
    kw::TextGrid grid = kw::ParseDelimitedLines(c.lines);
    ASSERT_EQ(grid.columns, c.columns);
    ASSERT_EQ(grid.rows, int(c.lines.size()));
    for (std::size_t row = 0; row < c.cells.size(); ++row) {
      // Column 0 stays empty; only the file import fills in row numbers.
      EXPECT_EQ(grid.At(int(row), 0), "");
      for (std::size_t column = 0; column < c.cells[row].size(); ++column)
        EXPECT_EQ(grid.At(int(row), int(column) + 1), c.cells[row][column]) << "row " << row << " column " << column + 1;
    }
  }
}

TEST(DecodeImportText, Utf8WithAndWithoutMarkAndWindows1252) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBFGl\xC3\xBC" "ck;\xE2\x80\x9E" "1\xE2\x80\x9C", "Gl\u00FCck;\u201E1\u201C"},
      {"Gl\xC3\xBC" "ck", "Gl\u00FCck"},
      {"Gl\xFC" "ck;\x84" "1\x93", "Gl\u00FCck;\u201E1\u201C"},  // Windows-1252, typographic quotes too
      {"1;2\r\n3;4\r\n", "1;2\r\n3;4\r\n"},
  };
  // A UTF-8 byte order mark is dropped. Bytes that are not valid UTF-8 are read as Windows-1252,
  // so its typographic quotes arrive as the same characters as in the UTF-8 case. Line endings
  // pass through untouched.
  for (const auto& c : cases) EXPECT_EQ(kw::DecodeImportText(kw::Bytes(c.bytes.begin(), c.bytes.end())), c.text);
  // CRLF, LF and lone CR all end a line, a final line ending adds no empty line, and an empty line
  // in between is kept.
  EXPECT_EQ(kw::SplitImportLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(kw::SplitImportLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ImportDelimitedFile, FilesAsTheWindowReadsThem) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> rows;  // columns 1..7
  } cases[] = {
      {"heading line is replaced by the headings", "Z1;Z2;Z3;Z4;Z5;Z6\r\n1;2;3;4;5;6\r\n7;8;9;10;11;12\r\n",
       {"1|2|3|4|5|6|", "7|8|9|10|11|12|"}},
      {"a file without heading keeps its first row", "1;2;3;4;5;6\r\n7;8;9;10;11;12\r\n",
       {"1|2|3|4|5|6|", "7|8|9|10|11|12|"}},
      {"Windows-1252 with typographic quotes", "Reihe;Gl\xFC" "ck\r\n\x84" "3\x93;4;5;6;7;8\r\n", {"3|4;5;6;7;8|||||"}},
      {"five fields are shifted right, none lost", "a;b;c;d;e\r\n1;2;3;4;5\r\n", {"|1|2|3|4|5|"}},
      {"a 7-character cell in column 6 shifts", "a;b;c;d;e;f;g\n1;2;3;4;5;1234567;x\n", {"|1|2|3|4|5|1234567"}},
      {"a spreadsheet's semicolons with decimal commas", "Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6\r\n"
       "1,0;7,0;13,0;20,0;33,0;45,0\r\n3,0;9,0;15,0;22,0;38,0;49,0\r\n", {"1|7|13|20|33|45|", "3|9|15|22|38|49|"}},
  };
  // Every case must come out with the import headings in row 0, "Schein-Nr." in column 7 and row
  // numbers in column 0, whatever the file's own first line said.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file name is written again for each case, so each case overwrites the last one's
    // file.
    auto result = kw::ImportDelimitedFile(folder.Write("rows.csv", c.content));
    ASSERT_EQ(result.error, "");
    // In the Windows-1252 case the heading has two fields, so the data line's rest after "3" stays
    // in one field. Five fields move one column right, leaving column 1 empty. A seven-character
    // value in column 6 moves the row right so that it lands in column 7.
    EXPECT_EQ(Rows(result.grid, 1, 7), c.rows);
    EXPECT_EQ(result.grid.At(0, 1), "Zahl 1");
    EXPECT_EQ(result.grid.At(0, 7), "Schein-Nr.");
    EXPECT_EQ(result.grid.At(1, 0), "   1");
  }
  // A single line of a million separators exceeds the field limit given in the message.
  auto wide = kw::ImportDelimitedFile(folder.Write("breit.csv", std::string(1'000'000, ';')));
  EXPECT_EQ(wide.error,
            "Die Datei breit.csv hat zu viele Reihen oder Felder für einen Import (höchstens 100.000 Reihen und "
            "1.000.000 Felder).\n\nIch breche ab.");
  // A file without rows says so and hands over no grid, whatever its kind.
  for (const auto& [name, content] : std::vector<std::pair<std::string, std::string>>{
           {"kopf.csv", "Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6\r\n"}, {"leer.txt", ""}, {"leer.rei", "\x01\x02"}}) {
    // Two bytes are less than one six-byte record, so the .rei file has no rows, just like a
    // heading-only CSV or an empty text file.
    auto result = name.ends_with(".rei") ? kw::ImportReiFile(folder.Write(name, content))
                                         : kw::ImportDelimitedFile(folder.Write(name, content));
    EXPECT_EQ(result.error, "Die Datei " + name + " enthält keine Reihen.");
    EXPECT_EQ(result.grid.rows, 0) << name;
  }
  // For a missing file the message gives the full path, not just the file name.
  auto missing = kw::ImportDelimitedFile(folder.Path() / "fehlt.csv");
  EXPECT_EQ(missing.error, "Ich habe die Datei " + (folder.Path() / "fehlt.csv").string() +
                               " nicht gefunden.\n\nDaher muss ich erst einmal abbrechen.");
}

// --- .rei ----------------------------------------------------------------------------------

TEST(ReiFile, SixByteRecordsAndAPartialTail) {
  kw::Bytes bytes;
  // Bytes cycle through 1 to 49, so record 1 is 1 to 6. Record 10 starts at byte 54, whose value
  // is 54 % 49 + 1 = 6, giving 6 to 11.
  for (int i = 0; i < 60; ++i) bytes.push_back(std::uint8_t(i % 49 + 1));
  auto ten = kw::DecodeReiFile(bytes);
  ASSERT_EQ(ten.grid.rows, 11);
  EXPECT_EQ(Rows(ten.grid, 0, 6).front(), "   1|1|2|3|4|5|6");
  EXPECT_EQ(Rows(ten.grid, 0, 6).back(), "   10|6|7|8|9|10|11");
  // Four bytes past ten full records are ignored, and no bytes at all give just the heading row.
  bytes.resize(64);  // four bytes of an eleventh record
  EXPECT_EQ(kw::DecodeReiFile(bytes).grid.rows, 11);
  EXPECT_EQ(kw::DecodeReiFile({}).grid.rows, 1);
  TempFolder folder;
  // 100,001 records is one row over the import limit.
  EXPECT_EQ(kw::ImportReiFile(folder.Write("viele.rei", std::string(6 * 100'001, '\x01'))).error,
            "Die Datei viele.rei hat zu viele Reihen oder Felder für einen Import (höchstens 100.000 Reihen und "
            "1.000.000 Felder).\n\nIch breche ab.");
  bytes.assign(6, 0);  // a record of zeros is read, and then refused as a row
  // Decoding does not judge the numbers; the all-zero record is flagged only by InvalidImportRows,
  // as row 1.
  EXPECT_EQ(kw::InvalidImportRows(kw::DecodeReiFile(bytes).grid), std::vector<int>{1});
}

// --- spreadsheets --------------------------------------------------------------------------

TEST(SpreadsheetFiles, CellsAsTheSheetShowsThem) {
  struct Case {
    const char* file;
    int rows, columns;  // of the used range
    std::vector<std::string> cells;  // rows 1.., columns 1..columns
  } cases[] = {
      {"handmade.xlsx", 4, 7,
       {"1|2|3|4|5|6|0123456", "|||||| ", "|7,5|Text|WAHR|Grüße <1>|a&b |", "10|-11|||||"}},
      {"libxlsxwriter.xlsx", 6, 7,
       {"1|2|3|4|5|6|1234567", "7|14|21|28|35|49|", "11|12|13|14|15|16|", "||||||", "|Summe|37||||",
        "|||0,25||Straße & „Glück“|"}},
      {"sample.ods", 3, 7, {"3|9|9|17,25||a  b\nc|7654321", "||2,50 €||||", "||2,50 €||||"}},
      {"sample.xls", 3, 7, {"1|2|3|4|5|6|0123456", "||||||", "Grüße|7,5|Text|WAHR|#DIV/0!|Lotto-Straße €|"}},
      {"small.xls", 3, 7, {"1|2|3|4|5|6|0123456", "||||||", "Grüße|7,5|Text|WAHR|#DIV/0!|Lotto-Straße €|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The grid gets one more row and one more column than the sheet's used range, for the headings
    // and row numbers. Cells read as the sheet shows them: German decimals, "WAHR", error texts,
    // the currency sign and leading zeros are kept.
    auto result = kw::ReadExcelSheet(kFixtures / c.file);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.grid.rows, c.rows + 1);
    ASSERT_EQ(result.grid.columns, c.columns + 1);
    auto rows = Rows(result.grid, 1, c.columns);
    // The hand-made sheet's G3 has a style and no value: blank.
    if (std::string(c.file) == "handmade.xlsx") rows[1] += " ";
    EXPECT_EQ(rows, c.cells);
  }
}

TEST(SpreadsheetFiles, DamagedFilesGiveAMessage) {
  TempFolder folder;
  auto handmade = FileBytes(kFixtures / "handmade.xlsx");
  auto xls = FileBytes(kFixtures / "sample.xls");
  auto ods = FileBytes(kFixtures / "sample.ods");
  // Half of the archive cuts off its end, where the zip directory lies.
  std::string cutZip(handmade.begin(), handmade.begin() + std::ptrdiff_t(handmade.size() / 2));
  std::string cutXls(xls.begin(), xls.begin() + 3000);
  std::string loopXls(xls.begin(), xls.end());
  // Let the stream's chain run in a circle: the FAT entry of sector 3 points back to sector 2.
  loopXls[512 + 3 * 4] = 2;
  loopXls[512 + 3 * 4 + 1] = loopXls[512 + 3 * 4 + 2] = loopXls[512 + 3 * 4 + 3] = 0;
  // The text result of a formula announced in a STRING record that runs past the stream.
  std::string longString(xls.begin(), xls.end());
  // The length 11 is given explicitly because the pattern contains zero bytes, which would end a
  // plain C string early.
  auto stringRecord = longString.find(std::string("\x07\x02\x07\x00\x04\x00\x00Text", 11));
  ASSERT_NE(stringRecord, std::string::npos);
  // The two bytes after the record's first two are set to FF, so the record claims far more bytes
  // than the stream holds.
  longString.replace(stringRecord + 2, 2, "\xFF\xFF");
  std::string hugeZip(handmade.begin(), handmade.end());
  // Declare the workbook 1.5 GB large in the central directory: beyond the limit, whatever it holds.
  auto directory = hugeZip.rfind("xl/workbook.xml") - 46;
  hugeZip.replace(directory + 24, 4, std::string("\x00\x2F\x68\x59", 4));
  // A member that inflates to other than it declares is damaged.
  std::string liarZip(handmade.begin(), handmade.end());
  // liarZip is an untouched copy of handmade, so the directory offset found for hugeZip applies
  // here too.
  liarZip.replace(directory + 24, 4, std::string("\x05\x00\x00\x00", 4));
  // The zip bomb declaring 1000 bytes for its 65 MB: stopped after one piece, not inflated.
  auto bomb = FileBytes(kFixtures / "bomb.xlsx");
  std::string lyingBomb(bomb.begin(), bomb.end());
  // Same directory arithmetic for the bomb's sheet member: a small declared size makes the real
  // inflation overrun it, which counts as damage instead of too large.
  lyingBomb.replace(lyingBomb.rfind("xl/worksheets/reihen.xml") - 46 + 24, 4, std::string("\xE8\x03\x00\x00", 4));

  const std::string damaged = "sie ist beschädigt";
  const std::string notSheet = "sie ist keine Excel- oder OpenDocument-Tabelle";
  const std::string tooLarge = "sie ist zu groß (ein Teil von ihr ist entpackt größer als 64 MB)";
  struct Case {
    fs::path file;
    std::string reason;
  } cases[] = {
      {kFixtures / "cut.xlsx", damaged},
      {kFixtures / "badindex.xlsx", damaged},
      {kFixtures / "notasheet.xlsx", notSheet},
      {kFixtures / "farcell.xlsx",
       "ihr erstes Tabellenblatt ist zu groß (höchstens 100.000 Zeilen, 256 Spalten und 1.000.000 Zellen)"},
      {kFixtures / "hugerepeat.ods",
       "ihr erstes Tabellenblatt ist zu groß (höchstens 100.000 Zeilen, 256 Spalten und 1.000.000 Zellen)"},
      {folder.Write("halb.xlsx", cutZip), damaged},
      {folder.Write("halb.ods", std::string(ods.begin(), ods.begin() + std::ptrdiff_t(ods.size() - 30))), damaged},
      {folder.Write("riesig.xlsx", hugeZip), tooLarge},
      {folder.Write("gelogen.xlsx", liarZip), damaged},
      {kFixtures / "bomb.xlsx", tooLarge},
      {folder.Write("bombe.xlsx", lyingBomb), damaged},
      {folder.Write("halb.xls", cutXls), damaged},
      {folder.Write("kreis.xls", loopXls), damaged},
      {folder.Write("formel.xls", longString), damaged},
      {folder.Write("text.xls", "1;2;3;4;5;6\r\n"), notSheet},
      {folder.Write("leer.ods", ""), notSheet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    auto result = kw::ReadExcelSheet(c.file);
    // Every failure shares one frame and differs only in the reason, and no grid comes with it.
    EXPECT_EQ(result.error, "Ich kann die Tabelle " + c.file.filename().string() + " nicht einlesen: " + c.reason +
                                ".\n\nIch breche ab.");
    EXPECT_EQ(result.grid.rows, 0);
  }
  // Every cut of the archive and of the compound file is refused or read, never a crash.
  for (std::size_t size = 0; size < handmade.size(); size += 7)
    kw::ReadXlsxContent(kw::Bytes(handmade.begin(), handmade.begin() + std::ptrdiff_t(size)));
  for (std::size_t size = 0; size < xls.size(); size += 61) kw::ReadXlsContent(kw::Bytes(xls.begin(), xls.begin() + std::ptrdiff_t(size)));
  // Inverting every 13th byte of the xls, one at a time, tests corrupted content as well as
  // truncated content.
  for (std::size_t at = 0; at < xls.size(); at += 13) {
    kw::Bytes flipped = xls;
    flipped[at] ^= 0xFF;
    kw::ReadXlsContent(flipped);
  }
}

TEST(SpreadsheetFiles, NamesThatHoldNoReadableFile) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "ordner.xlsx");
  std::ofstream(folder.Path() / "riesig.xls").close();
  // One byte over kMaxSpreadsheetFileBytes; only the spreadsheet reader is checked for this limit.
  fs::resize_file(folder.Path() / "riesig.xls", kw::kMaxSpreadsheetFileBytes + 1);  // sparse: costs no disk
  using Reader = std::function<std::string(const fs::path&)>;
  const std::vector<std::pair<const char*, Reader>> readers = {
      {"sheet", [](const fs::path& f) { return kw::ReadExcelSheet(f).error; }},
      {"csv", [](const fs::path& f) { return kw::ImportDelimitedFile(f).error; }},
      {"rei", [](const fs::path& f) { return kw::ImportReiFile(f).error; }},
  };
  // A folder that bears a file's name, and a missing file, give each reader the same messages.
  for (const auto& [kind, read] : readers) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(read(folder.Path() / "ordner.xlsx"),
              "Ich kann die Datei ordner.xlsx nicht lesen (Ordner " + folder.Path().string() +
                  ").\n\nUnter diesem Namen liegt ein Ordner, keine Datei.\n\nIch breche ab.");
    EXPECT_EQ(read(folder.Path() / "fehlt.xlsx"), "Ich habe die Datei " + (folder.Path() / "fehlt.xlsx").string() +
                                                      " nicht gefunden.\n\nDaher muss ich erst einmal abbrechen.");
  }
  EXPECT_EQ(kw::ReadExcelSheet(folder.Path() / "riesig.xls").error,
            "Die Datei riesig.xls ist zu groß für einen Import (höchstens 64 MB).\n\nIch breche ab.");
}

TEST(ZipArchive, SizesAreCheckedBeforeAndWhileInflating) {
  auto bytes = FileBytes(kFixtures / "handmade.xlsx");
  auto zip = kw::ZipArchive::Open(bytes);
  ASSERT_TRUE(zip);
  // Read reports whether the member exists; the content itself is not checked here.
  EXPECT_TRUE(zip->Read("xl/workbook.xml"));
  EXPECT_FALSE(zip->Read("fehlt.xml"));
  // Larger than the caller allows: refused before a byte reaches the caller.
  int pieces = 0;
  // The comma expression counts the piece and returns true, so the stream would go on.
  auto count = [&](std::string_view) { return ++pieces, true; };
  // The declared size is compared with the limit of 10 before inflating, so the callback is never
  // called.
  EXPECT_EQ(zip->Stream("xl/workbook.xml", 10, count), kw::ZipArchive::Status::TooLarge);
  EXPECT_EQ(pieces, 0);
  EXPECT_TRUE(zip->TooLarge("xl/workbook.xml", 10));
  // A callback returning false ends the stream with Stopped, not with an error.
  EXPECT_EQ(zip->Stream("xl/workbook.xml", 1000, [](std::string_view) { return false; }),
            kw::ZipArchive::Status::Stopped);
  // A member that inflates to more than it declares is damaged, and inflated no further.
  auto directory = std::string(bytes.begin(), bytes.end()).rfind("xl/workbook.xml") - 46;
  // A declared size of 5, little-endian, for a member that inflates to more.
  bytes[directory + 24] = 5;
  bytes[directory + 25] = bytes[directory + 26] = bytes[directory + 27] = 0;
  std::size_t handed = 0;
  EXPECT_EQ(kw::ZipArchive::Open(bytes)->Stream("xl/workbook.xml", 1000,
                                                [&](std::string_view piece) { return handed += piece.size(), true; }),
            kw::ZipArchive::Status::Damaged);
  // At most the declared 5 bytes reach the callback before the stream is called damaged.
  EXPECT_LE(handed, 5u);
}

TEST(XmlParser, EventsEntitiesAndRefusedDocuments) {
  std::string events;
  // Feeds the document in pieces of the given size and then an empty final piece. It returns false
  // at the first refused piece, and events collects the event log of the last run only.
  auto parse = [&](std::string_view xml, std::size_t piece) {
    events.clear();
    kw::XmlParser parser({
        .start = [&](std::string_view name, const kw::XmlAttributes& a) { return events += "<" + std::string(name) + "=" + std::string(a.Get("id")), true; },
        .end = [&](std::string_view name) { return events += "/" + std::string(name), true; },
        .text = [&](std::string_view text) { return events += text, true; },
    });
    for (std::size_t at = 0; at < xml.size(); at += piece)
      if (!parser.Feed(xml.substr(at, piece), false)) return false;
    return parser.Feed({}, true);
  };
  // Prefixes go, entities are decoded, and pieces cut anywhere (in a tag, an entity, a character)
  // give the same events.
  const std::string doc = "<?xml version=\"1.0\"?><x:a r:id=\"7\"><b>&lt;&#228;&#x20AC;&amp;</b><![CDATA[<]]>ä</x:a>";
  // Whole, one byte at a time, and five bytes at a time must all give the same events.
  for (std::size_t piece : {doc.size(), std::size_t(1), std::size_t(5)}) {
    ASSERT_TRUE(parse(doc, piece)) << piece;
    // The prefixes of x:a and r:id are gone, character references and &lt;/&amp; are decoded,
    // CDATA arrives as text, and the XML declaration yields no event.
    EXPECT_EQ(events, "<a=7<b=<\u00E4\u20AC&/b<\u00E4/a") << piece;
  }
  struct Case {
    const char* xml;
  } broken[] = {
      {"<a><b></a></b>"}, {"<a><b>"}, {"<a x=\"1></a>"}, {"<a>&x;</a>"}, {"<a/>junk"}, {""}, {"<a>&#0;</a>"},
      // No document type, so no entity can be declared, let alone expanded a billion times.
      {"<!DOCTYPE a [<!ENTITY x \"y\">]><a/>"},
      {"<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><l>&b;</l>"},
      {"<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>&e;</a>"},
  };
  // Mismatched or unclosed tags, an unterminated attribute value, an unknown entity, content after
  // the root, an empty document, the reference &#0; and any DOCTYPE are all refused.
  for (const auto& c : broken) EXPECT_FALSE(parse(c.xml, 4)) << c.xml;

  // A handler that has what it needs stops the parser; nothing follows.
  kw::XmlParser parser({.start = [&](std::string_view name, const kw::XmlAttributes&) { return name != "b"; },
                        .end = [&](std::string_view) { return ADD_FAILURE(), true; }});
  EXPECT_FALSE(parser.Feed("<a><b/></a>", true));
  // Stopped tells a stop asked for by a handler apart from a refused document, as Feed returns
  // false in both cases.
  EXPECT_TRUE(parser.Stopped());
}

TEST(SheetNumberText, WholeNumbersWithoutDecimals) {
  // Whole values print without decimals, minus zero prints as "0", and a fraction uses a comma.
  EXPECT_EQ(kw::SheetNumberText(7.0), "7");
  EXPECT_EQ(kw::SheetNumberText(-3.0), "-3");
  EXPECT_EQ(kw::SheetNumberText(-0.0), "0");
  EXPECT_EQ(kw::SheetNumberText(7.5), "7,5");
  // The sum is not rounded to fewer digits, so the text keeps the double's inexact value.
  EXPECT_EQ(kw::SheetNumberText(0.1 + 0.2), "0,30000000000000004");
  EXPECT_EQ(kw::SheetNumberText(1234567.0), "1234567");
}

TEST(ImportSpreadsheetFile, SlipNumberFlagFromTheLastColumnOfRowOne) {
  auto sheet = kw::ImportSpreadsheetFile(kFixtures / "libxlsxwriter.xlsx");
  ASSERT_EQ(sheet.result.error, "");
  // The seven-digit value at the end of this sheet's row one turns the slip-number flag on; the
  // ods and xls samples end their row one the same way.
  EXPECT_TRUE(sheet.slipNumbers);
  EXPECT_EQ(sheet.result.grid.At(0, 0), "Reihe");
  EXPECT_EQ(sheet.result.grid.At(1, 0), "   1");
  auto ods = kw::ImportSpreadsheetFile(kFixtures / "sample.ods");
  EXPECT_TRUE(ods.slipNumbers);
  EXPECT_TRUE(kw::ImportSpreadsheetFile(kFixtures / "sample.xls").slipNumbers);
  auto eight = kw::ImportSpreadsheetFile(kFixtures / "noslip.xlsx");
  // Eight digits in column 7 leave the flag off, and the value stays in the cell unchanged.
  EXPECT_FALSE(eight.slipNumbers);
  EXPECT_EQ(eight.result.grid.At(1, 7), "12345678");
}

// --- the import grid ------------------------------------------------------------------------

kw::TextGrid ImportGrid(const std::vector<std::vector<std::string>>& rows) {
  // The rows go to grid rows 1 and up, starting at column 1, leaving row 0 and column 0 for
  // SetImportHeadings.
  kw::TextGrid grid(kw::kImportColumns, int(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) grid.At(int(r) + 1, int(c) + 1) = rows[r][c];
  kw::SetImportHeadings(grid, true);
  return grid;
}

TEST(ImportRows, OnlySixDistinctWholeNumbersFromOneTo49AreRows) {
  struct Case {
    std::vector<std::string> cells;
    bool valid;
  } cases[] = {
      {{"1", "2", "3", "4", "5", "49"}, true},
      {{" 7", "14 ", "07", "28", "35", "42"}, false},  // 7 twice
      {{" 7", "14 ", "21", "28", "35", "42"}, true},
      {{"7,0", "14", "21", "28", "35", "42"}, false},
      {{"0", "14", "21", "28", "35", "42"}, false},
      {{"50", "14", "21", "28", "35", "42"}, false},
      {{"Zahl 1", "Zahl 2", "Zahl 3", "Zahl 4", "Zahl 5", "Zahl 6"}, false},
      {{"1", "2", "3", "4", "5", ""}, false},
      {{"-1", "2", "3", "4", "5", "6"}, false},
      {{"+1", "2", "3", "4", "5", "6"}, false},
      {{"0000001", "2", "3", "4", "5", "6"}, true},
  };
  // Blanks around a number are allowed and "0000001" counts as 1, so "07" equals 7 and makes a
  // duplicate. "7,0", 0, 50, a sign, a heading text or an empty cell make the row invalid.
  for (const auto& c : cases) {
    kw::TextGrid grid = ImportGrid({c.cells});
    EXPECT_EQ(kw::ValidImportRow(grid, 1).has_value(), c.valid) << c.cells[0] << " " << c.cells[1];
  }
}

TEST(ImportRows, HandOffRefusesInvalidRowsAndCarriesSlipNumbers) {
  std::vector<std::vector<std::string>> rows;
  // Row r holds 1 to 5 and 6 + r, so all 26 rows are distinct and valid, the last ending in 31.
  for (int r = 0; r < 26; ++r) {
    std::string slip = "S";
    slip += std::to_string(r + 1);
    rows.push_back({"1", "2", "3", "4", "5", std::to_string(6 + r), slip});
  }
  kw::TextGrid grid = ImportGrid(rows);

  auto handOff = kw::ImportRowsForHandOff(grid, true, kw::kNothingToPrint);
  EXPECT_EQ(handOff.error, "");
  ASSERT_EQ(handOff.rows.size(), 26u);
  EXPECT_EQ(handOff.rows[25], (kw::Row6{1, 2, 3, 4, 5, 31}));
  // With slip numbers requested, only those of rows 1, 13 and 25 are carried; without them the
  // list is empty.
  EXPECT_EQ(handOff.slipNumbers, (std::vector<std::string>{"S1", "S13", "S25"}));
  EXPECT_TRUE(kw::ImportRowsForHandOff(grid, false, kw::kNothingToPrint).slipNumbers.empty());

  // Two rows become invalid: "7,0" in row 4 and "Summe" in row 9. The message names the first of
  // them and the total, and no rows are handed over.
  grid.At(4, 3) = "7,0";
  grid.At(9, 6) = "Summe";
  handOff = kw::ImportRowsForHandOff(grid, true, kw::kNothingToPlayOnline);
  EXPECT_TRUE(handOff.rows.empty());
  EXPECT_EQ(handOff.error,
            "Reihe 4 besteht nicht aus sechs verschiedenen ganzen Zahlen von 1 bis 49. Insgesamt sind 2 Reihen "
            "ungültig und rot markiert.\n\nBerichtigen Sie die Reihen oder entfernen Sie sie mit „Ungültige Reihen "
            "entfernen“. Ich breche ab.");
  EXPECT_EQ(kw::ImportCountText(grid), "Es wurden 26 Reihen eingelesen: 24 gültig, 2 ungültig (rot markiert).");

  // Two rows go, leaving 24 plus the heading row. The rows are numbered again, so grid row 4 now
  // shows "   4" and holds the old row 5 with its slip number S5.
  EXPECT_EQ(kw::RemoveInvalidImportRows(grid), 2);
  EXPECT_EQ(grid.rows, 25);
  EXPECT_EQ(grid.At(4, 0), "   4");
  EXPECT_EQ(grid.At(4, 7), "S5");
  EXPECT_EQ(kw::ImportCountText(grid), "Es wurden 24 Reihen eingelesen: 24 gültig.");
  // With one invalid row the message switches to the singular wording.
  grid.At(2, 1) = "x";
  EXPECT_EQ(kw::ImportRowsForHandOff(grid, false, "").error,
            "Reihe 2 besteht nicht aus sechs verschiedenen ganzen Zahlen von 1 bis 49. Sie ist die einzige "
            "ungültige Reihe und rot markiert.\n\nBerichtigen Sie die Reihe oder entfernen Sie sie mit „Ungültige "
            "Reihen entfernen“. Ich breche ab.");

  kw::TextGrid empty = ImportGrid({});
  // A grid with no rows at all gives the message passed in for the planned action.
  EXPECT_EQ(kw::ImportRowsForHandOff(empty, true, kw::kNothingToAnalyse).error,
            "Es gibt nichts zu analysieren.\n\nIch breche ab.");
}

TEST(ImportRows, SortOrdersNumbersInRowsAndRowsByNumbers) {
  // Each row's numbers are sorted first, and then the rows by those numbers. The slip column moves
  // with its row, while column 0 keeps its numbers.
  kw::TextGrid grid = ImportGrid({{"9", "3", "1", "4", "5", "2", "B"}, {"6", "5", "4", "3", "2", "1", "A"},
                                  {"1", "2", "3", "4", "5", "7", "C"}});
  EXPECT_EQ(kw::SortImportRows(grid), "");
  // "6 5 4 3 2 1" sorts to 1–6 and comes first, 1–5 with 7 comes second, and "9 3 1 4 5 2" sorts
  // to 1–5 with 9 and comes last.
  EXPECT_EQ(Rows(grid, 0, 7), (std::vector<std::string>{"   1|1|2|3|4|5|6|A", "   2|1|2|3|4|5|7|C",
                                                         "   3|1|2|3|4|5|9|B"}));
}

}  // namespace
