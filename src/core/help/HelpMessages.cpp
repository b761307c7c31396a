/*
 * Builds the German messages of the help window from the help collection's path or a topic number.
 */
#include "help/HelpMessages.h"

#include <charconv>

namespace kw {

std::string HelpMissingMessage(const std::filesystem::path& collection) {
  return "Ich kann die Hilfe nicht öffnen: Die Datei " + collection.filename().string() + " (Ordner " +
         collection.parent_path().string() + ") fehlt oder ist beschädigt.\n\nKugelwerk ist wohl nicht "
         "vollständig installiert. Die Hilfe bleibt geschlossen.";
}

std::string HelpTopicMissingMessage(int topic) {
  char digits[16];
  // Sixteen chars hold any 32-bit int with its minus sign; to_chars writes no terminator, so the
  // text is taken from digits to end.
  const auto end = std::to_chars(digits, digits + sizeof digits, topic).ptr;
  return "Zum Thema " + std::string(digits, end) + " gibt es keine Hilfeseite.\n\nIch zeige Ihnen das Inhaltsverzeichnis.";
}

}  // namespace kw
