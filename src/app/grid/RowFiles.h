#pragma once
// Saving and opening a window's grid as a row file (Rasterdatei), shared by every row window.
#include <QString>
#include <optional>

#include "systems/RowFile.h"

class AppState;

// What a window calls its row files: dialog titles, the filter ("Spielreihen (*.lot6)") and the
// suffix added to a name typed without one.
struct RowFileKind {
  QString saveTitle;
  QString openTitle;
  QString filter;
  QString suffix;
  kw::RowFileColumns columns = {};  // what the window takes when opening
};

// The detail window's and the slip printing's "Spielreihen" files.
RowFileKind SpielreihenFiles();

// Save dialog, then the grid (with its tag line) written whole. False when cancelled or when the
// write failed (the user has been told).
bool SaveRowFile(AppState& state, const kw::TextGrid& grid, const RowFileKind& kind);

// Open dialog, then the file read as far as it is readable; a damaged file is reported. Nullopt when
// cancelled or when not even the grid's size could be read.
std::optional<kw::TextGrid> OpenRowFile(AppState& state, const RowFileKind& kind);
