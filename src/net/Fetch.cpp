/*
 * Downloads a URL into memory under a Qt event loop, then writes it to disk only when every check
 * passes. A stall timer restarts on each chunk, a size cap aborts oversized bodies, and an
 * optional progress object appears after a short delay with a cancel that aborts the reply. Every
 * abort ends in the reply's finished signal. After the loop the outcome is classified in a fixed
 * order.
 */
#include "Fetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "common/AtomicFile.h"

namespace kw {
namespace {

constexpr int kShowProgressAfterMs = 400;  // a quick download shows no window

// Set per manager so the process-wide proxy setting stays untouched.
class SystemProxyFactory : public QNetworkProxyFactory {
 public:
  // Asks the operating system for each request's proxy.
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

}  // namespace

FetchResult FetchToFile(const QUrl& url, const std::filesystem::path& target, const FetchOptions& options) {
  std::unique_ptr<QCoreApplication> ownApp;
  int argc = 1;
  char name[] = "kugelwerk";
  char* argv[] = {name, nullptr};
  // An application object is made only when none exists, so a command-line call can run an event
  // loop.
  if (!QCoreApplication::instance()) ownApp = std::make_unique<QCoreApplication>(argc, argv);

  QNetworkAccessManager manager;
  // The manager takes ownership of the factory.
  manager.setProxyFactory(new SystemProxyFactory);
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kugelwerk"));
  // Redirects are followed, except from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // The reply is declared after the manager, so it is deleted first.
  std::unique_ptr<QNetworkReply> reply(manager.get(request));

  QByteArray body;
  bool stalled = false, tooLarge = false, cancelled = false;
  QTimer stall;
  stall.setSingleShot(true);
  stall.setInterval(options.stallTimeoutMs);
  QObject::connect(&stall, &QTimer::timeout, reply.get(), [&] {
    stalled = true;
    reply->abort();
  });
  const auto drain = [&] {
    const QByteArray chunk = reply->readAll();
    if (tooLarge) return;
    // Example with maxBytes 100: a body of 90 plus a 20-byte chunk gives 110, so the body is
    // cleared and the reply aborted; later chunks are read and discarded.
    if (body.size() + chunk.size() > options.maxBytes) {
      tooLarge = true;
      body.clear();
      reply->abort();
    } else {
      body += chunk;
    }
  };
  QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), drain);
  // Restarting on every chunk makes the timeout measure silence, not total time.
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &stall, qOverload<>(&QTimer::start));
  stall.start();

  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  std::unique_ptr<FetchProgress> progress;
  if (options.showProgress) {
    // The first wait lasts at most the delay, and finished ends it sooner.
    QTimer::singleShot(kShowProgressAfterMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
      progress = options.showProgress([&] {
        cancelled = true;
        reply->abort();
      });
      if (progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&](qint64 received, qint64 total) { progress->Received(received, total); });
    }
  }
  if (!reply->isFinished()) loop.exec();
  // This picks up bytes that arrived after the last readyRead.
  drain();
  progress.reset();

  const std::string address = url.toString().toStdString();
  // Abort reasons are checked before the status and the error, since an abort also sets a network
  // error.
  if (cancelled) return {FetchStatus::Cancelled, {}};
  // Milliseconds are rounded up to seconds: 30000 gives 30, 1500 gives 2.
  if (stalled) return {FetchStatus::Stalled, DownloadStalledText((options.stallTimeoutMs + 999) / 1000)};
  if (tooLarge) return {FetchStatus::TooLarge, DownloadTooLargeText()};
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // An invalid status (no HTTP answer) leaves the decision to the error check; a final 3xx counts
  // as failed.
  if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300))
    return {FetchStatus::Failed, DownloadStatusText(address, status.toInt())};
  if (reply->error() != QNetworkReply::NoError)
    return {FetchStatus::Failed, DownloadIncompleteText(address, reply->errorString().toStdString())};
  if (body.size() < options.minBytes) return {FetchStatus::Failed, DownloadEmptyText()};
  // This is the only write, so every earlier return leaves target untouched.
  if (std::string error = WriteFileAtomically(target, Bytes(body.begin(), body.end())); !error.empty())
    return {FetchStatus::Failed, error};
  return {FetchStatus::Ok, {}};
}

}  // namespace kw
