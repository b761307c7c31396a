/*
 * Checks that the row-file decoder opens whole files with their rows and system tag. Cut, foreign,
 * empty and oversized files must be refused with one German message, built from a fixed prefix and
 * an ending that says what was read. Whole builds a file of k rows, each 1 2 3 4 5 6+k, under a
 * tag, so files of any length can be made and then damaged. A file cut in its last column still
 * opens its complete rows but never keeps the tag. A column range passed to the decoder lets wider
 * files open.
 */
#include <gtest/gtest.h>

#include <string>

#include "systems/RowFile.h"

namespace kw {
namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Whole(int rows, const std::string& tag) {
  std::vector<Row6> r;
  // The sixth number grows with each row, so row k ends in 6+k.
  for (int k = 0; k < rows; ++k) r.push_back({1, 2, 3, 4, 5, std::uint8_t(6 + k)});
  TextGrid g = MakeRowGrid(r);
  g.tag = tag;
  const Bytes b = EncodeRowFile(g);
  return std::string(b.begin(), b.end());
}

constexpr const char* kPrefix = "Die Datei ist keine gültige Reihen-Datei: ";
constexpr const char* kNothing = "\n\nIch habe nichts eingelesen.";

TEST(RowFile, WholeFileGivesItsRowsAndItsTag) {
  const RowFileResult r = DecodeRowFile(Text(Whole(3, "12")));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.grid.rows, 4);
  EXPECT_EQ(r.grid.tag, "12");
  // Row 3 is the third row, which ends in 6 + 2 = 8.
  EXPECT_EQ(r.grid.At(3, 6), "8");
}

TEST(RowFile, CutOtherAndHugeFilesSayWhatWasRead) {
  const std::string whole = Whole(3, "12");
  // The last column reaches rows 0..2 (the heading and two rows) when its last two lines are gone.
  const std::string lastTwoGone = whole.substr(0, whole.size() - std::string("7\r\n8\r\n").size());
  // 228 zero bytes with one byte set: the start holds no numeric column and row counts.
  std::string ticketBytes(228, '\0');
  ticketBytes[4] = 3;
  const struct {
    const char* name;
    std::string content;
    std::string error;
    int rows;  // of the grid; 0 when nothing opens
  } cases[] = {
      {"30 bytes announcing 571,000 rows", "7\r\n571001\r\n12\r\nReihe\r\n1\r\n2\r\n",
       std::string(kPrefix) + "Sie kündigt 571.000 Reihen an, ein Fenster fasst höchstens 10.000 Reihen." + kNothing, 0},
      {"cut inside the numbers", whole.substr(0, whole.find("Zahl 3")),
       std::string(kPrefix) + "Sie ist kürzer als angegeben (angekündigt: 3 Reihen)." + kNothing, 0},
      {"cut in the last column", lastTwoGone,
       std::string(kPrefix) + "Sie ist kürzer als angegeben (angekündigt: 3 Reihen).\n\n"
                              "Ich habe nur die erste Reihe eingelesen; nur sie ist vollständig.",
       2},
      {"one column", "1\r\n2\r\n\r\nReihe\r\n1\r\n",
       std::string(kPrefix) + "Sie hat eine Spalte, eine Reihen-Datei hat 7 (Reihe und sechs Zahlen)." + kNothing, 0},
      {"twelve columns", "12\r\n2\r\n\r\n" + std::string(24 * 3, 'x'),
       std::string(kPrefix) + "Sie hat 12 Spalten, eine Reihen-Datei hat 7 (Reihe und sechs Zahlen)." + kNothing, 0},
      {"only a heading", "7\r\n1\r\n\r\nReihe\r\nZahl 1\r\nZahl 2\r\nZahl 3\r\nZahl 4\r\nZahl 5\r\nZahl 6\r\n",
       std::string(kPrefix) + "Sie enthält keine Reihen." + kNothing, 0},
      {"a ticket file", ticketBytes,
       std::string(kPrefix) + "Die Spalten- und Zeilenzahl am Anfang fehlen oder sind keine Zahlen." + kNothing, 0},
      {"empty", "", std::string(kPrefix) + "Die Spalten- und Zeilenzahl am Anfang fehlen oder sind keine Zahlen." + kNothing,
       0},
      {"huge", std::string(kMaxRowFileBytes + 1, '1'),
       std::string(kPrefix) + "Sie ist mit 4.000.001 Bytes viel zu groß." + kNothing, 0},
  };
  // The file's row count includes the heading, so 571001 is reported as 571,000 rows and a count
  // of 4 as 3.
  for (const auto& k : cases) {
    const RowFileResult r = DecodeRowFile(Text(k.content));
    EXPECT_EQ(r.error, k.error) << k.name;
    // The row count is compared only for partial reads; a refused file must open with no columns
    // at all.
    EXPECT_EQ(k.rows == 0 ? 0 : r.grid.rows, k.rows) << k.name;
    if (k.rows == 0) {
      EXPECT_EQ(r.grid.columns, 0) << k.name;
    }
    EXPECT_EQ(r.grid.tag, "") << k.name;  // a system only from a whole file
  }
  // The biggest grid a window holds still opens.
  const RowFileResult biggest = DecodeRowFile(Text(Whole(kMaxRowFileRows, "")));
  EXPECT_EQ(biggest.error, "");
  // The grid's row count includes the heading row.
  EXPECT_EQ(biggest.grid.rows, kMaxRowFileRows + 1);
}

TEST(RowFile, RandomRowsOfMoreNumbersOpenWhereTheWindowTakesThem) {
  // Nine columns and three grid rows: the Reihe heading and eight number headings, then two rows
  // of values.
  TextGrid g(9, 3);
  g.At(0, 0) = "Reihe";
  for (int c = 1; c < 9; ++c) g.At(0, c) = "Z " + std::to_string(c);
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 9; ++c) g.At(r, c) = std::to_string(r * 10 + c);
  const Bytes bytes = EncodeRowFile(g);
  // The second argument is the accepted column range, here 7 to 33.
  const RowFileResult wide = DecodeRowFile(bytes, {7, 33});
  EXPECT_EQ(wide.error, "");
  EXPECT_EQ(wide.grid.cells, g.cells);
  // A window of six numbers still refuses them, and a narrow file stays refused by the wide window.
  EXPECT_EQ(DecodeRowFile(bytes).error,
            std::string(kPrefix) + "Sie hat 9 Spalten, eine Reihen-Datei hat 7 (Reihe und sechs Zahlen)." + kNothing);
  // Three columns fall below that range, and the message gives it as 7 to 33 columns, or 6 to 32
  // numbers.
  EXPECT_EQ(DecodeRowFile(Text("3\r\n2\r\n\r\nReihe\r\n1\r\nZ 1\r\n4\r\nZ 2\r\n5\r\n"), {7, 33}).error,
            std::string(kPrefix) + "Sie hat 3 Spalten, eine Reihen-Datei hat 7 bis 33 (Reihe und 6 bis 32 Zahlen)." +
                kNothing);
}

}  // namespace
}  // namespace kw
