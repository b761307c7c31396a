// The version check and the installer download against a server on 127.0.0.1.
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>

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

  void cleanup() { delete OpenVersionWindow(); }

  void versionCheckOutcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("newVersion");
    QTest::newRow("the same version") << 200 << VersionRecord(kVersionText) << true
                                      << QStringList{"Sie nutzen die aktuelle Programm-Version."} << QString();
    QTest::newRow("a newer one") << 200 << VersionRecord("4.6.0.0") << true << QStringList{} << "4.6.0.0";
    QTest::newRow("an older one") << 200 << VersionRecord("4.4.0.0") << true << QStringList{} << "4.4.0.0";
    QTest::newRow("shorter than the record") << 200 << VersionRecord("4.6.0.0").left(23) << true << QStringList{}
                                             << QString();
    QTest::newRow("not found") << 404 << VersionRecord("4.6.0.0") << false
                               << QStringList{"Momentan ist die Prüfung, ob eine aktuellere Programm-Version "
                                              "heruntergeladen werden kann, nicht möglich.\n\nBitte versuchen Sie es "
                                              "später noch einmal."}
                               << QString();
  }
  void versionCheckOutcomes() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);
    QFETCH(QString, newVersion);
    TestEnv env;
    LocalHttpServer server;
    server.Serve("/downloads/version.kwv", {status, body, {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";

    QCOMPARE(CheckForNewVersion(*env.state, false, nullptr), result);

    QCOMPARE(env.prompter.Texts(), messages);
    TFNeueVersion* window = OpenVersionWindow();
    QCOMPARE(window != nullptr, !newVersion.isEmpty());
    if (window) {
      QCOMPARE(window->LNeu->text(), newVersion);
      QCOMPARE(window->LJetzt->text(), QString::fromLatin1(kVersionText));
      QVERIFY(window->BDownload->isEnabled());
    }
  }

  // The installer is offered only when it matches the checksum published beside it.
  void installerDownload_data() {
    QTest::addColumn<QByteArray>("sumFile");  // null: not on the server
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("offered");
    const QByteArray installer = "#!/bin/sh\necho Kugelwerk 4.6\n";
    const QByteArray hex = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
    QTest::newRow("matching") << hex + "  kw-update.exe\n" << QStringList{} << true;
    QTest::newRow("matching, upper case") << hex.toUpper() << QStringList{} << true;
    QTest::newRow("another file's sum")
        << QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex()
        << QStringList{"Die heruntergeladene Installations-Datei stimmt nicht mit der veröffentlichten Prüfsumme "
                       "überein.\n\nIch habe sie gelöscht und breche ab."}
        << false;
    QTest::newRow("no sum published")
        << QByteArray() << QStringList{"Zur Installations-Datei ist keine Prüfsumme veröffentlicht, mit der ich sie "
                                       "prüfen kann.\n\nIch habe sie gelöscht und breche ab."}
        << false;
    QTest::newRow("a web page instead of the sum")
        << QByteArray("<html><body>" + hex + "</body></html>")
        << QStringList{"Zur Installations-Datei ist keine Prüfsumme veröffentlicht, mit der ich sie prüfen kann.\n\n"
                       "Ich habe sie gelöscht und breche ab."}
        << false;
  }
  void installerDownload() {
    QFETCH(QByteArray, sumFile);
    QFETCH(QStringList, messages);
    QFETCH(bool, offered);
    TestEnv env;
    env.state->isOnline = [] { return true; };
    LocalHttpServer server;
    const QByteArray installer = "#!/bin/sh\necho Kugelwerk 4.6\n";
    server.Serve("/downloads/kw-update.exe", {200, installer, {}, {}});
    if (!sumFile.isNull()) server.Serve("/downloads/kw-update.exe.sha256", {200, sumFile, {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    QList<QUrl> opened;
    env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    TFNeueVersion w(*env.state, "4.6.0.0");
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();

    w.BDownload->click();

    QCOMPARE(env.prompter.Texts(), messages);
    QCOMPARE(w.PInst->isVisible(), offered);
    QVERIFY(!w.p1->isVisible());
    const fs::path target = env.state->DataFile("Update.exe");
    QCOMPARE(Exists(target), offered);
    QVERIFY(!Exists(env.state->folders.temp / "kw-update.exe"));
    if (!offered) return;

    // "No" keeps the program and the file; "Yes" opens the file with the desktop's handler.
    env.prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    w.BInstallation->click();
    QVERIFY(opened.isEmpty());
    QVERIFY(env.prompter.LastText().startsWith("Installation wurde auf Ihren Wunsch abgebrochen."));
    QVERIFY(Exists(target));
    w.BInstallation->click();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QFile::decodeName(target.c_str()))});

    // A file changed after the check is not opened.
    QFile changed(QFile::decodeName(target.c_str()));
    QVERIFY(changed.open(QIODevice::Append));
    changed.write("rm -rf ~\n");
    changed.close();
    env.prompter.answers = {Prompter::Answer::Yes};
    w.BInstallation->click();
    QCOMPARE(opened.size(), 1);
    QVERIFY(!Exists(target));
    QVERIFY(env.prompter.LastText().startsWith("Die heruntergeladene Installations-Datei stimmt nicht"));
  }

  void installerOffline() {
    TestEnv env;
    TFNeueVersion w(*env.state, "4.6.0.0");
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.BDownload->click();
    QCOMPARE(env.prompter.Texts(),
             QStringList{"Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.\n\n"
                         "Ich breche ab."});
  }
};

KW_QTEST_MAIN(TestNeueVersion)
#include "tst_neueversion.moc"
