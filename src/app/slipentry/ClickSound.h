#pragma once
// The click "Wave1" played when a number is crossed; asynchronous, and silent without an audio device.
#include <QObject>
#include <filesystem>

class QSoundEffect;

class ClickSound : public QObject {
  Q_OBJECT
 public:
  // The wave is written into `folder` on first use.
  explicit ClickSound(std::filesystem::path folder, QObject* parent = nullptr);

  void Play();
  int Plays() const { return plays_; }

 private:
  std::filesystem::path folder_;
  QSoundEffect* effect_ = nullptr;
  bool unavailable_ = false;
  int plays_ = 0;
};
