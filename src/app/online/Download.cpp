#include "online/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>
#include <memory>
#include <system_error>

#include "common/AppState.h"
#include "common/Prompter.h"

namespace {

constexpr const char* kProbeFileName = "tmp.tmp";
constexpr int kStallTimeoutMs = 60 * 1000;  // this long without a byte: give up
constexpr qint64 kMinimumBodySize = 4;      // shorter answers are never a data file
constexpr qint64 kCopyChunkSize = 64 * 1024;

QString ToQString(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// Set per manager so the process-wide proxy setting stays untouched.
class SystemProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

bool HasSuccessStatus(const QNetworkReply& reply) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return true;  // not HTTP: the error code alone decides
  const int code = status.toInt();
  return code >= 200 && code < 300;
}

// Streams the body into probe; true when a successful answer arrived whole.
bool FetchInto(const QUrl& url, QFile& probe) {
  QNetworkAccessManager manager;
  manager.setProxyFactory(new SystemProxyFactory);

  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kAppTitle));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(kStallTimeoutMs);

  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  bool writeFailed = false;
  const auto drain = [&] {
    const QByteArray chunk = reply->readAll();
    if (!writeFailed && probe.write(chunk) != chunk.size()) {
      writeFailed = true;
      reply->abort();
    }
  };
  QObject::connect(reply.get(), &QNetworkReply::readyRead, drain);

  // No user input while we wait: a second click must not start a second download inside this one.
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  drain();

  return !writeFailed && reply->error() == QNetworkReply::NoError && HasSuccessStatus(*reply) && probe.flush();
}

// Replaces destination with a copy of source through a temporary file beside it.
bool CopyReplacing(QFile& source, const std::filesystem::path& destination) {
  if (!source.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(ToQString(destination));
  if (!out.open(QIODevice::WriteOnly)) return false;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kCopyChunkSize);
    if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      break;
    }
  }
  return out.commit();
}

bool AnyInterfaceConnected() {
  const auto interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& nic : interfaces) {
    const auto flags = nic.flags();
    if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
        !flags.testFlag(QNetworkInterface::IsLoopBack) && !nic.addressEntries().isEmpty())
      return true;
  }
  return false;
}

}  // namespace

bool DownloadFile(AppState& state, const QUrl& url, const std::filesystem::path& destination) {
  const std::filesystem::path probePath = state.folders.temp / kProbeFileName;
  std::error_code ignored;
  std::filesystem::remove(probePath, ignored);

  // The body is fetched once into the probe file and the destination is a copy of it: the same
  // files as fetching it a second time for the destination, without the second transfer.
  QFile probe(ToQString(probePath));
  if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool fetched = FetchInto(url, probe);
  probe.close();
  if (!fetched || probe.size() < kMinimumBodySize) return false;
  return CopyReplacing(probe, destination);
}

bool IsOnline(AppState& state) {
  if (state.isOnline) return state.isOnline();
  if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    switch (QNetworkInformation::instance()->reachability()) {
      case QNetworkInformation::Reachability::Online:
      // A default route whose connectivity check failed: often a network that needs the proxy.
      case QNetworkInformation::Reachability::Site:
        return true;
      case QNetworkInformation::Reachability::Local:
      case QNetworkInformation::Reachability::Disconnected:
        return false;
      case QNetworkInformation::Reachability::Unknown:
        break;
    }
  }
  return AnyInterfaceConnected();
}

bool DownloadDataFile(AppState& state, const std::string& name) {
  if (!IsOnline(state)) {
    state.prompter.Information(
        QStringLiteral("Für den Download muss eine Verbindung zum Internet bestehen.\n\nIch breche erst einmal ab."));
    return true;
  }
  const QUrl url(state.downloadBaseUrl + QString::fromStdString(name));
  if (DownloadFile(state, url, state.DataFile(name))) return false;
  state.prompter.Information(QStringLiteral("Das Herunterladen hat leider nicht geklappt."));
  return true;
}

QString DownloadBaseUrl(const QString& iniPath) {
  const QSettings ini(iniPath, QSettings::IniFormat);
  QString base = ini.value(QStringLiteral("Online/BaseUrl")).toString().trimmed();
  const QUrl url(base, QUrl::StrictMode);
  const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
  if (!url.isValid() || !web || url.host().isEmpty()) base = QString::fromLatin1(kDefaultDownloadBaseUrl);
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}
