#pragma once
// Hands a grid to the desktop's spreadsheet application as an .xlsx file.
#include <QString>

#include "systems/RowFile.h"

class AppState;

// Asks where to save (the data folder first, "<sheet name>.xlsx" suggested), writes the grid into a
// sheet of that name (amounts, counts and dates as numbers, the rest as text; layout 5 fits columns
// A..M, layout 3 A and B) and opens the file; tells the user where it is when nothing can open it.
// Returns the file's path, empty when the user cancelled or it could not be written (the user has
// been told why).
QString ExportGridToSpreadsheet(AppState& state, const kw::TextGrid& grid, const QString& sheetName, int layout);
