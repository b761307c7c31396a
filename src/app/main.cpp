// Kugelwerk: start screen, main window and the settings, created in that order.
#include <QApplication>
#include <QLocale>

#include "common/AppLocale.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "common/TempFolder.h"
#include "common/WidgetSupport.h"
#include "online/TFAktuell.h"
#include "online/TFQLinks.h"
#include "quotas/TFGQuoten.h"
#include "settings/TFOptionen.h"
#include "shell/SingleCopy.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TFStart.h"
#include "shell/TicketTabs.h"

namespace {

kw::NumberLocale LocaleFromSystem() {
  const QLocale system;
  kw::NumberLocale loc;
  loc.decimalSeparator = QString(system.decimalPoint()).toStdString();
  loc.groupSeparator = QString(system.groupSeparator()).toStdString();
  // Amounts are always euros, whatever currency the system is set to; only the
  // separators and the place of the symbol follow the system.
  const QString sample = system.toCurrencyString(1.0, QStringLiteral("\u20AC"));
  loc.symbolAfter = !sample.startsWith(QStringLiteral("\u20AC"));
  if (loc.decimalSeparator.empty() || loc.decimalSeparator == loc.groupSeparator) return kw::NumberLocale::German();
  return loc;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplicationLocale(app);
  QApplication::setApplicationName(QStringLiteral("Kugelwerk"));
  QApplication::setApplicationVersion(QLatin1String(kVersionText));

  DialogPrompter prompter;
  AppFolders folders = DetermineFolders(QApplication::applicationDirPath());

  // One copy per data folder; a second start brings the first one's window forward.
  kw::CreatePrivateFolder(folders.data);  // a failure is told by the start screen
  SingleCopy single(folders.data);
  if (!single.Acquire()) {
    if (!single.Forwarded()) prompter.Information(Q(kw::AlreadyRunningMessage(folders.data)));
    return 0;
  }

  // Downloads and staged files live in a folder of this run, removed at its end.
  kw::RemoveAbandonedTempFolders(folders.temp);
  const kw::PrivateTempFolder temp(folders.temp);
  if (temp.Path().empty()) {
    prompter.Error(Q(kw::TempFolderFailedMessage(folders.temp)));
    return 1;
  }
  folders.temp = temp.Path();

  AppState state(std::move(folders), prompter);
  state.locale = LocaleFromSystem();

  TFStart start(state);  // prepares the data folder and "optionen.ini"
  TFAuswertung mainWindow(state);
  prompter.SetParentWidget(&mainWindow);
  QObject::connect(&single, &SingleCopy::Raise, &mainWindow, [&mainWindow] {
    if (!mainWindow.isVisible()) return;  // still at the start screen, which is in front anyway
    mainWindow.setWindowState((mainWindow.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    mainWindow.raise();
    mainWindow.activateWindow();
  });

  TFOptionen options(state, &mainWindow);
  state.windows.optionen = &options;
  QObject::connect(&options, &TFOptionen::SofortChanged, &mainWindow, &TFAuswertung::SetSofortChecked);
  QObject::connect(&options, &TFOptionen::DetailMiChanged, &mainWindow, &TFAuswertung::SetDetailMiChecked);
  QObject::connect(&options, &TFOptionen::DetailSaChanged, &mainWindow, &TFAuswertung::SetDetailSaChecked);
  QObject::connect(&options, &TFOptionen::NewsLoadingChanged, &mainWindow, &TFAuswertung::SetNewsLoading);
  QObject::connect(&mainWindow, &TFAuswertung::OptionsRequested, &options, [&options] { options.exec(); });
  mainWindow.SetSofortChecked(state.options.sofort);
  mainWindow.SetDetailMiChecked(state.options.detailMi);
  mainWindow.SetDetailSaChecked(state.options.detailSa);
  mainWindow.SetNewsLoading(state.options.loadNews);
  QObject::connect(&options, &TFOptionen::OpenTicketFileRequested, mainWindow.ticketTabs,
                   &TicketTabs::OpenTicketFile);
  options.OpenStartTicketFile();
  new TFQLinks(state, &mainWindow);  // the quota window's links come from it

  prompter.SetParentWidget(&start);
  start.exec();
  if (!start.Continued()) return 0;
  prompter.SetParentWidget(&mainWindow);
  TFAktuell* aktuell = OnlineUpdateWindow(state, &mainWindow);
  QObject::connect(&options, &TFOptionen::Saved, aktuell,
                   [aktuell, &state] { aktuell->ShowCheckStatus(state.options.autoCheckMi, state.options.autoCheckSa); });
  aktuell->RunAutomaticCheck(kw::Now());
  if (!state.windows.gquoten) new TFGQuoten(state, &mainWindow);  // last: loads both quota tables
  start.FadeInto(&mainWindow);
  return app.exec();
}
