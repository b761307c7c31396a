/*
 * Builds a data folder of encoded draw and quota records plus a ticket file, runs the evaluate
 * command on them and compares its CSV output exactly. Draw() fills one draw record,
 * WriteDataFolder() writes three draw files and one quota file, and WriteTickets() writes one
 * normal and one system ticket; the expected lines in kSaturdays depend on exactly these values.
 * Further tests evaluate the shipped history, let the default data folder be seeded from an
 * installation folder, and check each German refusal with its exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "CliRun.h"
#include "data/DrawRecord.h"
#include "data/QuotaRecord.h"
#include "data/TicketRecord.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first so a file can land in a folder that does not exist yet. It
// truncates any earlier file, which matters when WriteDataFolder runs twice on the same folder.
void Write(const fs::path& file, const Bytes& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fills one draw record, turning the date into the record's form with DateFromYmd. spiel77 and
// super6 default to empty strings.
TGewZahlen Draw(int y, int m, int d, std::array<std::uint8_t, 6> gz, std::uint8_t zz, std::uint8_t sz,
                std::string spiel77 = "", std::string super6 = "") {
  TGewZahlen draw;
  draw.datum = DateFromYmd(y, m, d);
  draw.GZ = gz;
  draw.ZZ = zz;
  draw.SZ = sz;
  draw.spiel77 = std::move(spiel77);
  draw.super6 = std::move(super6);
  return draw;
}

// Saturdays around the plan change (one in the base file, three in the new file), one Wednesday,
// and Saturday quotas for 11.05.2013 only.
void WriteDataFolder(const fs::path& dir, const char* saturdayQuotaFile = kSaturdayQuotaFile) {
  // The single base-file draw, 27.04.2013, lies before the new file's first draw. That is why its
  // lines say "old" and leave the ninth class column empty.
  Write(dir / kSaturdayBaseFile, EncodeDraws({Draw(2013, 4, 27, {1, 2, 3, 4, 5, 6}, 7, 50, "1111119", "999920")}));
  Write(dir / kSaturdayNewFile, EncodeDraws({Draw(2013, 5, 4, {1, 2, 3, 10, 11, 12}, 50, 9),
                                             Draw(2013, 5, 11, {20, 21, 22, 23, 24, 25}, 50, 0, "0000009", "654320"),
                                             Draw(2013, 5, 18, {1, 2, 3, 4, 5, 6}, 50, 9)}));
  Write(dir / kWednesdayFile, EncodeDraws({Draw(2013, 5, 8, {1, 2, 3, 40, 41, 42}, 50, 1)}));
  // The spiel77 amount of 2500000 is what ticket 1 is credited in the SPIEL 77 column on
  // 11.05.2013 in kSaturdays.
  TGQuoten q;
  q.datum = DateFromYmd(2013, 5, 11);
  q.W = {10000000000, 5000000000, 100000000, 30000000, 2000000, 400000, 200000, 95000};
  q.spiel77 = 2500000.0f;
  Write(dir / saturdayQuotaFile, EncodeQuotas({q}));
}

// Ticket 1 fills boxes 0 and 2 and leaves box 1 unset. Ticket 2 is a system ticket with seven
// numbers, 20 to 26, in box 1. The 11.05.2013 draw 20 to 25 lies inside those seven, so one of its
// seven rows has all six and the six others have five; this gives k1 = 1 and k3 = 6 on that line.
void WriteTickets(const fs::path& file) {
  TGetippt normal;
  normal.Nr = 1;
  normal.spiel77 = "0000009";
  normal.j77 = 0;
  normal.nz[0] = {1, 2, 3, 4, 5, 7};
  normal.nz[2] = {1, 2, 3, 30, 31, 32};
  TGetippt system;
  system.Nr = 2;
  system.system = true;
  system.spiel77 = "7654320";
  system.j6 = 0;
  system.sysNr[1] = 12;  // "007"
  system.sysz[1] = {20, 21, 22, 23, 24, 25, 26};
  Write(file, EncodeTickets({normal, system}));
}

// Nine class counts, then three winnings columns with two decimals, then the estimated flag.
const char* const kHeader = "date,ticket,plan,k1,k2,k3,k4,k5,k6,k7,k8,k9,lotto,spiel77,super6,estimated\n";

// 27.04.2013, old plan without quotas: 5 + ZZ (class 3) and 3 hits (class 8) estimated, SPIEL 77 one digit.
// 04.05.2013, new plan: 3 + SZ twice (class 7) estimated; empty drawn games win nothing.
// 11.05.2013, quota record: SPIEL 77 all seven digits, "007" with SZ: 6 + SZ once, 5 + SZ six times.
const char* const kSaturdays =
    "2013-04-27,1,old,0,0,1,0,0,0,0,1,,43709.47,5.00,0.00,1\n"
    "2013-04-27,2,old,0,0,0,0,0,0,0,0,,0.00,0.00,6.00,0\n"
    "2013-05-04,1,new,0,0,0,0,0,0,2,0,0,41.80,0.00,0.00,1\n"
    "2013-05-04,2,new,0,0,0,0,0,0,0,0,0,0.00,0.00,0.00,0\n"
    "2013-05-11,1,new,0,0,0,0,0,0,0,0,0,0.00,2500000.00,0.00,0\n"
    "2013-05-11,2,new,1,0,6,0,0,0,0,0,0,1060000.00,0.00,100000.00,0\n"
    "total,,,,,,,,,,,,1103751.27,2500005.00,100006.00,1\n";

}  // namespace

TEST(CliEvaluate, OneLinePerDrawAndTicketThenTheTotals) {
  CliFolder dir;
  WriteDataFolder(dir / "data");
  WriteTickets(dir / "scheine.kgl");
  const std::string tickets = (dir / "scheine.kgl").string(), data = (dir / "data").string();

  // --to is inclusive: 11.05.2013 is evaluated, while the 18.05.2013 draw in the data is not.
  auto r = Cli(
      {"evaluate", "--tickets", tickets, "--day", "sa", "--from", "2013-04-27", "--to", "2013-05-11", "--data", data});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(kHeader) + kSaturdays);

  // Without "SaQuoten.lotq" the base quotas serve.
  fs::remove(dir / "data" / kSaturdayQuotaFile);
  // Rewrites the folder with the quota record under the base quota name and removes the normal
  // quota file again, so only the base file carries quotas. The options come in reverse order,
  // which must not change the output.
  WriteDataFolder(dir / "data", kSaturdayBaseQuotaFile);
  fs::remove(dir / "data" / kSaturdayQuotaFile);
  r = Cli(
      {"evaluate", "--data", data, "--to", "2013-05-11", "--from", "2013-04-27", "--day", "sa", "--tickets", tickets});
  EXPECT_EQ(r.out, std::string(kHeader) + kSaturdays);

  // The Wednesday draw shares 1 2 3 with both filled boxes of ticket 1, so the eighth class column
  // shows 2.
  r = Cli(
      {"evaluate", "--tickets", tickets, "--day", "mi", "--from", "2013-05-01", "--to", "2013-05-31", "--data", data});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string(kHeader) +
                       "2013-05-08,1,new,0,0,0,0,0,0,0,2,0,20.80,0.00,0.00,1\n"  // no Wednesday quotas: built-in
                       "2013-05-08,2,new,0,0,0,0,0,0,0,0,0,0.00,0.00,0.00,0\n"
                       "total,,,,,,,,,,,,20.80,0.00,0.00,1\n");

  // A range without draws still exits 0 and prints the header and a zero totals line. The empty
  // data folder further down exits 1 instead.
  r = Cli(
      {"evaluate", "--tickets", tickets, "--day", "sa", "--from", "2020-01-01", "--to", "2020-12-31", "--data", data});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string(kHeader) + "total,,,,,,,,,,,,0.00,0.00,0.00,0\n");
}

TEST(CliEvaluate, ShippedHistoryGivesTheSameCentsAsTheWindows) {
  // 02.06.2012: 9 13 26 30 37 41, Superzahl 4; 6+SZ paid 1.599.606,20 (a float gives ...,25).
  // 07.03.2015: 1 6 7 16 19 41, Superzahl 5; nobody had 6+SZ, so that class is estimated.
  CliFolder dir;
  // Builds a normal ticket with one row in box 0 and the given SPIEL 77 number.
  const auto normal = [](int nr, const char* slip, std::array<std::uint8_t, 6> box) {
    TGetippt t;
    t.Nr = nr;
    t.spiel77 = slip;
    t.nz[0] = box;
    return t;
  };
  TGetippt vew;  // "610" without a hit on either day: only its note shows
  vew.Nr = 3;
  vew.system = true;
  vew.sysNr[0] = 4;
  vew.sysz[0] = {2, 3, 4, 5, 8, 10, 11, 12, 14, 15};
  Write(dir / "scheine.kgl", EncodeTickets({normal(1, "1234564", {9, 13, 26, 30, 37, 41}),
                                            normal(2, "1234565", {1, 6, 7, 16, 19, 41}), vew}));
  fs::create_directories(dir / "data");
  // Copies the shipped draw and quota files from KW_SHIPPED_DIR, overwriting, so the amounts come
  // from recorded history and not from the hand-made records.
  for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile})
    fs::copy_file(fs::path(KW_SHIPPED_DIR) / name, dir / "data" / name, fs::copy_options::overwrite_existing);
  // Evaluates one Saturday by passing the same date as --from and --to.
  const auto run = [&](const char* day) {
    return Cli({"evaluate", "--tickets", (dir / "scheine.kgl").string(), "--day", "sa", "--from", day, "--to", day,
                "--data", (dir / "data").string()});
  };

  // Ticket 1's row equals the 02.06.2012 draw, so class 1 counts 1 and is paid the recorded quota
  // to the cent; the estimated flag stays 0.
  auto r = run("2012-06-02");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kHeader) +
                       "2012-06-02,1,old,1,0,0,0,0,0,0,0,,1599606.20,0.00,0.00,0\n"
                       "2012-06-02,2,old,0,0,0,0,0,0,0,0,,0.00,0.00,0.00,0\n"
                       "2012-06-02,3,old,0,0,0,0,0,0,0,0,,0.00,0.00,0.00,0\n"
                       "total,,,,,,,,,,,,1599606.20,0.00,0.00,0\n");
  // The note goes to standard error while the exit code stays 0 and the CSV is unaffected.
  EXPECT_EQ(r.err,
            "kugelwerk-cli: Hinweis: Die VEW-Systeme 612, 610, 711, 622, 616, 626, 712, VEW50 und VEW101 rechnet "
            "Kugelwerk mit eigenen Reihen; ein echter Systemschein wird nach der amtlichen Tabelle ausgewertet, die "
            "Gewinne können abweichen.\n");

  // Ticket 2's row equals the 07.03.2015 numbers. Its class 1 amount has no recorded quota, so the
  // line and the totals are flagged estimated.
  r = run("2015-03-07");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kHeader) +
                       "2015-03-07,1,new,0,0,0,0,0,0,0,0,0,0.00,0.00,0.00,0\n"
                       "2015-03-07,2,new,1,0,0,0,0,0,0,0,0,8949642.00,0.00,0.00,1\n"
                       "2015-03-07,3,new,0,0,0,0,0,0,0,0,0,0.00,0.00,0.00,0\n"
                       "total,,,,,,,,,,,,8949642.00,0.00,0.00,1\n");
}

// Without --data, the data folder is taken under XDG_DATA_HOME. It is filled from the share folder
// that lies beside the bin folder of the program path given to Cli.
TEST(CliEvaluate, DefaultDataFolderIsSeededFromTheInstallation) {
  CliFolder dir;
  WriteDataFolder(dir / "inst" / "share" / "kugelwerk");
  WriteTickets(dir / "scheine.kgl");
  // The variable is saved, then restored right after the run and before any check, so later tests
  // in the same process see the old environment. setenv and unsetenv are POSIX calls.
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  const auto r = Cli({"evaluate", "--tickets", (dir / "scheine.kgl").string(), "--day", "sa", "--from", "2013-04-27",
                      "--to", "2013-05-11"},
                     dir / "inst" / "bin" / "kugelwerk-cli");
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kHeader) + kSaturdays);
  // All four files from the installation folder must now exist in the per-user data folder.
  for (const char* name : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile})
    EXPECT_TRUE(fs::is_regular_file(dir / "xdg" / "Kugelwerk" / name)) << name;
}

TEST(CliEvaluate, RefusesBadArgumentsInGerman) {
  CliFolder dir;
  WriteDataFolder(dir / "data");
  WriteTickets(dir / "scheine.kgl");
  fs::create_directories(dir / "leer");
  const std::string t = (dir / "scheine.kgl").string(), d = (dir / "data").string();
  // Each pair holds arguments and a part of the expected message. The cases are: missing
  // --tickets, --day or --from; the day "so"; a date not in JJJJ-MM-TT form or not in the calendar
  // (30 February); --from after --to; a missing data folder or ticket file; a repeated option; an
  // unknown option; and --to without a value.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"evaluate", "--day", "sa", "--from", "2013-01-01", "--to", "2013-12-31", "--data", d}, "--tickets"},
      {{"evaluate", "--tickets", t, "--from", "2013-01-01", "--to", "2013-12-31", "--data", d}, "--day"},
      {{"evaluate", "--tickets", t, "--day", "so", "--from", "2013-01-01", "--to", "2013-12-31", "--data", d},
       "\"so\""},
      {{"evaluate", "--tickets", t, "--day", "sa", "--to", "2013-12-31", "--data", d}, "--from"},
      {{"evaluate", "--tickets", t, "--day", "sa", "--from", "01.01.2013", "--to", "2013-12-31", "--data", d},
       "JJJJ-MM-TT"},
      {{"evaluate", "--tickets", t, "--day", "sa", "--from", "2013-01-01", "--to", "2013-02-30", "--data", d},
       "JJJJ-MM-TT"},
      {{"evaluate", "--tickets", t, "--day", "sa", "--from", "2013-12-31", "--to", "2013-01-01", "--data", d},
       "Auswertungszeitraum"},
      {{"evaluate", "--tickets", t, "--day", "sa", "--from", "2013-01-01", "--to", "2013-12-31", "--data",
        (dir / "fehlt").string()},
       "Datenordner"},
      {{"evaluate", "--tickets", (dir / "fehlt.kgl").string(), "--day", "sa", "--from", "2013-01-01", "--to",
        "2013-12-31", "--data", d},
       "Die Datei fehlt.kgl wurde nicht gefunden."},
      {{"evaluate", "--tickets", t, "--day", "sa", "--day", "mi", "--from", "2013-01-01", "--to", "2013-12-31"},
       "doppelt"},
      {{"evaluate", "--tickets", t, "--day", "sa", "--from", "2013-01-01", "--to", "2013-12-31", "--gruen", "1"},
       "Unbekannte Angabe"},
      {{"evaluate", "--tickets", t, "--day", "sa", "--from", "2013-01-01", "--to"}, "fehlt der Wert"},
  };
  for (const auto& [args, text] : bad) {
    const auto r = Cli(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
  }

  // A data folder without the day's draws is not a wrong argument, but nothing to evaluate.
  const auto r = Cli({"evaluate", "--tickets", t, "--day", "sa", "--from", "2013-01-01", "--to", "2013-12-31", "--data",
                      (dir / "leer").string()});
  // Exit code 1 keeps this apart from the refusals above, which all exit 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("keine Ziehungen des Samstags"), std::string::npos) << r.err;

  // A damaged draw file is named and evaluates nothing, rather than leaving its draws out of the totals.
  fs::create_directories(dir / "kaputt");
  // 400 bytes of 'x' under the name LoMiZahlen.tpp, which the mi run reads. Nothing may reach
  // standard output, not even the header.
  std::ofstream(dir / "kaputt" / "LoMiZahlen.tpp", std::ios::binary) << std::string(400, 'x');
  const auto damaged = Cli({"evaluate", "--tickets", t, "--day", "mi", "--from", "2013-01-01", "--to", "2013-12-31",
                            "--data", (dir / "kaputt").string()});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("LoMiZahlen.tpp"), std::string::npos) << damaged.err;

  EXPECT_NE(Cli({"--help"}).out.find("evaluate --tickets DATEI.kgl --day sa|mi"), std::string::npos);
}
