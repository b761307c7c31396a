/*
 * Downloads files for the program's windows through kw::FetchToFile. Each fetch gets a byte limit,
 * the stall timeout from the shared AppState and a modal progress window, all set up by
 * WindowFetch. IsOnline decides beforehand whether a download is worth trying: a set
 * state.isOnline decides alone, otherwise the system's reachability report, and failing that a
 * scan of the network interfaces. DownloadDataFile stages a data file in the run's temporary
 * folder and checks draw files. Only then does it write the file atomically into the data folder,
 * telling the user of every failure except a cancel. The two INI readers supply the web site
 * address and the base address that downloads are built from.
 */
#include "online/Download.h"

#include <QProgressDialog>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QSettings>
#include <memory>
#include <system_error>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WebAddress.h"
#include "common/WidgetSupport.h"
#include "common/AtomicFile.h"
#include "net/Fetch.h"
#include "data/DrawHistory.h"

namespace {

// The modal progress window of a download that takes longer than a moment; its "Abbrechen" stops it.
class ProgressWindow : public kw::FetchProgress {
 public:
  ProgressWindow(const QString& label, std::function<void()> cancel)
      : dialog_(label, QStringLiteral("Abbrechen"), 0, 0) {
    dialog_.setObjectName(QStringLiteral("DownloadProgress"));
    dialog_.setWindowTitle(QStringLiteral("Herunterladen"));
    dialog_.setWindowModality(Qt::ApplicationModal);
    // Auto-close and auto-reset are off so the dialog neither closes nor resets when its value
    // reaches the maximum. It starts with a 0..0 range, which shows a busy bar until Received
    // learns a total.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setMinimumDuration(0);
    QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_, std::move(cancel));
    dialog_.show();
  }
  void Received(qint64 received, qint64 total) override {
    if (total <= 0) return;  // size unknown: the bar keeps moving
    // Progress is scaled to 0..1000 so byte counts fit the int range of QProgressDialog, e.g.
    // 300000 of 1200000 bytes gives 300000*1000/1200000 = 250. The min caps a count that runs past
    // the announced total.
    dialog_.setMaximum(1000);
    dialog_.setValue(static_cast<int>(std::min<qint64>(1000, received * 1000 / total)));
  }

 private:
  QProgressDialog dialog_;
};

// Settings shared by both download functions. The fetch calls showProgress with its own cancel
// function when it shows progress; the label is captured by value so the factory still works after
// this call returns.
kw::FetchOptions WindowFetch(const AppState& state, const std::string& fileName, qint64 maxBytes) {
  kw::FetchOptions options;
  options.maxBytes = maxBytes;
  options.stallTimeoutMs = state.downloadStallTimeoutMs;
  const QString label = Q(kw::DownloadProgressText(fileName));
  options.showProgress = [label](std::function<void()> cancel) {
    return std::make_unique<ProgressWindow>(label, std::move(cancel));
  };
  return options;
}

// An interface counts only when it is up, running, not loopback and holds at least one address.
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
  return kw::FetchToFile(url, destination,
                         WindowFetch(state, destination.filename().string(), kw::kMaxDownloadBytes))
      .Ok();
}

// Unknown reachability, or no backend that can report it, falls through to the interface scan.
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

// True means failure here. Being offline counts as one and is reported before any fetch.
bool DownloadDataFile(AppState& state, const std::string& name) {
  if (!IsOnline(state)) {
    state.prompter.Information(
        QStringLiteral("Für den Download muss eine Verbindung zum Internet bestehen.\n\nIch breche erst einmal ab."));
    return true;
  }
  // Draw files get their own limit, kMaxDrawFileBytes; every other name gets kMaxDownloadBytes.
  const bool drawFile = name == kw::kSaturdayBaseFile || name == kw::kSaturdayNewFile || name == kw::kWednesdayFile;
  const QUrl url(state.downloadBaseUrl + QString::fromStdString(name));
  // Fetched into the run's private temporary folder; only a file that is what its name says
  // reaches the data folder.
  const std::filesystem::path staged = state.folders.temp / ("download-" + name);
  const kw::FetchResult fetched = kw::FetchToFile(
      url, staged,
      WindowFetch(state, name, drawFile ? static_cast<qint64>(kw::kMaxDrawFileBytes) : kw::kMaxDownloadBytes));
  switch (fetched.status) {
    case kw::FetchStatus::Ok:
      break;
    case kw::FetchStatus::Cancelled:
      return true;  // the user stopped it and knows
    case kw::FetchStatus::Stalled:
      // Milliseconds are rounded up to whole seconds, e.g. 30500 ms gives (30500+999)/1000 = 31.
      state.prompter.Information(Q(kw::DownloadStalledMessage((state.downloadStallTimeoutMs + 999) / 1000)));
      return true;
    case kw::FetchStatus::TooLarge:
      if (drawFile)
        state.prompter.Error(Q(kw::DownloadedDrawFileRefusedMessage(
            name, "Sie ist größer als " + kw::FormatGrouped(std::to_string(kw::kMaxDrawFileBytes)) + " Bytes.")));
      else
        state.prompter.Error(Q(kw::UpdateFailedMessage(kw::DownloadTooLargeText())));
      return true;
    case kw::FetchStatus::Failed:
      state.prompter.Information(QStringLiteral("Das Herunterladen hat leider nicht geklappt."));
      return true;
  }
  // The staged file is removed whether or not it could be read, so nothing stays in the temporary
  // folder. The error_code overload keeps remove from throwing.
  const auto bytes = kw::ReadWholeFile(staged);
  std::error_code ignored;
  std::filesystem::remove(staged, ignored);
  if (!bytes) {
    state.prompter.Information(QStringLiteral("Das Herunterladen hat leider nicht geklappt."));
    return true;
  }
  if (drawFile) {
    // An empty reason means the bytes passed. Any other reason is shown, and the data folder stays
    // untouched.
    if (const std::string reason = kw::CheckDrawBytes(*bytes, name, true); !reason.empty()) {
      state.prompter.Error(Q(kw::DownloadedDrawFileRefusedMessage(name, reason)));
      return true;
    }
  }
  // An empty string means the write succeeded; any text is the error shown to the user.
  if (const std::string error = kw::WriteFileAtomically(state.DataFile(name), *bytes); !error.empty()) {
    state.prompter.Error(Q(error));
    return true;
  }
  return false;
}

// The value must parse strictly and pass kw::IsWebAddress in its fully encoded form. The trimmed
// text as read is returned, not the encoded form.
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
  // Anything that is not a valid http or https address with a host is replaced by the default.
  if (!url.isValid() || !web || url.host().isEmpty()) base = QString::fromLatin1(kDefaultDownloadBaseUrl);
  // The trailing slash lets callers append a file name directly, as DownloadDataFile and NewsUrl
  // do.
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}
