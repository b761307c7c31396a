/*
 * Checks the 40-byte draw record codec and the shipped draw histories. A draw is encoded at fixed
 * byte offsets and must decode back unchanged. Arbitrary bytes must decode without failing. The
 * base, new and Wednesday files must join at the expected dates and draw numbers.
 */
#include <cstring>

#include "DataTestSupport.h"
#include "common/Cp1252.h"
#include "data/DrawHistory.h"

using namespace kw;

TEST(DrawRecord, FieldsSitAtTheirOffsets) {
  TGewZahlen d = Draw(DateFromYmd(2005, 10, 1), {9, 14, 20, 37, 44, 47}, 4, 0, 2608);
  d.spiel77 = "2909732";
  d.super6 = "045885";
  d.padding = {1, 2, 3, 4, 5};
  std::uint8_t b[40];
  EncodeDraw(d, b);
  // The draw number is stored little-endian in bytes 0 and 1, so 2608 reads back as b[0] | b[1] <<
  // 8.
  EXPECT_EQ(b[0] | b[1] << 8, 2608);
  // Each game string follows its length byte: 7 at byte 4 for spiel77 and 6 at byte 12 for super6.
  EXPECT_EQ(b[4], 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 5), 7), "2909732");
  EXPECT_EQ(b[12], 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 13), 6), "045885");
  EXPECT_EQ(b[19], 1);
  EXPECT_EQ(b[23], 5);
  double date;
  // The date is an 8-byte double copied out with memcpy rather than read in place, since b + 24
  // need not be aligned for a double.
  std::memcpy(&date, b + 24, 8);
  EXPECT_EQ(date, 38626.0);
  EXPECT_EQ(b[32], 9);
  EXPECT_EQ(b[37], 47);
  EXPECT_EQ(b[38], 4);
  EXPECT_EQ(b[39], 0);
  EXPECT_EQ(DecodeDraw(b), d);
}

TEST(DrawRecord, AnyBytesDecodeWithoutHarm) {
  // 137 bytes make three whole records with 17 bytes left over. Byte 4, a length byte, gets 0xFF -
  // 4 = 251, far beyond its 7-byte field, so the size checks below show that decoding caps the
  // strings at their field widths.
  Bytes junk(40 * 3 + 17);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(0xFF - i);
  const auto draws = DecodeDraws(junk);
  ASSERT_EQ(draws.size(), 3u);  // partial record ignored
  EXPECT_LE(Utf8ToCp1252(draws[0].spiel77).size(), 7u);
  EXPECT_LE(Utf8ToCp1252(draws[0].super6).size(), 6u);
  EXPECT_NO_THROW(DateText(draws[1].datum));
  EXPECT_TRUE(DecodeDraws({}).empty());
}

TEST(ShippedHistory, BaseFileEndsOnFirstOctober2005AndNewFileFollows) {
  const auto base = ReadDrawFile(Shipped(kSaturdayBaseFile));
  const auto neu = ReadDrawFile(Shipped(kSaturdayNewFile));
  const auto wed = ReadDrawFile(Shipped(kWednesdayFile));
  ASSERT_EQ(base.size(), 2608u);
  EXPECT_EQ(DateText(base.front().datum), "09.10.1955");
  EXPECT_EQ(DateText(base.back().datum), "01.10.2005");
  EXPECT_EQ(base.back().Nr, 2608);
  ASSERT_FALSE(neu.empty());
  EXPECT_EQ(neu.front().Nr, 2609);
  EXPECT_EQ(DateText(neu.back().datum), "22.08.2026");
  EXPECT_EQ(DateText(wed.front().datum), "06.12.2000");
  EXPECT_EQ(DateText(wed.back().datum), "19.08.2026");
  // not given = 50, games empty where unknown
  EXPECT_EQ(base.front().ZZ, 50);
  EXPECT_EQ(base.front().SZ, 50);
  EXPECT_TRUE(base.front().spiel77.empty());
  EXPECT_EQ(neu.back().ZZ, 50);
  EXPECT_EQ(neu.back().SZ, 4);
  EXPECT_EQ(wed.front().spiel77, "3771082");
  EXPECT_EQ(wed.front().super6, "036122");
  for (const auto& d : neu) EXPECT_TRUE(std::is_sorted(d.GZ.begin(), d.GZ.end()));
}
