/*
 * Shows the news page in a text browser on the host widget, fetched from the download base URL
 * through DownloadFile into the temporary folder and deleted once read. SetLoading switches the
 * panel on or off. Refresh fetches the page; when offline, ShowOffline shows the hint and starts a
 * timer that calls Refresh again every kRetryMs. Link clicks are resolved against the page address
 * and sent to OpenWebAddress. The hint label and the button come from the caller; the other
 * widgets are created here on the host.
 */
#include "online/NewsPanel.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "common/AppState.h"
#include "common/WidgetSupport.h"
#include "online/Download.h"
#include "online/OnlineUpdate.h"
#include "online/OpenExternal.h"

namespace {

// Matches the "alle 10 Sekunden" text in kOfflineRetry; the two must change together.
constexpr int kRetryMs = 10 * 1000;
const char* const kNewsOff =
    "Die aktuellen Nachrichten werden nicht geladen.\nSie lassen sich unter Extras / Einstellungen einschalten.";
const char* const kOffline = "Für die aktuellen Nachrichten muss eine Verbindung zum Internet bestehen.";
const char* const kOfflineRetry = "Ich versuche es alle 10 Sekunden erneut.";
const char* const kNewsFailed = "Die aktuellen Nachrichten lassen sich gerade nicht laden.";

QUrl NewsUrl(const AppState& state) { return QUrl(state.downloadBaseUrl + QLatin1String(kw::kNewsPageName)); }

}  // namespace

NewsPanel::NewsPanel(AppState& state, QWidget* host, QLabel* hint, QPushButton* button)
    : QObject(host), POffline(hint), BAufrufen(button), state_(state) {
  Wb1 = Named(new QTextBrowser(host), QStringLiteral("Wb1"));
  Wb1->setGeometry(6, 20, 272, 168);
  // Links never navigate inside the panel.
  Wb1->setOpenLinks(false);
  Wb1->setOpenExternalLinks(false);
  Wb1->hide();
  connect(Wb1, &QTextBrowser::anchorClicked, this, &NewsPanel::LinkClicked);
  POffline->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  POfflineHinweis = Named(new QLabel(Q(kOfflineRetry), host), QStringLiteral("POfflineHinweis"));
  POfflineHinweis->setGeometry(20, 85, 190, 20);
  POfflineHinweis->hide();
  BEinstAendern = Named(new QPushButton(QStringLiteral("Einstellung ändern"), host), QStringLiteral("BEinstAendern"));
  BEinstAendern->setGeometry(8, 145, 140, 24);
  BEinstAendern->hide();
  connect(BEinstAendern, &QPushButton::clicked, this, &NewsPanel::OptionsRequested);

  BAufrufen->setText(QStringLiteral("Aktuelles aufrufen"));
  BAufrufen->setGeometry(284 - 12 - 140, 225 - 30, 140, 24);
  BAufrufen->setEnabled(true);
  connect(BAufrufen, &QPushButton::clicked, this, &NewsPanel::Refresh);

  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer1"));
  Timer->setInterval(kRetryMs);
  connect(Timer, &QTimer::timeout, this, &NewsPanel::Refresh);
  // Yields 0..13, so ShowOffline places the retry hint at an x of 20 to 85 in steps of 5.
  randomStep = [] { return static_cast<int>(QRandomGenerator::global()->bounded(14)); };
}

void NewsPanel::SetLoading(bool on) {
  // Read before loading_ changes. It is true only when loading was already on and the page is
  // visible, which makes a repeated switch-on skip the fetch.
  const bool shown = loading_ && Wb1->isVisibleTo(Wb1->parentWidget());
  loading_ = on;
  if (on) {
    if (!shown) Refresh();  // saving the options again does not fetch the page again
    return;
  }
  // Switching off stops the retry timer, so no fetch happens while news are off.
  Timer->stop();
  Wb1->hide();
  POfflineHinweis->hide();
  BEinstAendern->hide();
  POffline->setText(Q(kNewsOff));
  POffline->show();
}

void NewsPanel::Refresh() {
  if (!IsOnline(state_)) {
    ShowOffline();
    return;
  }
  Timer->stop();
  POfflineHinweis->hide();
  // BEinstAendern is moved to y 110 and hidden here; ShowOffline puts it back at 145 before
  // showing it.
  if (BEinstAendern->y() != 110) BEinstAendern->move(BEinstAendern->x(), 110);
  BEinstAendern->hide();
  // The page passes through the run's private temporary folder and does not stay there.
  const std::filesystem::path file = state_.folders.temp / kw::kNewsPageName;
  const bool fetched = DownloadFile(state_, NewsUrl(state_), file);
  // A failed download and an unreadable file both leave page empty; the file is removed in either
  // case.
  const auto page = fetched ? kw::ReadWholeFile(file) : std::nullopt;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (!page) {
    Wb1->hide();
    POffline->setText(Q(kNewsFailed));
    POffline->show();
    return;
  }
  // The base URL is set before the HTML so relative links and images resolve against the page's
  // own address.
  Wb1->document()->setBaseUrl(NewsUrl(state_));
  Wb1->setHtml(QString::fromUtf8(reinterpret_cast<const char*>(page->data()), static_cast<qsizetype>(page->size())));
  POffline->hide();
  Wb1->show();
}

void NewsPanel::ShowOffline() {
  POfflineHinweis->move(20 + 5 * randomStep(), POfflineHinweis->y());
  BEinstAendern->move(BEinstAendern->x(), 145);
  Wb1->hide();
  POffline->setText(Q(kOffline));
  POffline->show();
  POfflineHinweis->show();
  BEinstAendern->show();
  // The guard keeps repeated offline refreshes from restarting the interval.
  if (!Timer->isActive()) Timer->start();
}

void NewsPanel::LinkClicked(const QUrl& link) {
  // Relative links are resolved first so a link back to the news page compares equal and is
  // ignored.
  const QUrl target = NewsUrl(state_).resolved(link);
  // The news page itself stays in the panel; everything else goes to the browser.
  if (target == NewsUrl(state_)) return;
  OpenWebAddress(state_, target);
}
