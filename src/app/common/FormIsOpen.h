#pragma once
#include <QString>

// Whether a window of that name (its objectName, e.g. "TFOptionen") exists.
bool FormIsOpen(const QString& formName);
