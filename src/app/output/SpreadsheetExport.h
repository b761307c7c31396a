#pragma once
// Hands a grid to the desktop's spreadsheet application as an .xlsx file in the temporary folder.
#include <QString>

#include "systems/RowFile.h"

class AppState;

// Writes the grid into a sheet of that name (layout 5 fits columns A..M, layout 3 A and B) and opens
// the file; tells the user where it is when nothing can open it. Returns the file's path, empty when
// it could not be written (the user has been told).
QString ExportGridToSpreadsheet(AppState& state, const kw::TextGrid& grid, const QString& sheetName, int layout);
