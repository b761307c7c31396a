#pragma once
// The version check and "Angaben zur aktuellen Version": the installer is downloaded, checked
// against the SHA-256 published beside it, and opened with the desktop's handler.
#include <QByteArray>
#include <QWidget>

class AppState;
class QLabel;
class QProgressBar;
class QPushButton;

// Fetches "version.kwv" into the data folder and compares its text with ours: a different one
// opens TFNeueVersion, the same one says so unless silent. False when the file was not fetched
// (then, unless silent, a message); a file shorter than its record ends the check quietly.
bool CheckForNewVersion(AppState& state, bool silent, QWidget* parent);

class TFNeueVersion : public QWidget {
  Q_OBJECT
 public:
  TFNeueVersion(AppState& state, const QString& serverVersion, QWidget* parent = nullptr);

  QLabel* LJetzt = nullptr;
  QLabel* LNeu = nullptr;
  QPushButton* BDownload = nullptr;
  QWidget* p1 = nullptr;  // "Download wurde gestartet"
  QProgressBar* Gauge = nullptr;
  QWidget* PInst = nullptr;
  QPushButton* BInstallation = nullptr;
  QPushButton* BSchliessen = nullptr;

 public slots:
  void BDownloadClick();
  void BInstallationClick();

 private:
  AppState& state_;
  QByteArray checksum_;  // hex SHA-256 of the installer that passed the check
};
