/*
 * Gives WriteSlipsPdf for builds without the windows: it writes nothing and returns the error
 * message.
 */
#include "SlipsPdf.h"

namespace kw {

std::string WriteSlipsPdf(const std::vector<SlipPrint>&, const std::filesystem::path&) {
  return "Diese Ausgabe von kugelwerk-cli ist ohne die Programmfenster gebaut und kann keine PDF-Datei drucken.";
}

}  // namespace kw
