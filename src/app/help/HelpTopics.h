#pragma once
// The help topic numbers the program opens. Every number here must have a page in help/ (its
// keyword id "kw.<number>" in kugelwerk.qhp); the help test walks this list.
#include <array>

namespace help {

inline constexpr int kStart = 0;              // start screen, "Wie geht das hier?", first start
inline constexpr int kStatisticsBasics = 90;  // the draw statistics windows (F1)
inline constexpr int kContents = 1010;        // "&Inhalt..." in every help menu
inline constexpr int kTicketFiles = 1020;     // the main window's hint panel without ticket tabs
inline constexpr int kMainWindow = 1030;      // "Programm-Hilfe" of the main window
inline constexpr int kSystemDetail = 1060;    // "Spielreihen aus der Systemabwicklung"
inline constexpr int kGenerator = 1070;       // every window of the random generator (F1)
inline constexpr int kStatistics = 1090;      // "&Hilfe" of the draw statistics windows
inline constexpr int kTipCenter = 1160;       // "Programm-Hilfe" of the tip center
inline constexpr int kAnalysis = 1170;        // "Programm-Hilfe" of the row-set analysis
inline constexpr int kImport = 1200;          // the import window's help button and "Thema aufrufen..."
// Numbers of our own for windows that had none.
inline constexpr int kSlipPrinting = 1210;    // "Hilfe" of the slip printing
inline constexpr int kOnlinePlay = 1220;      // "Hilfe" of online play
inline constexpr int kSyndicates = 1230;      // the syndicates and their statement
inline constexpr int kOnlineUpdate = 1240;    // the online update window (F1)
inline constexpr int kQuotas = 1250;          // the quota window and the quota paste tool (F1)
inline constexpr int kOptions = 1260;         // the settings (F1)
inline constexpr int kNOverK = 1270;          // the n over k window (F1)
inline constexpr int kSlipEntry = 1280;       // the slip entry (F1)
inline constexpr int kCalendar = 1290;        // the calendar (F1)
inline constexpr int kPopularity = 1300;      // popular and unpopular rows, the quota forecast

inline constexpr std::array kAllTopics = {kStart,    kStatisticsBasics, kContents, kTicketFiles,
                                          kMainWindow, kSystemDetail,   kGenerator, kStatistics,
                                          kTipCenter, kAnalysis,        kImport,   kSlipPrinting,
                                          kOnlinePlay, kSyndicates,     kOnlineUpdate, kQuotas,
                                          kOptions,   kNOverK,          kSlipEntry, kCalendar,
                                          kPopularity};

}  // namespace help
