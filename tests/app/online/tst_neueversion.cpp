// The version check against a server on 127.0.0.1, and where "Download" leads.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "online/TFNeueVersion.h"

namespace fs = std::filesystem;

namespace {

QByteArray VersionRecord(const QByteArray& text) {
  QByteArray record(24, '\0');
  record[8] = static_cast<char>(text.size());
  record.replace(9, text.size(), text);
  return record;
}

// Finds the version window among the top-level widgets, or returns nullptr when the check opened
// none.
TFNeueVersion* OpenVersionWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<TFNeueVersion*>(w)) return v;
  return nullptr;
}

bool Exists(const fs::path& p) { return fs::exists(p); }

}  // namespace

class TestNeueVersion : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      qunsetenv(name);
    qputenv("no_proxy", "127.0.0.1,localhost");
  }

  // Deletes the window a row may have left open, so the next row's OpenVersionWindow sees only its
  // own; deleting nullptr does nothing.
  void cleanup() { delete OpenVersionWindow(); }

  // Only a newer version number opens the window; a page of the server is no version file.
  void versionCheckOutcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("newVersion");
    const QStringList current{"Sie nutzen die aktuelle Programm-Version."};
    const QStringList failed{"Momentan ist die Prüfung, ob eine aktuellere Programm-Version heruntergeladen werden "
                             "kann, nicht möglich.\n\nBitte versuchen Sie es später noch einmal."};
    QTest::newRow("the same version") << 200 << VersionRecord(kVersionText) << true << current << QString();
    QTest::newRow("a newer one") << 200 << VersionRecord("4.6.0.0") << true << QStringList{} << "4.6.0.0";
    // As text "4.10" sorts below "4.5" because '1' comes before '5'; the row expects it newer, so
    // the dotted fields are compared as numbers.
    QTest::newRow("newer by number, not by text") << 200 << VersionRecord("4.10") << true << QStringList{} << "4.10";
    QTest::newRow("an older one") << 200 << VersionRecord("4.4.9.9") << true << current << QString();
    QTest::newRow("an HTML page") << 200 << QByteArray("<!DOCTYPE html><html><body>Wartung</body></html>") << false
                                  << failed << QString();
    QTest::newRow("letters in the record") << 200 << VersionRecord("neu!") << false << failed << QString();
    // Dropping the last byte gives a 23-byte answer; the row expects success with no message and
    // no window.
    QTest::newRow("shorter than the record") << 200 << VersionRecord("4.6.0.0").left(23) << true << QStringList{}
                                             << QString();
    // A 404 fails although the body holds a valid newer record, so the status decides before the
    // body counts.
    QTest::newRow("not found") << 404 << VersionRecord("4.6.0.0") << false << failed << QString();
  }
  void versionCheckOutcomes() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);
    QFETCH(QString, newVersion);
    TestEnv env;
    LocalHttpServer server;
    // The check fetches version.kwv below downloadBaseUrl, so the server answers on that path and
    // the base URL points at the server's downloads folder.
    server.Serve("/downloads/version.kwv", {status, body, {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";

    QCOMPARE(CheckForNewVersion(*env.state, false, nullptr), result);

    QCOMPARE(env.prompter.Texts(), messages);
    TFNeueVersion* window = OpenVersionWindow();
    // A window opens exactly in the rows that name a new version.
    QCOMPARE(window != nullptr, !newVersion.isEmpty());
    if (window) {
      QCOMPARE(window->LNeu->text(), newVersion);
      QCOMPARE(window->LJetzt->text(), QString::fromLatin1(kVersionText));
      QVERIFY(window->BDownload->isEnabled());
    }
  }

  // "Download" opens the new version's release page over https; nothing is fetched or started,
  // and a release page of another scheme in the settings is not taken.
  void downloadOpensTheReleasePage_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("opened");
    // With nothing configured the default release page is used, with the version as its last path
    // segment.
    QTest::newRow("default") << QString() << "https://downloads.kugelwerk.example/releases/4.6.0.0/";
    // {version} in the configured page is replaced by the new version number.
    QTest::newRow("configured") << "https://example.org/kugelwerk/{version}.html"
                                << "https://example.org/kugelwerk/4.6.0.0.html";
    // A configured page with a scheme other than https falls back to the default page instead of
    // being opened.
    QTest::newRow("plain http is not taken") << "http://example.org/{version}"
                                             << "https://downloads.kugelwerk.example/releases/4.6.0.0/";
    QTest::newRow("a file is not taken") << "file:///usr/bin/{version}"
                                         << "https://downloads.kugelwerk.example/releases/4.6.0.0/";
  }
  void downloadOpensTheReleasePage() {
    QFETCH(QString, configured);
    QFETCH(QString, opened);
    TestEnv env;
    env.state->isOnline = [] { return true; };
    if (!configured.isEmpty()) {
      QSettings ini(env.state->IniPath(), QSettings::IniFormat);
      ini.setValue("Online/ReleasePage", configured);
    }
    // The server offers an executable below the download folder so that, if clicking fetched it,
    // Update.exe or a file in the temp folder would show it.
    LocalHttpServer server;  // would answer any download
    server.Serve("/downloads/kw-update.exe", {200, "#!/bin/sh\n", {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    QList<QUrl> urls;
    env.state->openUrl = [&urls](const QUrl& url) {
      urls << url;
      return true;
    };
    TFNeueVersion w(*env.state, "4.6.0.0");
    // The window lives on the stack, so deleting it on close would destroy it a second time.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();

    w.BDownload->click();

    QCOMPARE(urls, QList<QUrl>{QUrl(opened)});
    QCOMPARE(env.prompter.Texts(), QStringList{});
    QVERIFY(!Exists(env.state->DataFile("Update.exe")));
    QVERIFY(fs::is_empty(env.state->folders.temp));
    QVERIFY(w.findChild<QWidget*>("BInstallation") == nullptr);
  }

  void downloadOffline() {
    // isOnline keeps TestEnv's default here, which the expected message shows counts as offline.
    TestEnv env;
    TFNeueVersion w(*env.state, "4.6.0.0");
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.BDownload->click();
    QCOMPARE(env.prompter.Texts(),
             QStringList{"Für den Aufruf der Seite der neuen Version muss eine Verbindung zum Internet bestehen.\n\n"
                         "Ich breche ab."});
  }
};

KW_QTEST_MAIN(TestNeueVersion)
#include "tst_neueversion.moc"
