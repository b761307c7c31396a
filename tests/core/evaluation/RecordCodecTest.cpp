/*
 * Checks the fixed-size binary codecs for slip records and quota records, and the slip file reader
 * built on them. EncodeTicket and EncodeQuota are checked byte by byte at fixed offsets and then
 * round-tripped through the decoders. DecodeTickets and DecodeQuotas cut a buffer into whole
 * records and drop a trailing partial one. ReadTicketFile is driven through temporary files: it
 * returns either the slips, with an optional notice, or a German error and no slips. Decoding
 * arbitrary bytes must stay within the field limits so that building rows and evaluating draws
 * afterwards does not throw.
 */
#include <cstring>
#include <fstream>
#include <functional>

#include "EvaluationTestSupport.h"
#include "common/Cp1252.h"

using namespace kw;

namespace {

// Reads a 32-bit integer in native byte order at any byte position; memcpy avoids casting the byte
// pointer to an int pointer.
std::int32_t I32At(const std::uint8_t* b) {
  std::int32_t v;
  std::memcpy(&v, b, 4);
  return v;
}

}  // namespace

TEST(TicketRecord, NormalSlipFieldsSitAtTheirOffsets) {
  // NormalTicket takes each box number with its six numbers, then the slip number and then the
  // record number, which lands in the first four bytes (7 here).
  TGetippt t = NormalTicket({{1, {3, 9, 14, 22, 35, 49}}, {14, {1, 2, 3, 4, 5, 6}}}, "0123456", 7);
  t.name = "Hugo-N1 Gröh";
  t.VTag = 3;
  t.j77 = 0;
  t.j6 = 1;
  t.TGNR = -2;
  t.KastDef = 14;
  t.sysNr = {9, 9, 9, 9, 9, 9};  // the other variant is never written
  std::uint8_t b[kTicketRecordSize];
  // Filling with 0xAA first means any byte the encoder leaves untouched shows up in the zero check
  // over the tail.
  std::memset(b, 0xAA, sizeof b);
  EncodeTicket(t, b);
  EXPECT_EQ(I32At(b), 7);
  // Byte 4 is the name length in Windows-1252 bytes; the ö takes one byte, so 12 characters give
  // 12.
  EXPECT_EQ(b[4], 12);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 5), 12), "Hugo-N1 Gr\xF6h");  // Windows-1252
  EXPECT_EQ(b[25], 3);
  // Byte 26 counts the digits of the slip number stored at 27..33.
  EXPECT_EQ(b[26], 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 27), 7), "0123456");
  EXPECT_EQ(b[34], 0);
  EXPECT_EQ(b[35], 1);
  EXPECT_EQ(I32At(b + 36), -2);
  EXPECT_EQ(I32At(b + 40), 14);
  // Byte 44 is the slip kind, 0 for normal. Box k's six numbers start at 45 + (k - 1) * 6, so box
  // 1 spans 45..50 and box 14 ends at 128.
  EXPECT_EQ(b[44], 0);
  EXPECT_EQ(b[45], 3);
  EXPECT_EQ(b[50], 49);
  EXPECT_EQ(b[45 + 13 * 6], 1);
  EXPECT_EQ(b[128], 6);
  // A normal slip writes nothing after box 14, so every byte from 129 to the record end must be
  // zero rather than the 0xAA fill.
  for (std::size_t i = 129; i < kTicketRecordSize; ++i) ASSERT_EQ(b[i], 0) << i;

  TGetippt back = DecodeTicket(b);
  // A normal record does not hold sysNr, so it is cleared before the decoded ticket is compared.
  t.sysNr = {};
  EXPECT_EQ(back, t);
}

TEST(TicketRecord, SystemSlipFieldsSitAtTheirOffsets) {
  TGetippt t = SystemTicket(2, 4, {2, 5, 8, 13, 21, 28, 33, 39, 44, 49}, "7654321", 3);
  t.sysNr[5] = 21;
  t.sysz[5][25] = 48;
  t.sysAngebot = {1, 2, 3};
  t.sysAngebot[17] = 18;
  t.nz[0] = {1, 2, 3, 4, 5, 6};  // the other variant is never written
  std::uint8_t b[kTicketRecordSize];
  EncodeTicket(t, b);
  // For a system slip byte 44 is 1 and bytes 45..50 hold one system code per box: box 2 gets the 4
  // passed to SystemTicket, and box 6 gets the 21 set above. Each box then has 26 number bytes,
  // starting at 51.
  EXPECT_EQ(b[44], 1);
  EXPECT_EQ(b[45], 0);
  EXPECT_EQ(b[46], 4);
  EXPECT_EQ(b[50], 21);
  EXPECT_EQ(b[51 + 26], 2);       // box 2, first number
  EXPECT_EQ(b[51 + 26 + 9], 49);  // box 2, tenth number
  // Box 6, number 26 lies at 51 + 5 * 26 + 25 = 206. The system offer follows from 207, so index
  // 17 lands at 224.
  EXPECT_EQ(b[206], 48);          // box 6, number 26
  EXPECT_EQ(b[207], 1);
  EXPECT_EQ(b[224], 18);
  EXPECT_EQ(b[225] | b[226] | b[227], 0);

  // A system record does not hold nz, so it is cleared before comparing.
  t.nz = {};
  EXPECT_EQ(DecodeTicket(b), t);
  // Two records of different kinds encoded together must split back at the record size, with the
  // first one unchanged.
  EXPECT_EQ(DecodeTickets(EncodeTickets({t, NormalTicket({{3, {7, 8, 9, 10, 11, 12}}})})).at(0), t);
}

TEST(TicketRecord, AbsurdBytesDecodeWithoutHarm) {
  Bytes junk(kTicketRecordSize * 2 + 100);
  // Descending bytes that wrap modulo 256 put large and small values into every field, including
  // length bytes far beyond their limits.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(0xFF - i * 7);
  junk[44] = 0x7F;  // any nonzero byte means a system slip
  junk[kTicketRecordSize + 44] = 0;
  const auto tickets = DecodeTickets(junk);
  // 2 * kTicketRecordSize + 100 bytes hold two whole records; the 100-byte tail is dropped.
  ASSERT_EQ(tickets.size(), 2u);  // the partial record is ignored
  EXPECT_TRUE(tickets[0].system);
  EXPECT_FALSE(tickets[1].system);
  for (const auto& t : tickets) {
    // Lengths are clamped on decode, so junk length bytes cannot yield strings longer than their
    // fields.
    EXPECT_LE(Utf8ToCp1252(t.name).size(), 20u);
    EXPECT_LE(Utf8ToCp1252(t.spiel77).size(), 7u);
  }
  // Whatever the bytes, the rows can be built and compared.
  const auto rows = BuildAllTicketRows(tickets);
  ASSERT_EQ(rows.ranges.size(), 2u);
  WinningInput win;
  win.numbers = SetOf({1, 2, 3, 4, 5, 6});
  DayTotals day;
  // Both prize plans must cope with the junk numbers; index 1 is the normal slip.
  EXPECT_NO_THROW(EvaluateDraw(rows, tickets, win, PrizePlan::New, {}));
  EXPECT_NO_THROW(ClassifyTicketOldPlan(rows, 1, win, tickets[1], {}, day));
}

TEST(TicketFile, ReadsWholeRecordsAndRefusesMissingOrEmptyFiles) {
  TempFolder dir;
  const auto tickets = std::vector<TGetippt>{NormalTicket({{2, {1, 2, 3, 4, 5, 6}}}, "", 1),
                                             SystemTicket(1, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1234567", 2)};
  Bytes bytes = EncodeTickets(tickets);
  // 227 extra bytes are one short of a record. The reader keeps the two whole records, leaves the
  // error empty and explains the cut-off in the notice.
  bytes.resize(bytes.size() + 227, 0x55);
  WriteBytes(dir / "zwei.kgl", bytes);
  auto r = ReadTicketFile(dir / "zwei.kgl");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.tickets, tickets);
  EXPECT_EQ(r.notice, "Die Datei zwei.kgl endet mit einem unvollständigen Spielschein (227 von 228 Bytes).\n\n"
                      "Ich lese nur die 2 vollständigen Spielscheine davor ein.");

  r = ReadTicketFile(dir / "fehlt.kgl");
  EXPECT_EQ(r.error, "Die Datei fehlt.kgl wurde nicht gefunden.\n\nIch breche ab.");
  EXPECT_TRUE(r.tickets.empty());

  // Sizes 0, 1 and one byte short of a record all hold no whole record, and all give the same
  // error.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, kTicketRecordSize - 1}) {
    WriteBytes(dir / "kurz.kgl", Bytes(size, 0x31));
    r = ReadTicketFile(dir / "kurz.kgl");
    EXPECT_EQ(r.error, "Die Datei kurz.kgl enthält keinen Spielschein.\n\nIch breche ab.") << size;
    EXPECT_TRUE(r.tickets.empty());
  }

  // A directory carrying the file ending must give some error instead of reading as empty.
  std::filesystem::create_directories(dir / "ordner.kgl");
  r = ReadTicketFile(dir / "ordner.kgl");
  EXPECT_NE(r.error, "");
  EXPECT_TRUE(r.tickets.empty());
}

// Every record is checked on open; one bad record refuses the whole file, naming the record.
TEST(TicketFile, ABadRecordRefusesTheWholeFile) {
  const std::vector<TGetippt> good = {NormalTicket({{2, {1, 2, 3, 4, 5, 6}}}, "1234567", 1),
                                      SystemTicket(1, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "7654321", 2),
                                      NormalTicket({{14, {44, 45, 46, 47, 48, 49}}}, "", 3)};
  const std::string head = "Die Datei f.kgl ist keine gültige Spielschein-Datei: ";
  // These are the byte offsets of the second and third records in the file built from good.
  const std::size_t second = kTicketRecordSize, third = 2 * kTicketRecordSize;
  // Each damage changes one byte. The fields are: the name length at 4, the day code at 25, the
  // slip number length at 26 and its digits from 27, SPIEL 77 at 34 and the box count at 40. The
  // slip kind at 44 is refused unless it is 0 or 1, although decoding treats any nonzero value as
  // a system slip. A zero number byte counts as an empty place, so clearing the tenth number
  // leaves 9 numbers, and filling an eleventh place gives 11, where the system needs 10.
  const struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::string fault;
  } cases[] = {
      {"name length", [](Bytes& b) { b[4] = 21; }, "Datensatz 1 hat einen zu langen Namen (21 Zeichen, höchstens 20)."},
      {"day code", [=](Bytes& b) { b[third + 25] = 4; }, "Datensatz 3 hat den ungültigen Ziehungstag 4."},
      {"slip number", [](Bytes& b) { b[27] = 'x'; }, "Datensatz 1 hat eine Losnummer, die nicht nur aus Ziffern besteht."},
      {"slip number length", [](Bytes& b) { b[26] = 8; }, "Datensatz 1 hat eine zu lange Losnummer (8 Stellen, höchstens 7)."},
      {"SPIEL 77 byte", [=](Bytes& b) { b[second + 34] = 2; }, "Datensatz 2 hat ungültige Angaben zu SPIEL 77 oder SUPER 6."},
      {"slip kind", [](Bytes& b) { b[44] = 2; }, "Datensatz 1 ist weder Normal- noch Systemschein."},
      {"normal box count", [](Bytes& b) { b[40] = 15; }, "Datensatz 1 hat die ungültige Anzahl von 15 Kästen (höchstens 14)."},
      {"system box count", [=](Bytes& b) { b[second + 40] = 7; }, "Datensatz 2 hat die ungültige Anzahl von 7 Kästen (höchstens 6)."},
      {"number 50", [=](Bytes& b) { b[third + 45 + 13 * 6 + 5] = 50; }, "Datensatz 3 hat im Kasten 14 die ungültige Zahl 50."},
      {"number twice", [](Bytes& b) { b[45 + 6 + 1] = 1; }, "Datensatz 1 hat im Kasten 2 die Zahl 1 doppelt."},
      {"system 22", [=](Bytes& b) { b[second + 45] = 22; }, "Datensatz 2 hat im Kasten 1 das ungültige System 22."},
      {"system number twice", [=](Bytes& b) { b[second + 51 + 9] = 9; }, "Datensatz 2 hat im Kasten 1 die Zahl 9 doppelt."},
      {"system number missing", [=](Bytes& b) { b[second + 51 + 9] = 0; },
       "Datensatz 2 hat im Kasten 1 9 statt 10 Zahlen für das System 610."},
      {"system number too many", [=](Bytes& b) { b[second + 51 + 10] = 11; },
       "Datensatz 2 hat im Kasten 1 11 statt 10 Zahlen für das System 610."},
      {"offer", [=](Bytes& b) { b[second + 207 + 10] = 11; }, "Datensatz 2 hat das ungültige Systemangebot 11 an Stelle 11."},
  };
  TempFolder dir;
  const Bytes valid = EncodeTickets(good);
  WriteBytes(dir / "f.kgl", valid);
  // The undamaged file must read cleanly, so each refusal below comes from its one changed byte.
  ASSERT_EQ(ReadTicketFile(dir / "f.kgl").error, "");
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so no two damages combine.
    Bytes bytes = valid;
    c.damage(bytes);
    WriteBytes(dir / "f.kgl", bytes);
    const auto r = ReadTicketFile(dir / "f.kgl");
    EXPECT_EQ(r.error, head + c.fault + "\n\nIch breche ab.") << c.name;
    EXPECT_TRUE(r.tickets.empty()) << c.name;
  }
}

TEST(TicketFile, OtherKindsOfFilesAreRefused) {
  TempFolder dir;
  // A text file renamed: its letters are no numbers of a slip.
  std::string text;
  while (text.size() < 4 * kTicketRecordSize) text += "Einkaufsliste: Milch, Brot, Butter, Käse, Äpfel.\r\n";
  WriteBytes(dir / "text.kgl", Bytes(text.begin(), text.end()));
  // rfind at position 0 tests that the error starts with this text, meaning the very first record
  // is already refused.
  EXPECT_EQ(ReadTicketFile(dir / "text.kgl").error.rfind("Die Datei text.kgl ist keine gültige Spielschein-Datei: "
                                                         "Datensatz 1 hat ",
                                                         0),
            0u);
  Bytes noise(3 * kTicketRecordSize);
  // The bytes come from a multiply and a shift; only that some error is returned is checked, not
  // which fault.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  WriteBytes(dir / "noise.kgl", noise);
  EXPECT_NE(ReadTicketFile(dir / "noise.kgl").error, "");

  // A huge file is refused by its size, without reading it.
  { std::ofstream(dir / "gross.kgl", std::ios::binary); }
  // The empty file is extended to 2 << 30 = 2,147,483,648 bytes, far above the size of 10,000 slip
  // records.
  std::filesystem::resize_file(dir / "gross.kgl", std::uintmax_t{2} << 30);
  const auto r = ReadTicketFile(dir / "gross.kgl");
  EXPECT_EQ(r.error, "Die Datei gross.kgl ist mit 2.147.483.648 Bytes zu groß für eine Spielschein-Datei (höchstens "
                     "10.000 Spielscheine).\n\nIch breche ab.");
  EXPECT_TRUE(r.tickets.empty());
}

TEST(QuotaRecord, FieldsSitAtTheirOffsetsAndRoundTrip) {
  // Quota takes the draw date, eight prize values and the SPIEL 77 amount.
  TGQuoten q = Quota(DateFromYmd(2015, 3, 7), {0, 574596.5, 10022, 3340.6, 190.8, 42.4, 20.9, 10.4}, 1234567.5f);
  q.W[0] = -1;  // any stored value comes back
  q.GAnz = {-1, 3};
  q.Notiz = "Jackpot – unbesetzt";
  q.padding = {7, 8, 9};
  std::uint8_t b[kQuotaRecordSize];
  EncodeQuota(q, b);
  double date;
  std::memcpy(&date, b, 8);
  EXPECT_EQ(date, DateFromYmd(2015, 3, 7));
  std::int64_t w;
  // The eight values are 64-bit integers from byte 8, each scaled by 10,000: 574596.5 is stored at
  // 16 as 5745965000, and 10.4 at 64 as 104000. W[0], set directly to -1, is stored as it is.
  std::memcpy(&w, b + 8, 8);
  EXPECT_EQ(w, -1);
  std::memcpy(&w, b + 16, 8);
  EXPECT_EQ(w, 5745965000);
  std::memcpy(&w, b + 64, 8);
  EXPECT_EQ(w, 104000);
  EXPECT_EQ(I32At(b + 72), -1);
  EXPECT_EQ(I32At(b + 76), 3);
  // The note is a length byte at 80 followed by Windows-1252 text from 81. The dash takes one
  // byte, so 19 characters give 19, and the unused text bytes stay zero.
  EXPECT_EQ(b[80], 19);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 81), 19), "Jackpot \x96 unbesetzt");
  EXPECT_EQ(b[100], 0);
  // The three padding bytes at 161..163 are kept byte for byte; the SPIEL 77 float follows at 164.
  EXPECT_EQ(b[161], 7);
  EXPECT_EQ(b[163], 9);
  float s77;
  std::memcpy(&s77, b + 164, 4);
  EXPECT_EQ(s77, 1234567.5f);
  EXPECT_EQ(DecodeQuota(b), q);
  // Quota(2) returns W[1] divided by 10,000, and a class past the table gives 0.
  EXPECT_DOUBLE_EQ(q.Quota(2), 574596.5);
  EXPECT_EQ(q.Quota(9), 0.0);

  Bytes two = EncodeQuotas({q, Quota(DateFromYmd(2015, 3, 14), {})});
  // One stray byte after two whole records is ignored.
  two.push_back(1);
  const auto table = DecodeQuotas(two);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0], q);
  Bytes junk(kQuotaRecordSize, 0xFF);
  // A 0xFF length byte is clamped, so the note stays within 80 bytes.
  EXPECT_LE(Utf8ToCp1252(DecodeQuotas(junk).at(0).Notiz).size(), 80u);
}
