// Downloads over real HTTP from a server on 127.0.0.1 into real files.
#include <QDir>
#include <QFile>

#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "online/Download.h"

namespace fs = std::filesystem;
using Response = LocalHttpServer::Response;

Q_DECLARE_METATYPE(Response)

namespace {

const char* const kOfflineText = "Für den Download muss eine Verbindung zum Internet bestehen.\n\nIch breche erst einmal ab.";
const char* const kFailedText = "Das Herunterladen hat leider nicht geklappt.";

QString Native(const fs::path& path) { return QFile::decodeName(path.c_str()); }

QByteArray ReadAll(const fs::path& path) {
  QFile file(Native(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const fs::path& path, const QByteArray& content) {
  QFile file(Native(path));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(content), content.size());
}

QStringList FilesIn(const fs::path& folder) { return QDir(Native(folder)).entryList(QDir::Files, QDir::Name); }

QByteArray BinaryBody(int size) {
  QByteArray body(size, '\0');
  for (int i = 0; i < size; ++i) body[i] = static_cast<char>((static_cast<unsigned>(i) * 7919u) & 0xFFu);
  return body;
}

}  // namespace

class TestDownload : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A developer's proxy must not take the requests to 127.0.0.1.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      qunsetenv(name);
    qputenv("no_proxy", "127.0.0.1,localhost");
  }

  void replacesDestinationWithWholeBody_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("exactly four bytes") << QByteArray("\x00\x01\x02\x03", 4);
    QTest::newRow("binary, many chunks") << BinaryBody(300 * 1024 + 17);
  }
  void replacesDestinationWithWholeBody() {
    QFETCH(QByteArray, body);
    TestEnv env;
    LocalHttpServer server;
    QVERIFY(server.IsListening());
    server.Serve("/downloads/LoSaNeu.tpp", {200, body, {}, {}});
    const fs::path destination = env.state->folders.temp / "LoSaNeu.tpp";
    WriteAll(destination, QByteArray(400 * 1024, 'x'));  // longer than any new body

    QVERIFY(DownloadFile(*env.state, server.Url("/downloads/LoSaNeu.tpp"), destination));

    QCOMPARE(ReadAll(destination), body);
    QCOMPARE(server.LastUserAgent(), QByteArray("Kugelwerk"));
    QCOMPARE(server.RequestCount(), 1);
    QCOMPARE(FilesIn(env.state->folders.temp), (QStringList{"LoSaNeu.tpp", "tmp.tmp"}));
    QVERIFY(env.prompter.messages.isEmpty());
  }

  // Refused answers leave the destination as it was: old content kept, a missing file stays
  // missing, no half-written or temporary file beside it.
  void refusedAnswerLeavesDestinationAlone_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("destinationExists");
    const QByteArray html = "<html><head><title>404 Not Found</title></head><body>" + QByteArray(2000, '.') + "</body></html>";
    const QList<QPair<const char*, Response>> cases = {
        {"empty body", {200, {}, {}, {}}},
        {"three bytes", {200, "abc", {}, {}}},
        {"404 with a long page", {404, html, {}, {}}},
        {"500 with a body", {500, BinaryBody(5000), {}, {}}},
        {"300 without a place to go", {300, BinaryBody(5000), {}, {}}},
        {"transfer cut short", {200, BinaryBody(1000), {}, 50000}},
    };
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
  }

  void followsRedirect() {
    TestEnv env;
    LocalHttpServer server;
    const QByteArray body = BinaryBody(2048);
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
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/downloads/LoSaNeu.tpp").arg(LocalHttpServer::UnusedPort()));

    QVERIFY(!DownloadFile(*env.state, url, destination));

    QCOMPARE(ReadAll(destination), QByteArray("old draws"));
  }

  void downloadDataFile_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("offline") << false << 200 << true << QStringList{QString::fromUtf8(kOfflineText)};
    QTest::newRow("online, served") << true << 200 << false << QStringList{};
    QTest::newRow("online, not found") << true << 404 << true << QStringList{QString::fromUtf8(kFailedText)};
  }
  void downloadDataFile() {
    QFETCH(bool, online);
    QFETCH(int, status);
    QFETCH(bool, failed);
    QFETCH(QStringList, messages);
    TestEnv env;
    LocalHttpServer server;
    const QByteArray body = BinaryBody(40 * 12);
    server.Serve("/downloads/LoMiZahlen.tpp", {status, body, {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [online] { return online; };

    QCOMPARE(DownloadDataFile(*env.state, "LoMiZahlen.tpp"), failed);

    QCOMPARE(env.prompter.Texts(), messages);
    for (const auto& message : env.prompter.messages) QCOMPARE(message.kind, Prompter::Kind::Information);
    QCOMPARE(server.RequestCount(), online ? 1 : 0);
    if (failed)
      QVERIFY(FilesIn(env.state->folders.data).isEmpty());
    else
      QCOMPARE(ReadAll(env.state->folders.data / "LoMiZahlen.tpp"), body);
  }

  void baseUrlFromIni_data() {
    QTest::addColumn<QByteArray>("ini");  // null: no file at all
    QTest::addColumn<QString>("expected");
    const QString fallback = QString::fromLatin1(kDefaultDownloadBaseUrl);
    QTest::newRow("no file") << QByteArray() << fallback;
    QTest::newRow("no key") << QByteArray("[Fenster]\nLeft=10\n") << fallback;
    QTest::newRow("as given") << QByteArray("[Online]\nBaseUrl=http://127.0.0.1:8080/downloads/\n")
                              << "http://127.0.0.1:8080/downloads/";
    QTest::newRow("slash added") << QByteArray("[Online]\r\nBaseUrl=https://mirror.example/kw/downloads\r\n")
                                 << "https://mirror.example/kw/downloads/";
    QTest::newRow("empty value") << QByteArray("[Online]\nBaseUrl=\n") << fallback;
    QTest::newRow("not a web address") << QByteArray("[Online]\nBaseUrl=downloads/\n") << fallback;
    QTest::newRow("other scheme") << QByteArray("[Online]\nBaseUrl=ftp://mirror.example/downloads/\n") << fallback;
  }
  void baseUrlFromIni() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    TestEnv env;
    const QString path = env.state->IniPath();
    if (!ini.isNull()) WriteAll(env.state->folders.data / kIniFileName, ini);

    QCOMPARE(DownloadBaseUrl(path), expected);
  }
};

KW_QTEST_MAIN(TestDownload)
#include "tst_download.moc"
