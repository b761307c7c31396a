/*
 * Implements the update and gaps commands. It parses the options, then locates the data folder:
 * either the given one, or a per-user folder under XDG_DATA_HOME or HOME that is created and
 * seeded from the installed data files. It then takes one of three paths. The gaps path lists
 * missing draw days for one weekday. The from-file path reads the official results file and merges
 * it into all stored tables. The download path fetches one draws or quotas file into a private
 * temporary folder and merges it into that day's table. Every path first loads the stored tables
 * it needs, and any read error stops it before merging.
 */
#include "UpdateCli.h"

#include "CliMessages.h"

#include <QSettings>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include "common/AtomicFile.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/TempFolder.h"
#include "common/WebAddress.h"
#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "online/GapCheck.h"
#include "online/OfficialResults.h"
#include "online/OnlineUpdate.h"
#include "net/Fetch.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

// Kept file-local and handed out through UpdateCliHelp and the --help option.
const char* const kUpdateHelp =
    "  kugelwerk-cli update --day sa|mi [--quotas] [--base-url URL] [--data ORDNER]\n"
    "      Lädt die Gewinnzahlen (mit --quotas stattdessen die Quoten) des Samstags (sa)\n"
    "      oder Mittwochs (mi) herunter und übernimmt die neuen, geprüft wie im Fenster\n"
    "      \"Online-Aktualisierung\". Gibt aus, wie viele Ausspielungen oder Quoten neu\n"
    "      sind, und nennt fehlende Ausspielungstage. Übernommen wird nur, was fehlt, an\n"
    "      seinem Datum; Gespeichertes bleibt, wie es ist. Weicht eine gespeicherte\n"
    "      Ausspielung ab oder liegt eine auf dem falschen Wochentag oder in der Zukunft,\n"
    "      übernehme ich nichts. Ohne --base-url gilt [Online] BaseUrl aus\n"
    "      optionen.ini im Datenordner.\n"
    "  kugelwerk-cli update --from-file DATEI [--data ORDNER]\n"
    "      Übernimmt die neuen Gewinnzahlen und Quoten beider Tage aus der Ergebnis-Datei\n"
    "      der Lotteriegesellschaften (CSV, Windows-1252, \";\"): alles oder nichts.\n"
    "  kugelwerk-cli gaps --day sa|mi [--data ORDNER]\n"
    "      Gibt die Ausspielungstage ohne gespeicherte Ziehung aus, je Zeile TT.MM.JJJJ,\n"
    "      dann eine Zeile, wie viele Ausspielungen seit der letzten gespeicherten fällig sind.\n"
    "      --data wie bei evaluate. Rückgabewert: 0 bei Erfolg, 1 wenn der Download\n"
    "      scheiterte oder abgelehnt wurde oder der Datenordner nicht nutzbar ist,\n"
    "      2 bei falschen Angaben.\n";

// The program's data folder as the other commands find it, seeded from the installation.
std::optional<fs::path> DataFolder(const std::optional<std::string>& given, const fs::path& programFile,
                                   std::string& error) {
  // The error_code overloads make filesystem failures read as "not a directory" instead of
  // throwing.
  std::error_code ec;
  if (given) {
    if (!fs::is_directory(*given, ec)) {
      error = "Den Datenordner " + *given + " gibt es nicht.";
      return std::nullopt;
    }
    return fs::path(*given);
  }
  fs::path folder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // XDG_DATA_HOME counts only when it is set, nonempty and absolute; otherwise HOME is used. For
  // example, XDG_DATA_HOME=/x gives /x/Kugelwerk, and HOME=/home/u with no XDG gives
  // /home/u/.local/share/Kugelwerk.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) folder = fs::path(xdg) / "Kugelwerk";
  else if (home && *home) folder = fs::path(home) / ".local" / "share" / "Kugelwerk";
  else {
    error = "Ich finde keinen Datenordner, da weder XDG_DATA_HOME noch HOME gesetzt ist.\n\nBitte geben Sie ihn mit --data an.";
    return std::nullopt;
  }
  // The result of creating the folder is not checked here; the directory test below decides.
  CreatePrivateFolder(folder);
  if (!fs::is_directory(folder, ec)) {
    error = FolderNotCreatedMessage(folder);
    return std::nullopt;
  }
  // Looks for the shipped files in a data folder next to the program first. Failing that, it looks
  // in share/kugelwerk one level above the program's folder, so /usr/bin/kugelwerk-cli gives
  // /usr/share/kugelwerk.
  fs::path shipped = programFile.parent_path() / "data";
  if (!fs::is_regular_file(shipped / kSaturdayBaseFile, ec))
    shipped = programFile.parent_path().parent_path() / "share" / "kugelwerk";
  // Any nonempty result from SeedMissingFiles becomes the error and ends the call without a
  // folder.
  error = SeedMissingFiles(shipped, folder,
                           {kSaturdayBaseFile, kSaturdayNewFile, kWednesdayFile, kSaturdayQuotaFile,
                            kSaturdayBaseQuotaFile, kWednesdayQuotaFile});
  if (!error.empty()) return std::nullopt;
  return folder;
}

std::string BaseUrlFromIni(const fs::path& dataDir) {
  // Reads the key BaseUrl from the [Online] section of optionen.ini in the data folder; a missing
  // file or key gives an empty string.
  const QSettings ini(QString::fromStdString((dataDir / "optionen.ini").string()), QSettings::IniFormat);
  return ini.value(QStringLiteral("Online/BaseUrl")).toString().trimmed().toStdString();
}

// An http(s) address with a host, ending in "/"; empty when it is none.
std::string CheckedBaseUrl(std::string text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
  if (text.empty() || !url.isValid() || !web || url.host().isEmpty()) return {};
  if (text.back() != '/') text += '/';
  return text;
}

// The stored history of both days. saturdayBase is the base count from the Saturday load report
// and is passed on to the merges.
struct Tables {
  DrawTable saturday, wednesday;
  int saturdayBase = 0;
  QuotaTable saturdayQuotas, wednesdayQuotas;
};

// Every file that holds a table must read cleanly; a refused one would be merged over.
std::string LoadTables(const fs::path& dataDir, Tables& t, bool withQuotas = true) {
  // Draws of both days are always loaded, and the Saturday errors are reported before the
  // Wednesday ones. Quotas are read only when withQuotas is set, Wednesday's only after Saturday's
  // read cleanly, and only the first error is returned.
  DrawLoadReport sa, mi;
  t.saturday = LoadSaturdayDraws(dataDir, nullptr, &sa);
  t.wednesday = LoadWednesdayDraws(dataDir, nullptr, &mi);
  t.saturdayBase = sa.baseCount;
  if (!sa.errors.empty()) return sa.errors.front();
  if (!mi.errors.empty()) return mi.errors.front();
  std::string error;
  if (!withQuotas) return error;
  t.saturdayQuotas = ReadStoredQuotas(dataDir, true, error);
  if (error.empty()) t.wednesdayQuotas = ReadStoredQuotas(dataDir, false, error);
  return error;
}

void PrintGaps(const DrawTable& table, bool saturday, std::ostream& out) {
  const DrawGaps gaps = FindDrawGaps(table, saturday, Now());
  if (!gaps.missing.empty()) out << GapsText(gaps, saturday) << '\n';
}

// Loads quotas only when quotas are what is downloaded. It fetches the one server file for the
// chosen day into the temporary folder, merges it into the matching table in memory with the data
// folder given to the merge, and reports the result.
int DownloadUpdate(bool saturday, bool quotas, const std::string& baseUrl, const fs::path& dataDir,
                   std::ostream& out, std::ostream& err) {
  Tables t;
  if (auto e = LoadTables(dataDir, t, quotas); !e.empty()) return FailData(err, e);
  const std::string server = quotas ? QuotaFileName(saturday)
                                    : NewDrawFileName(saturday);
  // Staged in a private temporary folder of this run, removed with everything in it at the end.
  const PrivateTempFolder temp(fs::temp_directory_path());
  // An empty path means the temporary folder could not be made; nothing is fetched.
  if (temp.Path().empty()) return FailData(err, TempFolderFailedMessage(fs::temp_directory_path()));
  const fs::path staged =
      temp.Path() / (quotas ? QuotaDownloadName(saturday) : server);
  // baseUrl ends in '/' from CheckedBaseUrl or the default, so plain appending gives the file
  // address.
  const FetchResult fetched = FetchToFile(QUrl(QString::fromStdString(baseUrl + server)), staged);
  if (!fetched.Ok()) return FailData(err, UpdateFailedMessage(fetched.detail));

  if (quotas) {
    QuotaTable& table = saturday ? t.saturdayQuotas : t.wednesdayQuotas;
    const MergeOutcome m = MergeDownloadedQuotas(table, staged, saturday, dataDir, Now());
    if (!m.error.empty()) return FailData(err, UpdateFailedMessage(m.error));
    // The date reported is that of the table's last entry after the merge, or 0 when the table is
    // empty.
    out << QuotasMergedText(saturday, m.appended, table.empty() ? 0 : table.back().datum, m.inserted) << '\n';
    return 0;
  }
  DrawTable& table = saturday ? t.saturday : t.wednesday;
  const MergeOutcome m = MergeDownloadedDraws(table, saturday ? t.saturdayBase : 0, staged, saturday, dataDir, Now());
  if (!m.error.empty()) return FailData(err, UpdateFailedMessage(m.error));
  out << DrawsMergedText(saturday, m.appended, table.empty() ? 0 : table.back().datum, m.inserted) << '\n';
  // Gaps are listed only after a draws update, not after a quotas update.
  PrintGaps(table, saturday, out);
  return 0;
}

// Reads the results file before loading the tables, so a bad file fails without reading the data
// folder.
int FromFile(const std::string& file, const fs::path& dataDir, std::ostream& out, std::ostream& err) {
  const OfficialResults results = ReadOfficialResults(file, Now());
  if (!results.error.empty()) return FailData(err, results.error);
  Tables t;
  if (auto e = LoadTables(dataDir, t); !e.empty()) return FailData(err, e);
  // HistoryTables holds pointers into t, so the gap lists printed below read the tables as they
  // stand after the merge.
  const HistoryTables tables{&t.saturday, t.saturdayBase, &t.wednesday, &t.saturdayQuotas, &t.wednesdayQuotas};
  const OfficialMerge merge = MergeOfficialResults(results, tables, dataDir);
  if (!merge.error.empty()) return FailData(err, merge.error);
  out << OfficialMergeText(merge, tables) << '\n';
  PrintGaps(t.saturday, true, out);
  PrintGaps(t.wednesday, false, out);
  return 0;
}

}  // namespace

std::string UpdateCliHelp() { return kUpdateHelp; }

// args[0] decides the mode, and in gaps mode --quotas, --base-url and --from-file count as
// unknown. Options are read left to right, so --help returns 0 only if it comes before any faulty
// option.
int RunUpdateCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const fs::path& programFile) {
  const bool gaps = args[0] == "gaps";
  std::optional<std::string> day, baseUrl, fromFile, data;
  bool quotas = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << "Aufruf:\n" << kUpdateHelp;
      return 0;
    }
    if (!gaps && a == "--quotas") {
      if (quotas) return Fail(err, a + " ist doppelt angegeben.");
      quotas = true;
      continue;
    }
    std::optional<std::string>* slot = a == "--day"                  ? &day
                                       : a == "--data"               ? &data
                                       : (!gaps && a == "--base-url") ? &baseUrl
                                       : (!gaps && a == "--from-file") ? &fromFile
                                                                       : nullptr;
    if (!slot) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (slot->has_value()) return Fail(err, a + " ist doppelt angegeben.");
    *slot = args[++i];
  }
  // --from-file merges both days from one file, so any download-only option alongside it is a
  // wrong call.
  if (fromFile && (day || quotas || baseUrl))
    return Fail(err, "--from-file steht allein; --day, --quotas und --base-url gelten nur für den Download.");
  if (!fromFile) {
    if (!day) return Fail(err, "Der Ziehungstag fehlt (--day sa oder --day mi).");
    if (*day != "sa" && *day != "mi") return Fail(err, "--day erwartet sa oder mi, nicht \"" + *day + "\".");
  }
  std::string base;
  // The given address is checked before the data folder is touched, so a bad URL fails without
  // creating a folder.
  if (baseUrl) {
    base = CheckedBaseUrl(*baseUrl);
    if (base.empty()) return Fail(err, "--base-url erwartet eine http- oder https-Adresse, nicht \"" + *baseUrl + "\".");
  }

  std::string error;
  const auto dataDir = DataFolder(data, programFile, error);
  if (!dataDir) return FailData(err, error);

  if (gaps) {
    // day is set here, because --from-file is unknown in gaps mode and the day check above has
    // run.
    const bool saturday = *day == "sa";
    DrawLoadReport report;
    const DrawTable table = saturday ? LoadSaturdayDraws(*dataDir, nullptr, &report)
                                     : LoadWednesdayDraws(*dataDir, nullptr, &report);
    if (!report.errors.empty()) return FailData(err, report.errors.front());
    const DrawGaps found = FindDrawGaps(table, saturday, Now());
    for (DateValue d : found.missing) out << DateText(d) << '\n';
    out << DueText(found, saturday) << '\n';
    return 0;
  }
  if (fromFile) return FromFile(*fromFile, *dataDir, out, err);
  // Precedence is --base-url, then a valid ini BaseUrl, then kDefaultDownloadBaseUrl; an invalid
  // ini value falls through to the default.
  if (base.empty()) base = CheckedBaseUrl(BaseUrlFromIni(*dataDir));
  if (base.empty()) base = kDefaultDownloadBaseUrl;
  return DownloadUpdate(*day == "sa", quotas, base, *dataDir, out, err);
}

}  // namespace kw
