#pragma once
// Web addresses and files open in the desktop's own programs, never inside ours.
#include <QDesktopServices>
#include <QUrl>

#include "common/AppState.h"

// Through state.openUrl when set (tests), otherwise the desktop; false when that failed.
inline bool OpenExternal(AppState& state, const QUrl& url) {
  return state.openUrl ? state.openUrl(url) : QDesktopServices::openUrl(url);
}
