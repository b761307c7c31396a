#pragma once
// Web addresses and files open in the desktop's own programs, never inside ours.
#include <QDesktopServices>
#include <QUrl>

#include "common/AppState.h"

// Through state.openUrl when set (tests), otherwise the desktop; false when that failed.
// Only for what the program itself made (a file it wrote); addresses go through OpenWebAddress.
inline bool OpenExternal(AppState& state, const QUrl& url) {
  return state.openUrl ? state.openUrl(url) : QDesktopServices::openUrl(url);
}

// Every web address the program opens passes here: http and https go to the browser; any other
// scheme (file:, smb:, …, from a settings file or a downloaded page) is refused with a German
// message and nothing is opened.
enum class OpenResult { Opened, Refused, Failed };
OpenResult OpenWebAddress(AppState& state, const QUrl& url);
