#include "SlipsPdf.h"

#include <QGuiApplication>
#include <clocale>
#include <memory>

#include "printing/SlipPrinting.h"

namespace kw {

std::string WriteSlipsPdf(const std::vector<SlipPrint>& slips, const std::filesystem::path& file) {
  // Fonts need a GUI application; the command line has no screen, so it gets the offscreen one.
  std::unique_ptr<QGuiApplication> app;
  static int argc = 3;
  static char name[] = "kugelwerk-cli", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  if (!QCoreApplication::instance()) {
    app = std::make_unique<QGuiApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // Qt takes the desktop's locale; numbers must not follow it
  }
  if (PrintSlipsToPdf(slips, QString::fromStdString(file.string()))) return {};
  return "Die PDF-Datei " + file.string() + " kann ich nicht schreiben.";
}

}  // namespace kw
