#pragma once
// Folders, "optionen.ini" and the first filling of the data folder.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "common/AppState.h"

// Program folder = the executable's; the installed history lies in "data" beside it
// (build tree) or in ../share/kugelwerk (installed); the help collection likewise in "help".
AppFolders DetermineFolders(const QString& executableDir);

// Creates the data folder (0700) and "optionen.ini" when missing and copies the installed draw
// history into a data folder that lacks it. Problems are told through the prompter.
void PrepareDataFolder(AppState& state);

// The first start after installation: "optionen.ini" has not recorded a start yet.
bool IsFirstStart(const AppState& state);
void MarkStarted(const AppState& state);

// Where a window of that size saved at `saved` goes: there, when a part of its title bar lies on
// one of the screens (their available areas); otherwise as near as possible inside the first one,
// so that a position from a screen no longer attached cannot hide the window.
QPoint PositionOnScreen(QPoint saved, QSize size, const QList<QRect>& screens);

// The files the installation puts into the data folder.
const std::vector<std::string>& InstalledDataFiles();
