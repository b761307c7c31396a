#pragma once
// One running copy per data folder: two copies would silently undo each other's saves.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <filesystem>
#include <memory>

class SingleCopy : public QObject {
  Q_OBJECT
 public:
  explicit SingleCopy(const std::filesystem::path& dataFolder, QObject* parent = nullptr);

  // True when this process now holds the data folder's lock file (a lock left by a process that
  // no longer runs does not count) and listens for later starts. False when another copy holds
  // it; that copy has then been asked to bring its window forward when it could be reached
  // (Forwarded()). A folder without write permission gives true: there is nothing to protect.
  bool Acquire();
  bool Forwarded() const { return forwarded_; }

 signals:
  // A later start with the same data folder asked for our window.
  void Raise();

 private:
  std::filesystem::path socketPath_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
  bool forwarded_ = false;
};
