// What a server sends: the version record, the published checksum, quota files and the quick links.
#include "FuzzInput.h"
#include "data/QuotaFiles.h"
#include "online/OnlineUpdate.h"
#include "online/QuickLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kw::Bytes bytes = kwfuzz::AsBytes(data, size);
  const std::string text = kwfuzz::AsText(data, size);
  kw::VersionOfRecord(bytes);
  kw::ChecksumOfSha256File(text);
  kw::IsQuotaDownload(bytes);
  kw::ParseQuickLinks(text);
  return 0;
}
