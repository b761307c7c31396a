#include "common/AppLocale.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

bool SetUpApplicationLocale(QApplication& app) {
  std::setlocale(LC_NUMERIC, "C");
  // The program speaks German whatever the desktop language is; so do Qt's own dialogs.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}
