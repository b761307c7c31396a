/*
 * Tests the pool file that stores chosen numbers one per line, in ascending order with CRLF
 * endings. Bank numbers carry a trailing " Bank". EncodePoolFile and WritePoolFile produce the
 * file. ReadPoolFile handles a missing file, an oversized file or a directory, then hands the
 * bytes to DecodePoolFile. DecodePoolFile keeps the valid lines, skips bad or repeated ones and
 * names them by line in a German message. A non-empty file without any valid number is refused; an
 * empty file loads as an empty pool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tipcenter/PoolFile.h"
#include "common/NumberText.h"
#include "tipcenter/TipCenterState.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Copies the characters into the byte buffer that DecodePoolFile takes.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// DecodePoolFile gets bytes directly, so this path only supplies the file name quoted in messages
// and is never opened.
const fs::path kFile = "/daten/Poolzahlen.kwpo";

TEST(PoolFile, WritesThePoolAscendingWithCrLf) {
  // The numbers are written sorted whatever order the input lists them in. An empty pool produces
  // no bytes at all.
  const Bytes b = EncodePoolFile(SetOf({49, 3, 12}));
  EXPECT_EQ(std::string(b.begin(), b.end()), "3\r\n12\r\n49\r\n");
  EXPECT_TRUE(EncodePoolFile(0).empty());
  // Bank numbers sit at their place in the ascending order and are marked by the " Bank" suffix.
  const Bytes withBank = EncodePoolFile(SetOf({49, 3}), SetOf({12, 1}));
  EXPECT_EQ(std::string(withBank.begin(), withBank.end()), "1 Bank\r\n3\r\n12 Bank\r\n49\r\n");
}

// Saving used to drop the bank numbers: 8 numbers with 2 bank numbers came back as 6.
TEST(PoolFile, SaveClearLoadBringsBackThePoolAndTheBankNumbers) {
  // The directory name includes the process id, so concurrent test processes use separate files.
  const fs::path dir = fs::temp_directory_path() / ("kw_pool_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / kPoolFileName;

  TipCenterState s;
  // Eight numbers are picked and two of them then become bank numbers. After the reload,
  // Zahlenpool shows the other six, Bankpool the two, and PoolAnzahl matches the saved state.
  for (int x : {2, 7, 13, 30, 41, 44, 45, 49}) TogglePoolNumber(s, x);
  ASSERT_EQ(ToggleBankNumber(s, 13), "");
  ASSERT_EQ(ToggleBankNumber(s, 44), "");
  const TipCenterState saved = s;
  ASSERT_EQ(WritePoolFile(file, s.Zahlenpool, s.Bankpool), "");
  // A second write to an existing file succeeds and replaces it.
  ASSERT_EQ(WritePoolFile(file, s.Zahlenpool, s.Bankpool), "");  // replaced without asking

  ClearAllNumbers(s);
  const PoolFileResult r = ReadPoolFile(file);
  ASSERT_TRUE(r.loaded);
  EXPECT_EQ(r.message, "");
  SetPoolNumbers(s, r.numbers, r.bank);
  EXPECT_EQ(NumberText(s.Zahlenpool), "2 7 30 41 45 49");
  EXPECT_EQ(NumberText(s.Bankpool), "13 44");
  EXPECT_EQ(s.PoolAnzahl, saved.PoolAnzahl);
  EXPECT_EQ(s.BankAnzahl, 2);

  // A missing file is no error: nothing loads and no message is produced.
  const PoolFileResult missing = ReadPoolFile(dir / "fehlt.kwpo");
  EXPECT_FALSE(missing.exists);
  EXPECT_FALSE(missing.loaded);
  EXPECT_EQ(missing.message, "");

  // One byte over kMaxPoolFileBytes is refused before parsing. The message gives the size with a
  // dot as thousands separator.
  std::ofstream(file, std::ios::binary) << std::string(kMaxPoolFileBytes + 1, '1');
  const PoolFileResult huge = ReadPoolFile(file);
  EXPECT_FALSE(huge.loaded);
  EXPECT_EQ(huge.message,
            "Die Datei Poolzahlen.kwpo ist keine gültige Pool-Datei: Sie ist mit 4.097 Bytes viel zu groß."
            "\n\nIch habe nichts eingelesen.");

  fs::remove(file);
  // A directory at the file's path is refused as not a regular file.
  fs::create_directory(file);
  const PoolFileResult folder = ReadPoolFile(file);
  EXPECT_FALSE(folder.loaded);
  EXPECT_EQ(folder.message,
            "Die Datei Poolzahlen.kwpo ist keine gültige Pool-Datei: Sie ist keine gewöhnliche Datei.\n\n"
            "Ich habe nichts eingelesen.");
  fs::remove_all(dir);
}

TEST(PoolFile, ReaderTakesWhatIsValidAndSaysWhatItSkipped) {
  struct Case {
    const char* what;
    std::string content;
    bool loaded;
    std::string numbers;
    std::string message;
    std::string bank = "";
  };
  const std::string refusedEmpty =
      "Die Datei Poolzahlen.kwpo ist keine gültige Pool-Datei: Sie enthält keine Zahl von 1 bis 49.\n\n"
      "Ich habe nichts eingelesen.";
  // Blanks around a number, LF-only endings and a missing final line end are accepted. Signs,
  // exponents, 0, 50 and repeats are skipped by line number. Bank numbers also appear in the
  // loaded numbers. A fifth and later bank line is read as an ordinary pool number.
  const std::vector<Case> cases{
      {"empty file is an empty pool", "", true, "", ""},
      {"LF only, blanks and a missing last line end", " 5\n\n17 \n9", true, "5 9 17", ""},
      {"a cut last number still counts", "12\r\n4", true, "4 12", ""},
      {"an editor's UTF-8 mark keeps the first number", "\xEF\xBB\xBF" "5\r\n17\r\n", true, "5 17", ""},
      {"one bad line",
       "3\r\n50\r\n8\r\n", true, "3 8",
       "In der Datei Poolzahlen.kwpo habe ich eine Zeile übersprungen, die keine Zahl von 1 bis 49 oder eine "
       "schon gelesene Zahl enthält (Zeile 2).\n\nDie übrigen 2 Zahlen habe ich eingelesen."},
      {"junk, out of range and repeats",
       "0\r\n7\r\n-3\r\n7\r\nx\r\n1e1\r\n+4\r\n07\r\n", true, "7",
       "In der Datei Poolzahlen.kwpo habe ich 7 Zeilen übersprungen, die keine Zahl von 1 bis 49 oder eine "
       "schon gelesene Zahl enthalten (Zeilen 1, 3, 4, 5, 6, 7, 8).\n\nDie übrige Zahl habe ich eingelesen."},
      {"nothing valid", "\x89PNG\r\n\x1a\n", false, "", refusedEmpty},
      {"a whole row of numbers on one line is no pool", "1 2 3 4 5 6\r\n", false, "", refusedEmpty},
      {"bank lines; a bank number must be a number", "4 Bank\r\n9\r\nBank\r\n50 Bank\r\n", true, "4 9",
       "In der Datei Poolzahlen.kwpo habe ich 2 Zeilen übersprungen, die keine Zahl von 1 bis 49 oder eine "
       "schon gelesene Zahl enthalten (Zeilen 3, 4).\n\nDie übrigen 2 Zahlen habe ich eingelesen.",
       "4"},
      {"more than four bank numbers: the rest stay chosen", "1 Bank\n2 Bank\n3 Bank\n4 Bank\n5 Bank\n6 Bank\n",
       true, "1 2 3 4 5 6",
       "In der Datei Poolzahlen.kwpo stehen mehr als 4 Bankzahlen. Die weiteren (Zeilen 5, 6) habe ich als "
       "gewöhnliche Poolzahlen eingelesen.",
       "1 2 3 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PoolFileResult r = DecodePoolFile(Text(c.content), kFile);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.loaded, c.loaded);
    EXPECT_EQ(NumberText(r.numbers), c.numbers);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(NumberText(r.bank), c.bank);
  }
}

// More than ten bad lines: the count names all twelve, but only the first ten line numbers are
// listed, followed by an ellipsis.
TEST(PoolFile, ManyBadLinesAreNamedUpToTen) {
  std::string content;
  for (int i = 0; i < 12; ++i) content += "99\r\n";
  content += "1\r\n";
  const PoolFileResult r = DecodePoolFile(Text(content), kFile);
  EXPECT_EQ(NumberText(r.numbers), "1");
  EXPECT_NE(r.message.find("12 Zeilen übersprungen"), std::string::npos);
  EXPECT_NE(r.message.find("(Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …)"), std::string::npos);
}

}  // namespace
}  // namespace kw
