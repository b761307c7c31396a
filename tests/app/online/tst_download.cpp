// Downloads over real HTTP from a server on 127.0.0.1 into real files.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "common/WebAddress.h"
#include "data/DrawHistory.h"
#include "online/Download.h"

namespace fs = std::filesystem;
using Response = LocalHttpServer::Response;

// Registers Response as a Qt meta-type so QFETCH can carry whole server answers as a column of
// test data.
Q_DECLARE_METATYPE(Response)

namespace {

// These texts are compared word for word with what the prompter received. The offline text is
// expected when isOnline reports false, and the failure text when the server answers 404.
const char* const kOfflineText = "Für den Download muss eine Verbindung zum Internet bestehen.\n\nIch breche erst einmal ab.";
const char* const kFailedText = "Das Herunterladen hat leider nicht geklappt.";

// Lists only regular files, sorted by name, so a comparison with a QStringList does not depend on
// directory order. A directory such as the "tmp.tmp" folder made in one test never shows up here.
QStringList FilesIn(const fs::path& folder) { return QDir(NativePath(folder)).entryList(QDir::Files, QDir::Name); }

// count Wednesday draws from 06.12.2000 on, as a draw file.
QByteArray DrawFile(int count) {
  // Each draw gets Nr from 1 and a date 7 days after the previous one. The last GZ value cycles
  // through 40..48 and SZ through 0..9, so neighbouring records differ. DrawFile(12) encodes to
  // 480 bytes, which matches the 479 reported once one byte is chopped.
  kw::DrawTable draws;
  for (int i = 0; i < count; ++i) {
    kw::TGewZahlen d;
    d.Nr = i + 1;
    d.datum = kw::DateFromYmd(2000, 12, 6) + 7 * i;
    d.GZ = {3, 11, 19, 27, 35, static_cast<std::uint8_t>(40 + i % 9)};
    d.SZ = static_cast<std::uint8_t>(i % 10);
    draws.push_back(d);
  }
  const kw::Bytes bytes = kw::EncodeDraws(draws);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A captive portal's sign-in page of 264 "records".
QByteArray PortalPage() {
  // Pads past the target, then truncates to 264*40-14 = 10546 bytes. The 14-byte "</body></html>"
  // brings the page to 10560 = 264*40, a whole number of 40-byte records. So the size test passes,
  // and only the record content can reject the page.
  QByteArray page = "<!DOCTYPE html><html><head><title>Anmeldung</title></head><body>";
  while (page.size() < 264 * 40 - 14) page += "<p>Bitte melden Sie sich am WLAN an.</p>";
  page.truncate(264 * 40 - 14);
  return page + "</body></html>";
}

// Timers fire while DownloadFile or DownloadDataFile is still running, so those calls must process
// events. This lookup lets a timer reach the dialog they show, and it returns nullptr when no
// progress dialog is visible.
QProgressDialog* VisibleProgress() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible()) return progress;
  return nullptr;
}

QByteArray BinaryBody(int size) {
  QByteArray body(size, '\0');
  // 7919 is odd, so multiplying by it is a permutation modulo 256. Every byte value 0..255
  // therefore appears once in each run of 256 bytes, and the pattern repeats with period 256.
  for (int i = 0; i < size; ++i) body[i] = static_cast<char>((static_cast<unsigned>(i) * 7919u) & 0xFFu);
  return body;
}

}  // namespace

class TestDownload : public QObject {
  Q_OBJECT

 private slots:
  // Both lower- and upper-case spellings are cleared, because tools read either. no_proxy covers
  // the case where a proxy is still configured elsewhere.
  void initTestCase() {
    // A developer's proxy must not take the requests to 127.0.0.1.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      qunsetenv(name);
    qputenv("no_proxy", "127.0.0.1,localhost");
  }

  void replacesDestinationWithWholeBody_data() {
    QTest::addColumn<QByteArray>("body");
    // Four bytes are accepted here, while the three-byte answer in
    // refusedAnswerLeavesDestinationAlone is refused. Together these rows bracket the smallest
    // body that is kept.
    QTest::newRow("exactly four bytes") << QByteArray("\x00\x01\x02\x03", 4);
    // 300*1024+17 = 307217 bytes, deliberately not a round size, so the last chunk read is a
    // partial one.
    QTest::newRow("binary, many chunks") << BinaryBody(300 * 1024 + 17);
  }
  void replacesDestinationWithWholeBody() {
    QFETCH(QByteArray, body);
    TestEnv env;
    LocalHttpServer server;
    QVERIFY(server.IsListening());
    server.Serve("/downloads/LoSaNeu.tpp", {200, body, {}, {}});
    const fs::path destination = env.state->folders.temp / "LoSaNeu.tpp";
    // If the new body were written over the old file without truncating it, trailing 'x' bytes
    // would remain and the comparison below would fail.
    WriteAll(destination, QByteArray(400 * 1024, 'x'));  // longer than any new body
    // What once blocked every download: another user's "tmp.tmp" that we may not replace.
    fs::create_directory(env.state->folders.temp / "tmp.tmp");

    QVERIFY(DownloadFile(*env.state, server.Url("/downloads/LoSaNeu.tpp"), destination));

    QCOMPARE(ReadAll(destination), body);
    // One request with the "Kugelwerk" user agent. The count of 1 shows the download did not
    // retry.
    QCOMPARE(server.LastUserAgent(), QByteArray("Kugelwerk"));
    QCOMPARE(server.RequestCount(), 1);
    QCOMPARE(FilesIn(env.state->folders.temp), QStringList{"LoSaNeu.tpp"});  // nothing left behind
    QVERIFY(env.prompter.messages.isEmpty());
  }

  // Refused answers leave the destination as it was: old content kept, a missing file stays
  // missing, no half-written or temporary file beside it.
  void refusedAnswerLeavesDestinationAlone_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("destinationExists");
    // The page is well over 2000 bytes, so a 404 is refused for its status and not for being
    // short.
    const QByteArray html = "<html><head><title>404 Not Found</title></head><body>" + QByteArray(2000, '.') + "</body></html>";
    const QList<QPair<const char*, Response>> cases = {
        {"empty body", {200, {}, {}, {}}},
        {"three bytes", {200, "abc", {}, {}}},
        {"404 with a long page", {404, html, {}, {}}},
        {"500 with a body", {500, BinaryBody(5000), {}, {}}},
        {"300 without a place to go", {300, BinaryBody(5000), {}, {}}},
        {"transfer cut short", {200, BinaryBody(1000), {}, 50000}},
        {"beyond the download limit", {200, QByteArray(static_cast<qsizetype>(kw::kMaxDownloadBytes) + 1, 'x'), {}, {}}},
    };
    // Each case becomes two rows, one with the destination present and one without, giving 14
    // rows.
    for (const auto& [name, response] : cases) {
      QTest::addRow("%s, destination exists", name) << response << true;
      QTest::addRow("%s, destination missing", name) << response << false;
    }
  }
  void refusedAnswerLeavesDestinationAlone() {
    QFETCH(Response, response);
    QFETCH(bool, destinationExists);
    TestEnv env;
    LocalHttpServer server;
    server.Serve("/downloads/LoMiZahlen.tpp", response);
    const fs::path destination = env.state->folders.data / "LoMiZahlen.tpp";
    const QByteArray old = BinaryBody(4000);
    // The old content is 4000 bytes, so it is distinguishable from every body served in these
    // cases.
    if (destinationExists) WriteAll(destination, old);
    // A probe left by an earlier download must not make a short answer look long enough.
    WriteAll(env.state->folders.temp / "tmp.tmp", "an earlier, long download");

    QVERIFY(!DownloadFile(*env.state, server.Url("/downloads/LoMiZahlen.tpp"), destination));

    QCOMPARE(server.RequestCount(), 1);
    if (destinationExists) {
      QCOMPARE(ReadAll(destination), old);
      QCOMPARE(FilesIn(env.state->folders.data), QStringList{"LoMiZahlen.tpp"});
    } else {
      QVERIFY(FilesIn(env.state->folders.data).isEmpty());
    }
    // The earlier "tmp.tmp" must survive unchanged and be the only file in the temp folder.
    QCOMPARE(FilesIn(env.state->folders.temp), QStringList{"tmp.tmp"});  // no probe of ours stays
  }

  void followsRedirect() {
    TestEnv env;
    LocalHttpServer server;
    const QByteArray body = BinaryBody(2048);
    // The 302 carries a relative location. The counts below require exactly one request to each
    // path, so a redirect is followed once and the HTML body of the 302 is not saved.
    server.Serve("/downloads/SaQuoten.lotq", {302, "<html>moved</html>", "/mirror/SaQuoten.lotq", {}});
    server.Serve("/mirror/SaQuoten.lotq", {200, body, {}, {}});
    const fs::path destination = env.state->folders.temp / "tempSaQuo.lotq";

    QVERIFY(DownloadFile(*env.state, server.Url("/downloads/SaQuoten.lotq"), destination));

    QCOMPARE(ReadAll(destination), body);
    QCOMPARE(server.RequestCount("/downloads/SaQuoten.lotq"), 1);
    QCOMPARE(server.RequestCount("/mirror/SaQuoten.lotq"), 1);
  }

  void refusedConnectionFails() {
    TestEnv env;
    const fs::path destination = env.state->folders.data / "LoSaNeu.tpp";
    WriteAll(destination, "old draws");
    // Nothing listens on this port, so the connection is refused before any HTTP exchange takes
    // place.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/downloads/LoSaNeu.tpp").arg(LocalHttpServer::UnusedPort()));

    QVERIFY(!DownloadFile(*env.state, url, destination));

    QCOMPARE(ReadAll(destination), QByteArray("old draws"));
  }

  // A missing data file reaches the data folder only when it is what its name says.
  void downloadDataFile_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("messages");
    // DrawFile(12) is 480 bytes, and chopping one byte leaves 479, the size quoted in the "partial
    // last record" message.
    const QByteArray draws = DrawFile(12);
    QByteArray cut = draws;
    cut.chop(1);
    QTest::newRow("offline") << false << 200 << draws << QStringList{QString::fromUtf8(kOfflineText)};
    QTest::newRow("online, served") << true << 200 << draws << QStringList{};
    QTest::newRow("online, not found") << true << 404 << draws << QStringList{QString::fromUtf8(kFailedText)};
    // A status of 200 alone is not enough: the portal page has a valid size, but record 1 has no
    // valid date.
    QTest::newRow("a web page with status 200")
        << true << 200 << PortalPage()
        << QStringList{QStringLiteral("Die heruntergeladene Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen. "
                                      "Datensatz 1 hat kein gültiges Datum.\n\nIch verwerfe sie und breche ab.")};
    // 40*12 = 480 bytes passes the multiple-of-40 test, so the invalid date of record 1 is what
    // rejects it.
    QTest::newRow("binary bytes with status 200")
        << true << 200 << BinaryBody(40 * 12)
        << QStringList{QStringLiteral("Die heruntergeladene Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen. "
                                      "Datensatz 1 hat kein gültiges Datum.\n\nIch verwerfe sie und breche ab.")};
    QTest::newRow("a partial last record")
        << true << 200 << cut
        << QStringList{QStringLiteral("Die heruntergeladene Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen. "
                                      "Ihre Größe von 479 Bytes ist kein Vielfaches von 40 Bytes.\n\nIch verwerfe sie "
                                      "und breche ab.")};
    // Adding one 40-byte record to kMaxDrawFileBytes goes past the limit reported as 800.000 bytes
    // in the message.
    QTest::newRow("huge")
        << true << 200 << QByteArray(static_cast<qsizetype>(kw::kMaxDrawFileBytes) + 40, '\0')
        << QStringList{QStringLiteral("Die heruntergeladene Datei LoMiZahlen.tpp enthält keine gültigen Ausspielungen. "
                                      "Sie ist größer als 800.000 Bytes.\n\nIch verwerfe sie und breche ab.")};
  }
  void downloadDataFile() {
    QFETCH(bool, online);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, messages);
    TestEnv env;
    LocalHttpServer server;
    server.Serve("/downloads/LoMiZahlen.tpp", {status, body, {}, {}});
    // The base URL ends in "downloads/", so the file name is appended to form
    // /downloads/LoMiZahlen.tpp.
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [online] { return online; };

    // DownloadDataFile is expected to return true exactly when a message was shown. Every row with
    // messages must also leave the data folder empty.
    QCOMPARE(DownloadDataFile(*env.state, "LoMiZahlen.tpp"), !messages.isEmpty());

    QCOMPARE(env.prompter.Texts(), messages);
    // When offline, the download stops before any request reaches the server.
    QCOMPARE(server.RequestCount(), online ? 1 : 0);
    if (!messages.isEmpty())
      QVERIFY(FilesIn(env.state->folders.data).isEmpty());
    else
      QCOMPARE(ReadAll(env.state->folders.data / "LoMiZahlen.tpp"), body);
  }

  // A server that accepts and then sends nothing: a progress window with "Abbrechen" shows while
  // it waits, and the download gives up after the stall time-out.
  void stalledServerTimesOutWithProgressShown() {
    TestEnv env;
    LocalHttpServer server;
    server.Serve("/downloads/LoSaBasis.tpp", {200, DrawFile(3).left(50), {}, 120, true});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    // The stall time-out is set to 1500 ms, and the message below shows it as 2 seconds.
    env.state->downloadStallTimeoutMs = 1500;
    QString label, button;
    bool modal = false;
    // The timer fires at 1000 ms, before the 1500 ms stall ends, so it reads the dialog while it
    // is still visible.
    QTimer::singleShot(1000, [&] {
      if (auto* progress = VisibleProgress()) {
        label = progress->labelText();
        modal = progress->isModal();
        if (auto* b = progress->findChild<QPushButton*>()) button = b->text();
      }
    });
    QElapsedTimer clock;
    clock.start();

    QVERIFY(DownloadDataFile(*env.state, "LoSaBasis.tpp"));

    // The 20 s bound fails the test if the stall time-out never ends the wait.
    QVERIFY(clock.elapsed() < 20000);
    QCOMPARE(label, QStringLiteral("Die Datei LoSaBasis.tpp wird heruntergeladen …"));
    QCOMPARE(button, QStringLiteral("Abbrechen"));
    QVERIFY(modal);
    QCOMPARE(env.prompter.Texts(), QStringList{QStringLiteral("Das Herunterladen hat leider nicht geklappt: Der Server "
                                                              "hat 2 Sekunden lang nichts gesendet.\n\nIch breche "
                                                              "erst einmal ab.")});
    QVERIFY(FilesIn(env.state->folders.data).isEmpty());
    // The progress dialog must be gone once the call returns.
    QVERIFY(!VisibleProgress());
  }

  void abbrechenEndsTheDownloadWithoutAMessage() {
    TestEnv env;
    LocalHttpServer server;
    server.Serve("/downloads/LoSaNeu.tpp", {200, {}, {}, 4000, true});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    // The 60 s stall time-out cannot end the wait within the 20 s bound, so a pass shows that the
    // click at 800 ms ended it.
    env.state->downloadStallTimeoutMs = 60 * 1000;
    const fs::path destination = env.state->folders.data / "LoSaNeu.tpp";
    WriteAll(destination, "old draws");
    QTimer::singleShot(800, [] {
      if (auto* progress = VisibleProgress())
        if (auto* b = progress->findChild<QPushButton*>()) b->click();
    });
    QElapsedTimer clock;
    clock.start();

    QVERIFY(!DownloadFile(*env.state, server.Url("/downloads/LoSaNeu.tpp"), destination));
    QVERIFY(clock.elapsed() < 20000);
    QCOMPARE(ReadAll(destination), QByteArray("old draws"));
    // Cancelling shows no message, unlike a stall or an error status, and keeps the old file.
    QVERIFY(env.prompter.messages.isEmpty());
  }

  void baseUrlFromIni_data() {
    // A null QByteArray means no ini file is written at all. An empty but non-null value would
    // still create one.
    QTest::addColumn<QByteArray>("ini");  // null: no file at all
    QTest::addColumn<QString>("expected");
    const QString fallback = QString::fromLatin1(kDefaultDownloadBaseUrl);
    QTest::newRow("no file") << QByteArray() << fallback;
    QTest::newRow("no key") << QByteArray("[Fenster]\nLeft=10\n") << fallback;
    QTest::newRow("as given") << QByteArray("[Online]\nBaseUrl=http://127.0.0.1:8080/downloads/\n")
                              << "http://127.0.0.1:8080/downloads/";
    // CRLF line endings must parse, and a missing trailing slash is appended.
    QTest::newRow("slash added") << QByteArray("[Online]\r\nBaseUrl=https://mirror.example/kw/downloads\r\n")
                                 << "https://mirror.example/kw/downloads/";
    QTest::newRow("empty value") << QByteArray("[Online]\nBaseUrl=\n") << fallback;
    // A relative value and a non-HTTP scheme are both replaced by the fallback, just as an empty
    // value is.
    QTest::newRow("not a web address") << QByteArray("[Online]\nBaseUrl=downloads/\n") << fallback;
    QTest::newRow("other scheme") << QByteArray("[Online]\nBaseUrl=ftp://mirror.example/downloads/\n") << fallback;
  }
  void baseUrlFromIni() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    TestEnv env;
    const QString path = env.state->IniPath();
    if (!ini.isNull()) WriteAll(env.state->folders.data / kIniFileName, ini);

    // The path comes from IniPath, while the file is written under the data folder with
    // kIniFileName.
    QCOMPARE(DownloadBaseUrl(path), expected);
  }
};

KW_QTEST_MAIN(TestDownload)
#include "tst_download.moc"
