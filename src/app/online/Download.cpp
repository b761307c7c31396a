#include "online/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTemporaryFile>
#include <memory>
#include <system_error>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WebAddress.h"
#include "common/WidgetSupport.h"
#include "data/DrawHistory.h"

namespace {

constexpr qint64 kMinimumBodySize = 4;      // shorter answers are never a data file
constexpr int kShowProgressAfterMs = 400;   // a quick download shows no window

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

enum class Fetch { Ok, Failed, Stalled, Cancelled, TooLarge };

struct FetchLimits {
  int stallTimeoutMs = 30 * 1000;
  qint64 maxBytes = kw::kMaxDownloadBytes;
  QString label;  // shown in the progress window
};

// Streams the body into probe; Ok when a successful answer arrived whole. After a moment
// a modal progress window with "Abbrechen" appears; it also keeps other windows from
// starting a second download inside this one.
Fetch FetchInto(const QUrl& url, QFile& probe, const FetchLimits& limits) {
  QNetworkAccessManager manager;
  manager.setProxyFactory(new SystemProxyFactory);

  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kAppTitle));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  bool writeFailed = false, tooLarge = false, stalled = false, cancelled = false;
  QTimer stall;
  stall.setSingleShot(true);
  stall.setInterval(limits.stallTimeoutMs);
  QObject::connect(&stall, &QTimer::timeout, reply.get(), [&] {
    stalled = true;
    reply->abort();
  });
  const auto drain = [&] {
    const QByteArray chunk = reply->readAll();
    if (writeFailed || tooLarge) return;
    if (probe.size() + chunk.size() > limits.maxBytes) {
      tooLarge = true;
      reply->abort();
    } else if (probe.write(chunk) != chunk.size()) {
      writeFailed = true;
      reply->abort();
    }
  };
  QObject::connect(reply.get(), &QNetworkReply::readyRead, drain);
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &stall, qOverload<>(&QTimer::start));
  stall.start();

  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(kShowProgressAfterMs, &loop, &QEventLoop::quit);
  // No user input while the window is not up yet.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!reply->isFinished()) {
    QProgressDialog progress(limits.label, QStringLiteral("Abbrechen"), 0, 0);
    progress.setObjectName(QStringLiteral("DownloadProgress"));
    progress.setWindowTitle(QStringLiteral("Herunterladen"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &progress, [&progress](qint64 received, qint64 total) {
      if (total <= 0) return;  // size unknown: the bar keeps moving
      progress.setMaximum(1000);
      progress.setValue(static_cast<int>(std::min<qint64>(1000, received * 1000 / total)));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, reply.get(), [&] {
      cancelled = true;
      reply->abort();
    });
    progress.show();
    if (!reply->isFinished()) loop.exec();
  }
  drain();

  if (cancelled) return Fetch::Cancelled;
  if (stalled) return Fetch::Stalled;
  if (tooLarge) return Fetch::TooLarge;
  const bool ok = !writeFailed && reply->error() == QNetworkReply::NoError && HasSuccessStatus(*reply) && probe.flush();
  return ok ? Fetch::Ok : Fetch::Failed;
}

// Fetches url into a probe file of its own in the run's private temporary folder; the probe is
// removed when it goes out of scope, so nothing stays behind, and no other user's file can be in
// its way.
Fetch FetchProbe(AppState& state, const QUrl& url, const FetchLimits& limits, QTemporaryFile& probe) {
  probe.setFileTemplate(ToQString(state.folders.temp / "download-XXXXXX"));
  if (!probe.open()) return Fetch::Failed;
  const Fetch fetched = FetchInto(url, probe, limits);
  probe.close();
  if (fetched == Fetch::Ok && probe.size() < kMinimumBodySize) return Fetch::Failed;
  return fetched;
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
  // The body is fetched once into the probe file and the destination is a copy of it: the same
  // files as fetching it a second time for the destination, without the second transfer.
  QTemporaryFile probe;
  const FetchLimits limits{state.downloadStallTimeoutMs, kw::kMaxDownloadBytes,
                           Q(kw::DownloadProgressText(destination.filename().string()))};
  if (FetchProbe(state, url, limits, probe) != Fetch::Ok) return false;
  const auto bytes = kw::ReadWholeFile(probe.fileName().toStdString());
  return bytes && kw::WriteFileAtomically(destination, *bytes).empty();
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
  const bool drawFile = name == kw::kSaturdayBaseFile || name == kw::kSaturdayNewFile || name == kw::kWednesdayFile;
  const QUrl url(state.downloadBaseUrl + QString::fromStdString(name));
  QTemporaryFile probe;
  const FetchLimits limits{state.downloadStallTimeoutMs,
                           drawFile ? static_cast<qint64>(kw::kMaxDrawFileBytes) : kw::kMaxDownloadBytes,
                           Q(kw::DownloadProgressText(name))};
  switch (FetchProbe(state, url, limits, probe)) {
    case Fetch::Ok:
      break;
    case Fetch::Cancelled:
      return true;  // the user stopped it and knows
    case Fetch::Stalled:
      state.prompter.Information(Q(kw::DownloadStalledMessage((state.downloadStallTimeoutMs + 999) / 1000)));
      return true;
    case Fetch::TooLarge:
      if (drawFile)
        state.prompter.Error(Q(kw::DownloadedDrawFileRefusedMessage(
            name, "Sie ist größer als " + kw::FormatGrouped(std::to_string(kw::kMaxDrawFileBytes)) + " Bytes.")));
      else
        state.prompter.Error(Q(kw::UpdateFailedMessage(kw::DownloadTooLargeText())));
      return true;
    case Fetch::Failed:
      state.prompter.Information(QStringLiteral("Das Herunterladen hat leider nicht geklappt."));
      return true;
  }
  // Only a file that is what its name says reaches the data folder.
  const auto bytes = kw::ReadWholeFile(probe.fileName().toStdString());
  if (!bytes) {
    state.prompter.Information(QStringLiteral("Das Herunterladen hat leider nicht geklappt."));
    return true;
  }
  if (drawFile) {
    if (const std::string reason = kw::CheckDrawBytes(*bytes, name, true); !reason.empty()) {
      state.prompter.Error(Q(kw::DownloadedDrawFileRefusedMessage(name, reason)));
      return true;
    }
  }
  if (const std::string error = kw::WriteFileAtomically(state.DataFile(name), *bytes); !error.empty()) {
    state.prompter.Error(Q(error));
    return true;
  }
  return false;
}

QString WebSiteUrl(const QString& iniPath) {
  const QSettings ini(iniPath, QSettings::IniFormat);
  const QString site = ini.value(QStringLiteral("Online/WebSite")).toString().trimmed();
  const QUrl url(site, QUrl::StrictMode);
  return url.isValid() && kw::IsWebAddress(url.toString(QUrl::FullyEncoded).toStdString()) ? site : QString();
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
