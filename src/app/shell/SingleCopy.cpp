#include "shell/SingleCopy.h"

#include <QFile>
#include <QLocalSocket>

#include "common/DataFolder.h"

namespace {

QString Native(const std::filesystem::path& p) { return QFile::decodeName(p.c_str()); }

constexpr int kAnswerWaitMs = 1000;
constexpr const char* kSocketName = "kugelwerk.socket";

}  // namespace

SingleCopy::SingleCopy(const std::filesystem::path& dataFolder, QObject* parent)
    : QObject(parent), socketPath_(dataFolder / kSocketName), lock_(Native(dataFolder / kw::kLockFileName)) {
  // Stale only when its process has ended, however long a copy has been running.
  lock_.setStaleLockTime(0);
}

bool SingleCopy::Acquire() {
  if (!lock_.tryLock(0)) {
    if (lock_.error() != QLockFile::LockFailedError) return true;  // no permission: nothing to protect
    QLocalSocket socket;
    socket.connectToServer(Native(socketPath_));
    if (socket.waitForConnected(kAnswerWaitMs)) {
      socket.write("raise\n");
      forwarded_ = socket.waitForBytesWritten(kAnswerWaitMs);
      socket.disconnectFromServer();
    }
    return false;
  }
  // The socket lies in the private data folder, not under a guessable name in /tmp; a socket
  // left by a killed run is ours to remove, as we now hold the lock.
  QLocalServer::removeServer(Native(socketPath_));
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(Native(socketPath_))) {
    server_.reset();  // later starts then say that we run instead of bringing us forward
    return true;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      const auto answer = [this, client] {
        if (client->bytesAvailable() == 0) return;
        if (client->readAll().startsWith("raise")) emit Raise();
        client->disconnectFromServer();
      };
      connect(client, &QLocalSocket::readyRead, this, answer);
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      answer();  // the few bytes may have come with the connection
    }
  });
  return true;
}
