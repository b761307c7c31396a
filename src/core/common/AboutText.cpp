/*
 * Builds the German program information from a version text given by the caller, followed by fixed
 * paragraphs on where the draw data comes from and the licence attributions for that data and for
 * the row plan of one system.
 */
#include "common/AboutText.h"

namespace kw {

std::string AboutText(const std::string& versionText) {
  // The version text is inserted as given, with no trimming or check; everything after it is one
  // literal joined by blank lines.
  return "Kugelwerk " + versionText +
         "\nKugelwerk bringt Ordnung in die Kugeln\n\n"
         "Die Gewinnzahlen und Gewinnquoten sind veröffentlichte Ergebnisse der Ausspielungen von LOTTO 6aus49, "
         "SPIEL 77 und SUPER 6 (alle Angaben ohne Gewähr); ihre Herkunft beschreibt die Datei SOURCES.md im "
         "Datenordner des Programms. Sie stammen aus den Ergebnis-Archiven der Lotteriegesellschaften (WestLotto, "
         "DLTB) und wurden mit diesen öffentlichen Ziehungsarchiven abgeglichen: daowa89/lottery-archive "
         "(MIT-Lizenz), JohannesFriedrich/LottoNumberArchive (LGPL-3.0), SlashGordon/howtolosemoneyfast "
         "(MIT-Lizenz).\n\n"
         "Tipp-Center-System 117 (16 Zahlen und 1 Bankzahl in 65 Reihen) beruht auf der Überdeckung C(16,5,3) "
         "mit 65 Blöcken aus dem La Jolla Covering Repository (D. Gordon), Datensatz v1.2, "
         "DOI 10.5281/zenodo.19735294, Lizenz CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/); "
         "beigetragen von Rade Belic (1997). Die Blöcke sind unverändert, nur sortiert.";
}

}  // namespace kw
