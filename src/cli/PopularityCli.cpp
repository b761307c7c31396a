/*
 * Runs the popularity command, which forecasts the relative quotas of given rows from one draw
 * day's stored quota history. It checks the options first, then reads the row file, so a wrong
 * call fails before any data is loaded. The day's draws come through the injected loader, which
 * also tells where the data folder is; the stored quotas are read from that folder. A model is
 * then fitted for the chosen day. The output is one model line, followed by one line for each row
 * in file order.
 */
#include "PopularityCli.h"

#include "CliMessages.h"

#include "data/QuotaFiles.h"
#include "popularity/PopularityModel.h"
#include "popularity/PopularityText.h"

namespace kw {

const char* const kPopularityHelp =
    "  kugelwerk-cli popularity --day sa|mi --rows DATEI [--data ORDNER]\n"
    "      Quotenprognose: Aus den gespeicherten Ziehungen und Quoten des Tages ab dem\n"
    "      04.05.2013 lerne ich, wie hoch die Quoten für 3, 4 und 5 Richtige bei welchen\n"
    "      Zahlen ausfallen. Erste Zeile: model day=T draws=N r2_3=R r2_4=R r2_5=R (R² auf\n"
    "      den neuesten 30 % der Ziehungen, mit den älteren 70 % gelernt), dann je Reihe der\n"
    "      DATEI (je Zeile 6 Zahlen; 7 bis 16 Zahlen gelten als Vollsystem) die Zeile\n"
    "      row ZAHLEN f3=F f4=F f5=F: die erwartete Quote, wenn diese Reihe gezogen würde,\n"
    "      geteilt durch die mittlere. Die Gewinnchance ändert sich dadurch nicht.\n"
    "      Rückgabewert 1 auch bei weniger als 200 Ziehungen mit allen drei Quoten.\n"
    "      --data wie bei evaluate.\n";

namespace {

}  // namespace

// Each option needs a following value and may appear only once. An unknown name, a missing value
// or a repeat stops the call at the first one found.
int PopularityCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const LoadDayDrawsFn& loadDraws) {
  std::optional<std::string> day, rows, data;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Points at the optional that this option fills, or nullptr for any name the command does not
    // know.
    std::optional<std::string>* slot = a == "--day" ? &day : a == "--rows" ? &rows : a == "--data" ? &data : nullptr;
    if (!slot) return Fail(err, "Unbekannte Angabe \"" + a + "\".");
    if (i + 1 >= args.size()) return Fail(err, "Zu " + a + " fehlt der Wert.");
    if (slot->has_value()) return Fail(err, a + " ist doppelt angegeben.");
    *slot = args[++i];
  }
  if (!day) return Fail(err, "Der Ziehungstag fehlt (--day sa oder --day mi).");
  if (*day != "sa" && *day != "mi") return Fail(err, "--day erwartet sa oder mi, nicht \"" + *day + "\".");
  if (!rows) return Fail(err, "Die Datei mit den Reihen fehlt (--rows).");
  // The rows first: a wrong call should not wait for the fit.
  const PopularityRowFile read = ReadPopularityRows(*rows);
  // A bad row file returns 2 directly, after its message is written with the program prefix.
  if (!read.error.empty()) {
    err << "kugelwerk-cli: " << read.error << "\n";
    return 2;
  }

  const bool saturday = *day == "sa";
  std::filesystem::path dataDir;
  DrawTable draws;
  // The loader writes its own message and returns the exit code to pass on. On success it has
  // filled both dataDir and draws, and the quota reading below depends on that dataDir.
  if (const int code = loadDraws(data, saturday, dataDir, draws); code != 0) return code;
  std::string quotaError;
  const QuotaTable quotas = ReadStoredQuotas(dataDir, saturday, quotaError);
  if (!quotaError.empty()) return FailData(err, quotaError);
  // FitPopularity takes the Saturday draws and quotas first and the Wednesday pair second; the day
  // not asked for is passed as null pointers.
  const PopularityModel model =
      saturday ? FitPopularity(&draws, &quotas, nullptr, nullptr) : FitPopularity(nullptr, nullptr, &draws, &quotas);
  if (!model.error.empty()) return FailData(err, model.error);

  out << PopularityModelLine(model, saturday) << '\n';
  for (NumberSet row : read.rows) out << PopularityRowLine(model, row) << '\n';
  return 0;
}

}  // namespace kw
