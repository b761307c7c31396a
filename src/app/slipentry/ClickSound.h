#pragma once
// The click "Wave1" played when a number is crossed; asynchronous, and silent where no sound
// player is installed. It goes to the desktop's sound player (PipeWire, PulseAudio or ALSA) on
// its standard input, so the program needs no multimedia library and writes no file.
#include <QObject>
#include <QString>
#include <filesystem>

class ClickSound : public QObject {
  Q_OBJECT
 public:
  // `folder` is kept for callers that name one; nothing is written there.
  explicit ClickSound(std::filesystem::path folder, QObject* parent = nullptr);

  void Play();
  int Plays() const { return plays_; }

 private:
  QString player_;
  QStringList arguments_;
  bool looked_ = false;
  int running_ = 0;
  int plays_ = 0;
};
