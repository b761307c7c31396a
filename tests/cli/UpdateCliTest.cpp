// kugelwerk-cli update and gaps against a server on 127.0.0.1 and the shipped history.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <random>

#include "../app/LocalHttpServer.h"
#include "CliRun.h"
#include "common/AtomicFile.h"
#include "common/WebAddress.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"

using namespace kw;
namespace fs = std::filesystem;

namespace {

// A file that cannot be read compares as empty bytes.
Bytes FileBytes(const fs::path& p) { return ReadWholeFile(p).value_or(Bytes{}); }
QByteArray Q(const Bytes& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())); }
fs::path Shipped(const std::string& name) { return fs::path(KW_SHIPPED_DIR) / name; }

// The shipped history with the last `drop` records of one file (draws or quotas) left out.
void ShippedWithout(const CliFolder& data, const std::string& name, std::size_t recordSize, std::size_t drop) {
  // Copies five shipped files. The Saturday base quota file is not among them.
  for (const char* f : {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile, kWednesdayQuotaFile})
    fs::copy_file(Shipped(f), data / f);
  Bytes b = FileBytes(Shipped(name));
  // Drops whole records from the end, so drop 0 leaves the file as shipped.
  b.resize(b.size() - drop * recordSize);
  // WriteFileAtomically returns an empty string on success.
  ASSERT_EQ(WriteFileAtomically(data / name, b), "");
}

class UpdateCli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      qunsetenv(name);
    qputenv("no_proxy", "127.0.0.1,localhost");
    // QCoreApplication keeps references to argc and argv, so they are static to outlive it. The
    // application is created once and reused if one already exists.
    static int argc = 1;
    static char name[] = "test_cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
  }
  static inline QCoreApplication* app_ = nullptr;
  // A fresh server per case. Responses are registered with Serve before Cli runs.
  LocalHttpServer server;
};

TEST_F(UpdateCli, MergesExactlyTheNewRecords) {
  struct Case {
    std::string day, file;
    bool quotas;
    std::size_t recordSize;
    std::string out;
  };
  for (const Case& c : {Case{"mi", kWednesdayFile, false, kDrawRecordSize,
                             "Ich habe 3 neue Mittwochs-Ausspielungen übernommen (bis 19.08.2026).\n"},
                        Case{"sa", kSaturdayNewFile, false, kDrawRecordSize,
                             "Ich habe 2 neue Samstags-Ausspielungen übernommen (bis 22.08.2026).\n"},
                        Case{"sa", kSaturdayQuotaFile, true, kQuotaRecordSize,
                             "Ich habe die Quoten von 2 neuen Samstags-Ausspielungen übernommen (bis 09.05.2026).\n"}}) {
    SCOPED_TRACE(c.file);
    CliFolder data;
    // Drops 3 records when the expected message reports 3 new ones, otherwise 2, so the merge must
    // restore exactly those.
    ShippedWithout(data, c.file, c.recordSize, c.out.find(" 3 ") != std::string::npos ? 3 : 2);
    server.Serve(QByteArray("/dl/") + c.file.c_str(), {200, Q(FileBytes(Shipped(c.file))), {}, {}});
    std::vector<std::string> args = {"update", "--day", c.day, "--base-url", server.BaseUrl().toStdString() + "dl",
                                     "--data", data.str()};
    // --quotas makes update fetch the day's quota file instead of its draw file.
    if (c.quotas) args.push_back("--quotas");
    const CliRun run = Cli(args);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.code, 0);
    // The merged file must equal the shipped one byte for byte, and the Saturday base file must
    // stay untouched.
    EXPECT_EQ(FileBytes(data / c.file), FileBytes(Shipped(c.file)));
    EXPECT_EQ(FileBytes(data / kSaturdayBaseFile), FileBytes(Shipped(kSaturdayBaseFile)));
  }
}

TEST_F(UpdateCli, RefusedDownloadChangesNothing) {
  // The shipped Wednesday file is 1342 records of 40 bytes, 53,680 in all. Removing one byte
  // leaves 53,679, the size the message names.
  Bytes cut = FileBytes(Shipped(kWednesdayFile));
  cut.pop_back();
  Bytes backwards = FileBytes(Shipped(kWednesdayFile));
  // Swaps the last two 40-byte records, so record 1342, dated 12.08.2026, now follows the one of
  // 19.08.2026.
  std::swap_ranges(backwards.end() - 80, backwards.end() - 40, backwards.end() - 40);
  std::vector<TGewZahlen> draws = DecodeDraws(FileBytes(Shipped(kWednesdayFile)));
  draws[1000].GZ[0] = draws[1000].GZ[0] == 1 ? 2 : 1;  // one stored draw the server gives otherwise
  const Bytes disagreeing = EncodeDraws(draws);
  // The date is taken before draws is reloaded, because the disagreeing case checks its message
  // against it.
  const std::string disagreeingDate = DateText(draws[1000].datum);
  // Reloads the shipped draws so the future case starts from unaltered data.
  draws = DecodeDraws(FileBytes(Shipped(kWednesdayFile)));
  TGewZahlen future = draws.back();
  // A draw day no later than 10 January 2099, appended as record 1343, must be refused as lying in
  // the future.
  future.datum = LastDrawDayUpTo(DateFromYmd(2099, 1, 10), false);
  draws.push_back(future);
  const Bytes fromTheFuture = EncodeDraws(draws);
  const std::string failed = "kugelwerk-cli: Die Aktualisierung hat leider nicht geklappt.\n\n";
  struct Case {
    const char* name;
    LocalHttpServer::Response response;
    std::string err;
  };
  // The web page is 4,063 bytes: 49 bytes of markup before the 4,000 dots and 14 after. A body 40
  // bytes over kMaxDownloadBytes is refused by its size alone. The disagreeing draw has no fixed
  // text and is matched by prefix below.
  for (const Case& c : {
           Case{"empty body", {200, {}, {}, {}}, failed + "Die Antwort des Servers ist leer.\n"},
           Case{"a web page with 200",
                {200, "<html><head><title>Anmeldung</title></head><body>" + QByteArray(4000, '.') + "</body></html>", {}, {}},
                failed + "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. Ihre Größe von 4.063 Bytes "
                         "ist kein Vielfaches von 40 Bytes.\n\nIch breche ab.\n"},
           Case{"404", {404, "<html>Not Found</html>", {}, {}},
                failed + "Der Server antwortet auf " + server.BaseUrl().toStdString() + "dl/LoMiZahlen.tpp mit dem Status 404.\n"},
           Case{"a partial last record", {200, Q(cut), {}, {}},
                failed + "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. Ihre Größe von 53.679 Bytes "
                         "ist kein Vielfaches von 40 Bytes.\n\nIch breche ab.\n"},
           Case{"two draws swapped", {200, Q(backwards), {}, {}},
                failed + "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. Datensatz 1342 vom 12.08.2026 "
                         "liegt nicht nach dem vom 19.08.2026.\n\nIch breche ab.\n"},
           Case{"the Saturday file", {200, Q(FileBytes(Shipped(kSaturdayNewFile))), {}, {}},
                failed + "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. Datensatz 1 vom 08.10.2005 "
                         "liegt nicht auf einem Mittwoch.\n\nIch breche ab.\n"},
           Case{"a draw from the future", {200, Q(fromTheFuture), {}, {}},
                failed + "Die heruntergeladene Datei enthält keine gültigen Ausspielungen. Datensatz 1343 vom " +
                    DateText(future.datum) + " liegt in der Zukunft.\n\nIch breche ab.\n"},
           Case{"more than the download limit", {200, QByteArray(kMaxDownloadBytes + 40, '\0'), {}, {}},
                failed + "Die Datei ist größer als 16 MB.\n"},
           Case{"a disagreeing draw", {200, Q(disagreeing), {}, {}}, ""},
       }) {
    SCOPED_TRACE(c.name);
    CliFolder data;
    // Each case starts from a history missing its last three Wednesday draws, so an accepted
    // download would have changed the file.
    ShippedWithout(data, kWednesdayFile, kDrawRecordSize, 3);
    const Bytes before = FileBytes(data / kWednesdayFile);
    server.Serve("/dl/LoMiZahlen.tpp", c.response);
    const CliRun run = Cli({"update", "--day", "mi", "--base-url", server.BaseUrl().toStdString() + "dl/", "--data", data.str()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    if (c.err.empty())
      EXPECT_EQ(run.err.rfind(failed + "Die heruntergeladene Datei LoMiZahlen.tpp passt nicht zu den gespeicherten "
                                       "Ausspielungen: Für den " + disagreeingDate + " sind andere Zahlen gespeichert.", 0),
                0u) << run.err;
    else
      EXPECT_EQ(run.err, c.err);
    // Whatever the refusal, the stored file keeps its bytes.
    EXPECT_EQ(FileBytes(data / kWednesdayFile), before);
  }
}

TEST_F(UpdateCli, NothingNewerChangesNothing) {
  CliFolder data;
  ShippedWithout(data, kWednesdayFile, kDrawRecordSize, 0);
  // The server offers ten draws fewer than are stored. There is nothing newer, and the stored file
  // is not shortened.
  Bytes older = FileBytes(Shipped(kWednesdayFile));
  older.resize(older.size() - 10 * kDrawRecordSize);
  server.Serve("/dl/LoMiZahlen.tpp", {200, Q(older), {}, {}});
  const CliRun run = Cli({"update", "--day", "mi", "--base-url", server.BaseUrl().toStdString() + "dl/", "--data", data.str()});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Es gibt keine neueren Mittwochs-Ausspielungen.\n");
  EXPECT_EQ(FileBytes(data / kWednesdayFile), FileBytes(Shipped(kWednesdayFile)));
}

// Quota files: a stored file that is junk is never merged over, a wrong server file changes nothing.
TEST_F(UpdateCli, QuotaRefusalsChangeNothing) {
  const std::string page = "<!DOCTYPE html><html><body>" + std::string(2000, '.') + "</body></html>";
  struct Case {
    const char* name;
    Bytes stored;
    std::string served, err;
  } cases[] = {
      {"a web page as the stored file", Bytes(page.begin(), page.end()), kWednesdayQuotaFile,
       "kugelwerk-cli: Die Datei MiQuoten.lotq enthält keine gültigen Gewinnquoten. Datensatz 1 hat kein gültiges "
       "Datum.\n\nIch lese sie nicht ein und lasse sie unverändert.\n"},
      {"the Saturday quotas served", FileBytes(Shipped(kWednesdayQuotaFile)), kSaturdayQuotaFile,
       "kugelwerk-cli: Die Aktualisierung hat leider nicht geklappt.\n\nDie heruntergeladene Datei enthält keine "
       "gültigen Gewinnquoten. Datensatz 1 vom 09.10.1955 liegt nicht auf einem Mittwoch.\n\nDie gespeicherten "
       "Quoten bleiben, wie sie sind. Ich breche ab.\n"},
  };
  // The first case stores a web page as the local quota file, which is refused before anything is
  // merged over it. The second serves Saturday quotas for a Wednesday request.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliFolder data;
    ShippedWithout(data, kWednesdayQuotaFile, kQuotaRecordSize, 0);
    // Replaces the copied quota file with the case's stored bytes.
    ASSERT_EQ(WriteFileAtomically(data / kWednesdayQuotaFile, c.stored), "");
    server.Serve("/dl/MiQuoten.lotq", {200, Q(FileBytes(Shipped(c.served))), {}, {}});
    const CliRun run = Cli({"update", "--day", "mi", "--quotas", "--base-url", server.BaseUrl().toStdString() + "dl/",
                            "--data", data.str()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(FileBytes(data / kWednesdayQuotaFile), c.stored);
  }
}

// A draw missing inside the history is filled in; gaps no longer lists it.
TEST_F(UpdateCli, AGapIsFilledAtItsDate) {
  CliFolder data;
  ShippedWithout(data, kWednesdayFile, kDrawRecordSize, 0);
  std::vector<TGewZahlen> draws = DecodeDraws(FileBytes(Shipped(kWednesdayFile)));
  // Removing record 1000 leaves a gap inside the history rather than at its end.
  const std::string gap = DateText(draws[1000].datum);
  draws.erase(draws.begin() + 1000);
  ASSERT_EQ(WriteFileAtomically(data / kWednesdayFile, EncodeDraws(draws)), "");
  // gaps prints the missing date first: 10 characters and a newline.
  EXPECT_EQ(Cli({"gaps", "--day", "mi", "--data", data.str()}).out.substr(0, 11), gap + "\n");
  server.Serve("/dl/LoMiZahlen.tpp", {200, Q(FileBytes(Shipped(kWednesdayFile))), {}, {}});
  const CliRun run = Cli({"update", "--day", "mi", "--base-url", server.BaseUrl().toStdString() + "dl/", "--data", data.str()});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.code, 0);
  // The served file contains the removed draw, so update inserts it at its date instead of
  // appending.
  EXPECT_EQ(run.out, "Ich habe 1 fehlende Mittwochs-Ausspielung an ihrem Datum eingefügt.\n");
  EXPECT_EQ(FileBytes(data / kWednesdayFile), FileBytes(Shipped(kWednesdayFile)));
  // With no gap left, gaps starts directly with the reminder about the last stored draw.
  EXPECT_EQ(Cli({"gaps", "--day", "mi", "--data", data.str()}).out.substr(0, 47),
            "Seit der letzten gespeicherten Ausspielung vom ");
}

TEST_F(UpdateCli, FromTheOfficialResultsFileIntoAnEmptyHistory) {
  CliFolder data;
  const std::string sample = std::string(KW_SOURCE_DIR) + "/tests/fixtures/official_results_export_sample.csv";
  // Imports the official results export into an empty data folder, without --day.
  const CliRun run = Cli({"update", "--from-file", sample, "--data", data.str()});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Ich habe 2 neue Samstags-Ausspielungen übernommen (bis 06.01.2024).");
  // The same run goes on to report the Wednesday draws still missing, from 24.01.2018 on.
  EXPECT_NE(run.out.find("Es fehlen 309 Mittwochs-Ausspielungen: 24.01.2018"), std::string::npos) << run.out;
  EXPECT_EQ(DecodeDraws(FileBytes(data / kSaturdayNewFile)).size(), 2u);
  EXPECT_EQ(DecodeQuotas(FileBytes(data / kWednesdayQuotaFile)).size(), 5u);

  // A second import of the same file finds nothing newer and still exits with 0.
  const CliRun again = Cli({"update", "--from-file", sample, "--data", data.str()});
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.out.substr(0, again.out.find('\n')),
            "Die Datei enthält keine neueren Ausspielungen oder Quoten als die gespeicherten.");

  // A binary draw file given to --from-file has no line starting with a draw date, so it is
  // refused with 1.
  const CliRun html = Cli({"update", "--from-file", (data / kSaturdayNewFile).string(), "--data", data.str()});
  EXPECT_EQ(html.code, 1);
  EXPECT_EQ(html.err, "kugelwerk-cli: Die Datei LoSaNeu.tpp enthält keine gültigen Gewinnzahlen. Keine Zeile beginnt mit "
                      "dem Datum einer Ausspielung.\n\nIch übernehme nichts und breche ab.\n");
}

TEST_F(UpdateCli, GapsListsMissingDatesThenTheReminder) {
  CliFolder data;
  ShippedWithout(data, kWednesdayFile, kDrawRecordSize, 0);
  std::vector<TGewZahlen> draws = DecodeDraws(FileBytes(Shipped(kWednesdayFile)));
  draws.erase(draws.begin() + 1000);
  ASSERT_EQ(WriteFileAtomically(data / kWednesdayFile, EncodeDraws(draws)), "");
  const CliRun run = Cli({"gaps", "--day", "mi", "--data", data.str()});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out.substr(0, 11), DateText(DecodeDraws(FileBytes(Shipped(kWednesdayFile)))[1000].datum) + "\n");
  // The reminder follows right after the single missing date.
  EXPECT_EQ(run.out.substr(11, 48), "Seit der letzten gespeicherten Ausspielung vom 1");
  // All Saturday files are complete, so Saturday gaps prints only the reminder.
  const CliRun none = Cli({"gaps", "--day", "sa", "--data", data.str()});
  EXPECT_EQ(none.out.substr(0, 47), "Seit der letzten gespeicherten Ausspielung vom ");
}

TEST_F(UpdateCli, BadArguments) {
  // Each set is an argument error with exit code 2: a missing or unknown day, a non-HTTP base URL,
  // --from-file with --day, a repeated --quotas, a missing value, --quotas for gaps, and gaps
  // without a day.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"update"},
           {"update", "--day", "so"},
           {"update", "--day", "sa", "--base-url", "ftp://x/"},
           {"update", "--day", "sa", "--from-file", "x.csv"},
           {"update", "--day", "sa", "--quotas", "--quotas"},
           {"update", "--day", "sa", "--data"},
           {"gaps", "--day", "sa", "--quotas"},
           {"gaps"},
       }) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.code, 2) << args.back();
    EXPECT_EQ(run.err.rfind("kugelwerk-cli: ", 0), 0u);
  }
}

}  // namespace
