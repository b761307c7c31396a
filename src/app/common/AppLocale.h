#pragma once
// What every process with a QApplication does right after creating it.
#include <QApplication>

// Puts LC_NUMERIC back to "C" (QApplication took the desktop's, which would make libraries that
// print doubles write "5,71"), and loads Qt's own German texts for its dialogs and buttons.
// Returns false when the German Qt translations are not installed.
bool SetUpApplicationLocale(QApplication& app);
