#include "slipentry/ClickSound.h"

#include <QProcess>
#include <QStandardPaths>

#include "slipentry/ClickWave.h"

ClickSound::ClickSound(std::filesystem::path, QObject* parent) : QObject(parent) {}

void ClickSound::Play() {
  ++plays_;
  if (!looked_) {
    looked_ = true;
    // The desktop's own server first, so the click follows its volume and output device.
    const std::pair<const char*, QStringList> players[] = {
        {"pw-play", {QStringLiteral("-")}},
        {"paplay", {QStringLiteral("--volume=32768")}},
        {"aplay", {QStringLiteral("-q"), QStringLiteral("-")}},
    };
    for (const auto& [name, arguments] : players) {
      const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
      if (path.isEmpty()) continue;
      player_ = path;
      arguments_ = arguments;
      break;
    }
  }
  // A click is not worth a message; clicks faster than the player are dropped, not queued.
  if (player_.isEmpty() || running_ >= 2) return;
  auto* process = new QProcess(this);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());  // e.g. "no sound server" on a bare desktop
  ++running_;
  connect(process, &QProcess::finished, this, [this, process] {
    --running_;
    process->deleteLater();
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    --running_;
    player_.clear();  // no use trying again
    process->deleteLater();
  });
  process->start(player_, arguments_);
  const std::vector<std::uint8_t> wave = kw::ClickWave();
  process->write(reinterpret_cast<const char*>(wave.data()), static_cast<qint64>(wave.size()));
  process->closeWriteChannel();
}
