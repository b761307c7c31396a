/*
 * Builds the German texts and small decisions of the online update: whether the automatic draw or
 * quota update is due, the summaries after a merge, the version text of a version record, and the
 * SHA-256 digest from a published checksum file. Every function is a pure helper. Callers do the
 * downloads and file work and pass counts, dates and raw text in; nothing here keeps state between
 * calls.
 */
#include "online/OnlineUpdate.h"

#include <cmath>

#include "common/Cp1252.h"
#include "common/Format.h"

namespace kw {

const char* const kUpdateFailedText = "Die Aktualisierung hat leider nicht geklappt.";
const char* const kUpdateOfflineText = "Für die Aktualisierung muss eine Verbindung zum Internet bestehen.";
const char* const kUpdateWindowNote =
    "Bei bestehender Internetverbindung können hier die Gewinnzahlen und -quoten aktualisiert werden.";

const char* const kVersionCheckFailedText =
    "Momentan ist die Prüfung, ob eine aktuellere Programm-Version heruntergeladen werden kann, nicht möglich.\n\n"
    "Bitte versuchen Sie es später noch einmal.";
const char* const kCurrentVersionText = "Sie nutzen die aktuelle Programm-Version.";
const char* const kInstallerOfflineText =
    "Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.\n\nIch breche ab.";
const char* const kInstallerDownloadFailedText =
    "Der Download der Installations-Datei hat leider nicht geklappt.\n\n"
    "Bitte versuchen Sie es später noch einmal oder laden Sie das Update von der Web-Seite von Kugelwerk herunter.";
const char* const kInstallQuestion =
    "Die Installations-Datei Update.exe wird jetzt mit dem Programm geöffnet, das Ihr System dafür vorsieht. "
    "Kugelwerk bleibt geöffnet; bitte schließen Sie es, bevor Sie das Update installieren.\n\n"
    "Soll fortgefahren werden?";

std::string UpdateFailedMessage(const std::string& detail) {
  return detail.empty() ? std::string(kUpdateFailedText) : std::string(kUpdateFailedText) + "\n\n" + detail;
}

// Due once the stored draw lies at least eight days back, e.g. lastDraw D and now D + 8.0 gives
// true, D + 7.9 false. The quota check below waits one day longer.
bool DrawUpdateDue(DateValue lastDraw, DateValue now) { return now - 8 >= lastDraw; }
bool QuotaUpdateDue(DateValue lastDraw, DateValue now) { return now - 9 >= lastDraw; }

std::string CheckStatusText(bool saturday, bool on) {
  return std::string("Die automatische Prüfung für ") + (saturday ? "Samstag" : "Mittwoch") + " ist " +
         (on ? "aktiviert." : "deaktiviert.");
}

namespace {

// Plain ASCII hex digits of both cases, independent of any locale.
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string DrawsMergedText(bool saturday, int count, DateValue last, int filled) {
  const std::string day = saturday ? "Samstags" : "Mittwochs";
  // Zero or negative in both counts gives the single "nothing newer" sentence. Otherwise up to two
  // sentences are built, with the singular ending for exactly 1: count 2, filled 1 gives "Ich habe
  // 2 neue …-Ausspielungen übernommen (bis …). Ich habe 1 fehlende …-Ausspielung an ihrem Datum
  // eingefügt."
  if (count <= 0 && filled <= 0) return "Es gibt keine neueren " + day + "-Ausspielungen.";
  std::string text;
  if (count > 0)
    text = "Ich habe " + FormatGrouped(std::to_string(count)) + " neue " + day + "-Ausspielung" +
           (count == 1 ? "" : "en") + " übernommen (bis " + DateText(last) + ").";
  // With count 0 the text is still empty, so no leading blank goes before the second sentence.
  if (filled > 0)
    text += (text.empty() ? "" : " ") + std::string("Ich habe ") + FormatGrouped(std::to_string(filled)) +
            " fehlende " + day + "-Ausspielung" + (filled == 1 ? "" : "en") + " an ihrem Datum eingefügt.";
  return text;
}

std::string QuotasMergedText(bool saturday, int count, DateValue last, int filled) {
  const std::string day = saturday ? "Samstags" : "Mittwochs";
  // Same structure as DrawsMergedText, with the quota wording.
  if (count <= 0 && filled <= 0) return "Es gibt keine neueren Quoten der " + day + "-Ausspielungen.";
  std::string text;
  if (count > 0)
    text = "Ich habe die Quoten von " + FormatGrouped(std::to_string(count)) + " neuen " + day + "-Ausspielung" +
           (count == 1 ? "" : "en") + " übernommen (bis " + DateText(last) + ").";
  if (filled > 0)
    text += (text.empty() ? "" : " ") + std::string("Ich habe die fehlenden Quoten von ") +
            FormatGrouped(std::to_string(filled)) + " " + day + "-Ausspielung" + (filled == 1 ? "" : "en") +
            " an ihrem Datum eingefügt.";
  return text;
}

std::optional<std::string> VersionOfRecord(const Bytes& bytes) {
  constexpr std::size_t kRecordSize = 24, kTextOffset = 8, kTextLength = 15;
  // A longer file is accepted and only its first record is read; offset 8 plus 15 characters stays
  // inside the 24 bytes checked here.
  if (bytes.size() < kRecordSize) return std::nullopt;
  return ReadShortString(bytes.data() + kTextOffset, kTextLength);
}

std::optional<std::string> ChecksumOfSha256File(const std::string& text) {
  // Leading blanks and line breaks are skipped; empty or all-blank text gives nullopt.
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::nullopt;
  std::size_t end = start;
  while (end < text.size() && IsHex(text[end])) ++end;
  // Exactly 64 hex digits (256 bits): a run of 63, or of 65 or more, is refused.
  if (end - start != 64) return std::nullopt;
  // The digest must end the text or be followed by whitespace, so a name after it (the sha256sum
  // form) is ignored, but a digest running into another character is refused.
  if (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n')
    return std::nullopt;
  std::string hex = text.substr(start, 64);
  // Lower-cased so a caller can compare it directly with a lower-case computed digest.
  for (char& c : hex)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return hex;
}

std::string InstallerChecksumMessage(bool checksumMissing) {
  // Both reasons end with the same sentence saying the file was deleted.
  return std::string(checksumMissing ? "Zur Installations-Datei ist keine Prüfsumme veröffentlicht, mit der ich sie "
                                       "prüfen kann."
                                     : "Die heruntergeladene Installations-Datei stimmt nicht mit der "
                                       "veröffentlichten Prüfsumme überein.") +
         "\n\nIch habe sie gelöscht und breche ab.";
}

std::string InstallerStartFailedMessage(const std::string& folder) {
  return "Update konnte nicht gestartet werden. Bitte schließen Sie Kugelwerk und starten Sie das Update manuell "
         "durch Doppelklick auf die Datei Update.exe im Ordner " +
         folder + ".";
}

std::string InstallDeclinedMessage(const std::string& folder) {
  return "Installation wurde auf Ihren Wunsch abgebrochen.\n\nSie können das Update später selbst starten: Schließen "
         "Sie Kugelwerk und öffnen Sie die Datei Update.exe im Ordner " +
         folder + ".";
}

}  // namespace kw
