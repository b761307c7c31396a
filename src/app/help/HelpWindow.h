#pragma once
// The help window: the German help pages (a Qt help collection) with contents, index and
// full-text search. Windows open it at a topic number (help/HelpTopics.h) or at its search page.
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class AppState;
class QHelpEngine;
class QTabWidget;
class QToolButton;

// Opens the help window at a topic; a topic without a page shows the contents instead and says so.
// The window is transient for `parent`'s window, so it also shows above windows that stay on top.
void ShowHelpTopic(AppState& state, QWidget* parent, int topic);
// Opens the help window at its search page ("Suchen...").
void ShowHelpSearch(AppState& state, QWidget* parent);
// F1 in `window` opens its topic.
void SetWindowHelpTopic(AppState& state, QWidget* window, int topic);

// Where the collection is read from: a private writable copy of the installed one, because the
// search index is written beside the collection and the installed folder may be read-only.
QString HelpCollectionCopy(const AppState& state);

class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  HelpBrowser(QHelpEngine* engine, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QHelpEngine* engine_;
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // Sets up the help engine; IsReady() is false when the collection is missing or broken.
  HelpWindow(AppState& state, QWidget* parent = nullptr);

  bool IsReady() const { return ready_; }
  // Shows the page of a topic number; false (and nothing changes) when there is none.
  bool ShowTopic(int topic);
  // The page of a topic number, empty when there is none.
  QUrl TopicPage(int topic) const;
  void ShowSearchPage();
  // Runs a full-text search as if typed into the search page; the results arrive asynchronously
  // (engine()->searchEngine() signals searchingFinished).
  void Search(const QString& words);
  void ShowPage(const QUrl& url);

  QHelpEngine* engine() const { return engine_; }

  QTabWidget* PCHilfe = nullptr;  // "Inhalt", "Index", "Suchen"
  HelpBrowser* Browser = nullptr;
  QToolButton* BZurueck = nullptr;
  QToolButton* BVor = nullptr;
  QToolButton* BStart = nullptr;
  QToolButton* BDrucken = nullptr;

 private:
  void BuildSearchPage(QWidget* page);

  AppState& state_;
  QHelpEngine* engine_ = nullptr;
  bool ready_ = false;
  bool indexing_ = true;  // the engine indexes once it is set up
  QString pendingSearch_;
};
