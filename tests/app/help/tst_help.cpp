// The help window: every topic the program opens has its own page, the search finds pages, the
// pages hold together, and the help buttons of the windows open their topics.
#include <QAction>
#include <QDir>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

#include "TestSupport.h"
#include "analysis/TFAnalyse.h"
#include "common/Binomial.h"
#include "generator/TFGenerator.h"
#include "generator/TFGenerator4.h"
#include "help/HelpMessages.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "online/TFAktuell.h"
#include "shell/TFKal.h"
#include "online/TFOnlineSpiel.h"
#include "import/TFImport1.h"
#include "printing/TFNDruck.h"
#include "quotas/TFGQuoten.h"
#include "quotas/TFGQuoten2.h"
#include "settings/TFOptionen.h"
#include "slipentry/TFEingabe2.h"
#include "systems/FNueberK.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "statistics/TFStatistik1.h"
#include "systems/TFSystemdetail.h"
#include "tipcenter/FTippshow1.h"

namespace {

// The help window of a test without an owner window goes with the test.
struct HelpEnv : TestEnv {
  using TestEnv::TestEnv;
  // Deleting through the state pointer covers every test that opens help with ShowHelpTopic or
  // ShowHelpSearch and a null owner.
  ~HelpEnv() { delete state->windows.help; }
};

// Pages are compared by file name only, so the browser's source URL and the URL from TopicPage
// match whatever scheme or folder each carries.
QString PageName(const QUrl& url) { return url.fileName(); }

// Walks every file registered under the namespace de.kugelwerk.hilfe, with an empty filter list,
// and returns the first whose file name matches, read from the compiled collection and decoded as
// UTF-8. An unknown name yields an empty string, so the callers' contains and indexOf checks then
// fail.
QString PageText(HelpWindow& window, const QString& name) {
  const QList<QUrl> files = window.engine()->files(QStringLiteral("de.kugelwerk.hilfe"), QStringList());
  for (const QUrl& url : files)
    if (url.fileName() == name) return QString::fromUtf8(window.engine()->fileData(url));
  return {};
}

// "1.851.150" -> 1851150
qint64 GermanInteger(QString text) { return text.remove(QLatin1Char('.')).trimmed().toLongLong(); }

}  // namespace

// Each slot builds its own environment or window, so help windows and prompter messages do not
// carry over from one test to the next.
class TestHelp : public QObject {
  Q_OBJECT
 private slots:
  // The window pointer is read again from the state after each ShowHelpTopic call rather than kept
  // from the first one, and every page must have a title and more than 400 characters of plain
  // text.
  void everyTopicOpensItsOwnPage() {
    HelpEnv env;
    QSet<QString> pages;
    for (const int topic : help::kAllTopics) {
      ShowHelpTopic(*env.state, nullptr, topic);
      HelpWindow* window = env.state->windows.help;
      QVERIFY(window);
      QVERIFY(window->isVisible());
      const QUrl page = window->TopicPage(topic);
      QVERIFY2(!page.isEmpty(), qPrintable(QStringLiteral("Thema %1 hat keine Seite").arg(topic)));
      QCOMPARE(window->Browser->source(), page);
      QVERIFY2(!window->Browser->documentTitle().isEmpty(), qPrintable(page.toString()));
      QVERIFY2(window->Browser->toPlainText().size() > 400, qPrintable(page.toString()));
      pages.insert(PageName(page));
    }
    // Collecting page file names in a set turns a shared page into a size mismatch: if two topics
    // opened the same file, the set would hold one entry fewer than kAllTopics.
    QCOMPARE(pages.size(), static_cast<int>(help::kAllTopics.size()));
    // A topic that fell back to the contents page would have left a prompter message, as the next
    // test shows.
    QVERIFY(env.prompter.messages.isEmpty());
  }

  // A topic number with no page still opens the window, but on inhalt.html, and the prompter gets
  // exactly one message naming the number.
  void aTopicWithoutPageShowsTheContentsAndSaysSo() {
    HelpEnv env;
    ShowHelpTopic(*env.state, nullptr, 4711);
    QCOMPARE(env.prompter.Texts(),
             QStringList{QStringLiteral("Zum Thema 4711 gibt es keine Hilfeseite.\n\nIch zeige Ihnen das Inhaltsverzeichnis.")});
    QCOMPARE(PageName(env.state->windows.help->Browser->source()), QStringLiteral("inhalt.html"));
  }

  void aMissingCollectionIsReportedAndNoWindowStays() {
    HelpEnv env;
    // The help folder points at a folder under the program folder where the test expects no
    // kugelwerk.qhc, so opening the contents must fail.
    env.state->folders.help = env.state->folders.program / "help";
    ShowHelpTopic(*env.state, nullptr, help::kContents);
    // On failure the state must not keep a window pointer.
    QVERIFY(!env.state->windows.help);
    QCOMPARE(env.prompter.Texts(),
             QStringList{QString::fromStdString(kw::HelpMissingMessage(env.state->folders.help / "kugelwerk.qhc"))});
    // The wording is checked directly as well, so a change inside HelpMissingMessage cannot make
    // the comparison above pass on its own.
    QVERIFY(env.prompter.LastText().startsWith(QStringLiteral("Ich kann die Hilfe nicht öffnen: Die Datei kugelwerk.qhc")));
  }

  void fullTextSearchFindsTheGuaranteePages() {
    HelpEnv env;
    ShowHelpSearch(*env.state, nullptr);
    HelpWindow* window = env.state->windows.help;
    QVERIFY(window);
    // ShowHelpSearch must open the window on the search tab, index 2, before any query runs.
    QCOMPARE(window->PCHilfe->currentIndex(), 2);
    QHelpSearchEngine* search = window->engine()->searchEngine();
    // The spy is attached before Search starts, so a searchingFinished emitted quickly is still
    // recorded; wait gives the index up to 30 seconds.
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    window->Search(QStringLiteral("Garantie"));
    QVERIFY(finished.wait(30000));
    QSet<QString> found;
    // Every hit from 0 to searchResultCount becomes a page name, so the checks below do not depend
    // on ranking.
    for (const QHelpSearchResult& r : search->searchResults(0, search->searchResultCount()))
      found.insert(PageName(r.url()));
    for (const char* page : {"systeme.html", "tipp-center.html", "spielreihen-analyse.html"})
      QVERIFY2(found.contains(QLatin1String(page)), page);
    // A page that must not match guards against a search that returns every page.
    QVERIFY(!found.contains(QStringLiteral("online-spielen.html")));
  }

  void everySourcePageIsCompiledInAndEveryLinkLeadsToAPage() {
    HelpEnv env;
    // Built directly on the stack, not through ShowHelpTopic, so IsReady is the only sign that the
    // collection opened.
    HelpWindow window(*env.state);
    QVERIFY(window.IsReady());
    QSet<QString> compiled;
    for (const QUrl& url : window.engine()->files(QStringLiteral("de.kugelwerk.hilfe"), QStringList()))
      compiled.insert(url.fileName());
    // The source folder is read at test time, so an .html file added there but not compiled into
    // the collection fails the first check of the loop.
    const QStringList sources = QDir(QStringLiteral(KW_SOURCE_DIR "/help")).entryList({QStringLiteral("*.html")});
    // Since every topic has its own page, fewer source files than topics means the folder scan
    // went wrong.
    QVERIFY(sources.size() >= static_cast<int>(help::kAllTopics.size()));
    // Only href values made of a plain file name are captured: a value containing '#' or ':' does
    // not match at all, so href="systeme.html" is checked while href="systeme.html#a" and links
    // with a scheme are skipped.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
    for (const QString& name : sources) {
      QVERIFY2(compiled.contains(name), qPrintable(name));
      // The compiled copy of the page is read, not the source file, so the title and charset
      // checks apply to what the help window shows.
      const QString html = PageText(window, name);
      QVERIFY2(html.contains(QStringLiteral("<title>")) && html.contains(QStringLiteral("charset=\"utf-8\"")),
               qPrintable(name));
      for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        QVERIFY2(compiled.contains(target), qPrintable(name + QStringLiteral(" -> ") + target));
      }
    }
  }

  // The odds page must not drift from the arithmetic: favourable cases out of 49 over 6 times 10.
  void theOddsTableIsExact() {
    HelpEnv env;
    HelpWindow window(*env.state);
    const QString html = PageText(window, QStringLiteral("gewinnchancen.html"));
    const int start = html.indexOf(QStringLiteral("<table id=\"chancen\">"));
    QVERIFY(start >= 0);
    // Cuts from the table tag to the first closing table tag after it, so rows of any other table
    // on the page are not matched.
    const QString table = html.mid(start, html.indexOf(QStringLiteral("</table>"), start) - start);
    // A row must have exactly this markup: the class as one digit, a name, the favourable count
    // and the odds, both with German thousands dots; a row with other markup is skipped and only
    // shows up in the final count.
    const QRegularExpression row(QStringLiteral(
        "<tr><td class=\"zahl\">(\\d)</td><td>[^<]+</td><td class=\"zahl\">([\\d.]+)</td><td class=\"zahl\">1 : ([\\d.]+)</td></tr>"));
    // With Binomial(49, 6) = 13.983.816 the total is 139.838.160, the figure the table must show
    // for class 1.
    const qint64 outcomes = static_cast<qint64>(kw::Binomial(49, 6)) * 10;
    // Ways to have k of the six drawn numbers right and the other 6 - k among the 43 not drawn;
    // for k = 2 that is 15 × 123.410 = 1.851.150.
    auto hits = [](int k) { return static_cast<qint64>(kw::Binomial(6, k) * kw::Binomial(43, 6 - k)); };
    // Class c: k right numbers, with (x 1) or without (x 9) the Superzahl.
    const struct { int k; int superzahlFactor; } classes[] = {{6, 1}, {6, 9}, {5, 1}, {5, 9}, {4, 1},
                                                              {4, 9}, {3, 1}, {3, 9}, {2, 1}};
    int seen = 0;
    for (auto it = row.globalMatch(table); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const int c = m.captured(1).toInt();
      // Keeps the class digit inside the nine entries of classes before it is used as an index.
      QVERIFY(c >= 1 && c <= 9);
      const qint64 favourable = hits(classes[c - 1].k) * classes[c - 1].superzahlFactor;
      QCOMPARE(GermanInteger(m.captured(2)), favourable);
      // "1 : x" is the quotient rounded to a whole number.
      QCOMPARE(GermanInteger(m.captured(3)), (outcomes + favourable / 2) / favourable);
      ++seen;
    }
    // All nine classes must be found, so a row whose markup drifted from the pattern fails here
    // instead of being skipped.
    QCOMPARE(seen, 9);
    QVERIFY(table.contains(QStringLiteral("1 : 139.838.160")));
  }

  // Build tree: help/ beside the program; installed: <prefix>/share/kugelwerk/help beside bin/.
  void theHelpIsFoundBesideTheProgramOrInTheInstalledShareFolder() {
    // The temporary folder holds both layouts at once; each case passes only its program folder,
    // so DetermineFolders must pick the help folder from where the program sits.
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char* folder : {"build/bin/help", "usr/bin", "usr/share/kugelwerk/help"}) root.mkpath(QLatin1String(folder));
    // Both files are copied into each candidate folder so the window can open a page from either
    // one.
    for (const char* target : {"build/bin/help", "usr/share/kugelwerk/help"})
      for (const char* file : {"kugelwerk.qhc", "kugelwerk.qch"})
        QVERIFY(QFile::copy(QStringLiteral(KW_HELP_DIR "/") + QLatin1String(file),
                            root.filePath(QLatin1String(target) + QLatin1Char('/') + QLatin1String(file))));
    const struct { const char* program; const char* help; } cases[] = {
        {"build/bin", "build/bin/help"}, {"usr/bin", "usr/share/kugelwerk/help"}};
    for (const auto& c : cases) {
      const AppFolders found = DetermineFolders(root.filePath(QLatin1String(c.program)));
      // canonicalFilePath resolves links and dots on both sides; it is empty for a path that does
      // not exist, so a wrong, missing folder cannot match the existing expected one.
      QCOMPARE(QFileInfo(QString::fromStdString(found.help.string())).canonicalFilePath(),
               QFileInfo(root.filePath(QLatin1String(c.help))).canonicalFilePath());
      HelpEnv env;
      env.state->folders.help = found.help;
      // Opening a page from the found folder shows that it holds a usable collection, not only the
      // right name.
      ShowHelpTopic(*env.state, nullptr, help::kMainWindow);
      QVERIFY2(env.state->windows.help, c.program);
      QCOMPARE(PageName(env.state->windows.help->Browser->source()), QStringLiteral("hauptfenster.html"));
      delete env.state->windows.help;
    }
  }

  // The search index is written beside the collection, so the program reads a private copy; a
  // copy from an older installation is replaced, an unwritable cache gives way to the temp folder.
  void theCollectionIsReadFromAFreshWritableCopy() {
    HelpEnv env;
    const QString source = QStringLiteral(KW_HELP_DIR "/kugelwerk.qhc");
    // Returns an empty array when the file cannot be opened, so a missing copy compares unequal to
    // the source.
    auto bytes = [](const QString& file) {
      QFile f(file);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QDir cache(QString::fromStdString((env.state->folders.temp / "cache").string()));
    env.state->folders.helpCache = env.state->folders.temp / "cache";
    QVERIFY(cache.mkpath(QStringLiteral(".")));
    // Three files holding only the bytes alt, quelle.txt among them, stand for a cache left by an
    // older installation.
    for (const char* name : {"kugelwerk.qhc", "kugelwerk.qch", "quelle.txt"}) {
      QFile stale(cache.filePath(QLatin1String(name)));
      QVERIFY(stale.open(QIODevice::WriteOnly));
      stale.write("alt");
    }
    // The returned path must lie in the configured cache folder, and the copy must equal the
    // source byte for byte, so the stale contents were replaced.
    QCOMPARE(HelpCollectionCopy(*env.state), cache.filePath(QStringLiteral("kugelwerk.qhc")));
    QCOMPARE(bytes(cache.filePath(QStringLiteral("kugelwerk.qhc"))), bytes(source));

    // A plain file named keinordner sits where the cache's parent folder would have to be, so the
    // folder hilfe beneath it cannot be created.
    QFile blocker(QString::fromStdString((env.state->folders.temp / "keinordner").string()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    env.state->folders.helpCache = env.state->folders.temp / "keinordner" / "hilfe";
    const QString fallback = HelpCollectionCopy(*env.state);
    QCOMPARE(fallback, QString::fromStdString((env.state->folders.temp / "kugelwerk-hilfe" / "kugelwerk.qhc").string()));
    // The help window must then open from the fallback copy without any message.
    ShowHelpTopic(*env.state, nullptr, help::kAnalysis);
    QCOMPARE(PageName(env.state->windows.help->Browser->source()), QStringLiteral("spielreihen-analyse.html"));
    QVERIFY(env.prompter.messages.isEmpty());
  }

  void helpButtonsOfTheWindowsOpenTheirTopics() {
    HelpEnv env(true);
    PrepareDataFolder(*env.state);
    TFAuswertung main(*env.state);
    // Returns an empty name while no help window exists, so a button that opened nothing fails the
    // comparison instead of dereferencing a null pointer.
    auto shown = [&env] {
      return env.state->windows.help ? PageName(env.state->windows.help->Browser->source()) : QString();
    };
    // The expected page comes from the open window's own topic table, so the test follows
    // TopicPage rather than fixed file names.
    auto expect = [&env](int topic) { return PageName(env.state->windows.help->TopicPage(topic)); };

    main.actInhalt->trigger();
    // On failure the prompter's texts, joined with |, show why no window opened.
    QVERIFY2(env.state->windows.help, qPrintable(env.prompter.Texts().join(QLatin1Char('|'))));
    QCOMPARE(shown(), expect(help::kContents));
    main.actHilfe->trigger();
    QCOMPARE(shown(), expect(help::kMainWindow));
    main.findChild<QPushButton*>(QStringLiteral("BHilfe100"))->click();
    QCOMPARE(shown(), expect(help::kTicketFiles));
    main.actSuchen->trigger();
    // The search action switches the window to the search tab, index 2.
    QCOMPARE(env.state->windows.help->PCHilfe->currentIndex(), 2);

    TFSystemdetail detail(*env.state, &main);
    detail.bsSkinSpeedButton19->click();
    QCOMPARE(shown(), expect(help::kSystemDetail));
    QCOMPARE(env.state->windows.help->parentWidget(), &detail);  // above a window that stays on top

    TFStatistik1 statistics(*env.state, DrawDay::Saturday, &main);
    statistics.bsSkinSpeedButton2->click();
    QCOMPARE(shown(), expect(help::kStatistics));

    FTippshow1 tipCenter(*env.state, &main);
    tipCenter.bsSkinSpeedButton19->click();
    QCOMPARE(shown(), expect(help::kTipCenter));

    TFAnalyse analysis(*env.state);
    analysis.bsSkinSpeedButton19->click();
    QCOMPARE(shown(), expect(help::kAnalysis));
    TFImport1* import = OpenImportWindow(*env.state, &main);
    import->actThema->trigger();
    QCOMPARE(shown(), expect(help::kImport));
    import->actInhalt->trigger();
    QCOMPARE(shown(), expect(help::kContents));
    SlipPrintingWindow(*env.state, &main)->BHilfe->click();
    QCOMPARE(shown(), expect(help::kSlipPrinting));
    OnlinePlayWindow(*env.state, &main)->BHilfe->click();
    QCOMPARE(shown(), expect(help::kOnlinePlay));
    main.actKalender->trigger();
    auto* calendar = main.findChild<TFKal*>();
    QVERIFY(calendar);
    calendar->actInhalt->trigger();
    QCOMPARE(shown(), expect(help::kContents));
    calendar->actSuchen->trigger();
    QCOMPARE(env.state->windows.help->PCHilfe->currentIndex(), 2);

    // F1: a window's own topic.
    auto pressF1 = [](QWidget* window) {
      // Emits activated on every direct child shortcut bound to F1 without sending a key event; a
      // window without such a shortcut leaves the previous page shown.
      for (QShortcut* s : window->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        if (s->key() == QKeySequence(Qt::Key_F1)) emit s->activated();
    };
    // F1 in the statistics window opens kStatisticsBasics, a different topic from the kStatistics
    // of its help button.
    pressF1(&statistics);
    QCOMPARE(shown(), expect(help::kStatisticsBasics));
    pressF1(&main);
    QCOMPARE(shown(), expect(help::kMainWindow));
    main.actGenerator->trigger();
    for (QWidget* generatorWindow : {static_cast<QWidget*>(env.state->windows.generator),
                                     static_cast<QWidget*>(env.state->windows.generator4)}) {
      // Pressing F1 in the main window first puts its page up, so a generator window without an F1
      // shortcut would leave hauptfenster.html shown and fail.
      pressF1(&main);
      pressF1(generatorWindow);
      QCOMPARE(shown(), expect(help::kGenerator));
    }
    // Every window with a page of its own opens it with F1.
    TFAktuell update(*env.state, &main);
    TFGQuoten quotas(*env.state, &main);
    TFGQuoten2 paste(*env.state, &main);
    TFOptionen options(*env.state, &main);
    FNueberK nOverK(*env.state, &main);
    TFEingabe2 slipEntry(*env.state, &main);
    // Both quota windows share kQuotas; the slip printing window is fetched once more through
    // SlipPrintingWindow.
    const std::pair<QWidget*, int> windows[] = {
        {&update, help::kOnlineUpdate}, {&quotas, help::kQuotas},       {&paste, help::kQuotas},
        {&options, help::kOptions},     {&nOverK, help::kNOverK},       {&slipEntry, help::kSlipEntry},
        {calendar, help::kCalendar},    {SlipPrintingWindow(*env.state, &main), help::kSlipPrinting}};
    for (const auto& [window, topic] : windows) {
      // Resetting to the contents before each press means a window whose F1 does nothing leaves
      // the contents page up and fails the comparison.
      ShowHelpTopic(*env.state, nullptr, help::kContents);
      pressF1(window);
      // The window title in the failure message names the window whose F1 went wrong.
      QVERIFY2(shown() == expect(topic), qPrintable(window->windowTitle()));
    }
    // No step may have produced a message, so no topic fell back to the contents page.
    QVERIFY(env.prompter.messages.isEmpty());
  }
};

KW_QTEST_MAIN(TestHelp)
#include "tst_help.moc"
