#pragma once
// The process-wide state: draw tables, options, folders and the open windows.
#include <QDate>
#include <QString>
#include <QUrl>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "common/FileStamp.h"
#include "common/Format.h"
#include "data/DrawDay.h"
#include "data/DrawRecord.h"
#include "data/QuotaRecord.h"
#include "data/TicketRecord.h"
#include "generator/Generator.h"
#include "online/OnlineUpdate.h"
#include "popularity/PopularityCache.h"
#include "settings/OptionsRecord.h"
#include "syndicate/SyndicateTable.h"
#include "tipcenter/TipCenterState.h"

class Prompter;
class QPrinter;
class TFStart;
class TFAuswertung;
class TFOptionen;
class TFSystemdetail;
class FNueberK;
class TFGQuoten;
class TFGQuoten2;
class TFEingabe2;
class FTippshow1;
class TFGenerator;
class TFGenerator1;
class TFGenerator2;
class TFGenerator3;
class TFGenerator4;
class TFStatistik1;
class HelpWindow;
class TFImport1;
class TFAnalyse;
class TFAktuell;
class TFQLinks;
class TFNDruck;
class TFOnlineSpiel;
class TFTippgemeinschaften;

struct AppFolders {
  std::filesystem::path program;  // the executable's folder
  std::filesystem::path data;     // per-user data folder ".../Kugelwerk"
  std::filesystem::path temp;     // the run's private temporary folder (downloads, staged files)
  std::filesystem::path shipped;  // the installed copies of the draw history
  std::filesystem::path help;       // the help collection "kugelwerk.qhc" with "kugelwerk.qch"
  std::filesystem::path helpCache;  // our writable copy of it; empty = in the temporary folder
};

using DrawDay = kw::DrawDay;

// One day's draws and quotas as the program holds them.
struct DayHistory {
  std::vector<kw::TGewZahlen> draws;
  int loadedCount = 0;  // draws as last read from or written to the files
  int baseCount = 0;    // Saturday: the leading records that came from "LoSaBasis.tpp"
  bool pending = false;  // a new draw was added by hand ("+") and is not saved yet
  kw::QuotaTable quotas;  // filled by the quota window
};

struct AppWindows {
  TFStart* start = nullptr;
  TFAuswertung* auswertung = nullptr;
  TFOptionen* optionen = nullptr;
  TFSystemdetail* systemdetail = nullptr;  // created on first use
  FNueberK* nueberK = nullptr;             // created on first use
  TFGQuoten* gquoten = nullptr;            // created last at start; loads the quota tables
  TFGQuoten2* gquoten2 = nullptr;          // created on first use
  TFEingabe2* eingabe = nullptr;              // the slip entry, created on first use
  FTippshow1* tippshow = nullptr;             // the tip center, created on first use
  TFStatistik1* statistik1 = nullptr;         // Saturday draw statistics, created on first use
  TFStatistik1* statistikMi = nullptr;        // Wednesday draw statistics, created on first use
  // The random generator's five windows, created together on first use.
  TFGenerator* generator = nullptr;
  TFGenerator1* generator1 = nullptr;
  TFGenerator2* generator2 = nullptr;
  TFGenerator3* generator3 = nullptr;
  TFGenerator4* generator4 = nullptr;
  HelpWindow* help = nullptr;  // created on first use
  TFImport1* import1 = nullptr;  // "Import für Normalscheine", created on first use
  TFAnalyse* analyse = nullptr;  // the row-set analysis, created on first use
  TFAktuell* aktuell = nullptr;  // "Online-Aktualisierung", created at start
  TFQLinks* qlinks = nullptr;    // the quick links, created at start
  TFNDruck* ndruck = nullptr;            // printing onto slips, created on first use
  TFOnlineSpiel* onlineSpiel = nullptr;  // online play, created on first use
  TFTippgemeinschaften* tippgemeinschaften = nullptr;  // the syndicates, created on first use
};

class AppState {
 public:
  AppState(AppFolders folders, Prompter& prompter);

  AppFolders folders;
  Prompter& prompter;
  kw::NumberLocale locale;

  // Draw history and prize quotas of both days, indexed by DrawDay.
  std::array<DayHistory, 2> days;
  DayHistory& Day(DrawDay day) { return days[kw::DayIndex(day)]; }
  const DayHistory& Day(DrawDay day) const { return days[kw::DayIndex(day)]; }
  DayHistory& Day(bool saturday) { return Day(kw::DayOf(saturday)); }
  const DayHistory& Day(bool saturday) const { return Day(kw::DayOf(saturday)); }

  // TicketLists: one ticket array per ticket file opened in the main window; tab number t = index + 1.
  std::vector<std::vector<kw::TGetippt>> ticketLists;

  // Syndicates ("Tippgemeinschaften.csv"): empty when the file is missing or was refused; a
  // refused file is never written over (syndicateFileError says why it was refused).
  kw::SyndicateTable syndicates;
  std::string syndicateFileError;
  // Called after the syndicate table changed, so listings can show the new names.
  std::function<void()> syndicatesChanged;

  // The draw, quota, options and ticket files as last read or written: a save over a file that
  // another program changed since then is refused.
  kw::FileStamps fileStamps;

  // Options
  kw::OptionsRecord options;
  bool optionsFileExisted = false;
  int schemeInEffect = 4;  // colour scheme 1..7 used by the slip screens

  // Online
  QString downloadBaseUrl;  // ends in "/downloads/"
  QString webSiteUrl;       // "Kugelwerk im Netz"; empty = no site, the link stays hidden
  int downloadStallTimeoutMs = 30 * 1000;  // a download that receives nothing this long gives up
  std::function<bool()> isOnline;                  // replaceable in tests; null = ask the system
  std::function<bool(const QUrl&)> openUrl;        // replaceable in tests; null = QDesktopServices
  std::array<QString, 2> quickLinks;               // the quota window's two links ("QLinks.ini"); empty = none

  // Printing: the printer of the printer setup (the system's current one until then, created on
  // first use), the two info lines of the grid printout, and a PDF file that takes every print
  // instead of the printer when set (tests).
  std::shared_ptr<QPrinter> printer;
  std::array<std::string, 2> printInfoLines;
  QString printToPdf;

  // Tip center: the chosen numbers and where the player is; the random fills and "Neu zuordnen"
  // draw from tipCenterRandom (seeded from the clock, tests replace it).
  kw::TipCenterState tipCenter;
  kw::RandomSource tipCenterRandom;
  // The random generator's choices and its last rows, shared by its windows.
  kw::GeneratorState generator;
  // The quota forecast per day, fitted when a window first asks and refitted after the draws or
  // quotas changed (see common/Popularity.h).
  kw::PopularityCache popularity;

  AppWindows windows;

  // Online play: the pause between two slips opened in the browser, and today's date for the
  // draw preselection (null = the system's date); tests shorten and fix them.
  int onlineSlipPauseMs = 1000;
  std::function<QDate()> today;

  std::filesystem::path DataFile(const std::string& name) const { return folders.data / name; }
  QString IniPath() const;

  // The day's draw files (Saturday: base and new file) into fileStamps, after loading or merging.
  void RecordDrawFiles(bool saturday);
  // Empty, or the refusal when one of the day's draw files was changed on disk since.
  std::string CheckDrawFiles(bool saturday) const;
};

// "optionen.ini"
inline constexpr const char* kIniFileName = "optionen.ini";
inline constexpr const char* kAppTitle = "Kugelwerk";
inline constexpr const char* kVersionText = KW_VERSION_TEXT;
inline constexpr const char* kDefaultDownloadBaseUrl = kw::kDefaultDownloadBaseUrl;
