/*
 * Tests the update side of the draw history: when the automatic draw and quota checks fall due,
 * the texts reporting updates, checks on downloaded draw and quota files before they replace
 * stored ones, the version record and checksum-file readers, gap detection in the draw rhythm,
 * parsing of a semicolon-separated official results export, its all-or-nothing merge into tables
 * and files, and the two-line quick-links file. Many tests copy the shipped data files into a
 * TempFolder, edit the loaded tables, write them back with EncodeDraws/EncodeQuotas, merge, and
 * compare the files byte for byte with the shipped ones. ShippedHistory bundles that setup; its
 * Store must run after editing the tables so disk and memory agree before a merge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../data/DataTestSupport.h"
#include "common/LittleEndian.h"
#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "online/GapCheck.h"
#include "online/OfficialResults.h"
#include "online/OnlineUpdate.h"
#include "online/QuickLinks.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// A missing or unreadable file becomes empty bytes, so a later comparison fails instead of the
// optional being dereferenced.
Bytes FileBytes(const fs::path& p) { return ReadWholeFile(p).value_or(Bytes{}); }
Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The sample export holds 2 Saturday and 5 Wednesday draws, the latest from 06.01.2024 and
// 03.01.2024.
Bytes Fixture() {
  return FileBytes(fs::path(KW_SOURCE_DIR) / "tests" / "fixtures" / "official_results_export_sample.csv");
}

// A fixed "today" keeps the future-date check independent of the clock; the refused future case
// uses 19.12.2026.
const DateValue kToday = DateFromYmd(2026, 12, 14);

QuotaTable ShippedQuotas(const char* name) { return DecodeQuotas(FileBytes(Shipped(name))); }

// A quota record whose first payout is w1; passing -1 makes the negative-payout case.
TGQuoten Quota(DateValue date, std::int64_t w1 = 10000) {
  TGQuoten q;
  q.datum = date;
  q.W = {w1, 0, 1, 2, 3, 4, 5, 6};
  return q;
}

// --- the automatic check ---------------------------------------------------------------

TEST(AutomaticCheck, DrawsOnTheEighthDayQuotasOnTheNinth) {
  // Draws fall due from exactly eight days after the last stored draw, quotas from nine; 7.99 days
  // is still too early for both.
  const DateValue last = DateFromYmd(2026, 8, 19);
  struct Case {
    double daysLater;
    bool draws, quotas;
  };
  for (const Case& c : {Case{7.0, false, false}, Case{7.99, false, false}, Case{8.0, true, false},
                        Case{8.5, true, false}, Case{9.0, true, true}, Case{30.0, true, true}}) {
    SCOPED_TRACE(c.daysLater);
    EXPECT_EQ(DrawUpdateDue(last, last + c.daysLater), c.draws);
    EXPECT_EQ(QuotaUpdateDue(last, last + c.daysLater), c.quotas);
  }
}

// The first argument selects Saturday when true, otherwise Wednesday; the second whether the check
// is on.
TEST(AutomaticCheck, StatusTexts) {
  EXPECT_EQ(CheckStatusText(false, true), "Die automatische Prüfung für Mittwoch ist aktiviert.");
  EXPECT_EQ(CheckStatusText(false, false), "Die automatische Prüfung für Mittwoch ist deaktiviert.");
  EXPECT_EQ(CheckStatusText(true, true), "Die automatische Prüfung für Samstag ist aktiviert.");
  EXPECT_EQ(CheckStatusText(true, false), "Die automatische Prüfung für Samstag ist deaktiviert.");
}

// A reason is appended after a blank line; an empty reason leaves the bare sentence.
TEST(UpdateTexts, FailureAndMerged) {
  EXPECT_EQ(UpdateFailedMessage(""), "Die Aktualisierung hat leider nicht geklappt.");
  EXPECT_EQ(UpdateFailedMessage("Grund."), "Die Aktualisierung hat leider nicht geklappt.\n\nGrund.");
  const DateValue d = DateFromYmd(2026, 8, 22);
  EXPECT_EQ(DrawsMergedText(true, 0, d), "Es gibt keine neueren Samstags-Ausspielungen.");
  EXPECT_EQ(DrawsMergedText(true, 1, d), "Ich habe 1 neue Samstags-Ausspielung übernommen (bis 22.08.2026).");
  // Counts use a dot as thousands separator, so 1200 reads 1.200, and singular and plural follow
  // the count.
  EXPECT_EQ(DrawsMergedText(false, 1200, d), "Ich habe 1.200 neue Mittwochs-Ausspielungen übernommen (bis 22.08.2026).");
  EXPECT_EQ(QuotasMergedText(false, 2, d),
            "Ich habe die Quoten von 2 neuen Mittwochs-Ausspielungen übernommen (bis 22.08.2026).");
  // A filled gap is never "nothing newer".
  EXPECT_EQ(DrawsMergedText(true, 0, d, 1), "Ich habe 1 fehlende Samstags-Ausspielung an ihrem Datum eingefügt.");
  EXPECT_EQ(DrawsMergedText(false, 2, d, 3), "Ich habe 2 neue Mittwochs-Ausspielungen übernommen (bis 22.08.2026). "
                                             "Ich habe 3 fehlende Mittwochs-Ausspielungen an ihrem Datum eingefügt.");
  EXPECT_EQ(QuotasMergedText(true, 0, d, 2),
            "Ich habe die fehlenden Quoten von 2 Samstags-Ausspielungen an ihrem Datum eingefügt.");
}

// --- validation of downloads -------------------------------------------------------------

TEST(DownloadValidation, DrawDatesMustAscendInADownload) {
  // Passing true marks bytes as a download, whose dates must rise strictly; the error names the
  // later record, counting from 1, with both dates.
  const DateValue d = DateFromYmd(2026, 8, 1);
  const auto bytes = [](std::vector<TGewZahlen> draws) { return EncodeDraws(draws); };
  const Bytes ascending = bytes({Draw(d, {1, 2, 3, 4, 5, 6}), Draw(d + 7, {1, 2, 3, 4, 5, 6})});
  const Bytes same = bytes({Draw(d, {1, 2, 3, 4, 5, 6}), Draw(d, {1, 2, 3, 4, 5, 7})});
  const Bytes backwards = bytes({Draw(d + 7, {1, 2, 3, 4, 5, 6}), Draw(d, {1, 2, 3, 4, 5, 6})});
  EXPECT_EQ(CheckDrawBytes(ascending, kSaturdayNewFile, true), "");
  EXPECT_EQ(CheckDrawBytes(backwards, kSaturdayNewFile, true),
            "Datensatz 2 vom 01.08.2026 liegt nicht nach dem vom 08.08.2026.");
  EXPECT_EQ(CheckDrawBytes(same, kWednesdayFile, true),
            "Datensatz 2 vom 01.08.2026 liegt nicht nach dem vom 01.08.2026.");
  // A file on disk keeps being read as it is.
  EXPECT_EQ(CheckDrawBytes(backwards, kSaturdayNewFile, false), "");
  // Undated Wednesday records are repaired from their predecessor.
  Bytes undated = bytes({Draw(d, {1, 2, 3, 4, 5, 6}), Draw(0, {1, 2, 3, 4, 5, 6}), Draw(d + 14, {1, 2, 3, 4, 5, 6})});
  // A record with date 0 between two dated Wednesday records is accepted.
  EXPECT_EQ(CheckDrawBytes(undated, kWednesdayFile, true), "");
  // The shipped files are downloads as the server sends them.
  for (const char* name : {kSaturdayNewFile, kWednesdayFile})
    EXPECT_EQ(CheckDrawBytes(FileBytes(Shipped(name)), name, true), "") << name;
}

TEST(DownloadValidation, QuotaDownloads) {
  const DateValue d = DateFromYmd(2026, 8, 1);
  const Bytes good = EncodeQuotas({Quota(d), Quota(d + 7)});
  Bytes partial = good;
  partial.pop_back();
  Bytes negative = EncodeQuotas({Quota(d), Quota(d + 7, -1)});
  const Bytes backwards = EncodeQuotas({Quota(d + 7), Quota(d)});
  // "<html><body>" and "</body></html>" take 26 bytes, so the page is exactly 3 × 168 = 504 bytes
  // and has to be refused by its content, not by its size.
  const Bytes html = TextBytes("<html><body>" + std::string(168 * 3 - 26, 'x') + "</body></html>");
  EXPECT_TRUE(IsQuotaDownload(good));
  EXPECT_FALSE(IsQuotaDownload({}));
  EXPECT_FALSE(IsQuotaDownload(partial));
  EXPECT_FALSE(IsQuotaDownload(negative));
  EXPECT_FALSE(IsQuotaDownload(backwards));
  EXPECT_FALSE(IsQuotaDownload(html));
  for (const char* name : {kSaturdayQuotaFile, kWednesdayQuotaFile, kSaturdayBaseQuotaFile})
    EXPECT_TRUE(IsQuotaDownload(FileBytes(Shipped(name)))) << name;
}

TEST(DownloadValidation, RefusedQuotaDownloadLeavesFileAndTable) {
  TempFolder dir;
  const DateValue d = DateFromYmd(2026, 8, 1);
  const Bytes stored = EncodeQuotas({Quota(d)});
  WriteBytes(dir / kWednesdayQuotaFile, stored);
  Bytes cut = EncodeQuotas({Quota(d), Quota(d + 7)});
  // Two records are 336 bytes; cutting 10 leaves 326, the size the error reports as no multiple of
  // 168.
  cut.resize(cut.size() - 10);
  WriteBytes(dir / "tempMiQuo.lotq", cut);
  QuotaTable table = {Quota(d)};
  const MergeOutcome outcome = MergeDownloadedQuotas(table, dir / "tempMiQuo.lotq", false, dir.path(), kToday);
  EXPECT_FALSE(outcome.merged);
  EXPECT_EQ(outcome.error, "Die heruntergeladene Datei enthält keine gültigen Gewinnquoten. Ihre Größe von 326 Bytes "
                           "ist kein Vielfaches von 168 Bytes.\n\nDie gespeicherten Quoten bleiben, wie sie sind. Ich breche ab.");
  // A refused download must leave both the stored file and the in-memory table untouched.
  EXPECT_EQ(FileBytes(dir / kWednesdayQuotaFile), stored);
  EXPECT_EQ(table.size(), 1u);
}

// --- version file and installer checksum ------------------------------------------------------

TEST(VersionCheck, RecordAndChecksum) {
  // A 24-byte record: byte 8 gives the length of the version text that starts at byte 9.
  Bytes record(24, 0);
  record[8] = 7;
  for (int i = 0; i < 7; ++i) record[9 + i] = static_cast<std::uint8_t>("4.6.0.0"[i]);
  EXPECT_EQ(VersionOfRecord(record), std::optional<std::string>("4.6.0.0"));
  // One byte short of 24 and the record is refused.
  EXPECT_EQ(VersionOfRecord(Bytes(record.begin(), record.begin() + 23)), std::nullopt);
  // A length of 200 is clamped to the 15 bytes left after byte 9.
  record[8] = 200;  // an absurd length stays inside the record
  EXPECT_EQ(VersionOfRecord(record)->size(), 15u);

  const std::string hex = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
  std::string upper = hex;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  struct Case {
    std::string text;
    std::optional<std::string> expected;
  };
  // Accepted: 64 hex digits, optionally followed by whitespace and a file name, with surrounding
  // CRLF trimmed and upper case turned to lower; refused: empty text, 63 or 65 digits, markup
  // around the digits, or a non-hex character right after them.
  for (const Case& c : {Case{hex, hex}, Case{hex + "  kw-update.exe\n", hex}, Case{"\r\n" + upper + "\r\n", hex},
                        Case{"", std::nullopt}, Case{hex.substr(1), std::nullopt}, Case{hex + "0", std::nullopt},
                        Case{"<html>" + hex + "</html>", std::nullopt}, Case{hex + "x", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChecksumOfSha256File(c.text), c.expected);
  }
}

// --- gaps -------------------------------------------------------------------------------------

TEST(GapCheck, ShippedHistoryHasNoGapsAndARemovedDrawIsFound) {
  // Noon on 26.08.2026: the next Saturday after 22.08 is not yet due, while the Wednesday after
  // 19.08 is, seven days having passed.
  const DateValue now = DateFromYmd(2026, 8, 26) + 0.5;
  for (bool saturday : {true, false}) {
    SCOPED_TRACE(saturday);
    DrawTable table = saturday ? LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr) : LoadWednesdayDraws(KW_SHIPPED_DIR, nullptr);
    ASSERT_GT(table.size(), 1000u);
    const DrawGaps none = FindDrawGaps(table, saturday, now);
    EXPECT_TRUE(none.missing.empty()) << GapsText(none, saturday);
    // A draw is removed well inside the history, so exactly that date must come back as missing.
    const DateValue removed = table[table.size() - 100].datum;
    table.erase(table.end() - 100);
    const DrawGaps one = FindDrawGaps(table, saturday, now);
    EXPECT_EQ(one.missing, std::vector<DateValue>{removed});
    EXPECT_EQ(one.due, saturday ? 0 : 1);  // last shipped: Saturday 22.08.2026, Wednesday 19.08.2026
  }
}

TEST(GapCheck, RhythmDueAndTexts) {
  const DateValue sat = DateFromYmd(2020, 3, 7);
  // Before 07.01.1967 Saturday draws moved with holidays: not counted.
  DrawTable early = {Draw(DateFromYmd(1966, 12, 4), {1, 2, 3, 4, 5, 6}), Draw(DateFromYmd(1967, 1, 14), {1, 2, 3, 4, 5, 6})};
  // Only 07.01.1967 is missing: before that date the rhythm is not checked, so no gap is reported
  // after 04.12.1966.
  EXPECT_EQ(FindDrawGaps(early, true, DateFromYmd(1967, 1, 14)).missing, std::vector<DateValue>{DateFromYmd(1967, 1, 7)});

  DrawTable table = {Draw(sat, {1, 2, 3, 4, 5, 6}), Draw(sat + 21, {1, 2, 3, 4, 5, 6})};
  // Stored 07.03 and 28.03.2020 leave 14.03 and 21.03 missing; 7.9 days after the last draw one
  // more is due, at 6.9 days none, and after 70 days ten.
  const DrawGaps gaps = FindDrawGaps(table, true, sat + 21 + 7.9);
  EXPECT_EQ(gaps.missing, (std::vector<DateValue>{sat + 7, sat + 14}));
  EXPECT_EQ(gaps.due, 1);
  EXPECT_EQ(GapsText(gaps, true), "Es fehlen 2 Samstags-Ausspielungen: 14.03.2020, 21.03.2020.");
  EXPECT_EQ(DueText(gaps, true), "Seit der letzten gespeicherten Ausspielung vom 28.03.2020 ist 1 Samstags-Ausspielung fällig.");
  EXPECT_EQ(FindDrawGaps(table, true, sat + 21 + 6.9).due, 0);
  EXPECT_EQ(DueText(FindDrawGaps(table, true, sat + 22), true),
            "Die Samstags-Ausspielungen sind auf dem neuesten Stand (letzte vom 28.03.2020).");
  EXPECT_EQ(FindDrawGaps(table, true, sat + 21 + 70).due, 10);

  DrawTable wed = {Draw(DateFromYmd(2020, 3, 4), {1, 2, 3, 4, 5, 6}), Draw(DateFromYmd(2020, 3, 11), {1, 2, 3, 4, 5, 6})};
  EXPECT_EQ(GapsText(FindDrawGaps(wed, false, DateFromYmd(2020, 3, 12)), false),
            "Die gespeicherten Mittwochs-Ausspielungen sind lückenlos.");
  DrawTable many;
  // Only i = 0 and i = 12 are added, 84 days apart, leaving 11 Saturdays missing; the text lists
  // ten and counts the rest.
  for (int i = 0; i <= 12; i += 12) many.push_back(Draw(sat + 7 * i, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(GapsText(FindDrawGaps(many, true, sat), true),
            "Es fehlen 11 Samstags-Ausspielungen: 14.03.2020, 21.03.2020, 28.03.2020, 04.04.2020, 11.04.2020, "
            "18.04.2020, 25.04.2020, 02.05.2020, 09.05.2020, 16.05.2020 und 1 weitere.");
  // An empty table gets its own sentence rather than an empty gap list.
  EXPECT_EQ(GapsText(FindDrawGaps({}, true, sat), true), "Es sind noch keine Samstags-Ausspielungen gespeichert.");
}

// --- the official results export -------------------------------------------------------------

TEST(OfficialResults, SampleAgreesWithShippedHistory) {
  const OfficialResults r = ParseOfficialResults(Fixture(), "LOTTO_ab_2018.csv", kToday);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.saturdayDraws.size(), 2u);
  ASSERT_EQ(r.wednesdayDraws.size(), 5u);
  ASSERT_EQ(r.saturdayQuotas.size(), 2u);
  ASSERT_EQ(r.wednesdayQuotas.size(), 5u);
  const DrawTable shippedSa = LoadSaturdayDraws(KW_SHIPPED_DIR, nullptr);
  const DrawTable shippedMi = LoadWednesdayDraws(KW_SHIPPED_DIR, nullptr);
  const QuotaTable quotasSa = ShippedQuotas(kSaturdayQuotaFile), quotasMi = ShippedQuotas(kWednesdayQuotaFile);
  // Each parsed draw must equal the shipped draw of the same date except Nr, and its quota record
  // must match the shipped one; parsedQ[i] is taken to belong to parsed[i].
  const auto check = [](const DrawTable& parsed, const QuotaTable& parsedQ, const DrawTable& draws, const QuotaTable& quotas) {
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      SCOPED_TRACE(DateText(parsed[i].datum));
      const auto d = std::find_if(draws.begin(), draws.end(), [&](const TGewZahlen& x) { return x.datum == parsed[i].datum; });
      ASSERT_NE(d, draws.end());
      TGewZahlen expected = *d;
      // Parsed draws carry no running number, so the shipped one is set to 0 before comparing.
      expected.Nr = 0;
      EXPECT_EQ(parsed[i], expected);
      const auto q = std::find_if(quotas.begin(), quotas.end(), [&](const TGQuoten& x) { return x.datum == parsedQ[i].datum; });
      ASSERT_NE(q, quotas.end());
      EXPECT_EQ(parsedQ[i], *q);
    }
  };
  check(r.saturdayDraws, r.saturdayQuotas, shippedSa, quotasSa);
  check(r.wednesdayDraws, r.wednesdayQuotas, shippedMi, quotasMi);
  // Drawing order sorted; a class nobody won carries no payout; the counts of classes 1 and 2.
  EXPECT_EQ(r.saturdayDraws[0].GZ, (std::array<std::uint8_t, 6>{5, 14, 32, 37, 46, 47}));
  // Class 1 had no winner ("Jackpot" in the export), so its payout is 0; GAnz holds 0 and 2
  // winners for classes 1 and 2.
  EXPECT_EQ(r.saturdayQuotas[0].W[0], 0);
  EXPECT_EQ(r.saturdayQuotas[0].GAnz, (std::array<std::int32_t, 2>{0, 2}));
  EXPECT_EQ(r.wednesdayQuotas[4].W[0], 485807153000LL);
}

TEST(OfficialResults, RefusesWhatIsNoExport) {
  // One well-formed export line with 32 semicolon-separated fields; each failing case below
  // changes one part of it.
  const std::string good =
      "06.01.2018; ;37;47;46;32; 5;14;--;--;0;7434352;046771; 47.358.258,00;   Jackpot; 9.834.747,40;         2; "
      "1.351.671,00;        28;    32.888,50;       601;     4.596,70;     2.875;       320,30;    35.538;        "
      "51,80;    56.921;        32,30;   697.485;        11,80;   446.119;         5,00\r\n";
  // Replaces only the first occurrence, so each case changes a single field.
  const auto with = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::string head = "Datum; ;Gewinnzahlen;ZZ;S\r\n";
  const std::string tail = "\n\nIch übernehme nichts und breche ab.";
  const std::string pre = "Die Datei x.csv enthält keine gültigen Gewinnzahlen. ";
  struct Case {
    std::string text, error;
  };
  for (const Case& c : {
           Case{head + good, ""},
           Case{head + good + "Alle Angaben ohne Gewähr\r\n" + head + with("06.01.2018", "13.01.2018"), ""},
           Case{"<html><body>Wartungsarbeiten</body></html>", pre + "Keine Zeile beginnt mit dem Datum einer Ausspielung." + tail},
           Case{"", pre + "Keine Zeile beginnt mit dem Datum einer Ausspielung." + tail},
           Case{head + good.substr(0, 120), pre + "Zeile 2 vom 06.01.2018 hat nur 19 statt 32 Felder." + tail},
           Case{head + with(";37;47;", ";37;50;"), pre + "Zeile 2 vom 06.01.2018 enthält keine gültigen Gewinnzahlen." + tail},
           Case{head + with(";0;7434352", ";10;7434352"), pre + "Zeile 2 vom 06.01.2018 enthält keine gültige Superzahl." + tail},
           Case{head + with("1.351.671,00", "1.351.671,0x"),
                pre + "Zeile 2 vom 06.01.2018 enthält keine gültige Quote der Gewinnklasse 2." + tail},
           Case{head + with("06.01.2018", "05.01.2018"),
                pre + "Zeile 2 vom 05.01.2018 liegt weder auf einem Samstag noch auf einem Mittwoch." + tail},
           Case{head + good + good, pre + "Zeile 3 nennt die Ausspielung vom 06.01.2018 wie Zeile 2 noch einmal." + tail},
           Case{head + with(";32; 5;", ";32;47;"), pre + "Zeile 2 vom 06.01.2018 enthält die Gewinnzahl 47 doppelt." + tail},
           Case{head + with("--;--;0", "14;--;0"),
                pre + "Zeile 2 vom 06.01.2018 enthält die Zusatzzahl 14 auch unter den Gewinnzahlen." + tail},
           Case{head + with("06.01.2018", "19.12.2026"), pre + "Zeile 2 vom 19.12.2026 liegt in der Zukunft." + tail},
       }) {
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_EQ(ParseOfficialResults(TextBytes(c.text), "x.csv", kToday).error, c.error);
  }
}

TEST(OfficialResults, MergesIntoEmptyHistoryThenBringsNothingNew) {
  TempFolder data;
  DrawTable sa, mi;
  QuotaTable qsa, qmi;
  // The 0 is the Saturday base count: with empty tables no draws come from the base file.
  HistoryTables tables{&sa, 0, &mi, &qsa, &qmi};
  const OfficialResults r = ParseOfficialResults(Fixture(), "sample.csv", kToday);
  const OfficialMerge m = MergeOfficialResults(r, tables, data.path());
  ASSERT_EQ(m.error, "");
  EXPECT_EQ(m.saturdayDraws, 2);
  EXPECT_EQ(m.wednesdayDraws, 5);
  EXPECT_EQ(m.saturdayQuotas, 2);
  EXPECT_EQ(m.wednesdayQuotas, 5);
  EXPECT_EQ(OfficialMergeText(m, tables),
            "Ich habe 2 neue Samstags-Ausspielungen übernommen (bis 06.01.2024).\n"
            "Ich habe 5 neue Mittwochs-Ausspielungen übernommen (bis 03.01.2024).\n"
            "Ich habe die Quoten von 2 neuen Samstags-Ausspielungen übernommen (bis 06.01.2024).\n"
            "Ich habe die Quoten von 5 neuen Mittwochs-Ausspielungen übernommen (bis 03.01.2024).");
  // What is on disk reads back as the tables, numbered in order.
  EXPECT_EQ(LoadSaturdayDraws(data.path(), nullptr), sa);
  EXPECT_EQ(LoadWednesdayDraws(data.path(), nullptr), mi);
  EXPECT_EQ(sa[1].Nr, 2);
  EXPECT_EQ(DecodeQuotas(FileBytes(data / kWednesdayQuotaFile)), qmi);

  const Bytes before = FileBytes(data / kWednesdayFile);
  // A second merge of the same export adds nothing and must not rewrite the file.
  const OfficialMerge again = MergeOfficialResults(r, tables, data.path());
  EXPECT_EQ(again.Added(), 0);
  EXPECT_EQ(OfficialMergeText(again, tables),
            "Die Datei enthält keine neueren Ausspielungen oder Quoten als die gespeicherten.");
  EXPECT_EQ(FileBytes(data / kWednesdayFile), before);
}

TEST(OfficialResults, AppendsOnlyNewerDrawsToTheShippedHistory) {
  TempFolder data;
  for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile, kWednesdayQuotaFile})
    fs::copy_file(Shipped(name), data / name);
  DrawLoadReport report;
  DrawTable sa = LoadSaturdayDraws(data.path(), nullptr, &report);
  DrawTable mi = LoadWednesdayDraws(data.path(), nullptr);
  QuotaTable qsa = ShippedQuotas(kSaturdayQuotaFile), qmi = ShippedQuotas(kWednesdayQuotaFile);
  // Drop the history after 03.01.2024 so that the sample's last two lines are new.
  const auto cut = [](auto& table, DateValue after) {
    // Keeps every record up to the given date, then removes the rest.
    table.erase(std::find_if(table.begin(), table.end(), [after](const auto& r) { return r.datum > after; }), table.end());
  };
  // Cutting after 02.01.2024 makes the sample's last Saturday (06.01.2024) and last Wednesday
  // (03.01.2024) the only new draws.
  const DateValue until = DateFromYmd(2024, 1, 2);
  cut(sa, until);
  cut(mi, until);
  cut(qsa, until);
  cut(qmi, until);
  // With the base count, only the Saturday records after those of the base file go into the
  // new-draws file.
  WriteBytes(data / kSaturdayNewFile, EncodeDraws(sa, static_cast<std::size_t>(report.baseCount)));
  WriteBytes(data / kWednesdayFile, EncodeDraws(mi));
  WriteBytes(data / kSaturdayQuotaFile, EncodeQuotas(qsa));
  WriteBytes(data / kWednesdayQuotaFile, EncodeQuotas(qmi));
  const Bytes base = FileBytes(data / kSaturdayBaseFile);
  const std::size_t saBefore = sa.size();

  HistoryTables tables{&sa, report.baseCount, &mi, &qsa, &qmi};
  const OfficialMerge m = MergeOfficialResults(ParseOfficialResults(Fixture(), "sample.csv", kToday), tables, data.path());
  ASSERT_EQ(m.error, "");
  EXPECT_EQ(m.saturdayDraws, 1);
  EXPECT_EQ(m.wednesdayDraws, 1);
  EXPECT_EQ(m.saturdayQuotas, 1);
  EXPECT_EQ(m.wednesdayQuotas, 1);
  // The Saturday base file is never rewritten by a merge.
  EXPECT_EQ(FileBytes(data / kSaturdayBaseFile), base);
  // Byte for byte what the shipped files hold up to the new draw.
  const Bytes shippedSa = FileBytes(Shipped(kSaturdayNewFile));
  const Bytes mergedSa = FileBytes(data / kSaturdayNewFile);
  // The merged file holds exactly the records beyond the base count, one more than before.
  ASSERT_EQ(mergedSa.size(), (saBefore + 1 - static_cast<std::size_t>(report.baseCount)) * kDrawRecordSize);
  // The shipped file may hold later draws, so the merged file only has to match its beginning.
  EXPECT_TRUE(std::equal(mergedSa.begin(), mergedSa.end(), shippedSa.begin()));
  const Bytes shippedMi = FileBytes(Shipped(kWednesdayFile)), mergedMi = FileBytes(data / kWednesdayFile);
  EXPECT_TRUE(std::equal(mergedMi.begin(), mergedMi.end(), shippedMi.begin()));
  const Bytes shippedQ = FileBytes(Shipped(kSaturdayQuotaFile)), mergedQ = FileBytes(data / kSaturdayQuotaFile);
  EXPECT_TRUE(std::equal(mergedQ.begin(), mergedQ.end(), shippedQ.begin()));
  EXPECT_EQ(LoadSaturdayDraws(data.path(), nullptr), sa);
}

// The shipped history in a data folder, loaded as the program holds it.
struct ShippedHistory {
  TempFolder data;
  DrawTable sa, mi;
  QuotaTable qsa, qmi;
  // How many Saturday draws come from the base file; Store and Tables pass it on.
  int base = 0;
  ShippedHistory() {
    for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile, kWednesdayQuotaFile})
      fs::copy_file(Shipped(name), data / name);
    DrawLoadReport report;
    sa = LoadSaturdayDraws(data.path(), nullptr, &report);
    base = report.baseCount;
    mi = LoadWednesdayDraws(data.path(), nullptr);
    qsa = ShippedQuotas(kSaturdayQuotaFile);
    qmi = ShippedQuotas(kWednesdayQuotaFile);
  }
  // Writes every file except the Saturday base file, so the tests must call it after editing the
  // tables and before merging.
  void Store() {
    WriteBytes(data / kSaturdayNewFile, EncodeDraws(sa, static_cast<std::size_t>(base)));
    WriteBytes(data / kWednesdayFile, EncodeDraws(mi));
    WriteBytes(data / kSaturdayQuotaFile, EncodeQuotas(qsa));
    WriteBytes(data / kWednesdayQuotaFile, EncodeQuotas(qmi));
  }
  std::vector<Bytes> Files() const {
    std::vector<Bytes> out;
    for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile, kWednesdayQuotaFile})
      out.push_back(FileBytes(data / name));
    return out;
  }
  // Pointers into this object: the merge edits these tables in place, so h must outlive the merge.
  HistoryTables Tables() { return {&sa, base, &mi, &qsa, &qmi}; }
};

template <typename Table>
void EraseDay(Table& table, DateValue day) {
  // Removes the record dated day; each caller erases a date the table holds.
  table.erase(std::find_if(table.begin(), table.end(), [day](const auto& r) { return r.datum == day; }));
}

TEST(OfficialResults, FillsAGapAtItsDate) {
  ShippedHistory h;
  const DateValue gap = DateFromYmd(2018, 1, 10);
  EraseDay(h.mi, gap);
  EraseDay(h.qmi, gap);
  h.Store();
  // Confirms the removed Wednesday is the only gap before merging.
  ASSERT_EQ(FindDrawGaps(h.mi, false, kToday).missing, std::vector<DateValue>{gap});

  HistoryTables tables = h.Tables();
  const OfficialMerge m = MergeOfficialResults(ParseOfficialResults(Fixture(), "sample.csv", kToday), tables, h.data.path());
  ASSERT_EQ(m.error, "");
  // The draw is counted as a filled gap, not as a new draw, and its quotas likewise.
  EXPECT_EQ(m.wednesdayDrawGaps, 1);
  EXPECT_EQ(m.wednesdayQuotaGaps, 1);
  EXPECT_EQ(m.wednesdayDraws + m.saturdayDraws + m.saturdayDrawGaps, 0);
  EXPECT_EQ(OfficialMergeText(m, tables),
            "Ich habe 1 fehlende Mittwochs-Ausspielung an ihrem Datum eingefügt.\n"
            "Ich habe die fehlenden Quoten von 1 Mittwochs-Ausspielung an ihrem Datum eingefügt.");
  EXPECT_TRUE(FindDrawGaps(h.mi, false, kToday).missing.empty());
  // The draw numbers after it follow: the files are the shipped ones again.
  EXPECT_EQ(FileBytes(h.data / kWednesdayFile), FileBytes(Shipped(kWednesdayFile)));
  EXPECT_EQ(FileBytes(h.data / kWednesdayQuotaFile), FileBytes(Shipped(kWednesdayQuotaFile)));
}

TEST(OfficialResults, OnlyARegularFileOfSensibleSizeIsRead) {
  TempFolder dir;
  // A directory named like a CSV file is refused before any reading.
  fs::create_directory(dir / "folder.csv");
  EXPECT_EQ(ReadOfficialResults(dir / "folder.csv", kToday).error,
            "Die Datei folder.csv ist keine gewöhnliche Datei.\n\nIch übernehme nichts und breche ab.");
  { std::ofstream(dir / "huge.csv").close(); }
  // One byte over the limit makes 16.777.217 bytes in the message, so the limit is 16.777.216
  // bytes.
  fs::resize_file(dir / "huge.csv", kMaxOfficialResultsBytes + 1);  // sparse
  EXPECT_EQ(ReadOfficialResults(dir / "huge.csv", kToday).error,
            "Die Datei huge.csv enthält keine gültigen Gewinnzahlen. Sie ist mit 16.777.217 Bytes zu groß.\n\n"
            "Ich übernehme nichts und breche ab.");
  // A missing file also gives an error, whatever its wording.
  EXPECT_FALSE(ReadOfficialResults(dir / "missing.csv", kToday).error.empty());
  WriteBytes(dir / "sample.csv", Fixture());
  EXPECT_EQ(ReadOfficialResults(dir / "sample.csv", kToday).wednesdayDraws.size(), 5u);
}

// One disagreeing line refuses the whole file, although the Saturday draws were fine.
TEST(OfficialResults, AllOrNothing) {
  ShippedHistory h;
  const DateValue until = DateFromYmd(2024, 1, 2);
  // Dropping the newer Saturday draws leaves new Saturday draws in the export, which would merge
  // on their own.
  h.sa.erase(std::find_if(h.sa.begin(), h.sa.end(), [until](const TGewZahlen& d) { return d.datum > until; }), h.sa.end());
  const auto changed = std::find_if(h.mi.begin(), h.mi.end(), [](const TGewZahlen& d) { return d.datum == DateFromYmd(2024, 1, 3); });
  // The stored Superzahl of 03.01.2024 is changed so it disagrees with the export's 4.
  changed->SZ = 9;
  h.Store();
  const auto before = h.Files();
  const auto draws = std::make_pair(h.sa, h.mi);

  HistoryTables tables = h.Tables();
  const OfficialMerge m = MergeOfficialResults(ParseOfficialResults(Fixture(), "sample.csv", kToday), tables, h.data.path());
  // The error names the date, the export's line number and both versions of the draw, and nothing
  // is merged.
  EXPECT_EQ(m.error, "Die Datei sample.csv passt nicht zu den gespeicherten Ausspielungen: Für den 03.01.2024 (Zeile 15) "
                     "sind andere Zahlen gespeichert.\n\nGespeichert: 14 25 28 32 36 49, Superzahl 9, SPIEL 77 1949040, "
                     "SUPER 6 510475\nIn der Datei: 14 25 28 32 36 49, Superzahl 4, SPIEL 77 1949040, SUPER 6 510475\n\n"
                     "Ich übernehme nichts und breche ab.");
  EXPECT_EQ(m.Added(), 0);
  // Files and tables must be exactly as before the merge, Saturday draws included.
  EXPECT_EQ(h.Files(), before);
  EXPECT_TRUE(draws == std::make_pair(h.sa, h.mi));
}

}  // namespace

namespace {

TEST(QuickLinks, TwoLinesEachWay) {
  using Links = std::array<std::string, 2>;
  struct Case {
    std::string text;
    Links links;
  };
  // Only the first two lines count, each trimmed; an empty first line keeps the second link in its
  // place, and lines after the second are ignored.
  for (const Case& c : {Case{"https://a.example/x\r\nhttps://b.example/y\r\n", {"https://a.example/x", "https://b.example/y"}},
                        Case{"https://a.example/x\n", {"https://a.example/x", ""}},
                        Case{"\r\n  https://b.example/y  \r\n", {"", "https://b.example/y"}},
                        Case{"", {"", ""}},
                        Case{"a\nb\nc\n", {"a", "b"}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseQuickLinks(c.text), c.links);
  }
  const Links saved = {"https://a.example/x", ""};
  // Each link is written with a CRLF ending, an empty one too, so the text parses back to the same
  // pair.
  EXPECT_EQ(QuickLinksFileText(saved), "https://a.example/x\r\n\r\n");
  EXPECT_EQ(ParseQuickLinks(QuickLinksFileText(saved)), saved);
}

}  // namespace
