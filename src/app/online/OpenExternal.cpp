/*
 * Invalid URLs, and URLs whose fully encoded form is no web address, are refused with an error
 * message; all others go through OpenExternal, which yields Opened or Failed.
 */
#include "online/OpenExternal.h"

#include "common/Prompter.h"
#include "common/WebAddress.h"
#include "common/WidgetSupport.h"

OpenResult OpenWebAddress(AppState& state, const QUrl& url) {
  if (!url.isValid() || !kw::IsWebAddress(url.toString(QUrl::FullyEncoded).toStdString())) {
    state.prompter.Error(Q(kw::AddressRefusedMessage(url.toString().toStdString())));
    return OpenResult::Refused;
  }
  return OpenExternal(state, url) ? OpenResult::Opened : OpenResult::Failed;
}
