// The news panel of the main window against a server on 127.0.0.1.
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "online/NewsPanel.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"

namespace fs = std::filesystem;

namespace {

// The page has three links: an absolute https one, a relative one the panel resolves against the
// download base, and one back to aktuell.html itself.
const QByteArray kPage =
    "<html><body><h3>Neu in Kugelwerk</h3><p><a href=\"https://example.org/lotto/quoten\">Quoten</a> "
    "<a href=\"hinweise.html\">Hinweise</a> <a href=\"aktuell.html\">Neu laden</a></p></body></html>";

}  // namespace

class TestNews : public QObject {
  Q_OBJECT

 private slots:
  // Clears the proxy variables so the news request reaches the local server directly.
  void initTestCase() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      qunsetenv(name);
    qputenv("no_proxy", "127.0.0.1,localhost");
  }

  // Online the page shows; its links open in the browser and the panel keeps the news.
  void linksOpenOutside() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    LocalHttpServer server;
    server.Serve("/downloads/aktuell.html", {200, kPage, {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    env.state->isOnline = [] { return true; };
    QList<QUrl> opened;
    env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    TFAuswertung w(*env.state);
    w.show();
    NewsPanel& news = *w.news;

    // Turning loading on while online fetches the page once, shows it in Wb1 and leaves the retry
    // timer stopped.
    w.SetNewsLoading(true);
    QVERIFY(news.Wb1->isVisible());
    QVERIFY(news.Wb1->toPlainText().contains(QStringLiteral("Neu in Kugelwerk")));
    QVERIFY(!news.POffline->isVisible());
    QVERIFY(!news.Timer->isActive());
    const QString shown = news.Wb1->toHtml();

    for (const char* link : {"https://example.org/lotto/quoten", "hinweise.html", "aktuell.html"})
      emit news.Wb1->anchorClicked(QUrl(QString::fromLatin1(link)));
    QCOMPARE(opened, (QList<QUrl>{QUrl("https://example.org/lotto/quoten"), QUrl(server.BaseUrl() + "downloads/hinweise.html")}));
    QCOMPARE(news.Wb1->toHtml(), shown);
    // An empty source shows the page was set as content, not navigated to, so a clicked link
    // cannot replace it.
    QVERIFY(news.Wb1->source().isEmpty());
    QCOMPARE(server.RequestCount(), 1);
    QVERIFY(env.prompter.Texts().isEmpty());

    // Links of other schemes in the downloaded page never reach the desktop.
    for (const char* link : {"file:///etc/passwd", "smb://server/freigabe", "javascript:alert(1)"}) {
      emit news.Wb1->anchorClicked(QUrl(QString::fromLatin1(link)));
      // Each refused address is named to the user in a message that starts with the address.
      QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Die Adresse \"") + QLatin1String(link)));
    }
    QCOMPARE(opened.size(), 2);
    QVERIFY(fs::is_empty(env.state->folders.temp));  // the page was not left behind

    // With the page already shown, turning loading on again makes no new request.
    w.SetNewsLoading(true);  // the options saved again
    QCOMPARE(server.RequestCount(), 1);
  }

  // Offline the panel hides and the timer tries again until a connection exists.
  void offlineRetriesEveryTenSeconds() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    LocalHttpServer server;
    server.Serve("/downloads/aktuell.html", {200, kPage, {}, {}});
    env.state->downloadBaseUrl = server.BaseUrl() + "downloads/";
    bool online = false;
    env.state->isOnline = [&online] { return online; };
    TFAuswertung w(*env.state);
    w.show();
    NewsPanel& news = *w.news;
    // randomStep decides where the offline hint stands: x is 20 plus 5 times the step, so 85 for
    // 13 and 20 for 0.
    int step = 13;
    news.randomStep = [&step] { return step; };

    w.SetNewsLoading(true);
    QVERIFY(!news.Wb1->isVisible());
    QVERIFY(news.POffline->isVisible());
    QVERIFY(news.POfflineHinweis->isVisible());
    QCOMPARE(news.POfflineHinweis->x(), 20 + 5 * 13);
    QCOMPARE(news.BEinstAendern->y(), 145);
    QVERIFY(news.Timer->isActive());
    // While offline the timer retries every 10000 ms without requesting anything.
    QCOMPARE(news.Timer->interval(), 10000);
    QCOMPARE(server.RequestCount(), 0);

    step = 0;
    news.Timer->setInterval(30);  // ticks sooner, not otherwise
    // Each tick places the hint again from randomStep, so after step 0 it returns to x 20; still
    // offline, no request is made.
    QTRY_COMPARE(news.POfflineHinweis->x(), 20);
    QCOMPARE(server.RequestCount(), 0);

    online = true;
    // Once online, the next tick fetches the page, shows it and stops the timer.
    QTRY_COMPARE(server.RequestCount(), 1);
    QVERIFY(news.Wb1->isVisible());
    QVERIFY(!news.POffline->isVisible());
    QVERIFY(!news.POfflineHinweis->isVisible());
    QVERIFY(!news.Timer->isActive());

    // Switching loading off hides the page and replaces the offline text with where to turn news
    // on.
    w.SetNewsLoading(false);
    QVERIFY(!news.Wb1->isVisible());
    QCOMPARE(news.POffline->text(), QStringLiteral("Die aktuellen Nachrichten werden nicht geladen.\n"
                                                   "Sie lassen sich unter Extras / Einstellungen einschalten."));
  }

  void einstellungAendernAsksForTheOptions() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung w(*env.state);
    int asked = 0;
    connect(&w, &TFAuswertung::OptionsRequested, this, [&asked] { ++asked; });
    w.SetNewsLoading(true);
    w.news->BEinstAendern->click();
    // Clicking the button emits OptionsRequested exactly once.
    QCOMPARE(asked, 1);
  }
};

KW_QTEST_MAIN(TestNews)
#include "tst_news.moc"
