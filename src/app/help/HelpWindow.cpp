/*
 * Builds and serves the single help window. HelpCollectionCopy copies the installed Qt help
 * collection and its documentation to a writable folder, a HelpWindow reads that copy through a
 * QHelpEngine, and its HelpBrowser fetches qthelp pages from that engine. ShowHelpTopic and
 * ShowHelpSearch go through TheWindow, which keeps one window in state.windows.help, re-parents it
 * to the asking window, and deletes it after an error message when the engine is not ready. Topic
 * numbers resolve through keyword ids "kw.<number>". A full-text search asked for while the search
 * index is still being rebuilt is held until indexing finishes.
 */
#include "help/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "help/HelpMessages.h"
#include "help/HelpTopics.h"

namespace {

// The same file names are used in the installed folder and in the private copy; the stamp file
// records which installed files a copy was made from.
constexpr const char* kCollectionName = "kugelwerk.qhc";
constexpr const char* kDocumentationName = "kugelwerk.qch";
constexpr const char* kStampName = "quelle.txt";

// Topic 1070, for example, becomes the keyword id "kw.1070", which TopicPage looks up in the
// engine.
QString TopicId(int topic) { return QStringLiteral("kw.%1").arg(topic); }

// The search page and its buttons speak German like the rest of the program.
void LoadHelpTranslation() {
  // The static flag makes the translator load at most once per process, even when the window is
  // built again. Without an application object nothing is tried and the flag stays unset, so a
  // later call can still load it.
  static bool loaded = false;
  if (loaded || !qApp) return;
  loaded = true;
  // The translator is parented to the application, so it lives as long as qApp; it is deleted at
  // once when the German file cannot be loaded.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qt_help_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

// Size and modification time in milliseconds, joined by a space, e.g. "2048 17"; an installed file
// that differs in either value gives a different stamp.
QString FileStamp(const QFileInfo& info) {
  return QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

QString InstalledCollection(const AppState& state) {
  return QDir(QString::fromStdString(state.folders.help.string())).filePath(QLatin1String(kCollectionName));
}

// Returns the one help window kept in state.windows.help, creating it on first use, or nullptr
// after telling the user that the collection is missing.
HelpWindow* TheWindow(AppState& state, QWidget* parent) {
  QWidget* owner = parent ? parent->window() : nullptr;
  HelpWindow*& window = state.windows.help;
  if (!window) {
    window = new HelpWindow(state, owner);
    // The lambda writes through a reference to the state's slot, so deleting the window by any
    // route, including the delete below, clears the slot, and the next call builds a new window.
    QObject::connect(window, &QObject::destroyed, [&window] { window = nullptr; });
  } else if (window->parentWidget() != owner) {
    // Transient for the asking window, so a window that stays on top does not hide it.
    const QRect where = window->geometry();
    // The geometry saved before re-parenting is restored afterwards, so the window keeps its place
    // and size.
    window->setParent(owner, Qt::Window);
    window->setGeometry(where);
  }
  // Readiness is checked on every call, not only after creation, so a window that is not ready
  // never reaches the caller.
  if (!window->IsReady()) {
    state.prompter.Error(QString::fromStdString(kw::HelpMissingMessage(InstalledCollection(state).toStdString())));
    delete window;
    return nullptr;
  }
  return window;
}

// A minimized window is restored first; raise and activateWindow then bring it in front of the
// asking window.
void Present(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

namespace {

// Copies the collection into `folder` unless the copy there is of the same installation.
QString CopyCollection(const QFileInfo& collection, const QFileInfo& documentation, const QString& folder) {
  QDir copy(folder);
  // The stamp covers both files, so a change to either the collection or the documentation forces
  // a fresh copy.
  const QString stamp = FileStamp(collection) + QLatin1Char(' ') + FileStamp(documentation);
  QFile stampFile(copy.filePath(QLatin1String(kStampName)));
  // A missing or unreadable stamp counts as a new installation. A matching stamp is accepted only
  // while the copied collection still exists.
  if (stampFile.open(QIODevice::ReadOnly)) {
    const bool current = QString::fromUtf8(stampFile.readAll()) == stamp;
    stampFile.close();
    if (current && QFileInfo::exists(copy.filePath(QLatin1String(kCollectionName))))
      return copy.filePath(QLatin1String(kCollectionName));
  }
  // A new installation: start afresh, search index included.
  copy.removeRecursively();
  // Any failure returns an empty string, so HelpCollectionCopy goes on to the next folder.
  if (!QDir().mkpath(copy.path())) return {};
  if (!QFile::copy(collection.filePath(), copy.filePath(QLatin1String(kCollectionName))) ||
      !QFile::copy(documentation.filePath(), copy.filePath(QLatin1String(kDocumentationName))))
    return {};
  // Owner read and write are set on both copies, so they stay writable whatever mode the installed
  // files had.
  for (const char* name : {kCollectionName, kDocumentationName})
    QFile(copy.filePath(QLatin1String(name))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The stamp is written last. A copy interrupted earlier has no stamp, because the folder was
  // emptied first, and is redone on the next run.
  if (!stampFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || stampFile.write(stamp.toUtf8()) < 0) return {};
  return copy.filePath(QLatin1String(kCollectionName));
}

}  // namespace

QString HelpCollectionCopy(const AppState& state) {
  const QDir source(QString::fromStdString(state.folders.help.string()));
  const QFileInfo collection(source.filePath(QLatin1String(kCollectionName)));
  const QFileInfo documentation(source.filePath(QLatin1String(kDocumentationName)));
  if (!collection.isFile() || !documentation.isFile()) return {};
  // The cache folder first; the temporary folder when the cache cannot be written.
  QStringList folders;
  // An empty helpCache path is skipped; the folder under the temporary directory is always tried
  // last.
  if (!state.folders.helpCache.empty()) folders << QString::fromStdString(state.folders.helpCache.string());
  folders << QString::fromStdString((state.folders.temp / "kugelwerk-hilfe").string());
  for (const QString& folder : folders) {
    const QString copy = CopyCollection(collection, documentation, folder);
    if (!copy.isEmpty()) return copy;
  }
  return {};
}

// --- browser -------------------------------------------------------------------

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Pages, images and style sheets inside the collection use qthelp URLs and come from the engine;
  // any other URL goes through the normal text browser lookup.
  if (name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
  return QTextBrowser::loadResource(type, name);
}

// --- window --------------------------------------------------------------------

HelpWindow::HelpWindow(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("FHilfe"));
  setWindowTitle(QStringLiteral("Kugelwerk-Hilfe"));
  resize(960, 680);
  LoadHelpTranslation();

  const QString collection = HelpCollectionCopy(state);
  // Without a copy the engine still gets a path, so its widgets exist and the window can be built,
  // but ready_ stays false.
  engine_ = new QHelpEngine(collection.isEmpty() ? QStringLiteral(":/kein-hilfeordner") : collection, this);
  // Ready requires a copy, a successful setupData and at least one registered documentation;
  // otherwise TheWindow deletes the window.
  ready_ = !collection.isEmpty() && engine_->setupData() && !engine_->registeredDocumentations().isEmpty();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QToolBar(this);
  // Creates a tool button with text beside its icon, stores it in the given member and adds it to
  // the bar. The tool tip is the caption without its & marker, so "&Drucken..." shows as
  // "Drucken...".
  auto tool = [this, bar](QToolButton*& button, const char* name, const QString& text, const char* iconName) {
    button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(QString(text).remove(QLatin1Char('&')));
    button->setIcon(QIcon::fromTheme(QLatin1String(iconName)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
  };
  tool(BZurueck, "BZurueck", QStringLiteral("&Zurück"), "go-previous");
  tool(BVor, "BVor", QStringLiteral("&Vor"), "go-next");
  tool(BStart, "BStart", QStringLiteral("&Inhalt"), "go-home");
  tool(BDrucken, "BDrucken", QStringLiteral("&Drucken..."), "document-print");
  layout->addWidget(bar);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  PCHilfe = new QTabWidget(splitter);
  PCHilfe->setObjectName(QStringLiteral("PCHilfe"));
  Browser = new HelpBrowser(engine_, splitter);
  Browser->setObjectName(QStringLiteral("Browser"));
  splitter->addWidget(PCHilfe);
  splitter->addWidget(Browser);
  // Only the browser grows with the window; the tab side keeps its width.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({280, 680});
  layout->addWidget(splitter, 1);

  // Contents
  QHelpContentWidget* contents = engine_->contentWidget();
  contents->setObjectName(QStringLiteral("Inhalt"));
  PCHilfe->addTab(contents, QStringLiteral("Inhalt"));
  connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);
  // One click on a title opens its page, as in a table of contents on paper.
  connect(contents, &QTreeView::clicked, this, [this](const QModelIndex& at) {
    if (QHelpContentItem* item = engine_->contentModel()->contentItemAt(at)) ShowPage(item->url());
  });

  // Index, with a filter line above it
  auto* indexPage = new QWidget(PCHilfe);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(2, 2, 2, 2);
  indexLayout->addWidget(new QLabel(QStringLiteral("Stichwort suchen:"), indexPage));
  auto* indexFilter = new QLineEdit(indexPage);
  indexFilter->setObjectName(QStringLiteral("EStichwort"));
  indexLayout->addWidget(indexFilter);
  QHelpIndexWidget* index = engine_->indexWidget();
  index->setObjectName(QStringLiteral("Index"));
  indexLayout->addWidget(index, 1);
  PCHilfe->addTab(indexPage, QStringLiteral("Index"));
  // Typing narrows the index list. Enter or a click opens the current entry, which the widget
  // reports through documentActivated, or through documentsActivated for a keyword with several
  // pages.
  connect(indexFilter, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
  connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QListView::clicked, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& link, const QString&) { ShowPage(link.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink>& links, const QString&) {
    // Of several pages for one keyword, the first is shown without asking.
    if (!links.isEmpty()) ShowPage(links.front().url);
  });

  // Full-text search
  auto* searchPage = new QWidget(PCHilfe);
  searchPage->setObjectName(QStringLiteral("Suchen"));
  BuildSearchPage(searchPage);
  PCHilfe->addTab(searchPage, QStringLiteral("Suchen"));

  connect(BZurueck, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(BVor, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::backwardAvailable, BZurueck, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, BVor, &QToolButton::setEnabled);
  // The history buttons start disabled because no page has been shown yet; afterwards they follow
  // the browser's availability signals.
  BZurueck->setEnabled(false);
  BVor->setEnabled(false);
  connect(BStart, &QToolButton::clicked, this, [this] { ShowTopic(help::kContents); });
  connect(BDrucken, &QToolButton::clicked, this, [this] {
    QPrinter printer;
    // Printing happens only when the prompter's printer setup is confirmed, and it prints the page
    // shown in the browser.
    if (state_.prompter.PrinterSetup(&printer)) Browser->print(&printer);
  });
  // Each page change selects the page's entry in the contents, if it has one, and puts the page
  // title into the window title.
  connect(Browser, &QTextBrowser::sourceChanged, this, [this, contents](const QUrl& url) {
    const QModelIndex at = contents->indexOf(url);
    if (at.isValid()) contents->setCurrentIndex(at);
    setWindowTitle(QStringLiteral("Kugelwerk-Hilfe – %1").arg(Browser->documentTitle()));
  });
  // Escape closes the help window from any widget inside it.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  // The contents are read in the background: open the first level and mark the page once they are there.
  connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
    // Only the top level is expanded. The page shown may have been set before the contents
    // existed, so its entry is selected now.
    contents->expandToDepth(0);
    const QModelIndex at = contents->indexOf(Browser->source());
    if (at.isValid()) contents->setCurrentIndex(at);
  });
}

// Puts the search engine's own query and result widgets on the page, and wires searches, focus and
// the indexing state.
void HelpWindow::BuildSearchPage(QWidget* page) {
  QHelpSearchEngine* search = engine_->searchEngine();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  QHelpSearchQueryWidget* query = search->queryWidget();
  query->setObjectName(QStringLiteral("ESuche"));
  layout->addWidget(query);
  QHelpSearchResultWidget* results = search->resultWidget();
  results->setObjectName(QStringLiteral("Treffer"));
  layout->addWidget(results, 1);
  connect(query, &QHelpSearchQueryWidget::search, this, [this, query] { Search(query->searchInput()); });
  // Switching to the search tab moves the focus into the query field.
  connect(PCHilfe, &QTabWidget::currentChanged, query, [this, page, query](int) {
    if (PCHilfe->currentWidget() == page) query->setFocus();
  });
  // A clicked hit opens in the browser.
  connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::ShowPage);
  // The index is built in the background (the pages may have changed since the last run); a search
  // asked for meanwhile waits for it instead of finding nothing.
  connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { indexing_ = true; });
  // Only the last search asked for during indexing is kept; it runs once the index is complete and
  // is then cleared.
  connect(search, &QHelpSearchEngine::indexingFinished, this, [this, search] {
    indexing_ = false;
    if (pendingSearch_.isEmpty()) return;
    search->search(pendingSearch_);
    pendingSearch_.clear();
  });
  // Reindexing starts at once for a usable collection. Without one there is nothing to index, so
  // indexing_ drops to false and searches run directly.
  if (ready_) search->reindexDocumentation();
  else indexing_ = false;
}

QUrl HelpWindow::TopicPage(int topic) const {
  if (!ready_) return {};
  // Of several pages for one topic id, the first wins. An unknown id gives an empty URL, which
  // ShowTopic turns into false.
  const QList<QHelpLink> links = engine_->documentsForIdentifier(TopicId(topic));
  return links.isEmpty() ? QUrl() : links.front().url;
}

bool HelpWindow::ShowTopic(int topic) {
  const QUrl page = TopicPage(topic);
  if (page.isEmpty()) return false;
  // Tab 0 is the contents tab, so the entry of the page can be seen selected.
  PCHilfe->setCurrentIndex(0);
  ShowPage(page);
  return true;
}

void HelpWindow::ShowPage(const QUrl& url) { Browser->setSource(url); }

void HelpWindow::ShowSearchPage() {
  // An empty browser is given the contents page first, so the search does not sit beside a blank
  // page.
  if (Browser->source().isEmpty()) ShowTopic(help::kContents);
  // Tab 2 is the search page, the third tab added in the constructor.
  PCHilfe->setCurrentIndex(2);
  engine_->searchEngine()->queryWidget()->setFocus();
}

void HelpWindow::Search(const QString& words) {
  QHelpSearchEngine* search = engine_->searchEngine();
  search->queryWidget()->setSearchInput(words);
  PCHilfe->setCurrentIndex(2);
  // While the index is being built, the words are stored and run from the indexingFinished
  // handler; an earlier pending search is replaced.
  if (indexing_) pendingSearch_ = words;
  else search->search(words);
}

// --- entry points ----------------------------------------------------------------

void ShowHelpTopic(AppState& state, QWidget* parent, int topic) {
  HelpWindow* window = TheWindow(state, parent);
  if (!window) return;
  Present(window);
  // When the topic has no page, the contents are shown and the user is told which number was
  // missing.
  if (!window->ShowTopic(topic)) {
    window->ShowTopic(help::kContents);
    state.prompter.Information(QString::fromStdString(kw::HelpTopicMissingMessage(topic)));
  }
}

void ShowHelpSearch(AppState& state, QWidget* parent) {
  HelpWindow* window = TheWindow(state, parent);
  if (!window) return;
  Present(window);
  window->ShowSearchPage();
}

void SetWindowHelpTopic(AppState& state, QWidget* window, int topic) {
  // The shortcut is a child of the window and lives as long as it does. The window context makes
  // F1 work from any widget in that window. The state is captured by reference, so it must outlive
  // the window.
  auto* f1 = new QShortcut(QKeySequence::HelpContents, window);
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, window, [&state, window, topic] { ShowHelpTopic(state, window, topic); });
}
