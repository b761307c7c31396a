#pragma once
// The news panel of the main window: "aktuell.html" from the download folder in a text browser
// whose links open outside; offline it hides and tries again every 10 seconds.
#include <QObject>
#include <functional>

class AppState;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
class QUrl;
class QWidget;

class NewsPanel : public QObject {
  Q_OBJECT
 public:
  // Builds its controls in host (a 284 x 225 group); hint is the host's label for the states
  // without news, button the host's "Aktuelles aufrufen".
  NewsPanel(AppState& state, QWidget* host, QLabel* hint, QPushButton* button);

  // The option "Aktuelle Nachrichten laden": on loads at once (or waits for a connection).
  void SetLoading(bool on);
  // "Aktuelles aufrufen" and every timer tick.
  void Refresh();

  QTextBrowser* Wb1 = nullptr;
  QLabel* POffline = nullptr;         // why there are no news
  QLabel* POfflineHinweis = nullptr;  // the moving hint while offline
  QPushButton* BAufrufen = nullptr;
  QPushButton* BEinstAendern = nullptr;
  QTimer* Timer = nullptr;  // 10 000 ms, runs exactly while offline

  // Where the random left position of the hint comes from (0..13); tests replace it.
  std::function<int()> randomStep;

 signals:
  void OptionsRequested();

 private:
  void LinkClicked(const QUrl& link);
  void ShowOffline();
  AppState& state_;
  bool loading_ = false;
};
