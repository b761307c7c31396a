#pragma once
// The version check and "Angaben zur aktuellen Version": a newer version is offered as its
// release page in the browser (https only); no installer is fetched or started by the program.
#include <QWidget>

class AppState;
class QLabel;
class QPushButton;

// Fetches "version.kwv" into the data folder and compares its version number with ours: a newer
// one opens TFNeueVersion, the same or an older one says "Sie nutzen die aktuelle
// Programm-Version." unless silent. False when no version file was fetched or what came is no
// version number (an HTML page, say); then, unless silent, a message. A file shorter than its
// record ends the check quietly.
bool CheckForNewVersion(AppState& state, bool silent, QWidget* parent);

class TFNeueVersion : public QWidget {
  Q_OBJECT
 public:
  TFNeueVersion(AppState& state, const QString& serverVersion, QWidget* parent = nullptr);

  QLabel* LJetzt = nullptr;
  QLabel* LNeu = nullptr;
  QPushButton* BDownload = nullptr;
  QPushButton* BSchliessen = nullptr;

 public slots:
  // Opens the new version's release page ("[Online] ReleasePage", https only) in the browser.
  void BDownloadClick();

 private:
  AppState& state_;
  QString serverVersion_;
};
