#include "online/TFNeueVersion.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "online/Download.h"
#include "online/OnlineUpdate.h"
#include "online/OpenExternal.h"

namespace fs = std::filesystem;

namespace {

QString Native(const fs::path& path) { return QFile::decodeName(path.c_str()); }

void Remove(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

QByteArray Sha256Hex(const fs::path& file) {
  QFile in(Native(file));
  if (!in.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&in)) return {};
  return hash.result().toHex();
}

QLabel* Text(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

bool CheckForNewVersion(AppState& state, bool silent, QWidget* parent) {
  const fs::path file = state.DataFile(kw::kVersionFileName);
  Remove(file);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool fetched = DownloadFile(state, QUrl(state.downloadBaseUrl + QLatin1String(kw::kVersionFileName)), file);
  QApplication::restoreOverrideCursor();
  if (!fetched) {
    if (!silent) state.prompter.Information(Q(kw::kVersionCheckFailedText));
    return false;
  }
  const auto bytes = kw::ReadWholeFile(file);
  const auto version = bytes ? kw::VersionOfRecord(*bytes) : std::nullopt;
  if (!version) return true;
  if (*version != kVersionText) {
    auto* window = new TFNeueVersion(state, Q(*version), parent);
    window->show();
  } else if (!silent) {
    state.prompter.Information(Q(kw::kCurrentVersionText));
  }
  return true;
}

TFNeueVersion::TFNeueVersion(AppState& state, const QString& serverVersion, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state) {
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
  auto* news = new QLabel(QStringLiteral("Es gibt eine <b>neue Version !</b>"), this);
  layout->addWidget(news);
  // On Linux the program stays: the user or the package manager replaces it.
  layout->addWidget(Text(QStringLiteral("Sie können die aktuelle Version der Programmdatei jetzt herunterladen. Von einer "
                                        "Aktualisierung bleiben Ihre persönlichen Einstellungen und Daten unberührt."),
                         this));
  layout->addWidget(Text(QStringLiteral("Wenn Sie auf Download klicken, wird die Datei für die Installation in den "
                                        "Datenordner geladen und mit der veröffentlichten Prüfsumme verglichen."),
                         this));
  layout->addWidget(Text(QStringLiteral("<b>Achtung</b>"), this));
  layout->addWidget(Text(QStringLiteral("Alternativ kann die Installation eigenhändig über die Datei Update.exe im "
                                        "Datenordner gestartet werden."),
                         this));
  layout->addWidget(Text(QStringLiteral("Nach Abschluss des Downloads wird der Button [Installation] aktiv."), this));

  BDownload = Named(new QPushButton(QStringLiteral("&Download"), this), QStringLiteral("BDownload"));
  layout->addWidget(BDownload, 0, Qt::AlignLeft);
  p1 = Named(new QWidget(this), QStringLiteral("p1"));
  auto* p1Layout = new QVBoxLayout(p1);
  p1Layout->setContentsMargins(0, 0, 0, 0);
  p1Layout->addWidget(new QLabel(QStringLiteral("Download wurde gestartet"), p1));
  Gauge = Named(new QProgressBar(p1), QStringLiteral("Gauge"));
  Gauge->setRange(0, 0);
  p1Layout->addWidget(Gauge);
  p1->hide();
  layout->addWidget(p1);
  PInst = Named(new QWidget(this), QStringLiteral("PInst"));
  auto* instLayout = new QHBoxLayout(PInst);
  instLayout->setContentsMargins(0, 0, 0, 0);
  BInstallation = Named(new QPushButton(QStringLiteral("&Installation"), PInst), QStringLiteral("BInstallation"));
  instLayout->addWidget(BInstallation);
  instLayout->addStretch();
  PInst->hide();
  layout->addWidget(PInst);
  layout->addStretch();
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), QStringLiteral("BSchliessen"));
  layout->addWidget(BSchliessen, 0, Qt::AlignRight);

  connect(BDownload, &QPushButton::clicked, this, &TFNeueVersion::BDownloadClick);
  connect(BInstallation, &QPushButton::clicked, this, &TFNeueVersion::BInstallationClick);
  connect(BSchliessen, &QPushButton::clicked, this, &QWidget::close);
  resize(520, 340);
  move(10, 10);
}

void TFNeueVersion::BDownloadClick() {
  if (!IsOnline(state_)) {
    state_.prompter.Information(Q(kw::kInstallerOfflineText));
    return;
  }
  PInst->hide();
  p1->show();
  checksum_.clear();
  const fs::path target = state_.DataFile(kw::kInstallerFileName);
  Remove(target);
  QApplication::processEvents();

  // The installer waits in the temporary folder until its checksum is known to match.
  const QString serverName = QLatin1String(kw::kInstallerServerName);
  const fs::path staged = state_.folders.temp / kw::kInstallerServerName;
  const fs::path sumFile = state_.folders.temp / (std::string(kw::kInstallerServerName) + ".sha256");
  Remove(sumFile);
  if (!DownloadFile(state_, QUrl(state_.downloadBaseUrl + serverName), staged)) {
    p1->hide();
    state_.prompter.Information(Q(kw::kInstallerDownloadFailedText));
    return;
  }
  const bool sumFetched = DownloadFile(state_, QUrl(state_.downloadBaseUrl + serverName + ".sha256"), sumFile);
  const auto sumBytes = sumFetched ? kw::ReadWholeFile(sumFile) : std::nullopt;
  const auto expected = sumBytes ? kw::ChecksumOfSha256File(std::string(sumBytes->begin(), sumBytes->end())) : std::nullopt;
  const QByteArray actual = Sha256Hex(staged);
  if (!expected || actual.isEmpty() || actual != QByteArray::fromStdString(*expected)) {
    Remove(staged);
    p1->hide();
    state_.prompter.Error(Q(kw::InstallerChecksumMessage(!expected.has_value())));
    return;
  }
  std::error_code ec;
  fs::rename(staged, target, ec);
  if (ec) {
    fs::copy_file(staged, target, fs::copy_options::overwrite_existing, ec);
    Remove(staged);
  }
  p1->hide();
  if (ec) {
    state_.prompter.Error(Q(kw::WriteFailedMessage(target, ec.message())));
    return;
  }
  checksum_ = actual;
  PInst->show();
}

void TFNeueVersion::BInstallationClick() {
  const fs::path installer = state_.DataFile(kw::kInstallerFileName);
  const std::string folder = state_.folders.data.string();
  if (!state_.prompter.Confirm(Q(kw::kInstallQuestion))) {
    state_.prompter.Information(Q(kw::InstallDeclinedMessage(folder)));
    return;
  }
  // The file may have changed since it was checked.
  if (checksum_.isEmpty() || Sha256Hex(installer) != checksum_) {
    Remove(installer);
    PInst->hide();
    state_.prompter.Error(Q(kw::InstallerChecksumMessage(false)));
    return;
  }
  if (!OpenExternal(state_, QUrl::fromLocalFile(Native(installer))))
    state_.prompter.Information(Q(kw::InstallerStartFailedMessage(folder)));
}
