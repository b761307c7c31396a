#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that download: fixed answers per path,
// one request per connection. Runs on the test's own thread, so it answers while the code
// under test waits in an event loop.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>
#include <optional>

class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    QByteArray body;
    QByteArray location;                   // sent as "Location" when not empty
    std::optional<qint64> declaredLength;  // announce more than is sent to cut the transfer short
    bool stall = false;                    // send what there is, then keep the line open and silent
  };

  LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Accept(socket);
    });
  }

  // Unknown paths answer 404.
  void Serve(const QByteArray& path, Response response) { responses_[path] = std::move(response); }

  bool IsListening() const { return server_.isListening(); }
  quint16 Port() const { return server_.serverPort(); }
  // "http://127.0.0.1:<port>/"
  QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(Port()); }
  QUrl Url(const QString& path) const { return QUrl(BaseUrl() + path.mid(path.startsWith('/') ? 1 : 0)); }

  int RequestCount() const { return requestCount_; }
  int RequestCount(const QByteArray& path) const { return requestsPerPath_.value(path); }
  QByteArray LastUserAgent() const { return lastUserAgent_; }

  // A port on 127.0.0.1 nobody listens on, for refused connections.
  static quint16 UnusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
  }

 private:
  void Accept(QTcpSocket* socket) {
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      received->append(socket->readAll());
      const qsizetype headEnd = received->indexOf("\r\n\r\n");
      if (headEnd < 0) return;
      const QList<QByteArray> lines = received->left(headEnd).split('\n');
      QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);  // one request per connection
      Answer(socket, lines);
    });
  }

  void Answer(QTcpSocket* socket, const QList<QByteArray>& lines) {
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    QByteArray path = requestLine.value(1);
    if (const qsizetype query = path.indexOf('?'); query >= 0) path.truncate(query);
    for (const QByteArray& line : lines.mid(1)) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == "user-agent") lastUserAgent_ = line.mid(colon + 1).trimmed();
    }
    ++requestCount_;
    ++requestsPerPath_[path];

    const Response response = responses_.value(path, Response{404, "<html><body>Not Found</body></html>", {}, {}});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + Reason(response.status) + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.declaredLength.value_or(response.body.size())) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    if (!response.location.isEmpty()) head += "Location: " + response.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    if (response.stall) return;
    socket->disconnectFromHost();  // after the pending bytes are written
  }

  static QByteArray Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 300: return "Multiple Choices";
      case 301: return "Moved Permanently";
      case 302: return "Found";
      case 404: return "Not Found";
      case 500: return "Internal Server Error";
      default: return "Status";
    }
  }

  QTcpServer server_;
  QHash<QByteArray, Response> responses_;
  QHash<QByteArray, int> requestsPerPath_;
  int requestCount_ = 0;
  QByteArray lastUserAgent_;
};
