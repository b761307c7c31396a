#include "common/AtomicFile.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>

namespace kw {

namespace fs = std::filesystem;

std::string WriteFailedMessage(const fs::path& target, const std::string& reason) {
  std::string text = "Ich kann die Datei " + target.filename().string() + " nicht speichern";
  if (!target.parent_path().empty()) text += " (Ordner " + target.parent_path().string() + ")";
  text += ".";
  if (!reason.empty()) text += "\n\n" + reason;
  return text + "\n\nIch breche ab.";
}

std::string FolderNotCreatedMessage(const fs::path& folder) {
  return "Ich kann den Datenordner " + folder.string() + " nicht anlegen.\n\nOhne ihn kann ich keine Daten speichern.";
}

std::string ReadFailedMessage(const fs::path& file) {
  return "Ich kann die Datei " + file.filename().string() + " nicht lesen (Ordner " + file.parent_path().string() +
         ").\n\nSie fehlt, oder es fehlt das Leserecht.\n\nIch breche ab.";
}

std::string WriteFileAtomically(const fs::path& target, const Bytes& content) {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path temp = target;
  temp += ".kwtmp" + std::to_string(stamp) + "-" + std::to_string(counter++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return WriteFailedMessage(target, "Der Ordner ist nicht beschreibbar oder fehlt.");
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return WriteFailedMessage(target, "Beim Schreiben ist ein Fehler aufgetreten (Datenträger voll?).");
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove(temp, ignore);
    return WriteFailedMessage(target, "Die Datei lässt sich nicht ersetzen.");
  }
  return {};
}

std::optional<Bytes> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  Bytes data(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
  return data;
}

}  // namespace kw
