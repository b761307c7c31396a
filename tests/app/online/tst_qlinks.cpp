// The quick links: "QLinks.ini", the quota window's two links and the quota search.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "TestSupport.h"
#include "online/TFQLinks.h"
#include "quotas/TFGQuoten2.h"

class TestQLinks : public QObject {
  Q_OBJECT

 private slots:
  void defaultsThenSavedAsTwoLines() {
    TestEnv env;
    TFQLinks w(*env.state);
    QCOMPARE(w.windowTitle(), QStringLiteral("Kugelwerk 4.5.0.0 "));
    QCOMPARE(w.Edit1->text(), QStringLiteral("https://www.lotto.de/lotto-6aus49/lottozahlen"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("https://www.lotto.de/lotto-6aus49/quoten"));

    w.Edit1->setText(QStringLiteral("https://example.org/ergebnisse?tag=sa"));
    // An invalid address is saved as an empty line instead of being kept.
    w.Edit2->setText(QStringLiteral("keine Adresse"));
    w.BSave->trigger();
    // The file holds two lines, each ending in CR LF: the first address and an empty second line.
    QCOMPARE(ReadAll(env.state->DataFile("QLinks.ini")), QByteArray("https://example.org/ergebnisse?tag=sa\r\n\r\n"));
    // Saving updates quickLinks as well as the file.
    QCOMPARE(env.state->quickLinks[0], QStringLiteral("https://example.org/ergebnisse?tag=sa"));
    QVERIFY(env.state->quickLinks[1].isEmpty());

    // Clearing both fields does not rewrite QLinks.ini, as the new window below still reads the
    // saved address.
    w.BDel->click();
    w.bsSkinSpeedButton5->click();
    QVERIFY(w.Edit1->text().isEmpty() && w.Edit2->text().isEmpty());

    // Read again as they were saved; an invalid line stays empty.
    TFQLinks again(*env.state);
    QCOMPARE(again.Edit1->text(), QStringLiteral("https://example.org/ergebnisse?tag=sa"));
    QVERIFY(again.Edit2->text().isEmpty());
  }

  void addressCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("https") << "https://example.org/a" << true;
    QTest::newRow("http with port and query") << "http://127.0.0.1:8080/x?y=1" << true;
    // Blanks around an address are trimmed before it is checked.
    QTest::newRow("blanks around") << "  https://example.org/  " << true;
    QTest::newRow("no scheme") << "www.example.org" << false;
    // Only http and https pass; file, javascript and a missing scheme fail.
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "https://exa mple.org/" << false;
  }
  void addressCheck() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(TFQLinks::IsWebAddress(text), valid);
  }

  void quotaWindowLinksOpenOutsideAndFollowTheSave() {
    TestEnv env;
    QList<QUrl> opened;
    env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    TFGQuoten2 tool(*env.state);
    // The speed button opens the quick link window and records it in state.windows.qlinks.
    tool.bsSkinSpeedButton2->click();
    TFQLinks* links = env.state->windows.qlinks;
    QVERIFY(links);
    QVERIFY(links->isVisible());
    QVERIFY(tool.PLink1->text().contains(QStringLiteral("lottozahlen")));
    // A link shown in the quota window opens through openUrl, not inside the window.
    emit tool.PLink2->linkActivated(QStringLiteral("https://www.lotto.de/lotto-6aus49/quoten"));
    QCOMPARE(opened, QList<QUrl>{QUrl("https://www.lotto.de/lotto-6aus49/quoten")});

    // A link the quota window was given some other way is still checked before it is opened.
    emit tool.PLink1->linkActivated(QStringLiteral("file:///etc/passwd"));
    QCOMPARE(opened.size(), 1);
    // The refused address is named in the message and never reaches openUrl.
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Die Adresse \"file:///etc/passwd\" öffne ich nicht.")));

    links->Edit1->setText(QStringLiteral("kaputt"));
    links->BSave->trigger();
    // Saving an invalid first link updates the quota window at once: its first link reads as not
    // set.
    QCOMPARE(tool.PLink1->text(), QStringLiteral("Link 1: nicht festgelegt"));
    delete links;
  }

  void searchOnlineAndOffline() {
    TestEnv env;
    QList<QUrl> opened;
    bool opens = true;
    // The lambda records every address, even when it then reports failure through opens.
    env.state->openUrl = [&](const QUrl& url) {
      opened << url;
      return opens;
    };
    TFQLinks w(*env.state);
    w.BGoogle->click();
    // Offline, the search is refused before any address reaches openUrl.
    QCOMPARE(env.prompter.Texts(), QStringList{"Für den Aufruf der Suche muss eine Verbindung zum Internet bestehen."});
    QVERIFY(opened.isEmpty());

    env.state->isOnline = [] { return true; };
    w.BGoogle->click();
    QCOMPARE(opened.size(), 1);
    // The search words are joined with + in the fully encoded query.
    QCOMPARE(opened[0].toString(QUrl::FullyEncoded),
             QStringLiteral("https://www.google.com/search?q=Aktuelle+Quoten+Lotto+6aus49"));
    opens = false;
    w.BGoogle->click();
    // openUrl returning false, though it recorded the address, gives the page-call problem
    // message.
    QCOMPARE(env.prompter.LastText(), QStringLiteral("Es gab ein Problem mit dem Seitenaufruf."));

    // A crafted search address in optionen.ini is refused, not handed to the desktop.
    opens = true;
    QSettings(env.state->IniPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Online/SearchUrl"), QStringLiteral("file:///etc/shadow#"));
    w.BGoogle->click();
    // opened stays at two, from the online click and the failed one: the crafted address never
    // reaches openUrl.
    QCOMPARE(opened.size(), 2);
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Die Adresse \"file:///etc/shadow#")));
  }
};

KW_QTEST_MAIN(TestQLinks)
#include "tst_qlinks.moc"
