#include "slipentry/ClickSound.h"

#include <QSoundEffect>
#include <QUrl>

#include "common/AtomicFile.h"
#include "slipentry/ClickWave.h"

ClickSound::ClickSound(std::filesystem::path folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

void ClickSound::Play() {
  ++plays_;
  if (unavailable_) return;
  if (!effect_) {
    const std::filesystem::path file = folder_ / "Wave1.wav";
    if (!kw::WriteFileAtomically(file, kw::ClickWave()).empty()) {
      unavailable_ = true;  // a click is not worth a message
      return;
    }
    effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    effect_->setVolume(0.5f);
  }
  effect_->play();
}
