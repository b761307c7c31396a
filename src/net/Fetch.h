#pragma once
// The one way the program and the command line fetch a file from the web: one size limit, one
// stall timeout, and the body reaches the disk only whole, through WriteFileAtomically.
#include <QUrl>
#include <QtGlobal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/WebAddress.h"

namespace kw {

enum class FetchStatus { Ok, Failed, Stalled, Cancelled, TooLarge };

struct FetchResult {
  FetchStatus status = FetchStatus::Failed;
  std::string detail;  // German: why it failed; empty for Ok and Cancelled
  bool Ok() const { return status == FetchStatus::Ok; }
};

// What the program shows while a fetch takes longer than a moment.
class FetchProgress {
 public:
  virtual ~FetchProgress() = default;
  virtual void Received(qint64 received, qint64 total) = 0;  // total <= 0: size unknown
};

struct FetchOptions {
  qint64 maxBytes = kMaxDownloadBytes;
  qint64 minBytes = 4;  // shorter answers are never a data file
  int stallTimeoutMs = 30 * 1000;  // a server that sends nothing this long is given up
  // Called once when the fetch has not finished after a moment; the returned object lives until
  // the fetch ends and cancel() stops it. Until then user input waits, so no second download can
  // start inside this one. Null: no progress is shown (the command line).
  std::function<std::unique_ptr<FetchProgress>(std::function<void()> cancel)> showProgress;
};

// Fetches url and writes its body to target (a file in the run's private temporary folder, or
// the final place) through WriteFileAtomically. Only a complete 2xx answer of minBytes to
// maxBytes is written; on any failure target stays as it was. Runs an event loop (makes a
// QCoreApplication when there is none).
FetchResult FetchToFile(const QUrl& url, const std::filesystem::path& target, const FetchOptions& options = {});

}  // namespace kw
