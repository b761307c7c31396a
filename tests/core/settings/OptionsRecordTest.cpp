#include "settings/OptionsRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kw {
namespace {

namespace fs = std::filesystem;

// Every field differs from its default.
OptionsRecord Unusual() {
  OptionsRecord r;
  r.federalState = 2;
  r.colourScheme = 6;
  r.normalBoxIndex = 2;
  r.systemBoxIndex = 0;
  r.reserved16 = {1, 2, 3, 4, 5, 6, 7, 8};
  r.runTimeIndex = 9;
  r.printCorrectionH = -37;
  r.printCorrectionV = 50;
  r.reserved36 = {9, 8, 7, 6};
  r.generatorNumbersChoice = 3;
  r.generatorRowCount = 1000;
  for (std::size_t i = 0; i < r.reserved48.size(); ++i) r.reserved48[i] = static_cast<std::uint8_t>(100 + i);
  r.startTicketFile = "/home/jörg/Tipps/Gemeinschaft €.kgl";
  r.spiel77 = r.super6 = r.wednesday = r.saturday = false;
  r.gluecksspirale = r.loadNews = r.detailMi = r.detailSa = true;
  r.syncDay = r.syncDraw = false;
  r.autoCheckMi = r.autoCheckSa = r.analysisStart1 = r.analysisStart2 = r.sofort = true;
  r.reserved359 = 0xAB;
  r.systemOffers = {11, 10, 9, 8, 7, 6, 5, 4, 3, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  return r;
}

std::int32_t IntAt(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24);
}

class OptionsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kw_options_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path dir_;
};

TEST(OptionsRecordCodec, RoundTripKeepsEveryFieldIncludingReservedBytes) {
  const OptionsRecord r = Unusual();
  const Bytes bytes = EncodeOptions(r);
  ASSERT_EQ(bytes.size(), kOptionsRecordSize);
  const auto back = DecodeOptions(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
  EXPECT_EQ(EncodeOptions(*back), bytes);
}

TEST(OptionsRecordCodec, FieldsSitAtTheirOffsets) {
  const Bytes b = EncodeOptions(Unusual());
  EXPECT_EQ(IntAt(b, 0), 2);
  EXPECT_EQ(IntAt(b, 4), 6);
  EXPECT_EQ(b[16], 1);
  EXPECT_EQ(IntAt(b, 24), 9);
  EXPECT_EQ(IntAt(b, 28), -37);
  EXPECT_EQ(b[28], 0xDB);  // little-endian two's complement
  EXPECT_EQ(IntAt(b, 44), 1000);
  EXPECT_EQ(b[48], 100);
  // Start file in Windows-1252: "ö" is one byte, "€" is 0x80.
  const std::string expected = "/home/j\xF6rg/Tipps/Gemeinschaft \x80.kgl";
  EXPECT_EQ(b[88], expected.size());
  EXPECT_EQ(std::string(b.begin() + 89, b.begin() + 89 + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(b[344], 0);  // SPIEL 77 off
  EXPECT_EQ(b[349], 1);  // news on
  EXPECT_EQ(b[358], 1);  // immediate evaluation
  EXPECT_EQ(b[359], 0xAB);
  EXPECT_EQ(IntAt(b, 360), 11);
  EXPECT_EQ(IntAt(b, 360 + 9 * 4), 10);
  EXPECT_EQ(IntAt(b, 428), 2);
}

TEST(OptionsRecordCodec, DefaultsEncodeAsDocumented) {
  const Bytes b = EncodeOptions(OptionsRecord{});
  ASSERT_EQ(b.size(), 432u);
  EXPECT_EQ(IntAt(b, 0), 13);
  EXPECT_EQ(IntAt(b, 8), 1);
  EXPECT_EQ(IntAt(b, 12), 1);
  EXPECT_EQ(IntAt(b, 24), 1);
  EXPECT_EQ(b[88], 0);
  const Bytes bools(b.begin() + 344, b.begin() + 360);
  EXPECT_EQ(bools, (Bytes{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}));
  for (int i = 0; i < 18; ++i) EXPECT_EQ(IntAt(b, 360 + 4 * i), i % 9 + 1) << "offer " << i + 1;
}

TEST(OptionsRecordCodec, AnyNonzeroByteReadsAsTrueAndIsWrittenAsOne) {
  Bytes b = EncodeOptions(OptionsRecord{});
  b[349] = 0x7F;
  b[358] = 0xFF;
  const auto r = DecodeOptions(b);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->loadNews);
  EXPECT_TRUE(r->sofort);
  EXPECT_EQ(EncodeOptions(*r)[349], 1);
}

TEST(OptionsRecordCodec, StartFileLongerThanTheFieldIsCutTo255Characters) {
  OptionsRecord r;
  r.startTicketFile = std::string(300, 'a');
  const Bytes b = EncodeOptions(r);
  EXPECT_EQ(b.size(), kOptionsRecordSize);
  EXPECT_EQ(b[88], 255);
  EXPECT_EQ(DecodeOptions(b)->startTicketFile, std::string(255, 'a'));
}

TEST_F(OptionsFileTest, WrittenFileHoldsExactlyOneRecordAndReadsBack) {
  const fs::path file = dir_ / kOptionsFileName;
  ASSERT_EQ(WriteOptionsFile(file, OptionsRecord{}), "");
  EXPECT_EQ(fs::file_size(file), 432u);
  EXPECT_EQ(ReadOptionsFile(file), OptionsRecord{});

  ASSERT_EQ(WriteOptionsFile(file, Unusual()), "");
  EXPECT_EQ(fs::file_size(file), 432u);
  EXPECT_EQ(ReadOptionsFile(file), Unusual());
}

TEST_F(OptionsFileTest, MissingShortOrFolderGivesNothingLongerFileGivesItsFirstRecord) {
  EXPECT_FALSE(ReadOptionsFile(dir_ / "fehlt.lop"));
  EXPECT_FALSE(ReadOptionsFile(dir_));

  Bytes bytes = EncodeOptions(Unusual());
  WriteBytes(dir_ / "kurz.lop", Bytes(bytes.begin(), bytes.end() - 1));
  EXPECT_FALSE(ReadOptionsFile(dir_ / "kurz.lop"));
  WriteBytes(dir_ / "leer.lop", {});
  EXPECT_FALSE(ReadOptionsFile(dir_ / "leer.lop"));

  bytes.insert(bytes.end(), 20, 0xEE);
  WriteBytes(dir_ / "lang.lop", bytes);
  EXPECT_EQ(ReadOptionsFile(dir_ / "lang.lop"), Unusual());
}

TEST_F(OptionsFileTest, WriteIntoMissingFolderReportsInGerman) {
  const std::string message = WriteOptionsFile(dir_ / "fehlt" / kOptionsFileName, OptionsRecord{});
  EXPECT_NE(message.find("optionen.lop"), std::string::npos) << message;
  EXPECT_NE(message.find("Ich breche ab."), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(dir_ / "fehlt"));
}

TEST(StartTicketFile, PathsTheFileCannotHoldAreRefusedWithTheirCharacters) {
  const struct {
    std::string path;
    std::string unfit;  // empty: accepted
  } cases[] = {
      {"/home/anna/Müller €.kgl", ""},
      {"", ""},
      {"/tmp/Łódź/Ło.kgl", "Łź"},
      {"/daten/日本.kgl", "日本"},
      {"/daten/tipp\xF0\x9F\x8E\xB2.kgl", "\xF0\x9F\x8E\xB2"},
      {"/" + std::string(248, 'a') + "/ä.kgl", ""},  // 255 characters, 256 bytes in UTF-8
  };
  for (const auto& k : cases) {
    const std::string problem = StartTicketFileProblem(k.path);
    if (k.unfit.empty()) {
      EXPECT_EQ(problem, "") << k.path;
      EXPECT_EQ(DecodeOptions(EncodeOptions(OptionsRecord{.startTicketFile = k.path}))->startTicketFile, k.path);
    } else {
      EXPECT_EQ(problem,
                "Der Pfad der Spielschein-Datei enthält Zeichen, die die Einstellungsdatei nicht speichern kann: „" +
                    k.unfit +
                    "“.\n\nBitte wählen Sie eine Datei, deren Pfad ohne diese Zeichen auskommt. Die Einstellungen "
                    "wurden nicht gespeichert.")
          << k.path;
    }
  }
}

// A longer path used to be cut on disk and then silently ignored at start.
TEST(StartTicketFile, PathsLongerThanTheFileHoldsAreRefused) {
  const std::string path = "/" + std::string(249, 'a') + "/ä.kgl";  // 256 characters
  EXPECT_EQ(StartTicketFileProblem(path),
            "Der Pfad der Spielschein-Datei ist 256 Zeichen lang; die Einstellungsdatei kann höchstens 255 Zeichen "
            "speichern.\n\nBitte wählen Sie eine Datei mit einem kürzeren Pfad. Die Einstellungen wurden nicht "
            "gespeichert.");
}

}  // namespace
}  // namespace kw
