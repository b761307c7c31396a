/*
 * Adds ".kgl" to a chosen save name that has no extension, and fills in an overwrite question only
 * when that added extension leads to a file that already exists.
 */
#include "data/SaveTarget.h"

#include "data/TicketListing.h"

namespace kw {

namespace fs = std::filesystem;

SaveTarget TicketSaveTarget(const fs::path& chosen) {
  SaveTarget out{WithTicketExtension(chosen), {}};
  std::error_code ec;
  // If the existence check fails, ec is set and exists returns false, so no question is asked.
  if (out.file != chosen && fs::exists(out.file, ec)) out.question = OverwriteQuestion(out.file);
  return out;
}

std::string OverwriteQuestion(const fs::path& file) {
  return "Die Datei „" + file.filename().string() + "“ gibt es bereits.\n\nSoll sie ersetzt werden?";
}

}  // namespace kw
