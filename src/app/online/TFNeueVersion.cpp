/*
 * Runs the version check and shows the window that offers a newer version. CheckForNewVersion
 * downloads the version file into the data folder, reads its record and compares the version found
 * with kVersionText. Only a newer version opens a TFNeueVersion, which deletes itself when closed.
 * Its Download button sends the release page address, built from the ini setting and the server's
 * version, through OpenWebAddress, so only web addresses reach the browser.
 */
#include "online/TFNeueVersion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <system_error>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "online/Download.h"
#include "online/OnlineUpdate.h"
#include "online/OpenExternal.h"
#include "online/QuickLinks.h"
#include "online/VersionCheck.h"

namespace fs = std::filesystem;

namespace {

QLabel* Text(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Outcomes: a failed download gives no version, so the result is false, with a message unless
// silent. A file that was read but yields no version record returns true without a word. A parsed
// version that is not newer gives the "current" message unless silent, and true.
bool CheckForNewVersion(AppState& state, bool silent, QWidget* parent) {
  const fs::path file = state.DataFile(kw::kVersionFileName);
  std::error_code ignored;
  // The previous version file is removed before the download; if removal fails, the error is
  // ignored.
  fs::remove(file, ignored);
  // The wait cursor covers only the download; it is restored before any message or window appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool fetched = DownloadFile(state, QUrl(state.downloadBaseUrl + QLatin1String(kw::kVersionFileName)), file);
  QApplication::restoreOverrideCursor();
  const auto bytes = fetched ? kw::ReadWholeFile(file) : std::nullopt;
  const auto version = bytes ? kw::VersionOfRecord(*bytes) : std::nullopt;
  if (fetched && bytes && !version) return true;  // shorter than the record
  // A page of the server (an error page, a login) is no version file and announces nothing.
  if (!version || !kw::ParseVersion(*version)) {
    if (!silent) state.prompter.Information(Q(kw::kVersionCheckFailedText));
    return false;
  }
  if (kw::IsNewerVersion(*version, kVersionText)) {
    // The window is shown non-modally and no pointer to it is kept; WA_DeleteOnClose frees it when
    // it closes.
    auto* window = new TFNeueVersion(state, Q(*version), parent);
    window->show();
  } else if (!silent) {
    state.prompter.Information(Q(kw::kCurrentVersionText));
  }
  return true;
}

TFNeueVersion::TFNeueVersion(AppState& state, const QString& serverVersion, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), serverVersion_(serverVersion) {
  setObjectName(QStringLiteral("TFNeueVersion"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Angaben zur aktuellen Version"));
  auto* layout = new QVBoxLayout(this);

  auto* versions = new QHBoxLayout;
  versions->addWidget(new QLabel(QStringLiteral("Sie nutzen "), this));
  LJetzt = Named(new QLabel(QLatin1String(kVersionText), this), QStringLiteral("LJetzt"));
  versions->addWidget(LJetzt);
  versions->addSpacing(24);
  versions->addWidget(new QLabel(QStringLiteral("Aktuell ist"), this));
  LNeu = Named(new QLabel(serverVersion, this), QStringLiteral("LNeu"));
  versions->addWidget(LNeu);
  versions->addStretch();
  layout->addLayout(versions);
  layout->addWidget(new QLabel(QStringLiteral("Es gibt eine <b>neue Version !</b>"), this));
  // The program never fetches or starts an executable: the package tools replace it.
  layout->addWidget(Text(Q(kw::kNewVersionExplanation), this));
  layout->addWidget(Text(Q(kw::kNewVersionDownloadHint), this));

  BDownload = Named(new QPushButton(QStringLiteral("&Download"), this), QStringLiteral("BDownload"));
  layout->addWidget(BDownload, 0, Qt::AlignLeft);
  layout->addStretch();
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), QStringLiteral("BSchliessen"));
  layout->addWidget(BSchliessen, 0, Qt::AlignRight);

  connect(BDownload, &QPushButton::clicked, this, &TFNeueVersion::BDownloadClick);
  connect(BSchliessen, &QPushButton::clicked, this, &QWidget::close);
  resize(520, 240);
  // Places the window near the top-left corner of the screen.
  move(10, 10);
}

void TFNeueVersion::BDownloadClick() {
  // The online check comes first. The ini value is read again on each click, trimmed, and empty
  // when the key is missing. OpenWebAddress reports a refusal itself, so only Failed gets the
  // extra message here.
  if (!IsOnline(state_)) {
    state_.prompter.Information(Q(kw::kReleasePageOfflineText));
    return;
  }
  const QSettings ini(state_.IniPath(), QSettings::IniFormat);
  const std::string configured = ini.value(QStringLiteral("Online/ReleasePage")).toString().trimmed().toStdString();
  const QUrl page(Q(kw::ReleasePageAddress(configured, serverVersion_.toStdString())));
  if (OpenWebAddress(state_, page) == OpenResult::Failed) state_.prompter.Error(Q(kw::kPageOpenFailedText));
}
