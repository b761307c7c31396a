// The update window against a real HTTP server on 127.0.0.1 and real files.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"
#include "common/Prompter.h"
#include "online/TFAktuell.h"
#include "settings/TFOptionen.h"
#include <QTabWidget>
#include <QTimer>
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"

namespace fs = std::filesystem;
using Response = LocalHttpServer::Response;

// Lets Response travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Response)

namespace {

// Every refusal begins with this sentence; some rows expect it alone, others with a reason
// appended after a blank line.
const QString kFailed = QStringLiteral("Die Aktualisierung hat leider nicht geklappt.");

// The same bytes serve as the server's answer and as the expected contents of the data folder
// after a merge.
QByteArray Shipped(const char* name) { return ReadAll(fs::path(KW_SHIPPED_DIR) / name); }

// Every file of the folder with its bytes.
QMap<QString, QByteArray> Snapshot(const fs::path& folder) {
  QMap<QString, QByteArray> out;
  // Only regular files are listed, so comparing two snapshots catches an added, removed or changed
  // file but ignores subfolders.
  for (const QString& name : QDir(NativePath(folder)).entryList(QDir::Files)) out[name] = ReadAll(folder / name.toStdString());
  return out;
}

// The shipped history in the data folder, without the last `drop` records of one file.
void Seed(AppState& state, const char* shortened, int recordSize, int drop) {
  // All five shipped files are written first; the named one is then overwritten with its last drop
  // records cut off, for example 3 × 40 = 120 bytes of Wednesday draws, so the server's full copy
  // brings exactly those records as new. A null name leaves every file complete.
  for (const char* name : {kw::kSaturdayBaseFile, kw::kSaturdayNewFile, kw::kWednesdayFile, kw::kSaturdayQuotaFile,
                           kw::kWednesdayQuotaFile})
    WriteAll(state.DataFile(name), Shipped(name));
  if (shortened) WriteAll(state.DataFile(shortened), Shipped(shortened).chopped(recordSize * drop));
}

// Reads both quota files into the state's day tables, which constructing TFAuswertung leaves
// empty, as officialResultsFileAppendsToTheQuotaFiles checks, so merges and comparisons see the
// stored quotas.
void LoadQuotas(AppState& state) {
  for (bool saturday : {true, false}) {
    const QByteArray b = ReadAll(state.DataFile(saturday ? kw::kSaturdayQuotaFile : kw::kWednesdayQuotaFile));
    (state.Day(saturday).quotas) = kw::DecodeQuotas(kw::Bytes(b.begin(), b.end()));
  }
}

// One update button: its object name, the path under /downloads/ that the server answers, the file
// in the data folder and the size of one record in bytes.
struct Kind {
  const char* button;
  const char* serverFile;
  const char* dataFile;
  int recordSize;
};
// Rows 0 and 1 are the draw files, 2 and 3 the quota files; data rows pass these indices as kind,
// and kind < 2 marks draws.
const Kind kKinds[] = {
    {"BAktMi", "LoMiZahlen.tpp", "LoMiZahlen.tpp", 40},
    {"BAktSa", "LoSaNeu.tpp", "LoSaNeu.tpp", 40},
    {"BQuoAktMi", "MiQuoten.lotq", "MiQuoten.lotq", 168},
    {"BQuoAktSa", "SaQuoten.lotq", "SaQuoten.lotq", 168},
};

}  // namespace

// Most tests build their own environment and LocalHttpServer, point downloadBaseUrl at its
// /downloads/ path and connect DrawsMerged to the main window so merged draws show in its lists.
class TestAktuell : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      qunsetenv(name);
    qputenv("no_proxy", "127.0.0.1,localhost");
  }

  void mergesExactlyTheNewRecords_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("Mittwoch, Zahlen") << 0 << "Ich habe 3 neue Mittwochs-Ausspielungen übernommen (bis 19.08.2026).";
    QTest::newRow("Samstag, Zahlen") << 1 << "Ich habe 3 neue Samstags-Ausspielungen übernommen (bis 22.08.2026).";
    QTest::newRow("Mittwoch, Quoten")
        << 2 << "Ich habe die Quoten von 3 neuen Mittwochs-Ausspielungen übernommen (bis 13.05.2026).";
    QTest::newRow("Samstag, Quoten")
        << 3 << "Ich habe die Quoten von 3 neuen Samstags-Ausspielungen übernommen (bis 09.05.2026).";
  }
  void mergesExactlyTheNewRecords() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    const Kind& k = kKinds[kind];
    TestEnv env;
    // With three records cut from the file of this kind, the server's full file brings exactly
    // three new ones.
    Seed(*env.state, k.dataFile, k.recordSize, 3);
    LocalHttpServer server;
    server.Serve(QByteArray("/downloads/") + k.serverFile, {200, Shipped(k.serverFile), {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    TFAuswertung main(*env.state);
    LoadQuotas(*env.state);
    // The list sizes are taken before the update so their growth can be checked.
    const int wednesdayItems = main.ComboNr1->count(), saturdayItems = main.comboNr->count();
    QVERIFY(main.actOnline->isEnabled());
    main.actOnline->trigger();  // as the menu opens it
    QVERIFY(env.state->windows.aktuell);
    TFAktuell& w = *env.state->windows.aktuell;
    QVERIFY(w.isVisible());

    w.findChild<QPushButton*>(k.button)->click();

    QCOMPARE(env.prompter.Texts(), QStringList{message});
    // The updated file must equal the shipped file byte for byte, so the three records were
    // appended whole and nothing else changed.
    QCOMPARE(Snapshot(env.state->folders.data).value(k.dataFile), Shipped(k.dataFile));
    // The loop covers the updated file too; all five must now equal their shipped copies.
    for (const char* other : {"LoSaBasis.tpp", "LoSaNeu.tpp", "LoMiZahlen.tpp", "SaQuoten.lotq", "MiQuoten.lotq"})
      QCOMPARE(ReadAll(env.state->DataFile(other)), Shipped(other));
    // The main window lists the new draws.
    QCOMPARE(main.ComboNr1->count(), wednesdayItems + (kind == 0 ? 3 : 0));
    // The Saturday list grows by 3 only for kind 1; quota updates leave both lists as they were.
    QCOMPARE(main.comboNr->count(), saturdayItems + (kind == 1 ? 3 : 0));
    // left(47) is exactly the length of this prefix, so any date may follow it.
    QCOMPARE(w.LLueckenMi->text().left(47), QStringLiteral("Seit der letzten gespeicherten Ausspielung vom "));
  }

  // Nothing a bad server sends reaches the data folder.
  void badAnswersLeaveTheDataFolderUntouched_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Response>("response");
    QTest::addColumn<QString>("message");
    // Whole "records" of 40 bytes: only the dates give it away.
    QByteArray html = "<!DOCTYPE html><html><head><title>Anmeldung</title></head><body>" + QByteArray(6000, '.');
    // Pads the page to a whole number of 40-byte records: the head is 64 bytes, with 6000 dots
    // 6064, and (6064 + 14) % 40 = 38, so 2 dots go in and the page is 6080 bytes; a remainder of
    // 0 would add 40 dots and still give a multiple.
    html += QByteArray(40 - (html.size() + 14) % 40, '.') + "</body></html>";
    for (int kind = 0; kind < 4; ++kind) {
      const Kind& k = kKinds[kind];
      const bool draws = kind < 2;
      // Formats the size with German grouping, so 6080 shows as 6.080; quota refusals add that the
      // stored quotas stay as they are.
      const auto sizeMessage = [draws](qsizetype size) {
        return draws ? kFailed + QStringLiteral("\n\nDie heruntergeladene Datei enthält keine gültigen Ausspielungen. "
                                                "Ihre Größe von %1 Bytes ist kein Vielfaches von 40 Bytes.\n\nIch breche ab.")
                                     .arg(QLocale(QLocale::German).toString(size))
                     : kFailed + QStringLiteral("\n\nDie heruntergeladene Datei enthält keine gültigen Gewinnquoten. Ihre "
                                                "Größe von %1 Bytes ist kein Vielfaches von 168 Bytes.\n\nDie "
                                                "gespeicherten Quoten bleiben, wie sie sind. Ich breche ab.")
                                     .arg(QLocale(QLocale::German).toString(size));
      };
      // The 6080-byte page passes the size check for 40-byte draws and is refused on its first
      // date, but 6080 is not a multiple of 168, so the quota kinds refuse it on size.
      const QString refused = draws ? kFailed + "\n\nDie heruntergeladene Datei enthält keine gültigen Ausspielungen. "
                                                "Datensatz 1 hat kein gültiges Datum.\n\nIch breche ab."
                                    : sizeMessage(html.size());
      // A shipped file of whole records cut by 7 bytes leaves a remainder of 33 for 40-byte
      // records and 161 for 168-byte ones, so it is refused on size.
      const QByteArray cut = Shipped(k.serverFile).chopped(7);
      const QString cutMessage = sizeMessage(cut.size());
      // An empty body and a 404 get only the lead sentence, with no reason.
      QTest::addRow("%s, empty body", k.button) << kind << Response{200, {}, {}, {}} << kFailed;
      QTest::addRow("%s, a web page with 200", k.button) << kind << Response{200, html, {}, {}} << refused;
      QTest::addRow("%s, 404", k.button) << kind << Response{404, html, {}, {}} << kFailed;
      QTest::addRow("%s, a truncated record", k.button) << kind << Response{200, cut, {}, {}} << cutMessage;
      // This row relies on the 800 ms stall timeout the test sets and ends in the plain failure.
      QTest::addRow("%s, slow", k.button) << kind << Response{200, Shipped(k.serverFile).left(100), {}, 200000, true}
                                         << kFailed;
    }
  }
  void badAnswersLeaveTheDataFolderUntouched() {
    QFETCH(int, kind);
    QFETCH(Response, response);
    QFETCH(QString, message);
    const Kind& k = kKinds[kind];
    TestEnv env;
    Seed(*env.state, k.dataFile, k.recordSize, 3);
    LocalHttpServer server;
    server.Serve(QByteArray("/downloads/") + k.serverFile, response);
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    // A short stall timeout keeps the slow row from holding up the test.
    env.state->downloadStallTimeoutMs = 800;
    TFAuswertung main(*env.state);
    LoadQuotas(*env.state);
    const auto before = Snapshot(env.state->folders.data);
    // Draws and quotas in memory are kept as well as the files, since a refusal must leave both.
    const auto draws = std::make_pair(env.state->Day(DrawDay::Saturday).draws, env.state->Day(DrawDay::Wednesday).draws);
    const auto quotas = std::make_pair(env.state->Day(DrawDay::Saturday).quotas, env.state->Day(DrawDay::Wednesday).quotas);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);

    w.findChild<QPushButton*>(k.button)->click();

    // Exactly one request: a bad answer is not retried.
    QCOMPARE(server.RequestCount(), 1);
    QCOMPARE(env.prompter.Texts(), QStringList{message});
    QCOMPARE(Snapshot(env.state->folders.data), before);
    QVERIFY(draws == std::make_pair(env.state->Day(DrawDay::Saturday).draws, env.state->Day(DrawDay::Wednesday).draws));
    QVERIFY(quotas == std::make_pair(env.state->Day(DrawDay::Saturday).quotas, env.state->Day(DrawDay::Wednesday).quotas));
  }

  // A download that brings nothing says so and leaves every file; no question is asked. A shorter
  // quota file once replaced the newer quotas when the question was answered with "Ja".
  void nothingNewSaysSoAndChangesNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("Mittwoch, Zahlen") << 0 << "Es gibt keine neueren Mittwochs-Ausspielungen.";
    QTest::newRow("Samstag, Zahlen") << 1 << "Es gibt keine neueren Samstags-Ausspielungen.";
    QTest::newRow("Mittwoch, Quoten") << 2 << "Es gibt keine neueren Quoten der Mittwochs-Ausspielungen.";
    QTest::newRow("Samstag, Quoten") << 3 << "Es gibt keine neueren Quoten der Samstags-Ausspielungen.";
  }
  void nothingNewSaysSoAndChangesNothing() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    const Kind& k = kKinds[kind];
    TestEnv env;
    Seed(*env.state, nullptr, 0, 0);
    LocalHttpServer server;
    // The server has only the first ten records, all of them already stored, so nothing is newer.
    server.Serve(QByteArray("/downloads/") + k.serverFile, {200, Shipped(k.serverFile).left(k.recordSize * 10), {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    TFAuswertung main(*env.state);
    const auto before = Snapshot(env.state->folders.data);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);
    // A Yes is queued in case a question comes; the single expected message rules out the
    // question, and the snapshot rules out a file replaced after it.
    env.prompter.answers = {Prompter::Answer::Yes};

    w.findChild<QPushButton*>(k.button)->click();

    QCOMPARE(env.prompter.Texts(), QStringList{message});
    QCOMPARE(Snapshot(env.state->folders.data), before);
  }

  // A missing draw inside the history is put in at its date; the gap line goes.
  void aDownloadFillsAGap() {
    TestEnv env;
    Seed(*env.state, nullptr, 0, 0);
    const QByteArray shipped = Shipped("LoMiZahlen.tpp");
    std::vector<kw::TGewZahlen> draws = kw::DecodeDraws(kw::Bytes(shipped.begin(), shipped.end()));
    // The removed record lies inside the history, not at its end, so the download must insert
    // rather than append.
    const kw::DateValue gap = draws[900].datum;
    draws.erase(draws.begin() + 900);
    const kw::Bytes stored = kw::EncodeDraws(draws);
    WriteAll(env.state->DataFile("LoMiZahlen.tpp"), QByteArray(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size())));
    LocalHttpServer server;
    server.Serve("/downloads/LoMiZahlen.tpp", {200, Shipped("LoMiZahlen.tpp"), {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    TFAuswertung main(*env.state);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);
    // Before the download the gap label names the single missing draw by its date.
    QVERIFY(w.LLueckenMi->text().startsWith(QStringLiteral("Es fehlt 1 Mittwochs-Ausspielung: ") + QString::fromStdString(kw::DateText(gap))));
    const int items = main.ComboNr1->count();

    w.BAktMi->click();

    QCOMPARE(env.prompter.Texts(), QStringList{"Ich habe 1 fehlende Mittwochs-Ausspielung an ihrem Datum eingefügt."});
    // The file is whole again, byte for byte like the shipped one, so the draw went in at its date
    // and not at the end.
    QCOMPARE(ReadAll(env.state->DataFile("LoMiZahlen.tpp")), Shipped("LoMiZahlen.tpp"));
    QCOMPARE(main.ComboNr1->count(), items + 1);
    // List items are numbered from 1, so index 900 reads 901 with the restored date.
    QCOMPARE(main.ComboNr1->itemText(900), QStringLiteral("901: ") + QString::fromStdString(kw::DateText(gap)));
    QVERIFY(!w.LLueckenMi->text().contains(QStringLiteral("Es fehlt")));
  }

  // The automatic check merges as the buttons do, and says why when it refuses a file.
  void automaticCheckReportsARefusal() {
    TestEnv env;
    Seed(*env.state, "LoMiZahlen.tpp", 40, 3);
    LocalHttpServer server;
    server.Serve("/downloads/LoMiZahlen.tpp", {200, Shipped("LoSaNeu.tpp"), {}, {}});  // the Saturday file
    const QByteArray shippedQuotas = Shipped("MiQuoten.lotq");
    // The served quotas differ from the stored ones in one amount for one date, so the download
    // contradicts the stored record.
    kw::QuotaTable quotas = kw::DecodeQuotas(kw::Bytes(shippedQuotas.begin(), shippedQuotas.end()));
    quotas[5].W[7] += 10000;  // one euro more in class 8
    const kw::Bytes served = kw::EncodeQuotas(quotas);
    server.Serve("/downloads/MiQuoten.lotq",
                 {200, QByteArray(reinterpret_cast<const char*>(served.data()), qsizetype(served.size())), {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->options.autoCheckMi = true;
    env.state->isOnline = [] { return true; };
    TFAuswertung main(*env.state);
    const auto before = Snapshot(env.state->folders.data);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);

    w.RunAutomaticCheck(kw::Now());

    // Both files are requested and both refusals are reported, each with its reason.
    QCOMPARE(server.RequestCount(), 2);
    const QStringList texts = env.prompter.Texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], kFailed + "\n\nDie heruntergeladene Datei enthält keine gültigen Ausspielungen. Datensatz 1 vom "
                                 "08.10.2005 liegt nicht auf einem Mittwoch.\n\nIch breche ab.");
    QVERIFY2(texts[1].startsWith(kFailed + "\n\nDie heruntergeladene Datei MiQuoten.lotq passt nicht zu den gespeicherten "
                                           "Quoten: Für den " + QString::fromStdString(kw::DateText(quotas[5].datum)) +
                                           " sind andere Quoten gespeichert (Gewinnklasse 8: "),
             qPrintable(texts[1]));
    QCOMPARE(Snapshot(env.state->folders.data), before);
  }

  void offlineClicksOnlySayWhy() {
    TestEnv env;
    Seed(*env.state, nullptr, 0, 0);
    LocalHttpServer server;
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    TFAuswertung main(*env.state);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);
    // The isOnline override is not set here, and each click must stop with the offline message
    // before any request reaches the server.
    for (QPushButton* b : {w.BAktMi, w.BQuoAktSa}) b->click();
    const QString offline = QStringLiteral("Für die Aktualisierung muss eine Verbindung zum Internet bestehen.");
    QCOMPARE(env.prompter.Texts(), (QStringList{offline, offline}));
    QCOMPARE(server.RequestCount(), 0);
  }

  // The draw update runs on the eighth day after the last draw, not the seventh; the quota
  // update compares with the draw the update brought.
  void automaticCheckOnTheEighthDay() {
    TestEnv env;
    // Only the last Wednesday draw is missing, which the server's full file brings back.
    Seed(*env.state, "LoMiZahlen.tpp", 40, 1);
    LocalHttpServer server;
    server.Serve("/downloads/LoMiZahlen.tpp", {200, Shipped("LoMiZahlen.tpp"), {}, {}});
    server.Serve("/downloads/MiQuoten.lotq", {200, Shipped("MiQuoten.lotq"), {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->options.autoCheckMi = true;
    env.state->isOnline = [] { return true; };
    TFAuswertung main(*env.state);
    const kw::DateValue last = env.state->Day(DrawDay::Wednesday).draws.back().datum;  // 12.08.2026
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);

    // 7.99 days after the last draw is still too early: no request.
    w.RunAutomaticCheck(last + 7.99);
    QCOMPARE(server.RequestCount(), 0);

    w.RunAutomaticCheck(last + 8);
    QCOMPARE(server.RequestCount("/downloads/LoMiZahlen.tpp"), 1);
    QCOMPARE(server.RequestCount("/downloads/MiQuoten.lotq"), 0);  // the new draw is from 19.08.
    QCOMPARE(ReadAll(env.state->DataFile("LoMiZahlen.tpp")), Shipped("LoMiZahlen.tpp"));
    // The merged draw is one week after the old last one.
    QCOMPARE(env.state->Day(DrawDay::Wednesday).draws.back().datum, last + 7);
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(w.LStatus->text(), QStringLiteral("Die automatische Prüfung für Mittwoch ist aktiviert."));
    QCOMPARE(w.LStatus2->text(), QStringLiteral("Die automatische Prüfung für Samstag ist deaktiviert."));

    // A failed automatic run says nothing; offline the quotas are not even asked for.
    server.Serve("/downloads/LoMiZahlen.tpp", {404, {}, {}, {}});
    env.state->isOnline = [] { return false; };
    // Nine days after the new last draw is again past the threshold; the draw file is requested
    // although isOnline reports false, and only the quota request is left out.
    w.RunAutomaticCheck(last + 7 + 9);
    QCOMPARE(server.RequestCount("/downloads/LoMiZahlen.tpp"), 2);
    QCOMPARE(server.RequestCount("/downloads/MiQuoten.lotq"), 0);
    QVERIFY(env.prompter.messages.isEmpty());
  }

  void officialResultsFileIntoAnEmptyHistory() {
    TestEnv env;
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    env.prompter.messages.clear();  // the questions for the missing draw files
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);
    env.prompter.fileNames << QStringLiteral(KW_SOURCE_DIR "/tests/fixtures/official_results_export_sample.csv");

    w.actAusDatei->trigger();

    // Both days merge in one run and are reported in a single message, Saturday first.
    QCOMPARE(env.prompter.messages.size(), 1);
    QVERIFY2(env.prompter.LastText().startsWith(
                 "Ich habe 2 neue Samstags-Ausspielungen übernommen (bis 06.01.2024).\n"
                 "Ich habe 5 neue Mittwochs-Ausspielungen übernommen (bis 03.01.2024).\n"),
             qPrintable(env.prompter.LastText()));
    QCOMPARE(main.ComboNr1->count(), 5);
    QCOMPARE(main.comboNr->count(), 2);
    // Two Saturday records of 40 bytes each give 80 bytes.
    QCOMPARE(ReadAll(env.state->DataFile("LoSaNeu.tpp")).size(), 80);
    QVERIFY(w.LLueckenMi->text().startsWith(QStringLiteral("Es fehlen ")));
    // The long gap list wraps over several lines and every line fits in the window.
    w.show();
    QApplication::processEvents();
    // Each gap label must be at least as tall as heightForWidth asks for at its width, so no
    // wrapped line is clipped.
    for (QLabel* gaps : {w.LLueckenMi, w.LLueckenSa})
      QVERIFY2(gaps->height() >= gaps->heightForWidth(gaps->width()),
               qPrintable(QStringLiteral("%1 < %2 (window %3)").arg(gaps->height()).arg(gaps->heightForWidth(gaps->width())).arg(w.height())));
  }

  // The quota window has not loaded the quota files: the merge appends to the files all the same.
  void officialResultsFileAppendsToTheQuotaFiles() {
    TestEnv env;
    Seed(*env.state, nullptr, 0, 0);
    const QByteArray shipped = Shipped("MiQuoten.lotq");
    const kw::QuotaTable all = kw::DecodeQuotas(kw::Bytes(shipped.begin(), shipped.end()));
    // upTo counts the shipped Wednesday quota records dated before 3 January 2024, and the stored
    // file keeps only those.
    int upTo = 0;
    while (all[static_cast<std::size_t>(upTo)].datum < kw::DateFromYmd(2024, 1, 3)) ++upTo;
    WriteAll(env.state->DataFile("MiQuoten.lotq"), shipped.left(upTo * 168));
    TFAuswertung main(*env.state);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);
    // The day table in memory is empty, so the merge has to work on the files.
    QVERIFY(env.state->Day(DrawDay::Wednesday).quotas.empty());

    QVERIFY(w.MergeResultsFile(QStringLiteral(KW_SOURCE_DIR "/tests/fixtures/official_results_export_sample.csv")));

    QCOMPARE(env.prompter.Texts(),
             QStringList{"Ich habe die Quoten von 1 neuen Mittwochs-Ausspielung übernommen (bis 03.01.2024)."});
    // The file grows by exactly one 168-byte record, identical to the shipped record that follows
    // the kept ones.
    QCOMPARE(ReadAll(env.state->DataFile("MiQuoten.lotq")), shipped.left((upTo + 1) * 168));
    // The Saturday quota file must stay as shipped.
    QCOMPARE(ReadAll(env.state->DataFile("SaQuoten.lotq")), Shipped("SaQuoten.lotq"));
  }

  // "Einstellung ändern" shows the options on their first page; the status lines follow them.
  void einstellungAendernShowsTheOptionsFirstPage() {
    TestEnv env;
    Seed(*env.state, nullptr, 0, 0);
    TFAuswertung main(*env.state);
    TFOptionen options(*env.state, &main);
    // Registered in the shared state so the update window can find this options window.
    env.state->windows.optionen = &options;
    // The last page is shown first, so landing on Tab1 shows that the button switched pages.
    options.PC1->setCurrentIndex(options.PC1->count() - 1);
    TFAktuell w(*env.state);
    connect(&w, &TFAktuell::DrawsMerged, &main, &TFAuswertung::ShowMergedDraws);
    QCOMPARE(w.LStatus2->text(), QStringLiteral("Die automatische Prüfung für Samstag ist deaktiviert."));
    bool firstPage = false;
    // The timer fires while the options window runs after the click; it records whether the first
    // page is shown, sets the Saturday option as saving would and closes the window.
    QTimer::singleShot(0, &options, [&] {
      firstPage = options.isVisible() && options.PC1->currentWidget() == options.Tab1;
      env.state->options.autoCheckSa = true;  // as saving the checked box does
      options.reject();
    });

    w.BEinstellung->click();

    QVERIFY(firstPage);
    // Both status lines are read after the options window closes and must follow the changed
    // option.
    QCOMPARE(w.LStatus2->text(), QStringLiteral("Die automatische Prüfung für Samstag ist aktiviert."));
    QCOMPARE(w.LStatus->text(), QStringLiteral("Die automatische Prüfung für Mittwoch ist deaktiviert."));
  }
};

KW_QTEST_MAIN(TestAktuell)
#include "tst_aktuell.moc"
